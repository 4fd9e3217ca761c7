/*
 * Turns queued commands into voices and mixes those voices into stereo blocks. Apply only changes
 * state; Render does the sounding, taking each voice's volume, pitch and pause from its source by
 * id. Voices end inside Render, or at once in Apply when there is nothing to play, and their ids
 * gather in ended_ until TakeEnded collects them. A stop starts a fade, so a stopped voice lives
 * on for a few blocks' worth of samples or less.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace ls {
namespace {

// One-pole gain smoothing with a 5 ms time constant: fast enough to follow a fade, slow enough
// that a volume step between two frames does not click.
constexpr float kGainSmoothing = 0.0041580f;  // 1 - exp(-1 / (0.005 * 48000))

float TargetGain(const SourceParams& p, float scale) {
  return p.mute ? 0.0f : std::clamp(p.volume, 0.0f, 1.0f) * scale;
}

}  // namespace

Mixer::Mixer() {
  // Room for 64 voices up front, so starting one on the audio thread does not allocate until that
  // many are playing.
  voices_.reserve(64);
  ended_.reserve(64);
}

// The tanh has slope 1 at the knee, so the two parts join without a corner. An input of 1.0 gives
// 0.8 + 0.2 * tanh(1), about 0.952.
float Mixer::Limit(float x) {
  constexpr float kKnee = 0.8f;
  constexpr float kRoom = 1.0f - kKnee;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Approaches 1 but float rounding could reach it for huge inputs, so cap just below.
  const float y = std::min(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), 0.99997f);
  return x < 0.0f ? -y : y;
}

Mixer::Source* Mixer::FindSource(uint32_t id) {
  for (Source& s : sources_)
    if (s.id == id) return &s;
  return nullptr;
}

Mixer::Voice* Mixer::FindVoice(uint32_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// Fills the hole with the last voice, so order is not kept and pointers or indices to voices may
// go stale. Render walks backwards for this reason: the voice moved in has already been rendered.
void Mixer::EndVoice(size_t index) {
  ended_.push_back(voices_[index].id);
  voices_[index] = voices_.back();
  voices_.pop_back();
}

void Mixer::Apply(const AudioCommand& cmd) {
  switch (cmd.kind) {
    case AudioCommand::Kind::SetSource:
      if (Source* s = FindSource(cmd.source)) {
        s->params = cmd.params;
      } else {
        sources_.push_back({cmd.source, cmd.params});
      }
      break;
    case AudioCommand::Kind::RemoveSource:
      // Only voices not yet fading are touched; a second stop would otherwise restart the fade and
      // jump back to full level.
      for (Voice& v : voices_)
        if (v.source == cmd.source && v.fadeLeft < 0) v.fadeLeft = kStopFadeFrames;
      // The source is only marked, because its fading voices still need its volume and pitch.
      // Render erases it later.
      if (Source* s = FindSource(cmd.source)) s->removed = true;
      break;
    case AudioCommand::Kind::Play: {
      // Reported as ended straight away, so the sender is not left waiting. It also keeps empty
      // clips out of RenderVoice, where samples() - 1 would wrap around.
      if (cmd.clip == nullptr || cmd.clip->samples() == 0) {
        ended_.push_back(cmd.voice);
        break;
      }
      const Source* s = FindSource(cmd.source);
      Voice v;
      v.id = cmd.voice;
      v.source = cmd.source;
      v.clip = cmd.clip;
      v.pos = cmd.position;
      v.loop = cmd.loop;
      v.scale = cmd.gain;
      // Starting at the target, not at zero, keeps the attack of a short sound from being smoothed
      // away.
      v.gain = s != nullptr ? TargetGain(s->params, v.scale) : v.scale;
      voices_.push_back(v);
      break;
    }
    case AudioCommand::Kind::StopVoice:
      if (Voice* v = FindVoice(cmd.voice); v != nullptr && v->fadeLeft < 0) v->fadeLeft = kStopFadeFrames;
      break;
    case AudioCommand::Kind::StopSource:
      for (Voice& v : voices_)
        if (v.source == cmd.source && v.fadeLeft < 0) v.fadeLeft = kStopFadeFrames;
      break;
    case AudioCommand::Kind::SetLoop:
      if (Voice* v = FindVoice(cmd.voice)) v->loop = cmd.loop;
      break;
    case AudioCommand::Kind::Seek:
      if (Voice* v = FindVoice(cmd.voice)) v->pos = cmd.position;
      break;
    case AudioCommand::Kind::SetMaster:
      master_ = std::clamp(cmd.gain, 0.0f, 1.0f);
      break;
  }
}

bool Mixer::RenderVoice(Voice& v, const SourceParams& p, float* out, size_t frames) {
  const AudioClip& clip = *v.clip;
  const auto length = static_cast<double>(clip.samples());
  const size_t last = clip.samples() - 1;
  const double step = static_cast<double>(p.pitch);
  const float target = TargetGain(p, v.scale);
  for (size_t i = 0; i < frames; ++i) {
    if (v.loop) {
      // Works in both directions and for jumps of several lengths. With length 100, 102.5 becomes
      // 2.5 and -1 becomes 99.
      if (v.pos >= length || v.pos < 0.0) v.pos -= std::floor(v.pos / length) * length;
    } else if (v.pos >= length || v.pos < 0.0) {
      return false;
    }
    // The fade factor runs from 240/240 down to 1/240, and the voice ends on the frame after that.
    if (v.fadeLeft == 0) return false;
    const auto i0 = static_cast<size_t>(v.pos);
    const auto frac = static_cast<float>(v.pos - static_cast<double>(i0));
    // The neighbour past the end is the loop's start, or silence for a clip played once.
    const bool hasNext = i0 < last || v.loop;
    const size_t i1 = i0 < last ? i0 + 1 : 0;
    v.gain += (target - v.gain) * kGainSmoothing;
    float g = v.gain;
    if (v.fadeLeft > 0) {
      g *= static_cast<float>(v.fadeLeft) / static_cast<float>(kStopFadeFrames);
      --v.fadeLeft;
    }
    for (int c = 0; c < kChannels; ++c) {
      const float a = clip.At(i0, c);
      const float b = hasNext ? clip.At(i1, c) : 0.0f;
      out[i * kChannels + static_cast<size_t>(c)] += (a + (b - a) * frac) * g;
    }
    v.pos += step;
  }
  return true;
}

void Mixer::Render(float* out, size_t frames) {
  std::fill(out, out + frames * kChannels, 0.0f);
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    const Source* s = FindSource(v.source);
    const SourceParams params = s != nullptr ? s->params : SourceParams{};
    // A paused voice keeps its position, gain and fade count until its source resumes.
    if (params.paused) continue;
    if (!RenderVoice(v, params, out, frames)) EndVoice(i);
  }
  // Master volume and limiter act on the finished sum, so loud voices that cancel each other are
  // not squashed.
  for (size_t i = 0; i < frames * kChannels; ++i) out[i] = Limit(out[i] * master_);
  std::erase_if(sources_, [&](const Source& s) {
    return s.removed &&
           std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == s.id; });
  });
}

void Mixer::TakeEnded(std::vector<uint32_t>& into) {
  into.insert(into.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

void Mixer::Positions(std::vector<VoiceProgress>& into) const {
  into.clear();
  for (const Voice& v : voices_) into.push_back({v.id, v.pos});
}

}  // namespace ls
