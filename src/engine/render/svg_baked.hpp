// Baked SVG art: the browser build cannot run librsvg, so tools/svg_bake rasterises every SVG at
// build time, with the desktop's own rasteriser, at one density (texture pixels per SVG pixel),
// to "<name>.svg.png" beside where the SVG was, and writes the SVGs' own sizes to the folder's
// "svg-bake.json":
//   {"density": 2, "files": {"car.svg": {"width": 412.5, "height": 180}}}
// At run time an SVG asked for at a raster scale is the baked PNG resampled (tent filter over
// premultiplied alpha) to exactly the size the desktop would rasterise it to,
// ceil(width × scale) × ceil(height × scale), so sprite sizes, outlines and hit shapes match.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/math.hpp"

namespace ls {

inline constexpr const char* kSvgBakeManifest = "svg-bake.json";

struct BakedSvgEntry {
  double density = 1.0;          // texture pixels per SVG pixel in the PNG
  double width = 0, height = 0;  // the SVG's own size in pixels
  std::string png;               // the baked PNG's path
};

// The entry of `svgPath` in its folder's manifest; false with a reason naming the file.
bool FindBakedSvg(const std::string& svgPath, BakedSvgEntry* entry, std::string* why);
// The baked SVG as an RGBA32 surface of the desktop's size at `scale`; null with a reason.
SDL_Surface* LoadBakedSvg(const std::string& svgPath, float scale, std::string* why);
// A straight-alpha RGBA32 surface resampled to w × h (both ≥ 1); null when SDL cannot allocate.
SDL_Surface* ResampleRgba32(SDL_Surface* src, int w, int h);
// The pixel size the desktop rasterises an SVG of this size to at `scale`.
int RasterExtent(double svgPixels, double scale);

}  // namespace ls
