#include "engine/render/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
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

int WidthOf(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  return s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0 ? 0 : w;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A word wider than the wrap width on its own, cut into pieces that fit (at least one character
// each, so a width smaller than any glyph still ends).
void CutWord(TTF_Font* f, const std::string& word, int wrapPixels, std::vector<std::string>& out) {
  size_t start = 0;
  while (start < word.size()) {
    size_t end = start + 1;
    while (end < word.size() && IsContinuationByte(word[end])) ++end;
    size_t fits = end;
    while (end < word.size()) {
      size_t next = end + 1;
      while (next < word.size() && IsContinuationByte(word[next])) ++next;
      if (WidthOf(f, word.substr(start, next - start)) > wrapPixels) break;
      fits = end = next;
    }
    out.push_back(word.substr(start, fits - start));
    start = fits;
  }
}

void BreakParagraph(TTF_Font* f, const std::string& para, int wrapPixels, std::vector<std::string>& out) {
  if (wrapPixels <= 0 || WidthOf(f, para) <= wrapPixels) {
    out.push_back(para);
    return;
  }
  std::string line;
  bool haveLine = false;
  size_t start = 0;
  while (start <= para.size()) {
    const size_t end = std::min(para.find(' ', start), para.size());
    const std::string word = para.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;  // runs of spaces collapse at a break
    if (haveLine && WidthOf(f, line + " " + word) <= wrapPixels) {
      line += " " + word;
      continue;
    }
    if (haveLine) out.push_back(line);
    haveLine = true;
    line = word;
    if (WidthOf(f, word) > wrapPixels) {
      std::vector<std::string> pieces;
      CutWord(f, word, wrapPixels, pieces);
      for (size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(pieces[i]);
      line = pieces.back();
    }
  }
  if (haveLine) out.push_back(line);
}

// SDL_ttf's surfaces as ARGB8888 (what TTF_RenderUTF8_Blended makes; converted if not).
SurfacePtr RenderLine(TTF_Font* f, const std::string& line, Color c) {
  if (line.empty()) return nullptr;
  SurfacePtr s(TTF_RenderUTF8_Blended(f, line.c_str(), ToSdl(c)));
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return s;
}

// Straight-alpha "source over destination" of an ARGB8888 surface onto the RGBA block at (x, y).
// SDL's own blit would darken the edges of glyphs drawn onto clear pixels (it blends towards the
// clear pixels' black), which shows as a grey fringe on light text.
void Over(TextImage& dst, const SDL_Surface* s, int x, int y) {
  if (s == nullptr) return;
  for (int row = 0; row < s->h; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dst.height) continue;
    const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(row) * s->pitch;
    for (int col = 0; col < s->w; ++col) {
      const int dx = x + col;
      if (dx < 0 || dx >= dst.width) continue;
      uint32_t p = 0;
      std::memcpy(&p, src + col * 4, 4);
      const uint32_t sa = p >> 24;
      if (sa == 0) continue;
      uint8_t* d = dst.rgba.data() + (static_cast<size_t>(dy) * static_cast<size_t>(dst.width) + dx) * 4;
      const uint32_t sc[3] = {(p >> 16) & 255u, (p >> 8) & 255u, p & 255u};
      const uint32_t da = d[3];
      const uint32_t keep = da * (255u - sa);   // destination weight, scaled by 255
      const uint32_t oa255 = sa * 255u + keep;  // out alpha, scaled by 255
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<uint8_t>((sc[k] * sa * 255u + d[k] * keep + oa255 / 2) / oa255);
      d[3] = static_cast<uint8_t>((oa255 + 127u) / 255u);
    }
  }
}

bool Fail(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return false;
}

}  // namespace

std::vector<std::string> BreakTextLines(TTF_Font* f, const std::string& text, int wrapPixels) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    BreakParagraph(f, text.substr(start, end - start), wrapPixels, lines);
    start = end + 1;
  }
  return lines;
}

bool RasterizeText(FontCache& fonts, const std::string& text, const TextRasterStyle& style, TextImage* out,
                   std::string* why) {
  *out = {};
  if (text.empty()) return Fail(why, "nothing to draw");
  TTF_Font* fill = fonts.Get(style.font, style.pixelSize);
  if (fill == nullptr) return Fail(why, "no font '" + FontCache::ResolvePath(style.font) + "'");
  const int outline = style.effect == TextEffect::Outline ? std::max(0, style.outline) : 0;
  TTF_Font* thick = outline > 0 ? fonts.Get(style.font, style.pixelSize, outline) : nullptr;
  const bool shadow = style.effect == TextEffect::Shadow;
  const int shadowX = shadow ? style.shadowX : 0;
  const int shadowY = shadow ? style.shadowY : 0;
  // The outline and shadow grow the block, so the plain text has that much less room per line.
  const int room = style.wrapPixels > 0 ? std::max(1, style.wrapPixels - 2 * outline - std::abs(shadowX)) : 0;
  const std::vector<std::string> lines = BreakTextLines(fill, text, room);

  std::vector<SurfacePtr> bodies;
  int widest = 0;
  for (const std::string& line : lines) {
    bodies.push_back(RenderLine(fill, line, style.color));
    if (!line.empty() && !bodies.back()) return Fail(why, TTF_GetError());
    if (bodies.back()) widest = std::max(widest, bodies.back()->w);
  }
  if (widest == 0) return Fail(why, "nothing to draw");
  const int skip = TTF_FontLineSkip(fill);
  const int lineHeight = TTF_FontHeight(fill);
  out->width = widest + 2 * outline + std::abs(shadowX);
  out->height = skip * static_cast<int>(lines.size() - 1) + lineHeight + 2 * outline + std::abs(shadowY);
  out->rgba.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height) * 4, 0);

  // Where each line's plain glyphs go; every layer is placed from this.
  auto bodyAt = [&](size_t i) {
    const int w = bodies[i] ? bodies[i]->w : 0;
    const int free = widest - w;
    const int x = style.align == TextAlign::Left ? 0 : (style.align == TextAlign::Right ? free : free / 2);
    return SDL_Point{outline + std::max(0, -shadowX) + x,
                     outline + std::max(0, -shadowY) + skip * static_cast<int>(i)};
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!bodies[i]) continue;
    const SDL_Point at = bodyAt(i);
    if (thick != nullptr) {
      SurfacePtr rim = RenderLine(thick, lines[i], style.effectColor);
      // The outlined glyphs are the plain ones grown on every side: centred on them.
      if (rim) Over(*out, rim.get(), at.x - (rim->w - bodies[i]->w) / 2, at.y - (rim->h - bodies[i]->h) / 2);
    } else if (shadow) {
      SurfacePtr shade = RenderLine(fill, lines[i], style.effectColor);
      Over(*out, shade.get(), at.x + shadowX, at.y + shadowY);
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const SDL_Point at = bodyAt(i);
    Over(*out, bodies[i].get(), at.x, at.y);
  }
  for (size_t i = 0; i < lines.size(); ++i) out->lines += (i > 0 ? "\n" : "") + lines[i];
  return true;
}

}  // namespace ls
