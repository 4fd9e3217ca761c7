// WindowGeometry: the desktop window's size and place, kept between runs in a small JSON file
// (window.json in the data dir), so the game opens where the player left it. Reading never fails
// the game: a missing, unreadable or out-of-range file, or a place that no display shows any more
// (a monitor unplugged), gives nullopt and the window opens at its default, centred.
//   {"x": 100, "y": 80, "width": 450, "height": 800}
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ls {

struct WindowGeometry {
  int x = 0, y = 0;  // the window's top-left corner, in desktop pixels
  int width = 0, height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// A display's area on the desktop.
struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The sizes a stored window may have; anything else is treated as corrupt.
inline constexpr int kMinWindowSide = 160;
inline constexpr int kMaxWindowSide = 16384;

// nullopt with the reason in *why when the file is missing ("" then), unreadable or out of range.
std::optional<WindowGeometry> ReadWindowGeometry(const std::string& path, std::string* why);
// Written atomically; false with the reason in *why.
bool WriteWindowGeometry(const std::string& path, const WindowGeometry& geometry, std::string* why);

// True when the strip along the window's top (where the title bar is) shows at least 64x24 pixels
// on one display, so the player can still see and drag the window.
bool GeometryOnDisplays(const WindowGeometry& geometry, const std::vector<DisplayArea>& displays);

}  // namespace ls
