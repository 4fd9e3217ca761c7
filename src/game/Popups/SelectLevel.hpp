// SelectLevel: lets the player pick one of the authored levels once they are all done; it can be
// opened in the middle of a level, which the pick then ends without a win. Open pauses play.
#pragma once

#include <vector>

#include "engine/ui/button.hpp"
#include "game/UI/BasePanel.hpp"

namespace ls::game {

class SelectLevel : public ComponentT<SelectLevel, BasePanel> {
 public:
  std::vector<Handle<Button>> btns;
  Handle<Transform> selectLevelPopup;
  Handle<Button> closeBtn;

  void Init() override;
  void OpenSequence();
  void BtnLevelClick(int i);
  void OnClickBackBtn();
};

}  // namespace ls::game
