#include "services/overlay/services_overlay.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"
#include "services/review/review.hpp"

namespace ls::services {

namespace {

// Draws rectangles given in logical screen pixels with a bottom-left origin.
class Painter {
 public:
  Painter(RenderContext& ctx, float screenW, float screenH)
      : ctx_(ctx),
        sx_(static_cast<float>(ctx.target.width()) / screenW),
        sy_(static_cast<float>(ctx.target.height()) / screenH),
        h_(screenH) {}

  void Rect(const ScreenRect& r, Color c) {
    c.a *= ctx_.alpha;
    const float x0 = r.x * sx_, x1 = (r.x + r.w) * sx_;
    const float y0 = (h_ - r.y - r.h) * sy_, y1 = (h_ - r.y) * sy_;
    const Vertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx_.target.DrawGeometry(nullptr, v, 4, idx, 6);
  }
  // A cross inside r, as the close buttons show it.
  void Cross(const ScreenRect& r, Color c) {
    c.a *= ctx_.alpha;
    const float t = r.w * 0.1f;
    for (int diag = 0; diag < 2; ++diag) {
      const float ax = r.x + r.w * 0.2f, bx = r.x + r.w * 0.8f;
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

 private:
  RenderContext& ctx_;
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

void DrawFullscreen(Painter& p, const AdOverlay& o, float w, float h) {
  p.Rect({0, 0, w, h}, kBackdrop);
  const bool rewarded = o.rewardAt >= 0.0;
  p.Rect({w * 0.08f, h * 0.22f, w * 0.84f, h * 0.56f}, rewarded ? kCardDark : kCard);
  p.Rect({w * 0.2f, h * 0.28f, w * 0.6f, h * 0.07f}, kButton);  // the call to action
  const double total = rewarded ? o.rewardAt : o.closeAfter;
  const float done = total > 0.0 ? static_cast<float>(std::min(1.0, o.elapsed / total)) : 1.0f;
  p.Rect({w * 0.08f, h * 0.2f, w * 0.84f, h * 0.012f}, kInk);
  p.Rect({w * 0.08f, h * 0.2f, w * 0.84f * done, h * 0.012f}, kBar);
  if (o.CloseVisible()) {
    p.Rect(o.closeButton, kButton);
    p.Cross(o.closeButton, kInk);
  }
}

}  // namespace

void ServicesOverlay::Draw(RenderContext& ctx) {
  Engine& e = engine();
  const Mediation* m = e.GetSystem<Mediation>();
  if (m == nullptr) return;
  const float w = static_cast<float>(m->screenWidth()), h = static_cast<float>(m->screenHeight());
  Painter p(ctx, w, h);
  if (auto banner = m->VisibleBannerRect()) {
    p.Rect(*banner, kBanner);
    p.Rect(
        {banner->x + banner->w * 0.72f, banner->y + banner->h * 0.25f, banner->w * 0.22f, banner->h * 0.5f},
        kCard);
  }
  if (const auto* plugin = e.GetSystem<android::NativeAdPlugin>()) {
    for (const auto& [id, d] : plugin->drawn()) {
      p.Rect(d.rect, kButton);
      p.Rect({d.rect.x + d.rect.w * 0.06f, d.rect.y + d.rect.h * 0.35f, d.rect.w * 0.88f, d.rect.h * 0.55f},
             kCardDark);
      p.Rect({d.rect.x + d.rect.w * 0.25f, d.rect.y + d.rect.h * 0.08f, d.rect.w * 0.5f, d.rect.h * 0.18f},
             kCard);
    }
    if (const auto& c = plugin->collapse()) {
      p.Rect(c->rect, kButton);
      p.Rect({c->rect.x + w * 0.05f, c->rect.y + c->rect.h * 0.3f, w * 0.9f, c->rect.h * 0.5f}, kCardDark);
      p.Rect({w * 0.3f, c->rect.y + c->rect.h * 0.08f, w * 0.4f, c->rect.h * 0.15f}, kCard);
      if (c->CloseVisible()) {
        p.Rect(c->closeButton, kInk);
        p.Cross(c->closeButton, kButton);
      }
    }
  }
  if (const auto& o = m->overlay()) DrawFullscreen(p, *o, w, h);
  if (const Review* r = e.GetSystem<Review>(); r != nullptr && r->dialog()) {
    const RatingDialog& d = *r->dialog();
    p.Rect({0, 0, w, h}, {0, 0, 0, 0.5f});
    p.Rect(d.panel, kButton);
    for (int i = 0; i < 5; ++i) p.Rect(d.starRects[i], i < d.stars ? kStarOn : kStarOff);
    p.Rect(d.submit, d.stars > 0 ? kBar : kStarOff);
    p.Rect(d.notNow, kStarOff);
  }
}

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

std::optional<Vec2> OverlayDismissPoint(Engine& engine) {
  if (const Review* r = engine.GetSystem<Review>(); r != nullptr && r->dialog())
    return r->dialog()->notNow.Center();
  if (const Mediation* m = engine.GetSystem<Mediation>(); m != nullptr && m->overlay()) {
    const AdOverlay& o = *m->overlay();
    const bool waitForReward = o.rewardAt >= 0.0 && m->settings().watchRewarded && !o.rewardGranted;
    if (o.CloseVisible() && !waitForReward) return o.closeButton.Center();
    return std::nullopt;
  }
  if (const auto* plugin = engine.GetSystem<android::NativeAdPlugin>();
      plugin != nullptr && plugin->collapse())
    if (plugin->collapse()->CloseVisible()) return plugin->collapse()->closeButton.Center();
  return std::nullopt;
}

void AddServicesOverlay(Engine& engine) {
  GameObject& go = engine.CreateObject("ServicesOverlay");
  go.AddComponent<ServicesOverlay>();
  engine.DontDestroyOnLoad(go);
}

}  // namespace ls::services
