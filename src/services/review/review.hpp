// Review: the in-app review stand-in. RequestReviewFlow answers after a short while with a review
// info (or an error when reviews are unavailable); LaunchReviewFlow with that info opens the
// in-game rating dialog: five stars, "Submit" and "Not now". The dialog takes the pointer while it
// is open; its buttons' rectangles are exposed so a player (person or built-in) can press them.
// The launch completes when the dialog closes, whatever was chosen, as the real flow never tells
// the game what the player did. An info can be launched once; a second launch is an error.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine_system.hpp"
#include "services/common/timed_queue.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

struct ReviewInfo {
  int id = 0;
};

struct RatingDialog {
  int stars = 0;  // 0: none picked yet
  ScreenRect starRects[5];
  ScreenRect submit;
  ScreenRect notNow;
  ScreenRect panel;
};

class Review : public EngineSystem {
 public:
  using RequestDone = std::function<void(std::optional<ReviewInfo>, std::string error)>;
  using LaunchDone = std::function<void(std::string error)>;
  Review(Engine& engine, int screenWidth, int screenHeight, bool available = true);
  void Tick(Phase phase) override;

  void RequestReviewFlow(RequestDone done);
  void LaunchReviewFlow(ReviewInfo info, LaunchDone done);

  const std::optional<RatingDialog>& dialog() const { return dialog_; }
  int lastRating() const { return lastRating_; }

 private:
  void Close(bool submitted);
  Engine& engine_;
  int w_, h_;
  bool available_;
  TimedQueue queue_;
  int nextInfo_ = 1;
  int issued_ = 0;  // highest info id handed out
  int launched_ = 0;
  std::optional<RatingDialog> dialog_;
  LaunchDone launchDone_;
  int lastRating_ = 0;
};

}  // namespace ls::services
