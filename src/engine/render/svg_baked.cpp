/*
 * Turns an SVG path and a raster scale into an RGBA32 surface without parsing any SVG.
 * LoadBakedSvg asks FindBakedSvg for the SVG's own size and PNG path, decodes the PNG, works out
 * the target with RasterExtent and calls ResampleRgba32 only when the PNG has another size.
 * Nothing is kept between calls, so each one reads the manifest again. Failures return false or
 * null with the reason in `why`, which must not be null.
 */
#include "engine/render/svg_baked.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace ls {

namespace {

// A manifest is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxManifestBytes = 4u << 20;

// The size is checked before any bytes are read, so an oversized file is never loaded. `text` is
// written only on success.
bool ReadSmallFile(const std::filesystem::path& p, std::string* text, std::string* why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(p, ec);
  if (ec) {
    *why = "no " + p.string() + " (the baked art's sizes)";
    return false;
  }
  if (size > kMaxManifestBytes) {
    *why = p.string() + " is " + std::to_string(size) + " bytes, too large for a bake manifest";
    return false;
  }
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in && !in.eof()) {
    *why = "cannot read " + p.string();
    return false;
  }
  *text = ss.str();
  return true;
}

// One separable pass of a tent filter whose support follows the scale (wider when shrinking, so
// every source pixel counts; bilinear when growing). `in` holds n_in samples of `lanes` floats
// with the given stride between samples.
void ResampleLine(const float* in, int nIn, float* out, int nOut, int lanes) {
  // Shrinking 4 samples to 2 gives ratio 2 and support 2. Output 0 is centred at 0.5, so inputs 0,
  // 1 and 2 weigh 0.75, 0.75 and 0.25, and input 3 falls outside the tent.
  const float ratio = static_cast<float>(nIn) / static_cast<float>(nOut);
  const float support = std::max(1.0f, ratio);
  for (int o = 0; o < nOut; ++o) {
    const float centre = (static_cast<float>(o) + 0.5f) * ratio - 0.5f;
    const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int hi = std::min(nIn - 1, static_cast<int>(std::ceil(centre + support)));
    float acc[4] = {0, 0, 0, 0};
    float wsum = 0.0f;
    for (int i = lo; i <= hi; ++i) {
      const float w = 1.0f - std::abs(static_cast<float>(i) - centre) / support;
      if (w <= 0.0f) continue;
      wsum += w;
      for (int l = 0; l < lanes; ++l) acc[l] += w * in[i * lanes + l];
    }
    // Dividing by the weights actually used keeps brightness level at the ends of a line, where
    // part of the tent hangs over the edge.
    for (int l = 0; l < lanes; ++l) out[o * lanes + l] = wsum > 0.0f ? acc[l] / wsum : 0.0f;
  }
}

}  // namespace

// The small subtraction absorbs float noise: 180 × 0.1f is slightly above 18 and must give 18, not
// 19. A real fraction still rounds up, so 412.5 at scale 1 gives 413. The result is at least 1, so
// a tiny scale still yields a valid surface size.
int RasterExtent(double svgPixels, double scale) {
  // The desktop rasteriser's rounding (svg_raster_desktop.cpp).
  return std::max(1, static_cast<int>(std::ceil(svgPixels * scale - 1e-6)));
}

// Entries are looked up by file name alone, within the manifest of the SVG's own folder. `entry`
// is filled only after every check has passed, so a failure leaves it untouched.
bool FindBakedSvg(const std::string& svgPath, BakedSvgEntry* entry, std::string* why) {
  const std::filesystem::path svg(svgPath);
  const std::filesystem::path manifest = svg.parent_path() / kSvgBakeManifest;
  std::string text;
  if (!ReadSmallFile(manifest, &text, why)) return false;
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check turns into a reason.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *why = manifest.string() + " is not a JSON object";
    return false;
  }
  const auto density = j.find("density");
  if (density == j.end() || !density->is_number() || !(density->get<double>() > 0.0)) {
    *why = manifest.string() + ": 'density' must be a positive number";
    return false;
  }
  const auto files = j.find("files");
  if (files == j.end() || !files->is_object()) {
    *why = manifest.string() + ": 'files' must be an object";
    return false;
  }
  const std::string name = svg.filename().string();
  const auto it = files->find(name);
  if (it == files->end()) {
    *why = manifest.string() + " has no entry for '" + name + "' (was the art baked after it was added?)";
    return false;
  }
  const auto w = it->find("width"), h = it->find("height");
  if (!it->is_object() || w == it->end() || h == it->end() || !w->is_number() || !h->is_number() ||
      !(w->get<double>() > 0.0) || !(h->get<double>() > 0.0)) {
    *why = manifest.string() + ": files." + name + " needs a positive 'width' and 'height'";
    return false;
  }
  entry->density = density->get<double>();
  entry->width = w->get<double>();
  entry->height = h->get<double>();
  entry->png = svgPath + ".png";
  return true;
}

// Expects `src` to hold four bytes per pixel in R, G, B, A order. The caller keeps `src` and owns
// the returned surface.
SDL_Surface* ResampleRgba32(SDL_Surface* src, int w, int h) {
  const int sw = src->w, sh = src->h;
  // Premultiplied floats, so a transparent pixel's colour never bleeds into an edge.
  std::vector<float> pre(static_cast<size_t>(sw) * static_cast<size_t>(sh) * 4);
  for (int y = 0; y < sh; ++y) {
    // Rows are stepped by pitch because SDL may pad them beyond width × 4 bytes.
    const auto* row = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
    for (int x = 0; x < sw; ++x) {
      const float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
      float* p = &pre[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<float>(row[x * 4 + c]) * a;
      p[3] = a;
    }
  }
  // Rows first (sw → w), then columns (sh → h).
  std::vector<float> wide(static_cast<size_t>(w) * static_cast<size_t>(sh) * 4);
  for (int y = 0; y < sh; ++y)
    ResampleLine(&pre[static_cast<size_t>(y) * static_cast<size_t>(sw) * 4], sw,
                 &wide[static_cast<size_t>(y) * static_cast<size_t>(w) * 4], w, 4);
  std::vector<float> colIn(static_cast<size_t>(sh) * 4), colOut(static_cast<size_t>(h) * 4);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) return nullptr;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < sh; ++y)
      for (int c = 0; c < 4; ++c)
        colIn[static_cast<size_t>(y) * 4 + static_cast<size_t>(c)] =
            wide[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                 static_cast<size_t>(c)];
    ResampleLine(colIn.data(), sh, colOut.data(), h, 4);
    for (int y = 0; y < h; ++y) {
      auto* dst = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch + x * 4;
      const float* p = &colOut[static_cast<size_t>(y) * 4];
      // Colour is divided by alpha to return to straight alpha. Averaging an opaque red pixel with
      // a clear one gives red 127.5 and alpha 0.5, so red comes back as 255 and only the alpha is
      // halved. Zero alpha has no colour to recover and is written as black.
      const float a = std::clamp(p[3], 0.0f, 1.0f);
      for (int c = 0; c < 3; ++c)
        dst[c] = a > 0.0f ? static_cast<uint8_t>(std::clamp(p[c] / a, 0.0f, 255.0f) + 0.5f) : 0;
      dst[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return out;
}

SDL_Surface* LoadBakedSvg(const std::string& svgPath, float scale, std::string* why) {
  if (!(scale > 0.0f)) {
    *why = "raster scale must be positive";
    return nullptr;
  }
  BakedSvgEntry e;
  if (!FindBakedSvg(svgPath, &e, why)) return nullptr;
  SDL_Surface* raw = IMG_Load(e.png.c_str());
  if (raw == nullptr) {
    *why = "cannot read the baked " + e.png + ": " + IMG_GetError();
    return nullptr;
  }
  // A PNG may decode to a palette or to three channels, while the resampler reads four bytes per
  // pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (rgba == nullptr) {
    *why = SDL_GetError();
    return nullptr;
  }
  const auto s = static_cast<double>(scale);
  // The target comes from the SVG's own size, not the PNG's. A 412.5-wide SVG baked at density 2
  // has an 825-pixel PNG; scale 2 returns that as it is, and scale 1 resamples it to 413.
  const int w = RasterExtent(e.width, s), h = RasterExtent(e.height, s);
  if (rgba->w == w && rgba->h == h) return rgba;  // baked at this very scale
  SDL_Surface* out = ResampleRgba32(rgba, w, h);
  SDL_FreeSurface(rgba);
  if (out == nullptr) *why = SDL_GetError();
  return out;
}

}  // namespace ls
