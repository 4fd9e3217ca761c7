// SettingPop: the music, sound and vibration switches. Open pauses play; closing resumes it.
// A switch's child 0 is its "off" look, child 1 its "on" look, child 2 the knob.
#pragma once

#include "engine/ui/button.hpp"
#include "game/UI/BasePanel.hpp"

namespace ls::game {

class SettingPop : public ComponentT<SettingPop, BasePanel> {
 public:
  Handle<Button> bgclose, closeBtn, restorePurchaseBtn, musicBtn, soundBtn, vibrateBtn;
  Handle<Transform> settingPopup;

  void Init() override;
  void OpenSequence();
  void ClosePopup();
  void TogglesMusicBtn();
  void TogglesSoundBtn();
  void TogglesVibrateBtn();

 private:
  void ShowSwitch(Button* sw, bool on);
};

}  // namespace ls::game
