// The scene-data names of the three car-wash machine steps, fields in declaration order. The
// wash machine's coverage flags are not listed: SetStepData builds them from the level's grid.
#include "engine/core/type_registry.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"

namespace ls::game {

// Binds each text key to a member pointer, one builder per machine type. A wrong member name fails
// to compile, but a wrong key does not, so a key has to be checked against the scene data by hand.
// Renaming a member leaves its key as it was.
void RegisterMachineTypes(TypeRegistry& t) {
  auto wash = t.Register<WashMachine>("WashMachine");
  // The shared step fields come from one helper, called for each of the three machines, so a field
  // added there reaches them all.
  RegisterStepBase(wash);
  // Each Field call returns something the next can chain on, so the whole list is one statement
  // ending at the last semicolon. The members are named from a free function and therefore have to
  // stay accessible outside the class.
  wash.Field("sensitive", &WashMachine::sensitive)
      .Field("drawDistance", &WashMachine::drawDistance)
      .Field("pipes", &WashMachine::pipes)
      .Field("cleanPoints", &WashMachine::cleanPoints)
      .Field("waterVFXs", &WashMachine::waterVFXs)
      .Field("maxAngle", &WashMachine::maxAngle)
      .Field("linePresets", &WashMachine::linePresets)
      .Field("cleanedCount", &WashMachine::cleanedCount)
      .Field("cleanedTotal", &WashMachine::cleanedTotal)
      .Field("lastPoint", &WashMachine::lastPoint)
      .Field("currentAngle", &WashMachine::currentAngle)
      .Field("dragging", &WashMachine::dragging)
      .Field("handTUT", &WashMachine::handTUT);

  auto brush = t.Register<BrushMachine>("BrushMachine");
  RegisterStepBase(brush);
  // Several keys here differ only in a final digit. Where both members of such a pair have the
  // same type, a crossed pointer would still compile and load one value into the other, so keep
  // key and member in step. Keys that the wash machine also uses, such as "sensitive" and
  // "dragging", are bound here to BrushMachine's own members.
  brush.Field("startupAnim", &BrushMachine::startupAnim)
      .Field("bodies", &BrushMachine::bodies)
      .Field("twirlsEffect", &BrushMachine::twirlsEffect)
      .Field("idleSprite", &BrushMachine::idleSprite)
      .Field("speenSprite", &BrushMachine::speenSprite)
      .Field("speenDelay", &BrushMachine::speenDelay)
      .Field("brush1", &BrushMachine::brush1)
      .Field("brush2", &BrushMachine::brush2)
      .Field("start1", &BrushMachine::start1)
      .Field("start2", &BrushMachine::start2)
      .Field("maxX1", &BrushMachine::maxX1)
      .Field("maxX2", &BrushMachine::maxX2)
      .Field("sensitive", &BrushMachine::sensitive)
      .Field("brushTime", &BrushMachine::brushTime)
      .Field("lastBrushPos", &BrushMachine::lastBrushPos)
      .Field("dragging", &BrushMachine::dragging)
      .Field("animTime", &BrushMachine::animTime)
      .Field("handTUT", &BrushMachine::handTUT)
      .Field("started", &BrushMachine::started)
      .Field("timePassed", &BrushMachine::timePassed);

  auto dry = t.Register<DryMachine>("DryMachine");
  RegisterStepBase(dry);
  // "cycle", "cycleTime" and "cycleCount" are three separate members behind similar keys; "group1"
  // and "group2" need the same care as the numbered pairs above.
  dry.Field("cycle", &DryMachine::cycle)
      .Field("dryVFXs", &DryMachine::dryVFXs)
      .Field("group1", &DryMachine::group1)
      .Field("group2", &DryMachine::group2)
      .Field("pipeLeft", &DryMachine::pipeLeft)
      .Field("pipeRight", &DryMachine::pipeRight)
      .Field("minY", &DryMachine::minY)
      .Field("maxY", &DryMachine::maxY)
      .Field("cycleTime", &DryMachine::cycleTime)
      .Field("forward", &DryMachine::forward)
      .Field("dragging", &DryMachine::dragging)
      .Field("cycleCount", &DryMachine::cycleCount)
      .Field("started", &DryMachine::started);
}

}  // namespace ls::game
