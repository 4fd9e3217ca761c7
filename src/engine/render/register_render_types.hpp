// Names the render components (and the plain structs inside them) for scene files and templates:
//   Camera, SpriteRenderer, SpriteMask, LineRenderer, ParticleSystem,
//   ParticleBurst, ParticleColorKey, ParticleSizeKey.
// Sprites are named by file in `spritePath` (loaded through the RenderSystem on first draw);
// enums are plain fields of their enum type (values as listed in their headers).
#pragma once

namespace ls {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace ls
