/*
 * Wires the top-bar buttons, shows the money from the player record and plays the cover fade, the
 * coin reward and the confetti. A reward runs as a chain: GoldChangeEffect fixes the start and end
 * totals and launches pooled coins, each arriving coin reports to CoinLanded, and CountGold then
 * runs the figure up and stores it. The chain shares countingStarted_ and lastCoinSound_, which
 * must be reset before a new batch flies. Tween callbacks and button listeners hold handles and
 * test them, because they can fire after their object is gone.
 */
#include "game/Controllers/UIController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Popups/SelectLevel.hpp"
#include "game/Popups/SettingPop.hpp"
#include "game/SmartPool/SmartPool.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

namespace {
constexpr float kCoinSoundCooldown = 0.1f;
constexpr int kCoins = 10;
}  // namespace

void UIController::Start() {
  RefreshChoseLevelButton();
  if (mainPanel) mainPanel->Show();
  UpdateMoney();
  const Handle<UIController> self(this);
  if (settingsBtn) settingsBtn->onClick.AddListener([self] { if (self) self->OnClickSettingBtn(); });
  if (removeAdsBtn) removeAdsBtn->onClick.AddListener([self] { if (self) self->OnClickRemoveAdsBtn(); });
  if (choseLevelBtn) choseLevelBtn->onClick.AddListener([self] { if (self) self->OnClickLevelBtn(); });
}

// Start calls this once and no per-frame update follows the phase, so a phase change needs another
// call. Without a button or a game controller the button keeps its current state.
void UIController::RefreshChoseLevelButton() {
  if (!choseLevelBtn || !GameController::Instance) return;
  choseLevelBtn->gameObject().SetActive(GameController::Instance->IsEndlessPhase());
}

void UIController::UpdateMoney() {
  if (moneyTxt) moneyTxt->text = std::to_string(DataController::Instance->playerData.money);
}

void UIController::Transition(std::function<void()> callback) {
  Image* cover = transition.Get();
  // With no cover to fade, the callback runs at once, so the caller's flow still goes on.
  if (cover == nullptr) {
    if (callback) callback();
    return;
  }
  cover->gameObject().SetActive(true);
  const Handle<Image> h(cover);
  const float t = transitionTime;
  // The callback runs before the cover's handle is tested, so it is called even if the cover has
  // been destroyed. With transitionTime at 1 it runs after 1 s, and the cover is switched off
  // after 2 s.
  DOFade(*cover, 1.0f, t).OnComplete([h, t, cb = std::move(callback)] {
    if (cb) cb();
    if (!h) return;
    DOFade(*h, 0.0f, t).OnComplete([h] {
      if (h) h->gameObject().SetActive(false);
    });
  });
}

void UIController::ClickFeedback() {
  AudioController& audio = *AudioController::Instance;
  audio.VibrateOnce(100);
  audio.PlaySFX(audio.ButtonClick, VFXPlayMode::OneShot);
}

void UIController::OnClickSettingBtn() {
  ClickFeedback();
  if (settingPop) settingPop->Show();
}

void UIController::OnClickRemoveAdsBtn() { ClickFeedback(); }

void UIController::OnClickLevelBtn() {
  ClickFeedback();
  if (selectLevelPop) selectLevelPop->Show();
}

void UIController::GoldChangeEffect(Transform& startPos, Transform& endPos) {
  // A count-up left from an earlier call would keep writing its own figures over this one, so it
  // is stopped before the record is read.
  StopAllRoutines();
  const int startMoney = DataController::Instance->playerData.money;
  // Both totals are fixed here and travel with every coin: a record of 120 counts from 120 to 170.
  const int endMoney = SaturatingAdd(startMoney, kReward);
  countingStarted_ = false;
  // A time far in the past lets the first landing pass the cooldown test.
  lastCoinSound_ = -999.0f;
  Transform* holder = moneyHolder.Get();
  // The holder's first child serves as the coin template, so the holder needs at least one child.
  if (holder == nullptr || holder->childCount() == 0 || !SmartPool::Instance) return;
  GameObject& coinTemplate = holder->GetChild(0)->gameObject();
  const Vec3 from = startPos.position();
  const Handle<Transform> target(endPos);
  const Handle<UIController> self(this);
  Random& rnd = engine().random();
  for (int i = 0; i < kCoins; ++i) {
    GameObject* coin = SmartPool::Instance->Spawn(coinTemplate, holder);
    if (coin == nullptr) continue;
    coin->transform().set_position(from);
    const Vec3 scatter{from.x + rnd.Range(-2.0f, 2.0f), from.y + rnd.Range(-2.0f, 2.0f), 0.0f};
    // The random second leg spreads the landings: after the 0.5 s scatter, a coin arrives between
    // 1 and 2 s after its launch.
    const float flight = rnd.Range(0.5f, 1.5f);
    const Handle<GameObject> hc(coin);
    Tweens::DOMove(coin->transform(), scatter, 0.5f).OnComplete([hc, target, flight, self, startMoney, endMoney] {
      if (!hc || !target) return;
      // The target's position is read when this leg starts, so a target that moved during the
      // scatter is still met.
      Tweens::DOMove(hc->transform(), target->position(), flight).OnComplete([hc, self, startMoney, endMoney] {
        if (self) self->CoinLanded(hc, startMoney, endMoney);
      });
    });
  }
}

void UIController::CoinLanded(Handle<GameObject> coin, int startMoney, int endMoney) {
  if (!countingStarted_) {
    countingStarted_ = true;
    StartRoutine(CountGold(startMoney, endMoney, 1.0f));
  }
  const float now = engine().time().time();
  // Landings at 1.00, 1.04 and 1.12 s sound only for the first and the third, since the gap is
  // measured from the last sound played.
  if (now - lastCoinSound_ > kCoinSoundCooldown) {
    AudioController& audio = *AudioController::Instance;
    audio.PlaySFX(audio.Money, VFXPlayMode::OneShot);
    lastCoinSound_ = now;
  }
  if (GameObject* c = coin.Get(); c != nullptr && SmartPool::Instance) SmartPool::Instance->Despawn(*c);
}

// Interpolates by elapsed time, one step per frame: from 100 to 150 over 1 s, the text reads 125
// at 0.5 s. The record changes only after the loop, so a routine stopped early leaves it as it
// was. A duration of 0 skips the loop and stores the end at once.
Routine UIController::CountGold(int start, int end, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    const float f = Mathf::Clamp01(timer / duration);
    // Held between the two ends: near the int maximum the float sum rounds past the int range.
    const double counted = std::nearbyint(static_cast<float>(start) + static_cast<float>(end - start) * f);
    const int shown = static_cast<int>(std::clamp(counted, static_cast<double>(std::min(start, end)),
                                                  static_cast<double>(std::max(start, end))));
    if (moneyTxt) moneyTxt->text = std::to_string(shown);
    timer += engine().time().deltaTime();
    co_await NextFrame();
  }
  // The loop exits once the timer reaches the duration, so the exact end value still has to be
  // shown here.
  if (moneyTxt) moneyTxt->text = std::to_string(end);
  DataController::Instance->playerData.money = end;
}

void UIController::ConfetiEffect() {
  const Camera* cam = Camera::main(engine());
  const float size = cam != nullptr ? cam->orthographicSize : 0.0f;
  // The bursts play at full scale when the camera size equals camsize or 10, and at half scale for
  // any other size, including the 0 used when there is no camera.
  const bool atRest = size == DataController::Instance->camsize || size == 10.0f;
  const float s = atRest ? 1.0f : 0.5f;
  for (size_t i = 0; i < confettiVFX.size(); ++i)
    if (confettiVFX[i]) confettiVFX[i]->transform().set_localScale({i == 1 ? -s : s, s, s});
  AudioController& audio = *AudioController::Instance;
  audio.VibrateOnce(100);
  audio.PlaySFX(audio.particle, VFXPlayMode::OneShot);
  for (auto& c : confettiVFX)
    if (c) c->Play();
}

}  // namespace ls::game
