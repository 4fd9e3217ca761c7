// UIController: owns the three panels, the three popups and the top bar; provides the screen
// transition, the coin flight with the money count-up that pays a level's reward, and the confetti.
//   Transition(cb): the cover fades in over transitionTime, cb runs while covered, it fades out.
//   GoldChangeEffect(start, end): ten coins scatter and fly to the money icon; the first to land
//   starts CountGold, which writes the new total into the record at its end.
#pragma once

#include <vector>
#include <functional>

#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/Controllers/Singleton.hpp"

namespace ls::game {

class MainPanel;
class GameplayPanel;
class WinPanel;
class SettingPop;
class NewItemPop;
class SelectLevel;

class UIController : public Singleton<UIController> {
 public:
  static constexpr int kReward = 50;

  Handle<MainPanel> mainPanel;
  Handle<GameplayPanel> gameplayPanel;
  Handle<WinPanel> winPanel;
  std::vector<Handle<ParticleSystem>> confettiVFX;  // [0] as placed, [1] mirrored
  Handle<Button> settingsBtn, removeAdsBtn, choseLevelBtn;
  Handle<Text> moneyTxt;
  Handle<Image> transition;
  float transitionTime = 1.0f;
  Handle<Transform> moneyHolder;
  Handle<Transform> iconMoney;
  Handle<SettingPop> settingPop;
  Handle<NewItemPop> newItemPop;
  Handle<SelectLevel> selectLevelPop;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void UpdateMoney();
  void Transition(std::function<void()> callback);
  void OnClickSettingBtn();
  void OnClickRemoveAdsBtn();
  void OnClickLevelBtn();
  void GoldChangeEffect(Transform& startPos, Transform& endPos);
  Routine CountGold(int start, int end, float duration);
  void ConfetiEffect();
  // Shows the choose-level button only in the endless phase.
  void RefreshChoseLevelButton();

 private:
  void ClickFeedback();
  void CoinLanded(Handle<GameObject> coin, int startMoney, int endMoney);
  bool countingStarted_ = false;
  float lastCoinSound_ = -999.0f;
};

}  // namespace ls::game
