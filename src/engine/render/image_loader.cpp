#include "engine/render/image_loader.hpp"

#include <SDL2/SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/render/raster_cache.hpp"

namespace ls {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

struct SvgDoc {
  RsvgHandle* handle = nullptr;
  double width = 0, height = 0;
  ~SvgDoc() {
    if (handle != nullptr) g_object_unref(handle);
  }
};

bool OpenSvg(const std::string& path, SvgDoc& doc, std::string* why) {
  GError* err = nullptr;
  doc.handle = rsvg_handle_new_from_file(path.c_str(), &err);
  if (doc.handle == nullptr) {
    *why = err != nullptr ? err->message : "unreadable SVG";
    if (err != nullptr) g_error_free(err);
    return false;
  }
  if (!rsvg_handle_get_intrinsic_size_in_pixels(doc.handle, &doc.width, &doc.height)) {
    gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(doc.handle, &hasW, &w, &hasH, &h, &hasBox, &box);
    if (!hasBox) {
      *why = "the SVG has neither a pixel size nor a viewBox";
      return false;
    }
    doc.width = box.width;
    doc.height = box.height;
  }
  if (!(doc.width > 0.0) || !(doc.height > 0.0)) {
    *why = "the SVG has an empty size";
    return false;
  }
  return true;
}

}  // namespace

bool IsSvgPath(const std::string& path) { return EndsWith(path, ".svg"); }

bool SvgSize(const std::string& path, Vec2* size, std::string* why) {
  SvgDoc doc;
  if (!OpenSvg(path, doc, why)) return false;
  *size = {static_cast<float>(doc.width), static_cast<float>(doc.height)};
  return true;
}

namespace {

// The file's bytes for its content hash; false for a file too big to be a picture of ours.
bool ReadSmallFile(const std::string& path, std::string* out) {
  constexpr std::streamoff kMax = 64 << 20;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff n = in.tellg();
  if (n < 0 || n > kMax) return false;
  out->resize(static_cast<size_t>(n));
  in.seekg(0);
  return static_cast<bool>(in.read(out->data(), n));
}

}  // namespace

SDL_Surface* RasteriseSvg(const std::string& path, float scale, std::string* why, RasterDiskCache* disk,
                          std::string* note) {
  SvgDoc doc;
  if (!OpenSvg(path, doc, why)) return nullptr;
  if (!(scale > 0.0f)) {
    *why = "raster scale must be positive";
    return nullptr;
  }
  const int w = std::max(1, static_cast<int>(std::ceil(doc.width * static_cast<double>(scale) - 1e-6)));
  const int h = std::max(1, static_cast<int>(std::ceil(doc.height * static_cast<double>(scale) - 1e-6)));
  uint64_t content = 0;
  std::string bytes;
  const bool cached = disk != nullptr && disk->enabled() && ReadSmallFile(path, &bytes);
  if (cached) {
    content = HashBytes(bytes.data(), bytes.size());
    if (SDL_Surface* hit = disk->Find(content, w, h, note)) return hit;
  }
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(cs);
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  GError* err = nullptr;
  const bool drawn = rsvg_handle_render_document(doc.handle, cr, &viewport, &err) != FALSE;
  cairo_destroy(cr);
  cairo_surface_flush(cs);
  if (!drawn) {
    *why = err != nullptr ? err->message : "cannot render the SVG";
    if (err != nullptr) g_error_free(err);
    cairo_surface_destroy(cs);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) {
    *why = SDL_GetError();
    cairo_surface_destroy(cs);
    return nullptr;
  }
  // Cairo keeps premultiplied native-endian ARGB; SDL blends straight alpha.
  const unsigned char* src = cairo_image_surface_get_data(cs);
  const int srcStride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcStride);
    auto* dst = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      const uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 0 && a != 255) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      dst[x * 4 + 0] = static_cast<uint8_t>(r);
      dst[x * 4 + 1] = static_cast<uint8_t>(g);
      dst[x * 4 + 2] = static_cast<uint8_t>(b);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(cs);
  if (cached) {
    std::string problem;
    if (!disk->Store(content, out, &problem) && note != nullptr && note->empty()) *note = problem;
  }
  return out;
}

SDL_Surface* LoadImageSurface(const std::string& path, float scale, std::string* why, RasterDiskCache* disk,
                              std::string* note) {
  if (IsSvgPath(path)) return RasteriseSvg(path, scale, why, disk, note);
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) {
    *why = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (rgba == nullptr) *why = SDL_GetError();
  return rgba;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

std::vector<Vec2> OpaqueHull(SDL_Surface* s, int cutoff) {
  std::vector<Vec2> pts;
  if (s == nullptr || s->format->format != SDL_PIXELFORMAT_RGBA32) return pts;
  for (int y = 0; y < s->h; ++y) {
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
  for (Vec2& p : hull) p.y = -p.y;
  return hull;
}

}  // namespace ls
