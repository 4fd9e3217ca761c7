// svg_bake: rasterises every SVG under an asset folder with the desktop's own rasteriser, for the
// browser build, which has no librsvg (engine/render/svg_baked.hpp has the format).
//   svg_bake ASSETS_DIR OUT_DIR [--density D]
// Writes OUT_DIR/<path>.svg.png for each ASSETS_DIR/<path>.svg, and one svg-bake.json per folder
// with the SVGs' own sizes. Exit code 0 when every file was baked, 1 when any failed (each failure
// names its file), 2 for a wrong command line.
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/image_loader.hpp"
#include "engine/render/svg_baked.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  double density = 2.0;
  if (argc == 5 && std::string(argv[3]) == "--density") {
    char* end = nullptr;
    density = std::strtod(argv[4], &end);
    if (end == argv[4] || *end != '\0' || !(density > 0.0) || density > 8.0) {
      std::fprintf(stderr, "svg_bake: --density: '%s' is not a number above 0 and at most 8\n", argv[4]);
      return 2;
    }
  } else if (argc != 3) {
    std::fprintf(stderr, "usage: svg_bake ASSETS_DIR OUT_DIR [--density D]\n");
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
  std::error_code ec;
  if (!fs::is_directory(in, ec)) {
    std::fprintf(stderr, "svg_bake: no folder '%s'\n", in.c_str());
    return 2;
  }
  std::map<fs::path, nlohmann::json> manifests;  // output folder -> its "files"
  int baked = 0, failed = 0;
  for (const auto& e : fs::recursive_directory_iterator(in)) {
    if (!e.is_regular_file() || !ls::IsSvgPath(e.path().string())) continue;
    const fs::path rel = fs::relative(e.path(), in);
    const fs::path dst = out / rel;
    std::string why;
    ls::Vec2 size;
    SDL_Surface* s = nullptr;
    if (ls::SvgSize(e.path().string(), &size, &why))
      s = ls::RasteriseSvg(e.path().string(), static_cast<float>(density), &why);
    fs::create_directories(dst.parent_path(), ec);
    if (s != nullptr && IMG_SavePNG(s, (dst.string() + ".png").c_str()) != 0) why = IMG_GetError();
    const bool ok = s != nullptr && why.empty();
    if (s != nullptr) SDL_FreeSurface(s);
    if (!ok) {
      std::fprintf(stderr, "svg_bake: %s: %s\n", e.path().c_str(), why.c_str());
      ++failed;
      continue;
    }
    manifests[dst.parent_path()][rel.filename().string()] = {{"width", size.x}, {"height", size.y}};
    ++baked;
  }
  for (auto& [dir, files] : manifests) {
    const nlohmann::json j = {{"density", density}, {"files", files}};
    std::ofstream f(dir / ls::kSvgBakeManifest, std::ios::trunc);
    f << j.dump(1) << "\n";
    if (!f) {
      std::fprintf(stderr, "svg_bake: cannot write %s\n", (dir / ls::kSvgBakeManifest).c_str());
      ++failed;
    }
  }
  std::printf("svg_bake: %d SVG files baked at density %g into %s%s\n", baked, density, out.c_str(),
              failed > 0 ? (", " + std::to_string(failed) + " failed").c_str() : "");
  return failed > 0 ? 1 : 0;
}
