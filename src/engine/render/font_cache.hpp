// FontCache: TrueType fonts opened through SDL2_ttf, one TTF_Font per (file, pixel size, outline),
// kept until the cache goes (the UiSystem owns one, the services overlay another). A font is named by its
// file ("/path/x.ttf") or by the stem of a DejaVu font in the system font folder ("DejaVuSans-Bold"). A font
// that cannot be opened logs one error naming it and answers null from then on. At most kMaxOpen fonts
// stay open: a label drawn while it scales asks for a new pixel size nearly every frame, so the font
// used longest ago is closed when another one opens. Use a font at once; the last few asked for
// are never the ones closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL2_ttf's own spelling

namespace ls {

class Log;

class FontCache {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans-Bold";
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
  static constexpr size_t kMaxOpen = 48;

  explicit FontCache(Log& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at this pixel size with this outline width in pixels (0 = plain), or null.
  TTF_Font* Get(const std::string& font, int pixelSize, int outline = 0);
  static std::string ResolvePath(const std::string& font);
  bool ready() const { return ready_; }
  size_t openCount() const { return open_; }

 private:
  Log& log_;
  bool ready_ = false;
  struct Entry {
    TTF_Font* font = nullptr;  // null: the font could not be opened (logged once)
    uint64_t lastUse = 0;
  };
  void CloseLeastRecent();
  std::map<std::tuple<std::string, int, int>, Entry> fonts_;
  uint64_t uses_ = 0;
  size_t open_ = 0;
};

}  // namespace ls
