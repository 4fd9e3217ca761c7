// RasterizeText: one string drawn with SDL2_ttf into straight RGBA pixels, the one text path of the
// game. The UI's Text labels and the services overlay (adverts, rating dialog) both call it, so a
// caption looks the same wherever it is shown. Lines break at every '\n' and, when `wrapPixels` is
// above zero, before a word that would make a line wider than that (a word too wide on its own is
// cut between characters). The lines are broken once, with the plain font, and then every layer
// (outline, shadow, the text itself) draws exactly those lines at the same places, so an outline
// always sits under its own glyphs. The block is as wide as its widest line; an outline grows it by
// `outline` pixels on every side, a shadow by its offset. Sizes here are target pixels: callers
// scale their own units first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL2_ttf's own spelling

namespace ls {

class FontCache;

enum class TextEffect { None, Outline, Shadow };
enum class TextAlign { Left, Center, Right };

struct TextRasterStyle {
  std::string font = "DejaVuSans-Bold";  // a DejaVu stem or a .ttf path (FontCache::ResolvePath)
  int pixelSize = 16;
  TextEffect effect = TextEffect::None;
  int outline = 0;                      // pixels, with TextEffect::Outline
  int shadowX = 0, shadowY = 0;         // pixels, y down, with TextEffect::Shadow
  int wrapPixels = 0;                   // 0 = no wrapping at a width
  TextAlign align = TextAlign::Center;  // of the lines within the block
  Color color{1, 1, 1, 1};              // alpha is ignored: the caller tints the quad
  Color effectColor{0, 0, 0, 1};
};

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top first, width * 4 bytes a row
  // The text as it was broken into lines, joined by '\n'. Rasterised again with wrapPixels 0 (at
  // any size) it gives the same lines, which is how a label keeps its wrapping while it scales.
  std::string lines;
};

// The lines `text` breaks into with font `f` (see above); never empty for a non-empty text.
std::vector<std::string> BreakTextLines(TTF_Font* f, const std::string& text, int wrapPixels);

// False (and *why set, when given) when the text is empty, the font cannot be opened or SDL_ttf
// fails; `out` is then left empty.
bool RasterizeText(FontCache& fonts, const std::string& text, const TextRasterStyle& style, TextImage* out,
                   std::string* why = nullptr);

}  // namespace ls
