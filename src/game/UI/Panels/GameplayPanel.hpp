// GameplayPanel: the overlay shown while a level is played — the step bar at the top (up to four
// slots with an icon, a progress fill and a check mark), the option row at the bottom and the done
// button at the side. Each part slides in and out on its own over 0.5 s.
//   step bar:   anchored Y -380 shown, 380 hidden (in the scene's StepBand, which is the panel's
//               top on 9:16 and follows the backgrounds' 9:16 middle on taller screens, inside a
//               RectMask that keeps it from being drawn over the top bar)
//   option row: anchored Y  150 shown, -500 hidden
//   done:       anchored X    0 shown, 215 hidden
// A tick of the fourth slot slides the step bar out by itself.
#pragma once

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/UI/BasePanel.hpp"
#include "game/UI/Panels/Option.hpp"

namespace ls::game {

class GameplayPanel : public ComponentT<GameplayPanel, BasePanel> {
 public:
  static constexpr float kSlide = 0.5f;

  Handle<RectTransform> stepHolder;
  Handle<RectTransform> optionHolder;
  std::vector<Handle<Transform>> steps;
  std::vector<Handle<Image>> progresses;
  std::vector<Handle<Image>> stepIcons;
  std::vector<Handle<GameObject>> checks;
  std::vector<Handle<Button>> options;
  std::vector<Handle<Image>> optionIcons;
  std::vector<Handle<GameObject>> adsIcons;
  Handle<Button> doneBtn;
  int currentStepProgress = 0;

  void Init() override;
  void ToggleSteps(bool show, const std::vector<SpriteRef>* icons);
  void UpdateProgress(float fillAmount);
  void UpdateProgressFake(float amout);
  void ToggleOptions(bool show, const std::vector<Option>* opt);
  void ToggleDone(bool show, std::function<void()> onClick);

  // What the built-in player and tests read: whether the option row and the done button are on
  // screen — the panel is up, the part was last slid in and (for the row) it holds a button. A
  // panel hidden with its row up (the level picker leaves a level mid-choice) shows neither.
  bool OptionsShown() const;
  bool DoneShown() const { return doneShown_ && gameObject().activeInHierarchy(); }

 private:
  bool optionsShown_ = false;
  bool doneShown_ = false;
  // The progress last written to the trace: a step reports its fill on every pointer move, and
  // only a change (or a new slot or level) is an event.
  int tracedSlot_ = -1;
  float tracedFill_ = -1.0f;
};

}  // namespace ls::game
