// AdsController: paid-impression reports (attribution and "ad_impression") and the test-device
// debug overlay.
#include "game/Ads/AdsController.hpp"

#include <imgui.h>

#include <cstdio>

#include "engine/core/engine.hpp"
#include "game/Firebase/FirebaseController.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::game {

void AdsController::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const services::AdInfo& info) {
  // Both mediation and native impressions end here, so the two reports below carry the same
  // amount, network and unit whichever way the advert was shown.
  services::AdRevenueRecord record("applovin_max_sdk");
  record.setRevenue(info.revenue, "USD");
  record.adRevenueNetwork = info.networkName;
  record.adRevenueUnit = info.adUnitIdentifier;
  record.adRevenuePlacement = info.placement;
  // Each report is sent only if its receiver exists, and neither depends on the other: without
  // attribution the analytics event still goes out.
  if (auto* a = engine().GetSystem<services::Attribution>()) a->TrackAdRevenue(record);
  const std::vector<services::AnalyticsParameter> params = {
      {"ad_platform", "AppLovin"},  {"ad_source", info.networkName}, {"ad_unit_name", info.adUnitIdentifier},
      {"ad_format", info.adFormat}, {"value", info.revenue},         {"currency", "USD"}};
  if (FirebaseController::Instance.IsAlive())
    FirebaseController::Instance->TrackEvent("ad_impression", params);
}

void AdsController::OnNativeAdRevenue(const std::string& json) {
  std::string why;
  // The parser returns nothing on bad input and puts the reason in why, which is used only for the
  // warning.
  const auto info = ParseNativeRevenue(json, &why);
  if (!info) {
    // No report: a revenue record without a number cannot be attributed.
    engine().log().Warning("[MAX AdsController] OnNativeAdRevenue: " + why + " in: " + json);
    return;
  }
  // The unit id argument is empty because the handler ignores it and takes the unit from the
  // record.
  OnAdRevenuePaidEvent("", *info);
}

// --- debug overlay ---------------------------------------------------------------------------

namespace {
std::string Bool(bool b) { return b ? "True" : "False"; }
// The %g format keeps six significant digits and drops trailing zeros: 12.5 prints as "12.5" and
// 1234567 as "1.23457e+06". The 32-byte buffer is ample for that.
std::string Num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
// ImGui has no rich text: the bold markup is dropped when drawing.
std::string Plain(std::string s) {
  // Each search starts again from the front after an erase, and every pass shortens the text, so
  // the loop ends once no tag is left.
  for (const char* tag : {"<b>", "</b>"})
    for (size_t p; (p = s.find(tag)) != std::string::npos;) s.erase(p, std::char_traits<char>::length(tag));
  return s;
}
}  // namespace

std::vector<std::string> AdsController::DebugLines() const {
  std::vector<std::string> l = {
      "<b>App Open Attempt:</b> " + std::to_string(appOpenAttempt),
      "<b>Interstitial Attempt:</b> " + std::to_string(interstitialAttempt),
      "<b>Rewarded Attempt:</b> " + std::to_string(rewardedAttempt),
      "<b>Native Attempt:</b> " + std::to_string(nativeAttempt),
      "<b>Is Loading App Open:</b> " + Bool(isLoadingAppOpen),
      "<b>Is Loading Interstitial:</b> " + Bool(isLoadingInterstitial),
      "<b>Is Loading Rewarded:</b> " + Bool(isLoadingRewarded),
      "<b>Is Loading Native:</b> " + Bool(isLoadingNative),
      "<b>Is Claim Rewarded:</b> " + Bool(isClaimRewarded),
      "<b>Native Count:</b> " + std::to_string(nativeAdDatas.size()),
      "<b>Time Show App Open:</b> " + Num(timeShowAppOpen),
      "<b>Time Show Interstitial:</b> " + Num(timeShowInterstitial),
      "<b>Time Show Collapse:</b> " + Num(timeShowCollapse),
      "<b>Time:</b> " + Num(Now()),
  };
  // The settings line appears only after InitializeAds has finished, so the list has fourteen
  // lines before that and fifteen after.
  if (isInitialized) l.push_back("<b>Ad Config Param:</b>" + ToJsonText(GetAdConfigParam()));
  return l;
}

void AdsController::PressInitializeSdk() {
  auto* sdk = Sdk();
  if (sdk == nullptr) return;
  // Test device ids are handed over before InitializeSdk. A missing remote list becomes an empty
  // one.
  if (enableTestAd)
    sdk->SetTestDeviceAdvertisingIdentifiers(TestDevices().value_or(std::vector<std::string>{}));
  Handle<AdsController> self(this);
  // The listener is added before the start call, so the initialised event cannot be missed. This
  // is how adverts start on a test device, since StartUp leaves the service alone there.
  sdk->OnSdkInitializedEvent.Add([self] {
    if (self.IsAlive()) self->InitializeAds();
  });
  sdk->InitializeSdk();
}

void AdsController::DrawDebugOverlay() {
  // Returning before Begin keeps the ImGui calls balanced, as every Begin needs its End. The check
  // runs on each draw and relies on the cached answer in IsTestDevice.
  if (!IsTestDevice()) return;
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowSize(ImVec2(1000, 700));
  ImGui::Begin("Ads debug", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings);
  // Text 17 screen pixels high, whatever size the layer rasterised its font at, so the fourteen
  // lines, the four buttons, the toggle and the initialise button fit the 700-pixel area.
  ImGui::SetWindowFontScale(17.0f / ImGui::GetFont()->FontSize);  // the font's own size, unscaled
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
  ImGui::BeginGroup();
  for (const std::string& line : DebugLines()) ImGui::TextUnformatted(Plain(line).c_str());
  // A negative width makes ImGui stretch the button towards the right edge of the window, here
  // stopping one pixel short.
  const ImVec2 row(-1, 40);
  if (ImGui::Button("Max Mediation Debugger", row))
    if (auto* sdk = Sdk()) sdk->ShowMediationDebugger();
  if (ImGui::Button("Max Creative Debugger", row))
    if (auto* sdk = Sdk()) sdk->ShowCreativeDebugger();
  if (ImGui::Button("Show Collapse Ad", row)) ShowCollapse();
  // This only tells the plugin to remove the advert. The collapse flags and the banner change when
  // its OnCollapseAdClose message arrives.
  if (ImGui::Button("Remove Collapse Ad", row))
    if (nativeAdPlugin) Bridge()->Call(nativeAdPlugin, "removeUsedCollapseAd");
  // The toggle and button go away once adverts are set up, because enableTestAd is read only at
  // the press.
  if (!isInitialized) {
    ImGui::Checkbox("Enable Test Ad", &enableTestAd);
    if (ImGui::Button("Max Initialize SDK", ImVec2(-1, 80))) PressInitializeSdk();
  }
  ImGui::EndGroup();
  ImGui::PopStyleColor();
  ImGui::End();
}

}  // namespace ls::game
