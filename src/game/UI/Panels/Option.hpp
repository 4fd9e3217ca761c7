// Option: one entry of the option row — an icon, whether it is locked behind a rewarded advert,
// and the pick action. A locked option's pick runs only after a rewarded advert reports success;
// a refused or failed advert leaves the row as it is.
#pragma once

#include <functional>

#include "engine/ui/ui_sprite.hpp"

namespace ls::game {

class Option {
 public:
  Option(bool isAd, SpriteRef icon, std::function<void()> onSelect);

  bool Ad() const { return ad; }
  const SpriteRef& Icon() const { return icon; }
  const std::function<void()>& OnSelect() const { return onSelect; }

  bool ad = false;
  SpriteRef icon;
  std::function<void()> onSelect;  // the wrapped pick action
};

}  // namespace ls::game
