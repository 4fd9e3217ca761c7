// SynthLibrary: every clip the game names, made by the synthesizer on request. Names are
// lower_snake_case ("button_click", "water", "music"); scene files write them as "synth:<name>".
// Make is deterministic (same name, same samples) and costs a few milliseconds, so callers cache
// (AudioSystem::Clip does). Unknown names give an empty pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace ls {

struct SynthClipInfo {
  const char* name = "";
  bool loop = false;  // made to repeat seamlessly
};

class SynthLibrary {
 public:
  static AudioClipPtr Make(const std::string& name);
  // The finished samples of Make (interleaved when *channels is 2); empty for an unknown name.
  static std::vector<float> Render(const std::string& name, int* channels);
  static const std::vector<SynthClipInfo>& All();
  static bool Has(const std::string& name);
  static bool IsLoop(const std::string& name);
  // Writes <dir>/<name>.wav for every clip; false (logged) on the first write that fails.
  static bool WriteAll(const std::string& dir, class Log& log);
};

}  // namespace ls
