/*
 * Checks that skeleton JSON becomes the expected SkeletonData, and that bad input gives a null
 * result plus a message naming the file and the place of the fault. The good case reads the
 * skeleton shared through test_data.hpp. The error table patches that same skeleton with one fault
 * per case, so its expected paths and indices depend on the bones, slots and skins there. The last
 * test goes through files on disk, where the message carries the full path instead of a short
 * name.
 */
#include "engine/skeletal/skeleton_json.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "test_data.hpp"

namespace ls {
namespace {

using nlohmann::json;

TEST(SkeletonJson, LoadsBonesSlotsSkinAndDurations) {
  auto d = test::TestData();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->name, "car");
  ASSERT_EQ(d->bones.size(), 3u);
  // Parents are held as indices into the bone list: the wheel (2) hangs on the body (1).
  EXPECT_EQ(d->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(d->bones[1].scaleX, 2.0f);
  EXPECT_EQ(d->slots[1].bone, 1);
  // The mud slot's colour "#ffffff80" ends in alpha 0x80, which is 128 of 255.
  EXPECT_NEAR(d->slots[1].color.a, 128.0f / 255.0f, 1e-6f);
  // Duration is the time of the last key.
  EXPECT_FLOAT_EQ(d->FindAnimation("one")->duration, 1.0f);
  // The last key counts across all timelines of an animation: "mix" has some ending at 1 s and 1.5
  // s, but its latest key is at 2 s. A lone key at 0 gives a duration of 0.
  EXPECT_FLOAT_EQ(d->FindAnimation("half")->duration, 0.5f);
  EXPECT_FLOAT_EQ(d->FindAnimation("zero")->duration, 0.0f);
  EXPECT_FLOAT_EQ(d->FindAnimation("mix")->duration, 2.0f);
  // The concave mud polygon is triangulated into n-2 triangles, the rect baked with its colour.
  const AttachmentData* mud = d->DefaultSkin()->Find(1, "mud");
  ASSERT_NE(mud, nullptr);
  // Five corners give 5 - 2 = 3 triangles, stored as three indices each.
  EXPECT_EQ(mud->triangles.size(), 9u);
  const AttachmentData* clean = d->DefaultSkin()->Find(0, "clean");
  EXPECT_FLOAT_EQ(clean->color.b, 1.0f);
  EXPECT_EQ(clean->points.size(), 4u);
}

struct ErrorCase {
  const char* label;
  json patch;           // JSON merge patch applied to the test skeleton
  const char* message;  // expected error text after "Skeleton: car.json: "
};

class LoaderErrors : public ::testing::TestWithParam<ErrorCase> {};

// A merge patch merges objects key by key but replaces arrays whole. A patch to "slots" therefore
// drops both original slots while the skins stay, whereas a patch inside "skins" or "animations"
// adds to what is there.
TEST_P(LoaderErrors, NameTheFileAndThePathInside) {
  json doc = json::parse(test::kTestSkeleton);
  doc.merge_patch(GetParam().patch);
  std::string error;
  EXPECT_EQ(ParseSkeletonData(doc, "car.json", error), nullptr);
  EXPECT_EQ(error, std::string("Skeleton: car.json: ") + GetParam().message);
}

// Returns a patch with the complete bone list plus one more, since a patch holding just the new
// bone would replace the other three. The extra bone lands at index 3, hence "bones[3]" in the
// expected messages.
json Bones(json extra) {
  json b = json::parse(test::kTestSkeleton)["bones"];
  b.push_back(std::move(extra));
  return {{"bones", b}};
}

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores. The "missing_setup_attachment" patch lists both slots again so that the skins still
// match them, and "flat_polygon" puts its points (0,0), (1,1), (2,2) on one line, giving zero
// area.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderErrors,
    ::testing::Values(
        ErrorCase{"no_bones", {{"bones", json::array()}}, "bones: a skeleton needs at least one bone"},
        ErrorCase{"unknown_parent", Bones({{"name", "x"}, {"parent", "bdy"}}),
                  "bones[3].parent: unknown bone 'bdy' (parents must come first)"},
        ErrorCase{"duplicate_bone", Bones({{"name", "body"}, {"parent", "root"}}),
                  "bones[3].name: duplicate bone 'body'"},
        ErrorCase{"bad_number", Bones({{"name", "x"}, {"parent", "root"}, {"x", "1"}}),
                  "bones[3].x: expected a number"},
        ErrorCase{"slot_bone", json::parse(R"({"slots": [{"name": "s", "bone": "nope"}]})"),
                  "slots[0].bone: unknown bone 'nope'"},
        ErrorCase{"bad_colour", json::parse(R"({"slots": [{"name": "s", "bone": "body", "color": "#12"}]})"),
                  "slots[0].color: bad colour '#12'"},
        ErrorCase{"missing_setup_attachment",
                  json::parse(R"({"slots": [{"name": "paint", "bone": "body", "attachment": "shiny"},
                                             {"name": "mud", "bone": "body"}]})"),
                  "slots[0].attachment: no attachment 'shiny' for slot 'paint' in skins.default"},
        ErrorCase{
            "attachment_type",
            json::parse(R"({"skins": {"default": {"paint": {"blob": {"type": "blob"}}}}})"),
            "skins.default.paint.blob.type: unknown attachment type 'blob' (rect, ellipse, polygon, sprite)"},
        ErrorCase{
            "flat_polygon",
            json::parse(
                R"({"skins": {"default": {"paint": {"f": {"type": "polygon", "points": [0,0,1,1,2,2]}}}}})"),
            "skins.default.paint.f: the shape has no area"},
        ErrorCase{
            "times_go_back",
            json::parse(
                R"({"animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})"),
            "animations.a.bones.root.rotate[1].time: key times must not go back"},
        ErrorCase{"anim_unknown_bone", json::parse(R"({"animations": {"a": {"bones": {"nope": {}}}}})"),
                  "animations.a.bones.nope: unknown bone 'nope'"},
        ErrorCase{"anim_unknown_timeline",
                  json::parse(R"({"animations": {"a": {"bones": {"root": {"shear": []}}}}})"),
                  "animations.a.bones.root.shear: unknown bone timeline 'shear' (translate, rotate, scale)"},
        ErrorCase{
            "bad_curve",
            json::parse(R"({"animations": {"a": {"bones": {"root": {"rotate": [{"curve": "wobbly"}]}}}}})"),
            "animations.a.bones.root.rotate[0].curve: unknown curve 'wobbly' (linear, stepped or [cx1, cy1, "
            "cx2, cy2])"},
        ErrorCase{
            "attachment_key_other_slot",
            json::parse(R"({"animations": {"a": {"slots": {"paint": {"attachment": [{"name": "mud"}]}}}}})"),
            "animations.a.slots.paint.attachment[0].name: no attachment 'mud' for this slot in "
            "skins.default"},
        ErrorCase{"draw_order_incomplete",
                  json::parse(R"({"animations": {"a": {"drawOrder": [{"time": 0, "order": ["mud"]}]}}})"),
                  "animations.a.drawOrder[0].order: must list every slot exactly once"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(SkeletonJson, FileErrorsNameTheFile) {
  const auto dir = std::filesystem::temp_directory_path() / "ls_skeletal_json_test";
  std::filesystem::create_directories(dir);
  const std::string bad = (dir / "broken.json").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load below. The trailing comma and the missing closing brace make it malformed.
  std::ofstream(bad) << "{\"bones\": [ {\"name\": \"root\"}, ]";
  std::string error;
  EXPECT_EQ(LoadSkeletonData(bad, error), nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the byte offset and the parser's own wording open.
  EXPECT_EQ(error.rfind("Skeleton: " + bad + ": malformed JSON at byte ", 0), 0u) << error;
  // The same error string is passed again: the second message must replace the first, not be added
  // to it.
  EXPECT_EQ(LoadSkeletonData((dir / "missing.json").string(), error), nullptr);
  EXPECT_EQ(error, "Skeleton: cannot open '" + (dir / "missing.json").string() + "'");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ls
