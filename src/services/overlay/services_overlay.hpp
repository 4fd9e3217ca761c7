// ServicesOverlay: draws what the SDK stand-ins put over the game: the full-screen advert (a
// backdrop, the creative card, the countdown bar, the close button once it may be pressed), the
// banner strip, native cards, the collapse advert and the rating dialog. It is one Renderable on an
// object that survives scene loads, sorted above the game and below the ImGui overlay. Everything
// is flat coloured geometry in the logical screen's pixels, scaled to the target, with the words a
// person needs to read it (see OverlayText): the advert's format, advertiser and countdown,
// "Reward granted", the native cards' titles and buttons, the dialog's title, stars and buttons.
// The boxes are the ones the stand-ins expose for input, so what is drawn is what can be pressed.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/renderable.hpp"

namespace ls {
class Engine;
}

namespace ls::services {

class OverlayText;

class ServicesOverlay : public ComponentT<ServicesOverlay, Renderable> {
 public:
  ServicesOverlay();
  ServicesOverlay(const ServicesOverlay& o);  // a copy makes its own captions
  ~ServicesOverlay() override;
  void Draw(RenderContext& ctx) override;

 private:
  std::unique_ptr<OverlayText> text_;
};

// Whether a press at this screen point (bottom-left origin, logical pixels) lands on something the
// stand-ins show: anywhere while a full-screen advert or the rating dialog is open, otherwise
// inside the banner, a native card or the collapse advert. The game's pointer routing and UI
// ignore such presses, as the adverts' own views take them on a phone.
bool ServicesOverlayHit(Engine& engine, Vec2 screenPoint);

// Where a person would tap now to get past what the stand-ins show, for the built-in player:
// the full-screen advert's close button once it shows (for a rewarded advert, only after the
// reward when the `--ads` setting `watch` is on), the collapse advert's close button once it
// shows, or the rating dialog's "Not now". Empty while nothing is to be pressed yet (or at all).
std::optional<Vec2> OverlayDismissPoint(Engine& engine);

// Creates the overlay's object (named "ServicesOverlay", kept across scene loads).
void AddServicesOverlay(Engine& engine);

}  // namespace ls::services
