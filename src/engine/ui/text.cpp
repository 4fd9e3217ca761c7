#include "engine/ui/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/texture_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Wider than `wrapPixels` on some line (only then is wrapping at the width worth asking for:
// SDL_ttf makes a wrapped block as wide as the wrap width even when every line is short).
bool NeedsWrap(TTF_Font* f, const std::string& s, int wrapPixels) {
  if (wrapPixels <= 0) return false;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t end = std::min(s.find('\n', start), s.size());
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.substr(start, end - start).c_str(), &w, &h) == 0 && w > wrapPixels) return true;
    start = end + 1;
  }
  return false;
}

SurfacePtr RenderLines(TTF_Font* f, const std::string& s, Color c, int wrapPixels, int align) {
  TTF_SetFontWrappedAlign(f, align);
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), ToSdl(c), static_cast<Uint32>(wrapPixels)));
}

int WrapAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// 0, 0.5 or 1 of the free space, per axis, for an anchor (y: 0 = bottom).
Vec2 AnchorBlend(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

float Text::PixelScale() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->scaleFactor() : 1.0f;
}

Text::Key Text::MakeKey() const {
  const float k = PixelScale();
  Key key;
  key.text = text;
  key.font = font;
  key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * k)));
  key.effect = effect;
  if (effect == TextEffect::Outline)
    key.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * k)));
  if (effect == TextEffect::Shadow) {
    key.shadowX = static_cast<int>(std::lround(shadowOffset.x * k));
    key.shadowY = static_cast<int>(std::lround(-shadowOffset.y * k));  // pixels grow downwards
  }
  const RectTransform* rt = rectTransform();
  if (wrap && rt != nullptr)
    key.wrapPixels = std::max(0, static_cast<int>(std::lround(rt->rect().width * k)));
  key.alignment = alignment;
  key.color = {color.r, color.g, color.b, 1.0f};
  key.effectColor = {effectColor.r, effectColor.g, effectColor.b, effectColor.a};
  return key;
}

bool Text::Render(const Key& key, int& w, int& h, std::vector<uint8_t>& rgba) {
  if (key.text.empty() || !HasEngine()) return false;
  UiSystem* ui = engine().GetSystem<UiSystem>();
  if (ui == nullptr) return false;
  TTF_Font* fill = ui->fonts().Get(key.font, key.pixelSize);
  if (fill == nullptr) return false;
  const int align = WrapAlign(key.alignment);
  // The outline and shadow grow the block, so the plain text has that much less room per line.
  const int room = key.wrapPixels - 2 * key.outline - std::abs(key.shadowX);
  const int wrapPixels = NeedsWrap(fill, key.text, room) ? std::max(1, room) : 0;
  SurfacePtr body = RenderLines(fill, key.text, key.color, wrapPixels, align);
  if (!body) {
    engine().log().Error("Text: cannot render '" + key.text + "' on '" + gameObject().name +
                         "': " + TTF_GetError());
    return false;
  }
  SurfacePtr out;
  if (key.effect == TextEffect::Outline) {
    // The outlined glyphs are the plain ones grown by `outline` pixels on every side.
    TTF_Font* thick = ui->fonts().Get(key.font, key.pixelSize, key.outline);
    if (thick != nullptr) out = RenderLines(thick, key.text, key.effectColor, wrapPixels, align);
    if (out) {
      SDL_Rect at{key.outline, key.outline, body->w, body->h};
      SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(body.get(), nullptr, out.get(), &at);
    }
  } else if (key.effect == TextEffect::Shadow) {
    SurfacePtr shade = RenderLines(fill, key.text, key.effectColor, wrapPixels, align);
    const int dx = std::abs(key.shadowX), dy = std::abs(key.shadowY);
    out.reset(SDL_CreateRGBSurfaceWithFormat(0, body->w + dx, body->h + dy, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out && shade) {
      SDL_FillRect(out.get(), nullptr, 0);
      SDL_Rect sAt{std::max(0, key.shadowX), std::max(0, key.shadowY), shade->w, shade->h};
      SDL_Rect bAt{std::max(0, -key.shadowX), std::max(0, -key.shadowY), body->w, body->h};
      SDL_SetSurfaceBlendMode(shade.get(), SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(shade.get(), nullptr, out.get(), &sAt);
      SDL_BlitSurface(body.get(), nullptr, out.get(), &bAt);
    }
  }
  if (!out) out = std::move(body);
  SurfacePtr conv(SDL_ConvertSurfaceFormat(out.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!conv) return false;
  w = conv->w;
  h = conv->h;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(conv.get());
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                static_cast<const uint8_t*>(conv->pixels) + static_cast<ptrdiff_t>(y) * conv->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(conv.get());
  return true;
}

void Text::Refresh() {
  const Key key = MakeKey();
  if (haveCache_ && key == cached_) return;
  cached_ = key;
  haveCache_ = true;
  texture_.reset();
  pixelSize_ = {};
  renderedScale_ = PixelScale();
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!Render(key, w, h, rgba)) return;
  ++renderCount_;
  pixelSize_ = {static_cast<float>(w), static_cast<float>(h)};
  if (TextureFactory* f = engine().GetSystem<UiSystem>()->textureFactory())
    texture_ = f->CreateRGBA(w, h, rgba.data());
}

Vec2 Text::preferredSize() {
  Refresh();
  return renderedScale_ > 0.0f ? pixelSize_ / renderedScale_ : Vec2{};
}

void Text::SetNativeSize() {
  if (RectTransform* rt = rectTransform()) {
    const bool wasWrapping = wrap;
    wrap = false;  // the natural size is the unwrapped one
    const Vec2 size = preferredSize();
    wrap = wasWrapping;
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
  }
}

void Text::BuildMesh(UiMesh& out) {
  Refresh();
  const RectTransform* rt = rectTransform();
  if (!texture_ || rt == nullptr) return;
  const Rect r = rt->rect();
  const Vec2 size = pixelSize_ / renderedScale_;
  const Vec2 blend = AnchorBlend(alignment);
  const Vec2 at{r.x + (r.width - size.x) * blend.x, r.y + (r.height - size.y) * blend.y};
  out.texture = texture_.get();
  out.keepAlive = texture_;
  out.AddQuad({at.x, at.y, size.x, size.y}, {1.0f, 1.0f, 1.0f, color.a});
}

}  // namespace ls
