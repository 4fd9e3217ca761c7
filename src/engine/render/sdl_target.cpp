#include "engine/render/sdl_target.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/polygon_clip.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

namespace {

bool Close(float a, float b) { return std::fabs(a - b) < 1e-3f; }

SDL_Vertex ToSdl(const Vertex& v) {
  return {{v.pos.x, v.pos.y},
          {ColorByte(v.color.r), ColorByte(v.color.g), ColorByte(v.color.b), ColorByte(v.color.a)},
          {v.uv.x, v.uv.y}};
}

Vertex Mid(const Vertex& a, const Vertex& b) {
  return {(a.pos + b.pos) * 0.5f,
          {(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f, (a.color.b + b.color.b) * 0.5f,
           (a.color.a + b.color.a) * 0.5f},
          (a.uv + b.uv) * 0.5f};
}

// Big triangles are split at their edge midpoints until no edge spans more than kMaxSpan pixels
// (see the warning in DrawGeometry).
constexpr float kMaxSpan = 256.0f;

void Subdivide(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<SDL_Vertex>& out, int depth) {
  const float span =
      std::max({std::fabs(a.pos.x - b.pos.x), std::fabs(b.pos.x - c.pos.x), std::fabs(c.pos.x - a.pos.x),
                std::fabs(a.pos.y - b.pos.y), std::fabs(b.pos.y - c.pos.y), std::fabs(c.pos.y - a.pos.y)});
  if (span <= kMaxSpan || depth >= 8) {
    out.push_back(ToSdl(a));
    out.push_back(ToSdl(b));
    out.push_back(ToSdl(c));
    return;
  }
  const Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Subdivide(a, ab, ca, out, depth + 1);
  Subdivide(ab, b, bc, out, depth + 1);
  Subdivide(ca, bc, c, out, depth + 1);
  Subdivide(ab, bc, ca, out, depth + 1);
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : renderer_(renderer),
      width_(logicalWidth),
      height_(logicalHeight),
      clip_{0, 0, logicalWidth, logicalHeight} {
  SDL_RendererInfo info{};
  software_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlDrawTarget::BakesCopies() const {
  if (!shortcuts_ || !software_) return false;
  // A window's software renderer scales the logical screen again: a copy baked at logical size
  // would still be stretched there.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  return lw == 0 && lh == 0;
}

// An axis-aligned, evenly tinted, texel-aligned quad is the common sprite; SDL's software
// renderer copies it with its blitters many times faster than it rasterises two triangles. Both
// backends take this path for the same quads, so they still draw the same frame.
bool SdlDrawTarget::TryCopyQuad(SDL_Texture* tex, const SdlTexture& t, const Vertex* v, int vertexCount,
                                const int* indices, int indexCount) {
  if (vertexCount != 4 || indexCount != 6) return false;
  const SDL_Color c0 = scratch_[0].color;
  for (int i = 1; i < 4; ++i) {
    const SDL_Color c = scratch_[static_cast<size_t>(i)].color;
    if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
  }
  float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].pos.x), x1 = std::max(x1, v[i].pos.x);
    y0 = std::min(y0, v[i].pos.y), y1 = std::max(y1, v[i].pos.y);
  }
  if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) return false;
  // Each corner on the rectangle, with the texture's u fixed per column and v per row.
  float uL = -1, uR = -1, vT = -1, vB = -1;
  for (int i = 0; i < 4; ++i) {
    const bool left = Close(v[i].pos.x, x0), top = Close(v[i].pos.y, y0);
    if (!left && !Close(v[i].pos.x, x1)) return false;
    if (!top && !Close(v[i].pos.y, y1)) return false;
    float& u = left ? uL : uR;
    float& w = top ? vT : vB;
    if (u >= 0.0f && !Close(u, v[i].uv.x)) return false;
    if (w >= 0.0f && !Close(w, v[i].uv.y)) return false;
    u = v[i].uv.x;
    w = v[i].uv.y;
  }
  if (uL < 0 || uR < 0 || vT < 0 || vB < 0) return false;
  // The two triangles must cover the rectangle once (not a fold or a degenerate pair).
  float area = 0.0f;
  for (int k = 0; k < 6; k += 3) {
    const Vec2 a = v[indices[k]].pos, b = v[indices[k + 1]].pos, c = v[indices[k + 2]].pos;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  if (!Close(area / ((x1 - x0) * (y1 - y0)), 1.0f)) return false;
  const auto tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
  const float sx = std::min(uL, uR) * tw, sy = std::min(vT, vB) * th;
  const float sw = std::fabs(uR - uL) * tw, sh = std::fabs(vB - vT) * th;
  const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                     static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
  if (!Close(static_cast<float>(src.x), sx) || !Close(static_cast<float>(src.y), sy) ||
      !Close(static_cast<float>(src.w), sw) || !Close(static_cast<float>(src.h), sh) || src.w <= 0 ||
      src.h <= 0)
    return false;
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  // An opaque texture drawn opaque covers what is under it: copying skips the blend per pixel.
  const bool cover = t.opaque && c0.a == 255;
  int flip = SDL_FLIP_NONE;
  if (uL > uR) flip |= SDL_FLIP_HORIZONTAL;
  if (vT > vB) flip |= SDL_FLIP_VERTICAL;
  if (shortcuts_ && Close(dst.w, static_cast<float>(src.w)) && Close(dst.h, static_cast<float>(src.h))) {
    // Within a thousandth of a pixel of its texel size: exactly that size, the plain blit (SDL
    // truncates the size, so 99.9996 pixels would be a stretch to 99).
    dst.w = static_cast<float>(src.w);
    dst.h = static_cast<float>(src.h);
  } else if (flip == SDL_FLIP_NONE && BakesCopies()) {
    // A scaled copy on the software renderer: made once at its pixel size (ScaledCopyCache).
    dst.w = std::floor(dst.w);
    dst.h = std::floor(dst.h);
    const ScaledCopyCache::Key key{t.serial, src, static_cast<int>(dst.w), static_cast<int>(dst.h), c0};
    if (SDL_Texture* baked = copies_.Find(renderer_, tex, key, static_cast<int64_t>(width_) * height_)) {
      SDL_SetTextureBlendMode(baked, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(renderer_, baked, nullptr, &dst);
      return true;
    }
  }
  SDL_SetTextureColorMod(tex, c0.r, c0.g, c0.b);
  SDL_SetTextureAlphaMod(tex, c0.a);
  if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  // Plain copies take the software renderer's fast blit; only flips need the Ex path.
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  else
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

std::shared_ptr<Texture> SdlDrawTarget::CreateUpdatableTexture(int width, int height) {
  if (textures_ == nullptr) return nullptr;
  return textures_->CreateBlank(width, height);
}

void SdlDrawTarget::UpdateTexture(Texture& texture, int x, int y, int w, int h, const uint32_t* argb,
                                  int pitch) {
  auto* t = dynamic_cast<SdlTexture*>(&texture);
  if (t == nullptr || t->sdl() == nullptr || w <= 0 || h <= 0) return;
  const SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(t->sdl(), &r, argb, pitch);
}

void SdlDrawTarget::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount < 3) return;
  SDL_Texture* tex = nullptr;
  const SdlTexture* sdlTex = nullptr;
  if (texture != nullptr) {
    sdlTex = dynamic_cast<const SdlTexture*>(texture);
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
  triangles_ += indexCount / 3;
  if (tex != nullptr && TryCopyQuad(tex, *sdlTex, vertices, vertexCount, indices, indexCount)) return;
  // A triangle whose vertices are all opaque over an opaque texture (or none) hides what is under
  // it, so it is written without blending: SDL fills a blended flat triangle into a temporary
  // surface and blits that, several times the cost of filling it in place. Consecutive triangles
  // of the same kind go as one run, in their order, so overlaps still stack as drawn.
  const bool textureOpaque = tex == nullptr || sdlTex->opaque;
  bool runOpaque = false;
  // WARNING: SDL 2.26's software triangle filler maps the texture wrongly on large triangles
  // (the texture shifts across part of them) and on triangles that cross the edge of the target.
  // So triangles are cut to the visible rectangle and split until they are small, for both
  // backends alike so they still draw the same frame. Small on-screen triangles go through as
  // they are.
  const int n = indexCount - indexCount % 3;
  for (int i = 0; i < n; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return;  // a bad index list draws nothing, not garbage
  const float cx0 = static_cast<float>(clip_.x), cy0 = static_cast<float>(clip_.y);
  const float cx1 = static_cast<float>(clip_.x + clip_.w), cy1 = static_cast<float>(clip_.y + clip_.h);
  expanded_.clear();
  for (int t = 0; t < n; t += 3) {
    const int k[3] = {indices[t], indices[t + 1], indices[t + 2]};
    bool inside = true;
    bool opaque = shortcuts_ && textureOpaque;
    for (int j : k) {
      const Vec2 p = vertices[j].pos;
      inside = inside && p.x >= cx0 && p.x <= cx1 && p.y >= cy0 && p.y <= cy1;
      opaque = opaque && scratch_[static_cast<size_t>(j)].color.a == 255;
    }
    if (opaque != runOpaque) {
      SubmitRun(tex, runOpaque);
      runOpaque = opaque;
    }
    if (inside) {
      Subdivide(vertices[k[0]], vertices[k[1]], vertices[k[2]], expanded_, 0);
      continue;
    }
    const VertexPolygon cut = ClipToConvex({vertices[k[0]], vertices[k[1]], vertices[k[2]]},
                                           {{cx0, cy0}, {cx1, cy0}, {cx1, cy1}, {cx0, cy1}});
    for (size_t j = 1; j + 1 < cut.size(); ++j) Subdivide(cut[0], cut[j], cut[j + 1], expanded_, 0);
  }
  SubmitRun(tex, runOpaque);
}

void SdlDrawTarget::SubmitRun(SDL_Texture* tex, bool opaque) {
  if (expanded_.empty()) return;
  const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (tex != nullptr)
    SDL_SetTextureBlendMode(tex, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  // WARNING: SDL 2.26's software renderer truncates every vertex to whole (output) pixels and
  // samples at pixel centres, so a shape drew up to a pixel up and left of where it is, and a thin
  // strip (a line's soft edge) on one side of it widened while the other side's vanished. Half a
  // pixel added first makes that a rounding: a pixel is filled when its centre is inside, as on a
  // GPU renderer.
  if (software_) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const float hx = sx > 0.0f ? 0.5f / sx : 0.5f, hy = sy > 0.0f ? 0.5f / sy : 0.5f;
    for (SDL_Vertex& v : expanded_) {
      v.position.x += hx;
      v.position.y += hy;
    }
  }
  // WARNING: without an index list SDL 2.26's software renderer pairs consecutive triangles
  // into quads that are not there, leaving holes and double-blended patches in split shapes.
  for (size_t i = order_.size(); i < expanded_.size(); ++i) order_.push_back(static_cast<int>(i));
  SDL_RenderGeometry(renderer_, tex, expanded_.data(), static_cast<int>(expanded_.size()), order_.data(),
                     static_cast<int>(expanded_.size()));
  if (tex != nullptr && opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  expanded_.clear();
}

void SdlDrawTarget::SetClipRect(const int* xywh) {
  if (xywh == nullptr) {
    clip_ = {0, 0, width_, height_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{xywh[0], xywh[1], xywh[2], xywh[3]};
  const SDL_Rect screen{0, 0, width_, height_};
  if (SDL_IntersectRect(&r, &screen, &clip_) == SDL_FALSE) clip_ = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawTarget::Clear(Color c) {
  SetClipRect(nullptr);
  SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderClear(renderer_);
  triangles_ = 0;
  copies_.NextFrame();
}

}  // namespace ls
