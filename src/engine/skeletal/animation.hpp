// Animation: a named set of timelines over bones and slots, and the curves between their keys.
// `Apply(skeleton, time)` poses the skeleton at `time` (seconds): every timeline writes its value
// over what the bone or slot has, so the last animation applied wins. Bones and slots that an
// animation does not key keep whatever they had. Before its first key a timeline holds the setup
// value; after its last key it holds the last value. Duration is the time of the last key.
// Values: translate is an offset from the setup position, rotate an offset in degrees from the
// setup rotation, scale a factor on the setup scale; colour, alpha, attachment and draw order are
// absolute.
#pragma once

#include <string>
#include <vector>

namespace ls {

class Skeleton;

enum class CurveType { Linear, Stepped, Bezier };

// How a key eases towards the next one. Bezier uses the control points (cx1, cy1) and (cx2, cy2)
// of a unit cubic from (0,0) to (1,1), the same four numbers as a CSS cubic-bezier().
// A Bezier curve is evaluated from a table built once (Prepare, which the skeleton loader calls;
// Curve::Bezier makes a prepared one): the curve parameter s at 33 evenly spaced progresses, so an
// evaluation is a lookup, a linear guess between two entries and a Newton step or two on
// x(s) = t inside their bracket, instead of a 24-step bisection from [0, 1]. Solve is that
// bisection, the reference the table is tested against.
struct Curve {
  static constexpr int kTableSteps = 32;

  CurveType type = CurveType::Linear;
  float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;
  // s at t = i / kTableSteps, i = 0..kTableSteps; empty until Prepare (Apply then solves).
  std::vector<float> table;

  static Curve Bezier(float cx1, float cy1, float cx2, float cy2);
  // Builds the table of a Bezier curve (after its control points are set); others need none.
  void Prepare();
  // Eased progress for a linear progress t in [0,1].
  float Apply(float t) const;
  // The same by bisection for s with x(s) = t (24 halvings): slow, exact.
  float Solve(float t) const;
};

enum class TimelineType { Translate, Rotate, Scale, Color, Alpha, Attachment, DrawOrder };

struct TimelineKey {
  float time = 0.0f;
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // translate/scale: x,y; rotate: angle; colour: r,g,b,a
  int name = -1;                          // attachment: index into Timeline::names, -1 = none
  int order = -1;                         // draw order: index into Timeline::orders
  Curve curve;                            // towards the next key
};

struct Timeline {
  TimelineType type = TimelineType::Translate;
  int target = 0;  // bone index (translate/rotate/scale) or slot index (colour/alpha/attachment)
  std::vector<TimelineKey> keys;         // sorted by time, at least one
  std::vector<std::string> names;        // attachment names used by the keys
  std::vector<std::vector<int>> orders;  // draw orders: slot indices, back to front
};

class Animation {
 public:
  std::string name;
  float duration = 0.0f;
  std::vector<Timeline> timelines;

  float Duration() const { return duration; }
  void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace ls
