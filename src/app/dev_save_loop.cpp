/*
 * Derives a text and a float from a counter and stores all three, with a save, on each run of the
 * hook.
 */
#include "app/dev_save_loop.hpp"

#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"

namespace ls::app {

std::string DevSaveLoopText(int counter) {
  const std::string unit = std::to_string(counter) + ";";
  // Counter 1 gives 97 characters; 676 gives 65572 % 65536 = 36, which is "676;" nine times.
  const size_t length = (static_cast<size_t>(counter) * 97u) % 65536u;
  std::string text;
  // Whole units are appended, so the text may overshoot by part of one; the extra room holds that
  // until resize cuts it.
  text.reserve(length + unit.size());
  while (text.size() < length) text += unit;
  text.resize(length);
  return text;
}

float DevSaveLoopFloat(int counter) { return static_cast<float>(counter) * 0.1f; }

void InstallDevSaveLoop(Engine& engine) {
  Prefs* prefs = engine.GetSystem<Prefs>();
  if (prefs == nullptr) {
    engine.log().Error("App: --dev-save-loop needs the preferences store");
    return;
  }
  engine.AddPhaseHook(Phase::Tweens, [prefs] {
    const int next = prefs->GetInt(kDevCounterKey) + 1;
    prefs->SetInt(kDevCounterKey, next);
    prefs->SetString(kDevTextKey, DevSaveLoopText(next));
    prefs->SetFloat(kDevFloatKey, DevSaveLoopFloat(next));
    prefs->Save();
  });
}

}  // namespace ls::app
