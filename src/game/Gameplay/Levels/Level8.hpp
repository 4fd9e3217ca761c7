// Level8: the eighth level. The vehicle is washed on the lift, driven out and back in, ground
// and painted; in a wider close-up it is foamed and wiped, then fitted out from nine
// pick-and-confirm loops in turn: lights, barrier, signal, stretcher, extinguisher, kit, paint
// scheme, siren and tyres. The level ends in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::game {

class Level8 : public ComponentT<Level8, BaseLevel> {
 public:
  Wash wash;
  Filler grinding;
  Filler paint;
  Wash foam;
  Filler wipe;
  std::vector<std::string> lightNames, endLightNames;
  std::vector<std::string> barrierNames;
  std::vector<std::string> signalNames, endSignalNames;
  std::vector<std::string> stretcherNames;
  std::vector<std::string> extinguisherNames;
  std::vector<std::string> kitNames;
  std::vector<std::string> paintNames;
  std::vector<std::string> sirenNames, endSirenNames;
  std::vector<std::string> tireNames;
  Handle<SkeletonAnimation> barrierAnim, signalAnim, stretcherAnim, extinguisherAnim, kitAnim, paintAnim,
      sirenAnim, tireAnim;
  AudioClipPtr lightPlace;
  AudioClipPtr boxplaceSFX;  // a prop's pick when it has no sound of its own
  AudioClipPtr barrierSFX, signalSFX, stretcherSFX, extinguisherSFX, kitSFX, paintSFX;
  AudioClipPtr sirenSFX;
  AudioClipPtr typeplaceSFX;

  void Start() override;
  void Update() override;
  void Step1();
  void Step2();
  void Step3();
  void Step4();
  void Step5();
  void LoopLight();
  void LoopBarrier();
  void LoopSignal();
  void LoopStretcher();
  void LoopExtinguisher();
  void LoopKit();
  void LoopPaint();
  void LoopSiren();
  void LoopTire();

 private:
  // One fitting loop: the choice from option icon list `icons` playing names[i] on `target`
  // (shown at the pick unless it already is), the pick sound, an optional end animation at the
  // animation's completion, and `next` after the confirm.
  struct Fitting {
    Handle<SkeletonAnimation> target;
    const std::vector<std::string>* names = nullptr;
    const std::vector<std::string>* endNames = nullptr;
    bool endLoops = false;
    int icons = 0;
    AudioClipPtr sound;
  };
  void OpenLoop(const Fitting& fitting, std::function<void()> next);
  // The prop's own pick sound, else boxplaceSFX.
  AudioClipPtr PropSound(const AudioClipPtr& own) const { return own ? own : boxplaceSFX; }
  void OnKitConfirmed();
};

}  // namespace ls::game
