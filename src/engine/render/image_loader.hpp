// Image loading into straight-alpha RGBA32 SDL surfaces: PNG (and whatever else SDL2_image
// reads) through IMG_Load, SVG through librsvg + cairo rasterised at a given scale (1 = the SVG's
// own pixel size). Loaders return null with the reason in *why; they never throw.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace ls {

bool IsSvgPath(const std::string& path);
// True when the image can be loaded: the file, or for an SVG its baked PNG (svg_baked.hpp), which
// is all the browser build ships.
bool ImageFileExists(const std::string& path);
class RasterDiskCache;

// `scale` multiplies the image's own size (SVG only; bitmaps load at their pixel size). With a
// `disk` cache an SVG's pixels come from it when it has them and go into it when it did not;
// *note then says when a corrupt entry was rebuilt or an entry could not be written.
SDL_Surface* LoadImageSurface(const std::string& path, float scale, std::string* why,
                              RasterDiskCache* disk = nullptr, std::string* note = nullptr);
SDL_Surface* RasteriseSvg(const std::string& path, float scale, std::string* why,
                          RasterDiskCache* disk = nullptr, std::string* note = nullptr);
// The SVG's own size in pixels (width/height attributes, else the viewBox); false when unreadable.
// With a `disk` cache the size read once for this file's content is read from there.
bool SvgSize(const std::string& path, Vec2* size, std::string* why, RasterDiskCache* disk = nullptr);

// Convex hull of the pixels whose alpha is at least `cutoff` (0..255), in surface pixels with the
// origin at the top-left, counter-clockwise in a y-up frame. Empty when no pixel passes.
std::vector<Vec2> OpaqueHull(SDL_Surface* rgba32, int cutoff);
// Convex hull of a point set (monotone chain), counter-clockwise for y up.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);

}  // namespace ls
