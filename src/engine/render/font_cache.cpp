#include "engine/render/font_cache.hpp"

#include <SDL_ttf.h>

#include "engine/core/log.hpp"

namespace ls {

FontCache::FontCache(Log& log) : log_(log) {
  // SDL2_ttf counts its initialisations, so several engines may each hold one.
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_)
    if (font != nullptr) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

std::string FontCache::ResolvePath(const std::string& font) {
  const std::string name = font.empty() ? kDefaultFont : font;
  if (name.find('/') != std::string::npos) return name;
  return std::string(kFontDir) + name + ".ttf";
}

TTF_Font* FontCache::Get(const std::string& font, int pixelSize, int outline) {
  if (!ready_ || pixelSize <= 0) return nullptr;
  const std::string path = ResolvePath(font);
  const auto key = std::make_tuple(path, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (f == nullptr) {
    // One error per font and size; later asks answer null quietly.
    log_.Error("Text: cannot open font '" + path + "': " + TTF_GetError());
  } else if (outline > 0) {
    TTF_SetFontOutline(f, outline);
  }
  fonts_[key] = f;
  return f;
}

}  // namespace ls
