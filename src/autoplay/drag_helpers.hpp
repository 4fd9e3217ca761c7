// Drag helpers: the hand movements every step strategy of the built-in player shares. They read
// the camera as it is this frame and touch the game only through the finger, like the players.
// Every random draw is made in a fixed order (documented per function) so a seeded run stays
// the same frame for frame whichever player calls them.
//  - ToScreen: a world point on the z = 0 plane, in screen pixels.
//  - InsidePoint: up to 8 seeded tries at a point the collider holds, inside the middle part of
//    its box (each axis at `lo + span * random` of its size, x drawn before y); the box centre
//    when none of them lands.
//  - PressAfterReaction / TapAfterReaction: draw one reaction time `base + spread * random`,
//    then press (or tap) the finger on the world point; they return the screen point used.
//  - TracedPress: PressAfterReaction with the default reach, then the "autoplay" press line
//    naming `target` and the screen point (returned).
//  - LiftFinger: a pressed finger is lifted over 0.05 s and the "autoplay" release line names
//    `target`; a finger already up is left alone.
//  - DragTaken: whether a pressed finger is dragging the tool this frame. False while the press
//    is still to come, and when the step did not take it (pressed before it was ready): then the
//    finger is lifted (once no other move is queued) so the next frame reaches again.
//  - StepToward: the point one step of at most `reach` from `from` toward `target`.
//  - MoveToolBy: move the finger by the screen offset that brings a dragged thing from `from` to
//    `next` (the thing keeps its grip offset under the finger).
#pragma once

#include "engine/core/math.hpp"

namespace ls {
class Camera;
class Collider2D;
class Random;
class Trace;
}  // namespace ls

namespace ls::autoplay {

class Finger;

Vec2 ToScreen(const Camera& cam, Vec2 world);

Vec2 InsidePoint(const Collider2D& collider, Random& random, float lo, float span);

// A person's reach for a tool: 0.25-0.55 s unless told otherwise.
Vec2 PressAfterReaction(Finger& finger, const Camera& cam, Random& random, Vec2 world, double base = 0.25,
                        double spread = 0.3);

// A person's tap on a piece or a handle: 0.3-0.7 s.
Vec2 TapAfterReaction(Finger& finger, const Camera& cam, Random& random, Vec2 world, double base = 0.3,
                      double spread = 0.4);

Vec2 TracedPress(Finger& finger, const Camera& cam, Random& random, Vec2 world, Trace& trace,
                 const char* target);

void LiftFinger(Finger& finger, Trace& trace, const char* target);

bool DragTaken(Finger& finger, bool stepDragging);

Vec2 StepToward(Vec2 from, Vec2 target, float reach);

void MoveToolBy(Finger& finger, const Camera& cam, Vec2 from, Vec2 next);

}  // namespace ls::autoplay
