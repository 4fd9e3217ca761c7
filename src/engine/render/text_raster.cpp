#include "engine/render/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>

#include "engine/render/font_cache.hpp"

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

int WrapAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

SurfacePtr RenderLines(TTF_Font* f, const std::string& s, Color c, int wrapPixels, TextAlign align) {
  TTF_SetFontWrappedAlign(f, WrapAlign(align));
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), ToSdl(c), static_cast<Uint32>(wrapPixels)));
}

bool Fail(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return false;
}

}  // namespace

bool RasterizeText(FontCache& fonts, const std::string& text, const TextRasterStyle& style, TextImage* out,
                   std::string* why) {
  *out = {};
  if (text.empty()) return Fail(why, "nothing to draw");
  TTF_Font* fill = fonts.Get(style.font, style.pixelSize);
  if (fill == nullptr) return Fail(why, "no font '" + FontCache::ResolvePath(style.font) + "'");
  const int outline = style.effect == TextEffect::Outline ? std::max(0, style.outline) : 0;
  const int shadowX = style.effect == TextEffect::Shadow ? style.shadowX : 0;
  const int shadowY = style.effect == TextEffect::Shadow ? style.shadowY : 0;
  // The outline and shadow grow the block, so the plain text has that much less room per line.
  const int room = style.wrapPixels - 2 * outline - std::abs(shadowX);
  const int wrapPixels = NeedsWrap(fill, text, room) ? std::max(1, room) : 0;
  SurfacePtr body = RenderLines(fill, text, style.color, wrapPixels, style.align);
  if (!body) return Fail(why, TTF_GetError());
  SurfacePtr block;
  if (outline > 0) {
    // The outlined glyphs are the plain ones grown by `outline` pixels on every side.
    TTF_Font* thick = fonts.Get(style.font, style.pixelSize, outline);
    if (thick != nullptr) block = RenderLines(thick, text, style.effectColor, wrapPixels, style.align);
    if (block) {
      SDL_Rect at{outline, outline, body->w, body->h};
      SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(body.get(), nullptr, block.get(), &at);
    }
  } else if (style.effect == TextEffect::Shadow) {
    SurfacePtr shade = RenderLines(fill, text, style.effectColor, wrapPixels, style.align);
    const int dx = std::abs(shadowX), dy = std::abs(shadowY);
    block.reset(SDL_CreateRGBSurfaceWithFormat(0, body->w + dx, body->h + dy, 32, SDL_PIXELFORMAT_ARGB8888));
    if (block && shade) {
      SDL_FillRect(block.get(), nullptr, 0);
      SDL_Rect sAt{std::max(0, shadowX), std::max(0, shadowY), shade->w, shade->h};
      SDL_Rect bAt{std::max(0, -shadowX), std::max(0, -shadowY), body->w, body->h};
      SDL_SetSurfaceBlendMode(shade.get(), SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(shade.get(), nullptr, block.get(), &sAt);
      SDL_BlitSurface(body.get(), nullptr, block.get(), &bAt);
    }
  }
  if (!block) block = std::move(body);
  SurfacePtr conv(SDL_ConvertSurfaceFormat(block.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!conv) return Fail(why, SDL_GetError());
  out->width = conv->w;
  out->height = conv->h;
  out->rgba.resize(static_cast<size_t>(conv->w) * static_cast<size_t>(conv->h) * 4);
  SDL_LockSurface(conv.get());
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(out->rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(conv->w) * 4,
                static_cast<const uint8_t*>(conv->pixels) + static_cast<ptrdiff_t>(y) * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv.get());
  return true;
}

}  // namespace ls
