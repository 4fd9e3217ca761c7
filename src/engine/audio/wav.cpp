/*
 * Decodes WAV data into float clips and writes float samples out as 16-bit PCM. Files and memory
 * blocks are both opened as SDL streams and meet in LoadFrom, which decodes them, hands the bytes
 * to Convert and frees SDL's buffer afterwards. A failure travels back as a null clip with a
 * message in `error`, and the overloads that take a Log only print that message. Writing builds
 * the header by hand, without SDL.
 */
#include "engine/audio/wav.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"

namespace ls {
namespace {

// Both slash styles count as separators, and only the last extension goes: "a/b.tar.gz" gives
// "b.tar". A name whose only dot comes first, such as ".wav", is kept whole.
std::string StemOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

AudioClipPtr Fail(std::string& error, const std::string& where, const std::string& why) {
  error = "cannot load '" + where + "': " + why;
  return nullptr;
}

// SDL_AudioCVT only changes the channel count between the layouts it knows; beyond stereo we ask
// it for stereo directly, which it supports from every layout it can load.
AudioClipPtr Convert(const std::string& name, const SDL_AudioSpec& source, Uint8* buf, Uint32 len,
                     std::string& error, const std::string& where) {
  const int outChannels = source.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(outChannels), AudioClip::kFrequency) < 0)
    return Fail(error, where, std::string("unsupported format: ") + SDL_GetError());
  cvt.len = static_cast<int>(len);
  // SDL converts in place and may need len_mult times the input size on the way, so the buffer is
  // sized for the largest step, not for the result.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult) + 64);
  std::memcpy(work.data(), buf, len);
  cvt.buf = work.data();
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0)
    return Fail(error, where, std::string("conversion failed: ") + SDL_GetError());
  // When no conversion is needed SDL_ConvertAudio is skipped, so the length must come from the
  // input instead of len_cvt.
  const size_t bytes = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : len;
  // The divisions round down to whole frames: 22 bytes of stereo hold 5 floats, of which 4 are
  // kept.
  const size_t count =
      bytes / sizeof(float) / static_cast<size_t>(outChannels) * static_cast<size_t>(outChannels);
  if (count == 0) return Fail(error, where, "no samples");
  std::vector<float> samples(count);
  std::memcpy(samples.data(), work.data(), count * sizeof(float));
  // A float WAV can carry NaN or infinity, which would spread through any later sum or filter.
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
  return MakeClip(name, outChannels, std::move(samples));
}

AudioClipPtr LoadFrom(SDL_RWops* rw, const std::string& name, std::string& error, const std::string& where) {
  if (rw == nullptr) return Fail(error, where, SDL_GetError());
  SDL_AudioSpec source;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close the stream, on failure too, so no path here closes it.
  if (SDL_LoadWAV_RW(rw, 1, &source, &buf, &len) == nullptr) return Fail(error, where, SDL_GetError());
  AudioClipPtr clip = Convert(name, source, buf, len, error, where);
  SDL_FreeWAV(buf);
  return clip;
}

// Splits the value by shifts, so the file is little-endian on any host.
void Put16(std::FILE* f, uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xffff));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

AudioClipPtr LoadWav(const std::string& path, std::string& error) {
  return LoadFrom(SDL_RWFromFile(path.c_str(), "rb"), StemOf(path), error, path);
}

AudioClipPtr LoadWavFromMemory(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error,
                               const std::string& where) {
  if (bytes.empty()) return Fail(error, where, "empty data");
  // SDL reads the caller's bytes without copying them, which works because decoding finishes
  // before this returns.
  return LoadFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name, error, where);
}

AudioClipPtr LoadWav(const std::string& path, Log& log) {
  std::string error;
  AudioClipPtr clip = LoadWav(path, error);
  if (clip == nullptr) log.Error("Audio: " + error);
  return clip;
}

AudioClipPtr LoadWavFromMemory(const std::string& name, const std::vector<uint8_t>& bytes, Log& log,
                               const std::string& where) {
  std::string error;
  AudioClipPtr clip = LoadWavFromMemory(name, bytes, error, where);
  if (clip == nullptr) log.Error("Audio: " + error);
  return clip;
}

bool WriteWav(const std::string& path, int channels, const float* samples, size_t frames, Log& log) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    log.Error("Audio: cannot write '" + path + "'");
    return false;
  }
  const uint32_t count = static_cast<uint32_t>(frames * static_cast<size_t>(channels));
  const uint32_t dataBytes = count * 2;
  const uint32_t rate = AudioClip::kFrequency;
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36. One second of 48 kHz stereo gives 192000 + 36.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, rate);
  Put32(f, rate * static_cast<uint32_t>(channels) * 2);
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  std::vector<uint8_t> pcm(dataBytes);
  for (uint32_t i = 0; i < count; ++i) {
    const float s = std::clamp(samples[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range after the clamp: 1.0 becomes 32767 and -1.0
    // becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
    pcm[2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xff);
    pcm[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  }
  const bool ok = std::fwrite(pcm.data(), 1, pcm.size(), f) == pcm.size();
  // The close is tested first so that it happens even after a short write. It also flushes
  // buffered bytes, which can fail on a full disk.
  if (std::fclose(f) != 0 || !ok) {
    log.Error("Audio: cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace ls
