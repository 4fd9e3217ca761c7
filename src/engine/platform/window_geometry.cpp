/*
 * Loads, checks and saves the window geometry, and tests whether a stored place is still
 * reachable. Reading goes from a size-limited read through a parse that does not throw to a range
 * check per field, and the first problem ends it with a reason. Whether the place is on a display
 * is a separate question, which the caller asks with GeometryOnDisplays.
 */
#include "engine/platform/window_geometry.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/atomic_file.hpp"

namespace ls {

namespace {

constexpr std::streamsize kMaxFileBytes = 4096;  // the file holds four numbers

// Leaves *out untouched on failure. A value written as 450.0 is a floating-point number in JSON
// and is refused.
bool ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int* out, std::string* why) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) {
    *why = std::string("'") + key + "' is not a whole number";
    return false;
  }
  // Checked at 64 bits before narrowing: 4294967746 would otherwise wrap to 450 and pass.
  const auto v = it->get<int64_t>();
  if (v < lo || v > hi) {
    *why = std::string("'") + key + "' is " + std::to_string(v) + ", outside " + std::to_string(lo) + " to " +
           std::to_string(hi);
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

std::optional<WindowGeometry> ReadWindowGeometry(const std::string& path, std::string* why) {
  why->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;  // no file yet: the default, quietly
  std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  // Asks for one byte over the limit, so 4096 bytes pass and a longer file shows itself by
  // yielding 4097.
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
    *why = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *why = path + ": not a JSON object";
    return std::nullopt;
  }
  WindowGeometry g;
  std::string bad;
  constexpr int kFar = 1 << 20;  // desktop coordinates beyond this are no real place
  if (!ReadInt(j, "x", -kFar, kFar, &g.x, &bad) || !ReadInt(j, "y", -kFar, kFar, &g.y, &bad) ||
      !ReadInt(j, "width", kMinWindowSide, kMaxWindowSide, &g.width, &bad) ||
      !ReadInt(j, "height", kMinWindowSide, kMaxWindowSide, &g.height, &bad)) {
    *why = path + ": " + bad;
    return std::nullopt;
  }
  return g;
}

bool WriteWindowGeometry(const std::string& path, const WindowGeometry& g, std::string* why) {
  const nlohmann::json j = {{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height}};
  return WriteFileAtomically(path, j.dump() + "\n", why);
}

bool GeometryOnDisplays(const WindowGeometry& g, const std::vector<DisplayArea>& displays) {
  constexpr int kStrip = 24, kMinShown = 64;
  for (const DisplayArea& d : displays) {
    const int64_t left = std::max<int64_t>(g.x, d.x);
    // The sums are 64-bit so that a large x plus a width cannot overflow int.
    const int64_t right = std::min<int64_t>(int64_t{g.x} + g.width, int64_t{d.x} + d.width);
    const int64_t top = std::max<int64_t>(g.y, d.y);
    const int64_t bottom = std::min<int64_t>(int64_t{g.y} + kStrip, int64_t{d.y} + d.height);
    // On a 1920-wide display at x 0, a 450-wide window at x 1850 shows 70 pixels and passes; at x
    // 1880 it shows 40 and fails. The strip needs its full height, so y -1 fails there as well.
    // Parts on two displays are not added up, and an empty list gives false.
    if (right - left >= kMinShown && bottom - top >= kStrip) return true;
  }
  return false;
}

}  // namespace ls
