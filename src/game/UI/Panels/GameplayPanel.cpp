/*
 * Init collects the icons, badges, fills and check marks from the children of the authored buttons
 * and slots, and the Toggle and Update methods then reach them by index. currentStepProgress names
 * the slot being filled; ToggleSteps resets it and UpdateProgress advances it. Parts that are not
 * set are skipped, so a scene may leave some out.
 */
#include "game/UI/Panels/GameplayPanel.hpp"

#include "game/UI/UiTweens.hpp"

namespace ls::game {

namespace {
Image* ImageOn(Transform* t) { return t != nullptr ? t->gameObject().GetComponent<Image>() : nullptr; }
// Null for an index past the last child. ImageOn accepts that null, so a missing child ends as an
// empty handle that still holds its place in the list.
Transform* Child(Transform& t, int i) { return i < t.childCount() ? t.GetChild(i) : nullptr; }
}  // namespace

void GameplayPanel::Init() {
  BasePanel::Init();
  optionIcons.clear();
  adsIcons.clear();
  for (auto& b : options) {
    if (!b) continue;
    Transform& bt = b->transform();
    // The order of the children matters: a button has its icon first and its advert badge second.
    optionIcons.emplace_back(ImageOn(Child(bt, 0)));
    Transform* badge = Child(bt, 1);
    adsIcons.emplace_back(badge != nullptr ? &badge->gameObject() : nullptr);
  }
  stepIcons.clear();
  progresses.clear();
  checks.clear();
  for (auto& s : steps) {
    if (!s) continue;
    // A slot holds the icon, the check mark and the bar in that order, and the fill image is the
    // bar's first child.
    stepIcons.emplace_back(ImageOn(Child(*s, 0)));
    Transform* check = Child(*s, 1);
    checks.emplace_back(check != nullptr ? &check->gameObject() : nullptr);
    Transform* bar = Child(*s, 2);
    progresses.emplace_back(ImageOn(bar != nullptr ? Child(*bar, 0) : nullptr));
  }
  const Handle<GameplayPanel> self(this);
  // Showing the panel puts all three parts away, so whoever wants one on screen must toggle it
  // after Show.
  onShow = [self] {
    if (!self) return;
    self->ToggleSteps(false, nullptr);
    self->ToggleOptions(false, nullptr);
    self->ToggleDone(false, nullptr);
  };
}

void GameplayPanel::ToggleSteps(bool show, const std::vector<SpriteRef>* icons) {
  if (!show) {
    if (stepHolder) DOAnchorPosY(*stepHolder, 380.0f, kSlide);
    return;
  }
  currentStepProgress = 0;
  // No slot is -1, so the first progress of the new level is traced even if slot and fill equal
  // the last ones.
  tracedSlot_ = -1;
  if (stepHolder) DOAnchorPosY(*stepHolder, -380.0f, kSlide);
  for (size_t k = 0; k < steps.size(); ++k) {
    if (k < checks.size() && checks[k]) checks[k]->SetActive(false);
    if (!steps[k]) continue;
    // With three icons and four slots, the first three slots are shown and the fourth is
    // deactivated; null icons deactivate them all.
    if (icons != nullptr && k < icons->size()) {
      if (k < stepIcons.size() && stepIcons[k]) stepIcons[k]->sprite = (*icons)[k];
      steps[k]->gameObject().SetActive(true);
      if (k < progresses.size() && progresses[k]) progresses[k]->fillAmount = 0.0f;
    } else {
      steps[k]->gameObject().SetActive(false);
    }
  }
}

void GameplayPanel::UpdateProgress(float fillAmount) {
  const size_t k = static_cast<size_t>(currentStepProgress);
  if (k < progresses.size() && progresses[k]) progresses[k]->fillAmount = fillAmount;
  Trace& trace = engine().trace();
  if (trace.wanted() && (currentStepProgress != tracedSlot_ || fillAmount != tracedFill_)) {
    tracedSlot_ = currentStepProgress;
    tracedFill_ = fillAmount;
    trace.Event("progress", {{"slot", currentStepProgress}, {"fill", fillAmount}});
  }
  // A full fill ticks this slot and moves on, so the next call writes to the following one.
  // Ticking slot 3 makes the count 4, which slides the bar out.
  if (fillAmount >= 1.0f) {
    if (k < checks.size() && checks[k]) checks[k]->SetActive(true);
    ++currentStepProgress;
    if (currentStepProgress >= 4) ToggleSteps(false, nullptr);
  }
}

// Only animates the fill towards a value: even at 1 it neither ticks the slot nor advances, which
// is left to UpdateProgress.
void GameplayPanel::UpdateProgressFake(float amout) {
  const size_t k = static_cast<size_t>(currentStepProgress);
  if (k < progresses.size() && progresses[k]) DOFillAmount(*progresses[k], amout, 0.5f);
  engine().trace().Event("progress", {{"slot", currentStepProgress}, {"preview", amout}});
}

void GameplayPanel::ToggleOptions(bool show, const std::vector<Option>* opt) {
  optionsShown_ = show;
  if (!show) {
    if (optionHolder) DOAnchorPosY(*optionHolder, -500.0f, kSlide);
    return;
  }
  if (optionHolder) DOAnchorPosY(*optionHolder, 150.0f, kSlide);
  const Handle<GameplayPanel> self(this);
  for (size_t k = 0; k < options.size(); ++k) {
    Button* b = options[k].Get();
    if (b == nullptr) continue;
    if (opt == nullptr || k >= opt->size()) {
      b->gameObject().SetActive(false);
      continue;
    }
    const Option& o = (*opt)[k];
    if (k < optionIcons.size() && optionIcons[k]) optionIcons[k]->sprite = o.Icon();
    if (k < adsIcons.size() && adsIcons[k]) adsIcons[k]->SetActive(o.Ad());
    // The buttons are reused from row to row; without this a press would also run the choices of
    // earlier rows.
    b->onClick.RemoveAllListeners();
    // The listener keeps its own copy of the callback, so the option list need not outlive this
    // call.
    b->onClick.AddListener([self, select = o.OnSelect()] {
      if (!self) return;
      self->PressFeedback();
      if (select) select();
    });
    b->gameObject().SetActive(true);
  }
}

bool GameplayPanel::OptionsShown() const {
  if (!optionsShown_ || !gameObject().activeInHierarchy()) return false;
  // The flag alone is not enough: a row slid in with no options has all its buttons deactivated.
  for (const Handle<Button>& b : options)
    if (b && b->gameObject().activeInHierarchy()) return true;
  return false;
}

void GameplayPanel::ToggleDone(bool show, std::function<void()> onClick) {
  doneShown_ = show;
  if (Button* b = doneBtn.Get()) {
    if (auto* img = b->gameObject().GetComponent<Image>())
      DOAnchorPosX(RectOf(*img), show ? 0.0f : 215.0f, kSlide);
    // Done on hiding too, so a press while the button slides out no longer reaches the old
    // callback.
    b->onClick.RemoveAllListeners();
    const Handle<GameplayPanel> self(this);
    b->onClick.AddListener([self, cb = std::move(onClick)] {
      if (!self) return;
      self->PressFeedback();
      if (cb) cb();
    });
  }
}

}  // namespace ls::game
