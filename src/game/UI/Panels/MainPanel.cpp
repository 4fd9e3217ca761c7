/*
 * Runs the home screen as a chain of tweens: ShowSequence resets the parts and starts the
 * drive-in, and the completion of one tween starts the next, ending in the pulsing start button.
 * OnPressStart then swaps this panel for the gameplay panel inside the transition. The callbacks
 * hold a handle to the panel and check it first, since they may run after it is gone.
 */
#include "game/UI/Panels/MainPanel.hpp"

#include <algorithm>

#include "engine/platform/screen.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

void MainPanel::Init() {
  BasePanel::Init();
  const Handle<MainPanel> self(this);
  if (startBtn) startBtn->onClick.AddListener([self] { if (self) self->OnPressStart(); });
  onShow = [self] {
    if (self) self->ShowSequence();
  };
}

bool MainPanel::startReady() const {
  // The scale starts at 0 on a show and grows to 1, so this turns true while the button is still
  // growing.
  return startBtn && startBtn->transform().localScale().x > 0.5f && isShowing();
}

void MainPanel::ShowSequence() {
  GameController& gc = *GameController::Instance;
  // A reference, so the level numbers read further down are those that ChooseLevel leaves behind.
  PlayerData& data = DataController::Instance->playerData;
  if (UIController* ui = UIController::Instance.Get()) ui->RefreshChoseLevelButton();
  if (dialogBox) dialogBox->set_localScale({0, 0, 0});
  gc.ChooseLevel(static_cast<int>(carData.size()));

  const Screen* screen = engine().GetSystem<Screen>();
  const float ratio = screen != nullptr ? screen->aspect() : 0.5625f;
  // 0.5625 is 1080 / 1920. Level 8 sits at height 0 from that ratio up; all other cases use 128.
  if (car) car->set_anchoredPosition(ratio >= 0.5625f && data.actualLevel == 8 ? Vec2{0, 0} : Vec2{0, 128});
  if (BGController* bg = BGController::Instance.Get()) bg->SetBG(0);
  if (levelText) levelText->text = "Level " + std::to_string(data.currentLevel);
  if (startBtn) {
    // The pulse of an earlier show loops without end and would go on writing the scale over this
    // reset.
    Tweens::Kill(startBtn->transform());
    startBtn->transform().set_localScale({0, 0, 0});
  }
  const float screenWidth = screen != nullptr ? static_cast<float>(screen->width) : 1080.0f;
  // x was just set to 0, so on a 1080 wide screen the car starts at -1080 and covers 540 units a
  // second.
  if (car) car->set_anchoredPosition({car->anchoredPosition().x - screenWidth, car->anchoredPosition().y});

  // Levels count from 1 and skins from 0; level 0 also takes the first skin. Past the end of a
  // list the body keeps what it had.
  const size_t skin = static_cast<size_t>(std::max(0, data.actualLevel - 1));
  if (carBody && skin < carData.size()) {
    carBody->skeletonDataAsset = carData[skin];
    carBody->Initialize(true);
    carBody->AnimationState().ClearTracks();
    carBody->Skeleton().SetBonesToSetupPose();
  }
  if (characterBody && skin < characterData.size()) {
    characterBody->skeletonDataAsset = characterData[skin];
    characterBody->Initialize(true);
  }
  const bool first = data.actualLevel == 1;
  if (carBody) carBody->AnimationState().SetAnimation(0, first ? "move_mud" : "in", true);
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.carIdle, VFXPlayMode::Loop);

  if (!car) return;
  const Handle<MainPanel> self(this);
  // The button reaches full size 2 + 0.5 + 0.6 = 3.1 seconds after the show. The flag first is
  // captured by value, so the stopping animation matches the one the car drove in with.
  DOAnchorPosX(*car, 0.0f, 2.0f).SetEase(Ease::Linear).OnComplete([self, first] {
    if (!self) return;
    if (self->carBody) self->carBody->AnimationState().SetAnimation(0, first ? "stop_mud" : "b1", false);
    if (self->dialog && !self->dialogs.empty()) {
      const int i = self->engine().random().Range(0, static_cast<int>(self->dialogs.size()));
      self->dialog->text = self->dialogs[static_cast<size_t>(i)];
    }
    if (!self->dialogBox) return;
    Tweens::DOScale(*self->dialogBox, 1.6f, 0.5f).OnComplete([self] {
      if (!self || !self->startBtn) return;
      Transform& bt = self->startBtn->transform();
      Tweens::DOScale(bt, 1.0f, 0.6f).SetEase(Ease::OutBack).OnComplete([self] {
        if (!self || !self->startBtn) return;
        // Swings between 1.0 and 1.1, one second each way.
        Tweens::DOScale(self->startBtn->transform(), 1.1f, 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
      });
    });
  });
}

void MainPanel::OnPressStart() {
  AudioController& audio = *AudioController::Instance;
  // The idle sound was started as a loop, so it has to be stopped explicitly.
  audio.StopSFX(audio.carIdle);
  PressFeedback();
  const Handle<MainPanel> self(this);
  // The gameplay panel is shown before the level loads because its onShow puts its parts away; the
  // other way round it would undo whatever loading had slid in.
  UIController::Instance->Transition([self] {
    if (!self) return;
    self->Hide();
    if (UIController* ui = UIController::Instance.Get(); ui != nullptr && ui->gameplayPanel)
      ui->gameplayPanel->Show();
    GameController::Instance->LoadLevel();
  });
}

}  // namespace ls::game
