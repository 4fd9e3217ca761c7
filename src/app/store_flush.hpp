// StoreFlush: writes the preferences store to disk when the app goes to the background (focus
// lost, paused), as a phone's engine does, so what the game saved in its own focus and pause
// handlers survives a kill while the window is minimised. It is created after the game's objects,
// so its handlers run after theirs.
#pragma once

#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"

namespace ls::app {

class StoreFlush : public ComponentT<StoreFlush> {
 public:
  void OnApplicationFocus(bool hasFocus) override {
    if (!hasFocus) Flush();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) Flush();
  }
  bool WantsUpdate() const override { return false; }

  // Adds the flusher on its own object that survives scene loads.
  static void Install(Engine& engine) {
    GameObject& go = engine.CreateObject("[StoreFlush]");
    go.AddComponent<StoreFlush>();
    engine.DontDestroyOnLoad(go);
  }

 private:
  void Flush() {
    if (Prefs* p = engine().GetSystem<Prefs>()) p->Save();
  }
};

}  // namespace ls::app
