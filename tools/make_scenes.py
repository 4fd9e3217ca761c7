#!/usr/bin/env python3
"""Writes the game's scene and level files (assets/scenes/*.json, assets/levels/*.json).

The layout lives here as code because a UI tree is easier to keep consistent with a few helpers
than by hand; the JSON files it writes are the content the game loads. Run it after editing:
    python3 tools/make_scenes.py
UI units are reference pixels of a 1080x1920 canvas (y up); world units are the camera's.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
NAVY = "#1d2a36"
WHITE = "#ffffff"


def obj(name, components=None, children=None, active=True, position=None, rotation=None, scale=None,
        transform=None, tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    if transform is not None:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), amin=None, amax=None):
    r = {"type": "RectTransform", "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = list(amin), list(amax)
    else:
        r["anchor"] = list(anchor)
    return r


def stretch(margin=0):
    return rect(amin=(0, 0), amax=(1, 1), size=(-2 * margin, -2 * margin))


def ui(name, r, components=None, children=None, active=True, scale=None):
    return obj(name, components, children, active=active, transform=r, scale=scale)


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "sprites/" + sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(t, size=56, color=WHITE, align="MiddleCenter", effect=None):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align}
    if effect:
        c["effect"] = effect
    return c


def button():
    return {"type": "Button"}


def label(name, t, r, size=56, color=WHITE, align="MiddleCenter"):
    return ui(name, r, [text(t, size, color, align)])


def big_button(name, sprite, caption, r, active=True, children=None, caption_size=72):
    kids = list(children or [])
    kids.append(label("Caption", caption, stretch(), caption_size))
    return ui(name, r, [image(sprite), button()], kids, active=active)


# --- the top bar and panels ---------------------------------------------------------------------

def top_bar():
    return ui("TopBar", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(0, 150)), None, [
        ui("SettingsButton", rect((0, 0.5), (110, 0), (130, 130)), [image("ui/gear.svg"), button()]),
        ui("MoneyPill", rect((0.5, 0.5), (40, 0), (340, 110)), [image("ui/pill.svg", raycast=False)], [
            ui("IconMoney", rect((0, 0.5), (50, 4), (100, 100)), [image("ui/coin.svg", raycast=False)]),
            label("MoneyText", "0", rect((0.5, 0.5), (40, 0), (220, 100)), 60),
        ]),
        ui("LevelsButton", rect((1, 0.5), (-250, 0), (130, 130)), [image("ui/levels.svg"), button()]),
        ui("NoAdsButton", rect((1, 0.5), (-100, 0), (130, 130)), [image("ui/noads.svg"), button()]),
    ])


def main_panel():
    return ui("MainPanel", stretch(), [{
        "type": "MainPanel",
        "carData": ["skeletons/vehicle_%d.json" % i for i in range(1, 10)],
        "characterData": ["skeletons/customer_%d.json" % i for i in range(1, 10)],
        "levelText": "UICanvas/SafeArea/MainPanel/LevelText",
        "car": "UICanvas/SafeArea/MainPanel/Car",
        "carBody": "UICanvas/SafeArea/MainPanel/Car/CarBody",
        "characterBody": "UICanvas/SafeArea/MainPanel/Car/Character",
        "dialogBox": "UICanvas/SafeArea/MainPanel/DialogBox",
        "dialog": "UICanvas/SafeArea/MainPanel/DialogBox/Dialog",
        "dialogs": json.load(open(os.path.join(ROOT, "data", "dialogs.json")))["dialogs"],
        "startBtn": "UICanvas/SafeArea/MainPanel/StartButton",
    }], [
        label("LevelText", "Level 1", rect((0.5, 1), (0, -300), (800, 130)), 96),
        ui("Car", rect((0.5, 0), (0, 128), (800, 400), pivot=(0.5, 0)), None, [
            # The customer stands behind the vehicle, so it is drawn first.
            ui("Character", rect((0.5, 0), (-170, 190), (300, 420), pivot=(0.5, 0)),
               [{"type": "SkeletonGraphic", "skeletonDataAsset": "skeletons/customer_1.json", "AnimationName": "idle",
                 "loop": True, "meshScale": 120}]),
            ui("CarBody", rect((0.5, 0), (0, 40), (760, 300), pivot=(0.5, 0)),
               [{"type": "SkeletonGraphic", "skeletonDataAsset": "skeletons/vehicle_1.json",
                 "AnimationName": "idle", "loop": True, "meshScale": 100}]),
        ]),
        ui("DialogBox", rect((0.5, 0), (170, 1020), (430, 215)), [image("ui/bubble.svg", raycast=False)], [
            label("Dialog", "Can you make it shine?", rect((0.5, 0.5), (0, 18), (380, 140)), 34, NAVY),
        ], scale=0),
        big_button("StartButton", "ui/button_green.svg", "START", rect((0.5, 0), (0, 700), (520, 190)),
                   caption_size=84),
    ])


def gameplay_panel():
    slots = []
    for k in range(4):
        slots.append(ui("Slot%d" % k, rect((0.5, 0.5), (-330 + 220 * k, 0), (200, 200)),
                        [image("ui/slot.svg", raycast=False)], [
            ui("Icon", rect((0.5, 0.5), (0, 20), (130, 130)), [image(raycast=False, preserveAspect=True)]),
            ui("Check", rect((1, 1), (-20, -20), (80, 80)), [image("ui/check.svg", raycast=False)], active=False),
            ui("Bar", rect((0.5, 0), (0, 26), (160, 30)), [image("ui/bar_bg.svg", raycast=False)], [
                ui("Fill", stretch(4), [image("ui/bar_fill.svg", raycast=False, imageType="Filled",
                                              fillMethod="Horizontal", fillAmount=0)]),
            ]),
        ]))
    options = []
    for k in range(3):
        options.append(ui("Option%d" % k, rect((0.5, 0.5), (-300 + 300 * k, 0), (240, 240)),
                          [image("ui/button_round.svg"), button()], [
            ui("Icon", rect((0.5, 0.5), (0, 10), (150, 150)), [image(raycast=False, preserveAspect=True)]),
            ui("AdBadge", rect((1, 1), (-30, -20), (110, 76)), [image("ui/ad_badge.svg", raycast=False)]),
        ]))
    base = "UICanvas/SafeArea/GameplayPanel/"
    return ui("GameplayPanel", stretch(), [{
        "type": "GameplayPanel",
        "stepHolder": base + "StepHolder",
        "optionHolder": base + "OptionHolder",
        "steps": [base + "StepHolder/Slot%d" % k for k in range(4)],
        "options": [base + "OptionHolder/Option%d" % k for k in range(3)],
        "doneBtn": base + "DoneButton",
    }], [
        ui("StepHolder", rect((0.5, 1), (0, 380), (920, 220)), None, slots),
        ui("OptionHolder", rect((0.5, 0), (0, -500), (960, 280)), None, options),
        ui("DoneButton", rect((1, 0.5), (215, -250), (200, 200), pivot=(1, 0.5)), [image("ui/done.svg"), button()]),
    ], active=False)


def win_panel():
    base = "UICanvas/SafeArea/WinPanel/"
    # The ribbon hangs from its top edge (anchored Y -211 when in place); the stars sit under it.
    stars = [ui("Star%d" % i, rect((0.5, 0.5), (-230 + 230 * i, -95 if i == 1 else -65), (200, 200)),
                [image("ui/star.svg", raycast=False)], scale=0) for i in range(3)]
    vfx = [obj("StarVFX%d" % i, [sparkle_burst(sorting=30)], position=(-2.2 + 2.2 * i, 6.2)) for i in range(3)]
    # The item icons take their sprite's native size (240 px), shown at half scale over the track;
    # the fill's stops are the icons' places along the 700-wide track (x + 350) / 700.
    icons1 = [ui("Item%d" % k, rect((0.5, 0.5), (-300 + 200 * k, -10), (120, 120)),
                 [image(raycast=False, preserveAspect=True)], scale=0.5) for k in range(4)]
    icons2 = [ui("Item%d" % k, rect((0.5, 0.5), (-300 + 200 * k, -10), (120, 120)),
                 [image(raycast=False, preserveAspect=True)], scale=0.5) for k in range(4)]
    return ui("WinPanel", stretch(), [{
        "type": "WinPanel",
        "star": base + "Star",
        "iconStars": [base + "Star/Star%d" % i for i in range(3)],
        "starsVFX": [base + "StarVFX/StarVFX%d" % i for i in range(3)],
        "levelText": base + "Star/LevelText",
        "progressHolder": base + "Progress",
        "bar1": base + "Progress/Bar1",
        "bar2": base + "Progress/Bar2",
        "filler": base + "Progress/Track/Filler",
        "fillAmount": [0.071, 0.357, 0.643, 0.929, 1.0],
        "unlockList": [base + "Progress/Bar1/Item%d" % k for k in range(4)],
        "unlockList2": [base + "Progress/Bar2/Item%d" % k for k in range(4)],
        "nextBtn": base + "NextButton",
    }], [
        ui("Dim", stretch(), [image("ui/white.svg", color="#1d2a3699")]),
        ui("Star", rect((0.5, 1), (0, 500), (900, 420), pivot=(0.5, 1)), None, [
            ui("Ribbon", rect((0.5, 0.5), (0, 100), (900, 220)), [image("ui/ribbon.svg", raycast=False)]),
            label("LevelText", "Level 1", rect((0.5, 0.5), (0, 112), (700, 120)), 80),
        ] + stars),
        obj("StarVFX", None, vfx),
        ui("Progress", rect((0.5, 0.5), (0, -80), (900, 340)), [image("ui/panel.svg", raycast=False)], [
            label("Title", "NEW ITEMS", rect((0.5, 1), (0, -55), (700, 100)), 60),
            ui("Track", rect((0.5, 0.5), (0, -100), (700, 44)), [image("ui/bar_bg.svg", raycast=False)], [
                ui("Filler", stretch(5), [image("ui/bar_fill.svg", raycast=False, imageType="Filled",
                                                fillMethod="Horizontal", fillAmount=0)]),
            ]),
            ui("Bar1", stretch(), None, icons1),
            ui("Bar2", stretch(), None, icons2, active=False),
        ], active=False),
        big_button("NextButton", "ui/button_green.svg", "NEXT", rect((0.5, 0), (0, -100), (520, 190))),
    ], active=False)


def setting_pop():
    base = "UICanvas/SafeArea/SettingPop/"

    def switch(name, y, caption):
        return ui(name + "Row", rect((0.5, 0.5), (0, y), (700, 140)), None, [
            label("Caption", caption, rect((0, 0.5), (170, 0), (360, 120)), 56, NAVY, "MiddleLeft"),
            ui(name, rect((1, 0.5), (-150, 0), (240, 120)), [image("ui/switch_off.svg", color="#ffffff00"), button()], [
                ui("Off", stretch(), [image("ui/switch_off.svg", raycast=False)], active=False),
                ui("On", stretch(), [image("ui/switch_on.svg", raycast=False)]),
                ui("Knob", rect((0.5, 0.5), (63, 0), (100, 100)), [image("ui/knob.svg", raycast=False)]),
            ]),
        ])
    return ui("SettingPop", stretch(), [{
        "type": "SettingPop",
        "bgclose": base + "BgClose",
        "closeBtn": base + "Popup/Close",
        "restorePurchaseBtn": base + "Popup/Restore",
        "musicBtn": base + "Popup/MusicRow/Music",
        "soundBtn": base + "Popup/SoundRow/Sound",
        "vibrateBtn": base + "Popup/VibrateRow/Vibrate",
        "settingPopup": base + "Popup",
    }], [
        ui("BgClose", stretch(), [image("ui/white.svg", color="#1d2a36aa"), button()]),
        ui("Popup", rect((0.5, 0.5), (0, 0), (860, 900)), [image("ui/panel.svg")], [
            label("Title", "SETTINGS", rect((0.5, 1), (0, -80), (700, 110)), 70),
            switch("Music", 180, "Music"),
            switch("Sound", 20, "Sound"),
            switch("Vibrate", -140, "Vibration"),
            big_button("Restore", "ui/button_blue.svg", "RESTORE", rect((0.5, 0), (0, 120), (420, 150)), caption_size=54),
            ui("Close", rect((1, 1), (-40, -40), (110, 110)), [image("ui/close.svg"), button()]),
        ]),
    ], active=False)


def new_item_pop():
    base = "UICanvas/SafeArea/NewItemPop/"
    return ui("NewItemPop", stretch(), [{
        "type": "NewItemPop",
        "banner": base + "Banner",
        "itemName": base + "Banner/ItemName",
        "itemIcon": base + "Banner/ItemIcon",
        "lightImg": base + "Banner/Light",
        "claimAdsBtn": base + "ClaimButton",
    }], [
        ui("Dim", stretch(), [image("ui/white.svg", color="#1d2a36aa")]),
        ui("Banner", rect((0.5, 1), (0, 150), (900, 900)), None, [
            label("Title", "NEW ITEM!", rect((0.5, 1), (0, -60), (800, 120)), 90),
            ui("Light", rect((0.5, 0.5), (0, 0), (700, 700)), [image("ui/light.svg", raycast=False)]),
            ui("ItemIcon", rect((0.5, 0.5), (0, 0), (300, 300)), [image(raycast=False, preserveAspect=True)]),
            label("ItemName", "Sponge", rect((0.5, 0), (0, 60), (800, 110)), 72),
        ]),
        ui("ClaimButton", rect((0.5, 0), (0, -150), (560, 190)), [image("ui/button_orange.svg"), button()], [
            ui("Skip", rect((0.5, 0), (0, -170), (420, 100)), [image("ui/white.svg", color="#ffffff00"), button()], [
                label("Caption", "No, thanks", stretch(), 48),
            ]),
            label("Caption", "CLAIM", rect((0.5, 0.5), (-40, 0), (360, 150)), 76),
            ui("AdBadge", rect((1, 0.5), (-80, 0), (110, 76)), [image("ui/ad_badge.svg", raycast=False)]),
        ]),
    ], active=False)


def select_level():
    base = "UICanvas/SafeArea/SelectLevel/"
    btns = []
    for i in range(9):
        x, y = (i % 3 - 1) * 230, 150 - (i // 3) * 230
        btns.append(ui("Level%d" % (i + 1), rect((0.5, 0.5), (x, y), (200, 200)), [image("ui/slot.svg"), button()], [
            label("Number", str(i + 1), stretch(), 90, NAVY),
        ]))
    return ui("SelectLevel", stretch(), [{
        "type": "SelectLevel",
        "btns": [base + "Popup/Level%d" % (i + 1) for i in range(9)],
        "selectLevelPopup": base + "Popup",
        "closeBtn": base + "Popup/Back",
    }], [
        ui("Dim", stretch(), [image("ui/white.svg", color="#1d2a36aa")]),
        ui("Popup", rect((0.5, 0.5), (0, 0), (860, 1000)), [image("ui/panel.svg")], [
            label("Title", "LEVELS", rect((0.5, 1), (0, -80), (700, 110)), 70),
        ] + btns + [
            ui("Back", rect((1, 1), (-40, -40), (110, 110)), [image("ui/close.svg"), button()]),
        ]),
    ], active=False)


# --- particles ------------------------------------------------------------------------------------

def confetti(sorting):
    return {"type": "ParticleSystem", "sortingOrder": sorting, "playOnAwake": False, "loop": False, "duration": 2.0,
            "rateOverTime": 0, "bursts": [{"time": 0, "minCount": 70, "maxCount": 90}],
            "startLifetimeMin": 1.8, "startLifetimeMax": 2.6, "startSpeedMin": 7, "startSpeedMax": 13,
            "startSizeMin": 0.18, "startSizeMax": 0.32, "startRotationMin": 0, "startRotationMax": 360,
            "angularVelocityMin": -360, "angularVelocityMax": 360, "gravityModifier": 0.45, "drag": 0.8,
            "startColor": "#ff4b5c", "startColor2": "#4fb6f2", "angle": 25, "simulationSpace": 1,
            "spritePath": "sprites/ui/white.svg", "pixelsPerUnit": 40,
            "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 0.8, "color": [1, 1, 1, 1]},
                                  {"t": 1, "color": [1, 1, 1, 0]}]}


def sparkle_burst(sorting=20, count=12):
    return {"type": "ParticleSystem", "sortingOrder": sorting, "playOnAwake": False, "loop": False, "duration": 1.0,
            "rateOverTime": 0, "bursts": [{"time": 0, "minCount": count, "maxCount": count}],
            "shape": 1, "angle": 180, "radius": 0.2,
            "startLifetimeMin": 0.5, "startLifetimeMax": 0.9, "startSpeedMin": 2, "startSpeedMax": 4,
            "startSizeMin": 0.15, "startSizeMax": 0.3, "startColor": "#fff6b0", "startColor2": "#ffcc29",
            "drag": 2.0, "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0}]}


# --- scenes ---------------------------------------------------------------------------------------

def services_object():
    clips = {"ButtonClick": "button_click", "Money": "money", "LevelComplete": "level_complete",
             "rampUp": "ramp_up", "rampDown": "ramp_down", "carIdle": "car_idle", "engineStart": "engine_start",
             "starWin": "star", "celebrate": "celebrate", "particle": "particle", "trash": "trash",
             "trashFall": "trash_fall", "doorClose": "door_close", "doorOpen": "door_open",
             "capoClose": "hood_close", "capoOpen": "hood_open"}
    audio = {"type": "AudioController", "musicSource": {"ref": "AudioController/Music", "component": "AudioSource"},
             "sfxSource": {"ref": "AudioController/Sfx", "component": "AudioSource"}, "musicClips": "synth:music"}
    for field, clip in clips.items():
        audio[field] = "synth:" + clip
    # The advert, remote-config and notification controllers are made from assets/data by the game
    # at start-up (AddServiceControllers); the audio controller needs this scene's sources.
    return obj("AudioController", [audio], [
        obj("Music", [{"type": "AudioSource", "loop": True, "volume": 0.55}]),
        obj("Sfx", [{"type": "AudioSource"}]),
    ])


def no_ads_canvas():
    # The notice is made from the inactive template under this canvas and shown above everything.
    return ui("NoAdsCanvas", rect(), [{"type": "Canvas", "sortingOrder": 60},
                                      {"type": "NoAdsToShow", "noAdsPopupPrefab": "NoAdsCanvas/NoAdsNotice"}], [
        ui("NoAdsNotice", rect((0.5, 0.5), (0, 0), (760, 170)), None, [
            ui("Label", rect((0.5, 0.5), (0, -100), (760, 170)), [image("ui/pill.svg", raycast=False)], [
                label("Text", "No ads available right now", stretch(), 48),
            ]),
        ], active=False),
    ])


def controllers():
    # In both scenes: the first copy lives on, so the record is loaded from the first frame of a run.
    return obj("Controllers", [
        {"type": "DataController", "toolData": json.load(open(os.path.join(ROOT, "data", "items.json")))},
        {"type": "GameController", "levels": [{"template": "levels/Level1.json"}, {"template": "levels/Level2.json"},
                                             {"template": "levels/Level3.json"}, {"template": "levels/Level4.json"},
                                             {"template": "levels/Level5.json"}]},
    ])


def camera():
    return obj("Main Camera", [{"type": "Camera", "orthographicSize": 9.333, "backgroundColor": "#5b8fc7"},
                               {"type": "MatchWidth", "sceneWidth": 10.5}], tag="MainCamera", position=(0, 0, -10))


def main_scene():
    ui_base = "UICanvas/SafeArea/"
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        services_object(),
        no_ads_canvas(),
        controllers(),
        obj("SmartPool", [{"type": "SmartPool"}]),
        camera(),
        ui("BGCanvas", rect(), [{"type": "Canvas", "sortingOrder": -100},
                                {"type": "BGController", "bg": "BGCanvas/BG",
                                 "bgMain": ["sprites/bg/street_1.svg", "sprites/bg/street_2.svg"],
                                 "bgGameplay": ["sprites/bg/garage_1.svg", "sprites/bg/garage_2.svg"]}], [
            ui("BG", rect((0.5, 0.5), (0, 0), (1080, 1920)), [image("bg/street_1.svg", raycast=False)]),
        ]),
        obj("Confetti", None, [
            obj("Left", [confetti(40)], position=(-5.4, 6.5), rotation=-35),
            obj("Right", [confetti(40)], position=(5.4, 6.5), rotation=-35),
        ]),
        ui("UICanvas", rect(), [{"type": "Canvas", "sortingOrder": 10}, {
            "type": "UIController",
            "mainPanel": ui_base + "MainPanel",
            "gameplayPanel": ui_base + "GameplayPanel",
            "winPanel": ui_base + "WinPanel",
            "confettiVFX": ["Confetti/Left", "Confetti/Right"],
            "settingsBtn": ui_base + "TopBar/SettingsButton",
            "removeAdsBtn": ui_base + "TopBar/NoAdsButton",
            "choseLevelBtn": ui_base + "TopBar/LevelsButton",
            "moneyTxt": ui_base + "TopBar/MoneyPill/MoneyText",
            "transition": "UICanvas/Transition",
            "moneyHolder": "UICanvas/MoneyHolder",
            "iconMoney": ui_base + "TopBar/MoneyPill/IconMoney",
            "settingPop": ui_base + "SettingPop",
            "newItemPop": ui_base + "NewItemPop",
            "selectLevelPop": ui_base + "SelectLevel",
        }], [
            ui("SafeArea", stretch(), [{"type": "SafeArea"}], [
                main_panel(), gameplay_panel(), win_panel(), top_bar(), new_item_pop(), select_level(), setting_pop(),
            ]),
            ui("MoneyHolder", stretch(), None, [
                ui("Coin", rect((0.5, 0.5), (0, 80), (90, 90)), [image("ui/coin.svg", raycast=False)], active=False),
            ]),
            ui("Transition", stretch(), [image("ui/white.svg", color="#1d2a3600")], active=False),
        ]),
    ]}


def splash_scene():
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        services_object(),
        no_ads_canvas(),
        controllers(),
        camera(),
        ui("SplashCanvas", rect(), [{"type": "Canvas"}, {
            "type": "Splash", "carClean": "SplashCanvas/CarClean", "fillAmountLoading": "SplashCanvas/Bar/Fill",
            "loadingText": "SplashCanvas/Loading", "loadingTime": 10.0}], [
            ui("BG", stretch(), [image("bg/street_1.svg", raycast=False)]),
            label("Title", "LIFT & SHINE", rect((0.5, 1), (0, -420), (1000, 220)), 130),
            ui("CarDirty", rect((0.5, 0.5), (0, 0), (900, 540)), [image("splash/car_dirty.svg", raycast=False)]),
            ui("CarClean", rect((0.5, 0.5), (0, 0), (900, 540)), [image("splash/car_clean.svg", raycast=False,
                                                                         imageType="Filled", fillMethod="Horizontal",
                                                                         fillAmount=0)]),
            ui("Bar", rect((0.5, 0), (0, 420), (760, 60)), [image("ui/bar_bg.svg", raycast=False)], [
                ui("Fill", stretch(6), [image("ui/bar_fill.svg", raycast=False, imageType="Filled",
                                              fillMethod="Horizontal", fillAmount=0)]),
            ]),
            label("Loading", "Loading...", rect((0.5, 0), (0, 300), (700, 110)), 64),
        ]),
    ]}


# --- Level 1 --------------------------------------------------------------------------------------

def water_fx(name, position, rotation, color1, color2, speed, size, rate=140, local=True):
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": 25, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": rate, "angle": 9, "radius": 0.05,
                       "startLifetimeMin": 0.22, "startLifetimeMax": 0.3, "startSpeedMin": speed,
                       "startSpeedMax": speed * 1.2, "startSizeMin": size, "startSizeMax": size * 1.6,
                       "startColor": color1, "startColor2": color2, "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 0.6}, {"t": 1, "size": 1.4}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0.2]}]}],
               position=position, rotation=rotation)


def tool(name, sprite, ppu, fx, start=(2.2, -20)):
    # The tool's pivot is where it cleans; the nozzle sits up and to the right and sprays down onto it.
    return obj(name, None, [
        obj("Nozzle", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/" + sprite, "pixelsPerUnit": ppu,
                        "sortingOrder": 30}], position=(1.25, 1.3)),
        obj("Bound1", position=(-0.3, -0.3)),
        obj("Bound2", position=(2.3, 2.0)),
        obj("Hand", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/hand.svg", "pixelsPerUnit": 150,
                      "sortingOrder": 35}], position=(0.4, -0.9), active=False),
    ] + fx, position=start)


def trail(name, color):
    return obj(name, [{"type": "LineRenderer", "sortingOrder": 12, "startWidth": 0.5, "endWidth": 0.5,
                       "startColor": color, "endColor": color, "useWorldSpace": True, "positions": []}])


def wash_step(pipe, n_fx, sound, finish, trail_name, optionSprites=True, root="Level1"):
    s = {"pipe": root + "/" + pipe, "bound1": "%s/%s/Bound1" % (root, pipe), "bound2": "%s/%s/Bound2" % (root, pipe),
         "cleanThreshold": 0.8, "linePreset": root + "/" + trail_name,
         "washVFX": ["%s/%s/FX%d" % (root, pipe, i) for i in range(n_fx)],
         "handTUT": "%s/%s/Hand" % (root, pipe), "soundvfx": "synth:" + sound, "finishAnim": finish}
    if optionSprites:
        s["optionSprites"] = ["sprites/tools/nozzle_1.svg", {"asset": "sprites/tools/nozzle_2.svg"},
                              {"asset": "sprites/tools/nozzle_3.svg"}]
    return s


# The pieces every level's car bay shares.
def water_jets():
    """The hose's three jets, one per water strength."""
    return [water_fx("FX0", (0.42, 1.12), 163, "#cdeeffdd", "#7fd0ffcc", 4.5, 0.16),
            water_fx("FX1", (0.42, 1.12), 163, "#b3e4ffee", "#4fb6f2dd", 5.5, 0.22, 190),
            water_fx("FX2", (0.42, 1.12), 163, "#9fdcffff", "#2f8fe0ee", 6.5, 0.3, 240)]


def foam_jet():
    """The foam gun's one jet."""
    return [water_fx("FX0", (0.42, 1.12), 163, "#ffffffff", "#ffe3f4ff", 4.0, 0.35, 120)]


def lift():
    return obj("Lift", [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/lift.json", "sortingOrder": 5}],
               position=(0, -4.1))


def look(name, skeleton, sorting, anim=None, active=True):
    """A skeleton showing one look of the car (or its cabin); with anim it starts looping it."""
    c = {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/" + skeleton}
    if anim is not None:
        c.update({"AnimationName": anim, "loop": True})
    c["sortingOrder"] = sorting
    return obj(name, [c], active=active)


def cabin_looks(skeleton):
    """The cabin seen through the open door: the current look and, behind it, the finished one."""
    return [look("InCar", skeleton, 10, "idle_dirty", active=False), look("InCarFinish", skeleton, 9, active=False)]


def shiny(y):
    """The sparkles over a clean car, off until the car is clean."""
    return obj("Shiny", [dict(sparkle_burst(sorting=28, count=30), radius=3.0, loop=True, rateOverTime=12,
                              duration=2.0)], position=(0, y), active=False)


def drop_foam(radius, y):
    """The foam that drips off the car while it is foamed."""
    return obj("DropFoam", [{"type": "ParticleSystem", "sortingOrder": 14, "playOnAwake": False, "loop": True,
                             "duration": 1.0, "rateOverTime": 10, "shape": 1, "angle": 180,
                             "radius": radius, "startSpeedMin": 0, "startSpeedMax": 0.2,
                             "startLifetimeMin": 1.0, "startLifetimeMax": 1.6, "startSizeMin": 0.2,
                             "startSizeMax": 0.35, "gravityModifier": 0.08, "startColor": "#ffffff",
                             "startColor2": "#fbe9ff", "simulationSpace": 1}],
               position=(0, y), active=False)


def wash_trails():
    """The wash's trails: the hose's, the foam gun's and the rinse's."""
    return [trail("Trail1", "#8fd6ff55"), trail("Trail2", "#ffffffbb"), trail("Trail3", "#8fd6ff55")]


def wash_tools(water, foam):
    """The hose, the foam gun and the rinse hose (a copy of the hose's jets)."""
    return [tool("Hose", "nozzle_1.svg", 170, water), tool("FoamGun", "foam_gun.svg", 170, foam),
            tool("Hose2", "nozzle_1.svg", 170, [dict(w) for w in water])]


def hide_points(car_y):
    """Where the tools go to hide off screen: above, below, left and right of the car."""
    return [obj("UpHide", position=(0, 15)), obj("DownHide", position=(0, -20)),
            obj("LeftHide", position=(-15, car_y)), obj("RightHide", position=(15, car_y))]


def car_refs(root, in_car=False):
    """The level's references to its car: the collider, the current and the finished look (and,
    with in_car, the cabin's two looks), and the clean matrix's size."""
    refs = {"car": {"ref": root + "/Car", "component": "PolygonCollider2D"},
            "currentPhase": root + "/Car/Body", "finishPhase": root + "/Car/Finish"}
    if in_car:
        refs.update({"currentPhaseInCar": root + "/Car/InCar", "finishPhaseInCar": root + "/Car/InCarFinish"})
    refs.update({"matrixRow": 12, "matrixCol": 24})
    return refs


def hide_refs(root):
    return {"upHidePos": root + "/UpHide", "downHidePos": root + "/DownHide",
            "leftHidePos": root + "/LeftHide", "rightHidePos": root + "/RightHide"}


def level1():
    body = [[-3.72, 0.45], [3.68, 0.45], [3.76, 0.62], [3.76, 1.05], [3.62, 1.3], [3.2, 1.4], [1.3, 1.55],
            [0.62, 2.48], [0.3, 2.62], [-1.9, 2.66], [-2.35, 2.55], [-3.15, 1.72], [-3.6, 1.62], [-3.76, 1.35],
            [-3.78, 0.62]]
    water, foam = water_jets(), foam_jet()
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj("Level1", [{
            "type": "Level1",
            **car_refs("Level1"),
            "stepIcons": [{"sprites": ["sprites/icons/step_hose.svg", "sprites/icons/step_foam.svg",
                                       "sprites/icons/step_rinse.svg"]}],
            "optionIcons": [{"sprites": ["sprites/icons/water_1.svg", "sprites/icons/water_2.svg",
                                         "sprites/icons/water_3.svg"]}],
            **hide_refs("Level1"),
            "levitateTime": 1.5, "levitateDistance": 1.81,
            "ramp": "Level1/Lift",
            "shiny": "Level1/Car/Shiny", "drop_foam": "Level1/Car/DropFoam",
            "wash": wash_step("Hose", 3, "water", "wash_1", "Trail1"),
            "foam": wash_step("FoamGun", 1, "foam", "foam", "Trail2", optionSprites=False),
            "wash2": wash_step("Hose2", 3, "water", "rinse", "Trail3"),
        }], [
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": body}], [
                look("Body", "vehicle_1.json", 10, "idle_mud"),
                look("Finish", "vehicle_1.json", 11, active=False),
                shiny(1.5),
                drop_foam(3.0, 1.2),
            ], position=(0, -3.51)),
            *wash_trails(),
            *wash_tools(water, foam),
            *hide_points(-3.51),
        ]),
    ]}


# --- Level 2 --------------------------------------------------------------------------------------

L2 = "Level2"


def sprite_child(name, sprite, ppu, position, sorting=30, flip=False, active=True):
    c = {"type": "SpriteRenderer", "spritePath": "sprites/tools/" + sprite, "pixelsPerUnit": ppu,
         "sortingOrder": sorting}
    if flip:
        c["flipX"] = True
    return obj(name, [c], position=position, active=active)


def hand_tool(name, sprite, ppu, offset, bounds, fx, start=(2.0, -20), flip=False, extra=None):
    """A tool that works where its origin is: its picture (the first child) sits at `offset` from
    that point, Bound1 and Bound2 are the picture's lower-left and upper-right corners."""
    (x0, y0), (x1, y1) = bounds
    return obj(name, extra, [
        sprite_child("Image", sprite, ppu, offset, flip=flip),
        obj("Bound1", position=(x0, y0)),
        obj("Bound2", position=(x1, y1)),
        obj("Hand", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/hand.svg", "pixelsPerUnit": 150,
                      "sortingOrder": 35}], position=(0.45, -0.85), active=False),
    ] + fx, position=start)


def specks(name, color1, color2, size=0.08, rate=40, speed=(0.4, 1.2), gravity=0.0, lifetime=(0.4, 0.7),
           position=(0, 0), radius=0.35, sorting=26):
    """Bits that fly off where a tool rubs: foam, dust, filler crumbs, paint mist."""
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": sorting, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": rate, "shape": 1, "angle": 180, "radius": radius,
                       "startLifetimeMin": lifetime[0], "startLifetimeMax": lifetime[1],
                       "startSpeedMin": speed[0], "startSpeedMax": speed[1],
                       "startSizeMin": size, "startSizeMax": size * 1.8, "gravityModifier": gravity, "drag": 1.0,
                       "startColor": color1, "startColor2": color2, "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0.3}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}]}],
               position=position)


def sparks(name):
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": 31, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": 90, "shape": 1, "angle": 70, "radius": 0.05,
                       "startLifetimeMin": 0.25, "startLifetimeMax": 0.5, "startSpeedMin": 2.5, "startSpeedMax": 5.0,
                       "startSizeMin": 0.05, "startSizeMax": 0.11, "gravityModifier": 0.6,
                       "startColor": "#fff3b0", "startColor2": "#ff9a2b", "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0.2}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 0.6, 0.3, 0]}]}])


def area(name, points):
    """A trigger over the part of the vehicle that a step works on (a child of the car, so it rides the lift)."""
    return obj(name, [{"type": "PolygonCollider2D", "isTrigger": True, "points": points}])


def box(x0, y0, x1, y1):
    return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]


def filler_step(tool, area_name, trail_name, finish, radius, cols, rows, sound, icon, ppu, inside=False, trowel=False,
                vfx=True):
    t = L2 + "/" + tool
    s = {"finishAnim": finish, "optionSprites": [{"asset": "sprites/tools/" + icon, "pixelsPerUnit": ppu}],
         "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
         "fillArea": {"ref": L2 + "/Car/" + area_name, "component": "PolygonCollider2D"},
         "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
         "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L2 + "/" + trail_name,
         "fillVFX": [t + "/FX0"] if vfx else [], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}
    if inside:
        s["isNotTrueView"] = True
    if trowel:
        s["isTrowelTool"] = True
        s["filler2"] = L2 + "/FillerTin"
    return s


def level2():
    # The saloon's outline (vehicle_2's profile before its corners are rounded), on the car's origin.
    body = [[-3.78, 0.45], [3.8, 0.45], [3.86, 0.75], [3.82, 1.25], [3.4, 1.55], [1.85, 1.72], [1.0, 2.55],
            [0.5, 2.7], [-1.1, 2.7], [-1.55, 2.55], [-2.3, 1.68], [-3.4, 1.6], [-3.8, 1.45], [-3.86, 0.8]]
    water, foam = water_jets(), foam_jet()
    areas = [
        area("CabinArea", box(-3.7, 1.0, 3.7, 3.3)),         # seats and dash: foam, sponge
        area("CabinFloorArea", box(-3.7, -0.1, 3.7, 3.3)),   # the whole cabin with the mats: clean
        area("WeldArea", box(-1.85, 0.8, -0.05, 1.45)),      # the cracked seam on the rear door
        area("RearDoorArea", box(-1.85, 0.62, -0.05, 1.58)),  # the rusted rear door: filler, spray
        area("FrontDoorArea", box(0.05, 0.62, 1.68, 1.58)),   # the scratched front door
        area("BodyArea", body),                             # the whole side: the last polish
    ]
    trowel = hand_tool("Trowel", "trowel.svg", 200, (-0.15, 0.3), ((-0.75, -0.3), (0.7, 1.0)), [
        specks("FX0", "#c3c8cd", "#e1e5e8", size=0.07, rate=25, gravity=0.4)], start=(1.6, -20), flip=True,
        extra=[{"type": "Trowel", "imageTrowel": {"asset": "sprites/tools/trowel_loaded.svg", "pixelsPerUnit": 200}}])
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj(L2, [{
            "type": "Level2",
            **car_refs(L2, in_car=True),
            "stepIcons": [{"sprites": ["sprites/icons/step_hose.svg"]},
                          {"sprites": ["sprites/icons/step_foam_inside.svg", "sprites/icons/step_sponge.svg",
                                       "sprites/icons/step_clean.svg"]},
                          {"sprites": ["sprites/icons/step_weld.svg"]},
                          {"sprites": ["sprites/icons/step_filler.svg", "sprites/icons/step_scratch.svg",
                                       "sprites/icons/step_spray.svg"]},
                          {"sprites": ["sprites/icons/step_polish.svg"]}],
            "optionIcons": [{"sprites": ["sprites/icons/water_1.svg", "sprites/icons/water_2.svg",
                                         "sprites/icons/water_3.svg"]}],
            **hide_refs(L2),
            "levitateTime": 1.5, "levitateDistance": 1.81,
            "ramp": L2 + "/Lift",
            "shiny": L2 + "/Car/Shiny",
            "wash1": wash_step("Hose", 3, "water", "wash_1", "Trail1", root=L2),
            "foam": dict(wash_step("FoamGun", 1, "foam", "foam", "Trail2", optionSprites=False, root=L2),
                         isNotTrueView=True),
            "sponge": filler_step("Sponge", "CabinArea", "TrailSponge", "sponge", 0.55, 24, 8, "scrub", "sponge.svg",
                                  200, inside=True),
            "clean": filler_step("Vacuum", "CabinFloorArea", "TrailClean", "clean", 0.6, 24, 11, "vacuum",
                                 "vacuum.svg", 200, inside=True),
            "weld": {"animName": "weld", "weldArea": {"ref": L2 + "/Car/WeldArea", "component": "PolygonCollider2D"},
                     "welder": L2 + "/Torch", "bound1": L2 + "/Torch/Bound1", "bound2": L2 + "/Torch/Bound2",
                     "weldVFX": L2 + "/Torch/FX0", "handTUT": L2 + "/Torch/Hand",
                     "weldStart": "synth:torch_start", "weldsfx": "synth:weld"},
            "filler": filler_step("Trowel", "RearDoorArea", "TrailFiller", "filler", 0.4, 12, 6, "scrub", "trowel.svg",
                                  200, trowel=True),
            "scratch": filler_step("Pad", "FrontDoorArea", "TrailScratch", "scratch", 0.4, 12, 6, "sanding",
                                   "sanding_pad.svg", 200),
            "spray": filler_step("SprayCan", "RearDoorArea", "TrailSpray", "spray", 0.4, 12, 6, "spray_paint",
                                 "spray_can.svg", 220),
            "wash2": filler_step("Cloth", "BodyArea", "TrailPolish", "polish", 0.5, 24, 10, "scrub",
                                 "polish_cloth.svg", 200),
        }], [
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": body}], [
                look("Body", "vehicle_2.json", 10, "idle_dirty"),
                # The finished looks sit behind the current ones: we have no per-pixel mask to reveal
                # them along the trail, so they only hold the look the step is heading for.
                look("Finish", "vehicle_2.json", 9, active=False),
                *cabin_looks("interior_2.json"),
                shiny(1.5),
            ] + areas, position=(0, -3.51)),
            trail("Trail1", "#8fd6ff55"),
            trail("Trail2", "#ffffffbb"),
            trail("TrailSponge", "#ffffffaa"),
            trail("TrailClean", "#e7f4ff55"),
            trail("TrailFiller", "#c3c8cdcc"),
            trail("TrailScratch", "#ffffff55"),
            trail("TrailSpray", "#1fa38aaa"),
            trail("TrailPolish", "#ffffff66"),
            tool("Hose", "nozzle_1.svg", 170, water),
            tool("FoamGun", "foam_gun.svg", 170, foam),
            hand_tool("Sponge", "sponge.svg", 200, (0, 0), ((-0.65, -0.45), (0.65, 0.45)),
                      [specks("FX0", "#ffffff", "#e3f2fb", size=0.12, rate=35, gravity=-0.05)]),
            hand_tool("Vacuum", "vacuum.svg", 200, (0.5, 0.33), ((-0.25, -0.3), (1.25, 0.95)),
                      [specks("FX0", "#d8c8a6", "#b9a57f", size=0.06, rate=45, speed=(0.2, 0.6), radius=0.5)]),
            hand_tool("Torch", "torch.svg", 220, (0.53, 0.45), ((-0.2, -0.15), (1.25, 1.0)), [sparks("FX0")]),
            trowel,
            sprite_child("FillerTin", "filler_tin.svg", 200, (2.45, -20), sorting=29, active=False),
            hand_tool("Pad", "sanding_pad.svg", 200, (0, 0.25), ((-0.65, -0.2), (0.65, 0.7)),
                      [specks("FX0", "#ffffff", "#cfeee6", size=0.06, rate=40, gravity=0.3)]),
            hand_tool("SprayCan", "spray_can.svg", 220, (0.9, 1.0), ((-0.2, -0.2), (1.35, 1.65)),
                      [water_fx("FX0", (0.58, 1.48), 159, "#1fa38acc", "#6fd8c2aa", 5.2, 0.2, 160)]),
            hand_tool("Cloth", "polish_cloth.svg", 200, (0, 0), ((-0.65, -0.5), (0.65, 0.5)),
                      [dict(obj("FX0", [dict(sparkle_burst(sorting=31, count=4), loop=True, rateOverTime=14,
                                             radius=0.5)]))]),
            *hide_points(-3.51),
        ]),
    ]}


# --- the sandbox ----------------------------------------------------------------------------------

def sandbox_scene():
    """One still screen with every kind of thing the game draws, for looking at and for timing:
    a vehicle skeleton playing, the lift, spray, bubbles and sparkles, two strokes and a UI of
    30-odd widgets. No controllers: nothing here reacts to taps."""
    up = 0.0  # where the world sits against a level's layout (the lift stands on the garage floor)
    hose = obj("Hose", None, [
        obj("Nozzle", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/nozzle_1.svg", "pixelsPerUnit": 170,
                        "sortingOrder": 30}], position=(1.25, 1.3)),
        water_fx("Spray", (0.42, 1.12), 163, "#b3e4ffee", "#4fb6f2dd", 5.5, 0.22, 560),
    ], position=(1.6, -1.2 + up))
    for fx in hose["children"][1:]:
        fx["components"][0].update({"playOnAwake": True, "maxParticles": 400})
    bubbles = {"type": "ParticleSystem", "sortingOrder": 26, "loop": True, "duration": 2.0, "rateOverTime": 130,
               "maxParticles": 400, "shape": 2, "boxSize": [8.0, 0.4], "angle": 12,
               "startLifetimeMin": 2.4, "startLifetimeMax": 3.4, "startSpeedMin": 0.6, "startSpeedMax": 1.4,
               "startSizeMin": 0.12, "startSizeMax": 0.3, "gravityModifier": -0.02,
               "startColor": "#ffffffcc", "startColor2": "#cdeeffaa", "simulationSpace": 1,
               "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 0]}, {"t": 0.15, "color": [1, 1, 1, 1]},
                                     {"t": 0.8, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}]}
    sparkles = dict(sparkle_burst(sorting=28, count=8), playOnAwake=True, loop=True, rateOverTime=14, duration=2.0,
                    radius=2.6)
    # A foam stroke across the body, the way a drag leaves it, and the hose pipe up to the nozzle.
    foam = [[x, y + up] for x, y in [[-2.6, -2.1], [-1.6, -1.5], [-0.6, -2.05], [0.4, -1.45], [1.4, -2.0], [2.4, -1.5]]]
    pipe = [[5.6, -8.0], [4.4, -5.6 + up], [3.6, -3.2 + up], [3.2, -0.5 + up], [2.9, 0.3 + up]]
    strokes = [
        obj("FoamStroke", [{"type": "LineRenderer", "sortingOrder": 12, "startWidth": 0.45, "endWidth": 0.3,
                            "startColor": "#ffffffdd", "endColor": "#fbe9ffaa", "useWorldSpace": True,
                            "positions": foam}]),
        obj("HosePipe", [{"type": "LineRenderer", "sortingOrder": 29, "startWidth": 0.22, "endWidth": 0.22,
                          "startColor": "#1d2a36", "endColor": "#2f4a63", "useWorldSpace": True,
                          "positions": pipe}]),
    ]
    slots = []
    for k, icon in enumerate(["step_hose", "step_foam", "step_rinse", "water_2"]):
        kids = [ui("Icon", rect((0.5, 0.5), (0, 10), (130, 130)),
                   [image("icons/%s.svg" % icon, raycast=False, preserveAspect=True)])]
        if k == 0:
            kids.append(ui("Check", rect((1, 1), (-20, -20), (80, 80)), [image("ui/check.svg", raycast=False)]))
        slots.append(ui("Slot%d" % k, rect((0.5, 0.5), (-330 + 220 * k, 0), (200, 200)),
                        [image("ui/slot.svg", raycast=False)], kids))
    options = []
    for k, icon in enumerate(["water_1", "water_2", "water_3"]):
        kids = [ui("Icon", rect((0.5, 0.5), (0, 8), (125, 125)),
                   [image("icons/%s.svg" % icon, raycast=False, preserveAspect=True)])]
        if k > 0:
            kids.append(ui("AdBadge", rect((1, 1), (-25, -16), (92, 64)), [image("ui/ad_badge.svg", raycast=False)]))
        options.append(ui("Option%d" % k, rect((0.5, 0.5), (-270 + 270 * k, 0), (200, 200)),
                          [image("ui/button_round.svg"), button()], kids))
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        camera(),
        ui("BGCanvas", rect(), [{"type": "Canvas", "sortingOrder": -100}], [
            ui("BG", rect((0.5, 0.5), (0, 0), (1080, 1920)), [image("bg/garage_1.svg", raycast=False)]),
        ]),
        obj("Lift", [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/lift.json", "sortingOrder": 5}],
            position=(0, -4.1 + up)),
        obj("Car", [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/vehicle_1.json",
                     "AnimationName": "idle_mud", "loop": True, "sortingOrder": 10}], position=(0, -3.51 + up)),
        obj("Bubbles", [bubbles], position=(0, -4.6 + up)),
        obj("Sparkles", [sparkles], position=(0, -1.9 + up)),
        hose,
    ] + strokes + [
        ui("UICanvas", rect(), [{"type": "Canvas", "sortingOrder": 10}], [
            top_bar(),
            ui("StepHolder", rect((0.5, 1), (0, -330), (920, 220)), None, slots),
            ui("ShinePanel", rect((0.5, 1), (0, -620), (900, 250)), [image("ui/panel.svg", raycast=False)], [
                label("Title", "SHINE", rect((0.5, 1), (0, -60), (700, 90)), 60),
                ui("Track", rect((0.5, 0.5), (0, -30), (700, 54)), [image("ui/bar_bg.svg", raycast=False)], [
                    ui("Fill", stretch(6), [image("ui/bar_fill.svg", raycast=False, imageType="Filled",
                                                  fillMethod="Horizontal", fillAmount=0.65)]),
                ]),
                label("Percent", "65%", rect((0.5, 0), (0, 40), (300, 70)), 48),
            ]),
            ui("OptionHolder", rect((0.5, 0), (0, 395), (960, 220)), None, options),
            big_button("StartButton", "ui/button_green.svg", "START", rect((0.5, 0), (0, 150), (600, 180)),
                       caption_size=84),
        ]),
    ]}


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("scenes/Main.json", main_scene())
    write("scenes/Splash.json", splash_scene())
    write("levels/Level1.json", level1())
    write("levels/Level2.json", level2())
    from level3_scene import level3
    write("levels/Level3.json", level3())
    from level4_scene import level4
    write("levels/Level4.json", level4())
    from level5_scene import level5
    write("levels/Level5.json", level5())
    write("scenes/sandbox.json", sandbox_scene())
    print("wrote scenes/Main.json, scenes/Splash.json, levels/Level1.json, levels/Level2.json, levels/Level3.json, levels/Level4.json, levels/Level5.json, scenes/sandbox.json")
