// Tween shortcuts for audio: DOFade(source, end, duration) glides an AudioSource's volume (the
// music and effects switches fade this way). The target is the source: Tweens::Kill(source) stops
// the fade, and the fade dies with the source. Timing and eases as for every tween (tweens.hpp).
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/tween/tweens.hpp"

namespace ls::Tweens {

inline Tweener<float>& DOFade(AudioSource& source, float end, float duration) {
  return To(
      source, [](AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.set_volume(v); },
      end, duration, "DOFade");
}

}  // namespace ls::Tweens
