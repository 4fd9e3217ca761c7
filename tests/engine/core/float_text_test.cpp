/*
 * Holds two ways of writing a float and two ways of reading a number to identical results.
 * ShortestFloatText and ParseFiniteNumber are each paired with a version built on the C library,
 * and both members of a pair get the same inputs. Fixed tables pin the expected answers, and a
 * wide sweep compares the two writers with each other.
 */
#include "engine/core/float_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ls {
namespace {

// Zero keeps its sign but NaN loses it, and 100000 becomes "1e+05" because that is one character
// shorter.
TEST(FloatText, ShortestTextsAndNonFinite) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "-0"},
               {1.0f, "1"},
               {0.1f, "0.1"},
               {-2.5f, "-2.5"},
               {100000.0f, "1e+05"},
               {0.3f, "0.3"},
               {std::numeric_limits<float>::quiet_NaN(), "nan"},
               {-std::numeric_limits<float>::quiet_NaN(), "nan"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestFloatText(c.v), c.text) << c.text;
    EXPECT_EQ(ShortestFloatTextByPrintf(c.v), c.text) << c.text;
  }
}

// The browser's printf path must write exactly what to_chars writes (so a record or a trace reads
// the same in both builds): a sweep over many magnitudes and mantissas, the extremes included.
TEST(FloatText, PrintfPathWritesWhatToCharsWrites) {
  // 16777217 is 2^24 + 1, which a float cannot hold; it is stored as 16777216.
  std::vector<float> values = {std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               16777217.0f,
                               1e-7f,
                               3.4e38f,
                               100.0f,
                               123456789.0f,
                               0.001f,
                               1.0f / 3.0f};
  // The low end reaches subnormal floats. At the high end some products overflow, such as
  // 7.77777e38, and the loop below skips those infinities.
  for (int e = -40; e <= 38; ++e)
    for (float m : {1.0f, 1.1f, 3.14159265f, 7.77777f, 9.99999f, -2.0f, 1.25f})
      values.push_back(m * std::pow(10.0f, static_cast<float>(e)));
  for (float v : values) {
    if (!std::isfinite(v)) continue;
    const std::string text = ShortestFloatTextByPrintf(v);
    // Short is not enough: the text must read back as exactly the same float.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(text, ShortestFloatText(v));
  }
}

// Both readers take and refuse the same texts.
TEST(FloatText, NumbersReadAsFromCharsReadsThem) {
  // Many refused texts are ones strtod alone would accept, wholly or in part: leading blanks, a
  // plus sign, hex, "inf", or "1,5" read as 1. 1e400 is too large for a double.
  const struct {
    const char* text;
    bool ok;
    double v;
  } cases[] = {{"0", true, 0.0},         {"-1.5", true, -1.5}, {"2.5e3", true, 2500.0}, {".5", true, 0.5},
               {"1e-300", true, 1e-300}, {"", false, 0},       {" 1", false, 0},        {"\t1", false, 0},
               {"+1", false, 0},         {"0x10", false, 0},   {"1 ", false, 0},        {"1,5", false, 0},
               {"inf", false, 0},        {"nan", false, 0},    {"1e400", false, 0},     {"-", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (auto* parse : {&ParseFiniteNumber, &ParseFiniteNumberByStrtod}) {
      // A value no accepted case produces, so a refused parse that still writes to its output is
      // noticed.
      double v = -7.0;
      EXPECT_EQ(parse(c.text, &v), c.ok);
      EXPECT_EQ(v, c.ok ? c.v : -7.0) << "unchanged when refused";
    }
  }
}

}  // namespace
}  // namespace ls
