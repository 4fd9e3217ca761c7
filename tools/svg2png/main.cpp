// liftshine-svg2png: rasterises one SVG to a square-or-not PNG of a given width, with the game's own
// SVG loader, so icons and other build-time pictures look exactly as the game draws them.
//   liftshine-svg2png IN.svg OUT.png WIDTH
#include <SDL2/SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/render/image_loader.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: liftshine-svg2png IN.svg OUT.png WIDTH\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2], widthText = argv[3];
  int width = 0;
  const auto [ptr, ec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
  if (ec != std::errc() || ptr != widthText.data() + widthText.size() || width < 1 || width > 8192) {
    std::fprintf(stderr, "liftshine-svg2png: '%s' is not a width from 1 to 8192 pixels\n", widthText.c_str());
    return 2;
  }
  std::string why;
  ls::Vec2 size;
  if (!ls::SvgSize(in, &size, &why) || size.x <= 0.0f) {
    std::fprintf(stderr, "liftshine-svg2png: %s: %s\n", in.c_str(), why.empty() ? "no size" : why.c_str());
    return 1;
  }
  SDL_Surface* surface = ls::RasteriseSvg(in, static_cast<float>(width) / size.x, &why);
  if (surface == nullptr) {
    std::fprintf(stderr, "liftshine-svg2png: %s: %s\n", in.c_str(), why.c_str());
    return 1;
  }
  const int saved = IMG_SavePNG(surface, out.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) {
    std::fprintf(stderr, "liftshine-svg2png: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  return 0;
}
