// Policy: what the built-in player does about what it sees, one small rule per screen state, in
// the order a person deals with them: the rating dialog, a full-screen advert (closed once its
// close button shows; a rewarded one only after its reward when the player watches adverts), a
// collapse advert, the new-item popup (claim or skip by the choice mode), the win panel's next
// button, the done button, the option row (pick by the choice mode), the executing step, and the
// main panel's start button while levels remain. Anything else is a wait (transitions, slides,
// the level's own animations).
// Choices: free always picks option 0 and skips the claim; paid picks an ad-locked option (1 or
// 2) and claims with the advert; mixed draws free or paid per choice from engine.random(). A
// paid pick whose advert did not pay (not ready, not watched) is tried twice, then the free
// option is taken, so a run with failing adverts still goes on, as a person would.
#pragma once

#include <optional>
#include <string>

#include "autoplay/choices.hpp"
#include "autoplay/screen_reader.hpp"

namespace ls {
class Random;
}

namespace ls::autoplay {


struct Decision {
  enum Kind { Wait, Tap, PlayStep, StartLevel, Finished } kind = Wait;
  ScreenBox box;      // Tap, StartLevel
  std::string label;  // what is tapped ("option 1", "next", "advert close" ...)
  int option = -1;    // the option index picked
  bool adPick = false;
};

// What the policy remembers between decisions: how often a paid choice was tried on the row or
// popup now on screen, and the mixed mode's draw for it.
struct PolicyMemory {
  bool rowSeen = false;
  int rowAdTries = 0;
  std::optional<bool> rowPaid;
  int rowPick = -1;  // the ad-locked option chosen for the row now shown
  bool popupSeen = false;
  int claimTries = 0;
  std::optional<bool> popupPaid;
};

class Policy {
 public:
  Policy(Choices choices, bool watchRewarded) : choices_(choices), watchRewarded_(watchRewarded) {}
  // `levelsLeft`: levels the player may still start from the main panel.
  Decision Decide(const ScreenState& s, int levelsLeft, Random& random);
  // Called when a tap the policy chose has been made.
  void Tapped(const Decision& d);

 private:
  bool WantsPaid(std::optional<bool>& draw, Random& random) const;
  Choices choices_;
  bool watchRewarded_;
  PolicyMemory memory_;
  static constexpr int kPaidTries = 2;
};

}  // namespace ls::autoplay
