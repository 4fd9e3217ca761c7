/*
 * Slides a banner and a claim button into view, shows the tool that belongs to the current level,
 * and slides both out again before hiding. Showing the panel runs ShowSequence, which ends in
 * ShowAnim(true); a skip, or a fully watched advert, leads to ShowAnim(false), whose completion
 * calls OnHide and then Hide. closing_ is set while the slide out runs, so further presses are
 * ignored until the next show resets it.
 */
#include "game/Popups/NewItemPop.hpp"

#include "game/Ads/AdsController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

// The skip button is found by position, as child 0 of the claim button, so that child must stay
// first in the hierarchy.
Button* NewItemPop::skipBtn() const {
  if (!claimAdsBtn || claimAdsBtn->transform().childCount() == 0) return nullptr;
  return claimAdsBtn->transform().GetChild(0)->gameObject().GetComponent<Button>();
}

void NewItemPop::Init() {
  BasePanel::Init();
  const Handle<NewItemPop> self(this);
  if (claimAdsBtn)
    claimAdsBtn->onClick.AddListener([self] {
      if (self) self->OnClaim();
    });
  if (Button* skip = skipBtn())
    skip->onClick.AddListener([self] {
      if (self) self->OnSkip();
    });
  onShow = [self] {
    if (self) self->ShowSequence();
  };
}

void NewItemPop::ShowSequence() {
  closing_ = false;
  const auto& tools = DataController::Instance->toolData.tools;
  // Levels count from 1 and tools from 0: currentLevel 3 shows tools[2]. A value outside the list
  // leaves the name and icon as they were.
  const int item = DataController::Instance->playerData.currentLevel - 1;
  if (item >= 0 && item < static_cast<int>(tools.size())) {
    if (itemName) itemName->text = tools[static_cast<size_t>(item)].name;
    if (itemIcon) {
      itemIcon->sprite = tools[static_cast<size_t>(item)].icon;
      itemIcon->SetNativeSize();
    }
  }
  ShowAnim(true);
  if (lightImg) {
    Transform& lt = lightImg->transform();
    // Both light tweens loop without end, the turn on the transform and the fade on the image, so
    // closing has to kill each target separately.
    Tweens::DORotate(lt, {0, 0, -360}, 10.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    DOFade(*lightImg, 0.3f, 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  }
}

void NewItemPop::ShowAnim(bool show) {
  if (banner) DOAnchorPosY(*banner, show ? -310.0f : 150.0f, 0.5f).SetEase(Ease::OutQuad);
  if (!claimAdsBtn) return;
  auto& t = DOAnchorPosY(RectOf(*claimAdsBtn), show ? 465.0f : -150.0f, 0.5f).SetEase(Ease::OutQuad);
  if (show) return;
  closing_ = true;
  const Handle<NewItemPop> self(this);
  t.OnComplete([self] {
    if (!self) return;
    if (self->lightImg) {
      Tweens::Kill(self->lightImg->transform());
      Tweens::Kill(*self->lightImg);
    }
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // set a new OnHide that is not wiped afterwards.
    auto cb = std::move(self->OnHide);
    self->OnHide = nullptr;
    if (cb) cb();
    self->Hide();
  });
}

void NewItemPop::CloseNow() {
  if (banner) {
    // The slide is killed before the position is set, or its next step would write over it. 150
    // here and -150 below are the same rests ShowAnim(false) slides to.
    Tweens::Kill(*banner);
    banner->set_anchoredPosition({banner->anchoredPosition().x, 150.0f});
  }
  if (claimAdsBtn) {
    RectTransform& rt = RectOf(*claimAdsBtn);
    Tweens::Kill(rt);
    rt.set_anchoredPosition({rt.anchoredPosition().x, -150.0f});
  }
  if (lightImg) {
    Tweens::Kill(lightImg->transform());
    Tweens::Kill(*lightImg);
  }
  OnHide = nullptr;
  closing_ = false;
  if (isShowing()) Hide();
}

void NewItemPop::OnClaim() {
  if (closing_) return;
  PressFeedback();
  const Handle<NewItemPop> self(this);
  if (!AdsController::Instance) return;
  AdsController::Instance->ShowRewarded([self](bool watched) {
    // The advert answers later, when the popup may be destroyed, already sliding out after a skip,
    // or closed by CloseNow; each case is ruled out before closing.
    if (self && watched && !self->closing_ && self->isShowing()) self->ShowAnim(false);
  });
}

void NewItemPop::OnSkip() {
  if (closing_) return;
  PressFeedback();
  ShowAnim(false);
}

}  // namespace ls::game
