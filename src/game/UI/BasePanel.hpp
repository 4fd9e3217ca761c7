// BasePanel: the base of every panel and popup — a screen that initialises itself lazily on its
// first Show. Show activates the panel's object and runs onShow (every time, also on a panel that
// is already showing); Hide runs onHide instead of hiding when one is set.
#pragma once

#include <functional>

#include "engine/core/engine.hpp"

namespace ls::game {

class DataController;
class UIController;
class GameController;
class BGController;
class AudioController;

class BasePanel : public Component {
 public:
  Handle<DataController> dataCtrl;
  Handle<UIController> uiCtrl;
  Handle<GameController> gameCtrl;
  Handle<BGController> bgCtrl;
  Handle<AudioController> audioCtrl;
  std::function<void()> onShow;
  std::function<void()> onHide;
  bool init = false;

  BasePanel() = default;
  // A copy starts uninitialised: its callbacks captured the original.
  BasePanel(const BasePanel& o) : Component(o) {}

  bool isShowing() const { return gameObject().activeSelf(); }
  virtual void Show();
  virtual void Hide();
  virtual void Init();
  bool WantsUpdate() const override { return false; }

 protected:
  // The press feedback every panel button gives first: a short vibration and the click.
  void PressFeedback() const;
};

}  // namespace ls::game
