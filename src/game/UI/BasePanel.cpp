/*
 * Show runs the virtual Init once, before the object is activated and onShow is called, so an
 * override can still set onShow there and have it run on that same first Show.
 */
#include "game/UI/BasePanel.hpp"

#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void BasePanel::Show() {
  if (!init) {
    // Set before the call, so a Show made from inside Init does not start it again.
    init = true;
    Init();
  }
  gameObject().SetActive(true);
  engine().trace().Event("panel", {{"name", gameObject().name}, {"action", "show"}});
  if (onShow) onShow();
}

void BasePanel::Hide() {
  // With onHide set, deactivating the object and tracing it are left to the callback.
  if (onHide) {
    onHide();
    return;
  }
  gameObject().SetActive(false);
  engine().trace().Event("panel", {{"name", gameObject().name}, {"action", "hide"}});
}

void BasePanel::Init() {
  dataCtrl = DataController::Instance;
  uiCtrl = UIController::Instance;
  gameCtrl = GameController::Instance;
  bgCtrl = BGController::Instance;
  audioCtrl = AudioController::Instance;
}

void BasePanel::PressFeedback() const {
  if (AudioController* a = AudioController::Instance.Get()) {
    a->VibrateOnceShort();
    a->PlaySFX(a->ButtonClick, VFXPlayMode::OneShot);
  }
}

}  // namespace ls::game
