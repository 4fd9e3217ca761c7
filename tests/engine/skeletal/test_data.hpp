// A small skeleton for the tests: two bones, two slots, and animations of known lengths.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeletal/skeleton_json.hpp"

namespace ls::test {

// The tests hard-code names, indices and numbers from this text, so an edit here means checking
// them too. Slot order is also the setup draw order: mud is in front until "mix" swaps the two at
// 1 s. The "rusty" skin has "clean" but no "dirty", which lets a test see the fallback to the
// default skin. The timelines of "mix" start and end at different times, so one pose can mix setup
// values, blends and held last keys.
inline const char* kTestSkeleton = R"json({
  "skeleton": {"name": "car"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 1, "y": 2, "rotation": 10, "scaleX": 2},
    {"name": "wheel", "parent": "body", "x": 1}
  ],
  "slots": [
    {"name": "paint", "bone": "body", "attachment": "clean", "color": "#ffffff"},
    {"name": "mud", "bone": "body", "attachment": "mud", "color": "#ffffff80"}
  ],
  "skins": {"default": {
    "paint": {"clean": {"type": "rect", "width": 2, "height": 1, "color": "#3366ff"},
              "dirty": {"type": "ellipse", "radius": 0.5}},
    "mud": {"mud": {"type": "polygon", "points": [0, 0, 1, 0, 1, 1, 0.5, 0.4, 0, 1], "color": "#806040"}}
  },
  "rusty": {"paint": {"clean": {"type": "rect", "width": 2, "height": 1, "color": "#aa5500"}}}},
  "animations": {
    "one": {"bones": {"body": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 4}]}}},
    "half": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
    "zero": {"slots": {"paint": {"attachment": [{"time": 0, "name": "dirty"}]}}},
    "empty": {},
    "mix": {
      "bones": {
        "body": {
          "translate": [{"time": 0.5, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 2, "y": -2}, {"time": 2, "x": 4, "y": 0}],
          "rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1, "angle": 100}],
          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 2, "y": 3}]
        }
      },
      "slots": {
        "paint": {"color": [{"time": 0, "color": "#ff000000"}, {"time": 2, "color": "#0000ffff"}],
                  "attachment": [{"time": 1, "name": "dirty"}, {"time": 1.5, "name": null}]},
        "mud": {"alpha": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}
      },
      "drawOrder": [{"time": 1, "order": ["mud", "paint"]}]
    }
  }
})json";

// Parses the text afresh on each call, so tests share no data object. A failed load is reported
// here but still returns null, because a fatal gtest assertion cannot be used in a function that
// returns a value.
inline std::shared_ptr<const SkeletonData> TestData() {
  std::string error;
  auto d = ParseSkeletonData(nlohmann::json::parse(kTestSkeleton), "car.json", error);
  EXPECT_NE(d, nullptr) << error;
  return d;
}

}  // namespace ls::test
