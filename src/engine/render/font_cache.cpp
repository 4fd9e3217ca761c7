/*
 * Hands out fonts from a map keyed by resolved path, pixel size and outline, opening them on first
 * request. Failed opens stay in the map as null entries, so they are not tried again. A rising
 * counter stamps each request, and the lowest stamp decides which font is closed.
 */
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
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, e] : fonts_)
    if (e.font != nullptr) TTF_CloseFont(e.font);
  if (ready_) TTF_Quit();
}

std::string FontCache::ResolvePath(const std::string& font) {
  const std::string name = font.empty() ? kDefaultFont : font;
  if (name.find('/') != std::string::npos) return name;
  return std::string(kFontDir) + name + ".ttf";
}

void FontCache::CloseLeastRecent() {
  auto oldest = fonts_.end();
  // Null entries are skipped: they hold no open font, and erasing one would bring its error back.
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
    if (it->second.font != nullptr && (oldest == fonts_.end() || it->second.lastUse < oldest->second.lastUse))
      oldest = it;
  if (oldest == fonts_.end()) return;
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
  --open_;
}

TTF_Font* FontCache::Get(const std::string& font, int pixelSize, int outline) {
  if (!ready_ || pixelSize <= 0) return nullptr;
  const std::string path = ResolvePath(font);
  const auto key = std::make_tuple(path, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (f == nullptr) {
    // One error per font and size; later asks answer null quietly.
    log_.Error("Text: cannot open font '" + path + "': " + TTF_GetError());
  } else {
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // Runs before the new font enters the map, so it cannot be the one closed; at the cap open_
    // goes 48, 47, 48.
    if (open_ >= kMaxOpen) CloseLeastRecent();
    ++open_;
  }
  fonts_[key] = {f, ++uses_};
  return f;
}

}  // namespace ls
