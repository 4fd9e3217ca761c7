// AnimationState: plays animations of one SkeletonData on numbered tracks and reports their
// events. Each frame: Update(delta) advances the tracks, Apply(skeleton) poses the skeleton (track
// 0 first, higher tracks over it) and delivers the Complete events it found, at its end.
//
// Events and when they fire (mix duration 0: a new entry replaces the old one at once):
//  - SetAnimation: queued entries of the track get Dispose; the old current entry gets
//    Interrupt, End, Dispose; the new entry gets Start — all before SetAnimation returns (when
//    called from inside a handler, after that handler returns).
//  - Complete (queued in Apply): looping — once per finished loop, at most once per Apply (a
//    zero-length loop completes on every Apply); not looping — once, on the first Apply whose
//    animation time reaches the duration (zero-length: the first Apply). The entry then stays
//    current holding its last frame until replaced or cleared. Replaced or cleared entries never
//    complete afterwards. Animations set from a Complete handler are first applied by the next
//    Apply.
//  - ClearTrack / ClearTracks: End and Dispose for the current entry, Dispose for queued ones,
//    synchronously. The skeleton keeps its current pose.
// Each event goes to the entry's listeners, then to the state's listeners of the same kind. A
// Complete listener that ends its own entry stops the rest of that entry's Complete listeners.
// Time: entry time advances by delta × state TimeScale × entry TimeScale.
// Unknown names log "Skeleton: unknown animation 'x' in 'car'" and return the empty entry (see
// track_entry.hpp). Destroying the state fires nothing; holders of a state that handlers might
// replace keep it alive (shared_ptr) while they call into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/skeleton_data.hpp"
#include "engine/skeletal/track_entry.hpp"

namespace ls {

class Log;
class Skeleton;

class AnimationState {
 public:
  // `log` receives error lines; null writes them to stderr.
  explicit AnimationState(std::shared_ptr<const SkeletonData> data, Log* log = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
  // Queues after the last entry of the track. delay <= 0: starts `-delay` before the previous entry
  // completes its current loop (its end when not looping). On an empty track it starts at once
  // (after `delay` when positive).
  TrackEntry* AddAnimation(int track, const std::string& animationName, bool loop, float delay);
  void ClearTracks();
  void ClearTrack(int track);
  TrackEntry* GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float delta);
  // Poses the skeleton from every track; false when no track was applied.
  bool Apply(Skeleton& skeleton);

  TrackEntryRef Ref(TrackEntry* entry) const {
    return entry == &empty_ ? TrackEntryRef() : TrackEntryRef(pool_, entry);
  }

  float TimeScale = 1.0f;
  TrackEvent Start, Interrupt, End, Dispose, Complete;

 private:
  enum class EventType { Start, Interrupt, End, Dispose, Complete };
  struct QueuedEvent {
    EventType type;
    TrackEntry* entry;
    uint32_t generation;
  };

  TrackEntry* Unknown(const std::string& animationName, int track);
  TrackEntry* NewEntry(int track, const Animation& anim, bool loop);
  void FreeEntry(TrackEntry* e);
  void SetCurrent(int track, TrackEntry* entry);
  void ClearNext(TrackEntry* e);
  void ClearTrackNoDrain(int track);
  void Queue(EventType type, TrackEntry* e) { queue_.push_back({type, e, e->generation_}); }
  void QueueEnd(TrackEntry* e);
  void Drain();
  void Fire(EventType type, TrackEntry& e, uint32_t generation);
  TrackEntry*& Track(int track);

  std::shared_ptr<const SkeletonData> data_;
  Log* log_ = nullptr;
  std::shared_ptr<TrackEntryPool> pool_ = std::make_shared<TrackEntryPool>();
  std::vector<TrackEntry*> tracks_;
  std::vector<QueuedEvent> queue_;
  bool draining_ = false;
  TrackEntry empty_;
};

}  // namespace ls
