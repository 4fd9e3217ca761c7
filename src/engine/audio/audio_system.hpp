// AudioSystem: the engine system behind every AudioSource. The game thread never touches the mixer:
// sources queue commands here (play, stop, parameters), and once a frame, in the Present phase,
// the queue is handed to the audio side under a mutex and the audio side's report (voices that
// ended, playback positions) is taken back. Two backends run the audio side:
//  - offline (the default, tests and --headless): the Present tick itself renders exactly the
//    frame's unscaled time in samples (48000 a second, fractions carried over), so sound follows
//    the virtual clock sample for sample; what it rendered can be kept and written as a WAV;
//  - the SDL device (OpenDevice): SDL's audio thread renders whenever the device asks.
// The app picks: OpenDevice() returns false when there is no device, and the system stays offline.
// The system also resolves clip references ("synth:water", or a WAV path under the asset root)
// and caches them, so every source of a clip shares one copy. A synthesized clip is handed out at
// once and made in the background (clip_job.hpp): read from the disk cache (clip_cache.hpp) when
// a cache folder is set, else synthesized and stored there. Its first use waits for it, so what a
// run hears and does never depends on the thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/engine_system.hpp"

namespace ls {

class Engine;
class AudioDevice;
class ClipJob;
class ClipWorker;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Adds an offline AudioSystem to the engine (ticking at Present), or returns the one it has.
  // Also registers AudioSource with the type registry and, when the engine already has an
  // AssetLoader, clip fields with it (otherwise call RegisterAudioAssets once it exists).
  static AudioSystem& Install(Engine& engine);

  // --- backend -------------------------------------------------------------------------------
  // Opens the SDL audio device; false (logged) when there is none, and rendering stays offline.
  bool OpenDevice();
  void CloseDevice();
  bool usingDevice() const;

  // While the app is paused (Engine::SendPause) the device stops pulling samples, so every voice
  // holds its place; offline rendering already follows unscaled time, which stands still then.
  bool paused() const { return paused_; }

  // Offline backend: keep every rendered frame (stereo, interleaved) for checks and WAV output.
  void set_recording(bool on) { recording_ = on; }
  const std::vector<float>& recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }
  bool WriteRecording(const std::string& path) const;
  // Frames rendered so far by whichever backend ran.
  uint64_t renderedFrames() const;

  // The listener's volume, applied to the whole mix before the limiter.
  float masterVolume() const { return master_; }
  void set_masterVolume(float v);

  // --- clips ---------------------------------------------------------------------------------
  // "synth:<name>" for a synthesized clip, otherwise a WAV path (relative paths are read under
  // the asset root). Empty (logged) when unknown or unreadable. Cached by reference.
  AudioClipPtr Clip(const std::string& ref);
  // The same without logging: on failure `error` says what was wrong.
  AudioClipPtr Clip(const std::string& ref, std::string& error);
  void set_assetRoot(std::string root) { assetRoot_ = std::move(root); }
  // Folder of the synthesized-clip cache (the app: $XDG_CACHE_HOME/liftshine/audio); empty, the
  // default, keeps no files. Applies to clips asked for afterwards.
  void set_cacheDir(std::string dir) { cacheDir_ = std::move(dir); }
  const std::string& cacheDir() const { return cacheDir_; }
  // Off: a synthesized clip is made on its first use on the game thread, with no worker thread.
  // On (the default), clips asked for before the first frame's Present wait for it to start.
  void set_backgroundSynthesis(bool on) { background_ = on; }
  const std::string& assetRoot() const { return assetRoot_; }

  // --- what AudioSource uses (game thread only) ---------------------------------------------
  uint32_t NewSource(const SourceParams& params);
  void SetSource(uint32_t source, const SourceParams& params);
  void RemoveSource(uint32_t source);
  // A new voice of `source` starting at `startFrame`; its id, or 0 when the clip is empty.
  uint32_t PlayVoice(uint32_t source, const AudioClipPtr& clip, bool loop, double startFrame, float gain);
  void StopVoice(uint32_t voice);
  void StopSource(uint32_t source);
  void SetLoop(uint32_t voice, bool loop);
  void Seek(uint32_t voice, double frame);
  // Started and not yet stopped or finished (as last reported by the audio side).
  bool VoiceAlive(uint32_t voice) const { return live_.count(voice) != 0; }
  bool SourceHasVoices(uint32_t source) const;
  // Clip frames into the voice (its start until the audio side reports).
  double VoicePosition(uint32_t voice) const;

  void Tick(Phase phase) override;

 private:
  struct LiveVoice {
    uint32_t source = 0;
    double position = 0.0;
  };
  // Audio side: the device callback, or the offline tick.
  void RenderAudio(float* out, size_t frames);
  void Push(const AudioCommand& cmd) { pending_.push_back(cmd); }
  void Exchange();
  uint64_t OfflineTarget() const;
  AudioClipPtr SynthClip(const std::string& name);
  void LogFinishedJobs();

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  float master_ = 1.0f;
  bool paused_ = false;
  std::string assetRoot_;
  std::string cacheDir_;
  bool background_ = true;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  // Jobs whose note (a corrupt cache file, a failed write) is logged once they are done.
  std::vector<std::shared_ptr<ClipJob>> jobs_;
  std::unique_ptr<ClipWorker> worker_;
  // Jobs made before the first frame's Present, handed to the worker then.
  std::vector<std::shared_ptr<ClipJob>> heldJobs_;
  bool firstFrameDone_ = false;

  // Game thread.
  std::vector<AudioCommand> pending_;
  std::unordered_map<uint32_t, LiveVoice> live_;
  std::unordered_map<uint32_t, AudioClipPtr> held_;  // until the audio side lets go of the voice
  uint32_t nextSource_ = 1;
  uint32_t nextVoice_ = 1;
  std::vector<uint32_t> endedIn_;
  std::vector<VoiceProgress> positionsIn_;
  uint64_t offlineTarget_ = 0;
  bool recording_ = false;
  std::vector<float> recorded_;
  std::vector<float> scratch_;

  // Shared between the threads, under mutex_.
  mutable std::mutex mutex_;
  std::vector<AudioCommand> queue_;
  std::vector<uint32_t> ended_;
  std::vector<VoiceProgress> positions_;
  bool positionsFresh_ = false;
  uint64_t rendered_ = 0;

  // Audio side only.
  Mixer mixer_;
  std::vector<AudioCommand> audioCommands_;
  std::vector<uint32_t> audioEnded_;
  std::vector<VoiceProgress> audioPositions_;
};

}  // namespace ls
