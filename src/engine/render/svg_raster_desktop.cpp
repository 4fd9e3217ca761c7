// SVG art rasterised at run time by librsvg + cairo (the desktop build).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/render/image_loader.hpp"
#include "engine/render/raster_cache.hpp"

namespace ls {

namespace {

// Owns one reference to the handle and drops it on every return path. Pass it by reference, since
// a copy would release the same handle twice.
struct SvgDoc {
  RsvgHandle* handle = nullptr;
  double width = 0, height = 0;
  ~SvgDoc() {
    if (handle != nullptr) g_object_unref(handle);
  }
};

// Finds a positive size for the document or fails with a reason. The handle stays in `doc` even on
// failure, and its destructor releases it.
bool OpenSvg(const std::string& path, SvgDoc& doc, std::string* why) {
  GError* err = nullptr;
  doc.handle = rsvg_handle_new_from_file(path.c_str(), &err);
  if (doc.handle == nullptr) {
    *why = err != nullptr ? err->message : "unreadable SVG";
    if (err != nullptr) g_error_free(err);
    return false;
  }
  // No pixel size can be worked out when, for example, width and height are percentages. The
  // viewBox then stands in, so a box of 120 by 80 units counts as 120 × 80 pixels.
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

namespace {

// The file's bytes for its content hash; false for a file too big to be a picture of ours.
bool ReadSmallFile(const std::string& path, std::string* out) {
  constexpr std::streamoff kMax = 64 << 20;
  // Opening at the end makes tellg return the file's length, so the limit is applied before the
  // buffer is allocated.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff n = in.tellg();
  if (n < 0 || n > kMax) return false;
  out->resize(static_cast<size_t>(n));
  in.seekg(0);
  return static_cast<bool>(in.read(out->data(), n));
}

}  // namespace

// The cache is keyed by a hash of the file's bytes, so an edited SVG is measured afresh and
// identical copies share an entry. If the bytes cannot be read, the cache is skipped and OpenSvg
// supplies any error.
bool SvgSize(const std::string& path, Vec2* size, std::string* why, RasterDiskCache* disk) {
  uint64_t content = 0;
  std::string bytes;
  const bool cached = disk != nullptr && disk->enabled() && ReadSmallFile(path, &bytes);
  double w = 0.0, h = 0.0;
  if (cached) {
    content = HashBytes(bytes.data(), bytes.size());
    if (disk->FindSize(content, &w, &h)) {
      *size = {static_cast<float>(w), static_cast<float>(h)};
      return true;
    }
  }
  SvgDoc doc;
  if (!OpenSvg(path, doc, why)) return false;
  *size = {static_cast<float>(doc.width), static_cast<float>(doc.height)};
  if (cached) disk->StoreSize(content, doc.width, doc.height);
  return true;
}

// Tries the disk cache first, then renders with librsvg and converts the result to straight alpha.
// The caller owns the returned surface. `why` explains a null result, while `note` carries cache
// trouble that does not stop the image from being returned.
SDL_Surface* RasteriseSvg(const std::string& path, float scale, std::string* why, RasterDiskCache* disk,
                          std::string* note) {
  if (!(scale > 0.0f)) {
    *why = "raster scale must be positive";
    return nullptr;
  }
  // RasterExtent in svg_baked.cpp repeats this formula. Change both together, or the two builds
  // will give sprites different sizes.
  auto extent = [scale](double own) {
    return std::max(1, static_cast<int>(std::ceil(own * static_cast<double>(scale) - 1e-6)));
  };
  uint64_t content = 0;
  std::string bytes;
  const bool cached = disk != nullptr && disk->enabled() && ReadSmallFile(path, &bytes);
  if (cached) {
    content = HashBytes(bytes.data(), bytes.size());
  }
  // A warm start knows the size from the cache too, and parses no SVG at all.
  double ownW = 0.0, ownH = 0.0;
  const bool sized = cached && disk->FindSize(content, &ownW, &ownH);
  if (sized)
    if (SDL_Surface* hit = disk->Find(content, extent(ownW), extent(ownH), note)) return hit;
  SvgDoc doc;
  if (!OpenSvg(path, doc, why)) return nullptr;
  const int w = extent(doc.width);
  const int h = extent(doc.height);
  // Without a stored size the earlier lookup could not be made, so the raster may still be in the
  // cache. When the size was known, that lookup has already missed and is not repeated.
  if (cached && !sized) {
    disk->StoreSize(content, doc.width, doc.height);
    if (SDL_Surface* hit = disk->Find(content, w, h, note)) return hit;
  }
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(cs);
  // The viewport covers the whole surface, so librsvg scales the vector shapes themselves and no
  // pixels are stretched.
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  GError* err = nullptr;
  const bool drawn = rsvg_handle_render_document(doc.handle, cr, &viewport, &err) != FALSE;
  cairo_destroy(cr);
  // Cairo may hold pending drawing, so it must be flushed before its pixels are read directly.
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
      // Alpha 0 would divide by zero and alpha 255 needs no change. Otherwise half of alpha is
      // added to round to nearest: red 64 at alpha 128 becomes (16320 + 64) / 128 = 128. The min
      // keeps a channel larger than its alpha from wrapping in the byte.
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
  // A failed store costs only a later re-render, so the surface is still returned. An earlier
  // message in `note` is kept.
  if (cached) {
    std::string problem;
    if (!disk->Store(content, out, &problem) && note != nullptr && note->empty()) *note = problem;
  }
  return out;
}

}  // namespace ls
