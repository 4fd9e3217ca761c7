/*
 * Hands out numbered review infos, opens one rating dialog at a time for them and turns pointer
 * releases into stars or a closing choice. Requests and refused launches answer through the timed
 * queue, which Tick drains. An accepted launch keeps its callback until Tick sees a release on one
 * of the two buttons and calls Close.
 */
#include "services/review/review.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"

namespace ls::services {

Review::Review(Engine& engine, int screenWidth, int screenHeight, bool available)
    : engine_(engine), w_(screenWidth), h_(screenHeight), available_(available) {}

void Review::RequestReviewFlow(RequestDone done) {
  const double now = engine_.time().unscaledTimeAsDouble();
  engine_.trace().Event("review", {{"op", "request"}});
  if (!available_) {
    queue_.Push(now + 0.2, [done = std::move(done)] {
      done(std::nullopt, "Review: the review service is unavailable");
    });
    return;
  }
  const int id = nextInfo_++;
  queue_.Push(now + 0.2, [this, id, done = std::move(done)] {
    // The id becomes launchable only as its answer is delivered; until then LaunchReviewFlow
    // refuses it as never issued.
    issued_ = id;
    done(ReviewInfo{id}, "");
  });
}

void Review::LaunchReviewFlow(ReviewInfo info, LaunchDone done) {
  const double now = engine_.time().unscaledTimeAsDouble();
  std::string error;
  if (info.id <= 0 || info.id > issued_)
    error = "Review: launch with an info that was never issued";
  else if (info.id <= launched_)
    error = "Review: this review info was already launched";
  else if (dialog_)
    error = "Review: a review dialog is already open";
  if (!error.empty()) {
    engine_.log().Error(error);
    // Due at once but still queued, so the caller's callback runs from Tick and not inside this
    // call.
    queue_.Push(now, [done = std::move(done), error] { done(error); });
    return;
  }
  launched_ = info.id;
  RatingDialog d;
  const float W = static_cast<float>(w_), H = static_cast<float>(h_);
  d.panel = {W * 0.1f, H * 0.35f, W * 0.8f, H * 0.3f};
  const float star = W * 0.11f, gap = W * 0.02f;
  // Centres the row: at W = 1080 it is 5 * 118.8 + 4 * 21.6 = 680.4 wide and starts at 199.8.
  const float x0 = W * 0.5f - (5 * star + 4 * gap) * 0.5f;
  for (int i = 0; i < 5; ++i)
    d.starRects[i] = {x0 + static_cast<float>(i) * (star + gap), H * 0.5f, star, star};
  d.submit = {W * 0.55f, H * 0.38f, W * 0.3f, H * 0.06f};
  d.notNow = {W * 0.15f, H * 0.38f, W * 0.3f, H * 0.06f};
  dialog_ = d;
  launchDone_ = std::move(done);
  engine_.trace().Event("review", {{"op", "launch"}});
}

void Review::Close(bool submitted) {
  lastRating_ = submitted ? dialog_->stars : 0;
  engine_.trace().Event("review", {{"op", "closed"}, {"rating", lastRating_}});
  dialog_.reset();
  // The callback is moved out and the dialog cleared before it runs, so it may launch another info
  // without its new callback being wiped.
  auto done = std::move(launchDone_);
  launchDone_ = {};
  if (done) done("");
}

void Review::Tick(Phase) {
  queue_.RunDue(engine_.time().unscaledTimeAsDouble());
  const Pointer* p = engine_.GetSystem<Pointer>();
  if (!dialog_ || p == nullptr || !p->GetRawMouseButtonUp()) return;
  const Vec2 at = p->mousePosition();
  for (int i = 0; i < 5; ++i)
    if (dialog_->starRects[i].Contains(at)) dialog_->stars = i + 1;
  // Submit without a star does nothing and the dialog stays open; until then a later star replaces
  // an earlier one.
  if (dialog_->submit.Contains(at) && dialog_->stars > 0)
    Close(true);
  else if (dialog_->notNow.Contains(at))
    Close(false);
}

}  // namespace ls::services
