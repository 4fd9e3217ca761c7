// WinPanel: shown when a level is finished. Drops in the ribbon of stars, pays the reward as
// flying coins, presents the item won in the new-item popup, advances the unlock progress, offers
// the review once after level 2, and shows the next button, which asks for an interstitial and
// returns to the main panel with the level number raised by one. A level picked in the
// level-selection popup closes it instead (CloseNow).
#pragma once

#include <functional>
#include <vector>

#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/UI/BasePanel.hpp"

namespace ls::game {

class WinPanel : public ComponentT<WinPanel, BasePanel> {
 public:
  Handle<RectTransform> star;
  std::vector<Handle<Transform>> iconStars;
  std::vector<Handle<ParticleSystem>> starsVFX;
  Handle<Text> levelText;
  Handle<GameObject> progressHolder;
  Handle<GameObject> bar1, bar2;
  // The panel's native advert: put away while the new-item popup covers the panel, so its card
  // never lies over the popup's buttons.
  Handle<GameObject> nativeAd;
  Handle<Image> filler;
  std::vector<float> fillAmount;
  std::vector<Handle<Image>> unlockList;
  std::vector<Handle<Image>> unlockList2;
  Handle<Button> nextBtn;

  void Init() override;
  void ShowSequence();
  void GetListIcon();
  Routine ShowStars(std::function<void()> callback);
  void ShowProgress();
  Routine AnimateFill1(Handle<Image> progressImage, float from, float to);
  Routine AnimateFill2(Handle<Image> progressImage, float from, float to);
  Routine VoteRate();
  void OnPressNext();
  // Closes the panel at once, as a pick in the level-selection popup does: every pending link of
  // the show sequence is dropped (nothing of it runs later, on another screen), an open new-item
  // popup closes with it, and the next button goes back to its hidden rest. The reward already
  // flying keeps flying and is paid.
  void CloseNow();
  bool nextReady() const { return nextShown_; }

 private:
  void After(float seconds, std::function<void()> then);
  void AfterReward();
  void AfterPopup();
  void ShowNextButton();
  float FillAt(int i) const;
  bool nextShown_ = false;
};

}  // namespace ls::game
