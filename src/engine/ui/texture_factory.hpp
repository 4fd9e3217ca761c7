// TextureFactory: how the UI turns pixels it made itself (rendered labels, the debug layer's font
// atlas) into backend textures. The render backend in use provides one (UiSystem::set_textureFactory).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/renderable.hpp"

namespace ls {

class TextureFactory {
 public:
  virtual ~TextureFactory() = default;
  // Straight (not premultiplied) RGBA, 8 bits a channel, rows top first, `width * 4` bytes a row.
  // Null when the backend cannot make the texture.
  virtual std::shared_ptr<Texture> CreateRGBA(int width, int height, const uint8_t* pixels) = 0;
};

}  // namespace ls
