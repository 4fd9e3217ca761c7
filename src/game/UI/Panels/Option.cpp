/*
 * Builds the wrapped action at construction, so onSelect stays callable even when select is empty.
 * The advert controller is looked up at pick time; without one the pick does nothing.
 */
#include "game/UI/Panels/Option.hpp"

#include "game/Ads/AdsController.hpp"

namespace ls::game {

Option::Option(bool isAd, SpriteRef icon_, std::function<void()> select) : ad(isAd), icon(std::move(icon_)) {
  if (!ad) {
    onSelect = [select = std::move(select)] {
      if (select) select();
    };
    return;
  }
  onSelect = [select = std::move(select)] {
    AdsController* ads = AdsController::Instance.Get();
    if (ads == nullptr) return;
    ads->engine().log().Warning("Showing rewarded...");
    ads->ShowRewarded([select](bool watched) {
      if (watched && select) select();
    });
  };
}

}  // namespace ls::game
