/*
 * Turns one screen snapshot into one decision: the first rule in Decide that matches wins. Decide
 * does not count tries itself; the caller must report a tap it made through Tapped, or the limit
 * on paid tries is never reached. memory_ carries the draw and the counts from frame to frame
 * until the row or popup is gone.
 */
#include "autoplay/policy.hpp"

#include "engine/core/random.hpp"

namespace ls::autoplay {

// The mixed draw is made once and stored in `draw`; without that, the answer could flip on each
// frame the same choice is shown.
bool Policy::WantsPaid(std::optional<bool>& draw, Random& random) const {
  if (choices_ == Choices::Free) return false;
  if (choices_ == Choices::Paid) return true;
  if (!draw) draw = random.value() < 0.5f;
  return *draw;
}

void Policy::Tapped(const Decision& d) {
  if (d.label == "claim") ++memory_.claimTries;
  if (d.adPick) {
    ++memory_.rowAdTries;
    // Clearing the pick makes the second try choose afresh among the ad-locked options.
    memory_.rowPick = -1;
  }
}

Decision Policy::Decide(const ScreenState& s, int levelsLeft, Random& random) {
  Decision d;
  // Forget a row or popup once it has gone, so the next one starts afresh.
  if (s.options.empty() && memory_.rowSeen) {
    memory_.rowSeen = false;
    memory_.rowAdTries = 0;
    memory_.rowPaid.reset();
    memory_.rowPick = -1;
  }
  if (!s.newItemShowing && memory_.popupSeen) {
    memory_.popupSeen = false;
    memory_.claimTries = 0;
    memory_.popupPaid.reset();
  }
  auto tap = [&d](const ScreenBox& box, std::string label) {
    d.kind = Decision::Tap;
    d.box = box;
    d.label = std::move(label);
    return d;
  };

  if (s.reviewStar) return tap(*s.reviewStar, "review star 5");
  if (s.reviewSubmit) return tap(*s.reviewSubmit, "review submit");
  if (s.advert) {
    // A rewarded advert without its reward is held open only when watchRewarded_ is set; otherwise
    // it is closed as soon as the button shows.
    const bool wait = s.advert->rewarded && watchRewarded_ && !s.advert->rewardGranted;
    if (s.advert->close && !wait) return tap(*s.advert->close, "advert close");
    return d;  // watching
  }
  if (s.collapseClose) return tap(*s.collapseClose, "collapse close");

  if (s.newItemShowing) {
    memory_.popupSeen = true;
    if (s.claim && WantsPaid(memory_.popupPaid, random) && memory_.claimTries < kPaidTries)
      return tap(*s.claim, "claim");
    if (s.skip) return tap(*s.skip, "skip");
    return d;
  }
  if (s.next) return tap(*s.next, "next");
  if (s.done) return tap(*s.done, "done");
  if (!s.options.empty()) {
    memory_.rowSeen = true;
    const OptionView* pick = nullptr;
    if (WantsPaid(memory_.rowPaid, random) && memory_.rowAdTries < kPaidTries) {
      // An ad-locked option, chosen at random among those shown (1 or 2 in a water choice).
      std::vector<const OptionView*> paid;
      for (const OptionView& o : s.options)
        if (o.ad) paid.push_back(&o);
      // Stay with the option chosen on an earlier frame while it is still offered, so the target
      // does not change before the tap.
      for (const OptionView* o : paid)
        if (o->index == memory_.rowPick) pick = o;
      if (pick == nullptr && !paid.empty()) {
        pick = paid[static_cast<size_t>(random.Range(0, static_cast<int>(paid.size())))];
        memory_.rowPick = pick->index;
      }
    }
    if (pick == nullptr)
      for (const OptionView& o : s.options)
        if (!o.ad) {
          pick = &o;
          break;
        }
    // With no free option on offer, even a free choice falls back to the first one.
    if (pick == nullptr) pick = &s.options.front();
    tap(pick->box, "option " + std::to_string(pick->index));
    d.option = pick->index;
    d.adPick = pick->ad;
    return d;
  }
  if (s.Executing() != nullptr) {
    d.kind = Decision::PlayStep;
    return d;
  }
  if (s.start && s.level == nullptr) {
    if (levelsLeft <= 0) {
      d.kind = Decision::Finished;
      return d;
    }
    tap(*s.start, "start");
    // Replaces the Tap kind set by the helper; the box and label stay.
    d.kind = Decision::StartLevel;
    return d;
  }
  return d;
}

}  // namespace ls::autoplay
