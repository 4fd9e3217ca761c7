/*
 * Keeps at most one notice and drives it with one sequence, whose id is held in seq. The first
 * request builds the popup and caches its label rect and canvas group; later requests reuse them
 * until the sequence completes and destroys the popup.
 */
#include "game/UI/NoAdsToShow.hpp"

#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"

namespace ls::game {

void NoAdsToShow::ShowNoAdsPopup(float autoHideTime) {
  if (!currentPopup.IsAlive()) {
    if (!noAdsPopupPrefab.IsAlive()) {
      engine().log().Error("NoAdsToShow: no notice template (noAdsPopupPrefab) is set");
      return;
    }
    GameObject& popup = engine().Instantiate(*noAdsPopupPrefab, &transform());
    popup.SetActive(true);
    currentPopup = Handle<GameObject>(popup);
    Text* label = popup.GetComponentInChildren<Text>(true);
    RectTransform* r = label != nullptr ? dynamic_cast<RectTransform*>(&label->transform()) : nullptr;
    if (r == nullptr) {
      engine().log().Error("NoAdsToShow: the notice template '" + noAdsPopupPrefab->name +
                           "' holds no text label");
      // The handle is cleared along with the copy, so the next request starts again from the
      // template.
      engine().Destroy(popup);
      currentPopup.Reset();
      return;
    }
    rect = Handle<RectTransform>(r);
    CanvasGroup& g = popup.AddComponent<CanvasGroup>();
    g.alpha = 0.0f;
    canvasGroup = Handle<CanvasGroup>(g);
    r->set_anchoredPosition({0.0f, -100.0f});
  }
  // The old sequence has to go first: left running, its OnComplete would destroy the popup in the
  // middle of the restarted showing.
  if (Tweens::IsActive(engine(), seq)) Tweens::Kill(engine(), seq, false);
  Sequence& s = Tweens::Sequence(engine(), Handle<Object>(this));
  // An autoHideTime of 2 gives 0.3 + 2 + 0.3 = 2.6 seconds in all.
  s.Append(Tweens::DOFade(*canvasGroup, 1.0f, 0.3f).SetEase(Ease::OutQuad))
      .Join(Tweens::DOAnchorPosY(*rect, 0.0f, 0.3f).SetEase(Ease::OutQuad))
      .AppendInterval(autoHideTime)
      .Append(Tweens::DOFade(*canvasGroup, 0.0f, 0.3f).SetEase(Ease::InQuad))
      .Join(Tweens::DOAnchorPosY(*rect, -100.0f, 0.3f).SetEase(Ease::InQuad));
  Handle<NoAdsToShow> self(this);
  s.OnComplete([self] {
    if (!self.IsAlive() || !self->currentPopup.IsAlive()) return;
    self->engine().Destroy(*self->currentPopup);
    self->currentPopup.Reset();
    self->seq = {};
  });
  seq = s.id();
}

}  // namespace ls::game
