/*
 * Maps clip names to generator functions and turns their output into finished audio. One static
 * table drives everything: lookups scan it, Render runs the matching generator and levels the
 * result, Make wraps that in a clip, and WriteAll sends each clip to disk. Nothing rendered is
 * kept here, so every Make or Render call synthesizes again.
 */
#include "engine/audio/synth/synth_library.hpp"

#include "engine/audio/synth/sounds.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"

namespace ls {
namespace {

// The channel count has to match how make interleaves its samples, because Render passes it on
// without checking.
struct Entry {
  SynthClipInfo info;
  int channels = 1;
  synth::Buffer (*make)() = nullptr;
};

const std::vector<Entry>& Entries() {
  using namespace synth;
  // Built on first use and never changed, so the pointers Find hands out stay valid. A new sound
  // needs a row here before any lookup can see it.
  static const std::vector<Entry> entries = {
      {{"button_click", false}, 1, &ButtonClick},
      {{"money", false}, 1, &Money},
      {{"level_complete", false}, 1, &LevelComplete},
      {{"ramp_up", false}, 1, &RampUp},
      {{"ramp_down", false}, 1, &RampDown},
      {{"car_idle", true}, 1, &CarIdle},
      {{"engine_start", false}, 1, &EngineStart},
      {{"star", false}, 1, &Star},
      {{"celebrate", false}, 1, &Celebrate},
      {{"particle", false}, 1, &Particle},
      {{"trash", false}, 1, &Trash},
      {{"trash_fall", false}, 1, &TrashFall},
      {{"door_open", false}, 1, &DoorOpen},
      {{"door_close", false}, 1, &DoorClose},
      {{"hood_open", false}, 1, &HoodOpen},
      {{"hood_close", false}, 1, &HoodClose},
      {{"water", true}, 1, &Water},
      {{"foam", true}, 1, &Foam},
      {{"weld", true}, 1, &Weld},
      {{"glass", false}, 1, &Glass},
      {{"hammer", false}, 1, &Hammer},
      {{"blower", true}, 1, &Blower},
      {{"pump", false}, 1, &Pump},
      {{"wash_machine", true}, 1, &WashMachine},
      {{"brush_machine", true}, 1, &BrushMachine},
      {{"dry_machine", true}, 1, &DryMachine},
      {{"scrub", true}, 1, &Scrub},
      {{"vacuum", true}, 1, &Vacuum},
      {{"torch_start", false}, 1, &TorchStart},
      {{"sanding", true}, 1, &Sanding},
      {{"spray_paint", true}, 1, &SprayPaint},
      {{"picks", false}, 1, &Picks},
      {{"window_change", false}, 1, &WindowChange},
      {{"siren", false}, 1, &Siren},
      {{"sticker", false}, 1, &Sticker},
      {{"tyre_place", false}, 1, &TyrePlace},
      {{"light_place", false}, 1, &LightPlace},
      {{"barrier_place", false}, 1, &BarrierPlace},
      {{"signal_place", false}, 1, &SignalPlace},
      {{"stretcher_place", false}, 1, &StretcherPlace},
      {{"extinguisher_place", false}, 1, &ExtinguisherPlace},
      {{"kit_place", false}, 1, &KitPlace},
      {{"paint_place", false}, 1, &PaintPlace},
      {{"grinder", true}, 1, &Grinder},
      {{"heat_gun", true}, 1, &HeatGun},
      {{"music", true}, 2, &Music},
  };
  return entries;
}

const Entry* Find(const std::string& name) {
  for (const Entry& e : Entries())
    if (name == e.info.name) return &e;
  return nullptr;
}

}  // namespace

std::vector<float> SynthLibrary::Render(const std::string& name, int* channels) {
  const Entry* e = Find(name);
  if (e == nullptr) return {};
  synth::Buffer samples = e->make();
  // A loop's offset would sit on the output for as long as it plays; removing the mean keeps
  // the join seamless (a filter would not).
  if (e->info.loop) synth::RemoveMean(samples, e->channels);
  // Levelling follows the mean removal so that it works on the samples actually returned.
  synth::Level(samples, name == "music" ? 0.12f : 0.14f, 0.85f);
  // Written only on success: an unknown name returns earlier and leaves the caller's value alone,
  // and null means the count is not wanted.
  if (channels != nullptr) *channels = e->channels;
  return samples;
}

AudioClipPtr SynthLibrary::Make(const std::string& name) {
  int channels = 1;
  std::vector<float> samples = Render(name, &channels);
  // Empty samples are how Render reports an unknown name, so this becomes the null clip.
  if (samples.empty()) return nullptr;
  return MakeClip(name, channels, std::move(samples));
}

const std::vector<SynthClipInfo>& SynthLibrary::All() {
  // Copied once from the table in the same order; the copied name pointers refer to string
  // literals and remain valid.
  static const std::vector<SynthClipInfo> infos = [] {
    std::vector<SynthClipInfo> v;
    for (const Entry& e : Entries()) v.push_back(e.info);
    return v;
  }();
  return infos;
}

bool SynthLibrary::Has(const std::string& name) { return Find(name) != nullptr; }

bool SynthLibrary::IsLoop(const std::string& name) {
  const Entry* e = Find(name);
  // An unknown name also gives false, so only Has tells it apart from a one-shot.
  return e != nullptr && e->info.loop;
}

bool SynthLibrary::WriteAll(const std::string& dir, Log& log) {
  for (const Entry& e : Entries()) {
    // Names come from the table itself, so the lookup inside Make succeeds. Clips are rendered one
    // at a time, and files written before a failure stay on disk.
    AudioClipPtr clip = Make(e.info.name);
    if (!WriteWav(dir + "/" + e.info.name + ".wav", *clip, log)) return false;
  }
  return true;
}

}  // namespace ls
