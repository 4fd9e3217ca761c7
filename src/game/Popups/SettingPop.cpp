/*
 * Runs the settings popup: it scales in with play paused, flips the audio and vibration settings,
 * and scales out before play resumes. Init wires the buttons through one helper and hooks
 * OpenSequence to the panel's show. The settings themselves live in AudioController; the popup
 * only asks for a toggle and then draws the resulting state.
 */
#include "game/Popups/SettingPop.hpp"

#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

void SettingPop::Init() {
  BasePanel::Init();
  const Handle<SettingPop> self(this);
  // Wires one button: a missing one is skipped, and a null action leaves it with the press
  // feedback alone. The handle is checked at the press, since the listener may outlive the popup.
  auto wire = [self](Handle<Button>& b, void (SettingPop::*action)()) {
    if (!b) return;
    b->onClick.AddListener([self, action] {
      if (!self) return;
      self->PressFeedback();
      if (action != nullptr) (self.Get()->*action)();
    });
  };
  wire(bgclose, &SettingPop::ClosePopup);
  wire(closeBtn, &SettingPop::ClosePopup);
  wire(restorePurchaseBtn, nullptr);
  wire(musicBtn, &SettingPop::TogglesMusicBtn);
  wire(soundBtn, &SettingPop::TogglesSoundBtn);
  wire(vibrateBtn, &SettingPop::TogglesVibrateBtn);
  onShow = [self] {
    if (self) self->OpenSequence();
  };
}

void SettingPop::OpenSequence() {
  GameController::Instance->isPaused = true;
  if (!settingPopup) return;
  settingPopup->set_localScale({0, 0, 0});
  Tweens::DOScale(*settingPopup, 1.0f, 0.5f).SetEase(Ease::OutQuart);
}

void SettingPop::ClosePopup() {
  const Handle<SettingPop> self(this);
  // Play resumes only here, after the shrink, or at once when there is no popup transform to
  // animate.
  auto done = [self] {
    if (!self) return;
    GameController::Instance->isPaused = false;
    self->Hide();
  };
  if (!settingPopup) {
    done();
    return;
  }
  Tweens::DOScale(*settingPopup, 0.0f, 0.1f).SetEase(Ease::InQuad).OnComplete(done);
}

void SettingPop::ShowSwitch(Button* sw, bool on) {
  // All three children are needed, so a switch with fewer is left untouched instead of being half
  // updated.
  if (sw == nullptr || sw->transform().childCount() < 3) return;
  Transform& t = sw->transform();
  t.GetChild(0)->gameObject().SetActive(!on);
  t.GetChild(1)->gameObject().SetActive(on);
  // The knob slides between x -63 (off) and 63 (on) in 0.2 s, while the two looks swap at once.
  DOAnchorPosX(RectOf(t.GetChild(2)->gameObject()), on ? 63.0f : -63.0f, 0.2f);
}

void SettingPop::TogglesMusicBtn() {
  AudioController& audio = *AudioController::Instance;
  audio.ToggleMusic();
  // The flag is read after the toggle, so the switch shows the state the controller really holds.
  // The sound and vibration handlers follow the same order.
  ShowSwitch(musicBtn.Get(), audio.isMusicOn);
}

void SettingPop::TogglesSoundBtn() {
  AudioController& audio = *AudioController::Instance;
  audio.ToggleSFX();
  ShowSwitch(soundBtn.Get(), audio.isSFXOn);
}

void SettingPop::TogglesVibrateBtn() {
  AudioController& audio = *AudioController::Instance;
  audio.ToggleVibration();
  ShowSwitch(vibrateBtn.Get(), audio.isVibrationOn);
}

}  // namespace ls::game
