#include "engine/render/text_raster.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/font_cache.hpp"

namespace ls {
namespace {

// White fill pixels that have a clear pixel within `r`: with a dark outline under every glyph there
// are none. A fill line placed where its outline is not (the two broken into lines differently, or
// centred in blocks of different widths) shows up here as hundreds.
int FillPixelsOffTheOutline(const TextImage& im, int r) {
  auto at = [&](int x, int y) { return im.rgba.data() + (static_cast<size_t>(y) * im.width + x) * 4; };
  int bad = 0;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      const uint8_t* p = at(x, y);
      if (p[3] != 255 || p[0] < 240 || p[1] < 240 || p[2] < 240) continue;
      bool clear = false;
      for (int dy = -r; dy <= r && !clear; ++dy)
        for (int dx = -r; dx <= r && !clear; ++dx) {
          const int xx = x + dx, yy = y + dy;
          clear = xx < 0 || yy < 0 || xx >= im.width || yy >= im.height || at(xx, yy)[3] < 64;
        }
      bad += clear ? 1 : 0;
    }
  return bad;
}

TextRasterStyle Outlined(float k, TextAlign align = TextAlign::Center) {
  TextRasterStyle st;
  st.pixelSize = static_cast<int>(std::lround(34 * k));
  st.effect = TextEffect::Outline;
  st.outline = std::max(1, static_cast<int>(std::lround(4 * k)));
  st.wrapPixels = static_cast<int>(std::lround(380 * k));
  st.align = align;
  st.color = {1, 1, 1, 1};
  st.effectColor = {0, 0, 0, 1};
  return st;
}

// The speech bubble's lines drew a second, differently wrapped copy: the outline was wrapped with
// the outlined font, whose wider glyphs broke "Make it look brand new!" before "brand".
TEST(TextRaster, OutlineSitsUnderItsOwnLinesAtEveryScaleAndAlignment) {
  Log log;
  FontCache fonts(log);
  const char* lines[] = {"Make it look brand new!", "It got a bit muddy out there!",
                         "Give it the full treatment, please.", "I drove through every puddle in town."};
  for (float k : {1.0f, 0.4167f, 0.75f, 1.6f})
    for (TextAlign a : {TextAlign::Center, TextAlign::Left, TextAlign::Right})
      for (const char* s : lines) {
        TextImage im;
        ASSERT_TRUE(RasterizeText(fonts, s, Outlined(k, a), &im));
        EXPECT_EQ(FillPixelsOffTheOutline(im, 1), 0) << s << " at " << k << " align " << static_cast<int>(a);
        EXPECT_LE(im.width, Outlined(k).wrapPixels) << s;
      }
}

TEST(TextRaster, BreaksLinesOnceAndKeepsThemAtAnySize) {
  Log log;
  FontCache fonts(log);
  TTF_Font* f = fonts.Get("DejaVuSans-Bold", 34);
  ASSERT_NE(f, nullptr);
  const struct {
    const char* text;
    int wrap;
    std::vector<std::string> want;
  } cases[] = {
      {"one line", 0, {"one line"}},
      {"two\nlines", 0, {"two", "lines"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"Make it look brand new!", 372, {"Make it look brand", "new!"}},
      {"Make  it", 120, {"Make", "it"}},        // spaces collapse at a break
      {"WWWWWWWW", 100, {"WWW", "WWW", "WW"}},  // a word wider than the line is cut
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       1,
       {"\xc3\xa9", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9"}},  // whole characters
  };
  for (const auto& c : cases) {
    std::vector<std::string> got = BreakTextLines(f, c.text, c.wrap);
    if (std::string(c.text) == "WWWWWWWW") {  // the cut depends on the glyph width: check its shape
      ASSERT_GE(got.size(), 2u);
      std::string joined;
      for (const auto& g : got) {
        EXPECT_FALSE(g.empty());
        joined += g;
      }
      EXPECT_EQ(joined, c.text);
      continue;
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
  // A block rasterised again from its own lines without wrapping keeps them: a smaller size does not
  // join the lines that the large one broke (at 20 px the whole sentence fits the same width).
  TextImage big, small, oneLine;
  TextRasterStyle st = Outlined(1.0f);
  ASSERT_TRUE(RasterizeText(fonts, "Make it look brand new!", st, &big));
  EXPECT_EQ(big.lines, "Make it look brand\nnew!");
  st.pixelSize = 20;
  ASSERT_TRUE(RasterizeText(fonts, "Make it look brand new!", st, &oneLine));
  EXPECT_EQ(oneLine.lines, "Make it look brand new!");
  st.wrapPixels = 0;
  ASSERT_TRUE(RasterizeText(fonts, big.lines, st, &small));
  EXPECT_EQ(small.lines, big.lines);
  EXPECT_GT(small.height, oneLine.height * 3 / 2);
}

TEST(TextRaster, LightTextOverClearPixelsKeepsItsColour) {
  Log log;
  FontCache fonts(log);
  TextRasterStyle st;
  st.pixelSize = 40;
  st.color = {1, 1, 1, 1};
  TextImage im;
  ASSERT_TRUE(RasterizeText(fonts, "Hi", st, &im));
  // Every touched pixel is white: the glyphs' soft edges fade by alpha, not towards grey.
  int edges = 0;
  for (size_t i = 0; i < im.rgba.size(); i += 4) {
    if (im.rgba[i + 3] == 0) continue;
    edges += im.rgba[i + 3] < 255 ? 1 : 0;
    EXPECT_EQ(im.rgba[i], 255);
  }
  EXPECT_GT(edges, 10);
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// A label that scales asks for a new pixel size almost every frame: the cache keeps a bounded set
// open, and a font it closed opens again when asked for.
TEST(FontCache, KeepsABoundedSetOpenAndReopensWhatItClosed) {
  Log log;
  FontCache fonts(log);
  TTF_Font* first = fonts.Get("DejaVuSans-Bold", 10);
  ASSERT_NE(first, nullptr);
  for (int size = 11; size < 11 + static_cast<int>(FontCache::kMaxOpen) + 10; ++size) {
    TTF_Font* fill = fonts.Get("DejaVuSans-Bold", size);
    TTF_Font* thick = fonts.Get("DejaVuSans-Bold", size, 2);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(TTF_FontHeight(fill),
              TTF_FontHeight(fonts.Get("DejaVuSans-Bold", size)));  // the pair stays open
  }
  EXPECT_EQ(fonts.openCount(), FontCache::kMaxOpen);
  TTF_Font* again = fonts.Get("DejaVuSans-Bold", 10);
  ASSERT_NE(again, nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(TTF_SizeUTF8(again, "abc", &w, &h), 0);
  EXPECT_GT(w, 0);
}

}  // namespace
}  // namespace ls
