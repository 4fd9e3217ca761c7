/*
 * Offers a row of level buttons in a popup that scales in and out, and starts over from the main
 * panel with the level picked. Showing it pauses play and sets isChoseLevel; the back button
 * undoes both once the popup has shrunk. A pick instead goes through the UI transition, which
 * tears down the running level and panels, stores the choice and shows the main panel.
 */
#include "game/Popups/SelectLevel.hpp"

#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

void SelectLevel::Init() {
  BasePanel::Init();
  const Handle<SelectLevel> self(this);
  // An empty slot in btns is skipped but keeps its index, so the remaining buttons still pick the
  // level of their own position.
  for (size_t i = 0; i < btns.size(); ++i)
    if (btns[i])
      btns[i]->onClick.AddListener([self, i] {
        if (!self) return;
        self->PressFeedback();
        self->BtnLevelClick(static_cast<int>(i));
      });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (!self) return;
      self->PressFeedback();
      self->OnClickBackBtn();
    });
  onShow = [self] {
    if (self) self->OpenSequence();
  };
}

void SelectLevel::OpenSequence() {
  GameController::Instance->isPaused = true;
  GameController::Instance->isChoseLevel = true;
  if (!selectLevelPopup) return;
  selectLevelPopup->set_localScale({0, 0, 0});
  Tweens::DOScale(*selectLevelPopup, 1.0f, 0.5f).SetEase(Ease::OutQuart);
}

void SelectLevel::BtnLevelClick(int i) {
  const Handle<SelectLevel> self(this);
  UIController::Instance->Transition([self, i] {
    if (!self) return;
    UIController& ui = *UIController::Instance;
    // A win panel still up (the level was won, next not pressed yet) closes first, with its
    // popups and every pending link of its sequence, so nothing of it shows over the main panel.
    if (ui.winPanel && ui.winPanel->isShowing()) ui.winPanel->CloseNow();
    self->Hide();
    GameController& gc = *GameController::Instance;
    gc.isPaused = false;
    // The pause is lifted and the old level destroyed before the choice is stored and the main
    // panel shown, so the panel opens with the new values in place.
    gc.DestroyLevel("picked");
    if (ui.gameplayPanel) ui.gameplayPanel->Hide();
    // The same choice is kept in two bases: button 4 gives actualLevel 5 and choseLevelRandom 4.
    // isChoseLevel stays true on this path.
    DataController::Instance->playerData.actualLevel = i + 1;
    gc.choseLevelRandom = i;
    if (ui.mainPanel) ui.mainPanel->Show();
  });
}

void SelectLevel::OnClickBackBtn() {
  const Handle<SelectLevel> self(this);
  // Shared by both ways out: run at once without a popup transform, otherwise when the shrink
  // ends, so play stays paused until the popup is gone.
  auto done = [self] {
    if (!self) return;
    GameController::Instance->isPaused = false;
    GameController::Instance->isChoseLevel = false;
    self->Hide();
  };
  if (!selectLevelPopup) {
    done();
    return;
  }
  Tweens::DOScale(*selectLevelPopup, 0.0f, 0.5f).SetEase(Ease::OutQuart).OnComplete(done);
}

}  // namespace ls::game
