/*
 * Builds a fresh ScreenState on each read from three sources in turn: service overlays, the game's
 * panels, and the live level. The readers fill in only what they find, so whatever is absent keeps
 * the empty value that Clear gave it. Steps are found through the type registry: ListSteps walks
 * the level script's registered fields and AddStep sorts out which of them are steps.
 */
#include "autoplay/screen_reader.hpp"

#include <typeindex>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "game/Gameplay/Steps/AirPump.hpp"
#include "game/Gameplay/Steps/BrushMachine.hpp"
#include "game/Gameplay/Steps/DryMachine.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Hammer.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "game/Gameplay/Steps/Wash.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"
#include "game/Gameplay/Steps/Weld.hpp"
#include "game/Popups/NewItemPop.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"
#include "services/review/review.hpp"

namespace ls::autoplay {

namespace {

ScreenBox FromRect(const services::ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

// An empty result means the button is not offered, whether the UI system or button is missing or
// TappableBox gives no box.
std::optional<ScreenBox> Tappable(const UiSystem* ui, const Button* b) {
  if (ui == nullptr || b == nullptr) return std::nullopt;
  return TappableBox(*ui, *b);
}

}  // namespace

namespace {

// A field of one of the step kinds the player has a strategy for, under its registered name.
template <class Step>
bool AddKnown(std::type_index type, const char* name, void* value, std::vector<StepView>& out) {
  // The type must match exactly, because `value` is untyped and the cast below is valid only for
  // an object of that very type.
  if (type != typeid(Step)) return false;
  // Cast to Step first, then to BaseStep: going straight from void* to the base would give a wrong
  // address if the base part does not sit at the start of the object.
  out.push_back({name, static_cast<game::BaseStep*>(static_cast<Step*>(value))});
  return true;
}

// One registered field of a level script that may hold a step: a step the player can work gets
// its object; a step kind it has no player for is listed by name only.
void AddStep(const TypeRegistry& types, std::type_index type, void* value, std::vector<StepView>& out) {
  // The chain stops at the first match, so a field adds one view at most.
  if (AddKnown<game::Wash>(type, "Wash", value, out) || AddKnown<game::Filler>(type, "Filler", value, out) ||
      AddKnown<game::Weld>(type, "Weld", value, out) || AddKnown<game::Hammer>(type, "Hammer", value, out) ||
      AddKnown<game::TrashCollect>(type, "TrashCollect", value, out) ||
      AddKnown<game::AirBlow>(type, "AirBlow", value, out) ||
      AddKnown<game::Scrape>(type, "Scrape", value, out) ||
      AddKnown<game::AirPump>(type, "AirPump", value, out) ||
      AddKnown<game::WashMachine>(type, "WashMachine", value, out) ||
      AddKnown<game::BrushMachine>(type, "BrushMachine", value, out) ||
      AddKnown<game::DryMachine>(type, "DryMachine", value, out))
    return;
  // Every step kind is registered with the step base's fields.
  const TypeInfo* info = types.Find(type);
  // Having both fields is what marks a type as a step; other registered fields of the level are
  // passed over. The null pointer keeps such a step from ever being taken as the executing one.
  if (info != nullptr && info->FindField(types, "executing") != nullptr &&
      info->FindField(types, "finishAnim") != nullptr)
    out.push_back({info->name, nullptr});
}

}  // namespace

bool ListSteps(const TypeRegistry& types, game::BaseLevel& level, std::vector<StepView>& out,
               std::vector<const FieldInfo*>* fields) {
  const TypeInfo* info = types.Find(typeid(level));
  if (info == nullptr || !info->fromComponent) return false;
  // Field addresses are worked out from the registered type's own pointer, so the base pointer has
  // to be converted before any f->address call.
  void* self = info->fromComponent(&level);
  if (self == nullptr) return false;
  std::vector<const FieldInfo*> own;
  std::vector<const FieldInfo*>& list = fields != nullptr ? *fields : own;
  // AppendAllFields adds to the list, so a reused buffer must be emptied first. `out` is not
  // cleared here: its entries are appended to whatever the caller left in it.
  list.clear();
  info->AppendAllFields(types, list);
  for (const FieldInfo* f : list) {
    void* field = f->address(self);
    if (f->vector != nullptr) {
      // Each element becomes an entry of its own: a vector of three steps followed by a single
      // step gives four views, so a position in `out` is not a field number.
      const size_t n = f->vector->size(field);
      for (size_t i = 0; i < n; ++i) AddStep(types, f->vector->element, f->vector->at(field, i), out);
    } else {
      AddStep(types, f->type, field, out);
    }
  }
  return true;
}

// The buffers are moved out before the whole state is overwritten and put back emptied. Any member
// not listed here returns to its default through the assignment.
void ScreenState::Clear() {
  std::vector<OptionView> keptOptions = std::move(options);
  std::vector<StepView> keptSteps = std::move(steps);
  std::string keptName = std::move(levelName);
  *this = ScreenState();
  keptOptions.clear();
  keptSteps.clear();
  keptName.clear();
  options = std::move(keptOptions);
  steps = std::move(keptSteps);
  levelName = std::move(keptName);
}

ScreenState ScreenReader::Read() {
  ScreenState s;
  Read(s);
  return s;
}

void ScreenReader::Read(ScreenState& s) {
  // Must come first: options and steps are appended to, and flags left from the last frame would
  // otherwise stay set.
  s.Clear();
  ReadServices(s);
  ReadPanels(s);
  ReadLevel(s);
}

void ScreenReader::ReadServices(ScreenState& s) const {
  if (const auto* review = engine_.GetSystem<services::Review>(); review != nullptr && review->dialog()) {
    const services::RatingDialog& d = *review->dialog();
    // Index 4 is the fifth star. Only one of the two boxes is set per read, so the star is picked
    // before submit is offered.
    if (d.stars == 0)
      s.reviewStar = FromRect(d.starRects[4]);
    else
      s.reviewSubmit = FromRect(d.submit);
  }
  if (const auto* m = engine_.GetSystem<services::Mediation>(); m != nullptr && m->overlay()) {
    const services::AdOverlay& o = *m->overlay();
    AdvertView a;
    a.rewarded = o.format == services::AdFormat::Rewarded;
    a.rewardGranted = o.rewardGranted;
    // The advert is reported even without a close box, which lets the policy wait instead of
    // tapping what lies under it.
    if (o.CloseVisible()) a.close = FromRect(o.closeButton);
    s.advert = a;
  }
  if (const auto* plugin = engine_.GetSystem<android::NativeAdPlugin>();
      plugin != nullptr && plugin->collapse()) {
    s.collapseShowing = true;
    if (plugin->collapse()->CloseVisible()) s.collapseClose = FromRect(plugin->collapse()->closeButton);
  }
}

void ScreenReader::ReadPanels(ScreenState& s) const {
  const UiSystem* ui = engine_.GetSystem<UiSystem>();
  const game::UIController* uc = game::UIController::Instance.Get();
  if (uc == nullptr) return;
  if (const game::GameplayPanel* gp = uc->gameplayPanel.Get(); gp != nullptr && gp->isShowing()) {
    if (gp->OptionsShown()) {
      for (size_t k = 0; k < gp->options.size(); ++k) {
        const std::optional<ScreenBox> box = Tappable(ui, gp->options[k].Get());
        // A button that cannot be tapped is left out but the others keep their index: if option 0
        // is blocked, the list may hold 1 and 2.
        if (!box) continue;
        // The icon list may be shorter than the options or hold empty entries; an option without
        // an active badge counts as free.
        const bool ad = k < gp->adsIcons.size() && gp->adsIcons[k] && gp->adsIcons[k]->activeSelf();
        s.options.push_back({static_cast<int>(k), ad, *box});
      }
    }
    if (gp->DoneShown()) s.done = Tappable(ui, gp->doneBtn.Get());
  }
  if (const game::WinPanel* wp = uc->winPanel.Get(); wp != nullptr && wp->isShowing()) {
    s.winShowing = true;
    if (wp->nextReady()) s.next = Tappable(ui, wp->nextBtn.Get());
  }
  if (const game::NewItemPop* pop = uc->newItemPop.Get(); pop != nullptr && pop->isShowing()) {
    s.newItemShowing = true;
    // While the popup closes it still counts as showing but offers no button, so the policy waits
    // and keeps its try count.
    if (!pop->closing()) {
      s.claim = Tappable(ui, pop->claimAdsBtn.Get());
      s.skip = Tappable(ui, pop->skipBtn());
    }
  }
  if (const game::MainPanel* mp = uc->mainPanel.Get(); mp != nullptr && mp->isShowing()) {
    s.mainShowing = true;
    if (mp->startReady()) s.start = Tappable(ui, mp->startBtn.Get());
  }
}

void ScreenReader::ReadLevel(ScreenState& s) {
  const game::GameController* gc = game::GameController::Instance.Get();
  if (gc == nullptr || !gc->lvl) return;
  // Without a controller or a live level object, `level` stays null, which the policy requires
  // before it starts a level.
  s.level = gc->lvl->GetComponent<game::BaseLevel>();
  if (s.level == nullptr) return;
  // Without a DataController the number is 0, giving the name "Level0".
  const int authored =
      game::DataController::Instance ? game::DataController::Instance->playerData.actualLevel : 0;
  s.levelName.assign("Level");
  s.levelName += std::to_string(authored);
  s.levelKnown = ListSteps(engine_.types(), *s.level, s.steps, &fields_);
  // The first executing step in field order wins; if none is, the index stays -1 and Executing()
  // returns null.
  for (size_t i = 0; i < s.steps.size(); ++i)
    if (s.steps[i].step != nullptr && s.steps[i].step->executing) {
      s.executing = static_cast<int>(i);
      break;
    }
}

}  // namespace ls::autoplay
