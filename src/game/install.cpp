/*
 * Tells the engine which game classes exist and which of their members data may set, then starts
 * the game on its first scene. InstallGame is the entry point: it installs the content loader,
 * registers the types, checks that the scene exists, adds the service controllers and loads the
 * scene, and each step relies on the ones before it. Each Field call pairs a text name with a
 * member pointer. The compiler checks the pointer but not the text, so the text must be kept in
 * step with the data by hand.
 */
#include "game/install.hpp"

#include "engine/core/engine.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Ads/NativeAdItem.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Firebase/FirebaseController.hpp"
#include "game/Gameplay/Levels/Level1.hpp"
#include "game/Gameplay/Levels/Level2.hpp"
#include "game/Gameplay/Levels/Level3.hpp"
#include "game/Gameplay/Levels/Level4.hpp"
#include "game/Gameplay/Levels/Level5.hpp"
#include "game/Gameplay/Levels/LevelTypes.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
#include "game/Gameplay/Steps/Scrape.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "game/Gameplay/Steps/WashMachine.hpp"
#include "game/Gameplay/Steps/Weld.hpp"
#include "game/Gameplay/Steps/step_fields.hpp"
#include "game/Popups/NewItemPop.hpp"
#include "game/Popups/SelectLevel.hpp"
#include "game/Popups/SettingPop.hpp"
#include "game/PushNotification/PushNotification.hpp"
#include "game/SafeArea/SafeArea.hpp"
#include "game/ServicesSetup.hpp"
#include "game/SmartPool/SmartPool.hpp"
#include "game/UI/BackgroundBand.hpp"
#include "game/UI/MatchWidth.hpp"
#include "game/UI/NoAdsToShow.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/MainPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"
#include "game/UI/Splash.hpp"
#include "game/content.hpp"

namespace ls::game {

namespace {

// Registers the step types and the levels built from them. Wash is described here, while the other
// step families bring their own functions, which keeps their field lists beside their classes.
void RegisterLevels(TypeRegistry& t) {
  t.Register<SpriteList>("SpriteList").Field("sprites", &SpriteList::sprites);
  // The registration is kept in a variable so that RegisterStepBase can add the fields shared by
  // steps before Wash adds its own.
  auto wash = t.Register<Wash>("Wash");
  RegisterStepBase(wash);
  wash.Field("optionSprites", &Wash::optionSprites)
      .Field("pipe", &Wash::pipe)
      .Field("bound1", &Wash::bound1)
      .Field("bound2", &Wash::bound2)
      .Field("cleanThreshold", &Wash::cleanThreshold)
      .Field("linePreset", &Wash::linePreset)
      .Field("washVFX", &Wash::washVFX)
      .Field("handTUT", &Wash::handTUT)
      .Field("cleanRadius", &Wash::cleanRadius)
      .Field("isAdditionLv4", &Wash::isAdditionLv4);
  RegisterFillerTypes(t);
  RegisterWeldTypes(t);
  RegisterTrashTypes(t);
  RegisterScrapeTypes(t);
  RegisterMachineTypes(t);
  // Fields common to the levels are listed once here. Level1 to Level5 name BaseLevel as their
  // base and list only what they add, so a new shared field belongs in this list and not in
  // theirs.
  t.Register<BaseLevel>("BaseLevel")
      .Field("car", &BaseLevel::car)
      .Field("currentPhase", &BaseLevel::currentPhase)
      .Field("finishPhase", &BaseLevel::finishPhase)
      .Field("currentPhaseInCar", &BaseLevel::currentPhaseInCar)
      .Field("finishPhaseInCar", &BaseLevel::finishPhaseInCar)
      .Field("matrixRow", &BaseLevel::matrixRow)
      .Field("matrixCol", &BaseLevel::matrixCol)
      .Field("stepIcons", &BaseLevel::stepIcons)
      .Field("optionIcons", &BaseLevel::optionIcons)
      .Field("upHidePos", &BaseLevel::upHidePos)
      .Field("downHidePos", &BaseLevel::downHidePos)
      .Field("leftHidePos", &BaseLevel::leftHidePos)
      .Field("rightHidePos", &BaseLevel::rightHidePos)
      .Field("levitateTime", &BaseLevel::levitateTime)
      .Field("levitateDistance", &BaseLevel::levitateDistance)
      .Field("ramp", &BaseLevel::ramp)
      .Field("shiny", &BaseLevel::shiny)
      .Field("drop_foam", &BaseLevel::drop_foam);
  // The first wash is called "wash" here but "wash1" in Level2 to Level5, so level data copied
  // from one type to another needs its keys adjusted.
  t.Register<Level1>("Level1")
      .Base<BaseLevel>()
      .Field("wash", &Level1::wash)
      .Field("foam", &Level1::foam)
      .Field("wash2", &Level1::wash2);
  t.Register<Level2>("Level2")
      .Base<BaseLevel>()
      .Field("wash1", &Level2::wash1)
      .Field("foam", &Level2::foam)
      .Field("sponge", &Level2::sponge)
      .Field("clean", &Level2::clean)
      .Field("weld", &Level2::weld)
      .Field("filler", &Level2::filler)
      .Field("scratch", &Level2::scratch)
      .Field("spray", &Level2::spray)
      .Field("wash2", &Level2::wash2);
  // The name lists sit beside the steps as separate fields. "stickerNames" appears again in
  // Level5, bound to that class's own member, so changing one does not affect the other.
  t.Register<Level3>("Level3")
      .Base<BaseLevel>()
      .Field("wash1", &Level3::wash1)
      .Field("hammer", &Level3::hammer)
      .Field("weld", &Level3::weld)
      .Field("foam", &Level3::foam)
      .Field("wash2", &Level3::wash2)
      .Field("glassNames", &Level3::glassNames)
      .Field("lightNames", &Level3::lightNames)
      .Field("stickerNames", &Level3::stickerNames)
      .Field("glass", &Level3::glass)
      .Field("lights", &Level3::lights)
      .Field("sticker", &Level3::sticker)
      .Field("windowChange", &Level3::windowChange)
      .Field("siren", &Level3::siren)
      .Field("stickersfx", &Level3::stickersfx);
  // Both spellings, "tireNames" and "tyrePlace", are in use as keys. Changing either text to match
  // the other would cut off data written with the old one.
  t.Register<Level4>("Level4")
      .Base<BaseLevel>()
      .Field("wash1", &Level4::wash1)
      .Field("sponge", &Level4::sponge)
      .Field("brush1", &Level4::brush1)
      .Field("brush2", &Level4::brush2)
      .Field("foam", &Level4::foam)
      .Field("wash2", &Level4::wash2)
      .Field("tireNames", &Level4::tireNames)
      .Field("tyrePlace", &Level4::tyrePlace)
      .Field("trashCollect", &Level4::trashCollect)
      .Field("foam2", &Level4::foam2)
      .Field("wash3", &Level4::wash3);
  t.Register<Level5>("Level5")
      .Base<BaseLevel>()
      .Field("blowLeaf", &Level5::blowLeaf)
      .Field("wash1", &Level5::wash1)
      .Field("foam", &Level5::foam)
      .Field("wash2", &Level5::wash2)
      .Field("weld", &Level5::weld)
      .Field("scrape", &Level5::scrape)
      .Field("stickerNames", &Level5::stickerNames)
      .Field("decal", &Level5::decal);
  // Levels after the fifth register themselves through this one call, so their fields are not
  // found in this function.
  RegisterLaterLevelTypes(t);
}

// Registers the screen-side types: the UI and background controllers, layout helpers, panels,
// popups and the splash screen. Only values meant to come from data are listed; state that changes
// during play, such as nextShown_ in WinPanel, stays out.
void RegisterUi(TypeRegistry& t) {
  // The win sequence reads several of these handles and copes with unset ones: with no newItemPop
  // it goes straight on to the progress bar, and with no moneyHolder or iconMoney it skips the
  // flying coins. winPanel itself is one of the handles set here.
  t.Register<UIController>("UIController")
      .Field("destroyOnLoad", &UIController::destroyOnLoad)
      .Field("mainPanel", &UIController::mainPanel)
      .Field("gameplayPanel", &UIController::gameplayPanel)
      .Field("winPanel", &UIController::winPanel)
      .Field("confettiVFX", &UIController::confettiVFX)
      .Field("settingsBtn", &UIController::settingsBtn)
      .Field("removeAdsBtn", &UIController::removeAdsBtn)
      .Field("choseLevelBtn", &UIController::choseLevelBtn)
      .Field("moneyTxt", &UIController::moneyTxt)
      .Field("transition", &UIController::transition)
      .Field("transitionTime", &UIController::transitionTime)
      .Field("moneyHolder", &UIController::moneyHolder)
      .Field("iconMoney", &UIController::iconMoney)
      .Field("settingPop", &UIController::settingPop)
      .Field("newItemPop", &UIController::newItemPop)
      .Field("selectLevelPop", &UIController::selectLevelPop);
  t.Register<BGController>("BGController")
      .Field("destroyOnLoad", &BGController::destroyOnLoad)
      .Field("bg", &BGController::bg)
      .Field("bgMain", &BGController::bgMain)
      .Field("bgGameplay", &BGController::bgGameplay);
  // A type registered without fields can still be named in data, but this registration gives it no
  // values to set.
  t.Register<BackgroundBand>("BackgroundBand");
  t.Register<MatchWidth>("MatchWidth").Field("sceneWidth", &MatchWidth::sceneWidth);
  t.Register<SafeArea>("SafeArea").Field("num", &SafeArea::num);
  t.Register<GameplayPanel>("GameplayPanel")
      .Field("stepHolder", &GameplayPanel::stepHolder)
      .Field("optionHolder", &GameplayPanel::optionHolder)
      .Field("steps", &GameplayPanel::steps)
      .Field("options", &GameplayPanel::options)
      .Field("doneBtn", &GameplayPanel::doneBtn);
  t.Register<MainPanel>("MainPanel")
      .Field("carData", &MainPanel::carData)
      .Field("characterData", &MainPanel::characterData)
      .Field("levelText", &MainPanel::levelText)
      .Field("car", &MainPanel::car)
      .Field("carBody", &MainPanel::carBody)
      .Field("characterBody", &MainPanel::characterBody)
      .Field("dialogBox", &MainPanel::dialogBox)
      .Field("dialog", &MainPanel::dialog)
      .Field("dialogs", &MainPanel::dialogs)
      .Field("startBtn", &MainPanel::startBtn);
  // Several lists depend on position. starsVFX[i] plays with iconStars[i] and may be shorter.
  // fillAmount serves both bars: levels 1 to 5 end on entries 0 to 4, and level 6 starts again
  // from entry 0. unlockList shows tools from 0 and unlockList2 from 4, so a first list of more
  // than four entries repeats tools of the second.
  t.Register<WinPanel>("WinPanel")
      .Field("star", &WinPanel::star)
      .Field("iconStars", &WinPanel::iconStars)
      .Field("starsVFX", &WinPanel::starsVFX)
      .Field("levelText", &WinPanel::levelText)
      .Field("progressHolder", &WinPanel::progressHolder)
      .Field("bar1", &WinPanel::bar1)
      .Field("bar2", &WinPanel::bar2)
      .Field("nativeAd", &WinPanel::nativeAd)
      .Field("filler", &WinPanel::filler)
      .Field("fillAmount", &WinPanel::fillAmount)
      .Field("unlockList", &WinPanel::unlockList)
      .Field("unlockList2", &WinPanel::unlockList2)
      .Field("nextBtn", &WinPanel::nextBtn);
  // Only the look and the button come from data. OnHide is left out because WinPanel assigns it in
  // code each time it opens the popup, to carry on its own sequence.
  t.Register<NewItemPop>("NewItemPop")
      .Field("banner", &NewItemPop::banner)
      .Field("itemName", &NewItemPop::itemName)
      .Field("itemIcon", &NewItemPop::itemIcon)
      .Field("lightImg", &NewItemPop::lightImg)
      .Field("claimAdsBtn", &NewItemPop::claimAdsBtn);
  t.Register<SelectLevel>("SelectLevel")
      .Field("btns", &SelectLevel::btns)
      .Field("selectLevelPopup", &SelectLevel::selectLevelPopup)
      .Field("closeBtn", &SelectLevel::closeBtn);
  t.Register<SettingPop>("SettingPop")
      .Field("bgclose", &SettingPop::bgclose)
      .Field("closeBtn", &SettingPop::closeBtn)
      .Field("restorePurchaseBtn", &SettingPop::restorePurchaseBtn)
      .Field("musicBtn", &SettingPop::musicBtn)
      .Field("soundBtn", &SettingPop::soundBtn)
      .Field("vibrateBtn", &SettingPop::vibrateBtn)
      .Field("settingPopup", &SettingPop::settingPopup);
  // loadingTime is in seconds and sets how long the bar takes to fill; the class default of 10
  // applies unless data changes it. With 0 the fill loop never runs, so the bar is not touched and
  // the main scene follows after the closing 1 s wait.
  t.Register<Splash>("Splash")
      .Field("carClean", &Splash::carClean)
      .Field("fillAmountLoading", &Splash::fillAmountLoading)
      .Field("loadingText", &Splash::loadingText)
      .Field("loadingTime", &Splash::loadingTime);
}

// Registers the audio, advert, Firebase and notification types, so they can be described in data
// like any other component.
void RegisterServiceControllers(TypeRegistry& t) {
  // Some keys start with a capital, such as "LevelComplete", and others do not, such as "starWin";
  // both follow the member's spelling exactly. WinPanel plays these two clips, the first when it
  // opens and the second once for each star.
  t.Register<AudioController>("AudioController")
      .Field("destroyOnLoad", &AudioController::destroyOnLoad)
      .Field("musicSource", &AudioController::musicSource)
      .Field("sfxSource", &AudioController::sfxSource)
      .Field("musicClips", &AudioController::musicClips)
      .Field("ButtonClick", &AudioController::ButtonClick)
      .Field("Money", &AudioController::Money)
      .Field("LevelComplete", &AudioController::LevelComplete)
      .Field("rampUp", &AudioController::rampUp)
      .Field("rampDown", &AudioController::rampDown)
      .Field("carIdle", &AudioController::carIdle)
      .Field("engineStart", &AudioController::engineStart)
      .Field("starWin", &AudioController::starWin)
      .Field("celebrate", &AudioController::celebrate)
      .Field("particle", &AudioController::particle)
      .Field("trash", &AudioController::trash)
      .Field("trashFall", &AudioController::trashFall)
      .Field("doorClose", &AudioController::doorClose)
      .Field("doorOpen", &AudioController::doorOpen)
      .Field("capoClose", &AudioController::capoClose)
      .Field("capoOpen", &AudioController::capoOpen);
  t.Register<AdsController>("AdsController")
      .Field("destroyOnLoad", &AdsController::destroyOnLoad)
      .Field("isTestAds", &AdsController::isTestAds)
      .Field("adjustAppTokenAndroid", &AdsController::adjustAppTokenAndroid);
  t.Register<NativeAdItem>("NativeAdItem").Field("waitBanner", &NativeAdItem::waitBanner);
  t.Register<FirebaseController>("FirebaseController")
      .Field("destroyOnLoad", &FirebaseController::destroyOnLoad);
  t.Register<PushNotification>("PushNotification");
  t.Register<NoAdsToShow>("NoAdsToShow")
      .Field("destroyOnLoad", &NoAdsToShow::destroyOnLoad)
      .Field("noAdsPopupPrefab", &NoAdsToShow::noAdsPopupPrefab);
}

}  // namespace

// Registers types only and creates no objects. It covers the data, level-list and pooling types
// itself and leaves the rest to the three helpers.
void RegisterGameTypes(Engine& engine) {
  TypeRegistry& t = engine.types();
  t.Register<ToolConfig>("ToolConfig").Field("name", &ToolConfig::name).Field("icon", &ToolConfig::icon);
  // The order of tools carries meaning: WinPanel picks icons by index, so tool 0 is lit from level
  // 1 and tool 2 from level 3. Moving an entry changes the level at which it appears won.
  t.Register<ToolData>("ToolData").Field("tools", &ToolData::tools);
  t.Register<DataController>("DataController")
      .Field("destroyOnLoad", &DataController::destroyOnLoad)
      .Field("toolData", &DataController::toolData);
  // The size of levels is the number of levels in the game. With seven entries, winning level 6
  // still shows the new-item popup, while winning level 7 goes straight to the next button.
  t.Register<GameController>("GameController")
      .Field("destroyOnLoad", &GameController::destroyOnLoad)
      .Field("levels", &GameController::levels);
  t.Register<SmartPool>("SmartPool").Field("destroyOnLoad", &SmartPool::destroyOnLoad);
  t.Register<PoolIdentify>("PoolIdentify");
  RegisterLevels(t);
  RegisterUi(t);
  RegisterServiceControllers(t);
}

// Returns false for three causes: the first scene is unknown, the service controllers could not be
// added, or the loaded scene is empty. Only the first writes missingScene, so a caller that passes
// a string can tell it apart; a caller that passes null gets the reason in the log.
bool InstallGame(Engine& engine, const GameOptions& options, std::string* missingScene) {
  // Comes first because it registers the scene folder, which the scene check below depends on. The
  // returned loader can be dropped here, since the engine hands it out again through GetSystem.
  InstallContent(engine, options.assetsDir);
  RegisterGameTypes(engine);
  // Checked before any controller is created, so a wrong scene name fails without starting the
  // services.
  if (!engine.scenes().Has(options.firstScene)) {
    const std::string why = "the game has no scene named '" + options.firstScene + "'";
    if (missingScene != nullptr)
      *missingScene = why;
    else
      engine.log().Error("Game: " + why);
    return false;
  }
  // The service controllers live for the whole run (they survive scene loads).
  if (!AdsController::Instance && !AddServiceControllers(engine, options.assetsDir)) return false;
  // The immediate form is needed because the return value below inspects the scene's root objects
  // straight away.
  engine.scenes().LoadSceneNow(options.firstScene);
  // A scene file that fails leaves the scene empty: nothing to play.
  return !engine.RootObjects(engine.scenes().active().id).empty();
}

}  // namespace ls::game
