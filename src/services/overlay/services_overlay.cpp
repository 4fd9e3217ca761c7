/*
 * Paints the adverts and the rating dialog over the game, and answers where presses on them land.
 * ServicesOverlay::Draw reads the state held by Mediation, NativeAdPlugin and Review and passes it
 * to one drawing function per kind of item, all of which go through Painter. Nothing here changes
 * that state: ServicesOverlayHit and OverlayDismissPoint read the same objects on their own, so
 * they do not depend on Draw having run.
 */
#include "services/overlay/services_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"
#include "services/overlay/overlay_text.hpp"
#include "services/review/review.hpp"

namespace ls::services {

namespace {

// Draws rectangles given in logical screen pixels with a bottom-left origin.
class Painter {
 public:
  // sx_ and sy_ turn logical pixels into target pixels, so the screen size must not be zero. A
  // null text leaves the words out while the boxes are still drawn.
  Painter(RenderContext& ctx, OverlayText* text, float screenW, float screenH)
      : ctx_(ctx),
        text_(text),
        sx_(static_cast<float>(ctx.target.width()) / screenW),
        sy_(static_cast<float>(ctx.target.height()) / screenH),
        h_(screenH) {}

  void Rect(const ScreenRect& r, Color c) {
    // c is a copy, so the caller's constant keeps its own alpha.
    c.a *= ctx_.alpha;
    const float x0 = r.x * sx_, x1 = (r.x + r.w) * sx_;
    // The target's y runs downwards, so the top edge comes from r.y + r.h. With h_ 1000, y 100,
    // height 200 and scale 1, the box spans 700 to 900.
    const float y0 = (h_ - r.y - r.h) * sy_, y1 = (h_ - r.y) * sy_;
    const Vertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx_.target.DrawGeometry(nullptr, v, 4, idx, 6);
  }
  // A cross inside r, as the close buttons show it.
  void Cross(const ScreenRect& r, Color c) {
    c.a *= ctx_.alpha;
    // Half the width of a bar, measured sideways. For a box 100 wide the bar ends are centred at
    // 20 and 80 with t 10, so the cross spans 10 to 90 and stays inside r.
    const float t = r.w * 0.1f;
    for (int diag = 0; diag < 2; ++diag) {
      const float ax = r.x + r.w * 0.2f, bx = r.x + r.w * 0.8f;
      // The first pass rises from bottom left to top right, the second falls from top left to
      // bottom right.
      const float ay = diag == 0 ? r.y + r.h * 0.2f : r.y + r.h * 0.8f;
      const float by = diag == 0 ? r.y + r.h * 0.8f : r.y + r.h * 0.2f;
      auto P = [&](float x, float y) { return Vec2{x * sx_, (h_ - y) * sy_}; };
      const Vertex v[4] = {{P(ax - t, ay), c, {0, 0}},
                           {P(ax + t, ay), c, {0, 0}},
                           {P(bx + t, by), c, {0, 0}},
                           {P(bx - t, by), c, {0, 0}}};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      ctx_.target.DrawGeometry(nullptr, v, 4, idx, 6);
    }
  }

  // A caption centred in r, `size` logical pixels high at most (smaller when r is too narrow).
  void Words(const std::string& words, const ScreenRect& r, float size, Color c) {
    if (text_ == nullptr) return;
    // OverlayText wants target pixels from the top left, so the box is scaled and flipped as in
    // Rect. The letter size follows the vertical scale alone: size 30 at sy_ 1.5 asks for 45
    // pixels.
    const ScreenRect box{r.x * sx_, (h_ - r.y - r.h) * sy_, r.w * sx_, r.h * sy_};
    text_->Draw(ctx_.target, words, box, static_cast<int>(std::lround(size * sy_)), c, ctx_.alpha);
  }

 private:
  RenderContext& ctx_;
  OverlayText* text_ = nullptr;
  float sx_, sy_, h_;
};

constexpr Color kBackdrop{0.05f, 0.06f, 0.10f, 0.92f};
constexpr Color kCard{0.98f, 0.80f, 0.25f, 1.0f};
constexpr Color kCardDark{0.20f, 0.55f, 0.95f, 1.0f};
constexpr Color kButton{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kInk{0.10f, 0.10f, 0.14f, 1.0f};
constexpr Color kBar{0.35f, 0.85f, 0.45f, 1.0f};
constexpr Color kBanner{0.16f, 0.18f, 0.26f, 1.0f};
constexpr Color kStarOff{0.55f, 0.55f, 0.60f, 1.0f};
constexpr Color kStarOn{1.0f, 0.78f, 0.10f, 1.0f};
constexpr Color kStarWell{0.93f, 0.93f, 0.95f, 1.0f};
constexpr Color kWhiteInk{1.0f, 1.0f, 1.0f, 1.0f};
// Cards and the dialog are opaque: the game must not show through an advert.
constexpr Color kPaper{0.98f, 0.98f, 0.99f, 1.0f};

const char* FormatTitle(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "App open";
    default:
      return "Interstitial";
  }
}

// Whole seconds left, rounded up, as a countdown shows them.
std::string Seconds(double left) { return std::to_string(static_cast<int>(std::ceil(left - 1e-6))); }

// A missing key or a value that is not a string gives an empty string, which OverlayText::Draw
// skips, so an incomplete record still gets its boxes.
std::string Field(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void DrawFullscreen(Painter& p, const AdOverlay& o, float w, float h) {
  p.Rect({0, 0, w, h}, kBackdrop);
  // A negative rewardAt means there is no reward to wait for. This test, not o.format, picks the
  // colours, the status text and the length of the progress bar.
  const bool rewarded = o.rewardAt >= 0.0;
  const ScreenRect card{w * 0.08f, h * 0.22f, w * 0.84f, h * 0.56f};
  p.Rect(card, rewarded ? kCardDark : kCard);
  const Color ink = rewarded ? kWhiteInk : kInk;
  // A text row inset by 4% of the screen width on both sides of the card. At w 1000 the card
  // starts at 80 and is 840 wide, so a row starts at 120 and is 760 wide.
  auto line = [&](float y, float hh) { return ScreenRect{card.x + w * 0.04f, y, card.w - w * 0.08f, hh}; };
  p.Words("Test advert", line(h * 0.715f, h * 0.045f), h * 0.03f, ink);
  p.Words(FormatTitle(o.format), line(h * 0.625f, h * 0.075f), h * 0.06f, ink);
  // The separator appears only when both parts are present; otherwise the one that is not empty
  // stands alone.
  const std::string who = o.info.networkName.empty() ? o.info.creativeIdentifier
                          : o.info.creativeIdentifier.empty()
                              ? o.info.networkName
                              : o.info.networkName + " \u00b7 " + o.info.creativeIdentifier;
  p.Words(who, line(h * 0.575f, h * 0.04f), h * 0.026f, ink);
  // Stays empty for a rewarded advert whose countdown is over but whose reward is not yet granted;
  // no status is drawn then.
  std::string status;
  if (rewarded && o.rewardGranted)
    status = "Reward granted";
  else if (o.Countdown() > 0.0)
    status = (rewarded ? "Reward in " : "Close in ") + Seconds(o.Countdown()) + " s";
  else if (!rewarded)
    status = "You can close the advert now";
  p.Words(status, line(h * 0.44f, h * 0.06f), h * 0.04f, ink);
  const ScreenRect cta{w * 0.2f, h * 0.28f, w * 0.6f, h * 0.07f};
  p.Rect(cta, kButton);  // the call to action
  p.Words("Learn more", cta, h * 0.035f, kInk);
  const double total = rewarded ? o.rewardAt : o.closeAfter;
  // The share of the wait that has passed: 3 s of 5 s fills 0.6 of the bar. The cap at 1 keeps it
  // within its track afterwards, and a total of zero counts as finished, which also avoids the
  // division.
  const float done = total > 0.0 ? static_cast<float>(std::min(1.0, o.elapsed / total)) : 1.0f;
  // The dark track goes first and the filled part over it. Both lie just below the card, which
  // starts at 0.22 of the height.
  p.Rect({w * 0.08f, h * 0.2f, w * 0.84f, h * 0.012f}, kInk);
  p.Rect({w * 0.08f, h * 0.2f, w * 0.84f * done, h * 0.012f}, kBar);
  if (o.CloseVisible()) {
    p.Rect(o.closeButton, kButton);
    p.Cross(o.closeButton, kInk);
  } else if (o.Countdown() > 0.0) {
    // The seconds left, in the corner where the close button will be (not on its box: nothing
    // there can be pressed yet).
    const ScreenRect& b = o.closeButton;
    const ScreenRect badge{b.x + b.w * 0.1f, b.y + b.h * 0.1f, b.w * 0.8f, b.h * 0.8f};
    p.Rect(badge, kInk);
    p.Words(Seconds(o.Countdown()), badge, b.h * 0.55f, kWhiteInk);
  }
}

// Every measure is a share of the card's own rect, so the layout scales with it. Counted from the
// bottom, the button takes 8% to 26% of the height and the art 35% to 90%.
void DrawNative(Painter& p, const android::DrawnNative& d) {
  const ScreenRect& r = d.rect;
  p.Rect(r, kPaper);
  const ScreenRect art{r.x + r.w * 0.06f, r.y + r.h * 0.35f, r.w * 0.88f, r.h * 0.55f};
  p.Rect(art, kCardDark);
  // The title takes 45% to 85% of the art's height and the advertiser 10% to 40%, so the two rows
  // cannot meet.
  p.Words(Field(d.record, "title"), {art.x, art.y + art.h * 0.45f, art.w, art.h * 0.4f}, art.h * 0.2f,
          kWhiteInk);
  p.Words("Ad \u00b7 " + Field(d.record, "advertiser"), {art.x, art.y + art.h * 0.1f, art.w, art.h * 0.3f},
          art.h * 0.12f, kWhiteInk);
  const ScreenRect cta{r.x + r.w * 0.25f, r.y + r.h * 0.08f, r.w * 0.5f, r.h * 0.18f};
  p.Rect(cta, kCard);
  p.Words(Field(d.record, "cta"), cta, cta.h * 0.6f, kInk);
}

// Widths are shares of the screen width w, heights are shares of the panel's height.
void DrawCollapse(Painter& p, const android::CollapseAd& c, float w) {
  const ScreenRect& r = c.rect;
  p.Rect(r, kPaper);
  p.Words("Test advert", {r.x + w * 0.05f, r.y + r.h * 0.82f, w * 0.6f, r.h * 0.14f}, r.h * 0.06f, kInk);
  const ScreenRect art{r.x + w * 0.05f, r.y + r.h * 0.3f, w * 0.9f, r.h * 0.5f};
  p.Rect(art, kCardDark);
  // Three rows share the art from the top down: title 60% to 90%, advertiser 40% to 60%, body 10%
  // to 35%. Changing one height means checking its neighbours.
  p.Words(Field(c.record, "title"), {art.x, art.y + art.h * 0.6f, art.w, art.h * 0.3f}, art.h * 0.2f,
          kWhiteInk);
  p.Words(Field(c.record, "advertiser"), {art.x, art.y + art.h * 0.4f, art.w, art.h * 0.2f}, art.h * 0.11f,
          kWhiteInk);
  p.Words(Field(c.record, "body"), {art.x, art.y + art.h * 0.1f, art.w, art.h * 0.25f}, art.h * 0.09f,
          kWhiteInk);
  const ScreenRect cta{w * 0.3f, r.y + r.h * 0.08f, w * 0.4f, r.h * 0.15f};
  p.Rect(cta, kCard);
  p.Words(Field(c.record, "cta"), cta, cta.h * 0.55f, kInk);
  if (c.CloseVisible()) {
    p.Rect(c.closeButton, kInk);
    p.Cross(c.closeButton, kButton);
  }
}

void DrawRating(Painter& p, const RatingDialog& d, float w, float h) {
  // Half-transparent black dims the whole screen, adverts included, behind the opaque panel.
  p.Rect({0, 0, w, h}, {0, 0, 0, 0.5f});
  p.Rect(d.panel, kPaper);
  const ScreenRect& r = d.panel;
  p.Words("Enjoying Lift & Shine?", {r.x, r.y + r.h * 0.83f, r.w, r.h * 0.13f}, h * 0.03f, kInk);
  p.Words("Tap a star to rate the game", {r.x, r.y + r.h * 0.72f, r.w, r.h * 0.1f}, h * 0.02f, kInk);
  for (int i = 0; i < 5; ++i) {
    p.Rect(d.starRects[i], kStarWell);
    // Stars light from the left: with d.stars at 3, indices 0 to 2 are lit and 3 and 4 stay grey.
    p.Words("\u2605", d.starRects[i], d.starRects[i].h * 0.9f, i < d.stars ? kStarOn : kStarOff);
  }
  // The button stays grey until at least one star is chosen.
  p.Rect(d.submit, d.stars > 0 ? kBar : kStarOff);
  p.Words("Submit", d.submit, d.submit.h * 0.5f, d.stars > 0 ? kInk : kButton);
  p.Rect(d.notNow, kStarOff);
  p.Words("Not now", d.notNow, d.notNow.h * 0.5f, kButton);
}

}  // namespace

ServicesOverlay::ServicesOverlay() : text_(std::make_unique<OverlayText>()) { sortingLayer = 1 << 29; }
// The caption cache is held by a unique_ptr, which cannot be copied, and its per-frame marks
// belong to one overlay's Draw.
ServicesOverlay::ServicesOverlay(const ServicesOverlay& o)
    : ComponentT(o), text_(std::make_unique<OverlayText>()) {}
// Defined here, where OverlayText is a complete type; the header only declares it.
ServicesOverlay::~ServicesOverlay() = default;

void ServicesOverlay::Draw(RenderContext& ctx) {
  Engine& e = engine();
  const Mediation* m = e.GetSystem<Mediation>();
  // The logical screen size comes from Mediation, so without it nothing can be placed, not even
  // the rating dialog.
  if (m == nullptr) return;
  const float w = static_cast<float>(m->screenWidth()), h = static_cast<float>(m->screenHeight());
  // Must run before any caption is drawn. On false the painter gets no text object and EndFrame is
  // skipped below.
  const bool words = text_->BeginFrame(e);
  Painter p(ctx, words ? text_.get() : nullptr, w, h);
  // The order of these blocks is the stacking order, as later shapes cover earlier ones: banner,
  // native cards, collapse advert, full-screen advert, rating dialog.
  if (auto banner = m->VisibleBannerRect()) {
    const ScreenRect& b = *banner;
    p.Rect(b, kBanner);
    p.Words("Test banner", {b.x + b.w * 0.04f, b.y, b.w * 0.64f, b.h}, b.h * 0.32f, kWhiteInk);
    const ScreenRect button{b.x + b.w * 0.72f, b.y + b.h * 0.25f, b.w * 0.22f, b.h * 0.5f};
    p.Rect(button, kCard);
    p.Words("Open", button, button.h * 0.55f, kInk);
  }
  if (const auto* plugin = e.GetSystem<android::NativeAdPlugin>()) {
    for (const auto& [id, d] : plugin->drawn()) DrawNative(p, d);
    if (const auto& c = plugin->collapse()) DrawCollapse(p, *c, w);
  }
  if (const auto& o = m->overlay()) DrawFullscreen(p, *o, w, h);
  if (const Review* r = e.GetSystem<Review>(); r != nullptr && r->dialog()) DrawRating(p, *r->dialog(), w, h);
  // Runs after the last caption, when everything drawn this frame carries its mark.
  if (words) text_->EndFrame();
}

// The first match ends the search, and the order of the checks does not alter the answer. The
// full-screen advert and the dialog match wherever p is; the others test their rects.
bool ServicesOverlayHit(Engine& engine, Vec2 p) {
  const Mediation* m = engine.GetSystem<Mediation>();
  if (m != nullptr) {
    if (m->overlay()) return true;
    if (auto b = m->VisibleBannerRect(); b && b->Contains(p)) return true;
  }
  if (const Review* r = engine.GetSystem<Review>(); r != nullptr && r->dialog()) return true;
  if (const auto* plugin = engine.GetSystem<android::NativeAdPlugin>()) {
    if (plugin->collapse() && plugin->collapse()->rect.Contains(p)) return true;
    for (const auto& [id, d] : plugin->drawn())
      if (d.rect.Contains(p)) return true;
  }
  return false;
}

// Looks from the topmost item down, the reverse of the drawing order, so the point returned is not
// covered by another item. Banners and native cards are not considered, as they have no close
// button here.
std::optional<Vec2> OverlayDismissPoint(Engine& engine) {
  if (const Review* r = engine.GetSystem<Review>(); r != nullptr && r->dialog())
    return r->dialog()->notNow.Center();
  if (const Mediation* m = engine.GetSystem<Mediation>(); m != nullptr && m->overlay()) {
    const AdOverlay& o = *m->overlay();
    // With watchRewarded on, a rewarded advert gives no point until its reward is granted, even if
    // its close button already shows. With a negative rewardAt this is false at once.
    const bool waitForReward = o.rewardAt >= 0.0 && m->settings().watchRewarded && !o.rewardGranted;
    if (o.CloseVisible() && !waitForReward) return o.closeButton.Center();
    // Ends here instead of going on to the collapse advert, which lies beneath the full-screen
    // one.
    return std::nullopt;
  }
  if (const auto* plugin = engine.GetSystem<android::NativeAdPlugin>();
      plugin != nullptr && plugin->collapse())
    if (plugin->collapse()->CloseVisible()) return plugin->collapse()->closeButton.Center();
  return std::nullopt;
}

// Nothing here checks for an existing overlay, so call it once per engine.
void AddServicesOverlay(Engine& engine) {
  GameObject& go = engine.CreateObject("ServicesOverlay");
  go.AddComponent<ServicesOverlay>();
  engine.DontDestroyOnLoad(go);
}

}  // namespace ls::services
