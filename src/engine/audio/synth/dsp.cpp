/*
 * Shapes finished sample buffers in place: loudness, offset, end fades, loop seams and mixing.
 * Multi-channel data is interleaved, and lengths are clamped or checked so that empty buffers pass
 * through.
 */
#include "engine/audio/synth/dsp.hpp"

#include <algorithm>

namespace ls::synth {

void Normalize(Buffer& b, float peak) {
  float m = 0.0f;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m <= 0.0f) return;
  const float k = peak / m;
  for (float& s : b) s *= k;
}

void Level(Buffer& b, float rms, float maxPeak) {
  double sum = 0.0;
  float peak = 0.0f;
  for (float s : b) {
    sum += static_cast<double>(s) * static_cast<double>(s);
    peak = std::max(peak, std::fabs(s));
  }
  if (peak <= 0.0f) return;
  const auto now = static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
  // The smaller gain wins. For rms 0.1 and maxPeak 0.8, a buffer at rms 0.05 with peak 0.5 gets
  // min(2, 1.6) = 1.6, ending at rms 0.08.
  const float k = std::min(rms / now, maxPeak / peak);
  for (float& s : b) s *= k;
}

void RemoveMean(Buffer& b, int channels) {
  const auto n = static_cast<size_t>(channels);
  if (b.size() < n) return;
  for (size_t c = 0; c < n; ++c) {
    double sum = 0.0;
    for (size_t i = c; i < b.size(); i += n) sum += static_cast<double>(b[i]);
    const auto mean = static_cast<float>(sum / static_cast<double>(b.size() / n));
    for (size_t i = c; i < b.size(); i += n) b[i] -= mean;
  }
}

void FadeEnds(Buffer& b, double inSeconds, double outSeconds) {
  const size_t in = std::min(Frames(inSeconds), b.size());
  const size_t out = std::min(Frames(outSeconds), b.size());
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the end, so the very last sample is multiplied by zero.
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void MakeSeamless(Buffer& b, size_t loopFrames, size_t crossfade) {
  // Without enough tail the crossfade shrinks, down to none, so b[loopFrames + i] stays inside the
  // buffer.
  crossfade = std::min({crossfade, loopFrames, b.size() > loopFrames ? b.size() - loopFrames : 0});
  for (size_t i = 0; i < crossfade; ++i) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(crossfade);
    // The squares of the two weights sum to 1, which holds the power level for unrelated signals.
    // The head starts almost wholly as the tail, which continues the loop's last sample.
    const auto in = static_cast<float>(std::sin(x * kTwoPi / 4.0));
    const auto out = static_cast<float>(std::cos(x * kTwoPi / 4.0));
    b[i] = b[i] * in + b[loopFrames + i] * out;
  }
  b.resize(loopFrames);
}

void AddWrapped(Buffer& dst, int channels, size_t frame, const Buffer& src, float gainL, float gainR) {
  const size_t frames = dst.size() / static_cast<size_t>(channels);
  if (frames == 0) return;
  for (size_t i = 0; i < src.size(); ++i) {
    // Each `src` sample counts as one frame. In a 100-frame `dst`, five samples from frame 98 land
    // on 98, 99, 0, 1 and 2.
    const size_t f = (frame + i) % frames;
    if (channels == 1) {
      dst[f] += src[i] * gainL;
    } else {
      dst[2 * f] += src[i] * gainL;
      dst[2 * f + 1] += src[i] * gainR;
    }
  }
}

}  // namespace ls::synth
