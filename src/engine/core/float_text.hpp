// Floating-point text both ways without depending on the standard library's floating-point
// to_chars/from_chars, which the browser toolchain's libc++ lacks:
// ShortestFloatText: the shortest decimal text that reads back to exactly the same float (what
// std::to_chars writes), for stored values and records. "nan", "inf" and "-inf" for the
// non-finite ones.
// ParseFiniteNumber: the whole text is one finite number as std::from_chars reads it (no leading
// space or '+', no hex, nothing after it, not out of range).
#pragma once

#include <string>

namespace ls {

std::string ShortestFloatText(float v);
// The same text found with printf's %g and strtof, for a standard library without
// floating-point to_chars (the browser toolchain's); ShortestFloatText uses it there. Exposed so
// the tests can hold it to to_chars.
std::string ShortestFloatTextByPrintf(float v);

bool ParseFiniteNumber(const std::string& text, double* out);
// The same with strtod in the "C" locale the program runs in (the browser's path; exposed for the
// tests).
bool ParseFiniteNumberByStrtod(const std::string& text, double* out);

}  // namespace ls
