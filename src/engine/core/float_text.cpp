#include "engine/core/float_text.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ls {

std::string ShortestFloatTextByPrintf(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0.0f ? "inf" : "-inf";
  // The fewest significant digits that read back to the same float (9 always do), in the
  // scientific form "d.ddde±XX" that printf and to_chars share.
  char sci[64];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  if (digits == 9) std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
  const std::string s = sci;
  const size_t e = s.find('e');
  const bool negative = s[0] == '-';
  std::string mantissa;  // the significant digits, without sign or point
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (s[i] != '.') mantissa += s[i];
  const int exponent = std::atoi(s.c_str() + e + 1);
  // The same digits without an exponent; to_chars writes whichever form is shorter, this one
  // when they tie.
  std::string fixed = negative ? "-" : "";
  const int n = static_cast<int>(mantissa.size());
  if (exponent < 0) {
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  } else if (exponent + 1 >= n) {
    // A whole number: to_chars writes its exact digits (123456792, not 123456790), as %.0f does.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
    fixed = whole;
  } else {
    fixed += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
             mantissa.substr(static_cast<size_t>(exponent + 1));
  }
  return fixed.size() <= s.size() ? fixed : s;
}

std::string ShortestFloatText(float v) {
  if (!std::isfinite(v)) return ShortestFloatTextByPrintf(v);  // one spelling of NaN for any sign
#if defined(__cpp_lib_to_chars)
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
#else
  return ShortestFloatTextByPrintf(v);
#endif
}

bool ParseFiniteNumberByStrtod(const std::string& text, double* out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0 || text.front() == '+' ||
      text.find_first_of("xX") != std::string::npos)
    return false;
  char* stop = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &stop);
  if (errno != 0 || stop != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseFiniteNumber(const std::string& text, double* out) {
#if defined(__cpp_lib_to_chars)
  double v = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  *out = v;
  return true;
#else
  return ParseFiniteNumberByStrtod(text, out);
#endif
}

}  // namespace ls
