#include "engine/render/sdl_target.hpp"

namespace ls {

void SdlDrawTarget::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount < 3) return;
  SDL_Texture* tex = nullptr;
  if (texture != nullptr) {
    const auto* sdlTex = dynamic_cast<const SdlTexture*>(texture);
    // A texture from another backend, or one released with its backend, draws nothing.
    if (sdlTex == nullptr || sdlTex->sdl() == nullptr) return;
    tex = sdlTex->sdl();
  }
  scratch_.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    scratch_[static_cast<size_t>(i)] =
        SDL_Vertex{{v.pos.x, v.pos.y},
                   {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)},
                   {v.uv.x, v.uv.y}};
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, tex, scratch_.data(), vertexCount, indices, indexCount - indexCount % 3);
  triangles_ += indexCount / 3;
}

void SdlDrawTarget::SetClipRect(const int* xywh) {
  if (xywh == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{xywh[0], xywh[1], xywh[2], xywh[3]};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawTarget::Clear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderClear(renderer_);
  triangles_ = 0;
}

}  // namespace ls
