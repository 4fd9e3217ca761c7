// RasterizeText: one string drawn with SDL2_ttf into straight RGBA pixels, the one text path of the
// game. The UI's Text labels and the services overlay (adverts, rating dialog) both call it, so a
// caption looks the same wherever it is shown. Lines break at every '\n' and, when `wrapPixels` is
// above zero, wherever a line would be wider than that (SDL_ttf makes a wrapped block as wide as
// the wrap width, so wrapping is only asked for when some line needs it). An outline grows the
// block by `outline` pixels on every side; a shadow by its offset. Sizes here are target pixels:
// callers scale their own units first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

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
};

// False (and *why set, when given) when the text is empty, the font cannot be opened or SDL_ttf
// fails; `out` is then left empty.
bool RasterizeText(FontCache& fonts, const std::string& text, const TextRasterStyle& style, TextImage* out,
                   std::string* why = nullptr);

}  // namespace ls
