// MainPanel: the home screen. Each show settles which level comes next, shows its number, drives the
// customer's vehicle in from the left with the customer beside it, pops a speech bubble with a random
// line and then the pulsing start button. The start button leads into the level under a transition.
#pragma once

#include <string>
#include <vector>

#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/UI/BasePanel.hpp"

namespace ls::game {

class MainPanel : public ComponentT<MainPanel, BasePanel> {
 public:
  std::vector<std::string> carData;        // vehicle skin per level (skeleton data asset)
  std::vector<std::string> characterData;  // customer per level
  Handle<Text> levelText;
  Handle<RectTransform> car;
  Handle<SkeletonGraphic> carBody;
  Handle<SkeletonGraphic> characterBody;
  Handle<RectTransform> dialogBox;
  Handle<Text> dialog;
  std::vector<std::string> dialogs;
  Handle<Button> startBtn;

  void Init() override;
  void ShowSequence();
  void OnPressStart();

  // The built-in player waits for this before pressing start.
  bool startReady() const;
};

}  // namespace ls::game
