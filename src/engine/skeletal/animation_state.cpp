/*
 * Turns play requests into track changes and a queue of events. Setting, clearing and updating
 * change the tracks first and only queue the events. Drain then delivers them in order, so
 * handlers see the tracks already changed. An entry stays allocated until its Dispose event has
 * been delivered, then goes back to a shared pool with a new generation number, which lets late
 * events and references tell that it has been reused. Update and Apply work as a pair: Apply
 * records how far each entry was shown, and Update switches to queued entries from that record.
 */
#include "engine/skeletal/animation_state.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/skeletal/skeleton.hpp"

namespace ls {

// --- TrackEvent / TrackEntry ----------------------------------------------------------------

void TrackEvent::Add(TrackEntryHandler fn, Handle<Object> owner) {
  if (inert_ || !fn) return;
  listeners_.push_back({std::move(fn), owner, true});
}

void TrackEvent::Add(TrackEntryHandler fn) {
  if (inert_ || !fn) return;
  listeners_.push_back({std::move(fn), {}, false});
}

const std::string& TrackEntry::animationName() const {
  static const std::string kNone;
  return animation_ != nullptr ? animation_->name : kNone;
}

// Maps track time into the animation's range. With a range of 0 to 2, a track time of 5 gives 1
// when looping and 2 when not.
float TrackEntry::AnimationTime() const {
  if (Loop) {
    const float d = AnimationEnd - AnimationStart;
    // An empty range would make fmod divide by zero and return NaN.
    if (d <= 0.0f) return AnimationStart;
    return std::fmod(TrackTime, d) + AnimationStart;
  }
  return std::fmin(TrackTime + AnimationStart, AnimationEnd);
}

// Track time at which the current loop, or the single play, ends. For a length of 2 and a track
// time of 5, looping gives 2 * (1 + 2) = 6. A non-looping entry already past its end gives its own
// track time, so whatever is queued behind it need not wait.
float TrackEntry::TrackComplete() const {
  const float d = AnimationEnd - AnimationStart;
  if (d != 0.0f) {
    if (Loop) return d * static_cast<float>(1 + static_cast<int>(TrackTime / d));
    if (TrackTime < d) return d;
  }
  return TrackTime;
}

void TrackEntry::Reset() {
  Loop = false;
  TimeScale = 1.0f;
  TrackTime = 0.0f;
  TrackEnd = std::numeric_limits<float>::infinity();
  Delay = 0.0f;
  AnimationStart = 0.0f;
  AnimationEnd = 0.0f;
  for (TrackEvent* ev : {&Start, &Interrupt, &End, &Dispose, &Complete}) ev->Clear();
  animation_ = nullptr;
  next_ = nullptr;
  // -1 means not applied yet: Update will not switch away from such an entry, and a zero-length
  // animation still completes on its first Apply.
  lastAppliedTrackTime_ = -1.0f;
  lastAppliedAnimTime_ = -1.0f;
  ended_ = false;
}

// --- AnimationState -------------------------------------------------------------------------

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Log* log)
    : data_(std::move(data)), log_(log) {
  // data_ is dereferenced without checks from here on, so null becomes an empty skeleton in which
  // lookups have data to search.
  if (!data_) data_ = std::make_shared<SkeletonData>();
  for (TrackEvent* ev : {&empty_.Start, &empty_.Interrupt, &empty_.End, &empty_.Dispose, &empty_.Complete})
    ev->inert_ = true;
}

// No events: dropping a state (a component's re-initialisation) ends nothing.
AnimationState::~AnimationState() = default;

TrackEntry*& AnimationState::Track(int track) {
  // Growing may move the array, so a reference returned earlier must not be kept across a call
  // with a higher track.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
  return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::Unknown(const std::string& animationName, int track) {
  const std::string msg =
      track < 0 ? "Skeleton: bad track " + std::to_string(track) + " for animation '" + animationName +
                      "' in '" + data_->name + "'"
                : "Skeleton: unknown animation '" + animationName + "' in '" + data_->name + "'";
  if (log_ != nullptr) {
    log_->Error(msg);
  } else {
    std::fprintf(stderr, "%s\n", msg.c_str());
  }
  // Every failed request shares this one entry, so what an earlier caller wrote to it is wiped
  // first.
  empty_.Reset();
  return &empty_;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation& anim, bool loop) {
  TrackEntry* e = nullptr;
  if (!pool_->free.empty()) {
    e = pool_->free.back();
    pool_->free.pop_back();
  } else {
    // The pool holds entries by pointer, so their addresses stay valid as the list grows.
    pool_->all.push_back(std::make_unique<TrackEntry>());
    e = pool_->all.back().get();
  }
  e->Reset();
  e->animation_ = &anim;
  e->track_ = track;
  e->Loop = loop;
  e->AnimationEnd = anim.duration;
  return e;
}

void AnimationState::FreeEntry(TrackEntry* e) {
  e->Reset();
  // Reset leaves the generation alone; raising it here makes Drain skip events still queued for
  // the entry's previous use.
  ++e->generation_;
  pool_->free.push_back(e);
}

void AnimationState::QueueEnd(TrackEntry* e) {
  // Set now rather than at delivery, so a Complete already waiting in the queue is dropped.
  e->ended_ = true;
  Queue(EventType::End, e);
  Queue(EventType::Dispose, e);
}

// Entries that were queued but never became current had no Start, so they get Dispose without
// Interrupt or End.
void AnimationState::ClearNext(TrackEntry* e) {
  TrackEntry* n = e->next_;
  e->next_ = nullptr;
  while (n != nullptr) {
    TrackEntry* after = n->next_;
    n->ended_ = true;
    Queue(EventType::Dispose, n);
    n = after;
  }
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
  TrackEntry*& slot = Track(track);
  if (TrackEntry* old = slot; old != nullptr) {
    Queue(EventType::Interrupt, old);
    QueueEnd(old);
  }
  slot = entry;
  Queue(EventType::Start, entry);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
  const Animation* anim = data_->FindAnimation(animationName);
  if (anim == nullptr || track < 0) return Unknown(animationName, track);
  // The waiting entries go first, which puts their Dispose events ahead of the old entry's
  // Interrupt.
  if (TrackEntry* cur = GetCurrent(track)) ClearNext(cur);
  TrackEntry* e = NewEntry(track, *anim, loop);
  SetCurrent(track, e);
  Drain();
  return e;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                         float delay) {
  const Animation* anim = data_->FindAnimation(animationName);
  if (anim == nullptr || track < 0) return Unknown(animationName, track);
  TrackEntry* last = GetCurrent(track);
  TrackEntry* e = NewEntry(track, *anim, loop);
  if (last == nullptr) {
    // Start goes out at once even when the delay is positive; the delay holds back only time and
    // posing.
    SetCurrent(track, e);
    Drain();
    e->Delay = delay > 0.0f ? delay : 0.0f;
    return e;
  }
  while (last->next_ != nullptr) last = last->next_;
  last->next_ = e;
  // Turns a relative delay into the previous entry's track time. After a non-looping animation of
  // length 2, a delay of -0.5 becomes 1.5.
  if (delay <= 0.0f) delay = std::fmax(delay + last->TrackComplete(), 0.0f);
  e->Delay = delay;
  return e;
}

// Leaves delivery to the caller, so ClearTracks empties every track before the first handler runs.
void AnimationState::ClearTrackNoDrain(int track) {
  TrackEntry* cur = GetCurrent(track);
  if (cur == nullptr) return;
  tracks_[static_cast<size_t>(track)] = nullptr;
  QueueEnd(cur);
  ClearNext(cur);
}

void AnimationState::ClearTrack(int track) {
  ClearTrackNoDrain(track);
  Drain();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < TrackCount(); ++i) ClearTrackNoDrain(i);
  Drain();
}

void AnimationState::Update(float delta) {
  delta *= TimeScale;
  for (int i = 0; i < TrackCount(); ++i) {
    TrackEntry* e = tracks_[static_cast<size_t>(i)];
    if (e == nullptr) continue;
    float d = delta * e->TimeScale;
    if (e->Delay > 0.0f) {
      e->Delay -= d;
      if (e->Delay > 0.0f) continue;
      // Time beyond the delay is kept: a delay of 0.3 and a step of 0.5 leave 0.2 to advance.
      d = -e->Delay;
      e->Delay = 0.0f;
    }
    // The switch to a queued entry waits for an Apply at or past its start, so the previous
    // entry's last Complete is delivered first. Leftover time carries into the new entry.
    if (TrackEntry* next = e->next_) {
      const float nextTime = e->lastAppliedTrackTime_ - next->Delay;
      if (e->lastAppliedTrackTime_ >= 0.0f && nextTime >= 0.0f) {
        next->Delay = 0.0f;
        // Dividing by the old entry's scale turns the overshoot back into state time before the
        // new scale applies. If the old entry was applied at 2.1 and the delay is 2, then with
        // scales of 1 and a delta of 0.05 the new entry starts at 0.15. A zero scale would divide
        // by zero.
        next->TrackTime += e->TimeScale == 0.0f ? 0.0f : (nextTime / e->TimeScale + delta) * next->TimeScale;
        e->next_ = nullptr;
        SetCurrent(i, next);
        continue;
      }
    } else if (e->lastAppliedTrackTime_ >= e->TrackEnd) {
      // Reached only with nothing queued behind the entry. TrackEnd is infinite by default, so an
      // entry is not removed here unless TrackEnd is lowered.
      tracks_[static_cast<size_t>(i)] = nullptr;
      QueueEnd(e);
      continue;
    }
    e->TrackTime += d;
  }
  Drain();
}

bool AnimationState::Apply(Skeleton& skeleton) {
  bool applied = false;
  for (int i = 0; i < TrackCount(); ++i) {
    TrackEntry* e = tracks_[static_cast<size_t>(i)];
    if (e == nullptr || e->Delay > 0.0f) continue;
    applied = true;
    const float animTime = e->AnimationTime();
    e->animation_->Apply(skeleton, animTime);
    bool complete = false;
    const float d = e->AnimationEnd - e->AnimationStart;
    if (e->Loop) {
      if (d <= 0.0f) {
        complete = true;
      } else {
        const int cycles = static_cast<int>(e->TrackTime / d);
        // Compares whole loops now and at the last Apply. With a length of 2, going from 3.9 to
        // 4.1 gives 2 > 1 and completes. The cycles > 0 test is for the first Apply, where the -1
        // marker floors to a negative count.
        complete = cycles > 0 && cycles > static_cast<int>(std::floor(e->lastAppliedTrackTime_ / d));
      }
    } else {
      // The last applied time must be short of the end, so an entry holding its final frame does
      // not complete again.
      complete = animTime >= e->AnimationEnd && e->lastAppliedAnimTime_ < e->AnimationEnd;
    }
    if (complete) Queue(EventType::Complete, e);
    e->lastAppliedAnimTime_ = animTime;
    e->lastAppliedTrackTime_ = e->TrackTime;
  }
  Drain();
  return applied;
}

void AnimationState::Drain() {
  if (draining_) return;  // the outer drain delivers what handlers queue
  draining_ = true;
  // Handlers can append to the queue during this loop, so it goes by index, rereads the size and
  // copies each event; a reference could dangle after a reallocation.
  for (size_t i = 0; i < queue_.size(); ++i) {
    const QueuedEvent ev = queue_[i];
    TrackEntry& e = *ev.entry;
    if (e.generation_ != ev.generation) continue;
    if (ev.type == EventType::Complete && e.ended_) continue;
    Fire(ev.type, e, ev.generation);
    // Recycled only after its Dispose listeners have run, so they can still read the entry.
    if (ev.type == EventType::Dispose) FreeEntry(&e);
  }
  queue_.clear();
  draining_ = false;
}

void AnimationState::Fire(EventType type, TrackEntry& e, uint32_t generation) {
  TrackEvent* lists[2] = {nullptr, nullptr};
  switch (type) {
    case EventType::Start:
      lists[0] = &e.Start;
      lists[1] = &Start;
      break;
    case EventType::Interrupt:
      lists[0] = &e.Interrupt;
      lists[1] = &Interrupt;
      break;
    case EventType::End:
      lists[0] = &e.End;
      lists[1] = &End;
      break;
    case EventType::Dispose:
      lists[0] = &e.Dispose;
      lists[1] = &Dispose;
      break;
    case EventType::Complete:
      lists[0] = &e.Complete;
      lists[1] = &Complete;
      break;
  }
  for (TrackEvent* list : lists) {
    // A copy: handlers may add listeners, or end the entry, while we walk the list.
    const auto listeners = list->listeners_;
    for (const auto& l : listeners) {
      if (e.generation_ != generation) return;
      if (type == EventType::Complete && e.ended_) return;
      // A listener whose owner has died is skipped; one added without an owner has no such check.
      if (l.owned && !l.owner.IsAlive()) continue;
      l.fn(e);
    }
  }
}

}  // namespace ls
