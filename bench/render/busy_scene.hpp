// A busy gameplay-like scene for the render benchmark and previews: the garage background, a
// vehicle-sized stack of sprites, item and tool icons, a masked glass pane, a hose line and 500
// particles (spray and sparks), under a 1080x1920 camera of orthographic size 9.33.
#pragma once

#include <string>

namespace ls {

class Engine;

// Builds the scene into `engine` (which must have a RenderSystem). Returns the number of sprites.
int BuildBusyScene(Engine& engine, const std::string& assetsDir);

}  // namespace ls
