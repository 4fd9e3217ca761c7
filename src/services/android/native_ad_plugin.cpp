/*
 * Plays the Java side of a native-ad plugin: bridge calls arrive in Handle, which checks
 * arguments, changes the advert state and puts most answers on a timed queue. Tick runs the
 * answers that are due, then times the collapse advert and watches the pointer for its close
 * button. A record moves from loaded_ to either drawn_ or collapse_ when it is shown, so each id
 * can be shown once. The Java class and its objects hold no state of their own and all lead back
 * to the one plugin.
 */
#include "services/android/native_ad_plugin.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/prefs/atomic_file.hpp"
#include "engine/prefs/bounded_read.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::android {

namespace {

// Holds a plain reference, so the plugin must outlive every object handed to the game.
class PluginObject : public JavaObject {
 public:
  explicit PluginObject(NativeAdPlugin& p) : plugin_(p) {}
  std::string className() const override { return kNativeAdPluginClass; }
  JResult Call(const std::string& method, const JArgs& args) override { return plugin_.Handle(method, args); }

 private:
  NativeAdPlugin& plugin_;
};

class PluginClass : public JavaClass {
 public:
  explicit PluginClass(NativeAdPlugin& p) : plugin_(p) {}
  JResult New(const JArgs& args) override {
    if (!args.empty())
      return JResult::Throw("NoSuchMethodException: NativeAdPlugin has no constructor with arguments");
    JResult r;
    r.value = JObject(std::make_shared<PluginObject>(plugin_));
    return r;
  }

 private:
  NativeAdPlugin& plugin_;
};

template <class T>
const T* Arg(const JArgs& a, size_t i) {
  // The type must match exactly: an int64_t where int32_t is asked for gives null, just as a
  // missing argument does. Handle relies on this to reject wrong signatures.
  return i < a.size() ? std::get_if<T>(&a[i]) : nullptr;
}

// Picked with id % 4, and the advertisers with id % 3, so those divisors must change along with
// the array lengths.
const char* kTitles[] = {"Shiny Wheels Club", "Bubble Bath Racing", "Tiny Garage Tycoon", "Sky Lift Puzzle"};
const char* kAdvertisers[] = {"Sim Studio", "Pixel Pond", "Soft Gears"};

}  // namespace

NativeAdPlugin::NativeAdPlugin(Engine& engine, services::Mediation& mediation, std::string dataDir,
                               std::string messageTarget)
    : engine_(engine),
      mediation_(mediation),
      dataDir_(std::move(dataDir)),
      target_(std::move(messageTarget)) {}

void NativeAdPlugin::Install(AndroidBridge& bridge) {
  bridge.RegisterClass(kNativeAdPluginClass, std::make_unique<PluginClass>(*this));
}

void NativeAdPlugin::Post(const std::string& method, const std::string& payload) {
  engine_.PostMessage(target_, method, payload);
}

// Tries memory first, then the file, and makes a new id only when neither has one. The first call
// may therefore read and write the disk.
const std::string& NativeAdPlugin::advertisingId() {
  if (!gaid_.empty()) return gaid_;
  static const std::regex kForm("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  const std::string path = dataDir_.empty() ? "" : dataDir_ + "/advertising_id";
  if (!path.empty()) {
    std::string text, why;
    std::error_code ec;
    // An id is one short line; a file much longer is not an id (nor read for ever).
    const bool present = std::filesystem::exists(path, ec);
    // The reason in parentheses can never match the id's form, so a failed read takes the same
    // path as a malformed file.
    if (present && !ReadFileBounded(path, 4096, &text, &why)) text = "(" + why + ")";
    // The id is stored with a newline after it, which has to go before the whole text is matched.
    if (const auto eol = text.find('\n'); eol != std::string::npos) text.resize(eol);
    if (present) {
      if (std::regex_match(text, kForm)) return gaid_ = text;
      const std::string aside = path + ".unreadable";
      // Moved aside rather than overwritten, so the old content can still be looked at after the
      // new id is stored.
      std::filesystem::rename(path, aside, ec);
      engine_.log().Error("NativeAdPlugin: '" + path + "' does not hold an advertising id; moved to '" +
                          aside + "' and a new id was made");
    }
  }
  char buf[40];
  const uint64_t a = engine_.random().NextU64(), b = engine_.random().NextU64();
  // Gives the 8-4-4-4-12 layout of a random (version 4) UUID. The third group starts with a fixed
  // 4; in the fourth, 0x8000 plus 14 random bits runs from 8000 to bfff. The 36 characters fit the
  // buffer and match kForm, so the id can be read back on the next run.
  std::snprintf(buf, sizeof buf, "%08llx-%04llx-4%03llx-%04llx-%012llx",
                static_cast<unsigned long long>(a >> 32), static_cast<unsigned long long>((a >> 16) & 0xffff),
                static_cast<unsigned long long>(a & 0xfff),
                static_cast<unsigned long long>(0x8000 | ((b >> 48) & 0x3fff)),
                static_cast<unsigned long long>(b & 0xffffffffffffull));
  gaid_ = buf;
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::string why;
    // A failed write is only logged; the id still holds for this run through gaid_.
    if (!WriteFileAtomically(path, gaid_ + "\n", &why))
      engine_.log().Error("NativeAdPlugin: cannot store the advertising id in '" + path + "': " + why);
  }
  return gaid_;
}

nlohmann::json NativeAdPlugin::RevenueJson(const std::string& format, const std::string& placement) {
  const services::AdInfo i = mediation_.MakeInfo(services::AdFormat::Native, adUnitId_);
  return {{"adUnitId", i.adUnitIdentifier},
          {"adFormat", format},
          {"networkName", i.networkName},
          {"networkPlacement", i.networkPlacement},
          {"placement", placement},
          {"creativeId", i.creativeIdentifier},
          {"revenue", i.revenue},
          {"revenuePrecision", i.revenuePrecision},
          {"waterfallInfo", i.waterfallInfo},
          {"latencyMillis", i.latencyMillis},
          {"dspName", i.dspName}};
}

// Each branch checks its arguments before it changes anything, so a rejected call leaves the state
// as it was. An empty JResult means a void call that succeeded.
JResult NativeAdPlugin::Handle(const std::string& method, const JArgs& args) {
  const double now = engine_.time().unscaledTimeAsDouble();
  const float sw = static_cast<float>(mediation_.screenWidth());
  if (method == "onSetGAID") {
    if (!args.empty()) return JResult::Throw("IllegalArgumentException: onSetGAID()");
    // The id is settled now and copied into the callback; only the answer waits the 0.05 seconds.
    const std::string id = advertisingId();
    queue_.Push(now + 0.05, [this, id] { Post("OnGetGAID", id); });
    return {};
  }
  if (method == "initializePlugin") {
    const auto* unit = Arg<std::string>(args, 0);
    const auto* h = Arg<int32_t>(args, 1);
    if (unit == nullptr || h == nullptr || args.size() != 2)
      return JResult::Throw("IllegalArgumentException: initializePlugin(String, int)");
    adUnitId_ = *unit;
    screenHeight_ = *h;
    initialized_ = true;
    return {};
  }
  if (method == "loadNativeAd") {
    if (!args.empty()) return JResult::Throw("IllegalArgumentException: loadNativeAd()");
    if (!initialized_) {
      queue_.Push(now, [this] { Post("OnCompleLoadNativeAd", "false"); });
      return {};
    }
    // A second load while one is pending is dropped without a message of its own; the pending
    // load's answer serves both.
    if (loading_) return {};
    loading_ = true;
    const auto& fs = mediation_.settings().For(services::AdFormat::Native);
    // Decided at the request, not when the latency ends. With a fill of 0.3 a roll of 0.25 fills
    // and 0.5 does not; a fill of zero draws no random number at all.
    const bool fills = fs.fill > 0.0 && engine_.random().value() < static_cast<float>(fs.fill);
    engine_.trace().Event("ad", {{"op", "load"}, {"format", "native"}, {"unit", adUnitId_}});
    queue_.Push(now + fs.latency, [this, fills] {
      // Cleared before either outcome is posted, so the receiver can ask for another load straight
      // away.
      loading_ = false;
      if (!fills) {
        engine_.trace().Event("ad", {{"op", "load_failed"}, {"format", "native"}, {"unit", adUnitId_}});
        Post("OnCompleLoadNativeAd", "false");
        return;
      }
      // Ids count up from 1 and drive the whole record: id 5 takes title 1, advertiser 2 and a
      // rating of 4.5.
      const int id = nextId_++;
      nlohmann::json rec = {{"id", id},
                            {"title", kTitles[id % 4]},
                            {"advertiser", kAdvertisers[id % 3]},
                            {"body", "Play free today - a sponsored pick for you."},
                            {"cta", "Install"},
                            {"rating", 4.0 + 0.1 * (id % 10)},
                            {"icon", "sim://icon/" + std::to_string(id)},
                            {"img", "sim://img/" + std::to_string(id)}};
      // Stored before the messages go out, because the show calls look the record up by this id.
      loaded_[id] = rec;
      engine_.trace().Event("ad", {{"op", "loaded"}, {"format", "native"}, {"unit", adUnitId_}, {"id", id}});
      Post("OnGetNativeAd", rec.dump());
      Post("OnCompleLoadNativeAd", "true");
    });
    return {};
  }
  if (method == "showNativeAd") {
    const auto* id = Arg<int32_t>(args, 0);
    const auto* x = Arg<float>(args, 1);
    const auto* y = Arg<float>(args, 2);
    const auto* style = Arg<std::string>(args, 3);
    if (id == nullptr || x == nullptr || y == nullptr || style == nullptr || args.size() != 4)
      return JResult::Throw("IllegalArgumentException: showNativeAd(int, float, float, String)");
    auto it = loaded_.find(*id);
    if (it == loaded_.end()) {
      engine_.log().Warning("NativeAdPlugin: showNativeAd for unknown record " + std::to_string(*id));
      return {};
    }
    DrawnNative d;
    d.id = *id;
    d.x = *x;
    d.y = *y;
    d.style = *style;
    float frac = 0.42f;
    // "w42" gives 42 / 100 = 0.42 of the screen width; a style without the leading w keeps the
    // default.
    if (style->size() > 1 && (*style)[0] == 'w')
      frac = static_cast<float>(std::atoi(style->c_str() + 1)) / 100.0f;
    const float w = sw * frac, h = w * 0.8f;
    // The point is the card's centre, the rect its bottom-left corner. On a screen 1000 wide, 0.42
    // gives a card 420 by 336, and the point (500, 300) puts the corner at (290, 132).
    d.rect = {*x - w * 0.5f, *y - h * 0.5f, w, h};
    // Copied before the erase, which invalidates the iterator.
    d.record = it->second;
    loaded_.erase(it);
    drawn_[*id] = d;
    engine_.trace().Event("ad", {{"op", "show"}, {"format", "native"}, {"id", *id}});
    const std::string rev = RevenueJson("NATIVE", "native").dump();
    queue_.Push(now, [this, rev] { Post("OnNativeAdRevenue", rev); });
    return {};
  }
  if (method == "showCollapseAd") {
    const auto* id = Arg<int32_t>(args, 0);
    const auto* bait = Arg<bool>(args, 1);
    if (id == nullptr || bait == nullptr || args.size() != 2)
      return JResult::Throw("IllegalArgumentException: showCollapseAd(int, boolean)");
    auto it = loaded_.find(*id);
    if (it == loaded_.end()) {
      engine_.log().Warning("NativeAdPlugin: showCollapseAd for unknown record " + std::to_string(*id));
      return {};
    }
    CollapseAd c;
    c.id = *id;
    c.bait = *bait;
    // Fixed when the advert is shown, so a later change of baitCloseDelay affects only the next
    // one.
    c.closeAfter = *bait ? baitCloseDelay : 0.0;
    const float h = static_cast<float>(mediation_.screenHeight()) * 0.4f;
    c.rect = {0.0f, 0.0f, sw, h};
    const float side = sw * 0.1f;
    // Leaves a margin of a fifth of the button's side at the top and right. For a 1000 by 2000
    // screen the advert is 800 high and the button, 100 square, sits at (880, 680).
    c.closeButton = {sw - side * 1.2f, h - side * 1.2f, side, side};
    c.record = it->second;
    loaded_.erase(it);
    collapse_ = c;
    // A press that began before this advert appeared must not count towards closing it.
    pressInsideClose_ = false;
    engine_.trace().Event("ad", {{"op", "show"}, {"format", "collapse"}, {"id", *id}, {"bait", *bait}});
    // Both come from native records of the same unit: the format label tells a collapse
    // advert's impression from a native card's in the revenue reports.
    const std::string rev = RevenueJson("COLLAPSE", "collapse").dump();
    queue_.Push(now, [this, rev] { Post("OnNativeAdRevenue", rev); });
    return {};
  }
  if (method == "removeUsedNativeAd") {
    const auto* id = Arg<int32_t>(args, 0);
    if (id == nullptr || args.size() != 1)
      return JResult::Throw("IllegalArgumentException: removeUsedNativeAd(int)");
    // Erasing an id that isn't drawn does nothing, so repeated removals are harmless.
    drawn_.erase(*id);
    return {};
  }
  if (method == "removeUsedCollapseAd") {
    if (collapse_) CloseCollapse("removed");
    return {};
  }
  // The bridge turns this into an error naming the method.
  return JResult::Unknown();
}

// Needs an advert to be present, which both callers check first. The trace comes before the reset
// because it reads the advert's id.
void NativeAdPlugin::CloseCollapse(const char* why) {
  engine_.trace().Event("ad", {{"op", "hidden"}, {"format", "collapse"}, {"id", collapse_->id}});
  collapse_.reset();
  pressInsideClose_ = false;
  Post("OnCollapseAdClose", why);
}

void NativeAdPlugin::Tick(Phase) {
  const double now = engine_.time().unscaledTimeAsDouble();
  // lastTick_ starts at -1, so the first tick counts as zero seconds instead of the whole time
  // since start. Unscaled time keeps the close delay independent of the game's time scale.
  const double dt = lastTick_ < 0.0 ? 0.0 : now - lastTick_;
  lastTick_ = now;
  // Runs before the early returns below, since queued messages are due whether or not a collapse
  // advert is up.
  queue_.RunDue(now);
  if (!collapse_) return;
  collapse_->elapsed += dt;
  const Pointer* p = engine_.GetSystem<Pointer>();
  if (p == nullptr) return;
  // The press is judged where it began and only if the button was already visible, so holding the
  // pointer down until the button appears doesn't close the advert. Handling the press before the
  // release lets both count within one tick.
  if (p->GetRawMouseButtonDown())
    pressInsideClose_ = collapse_->CloseVisible() && collapse_->closeButton.Contains(p->pressPosition());
  if (p->GetRawMouseButtonUp()) {
    // The release must also land on the button, so sliding off it cancels the close.
    const bool close =
        pressInsideClose_ && collapse_->CloseVisible() && collapse_->closeButton.Contains(p->mousePosition());
    pressInsideClose_ = false;
    if (close) CloseCollapse("closed");
  }
}

}  // namespace ls::android
