// The development save loop (--dev-save-loop): every frame writes growing values to the store and
// saves it, so a crash test can kill the process at any moment and check that the file on disk is
// always a whole store, the old one or the new one. The values are tied together: the text and the
// float are functions of the counter, so a store that mixes two saves shows up.
#pragma once

#include <string>

namespace ls {
class Engine;
}

namespace ls::app {

inline constexpr const char* kDevCounterKey = "Dev.Counter";
inline constexpr const char* kDevTextKey = "Dev.Text";
inline constexpr const char* kDevFloatKey = "Dev.Float";

// The text stored with a counter value: grows with the counter (up to 64 KiB, then starts over).
std::string DevSaveLoopText(int counter);
float DevSaveLoopFloat(int counter);

// Adds a hook at the end of the Tweens phase that bumps the counter (from the loaded value) and
// saves. Needs the Prefs system.
void InstallDevSaveLoop(Engine& engine);

}  // namespace ls::app
