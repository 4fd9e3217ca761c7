/*
 * Plays the win screen as a chain in which each link starts the next: onShow runs ShowSequence,
 * the end of the star's drop starts ShowStars, and its callback leads through AfterReward and
 * AfterPopup to ShowNextButton. The links are tweens, delayed calls and coroutines, so they run
 * over several seconds and CloseNow has to stop each kind separately. Two values tie them
 * together: nextShown_, which decides whether a press counts, and currentLevel, which stays the
 * number of the level just won until OnPressNext raises it.
 */
#include "game/UI/Panels/WinPanel.hpp"

#include <memory>
#include <optional>

#include "engine/prefs/prefs.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Popups/NewItemPop.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/UiTweens.hpp"
#include "services/review/review.hpp"

namespace ls::game {

namespace {
// Levels count from 1, so the last one has CurrentLevel() == LevelCount(). Both helpers
// dereference their controller unchecked, so both controllers must exist before the panel is
// shown.
int CurrentLevel() { return DataController::Instance->playerData.currentLevel; }
int LevelCount() { return static_cast<int>(GameController::Instance->levels.size()); }
}  // namespace

void WinPanel::Init() {
  BasePanel::Init();
  // Callbacks capture a Handle instead of this and test it first, because a listener or a delay
  // can fire after the panel is destroyed.
  const Handle<WinPanel> self(this);
  if (nextBtn)
    nextBtn->onClick.AddListener([self] {
      if (self) self->OnPressNext();
    });
  onShow = [self] {
    if (self) self->ShowSequence();
  };
}

void WinPanel::After(float seconds, std::function<void()> then) {
  // Owned and targeted by the panel: CloseNow kills them with the panel's other pending links.
  Tweens::DelayedCall(engine(), Handle<Object>(this), seconds, std::move(then))
      .SetTarget(Handle<Object>(this));
}

// An index outside the list gives 0, so a list too short for the level moves the bar to empty
// instead of reading past its end.
float WinPanel::FillAt(int i) const {
  if (i < 0 || i >= static_cast<int>(fillAmount.size())) return 0.0f;
  return fillAmount[static_cast<size_t>(i)];
}

void WinPanel::GetListIcon() {
  const auto& tools = DataController::Instance->toolData.tools;
  const int level = CurrentLevel();
  // Entry k shows tool first + k, white when k <= wonUpTo and black otherwise. The comparison is
  // signed on purpose: at level 3 the second list gets wonUpTo = -2, which as an unsigned number
  // would light every entry.
  auto fill = [&](std::vector<Handle<Image>>& list, int first, int wonUpTo) {
    for (size_t k = 0; k < list.size(); ++k) {
      Image* img = list[k].Get();
      const size_t item = static_cast<size_t>(first) + k;
      if (img == nullptr || item >= tools.size()) continue;
      img->sprite = tools[item].icon;
      img->color = static_cast<int>(k) <= wonUpTo ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
      img->SetNativeSize();
    }
  };
  // At level 3 entries 0 to 2 of the first list are lit and the second is all black. At level 6
  // the second list lights its entries 0 and 1, tools 4 and 5.
  fill(unlockList, 0, level - 1);
  fill(unlockList2, 4, level - 5);
}

void WinPanel::ShowSequence() {
  nextShown_ = false;
  GetListIcon();
  if (progressHolder) progressHolder->SetActive(false);
  AudioController& audio = *AudioController::Instance;
  audio.VibrateOnceShort();
  audio.PlaySFX(audio.LevelComplete, VFXPlayMode::OneShot);
  if (levelText) levelText->text = "Level " + std::to_string(CurrentLevel());
  if (!star) return;
  star->set_anchoredPosition({0, 500});
  for (auto& s : iconStars)
    if (s) s->set_localScale({0, 0, 0});
  const Handle<WinPanel> self(this);
  DOAnchorPosY(*star, -211.0f, 1.0f).SetEase(Ease::OutQuad).OnComplete([self] {
    if (!self) return;
    self->StartRoutine(self->ShowStars([self] {
      if (self) self->AfterReward();
    }));
  });
}

// Stars start 0.2 s apart but grow for 0.5 s, so they overlap. With three stars the callback comes
// 0.6 s after the first one starts, while the last is still growing; with none it comes at once.
Routine WinPanel::ShowStars(std::function<void()> callback) {
  for (size_t i = 0; i < iconStars.size(); ++i) {
    AudioController& audio = *AudioController::Instance;
    audio.VibrateOnceShort();
    audio.PlaySFX(audio.starWin, VFXPlayMode::OneShot);
    if (iconStars[i]) Tweens::DOScale(*iconStars[i], 1.0f, 0.5f).SetEase(Ease::OutBack);
    if (i < starsVFX.size() && starsVFX[i]) starsVFX[i]->Play();
    co_await WaitSeconds(0.2f);
  }
  if (callback) callback();
}

void WinPanel::AfterReward() {
  UIController& ui = *UIController::Instance;
  if (ui.moneyHolder && ui.moneyHolder->childCount() > 0 && ui.iconMoney)
    ui.GoldChangeEffect(*ui.moneyHolder->GetChild(0), *ui.iconMoney);
  const Handle<WinPanel> self(this);
  // The level is compared when the delay ends. Below the last level the popup follows 0.75 s
  // later, 2 s after AfterReward began; on the last level there is no next item, so the button
  // comes straight away.
  After(1.25f, [self] {
    if (!self) return;
    if (CurrentLevel() < LevelCount()) {
      self->After(0.75f, [self] {
        if (!self) return;
        UIController& u = *UIController::Instance;
        if (!u.newItemPop) {
          self->AfterPopup();
          return;
        }
        if (self->nativeAd) self->nativeAd->SetActive(false);
        u.newItemPop->Show();
        u.newItemPop->OnHide = [self] {
          if (!self) return;
          if (self->nativeAd) self->nativeAd->SetActive(true);
          self->AfterPopup();
        };
      });
    } else {
      if (self->progressHolder) self->progressHolder->SetActive(false);
      self->ShowNextButton();
    }
  });
}

void WinPanel::AfterPopup() {
  const int level = CurrentLevel();
  if (progressHolder) progressHolder->SetActive(true);
  if (bar1) bar1->SetActive(level < 6);
  if (bar2) bar2->SetActive(level > 5);
  // The second bar starts its own run through fillAmount, so it is set to entry 0 before
  // ShowProgress animates it towards entry 1.
  if (level == 6 && filler) filler->fillAmount = FillAt(0);
  const Handle<WinPanel> self(this);
  After(0.5f, [self] {
    if (self) self->ShowProgress();
  });
  After(1.5f, [self] {
    if (!self) return;
    Prefs* prefs = self->engine().GetSystem<Prefs>();
    if (CurrentLevel() == 2 && prefs != nullptr && !prefs->HasKey("ShowRate")) {
      self->ShowNextButton();
      // The key is written before the request starts, so a review that fails or is cut short is
      // not offered again.
      prefs->SetInt("ShowRate", 1);
      self->StartRoutine(self->VoteRate());
    } else {
      self->ShowNextButton();
    }
  });
}

void WinPanel::ShowProgress() {
  const int level = CurrentLevel();
  if (!filler) return;
  // Each level moves the bar from the previous entry to its own. Level 3 goes from fillAmount[1]
  // to fillAmount[2]; level 7 indexes from 0 again and goes from [1] to [2]. Level 1 has no
  // previous entry, so it tweens from whatever the bar shows.
  if (level > 5) {
    StartRoutine(AnimateFill2(filler, FillAt(level - 6), FillAt(level - 5)));
  } else if (level == 1) {
    DOFillAmount(*filler, FillAt(0), 0.5f);
  } else {
    StartRoutine(AnimateFill1(filler, FillAt(level - 2), FillAt(level - 1)));
  }
}

Routine WinPanel::AnimateFill1(Handle<Image> progressImage, float from, float to) {
  float t = 0.0f;
  while (t < 1.0f) {
    // A rate of 2 per second makes the fill last half a second. The last step usually overshoots
    // 1, and the clamp makes it land on the target value.
    t += 2.0f * engine().time().deltaTime();
    if (progressImage) progressImage->fillAmount = from + (to - from) * Mathf::Clamp01(t);
    co_await NextFrame();
  }
}

Routine WinPanel::AnimateFill2(Handle<Image> progressImage, float from, float to) {
  co_await AnimateFill1(progressImage, from, to);
}

Routine WinPanel::VoteRate() {
  auto* review = engine().GetSystem<services::Review>();
  if (review == nullptr) co_return;
  // The service may answer after this panel is gone: its callbacks write to shared state only.
  struct Flow {
    bool requested = false, launched = false;
    std::optional<services::ReviewInfo> info;
    std::string error, launchError;
  };
  auto flow = std::make_shared<Flow>();
  review->RequestReviewFlow([flow](std::optional<services::ReviewInfo> i, std::string e) {
    flow->info = std::move(i);
    flow->error = std::move(e);
    flow->requested = true;
  });
  // The predicates hold a plain pointer: GCC 12 may destroy a temporary inside a co_await
  // expression twice, and a shared_ptr captured there would then be released early. `flow`
  // lives in this frame until the routine ends.
  Flow* const f = flow.get();
  co_await WaitUntil([f] { return f->requested; });
  if (!flow->error.empty() || !flow->info) {
    engine().log().Error("Error request flow operation");
    co_return;
  }
  review->LaunchReviewFlow(*flow->info, [flow](std::string e) {
    flow->launchError = std::move(e);
    flow->launched = true;
  });
  co_await WaitUntil([f] { return f->launched; });
  if (!flow->launchError.empty()) engine().log().Error("Error launch flow operation");
}

void WinPanel::ShowNextButton() {
  // Set before the tweens, so a press counts while the button is still sliding in.
  nextShown_ = true;
  if (!nextBtn) return;
  DOAnchorPosY(RectOf(*nextBtn), 345.0f, 1.0f).SetEase(Ease::OutQuad);
  if (auto* img = nextBtn->gameObject().GetComponent<Image>()) DOFade(*img, 1.0f, 1.0f).SetEase(Ease::Linear);
}

void WinPanel::CloseNow() {
  Tweens::Kill(*this);  // the delayed links of the sequence
  StopAllRoutines();    // the stars, the fill
  // Killing the panel's own tweens does not reach those that target other objects, so the star,
  // icons, filler and button are each killed too. The button's tweens must go before its position
  // and alpha are reset, or they would overwrite the rest values.
  if (star) Tweens::Kill(*star);
  for (auto& s : iconStars)
    if (s) Tweens::Kill(*s);
  if (filler) Tweens::Kill(*filler);
  nextShown_ = false;
  if (nativeAd) nativeAd->SetActive(true);  // the popup's close, which brings it back, is dropped
  if (nextBtn) {
    RectTransform& rt = RectOf(*nextBtn);
    Tweens::Kill(rt);
    rt.set_anchoredPosition({rt.anchoredPosition().x, -100.0f});
    if (auto* img = nextBtn->gameObject().GetComponent<Image>()) {
      Tweens::Kill(*img);
      img->color.a = 0.0f;
    }
  }
  if (UIController* ui = UIController::Instance.Get();
      ui != nullptr && ui->newItemPop && ui->newItemPop->isShowing())
    ui->newItemPop->CloseNow();
  if (isShowing()) Hide();
}

void WinPanel::OnPressNext() {
  if (!nextShown_) return;
  // Cleared at once, so a second press during the transition is ignored and the level rises by one
  // only.
  nextShown_ = false;
  PressFeedback();
  if (nextBtn) {
    DOAnchorPosY(RectOf(*nextBtn), -100.0f, 1.0f).SetEase(Ease::OutQuad);
    if (auto* img = nextBtn->gameObject().GetComponent<Image>())
      DOFade(*img, 0.0f, 1.0f).SetEase(Ease::Linear);
  }
  const Handle<WinPanel> self(this);
  UIController::Instance->Transition([self] {
    if (!AdsController::Instance) return;
    AdsController::Instance->ShowInterstitial([self](bool) {
      if (!self) return;
      self->Hide();
      // The old level is destroyed while currentLevel still names it, and the main panel is shown
      // after the raise, so it opens on the new number. The interstitial's result is ignored:
      // shown or not, the game moves on.
      GameController::Instance->DestroyLevel("next");
      UIController& ui = *UIController::Instance;
      if (ui.gameplayPanel) ui.gameplayPanel->Hide();
      PlayerData& data = DataController::Instance->playerData;
      data.currentLevel = SaturatingAdd(data.currentLevel, 1);
      if (ui.mainPanel) ui.mainPanel->Show();
    });
  });
}

}  // namespace ls::game
