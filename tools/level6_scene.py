#!/usr/bin/env python3
"""Level 6's template (assets/levels/Level6.json): the red pickup's flat tyre pumped up on the
ground, then the car wash on the lift (rinse arms, foam arms, rotating brushes, rinse arms again,
dryer columns), and after the drive-out its cabin washed, brushed, foamed, rinsed and vacuumed.

make_scenes.py writes the template with the other scenes; run this file on its own to write only
Level 6's:
    python3 tools/level6_scene.py

World layout (the car stands at firstPos (0, -3.51) on the ground and is lifted by 1.81):
  - the gantry (its frame art behind everything) has a rail at y 3.35 that the arms hang from and
    the brushes ride on;
  - three spray arms hang from pivots on the rail at x -2.7, 0, 2.7; the middle one (the first,
    the one whose nozzle cleans) is 4.5 long, so its nozzle sweeps an arc through the lifted
    pickup's side from the bed to the bonnet (about 27 % of the grid is in reach, 18 % completes);
    the arms wait 10 above their working place (off the view) and the rinse, foam and second
    rinse all swing the same arms, each with its own jets and trails;
  - the brushes wait off the view at x -8 and 8 and work over the lifted car between -3 and 3;
  - the dryer columns wait inactive at local x -7.5 / 7.5 under `Dryer` (at the origin), so the
    step's -4.6 / 4.6 put them just beyond the pickup's ends (it is 7.7 long) and -4.9 / 4.9
    move them out a little.
"""
from scene_kit import obj, water_fx, tool, trail, wash_step, hand_tool, specks, area, box, write
from scene_kit import car_refs, lift, look, cabin_looks, shiny, water_jets, foam_jet, hide_points, hide_refs

L6 = "Level6"
CAR_Y = -3.51
LIFT = 1.81
# The pickup's outline (vehicle_6's profile before its corners are rounded), on the car's origin.
BODY = [[-3.78, 0.5], [-3.85, 0.9], [-3.82, 1.78], [-3.65, 1.84], [-0.78, 1.84], [-0.72, 2.85], [-0.5, 3.0],
        [0.65, 3.0], [0.9, 2.85], [1.55, 2.0], [3.5, 1.85], [3.8, 1.5], [3.85, 0.9], [3.76, 0.5]]
RAIL_Y = 3.35
ARMS = [("ArmMid", 0.0, 4.5, "arm_long.svg"), ("ArmRear", -2.7, 2.6, "arm_short.svg"),
        ("ArmFront", 2.7, 2.6, "arm_short.svg")]  # the first arm's nozzle is the one that cleans
ARM_WAIT = 10.0
BRUSH_Y = 0.0
PUMP_X = 1.15      # level6_machines.PUMP_X: the floor pump in front of the front door
PUMP_GRIP_Y = 1.55 * 1.3  # the grip bone (1.55) on the pump drawn at 1.3 x
PX = 100           # pixels per unit of the level 6 props
ICONS = "sprites/icons/"


def sprite(name, path, ppu, position=(0, 0), sorting=16, flip=False, active=True):
    c = {"type": "SpriteRenderer", "spritePath": path, "pixelsPerUnit": ppu, "sortingOrder": sorting}
    if flip:
        c["flipX"] = True
    return obj(name, [c], position=position, active=active)


def jets(prefix, kind):
    """One jet per nozzle, spraying along the arm (down when it hangs): water or foam."""
    if kind == "foam":
        fx = water_fx(prefix, (0, 0), 180, "#ffffffff", "#ffe3f4ff", 3.2, 0.3, 110)
    else:
        fx = water_fx(prefix, (0, 0), 180, "#cdeeffee", "#4fb6f2dd", 5.0, 0.2, 170)
    fx["components"][0]["angle"] = 14
    return fx


def arm(name, x, length, art):
    """A spray arm: it swings on its origin (the hub on the rail); its picture hangs below it; the
    nozzle point at its tip carries the rinse jet and the foam jet."""
    h = length + 0.3
    return obj(name, None, [
        sprite("Image", "sprites/level6/" + art, PX, (0, -(h / 2 - 0.15)), sorting=16),
        obj("Nozzle", None, [jets("Water", "water"), jets("Foam", "foam")], position=(0, -length)),
    ], position=(x, ARM_WAIT))


def wash_machine(trails, fx, finish, sound="wash_machine"):
    arms = [L6 + "/WashArms/" + a[0] for a in ARMS]
    # 20 degrees of swing per unit of finger travel: the whole swing (-75..75) in about 7.5 units,
    # most of the screen's width, so one drag across the glass sweeps the arms from side to side.
    return {"finishAnim": finish, "soundvfx": "synth:" + sound, "sensitive": 20.0, "drawDistance": 0.1,
            "maxAngle": 75.0, "pipes": arms, "cleanPoints": [a + "/Nozzle" for a in arms],
            "waterVFXs": [a + "/Nozzle/" + fx for a in arms],
            "linePresets": ["%s/%s%d" % (L6, trails, i) for i in range(len(ARMS))],
            "handTUT": L6 + "/MachineHand"}


def brush(name, x, flip):
    """A rotating brush on its hanger; its body's sprite is what the step swaps and mirrors."""
    spray = specks("FX0", "#d8f1ff", "#7fd0ff", size=0.09, rate=50, speed=(1.5, 3.0), radius=0.7,
                   lifetime=(0.3, 0.5), sorting=26)
    return obj(name, None, [
        sprite("Hanger", "sprites/level6/hanger.svg", PX, (0, 2.55), sorting=15),
        sprite("Body", "sprites/level6/brush_idle.svg", PX, (0, 0), sorting=17 if flip else 18, flip=flip),
        spray,
    ], position=(x, BRUSH_Y))


def dryer_side(side, sign):
    """One side of the dryer: a column with its air nozzle (the moving group) and the hood over the car."""
    flip = sign > 0
    air = specks("FX0", "#ffffffcc", "#cfe9ff", size=0.1, rate=55, speed=(2.5, 4.0), radius=0.15,
                 lifetime=(0.25, 0.4), position=(0.55 * -sign, 0), sorting=26)
    air["components"][0]["angle"] = 20
    air["rotation"] = 90 if flip else -90
    hood_air = specks("FX0", "#ffffffcc", "#cfe9ff", size=0.1, rate=45, speed=(2.0, 3.5), radius=0.15,
                      lifetime=(0.25, 0.4), position=(-0.95 * sign, 1.84), sorting=26)
    hood_air["components"][0]["angle"] = 20
    hood_air["rotation"] = 135 if flip else -135
    head = obj("Nozzle", None, [sprite("Image", "sprites/level6/blower_head.svg", PX, (0.2 * -sign, 0), 17, flip),
                                air], position=(0.3 * -sign, 0.9 if sign < 0 else -1.1))
    return [
        obj(side + "Column", None, [sprite("Image", "sprites/level6/dryer_column.svg", PX, (0, 0), 16, flip), head],
            position=(7.5 * sign, -0.2), active=False),
        obj(side + "Hood", None, [sprite("Image", "sprites/level6/dryer_hood.svg", PX, (-0.37 * sign, 1.7), 16, flip),
                                  hood_air], position=(7.5 * sign, 0), active=False),
    ]


def inside_tool(name, sprite, fx):
    """A hose or foam gun for the cabin: it may go 0.35 further right than the outside tools (its
    picture's grip end leaves the screen), so that the nozzle reaches the front of the car's
    outline (x up to 3.55 of 3.85) and a wash there can cover its 80 %."""
    t = tool(name, sprite, 170, fx)
    next(c for c in t["children"] if c["name"] == "Bound2")["position"] = (1.95, 2.0)
    return t


def filler(tool_name, area_name, trail_name, finish, radius, cols, rows, sound, icon, ppu):
    t = L6 + "/" + tool_name
    return {"finishAnim": finish, "isNotTrueView": True,
            "optionSprites": [{"asset": "sprites/tools/" + icon, "pixelsPerUnit": ppu}],
            "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
            "fillArea": {"ref": L6 + "/Car/" + area_name, "component": "PolygonCollider2D"},
            "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
            "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L6 + "/" + trail_name,
            "fillVFX": [t + "/FX0"], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}


def level6():
    water, foam = water_jets(), foam_jet()
    waters = {"sprites": [ICONS + "water_1.svg", ICONS + "water_2.svg", ICONS + "water_3.svg"]}
    brush_sprite = lambda art: {"asset": "sprites/level6/" + art, "pixelsPerUnit": PX}
    trails = []
    for prefix, colour in (("TrailRinse", "#8fd6ff55"), ("TrailFoam", "#ffffffbb"), ("TrailRinse2", "#8fd6ff55")):
        trails += [trail("%s%d" % (prefix, i), colour) for i in range(len(ARMS))]
    # What goes before the inside part: the outside looks, the lift, the machines and their frame.
    gear = ["Car/Body", "Car/Finish", "Car/Shiny", "Lift", "Gantry", "WashArms", "Brushes", "Dryer"]
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj(L6, [{
            "type": "Level6",
            **car_refs(L6, in_car=True),
            "stepIcons": [{"sprites": [ICONS + "step_pump.svg", ICONS + "step_wash_machine.svg",
                                       ICONS + "step_foam_machine.svg"]},
                          {"sprites": [ICONS + "step_brush_machine.svg", ICONS + "step_wash_machine.svg",
                                       ICONS + "step_dryer.svg"]},
                          {"sprites": [ICONS + "step_hose.svg", ICONS + "step_brush.svg",
                                       ICONS + "step_foam_inside.svg"]},
                          {"sprites": [ICONS + "step_rinse.svg", ICONS + "step_clean.svg"]}],
            "optionIcons": [waters],
            **hide_refs(L6),
            "levitateTime": 1.5, "levitateDistance": LIFT,
            "ramp": L6 + "/Lift",
            "shiny": L6 + "/Car/Shiny",
            "arrMustDeActive": [L6 + "/" + g for g in gear],
            "pump": {"pumper": {"ref": L6 + "/Pumper", "component": "BoxCollider2D"},
                     "startAnim": "pump_start", "phases": ["pump_1", "pump_2", "pump_3"], "endAnim": "pump_end",
                     "finishAnim": "pumped", "soundvfx": "synth:pump",
                     "pumpTUT": {"ref": L6 + "/PumpHint", "component": "SkeletonAnimation"}},
            "wash": wash_machine("TrailRinse", "Water", "m_rinse_1"),
            "foam": wash_machine("TrailFoam", "Foam", "m_foam"),
            "brush": {"startupAnim": "m_brush", "soundvfx": "synth:brush_machine",
                      "bodies": [{"ref": L6 + "/Brushes/%s/Body" % b, "component": "SpriteRenderer"}
                                 for b in ("Brush1", "Brush2")],
                      "twirlsEffect": [L6 + "/Brushes/%s/FX0" % b for b in ("Brush1", "Brush2")],
                      "idleSprite": brush_sprite("brush_idle.svg"), "speenSprite": brush_sprite("brush_spin.svg"),
                      "brush1": L6 + "/Brushes/Brush1", "brush2": L6 + "/Brushes/Brush2",
                      "start1": L6 + "/Brushes/Start1", "start2": L6 + "/Brushes/Start2",
                      "maxX1": 3.0, "maxX2": 3.0, "sensitive": 1.0, "handTUT": L6 + "/MachineHand"},
            "wash2": wash_machine("TrailRinse2", "Water", "m_rinse_2"),
            "dry": {"soundvfx": "synth:dry_machine",
                    "dryVFXs": [L6 + "/Dryer/LeftColumn/Nozzle/FX0", L6 + "/Dryer/RightColumn/Nozzle/FX0",
                                L6 + "/Dryer/LeftHood/FX0", L6 + "/Dryer/RightHood/FX0"],
                    "group1": L6 + "/Dryer/LeftColumn/Nozzle", "group2": L6 + "/Dryer/RightColumn/Nozzle",
                    "pipeLeft": [L6 + "/Dryer/LeftColumn", L6 + "/Dryer/LeftHood"],
                    "pipeRight": [L6 + "/Dryer/RightColumn", L6 + "/Dryer/RightHood"],
                    "minY": -1.1, "maxY": 0.9},
            "wash3": dict(wash_step("Hose3", 3, "water", "in_wash", "TrailInside1", root=L6), isNotTrueView=True),
            "brush2": filler("SeatBrush", "CabinArea", "TrailSeatBrush", "in_brush", 0.55, 24, 8, "scrub",
                             "wheel_brush.svg", 170),
            "foam2": dict(wash_step("FoamGun2", 1, "foam", "in_foam", "TrailInside2", optionSprites=False, root=L6),
                          isNotTrueView=True),
            "wash4": dict(wash_step("Hose4", 3, "water", "in_rinse", "TrailInside3", root=L6), isNotTrueView=True),
            "vacuum": filler("Vacuum", "CabinFloorArea", "TrailVacuum", "in_vacuum", 0.6, 24, 11, "vacuum",
                             "vacuum.svg", 200),
        }], [
            sprite("Gantry", "sprites/level6/gantry.svg", PX, (0, 0), sorting=3),
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": BODY}], [
                look("Body", "vehicle_6.json", 10, "idle_dirty"),
                # The finished looks sit behind the current ones (no per-pixel mask to reveal them
                # along a trail): they only hold the look a step is heading for.
                look("Finish", "vehicle_6.json", 9, active=False),
                *cabin_looks("interior_6.json"),
                shiny(1.6),
                area("CabinArea", [[-3.7, 1.0], [1.8, 1.0], [1.8, -0.1], [2.8, -0.1], [2.8, 1.0], [3.7, 1.0], [3.7, 3.3],
                                   [-3.7, 3.3]]),  # seats and dash, and the stain on the front mat: the brush
                area("CabinFloorArea", box(-3.7, -0.1, 3.7, 4.25)),  # the whole cabin, mats to the dash top: the vacuum
            ], position=(0, CAR_Y)),
            # The pump handle: only taps on it count. Over the pump the vehicle draws in front of its door.
            obj("Pumper", [{"type": "BoxCollider2D", "isTrigger": True, "size": [1.4, 2.7]}],
                position=(PUMP_X, CAR_Y + 1.25, -1.0)),
            obj("PumpHint", [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/pump_hint_6.json",
                              "AnimationName": "pump_1", "loop": True, "sortingOrder": 35}],
                position=(PUMP_X, CAR_Y + PUMP_GRIP_Y), scale=1.3, active=False),
            obj("WashArms", None, [arm(*a) for a in ARMS], position=(0, RAIL_Y)),
            obj("Brushes", None, [brush("Brush1", -8.0, False), brush("Brush2", 8.0, True),
                                  obj("Start1", position=(-1.6, BRUSH_Y)), obj("Start2", position=(1.6, BRUSH_Y))]),
            obj("Dryer", None, dryer_side("Left", -1) + dryer_side("Right", 1)),
            # Drag left and right: shown over the lifted car's door while a machine waits for the finger.
            sprite("MachineHand", "sprites/tools/hand.svg", 150, (0.6, -1.0), sorting=35, active=False),
            *trails,
            trail("TrailInside1", "#8fd6ff55"),
            trail("TrailSeatBrush", "#ffffffaa"),
            trail("TrailInside2", "#ffffffbb"),
            trail("TrailInside3", "#8fd6ff55"),
            trail("TrailVacuum", "#d8c8a666"),
            inside_tool("Hose3", "nozzle_1.svg", water),
            hand_tool("SeatBrush", "wheel_brush.svg", 170, (0.05, 0.5), ((-0.65, -0.1), (0.75, 1.1)),
                      [specks("FX0", "#7a5230", "#d9a54a", size=0.07, rate=45, gravity=0.5)]),
            inside_tool("FoamGun2", "foam_gun.svg", foam),
            inside_tool("Hose4", "nozzle_1.svg", [dict(w) for w in water]),
            hand_tool("Vacuum", "vacuum.svg", 200, (0.5, 0.33), ((-0.25, -0.3), (1.25, 0.95)),
                      [specks("FX0", "#d8c8a6", "#b9a57f", size=0.06, rate=45, speed=(0.2, 0.6), radius=0.5)]),
            *hide_points(CAR_Y),
        ]),
    ]}


if __name__ == "__main__":
    write("levels/Level6.json", level6())
    print("wrote levels/Level6.json")
