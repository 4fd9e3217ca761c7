/*
 * Simulates advert loading and showing with a queue of timed callbacks: load requests draw their
 * outcome at once and push the result with a due time, and Tick runs whatever has come due. A
 * filled full-screen load puts an AdInfo in ready_, ShowAd moves it into overlay_, and
 * CloseOverlay clears that, so one full-screen advert is up at a time. The banner keeps its own
 * state and is reloaded from Tick. Loads that come due before InitializeSdk's callback has run are
 * answered as failures, so initialise first.
 */
#include "services/mediation/mediation.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"

namespace ls::services {

double AdOverlay::Countdown() const {
  // Only a rewarded advert has rewardAt set and counts down to its reward; the others leave it at
  // -1 and count down to the close button. With closeAfter 3.0 and elapsed 1.2 this gives 1.8.
  const double end = rewardAt >= 0.0 ? rewardAt : closeAfter;
  return std::max(0.0, end - elapsed);
}

Mediation::Mediation(Engine& engine, AdsSettings settings, int screenWidth, int screenHeight)
    : engine_(engine), settings_(settings), screenW_(screenWidth), screenH_(screenHeight) {}

double Mediation::Now() const { return engine_.time().unscaledTimeAsDouble(); }

// VisibleBannerRect reads the size on each call, while the close button's rectangle is worked out
// once, when an overlay opens.
void Mediation::SetScreenSize(int w, int h) {
  screenW_ = w;
  screenH_ = h;
}

// Banner and Native have no set here and land on Interstitial; banner results bypass this and are
// raised on Banner directly.
FullscreenAdEvents& Mediation::EventsOf(AdFormat f) {
  switch (f) {
    case AdFormat::AppOpen:
      return AppOpen;
    case AdFormat::Rewarded:
      return Rewarded;
    default:
      return Interstitial;
  }
}

void Mediation::Trace(const char* op, AdFormat f, const std::string& unit, double revenue) {
  nlohmann::json j = {{"op", op}, {"format", AdFormatKey(f)}, {"unit", unit}};
  // The default of -1 means no revenue applies, so an impression that pays 0 still gets its field.
  if (revenue >= 0.0) j["revenue"] = revenue;
  engine_.trace().Event("ad", std::move(j));
}

AdInfo Mediation::MakeInfo(AdFormat format, const std::string& adUnitId) {
  AdInfo i;
  i.adUnitIdentifier = adUnitId;
  i.adFormat = AdFormatLabel(format);
  i.networkName = "SimNetwork";
  i.networkPlacement = std::string("sim_") + AdFormatKey(format);
  i.placement = "";
  // Each call uses up a number, starting at 1, so creative identifiers do not repeat within one
  // Mediation.
  i.creativeIdentifier = "sim-creative-" + std::to_string(++creativeSeq_);
  i.revenue = settings_.For(format).revenue;
  i.revenuePrecision = "exact";
  i.waterfallInfo = "sim-waterfall";
  // Seconds become whole milliseconds: 0.5 gives 500.
  i.latencyMillis = static_cast<int64_t>(settings_.For(format).latency * 1000.0);
  i.dspName = "";
  return i;
}

// --- SDK -------------------------------------------------------------------------------------

void Mediation::InitializeSdk() {
  if (initializing_) return;  // one report answers every request made while it runs
  initializing_ = true;
  engine_.trace().Event("ad", {{"op", "initialize"}});
  queue_.Push(Now() + settings_.initLatency, [this] {
    // Both flags change before the event, so a listener sees the finished state. A later
    // InitializeSdk runs another round and raises the event again, with initialized_ staying true
    // meanwhile.
    initializing_ = false;
    initialized_ = true;
    engine_.trace().Event("ad", {{"op", "initialized"}});
    OnSdkInitializedEvent.Raise();
  });
}

void Mediation::SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) {
  testDevices_ = std::move(ids);
  engine_.trace().Event("ad", {{"op", "test_devices"}, {"ids", testDevices_}});
}

void Mediation::ShowMediationDebugger() {
  ++debuggerOpens_;
  engine_.log().Info("Mediation: mediation debugger opened (the simulated network has no adapters to list)");
  engine_.trace().Event("ad", {{"op", "mediation_debugger"}});
}

void Mediation::ShowCreativeDebugger() {
  ++debuggerOpens_;
  const std::string last = overlay_ ? overlay_->info.creativeIdentifier : std::string("none");
  engine_.log().Info("Mediation: creative debugger opened (creative on screen: " + last + ")");
  engine_.trace().Event("ad", {{"op", "creative_debugger"}});
}

// --- full-screen formats ---------------------------------------------------------------------

void Mediation::LoadAd(AdFormat format, const std::string& adUnitId) {
  // The format is part of the key, so one unit id used under two formats loads and is held
  // separately.
  const auto key = std::make_pair(static_cast<int>(format), adUnitId);
  if (loading_[key]) return;  // the running load answers
  loading_[key] = true;
  Trace("load", format, adUnitId);
  const AdFormatSettings& fs = settings_.For(format);
  // Drawn now, not when the result is due. The draw stands first in the condition, so each started
  // load takes one random number even when fill is 0.
  const bool fills = engine_.random().value() < static_cast<float>(fs.fill) && fs.fill > 0.0;
  // Everything is captured by value because the caller's string may be gone when the callback
  // runs.
  queue_.Push(Now() + fs.latency, [this, format, adUnitId, key, fills] {
    // Cleared before any event, so a listener can call LoadAd again from inside the notification.
    loading_[key] = false;
    if (!initialized_) {
      Trace("load_failed", format, adUnitId);
      EventsOf(format).OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{-5, "SDK not initialised"});
      return;
    }
    if (!fills) {
      Trace("load_failed", format, adUnitId);
      EventsOf(format).OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{204, "No Fill"});
      return;
    }
    AdInfo info = MakeInfo(format, adUnitId);
    // Stored before the event, so a listener can show the advert at once. A repeated load replaces
    // the one already held.
    ready_[key] = info;
    Trace("loaded", format, adUnitId);
    EventsOf(format).OnAdLoadedEvent.Raise(adUnitId, info);
  });
}

bool Mediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  return ready_.count({static_cast<int>(format), adUnitId}) != 0;
}

void Mediation::ShowAd(AdFormat format, const std::string& adUnitId) {
  const auto key = std::make_pair(static_cast<int>(format), adUnitId);
  auto it = ready_.find(key);
  const double now = Now();
  // When both reasons apply, "not ready" wins. If another advert is showing, the ready one stays
  // in ready_ for a later attempt.
  if (it == ready_.end() || overlay_) {
    AdErrorInfo err{-24, it == ready_.end() ? "Ad not ready" : "Another ad is showing"};
    AdInfo info = it == ready_.end() ? MakeInfo(format, adUnitId) : it->second;
    Trace("display_failed", format, adUnitId);
    queue_.Push(now, [this, format, adUnitId, err, info] {
      EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnitId, err, info);
    });
    return;
  }
  AdInfo info = it->second;
  // The advert is spent from here on, even if the display draw below fails. The info is copied
  // first because erasing destroys the entry.
  ready_.erase(it);
  if (engine_.random().value() < static_cast<float>(settings_.For(format).displayFail) &&
      settings_.For(format).displayFail > 0.0) {
    Trace("display_failed", format, adUnitId);
    queue_.Push(now, [this, format, adUnitId, info] {
      EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnitId, AdErrorInfo{-23, "Display failed"}, info);
    });
    return;
  }
  AdOverlay o;
  o.format = format;
  o.adUnitId = adUnitId;
  o.info = info;
  // The button is a tenth of the width, with a margin of 0.3 of its side. At 1080x1920 the side is
  // 108 and the corner is at (939.6, 1779.6), leaving 32.4 pixels to the right and top edges.
  const float side = static_cast<float>(screenW_) * 0.1f;
  o.closeButton = {static_cast<float>(screenW_) - side * 1.3f, static_cast<float>(screenH_) - side * 1.3f,
                   side, side};
  // A rewarded advert can be closed from the start, but closing it before rewardAt forfeits the
  // reward, as Tick grants it only to an open overlay.
  if (format == AdFormat::Rewarded) {
    o.closeAfter = 0.0;
    o.rewardAt = settings_.rewardedLength;
  } else {
    o.closeAfter = settings_.closeAfter;
  }
  // Set at once, not in the queued callback, so a second ShowAd before the next Tick is already
  // refused.
  overlay_ = o;
  pressInsideClose_ = false;
  Trace("show", format, adUnitId);
  queue_.Push(now, [this, format, adUnitId, info] {
    EventsOf(format).OnAdDisplayedEvent.Raise(adUnitId, info);
    Trace("revenue", format, adUnitId, info.revenue);
    EventsOf(format).OnAdRevenuePaidEvent.Raise(adUnitId, info);
  });
}

void Mediation::CloseOverlay() {
  // Needs an open overlay. The copy outlives the reset, and the reset comes before the event so
  // that a listener can show the next advert.
  AdOverlay o = *overlay_;
  overlay_.reset();
  pressInsideClose_ = false;
  Trace("hidden", o.format, o.adUnitId);
  EventsOf(o.format).OnAdHiddenEvent.Raise(o.adUnitId, o.info);
}

void Mediation::HandleOverlayInput() {
  const Pointer* p = engine_.GetSystem<Pointer>();
  if (p == nullptr || !overlay_) return;
  // The press is judged when it happens: with closeAfter 3.0, a press at 2.9 released at 3.1 does
  // not close the advert. Press is handled before release, so both may fall in one tick.
  if (p->GetRawMouseButtonDown())
    pressInsideClose_ = overlay_->CloseVisible() && overlay_->closeButton.Contains(p->pressPosition());
  if (p->GetRawMouseButtonUp()) {
    const bool close =
        pressInsideClose_ && overlay_->CloseVisible() && overlay_->closeButton.Contains(p->mousePosition());
    pressInsideClose_ = false;
    if (close) CloseOverlay();
  }
}

// --- banner ----------------------------------------------------------------------------------

void Mediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // A fresh state replaces any current banner, so the extras and the shown flag do not carry over.
  BannerState b;
  b.adUnitId = adUnitId;
  b.position = position;
  b.generation = ++bannerGeneration_;
  banner_ = b;
  Trace("banner_create", AdFormat::Banner, adUnitId);
  LoadBanner();
}

void Mediation::LoadBanner() {
  if (!banner_ || banner_->loading) return;
  banner_->loading = true;
  const AdFormatSettings& fs = settings_.For(AdFormat::Banner);
  // The fill test comes first here, so a fill of 0 takes no random number, unlike in LoadAd.
  const bool fills = fs.fill > 0.0 && engine_.random().value() < static_cast<float>(fs.fill);
  const int gen = banner_->generation;
  const std::string unit = banner_->adUnitId;
  Trace("load", AdFormat::Banner, unit);
  queue_.Push(Now() + fs.latency, [this, gen, unit, fills] {
    // The unit id cannot tell a recreated banner from its predecessor, but the generation can: a
    // result for 1 is dropped once banner 2 exists.
    if (!banner_ || banner_->generation != gen) return;
    banner_->loading = false;
    // Set on failure too, so that Tick waits a full interval before retrying instead of loading
    // again straight away.
    banner_->nextRefresh = Now() + settings_.bannerRefresh;
    if (!fills || !initialized_) {
      Trace("load_failed", AdFormat::Banner, unit);
      Banner.OnAdLoadFailedEvent.Raise(unit, AdErrorInfo{204, fills ? "SDK not initialised" : "No Fill"});
      return;
    }
    // A failed refresh never gets here, so the previous advert stays up. Clearing impressionPaid
    // lets the new one pay once.
    banner_->loaded = true;
    banner_->impressionPaid = false;
    banner_->info = MakeInfo(AdFormat::Banner, unit);
    Trace("loaded", AdFormat::Banner, unit);
    Banner.OnAdLoadedEvent.Raise(unit, banner_->info);
  });
}

void Mediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                                        const std::string& value) {
  if (!banner_ || banner_->adUnitId != adUnitId) {
    engine_.log().Warning("Mediation: extra parameter '" + name + "' for unknown banner '" + adUnitId + "'");
    return;
  }
  banner_->extras[name] = value;
}

std::string Mediation::BannerExtraParameter(const std::string& adUnitId, const std::string& name) const {
  if (!banner_ || banner_->adUnitId != adUnitId) return "";
  auto it = banner_->extras.find(name);
  return it == banner_->extras.end() ? "" : it->second;
}

void Mediation::ShowBanner(const std::string& adUnitId) {
  if (!banner_ || banner_->adUnitId != adUnitId) {
    engine_.log().Warning("Mediation: show of unknown banner '" + adUnitId + "'");
    return;
  }
  if (!banner_->shown) Trace("banner_show", AdFormat::Banner, adUnitId);
  // May be set before the load finishes; the strip appears once both shown and loaded hold.
  banner_->shown = true;
}

void Mediation::HideBanner(const std::string& adUnitId) {
  if (!banner_ || banner_->adUnitId != adUnitId) return;
  if (banner_->shown) Trace("banner_hide", AdFormat::Banner, adUnitId);
  banner_->shown = false;
}

void Mediation::DestroyBanner(const std::string& adUnitId) {
  if (!banner_ || banner_->adUnitId != adUnitId) return;
  Trace("banner_destroy", AdFormat::Banner, adUnitId);
  banner_.reset();
}

std::optional<ScreenRect> Mediation::VisibleBannerRect() const {
  if (!banner_ || !banner_->shown || !banner_->loaded) return std::nullopt;
  // A 1080-wide screen gives a strip 180 high; at the top of a 1920-high screen its y is 1740.
  const float h = static_cast<float>(screenW_) / 6.0f;
  const float y = banner_->position == BannerPosition::BottomCenter ? 0.0f : static_cast<float>(screenH_) - h;
  return ScreenRect{0.0f, y, static_cast<float>(screenW_), h};
}

// --- frame -----------------------------------------------------------------------------------

void Mediation::Tick(Phase) {
  const double now = Now();
  // The first tick has no predecessor (lastTick_ is -1) and counts as zero time.
  const double dt = lastTick_ < 0.0 ? 0.0 : now - lastTick_;
  lastTick_ = now;
  queue_.RunDue(now);
  if (overlay_) {
    overlay_->elapsed += dt;
    if (overlay_->rewardAt >= 0.0 && !overlay_->rewardGranted && overlay_->elapsed >= overlay_->rewardAt) {
      overlay_->rewardGranted = true;
      Trace("reward", overlay_->format, overlay_->adUnitId);
      Rewarded.OnAdReceivedRewardEvent.Raise(overlay_->adUnitId, overlay_->info);
    }
    // Runs after the reward check, so a closing release in the very tick the countdown ends does
    // not lose the reward.
    HandleOverlayInput();
  }
  // An advert loaded while hidden pays when the banner is first shown, and only once until the
  // next successful load.
  if (banner_ && banner_->shown && banner_->loaded && !banner_->impressionPaid) {
    banner_->impressionPaid = true;
    Trace("revenue", AdFormat::Banner, banner_->adUnitId, banner_->info.revenue);
    Banner.OnAdRevenuePaidEvent.Raise(banner_->adUnitId, banner_->info);
  }
  // A loaded but hidden banner is not refreshed, while one that has not loaded is retried even
  // when hidden. An interval of 0 or less turns off both.
  if (banner_ && (banner_->shown || !banner_->loaded) && !banner_->loading && now >= banner_->nextRefresh &&
      settings_.bannerRefresh > 0.0)
    LoadBanner();
}

}  // namespace ls::services
