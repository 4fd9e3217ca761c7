/*
 * Turns calls from the game thread into commands for a mixer and reads back which voices ended and
 * how far the others got. Calls push to pending_, Tick moves that to queue_ under mutex_, and
 * RenderAudio applies it to mixer_ and leaves its report for Exchange to collect. live_ is the
 * game thread's own view and changes as soon as a voice is played or stopped. held_ keeps a clip
 * alive until its voice is reported ended, because commands carry bare clip pointers. Clip
 * references go through a cache, and synthesized clips are backed by jobs that a worker can run
 * ahead of use.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_assets.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/clip_cache.hpp"
#include "engine/audio/clip_job.hpp"
#include "engine/audio/synth/synth_library.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/engine.hpp"

namespace ls {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  pending_.reserve(64);
  queue_.reserve(64);
  audioCommands_.reserve(64);
  ended_.reserve(64);
  audioEnded_.reserve(64);
}

AudioSystem::~AudioSystem() {
  // The device goes first because its callback runs RenderAudio on this object. CloseDevice also
  // reads the engine's time, so the engine must still exist here.
  CloseDevice();
  worker_.reset();  // lets the job in hand finish; clips still pending are made on first use
}

AudioSystem& AudioSystem::Install(Engine& engine) {
  if (AudioSystem* s = engine.GetSystem<AudioSystem>()) return *s;
  RegisterAudioTypes(engine.types());
  if (AssetLoader* loader = engine.GetSystem<AssetLoader>()) RegisterAudioAssets(*loader);
  return engine.AddSystem(std::make_unique<AudioSystem>(engine), {Phase::Present});
}

bool AudioSystem::OpenDevice() {
  if (usingDevice()) return true;
  auto dev = std::make_unique<AudioDevice>();
  std::string error;
  if (!dev->Open([this](float* out, size_t frames) { RenderAudio(out, frames); }, error)) {
    engine_.log().Warning("Audio: " + error + "; rendering offline");
    return false;
  }
  device_ = std::move(dev);
  // Open leaves the device running, so an app that is already paused has to stop it here.
  device_->SetPaused(paused_);
  engine_.log().Info("Audio: playing on the audio device");
  return true;
}

// Once Close returns, the audio thread is out of the mixer and Tick may render with it. Without a
// new target, closing after ten seconds on the device could make the next Tick render 480000
// frames at once.
void AudioSystem::CloseDevice() {
  if (device_ == nullptr) return;
  device_->Close();
  device_.reset();
  // Offline rendering picks up from now on, not from the start of the run.
  offlineTarget_ = OfflineTarget();
}

bool AudioSystem::usingDevice() const { return device_ != nullptr && device_->open(); }

uint64_t AudioSystem::renderedFrames() const {
  std::lock_guard lock(mutex_);
  return rendered_;
}

bool AudioSystem::WriteRecording(const std::string& path) const {
  return WriteWav(path, Mixer::kChannels, recorded_.data(), recorded_.size() / Mixer::kChannels,
                  engine_.log());
}

void AudioSystem::set_masterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  AudioCommand c;
  c.kind = AudioCommand::Kind::SetMaster;
  c.gain = master_;
  Push(c);
}

AudioClipPtr AudioSystem::Clip(const std::string& ref) {
  std::string error;
  AudioClipPtr clip = Clip(ref, error);
  if (clip == nullptr) engine_.log().Error("Audio: " + error);
  return clip;
}

AudioClipPtr AudioSystem::Clip(const std::string& ref, std::string& error) {
  if (auto it = clips_.find(ref); it != clips_.end()) return it->second;
  const std::string synthName =
      IsSynthRef(ref) ? ref.substr(std::string_view("synth:").size()) : std::string();
  AudioClipPtr clip =
      SynthLibrary::Has(synthName) ? SynthClip(synthName) : LoadAudioClip(ref, assetRoot_, error);
  if (clip != nullptr) clips_[ref] = clip;
  return clip;
}

AudioClipPtr AudioSystem::SynthClip(const std::string& name) {
  // The name and folder are copied into the job, which may run on the worker after set_cacheDir
  // has changed the member.
  auto job =
      std::make_shared<ClipJob>([name, dir = cacheDir_] { return clip_cache::LoadOrSynthesize(name, dir); });
  jobs_.push_back(job);
  if (background_) {
    // Not before the first frame is out: it needs no clip made ahead (one played then is made on
    // the game thread), and the worker would only share the machine with it.
    if (firstFrameDone_) {
      if (worker_ == nullptr) worker_ = std::make_unique<ClipWorker>();
      worker_->Queue(job);
    } else {
      heldJobs_.push_back(job);
    }
  }
  return std::make_shared<const AudioClip>(name, std::move(job));
}

void AudioSystem::LogFinishedJobs() {
  std::erase_if(jobs_, [this](const std::shared_ptr<ClipJob>& job) {
    if (!job->done()) return false;
    if (std::string note = job->note(); !note.empty()) engine_.log().Warning(note);
    return true;
  });
}

uint32_t AudioSystem::NewSource(const SourceParams& params) {
  const uint32_t id = nextSource_++;
  // Queued before the id is returned, so the parameters go ahead of any Play for this source.
  SetSource(id, params);
  return id;
}

void AudioSystem::SetSource(uint32_t source, const SourceParams& params) {
  AudioCommand c;
  c.kind = AudioCommand::Kind::SetSource;
  c.source = source;
  c.params = params;
  Push(c);
}

void AudioSystem::RemoveSource(uint32_t source) {
  // held_ is left as it is, here and in the stop calls: the mixer may read the samples until it
  // reports the voice ended.
  std::erase_if(live_, [&](const auto& kv) { return kv.second.source == source; });
  AudioCommand c;
  c.kind = AudioCommand::Kind::RemoveSource;
  c.source = source;
  Push(c);
}

uint32_t AudioSystem::PlayVoice(uint32_t source, const AudioClipPtr& clip, bool loop, double startFrame,
                                float gain) {
  // Calling samples() resolves the clip on the game thread, running its job or waiting for it, so
  // the mixer gets a clip that is already filled.
  if (clip == nullptr || clip->samples() == 0) return 0;
  const uint32_t id = nextVoice_++;
  live_[id] = {source, startFrame};
  held_[id] = clip;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.source = source;
  c.voice = id;
  c.clip = clip.get();
  c.loop = loop;
  c.position = startFrame;
  c.gain = gain;
  Push(c);
  return id;
}

void AudioSystem::StopVoice(uint32_t voice) {
  if (live_.erase(voice) == 0) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::StopVoice;
  c.voice = voice;
  Push(c);
}

void AudioSystem::StopSource(uint32_t source) {
  std::erase_if(live_, [&](const auto& kv) { return kv.second.source == source; });
  AudioCommand c;
  c.kind = AudioCommand::Kind::StopSource;
  c.source = source;
  Push(c);
}

void AudioSystem::SetLoop(uint32_t voice, bool loop) {
  if (!VoiceAlive(voice)) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::SetLoop;
  c.voice = voice;
  c.loop = loop;
  Push(c);
}

void AudioSystem::Seek(uint32_t voice, double frame) {
  auto it = live_.find(voice);
  if (it == live_.end()) return;
  // VoicePosition answers with the new place at once, until the next report replaces it.
  it->second.position = frame;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Seek;
  c.voice = voice;
  c.position = frame;
  Push(c);
}

bool AudioSystem::SourceHasVoices(uint32_t source) const {
  for (const auto& kv : live_)
    if (kv.second.source == source) return true;
  return false;
}

double AudioSystem::VoicePosition(uint32_t voice) const {
  auto it = live_.find(voice);
  return it == live_.end() ? 0.0 : it->second.position;
}

// Samples owed up to the frame's unscaled time. Summing 1/70 s seventy times lands a hair under
// 1 s in double, so a millionth of a sample of slack keeps whole seconds whole.
uint64_t AudioSystem::OfflineTarget() const {
  return static_cast<uint64_t>(
      std::floor(engine_.time().unscaledTimeAsDouble() * AudioClip::kFrequency + 1e-6));
}

void AudioSystem::RenderAudio(float* out, size_t frames) {
  {
    std::lock_guard lock(mutex_);
    audioCommands_.swap(queue_);
  }
  for (const AudioCommand& c : audioCommands_) mixer_.Apply(c);
  audioCommands_.clear();
  mixer_.Render(out, frames);
  mixer_.TakeEnded(audioEnded_);
  mixer_.Positions(audioPositions_);
  std::lock_guard lock(mutex_);
  // Endings are appended because the device may render several buffers between two ticks and no
  // ending may be lost. For positions only the latest report counts, so that one is replaced.
  ended_.insert(ended_.end(), audioEnded_.begin(), audioEnded_.end());
  audioEnded_.clear();
  positions_.swap(audioPositions_);
  positionsFresh_ = true;
  rendered_ += frames;
}

// Hands this frame's commands to the audio side and takes its report back.
void AudioSystem::Exchange() {
  std::lock_guard lock(mutex_);
  queue_.insert(queue_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  endedIn_.swap(ended_);
  // With no buffer rendered since the last tick the old report is dropped, or it would undo a Seek
  // made in between.
  if (positionsFresh_) {
    positionsIn_.assign(positions_.begin(), positions_.end());
    positionsFresh_ = false;
  } else {
    positionsIn_.clear();
  }
}

void AudioSystem::Tick(Phase /*phase*/) {
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    if (!heldJobs_.empty() && worker_ == nullptr) worker_ = std::make_unique<ClipWorker>();
    for (auto& job : heldJobs_) worker_->Queue(std::move(job));
    heldJobs_.clear();
  }
  if (worker_ != nullptr) worker_->RunOne();
  if (!jobs_.empty()) LogFinishedJobs();
  if (engine_.time().paused() != paused_) {
    paused_ = engine_.time().paused();
    if (device_ != nullptr) device_->SetPaused(paused_);
  }
  if (usingDevice()) {
    Exchange();
  } else {
    {
      // Queued before rendering, so a Play made this frame is in this frame's samples. The
      // Exchange below then finds pending_ empty and only brings back the report.
      std::lock_guard lock(mutex_);
      queue_.insert(queue_.end(), pending_.begin(), pending_.end());
      pending_.clear();
    }
    const uint64_t target = OfflineTarget();
    // Frames are the difference of running totals, so fractions carry over: at 70 ticks a second
    // the targets run 685, 1371, 2057, giving 685, 686 and 686 frames.
    const size_t frames = target > offlineTarget_ ? static_cast<size_t>(target - offlineTarget_) : 0;
    offlineTarget_ = std::max(offlineTarget_, target);
    // Commands still apply on a frame that renders nothing (the first one).
    scratch_.resize(frames * Mixer::kChannels);
    RenderAudio(scratch_.data(), frames);
    if (recording_) recorded_.insert(recorded_.end(), scratch_.begin(), scratch_.end());
    Exchange();
  }
  // Only now may the clip be released. A voice stopped by the game thread has already left live_,
  // and erasing it again does nothing.
  for (uint32_t v : endedIn_) {
    live_.erase(v);
    held_.erase(v);
  }
  endedIn_.clear();
  // A voice stopped on this side can still be in the report; find skips it, where indexing would
  // put it back into live_.
  for (const VoiceProgress& p : positionsIn_)
    if (auto it = live_.find(p.voice); it != live_.end()) it->second.position = p.frames;
}

}  // namespace ls
