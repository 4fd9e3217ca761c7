#include "game/UI/Splash.hpp"

#include "game/Ads/AdsController.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/UI/UiTweens.hpp"

namespace ls::game {

void Splash::Start() {
  StartRoutine(FirstFrame());
  StartRoutine(PrefetchMain());
}

Routine Splash::PrefetchMain() {
  // Not before the first frame is out: it needs none of this.
  co_await NextFrame();
  if (!prefetch_.Begin(engine(), "Main")) co_return;
  // 2 ms a frame: the whole list takes a few dozen of the loading bar's 600 frames.
  while (!prefetch_.Step(0.002)) co_await NextFrame();
}

Routine Splash::FirstFrame() {
  float waitTime = 5.0f;
  while (!(AdsController::Instance && AdsController::Instance->isInitialized) && waitTime > 0.0f) {
    waitTime -= engine().time().deltaTime();
    co_await NextFrame();
  }
  if (AudioController* audio = AudioController::Instance.Get()) audio->PlayMusic(0, true);
  StartRoutine(LoadingSplash());
  if (loadingText) DOFade(*loadingText, 0.3f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

Routine Splash::LoadingSplash() {
  float time = 0.0f;
  while (time < loadingTime) {
    time += engine().time().deltaTime();
    const float f = Mathf::Clamp01(time / loadingTime);
    if (fillAmountLoading) fillAmountLoading->fillAmount = f;
    if (carClean) carClean->fillAmount = f;
    co_await NextFrame();
  }
  co_await WaitSeconds(1.0f);
  engine().scenes().LoadScene("Main");
}

}  // namespace ls::game
