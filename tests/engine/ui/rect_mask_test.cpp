#include "engine/ui/rect_mask.hpp"

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

using test::RecordingTarget;
using test::TopLeft;
using test::UiFixture;

Image& AddImage(Engine& e, const char* name, Transform& parent, Vec2 size) {
  GameObject& o = CreateUiObject(e, name, &parent);
  static_cast<RectTransform&>(o.transform()).set_sizeDelta(size);
  return o.AddComponent<Image>();
}

// A 1080x1920 screen whose canvas units are its pixels (centre at 540, 960). Drawn in order: the
// backdrop, a 600-square picture in a 400-square mask padded 100 at its top (so it clips to
// x -200..200, y -200..100), a picture in a mask nested in it (100 x 800: clipped to the overlap,
// x -50..50), and a picture beside the masks (at 400, 600).
struct Masked : UiFixture {
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  Image& back = AddImage(engine, "back", canvas.transform(), {1000, 1000});
  GameObject& maskObj = CreateUiObject(engine, "mask", &canvas.transform());
  RectMask& mask = maskObj.AddComponent<RectMask>();
  Image& inside = AddImage(engine, "inside", maskObj.transform(), {600, 600});
  GameObject& innerObj = CreateUiObject(engine, "inner", &maskObj.transform());
  RectMask& inner = innerObj.AddComponent<RectMask>();
  Image& nested = AddImage(engine, "nested", innerObj.transform(), {600, 600});
  Image& beside = AddImage(engine, "beside", canvas.transform(), {50, 50});

  Masked() {
    static_cast<RectTransform&>(maskObj.transform()).set_sizeDelta({400, 400});
    mask.padding.top = 100;
    static_cast<RectTransform&>(innerObj.transform()).set_sizeDelta({100, 800});
    static_cast<RectTransform&>(beside.transform()).set_anchoredPosition({400, 600});
  }
  RecordingTarget Draw() {
    RecordingTarget target;
    RenderContext ctx{target, TopLeft(ui.view(), 1920), 1.0f};
    canvas.Draw(ctx);
    target.SetClipRect(nullptr);
    return target;
  }
  // The graphic a press at canvas point p lands on.
  const Graphic* At(Vec2 p) const { return ui.Raycast({540 + p.x, 960 + p.y}); }
};

TEST(RectMask, ClipsWhatItHoldsWhenDrawnAndPressed) {
  Masked f;
  const RecordingTarget t = f.Draw();
  ASSERT_EQ(t.calls.size(), 4u);
  EXPECT_TRUE(t.calls[0].clip.empty()) << "the backdrop is not clipped";
  EXPECT_EQ(t.calls[1].clip, (std::vector<int>{340, 860, 400, 300})) << "padded at the top only";
  EXPECT_EQ(t.calls[2].clip, (std::vector<int>{490, 860, 100, 300})) << "nested masks clip to their overlap";
  EXPECT_TRUE(t.calls[3].clip.empty()) << "a picture after the mask is not clipped";

  // Presses: a part cut off is not there, so the press goes to what lies behind it.
  EXPECT_EQ(f.At({150, 0}), &f.inside);
  EXPECT_EQ(f.At({150, 250}), &f.back) << "above the padded top";
  EXPECT_EQ(f.At({250, 0}), &f.back) << "beside the mask";
  EXPECT_EQ(f.At({0, 0}), &f.nested);
  EXPECT_EQ(f.At({0, -250}), &f.back) << "below both masks";
  EXPECT_EQ(f.At({400, 600}), &f.beside);
}

TEST(RectMask, DisabledClipsNothingAndAnEmptyClipDrawsNothing) {
  Masked f;
  f.mask.set_enabled(false);
  f.inner.set_enabled(false);
  RecordingTarget t = f.Draw();
  ASSERT_EQ(t.calls.size(), 4u);
  for (const auto& c : t.calls) EXPECT_TRUE(c.clip.empty());
  EXPECT_EQ(f.At({150, 250}), &f.nested) << "the last drawn of the two, uncut";

  // Padding that eats the whole rect leaves nothing of what the mask holds, drawn or pressed.
  f.mask.set_enabled(true);
  f.mask.padding = {0, 250, 0, 250};
  t = f.Draw();
  ASSERT_EQ(t.calls.size(), 2u);
  EXPECT_TRUE(t.calls[0].clip.empty() && t.calls[1].clip.empty()) << "only the backdrop and the one beside";
  EXPECT_EQ(f.At({150, 0}), &f.back);
}

}  // namespace
}  // namespace ls
