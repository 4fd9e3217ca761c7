/*
 * Turns image files into RGBA32 surfaces and finds the convex outline of their opaque pixels.
 * Paths ending in .svg go to RasteriseSvg, others through SDL_image and a format conversion.
 * OpaqueHull reduces each row to its outermost passing pixels and leaves the rest to ConvexHull.
 */
#include "engine/render/image_loader.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace ls {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  // Only the path is lowered, so suffix must be given in lower case; ".SVG" then matches ".svg".
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

bool IsSvgPath(const std::string& path) { return EndsWith(path, ".svg"); }

bool ImageFileExists(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return true;
  return IsSvgPath(path) && std::filesystem::is_regular_file(path + ".png", ec);
}

SDL_Surface* LoadImageSurface(const std::string& path, float scale, std::string* why, RasterDiskCache* disk,
                              std::string* note) {
  if (IsSvgPath(path)) return RasteriseSvg(path, scale, why, disk, note);
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) {
    *why = IMG_GetError();
    return nullptr;
  }
  // The conversion makes a new surface, so raw is freed whether it worked or not, and the caller
  // owns the result.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (rgba == nullptr) *why = SDL_GetError();
  return rgba;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  // Both passes below rely on this order by x, then y, and on duplicates being gone.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  // Lower chain, left to right. A cross product of zero or less drops the middle point, so (1,0)
  // goes from (0,0), (1,0), (2,0).
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper chain, right to left. The bound t keeps the end of the lower chain from being popped.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The last point pushed is the starting point again, so it is cut off.
  hull.resize(k - 1);
  return hull;
}

std::vector<Vec2> OpaqueHull(SDL_Surface* s, int cutoff) {
  std::vector<Vec2> pts;
  if (s == nullptr || s->format->format != SDL_PIXELFORMAT_RGBA32) return pts;
  for (int y = 0; y < s->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four per pixel.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    int left = -1, right = -1;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] >= cutoff) {
        left = x;
        break;
      }
    if (left < 0) continue;
    for (int x = s->w - 1; x >= left; --x)
      if (row[x * 4 + 3] >= cutoff) {
        // The outer edge, one past the pixel: a lone pixel at x 3 spans 3 to 4. The scan stops at
        // left, which passes, so right is always set.
        right = x + 1;
        break;
      }
    const auto fy = static_cast<float>(y);
    // Pixel corners, with y flipped so the hull winds counter-clockwise in a y-up frame.
    pts.push_back({static_cast<float>(left), -fy});
    pts.push_back({static_cast<float>(left), -(fy + 1)});
    pts.push_back({static_cast<float>(right), -fy});
    pts.push_back({static_cast<float>(right), -(fy + 1)});
  }
  std::vector<Vec2> hull = ConvexHull(std::move(pts));
  // Back to surface coordinates; the order of the points stays as it is.
  for (Vec2& p : hull) p.y = -p.y;
  return hull;
}

}  // namespace ls
