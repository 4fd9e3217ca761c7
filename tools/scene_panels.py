"""The top bar, the panels and the popups of the Main scene (UI units: reference pixels of a
1080x1920 canvas, y up)."""
import json
import os

from scene_kit import NAVY, ROOT, big_button, button, image, label, obj, rect, sparkle_burst, stretch, text, ui


# --- the top bar and panels ---------------------------------------------------------------------

def native_ad(pos, anchor):
    """Where the native-ad plugin draws a card (42% of the screen width wide, 0.8 as high, centred
    on the item): the box is the card's size on a 1080-wide screen, so the layout keeps it clear."""
    return ui("NativeAd", rect(anchor, pos, (454, 363)), [{"type": "NativeAdItem", "waitBanner": False}])


# The top bar hangs TOP_BAR_TOP below the top and is TOP_BAR_HEIGHT high; the step bar slides in
# from under its lower edge (the gameplay panel's StepMask).
TOP_BAR_TOP, TOP_BAR_HEIGHT = 40, 150


def top_bar():
    return ui("TopBar", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -TOP_BAR_TOP),
                             size=(0, TOP_BAR_HEIGHT)), None, [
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
        # Authored at 1/1.6 of its shown size: the bubble pops in to a scale of 1.6, and shown it
        # must leave room on its left for the native advert's card.
        ui("DialogBox", rect((0.5, 0), (230, 1020), (340, 170)), [image("ui/bubble.svg", raycast=False)], [
            # Navy text on the white bubble: its outline is the bubble's white, so the letters stay open.
            ui("Dialog", rect((0.5, 0.5), (0, 14), (300, 110)),
               [dict(text("Can you make it shine?", 27, NAVY), effectColor="#ffffff")]),
        ], scale=0),
        # Between the customer's head and the speech bubble, so neither face nor words are hidden.
        big_button("StartButton", "ui/button_green.svg", "START", rect((0.5, 0), (0, 825), (460, 160)),
                   caption_size=76),
        # In the sky below the level title, left of the customer's speech bubble (the card is too
        # tall for the gap above the bubble).
        native_ad((-290, -600), (0.5, 1)),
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
    steps = base + "StepMask/StepBand/StepHolder"
    return ui("GameplayPanel", stretch(), [{
        "type": "GameplayPanel",
        "stepHolder": steps,
        "optionHolder": base + "OptionHolder",
        "steps": [steps + "/Slot%d" % k for k in range(4)],
        "options": [base + "OptionHolder/Option%d" % k for k in range(3)],
        "doneBtn": base + "DoneButton",
    }], [
        # The step bar slides between 380 above the top (hidden) and 380 below it (shown). The mask
        # draws none of it over the top bar, so it comes out from under the bar's lower edge; the
        # band keeps it on the garage door of the background on screens taller than 9:16.
        ui("StepMask", stretch(), [{"type": "RectMask", "padding": {"top": TOP_BAR_TOP + TOP_BAR_HEIGHT}}], [
            ui("StepBand", stretch(), [{"type": "BackgroundBand"}], [
                ui("StepHolder", rect((0.5, 1), (0, 380), (920, 220)), None, slots),
            ]),
        ]),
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
        "nativeAd": base + "NativeAd",
    }], [
        ui("Dim", stretch(), [image("ui/white.svg", color="#1d2a3699")]),
        ui("Star", rect((0.5, 1), (0, 500), (900, 420), pivot=(0.5, 1)), None, [
            ui("Ribbon", rect((0.5, 0.5), (0, 100), (900, 220)), [image("ui/ribbon.svg", raycast=False)]),
            label("LevelText", "Level 1", rect((0.5, 0.5), (0, 112), (700, 120)), 80),
        ] + stars),
        obj("StarVFX", None, vfx),
        ui("Progress", rect((0.5, 0.5), (0, 60), (900, 340)), [image("ui/panel.svg", raycast=False)], [
            label("Title", "NEW ITEMS", rect((0.5, 1), (0, -55), (700, 100)), 60),
            ui("Track", rect((0.5, 0.5), (0, -100), (700, 44)), [image("ui/bar_bg.svg", raycast=False)], [
                ui("Filler", stretch(5), [image("ui/bar_fill.svg", raycast=False, imageType="Filled",
                                                fillMethod="Horizontal", fillAmount=0)]),
            ]),
            ui("Bar1", stretch(), None, icons1),
            ui("Bar2", stretch(), None, icons2, active=False),
        ], active=False),
        big_button("NextButton", "ui/button_green.svg", "NEXT", rect((0.5, 0), (0, -100), (520, 190))),
        # Between the new-items panel and the NEXT button (which rises to y 345).
        native_ad((0, 645), (0.5, 0)),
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
        # The banner's point rests 310 below the top; its card hangs from 170 to 1050 below the top,
        # over the whole win ribbon and its stars, so the popup reads as a card in front of them.
        ui("Banner", rect((0.5, 1), (0, 150), (900, 900)), None, [
            ui("Card", rect((0.5, 0.5), (0, -300), (940, 880)), [image("ui/item_card.svg", raycast=False)]),
            label("Title", "NEW ITEM!", rect((0.5, 0.5), (0, 65), (800, 120)), 90),
            ui("Light", rect((0.5, 0.5), (0, -270), (560, 560)), [image("ui/light.svg", raycast=False)]),
            ui("ItemIcon", rect((0.5, 0.5), (0, -270), (300, 300)), [image(raycast=False, preserveAspect=True)]),
            label("ItemName", "Sponge", rect((0.5, 0.5), (0, -645), (800, 110)), 72),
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
