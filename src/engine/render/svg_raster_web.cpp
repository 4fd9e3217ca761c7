// SVG art in the browser build: the PNGs baked by tools/svg_bake (svg_baked.hpp).
#include "engine/render/image_loader.hpp"
#include "engine/render/svg_baked.hpp"

namespace ls {

// The baked PNGs are the browser's cache: no disk cache of its own.
SDL_Surface* RasteriseSvg(const std::string& path, float scale, std::string* why, RasterDiskCache* /*disk*/,
                          std::string* /*note*/) {
  return LoadBakedSvg(path, scale, why);
}

bool SvgSize(const std::string& path, Vec2* size, std::string* why, RasterDiskCache* /*disk*/) {
  BakedSvgEntry e;
  if (!FindBakedSvg(path, &e, why)) return false;
  *size = {static_cast<float>(e.width), static_cast<float>(e.height)};
  return true;
}

}  // namespace ls
