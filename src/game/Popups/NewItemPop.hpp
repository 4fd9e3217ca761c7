// NewItemPop: presents the item won by the level just finished. Claim asks for a rewarded advert
// (the popup closes only when it was watched); skip closes at once. OnHide runs once, when closed.
#pragma once

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/UI/BasePanel.hpp"

namespace ls::game {

class NewItemPop : public ComponentT<NewItemPop, BasePanel> {
 public:
  Handle<RectTransform> banner;
  Handle<Text> itemName;
  Handle<Image> itemIcon;
  Handle<Image> lightImg;
  Handle<Button> claimAdsBtn;
  std::function<void()> OnHide;

  void Init() override;
  void ShowSequence();
  void ShowAnim(bool show);
  void OnClaim();
  void OnSkip();
  // Closes at once, without the slide and without OnHide (the win panel closing with it, a pick
  // in the level-selection popup): the banner and the claim button go back to their hidden rest.
  void CloseNow();
  Button* skipBtn() const;
  bool closing() const { return closing_; }

 private:
  bool closing_ = false;
};

}  // namespace ls::game
