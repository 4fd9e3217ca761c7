#!/usr/bin/env python3
"""Level 9's template (assets/levels/Level9.json): the pink ice-cream truck washed on the lift and
driven off; on the ground its trash collected into a bin, its leaves blown away and its serving
counter vacuumed; inside its serving area foamed, wiped, painted and ground; outside again new
wheels picked, then foamed, rinsed and dried with a heat gun on the lift.

make_scenes.py writes the template with the other scenes; run this file on its own to write only
Level 9's:
    python3 tools/level9_scene.py
"""
from scene_kit import obj, hand_tool, specks, sparks, area, box, write, trail, car_refs, wash_step, tool
from scene_kit import lift, vehicle_looks, cabin_looks, shiny, drop_foam, water_jets, foam_jet, hide_points, hide_refs
from level4_scene import trash_can, trash_piece
from level5_scene import leaf

L9 = "Level9"
CAR_Y = -3.51  # firstPos: on the lift at the start, and where the truck stands on the ground
# The truck's outline (vehicle_9's profile before its corners are rounded), on the car's origin.
BODY = [[-3.8, 0.5], [-3.88, 0.9], [-3.86, 2.9], [-3.65, 3.05], [0.8, 3.05], [1.15, 2.96], [1.7, 2.88], [2.5, 2.0],
        [3.5, 1.85], [3.82, 1.5], [3.86, 0.9], [3.78, 0.5]]
# The trash on the ground in front of the truck (world positions): sprite path, collider size,
# where it lies, its tilt. Level 4's wrapper, cup and paper, and this level's cone and ice lolly.
TRASH = [
    ("Wrapper", "trash/wrapper.svg", (0.95, 0.6), (-3.6, -4.25), 8),
    ("Cone", "level9/cone.svg", (1.0, 0.8), (-1.6, -4.5), -6),
    ("Cup", "trash/cup.svg", (0.7, 0.9), (0.3, -4.1), 4),
    ("Lolly", "level9/popsicle.svg", (1.0, 0.6), (2.0, -4.55), 12),
    ("Paper", "trash/paper.svg", (0.75, 0.7), (3.7, -4.2), 0),
]
# The leaves (world positions while the truck stands at firstPos): on the roof by the cone, on the
# awning and the serving counter, on the bonnet, caught on the side, and on the ground around the
# wheels (sprite, position, tilt, size as in Level 5).
LEAVES = [
    ("maple", (-3.1, -0.3), 20, 1.4), ("oak", (-0.6, -0.32), -35, 1.3), ("birch", (0.45, -0.4), 60, 1.25),
    ("elm", (-2.2, -0.75), -70, 1.2), ("maple", (-0.9, -0.78), 15, 1.3), ("oak", (-1.9, -1.55), 40, 1.15),
    ("birch", (-0.7, -1.56), -20, 1.1), ("elm", (2.9, -1.55), 85, 1.3), ("maple", (3.5, -1.75), -25, 1.2),
    ("oak", (-3.0, -2.4), 50, 1.2), ("birch", (0.6, -2.7), -10, 1.2), ("maple", (-4.5, -3.3), 35, 1.45),
    ("elm", (-1.2, -3.36), 100, 1.3), ("oak", (0.9, -3.34), -60, 1.35), ("birch", (3.9, -3.33), 15, 1.3),
    ("maple", (4.6, -3.3), -40, 1.35),
]
ICONS = "sprites/icons/"
OWN = "sprites/level9/"


def _with_sprite(o, path):
    """The tool o with its picture (first child) taken from `path` under sprites/."""
    o["children"][0]["components"][0]["spritePath"] = "sprites/" + path
    return o


def filler(tool_name, area_name, trail_name, finish, radius, cols, rows, sound, icon, ppu, inside):
    """A filler step of this level. Every filler here uses its first effect whatever was picked,
    and the tyre pick (0..2) is the chosen option by the time of the heat gun, so the tool's picture
    is listed once per option."""
    t = L9 + "/" + tool_name
    s = {"finishAnim": finish, "optionSprites": [{"asset": "sprites/" + icon, "pixelsPerUnit": ppu}] * 3,
         "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
         "fillArea": {"ref": L9 + "/Car/" + area_name, "component": "PolygonCollider2D"},
         "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
         "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L9 + "/" + trail_name,
         "fillVFX": [t + "/FX0"], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}
    if inside:
        s["isNotTrueView"] = True
    return s


def spot(i, kind, child):
    """A place of one item: the script shows and hides its first child, the item itself."""
    return obj("%s%d" % (kind, i), None, [child])


def level9():
    water, foam = water_jets(), foam_jet()
    waters = {"sprites": [ICONS + "water_1.svg", ICONS + "water_2.svg", ICONS + "water_3.svg"]}
    wheels = {"sprites": [OWN + "wheel_1.svg", OWN + "wheel_2.svg", OWN + "wheel_3.svg"]}
    pieces = []
    for name, sprite, size, pos, angle in TRASH:
        p = trash_piece(name, sprite, size, pos, angle)
        p["components"][0]["spritePath"] = "sprites/" + sprite
        pieces.append(p)
    trash_spots = [L9 + "/Trash/Spot%d" % i for i in range(len(TRASH))]
    leaf_spots = [L9 + "/Leaves/Spot%d" % i for i in range(len(LEAVES))]
    # The blower works at its tube's mouth; its air stream is pale specks and bits of leaf.
    air = specks("FX0", "#ffffffaa", "#e9c98a", size=0.08, rate=60, speed=(1.5, 3.0), radius=0.3, lifetime=(0.3, 0.5))
    air["components"][0]["angle"] = 225
    # The heat gun blows a shimmer of warm air down from its nozzle.
    hot = specks("FX0", "#ffd9a8aa", "#ffffff88", size=0.1, rate=50, speed=(0.8, 1.8), radius=0.25,
                 lifetime=(0.3, 0.5), gravity=-0.2)
    areas = [
        area("HatchArea", box(-2.8, 1.6, -0.2, 2.3)),     # the serving counter's sprinkles: the vacuum
        area("CabinArea", box(-3.7, -0.45, 3.7, 1.85)),   # counter, cabinets, freezer, floor: the cloth
        area("CabinetArea", box(-3.6, 0.0, 0.55, 1.4)),   # the cabinet doors: the roller
        area("SteelArea", [[-3.7, 1.35], [3.65, 1.35], [3.65, 1.85], [-2.05, 1.85], [-2.05, 2.85], [-3.15, 2.85],
                           [-3.15, 1.85], [-3.7, 1.85]]),  # the steel counter top, freezer trim, machine: the grinder
        area("BodyArea", BODY),                           # the whole side: the heat gun
    ]
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj(L9, [{
            "type": "Level9",
            **car_refs(L9, in_car=True),
            "stepIcons": [{"sprites": [ICONS + "step_hose.svg", ICONS + "step_trash.svg", ICONS + "step_blower.svg"]},
                          {"sprites": [ICONS + "step_clean.svg", ICONS + "step_foam_inside.svg",
                                       ICONS + "step_polish.svg"]},
                          {"sprites": [OWN + "step_roller.svg", OWN + "step_grinder.svg", ICONS + "step_tyres.svg"]},
                          {"sprites": [ICONS + "step_foam.svg", ICONS + "step_rinse.svg", OWN + "step_heat.svg"]}],
            "optionIcons": [waters, wheels],
            **hide_refs(L9),
            "levitateTime": 1.5, "levitateDistance": 1.81,
            "ramp": L9 + "/Lift",
            "shiny": L9 + "/Car/Shiny", "drop_foam": L9 + "/Car/DropFoam",
            "wash1": wash_step("Hose", 3, "water", "wash_1", "Trail1", root=L9),
            "trashCollect": {"trashCan": L9 + "/TrashCan",
                             "trashBin1": L9 + "/TrashCan/Front",
                             "smoke": L9 + "/TrashCan/Smoke",
                             "trashBin2": L9 + "/TrashCan/Back",
                             "trash": [{"ref": s + "/" + t[0], "component": "DraggableTrash"}
                                       for s, t in zip(trash_spots, TRASH)]},
            "airBlow": {"blower": L9 + "/Blower", "bound1": L9 + "/Blower/Bound1", "bound2": L9 + "/Blower/Bound2",
                        "cleanRadius": 1.1, "blowForce": 9.0, "vfx": L9 + "/Blower/FX0",
                        "trash": [{"ref": s + "/Leaf%d" % i, "component": "Rigidbody2D"}
                                  for i, s in enumerate(leaf_spots)],
                        "handTUT": L9 + "/Blower/Hand", "soundvfx": "synth:blower"},
            "trashHolder": L9 + "/Trash", "leafHolder": L9 + "/Leaves",
            "arrTrash": trash_spots, "arrLeaf": leaf_spots,
            "vacuum": filler("Vacuum", "HatchArea", "TrailVacuum", "vacuum", 0.4, 16, 4, "vacuum",
                             "tools/vacuum.svg", 200, inside=False),
            "foam1": dict(wash_step("FoamGun", 1, "foam", "foam", "Trail2", optionSprites=False, root=L9),
                          isNotTrueView=True),
            "wipe": filler("Cloth", "CabinArea", "TrailWipe", "wipe", 0.6, 24, 8, "scrub", "tools/polish_cloth.svg",
                           200, inside=True),
            "paint": filler("Roller", "CabinetArea", "TrailPaint", "paint", 0.45, 16, 6, "scrub",
                            "level9/paint_roller.svg", 200, inside=True),
            "grinding": filler("Grinder", "SteelArea", "TrailGrind", "grind", 0.4, 24, 6, "grinder",
                               "level9/grinder.svg", 200, inside=True),
            "tyrePlace": "synth:tyre_place",
            "tireAnimStr": ["tire_1", "tire_2", "tire_3"],
            "foamAnimStr": ["foam_1", "foam_2", "foam_3"],
            "washAnimStr": ["rinse_1", "rinse_2", "rinse_3"],
            "cleanAnimStr": ["clean_1", "clean_2", "clean_3"],
            # The tyre pick sets the finished looks of the last three steps; these are the first
            # wheels' until it does.
            "foam2": wash_step("FoamGun2", 1, "foam", "foam_1", "Trail4", optionSprites=False, root=L9),
            "wash2": wash_step("Hose2", 3, "water", "rinse_1", "Trail5", root=L9),
            "heat": filler("HeatGun", "BodyArea", "TrailHeat", "clean_1", 0.6, 24, 10, "heat_gun",
                           "level9/heat_gun.svg", 200, inside=False),
        }], [
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": BODY}], [
                *vehicle_looks("vehicle_9.json"),
                *cabin_looks("interior_9.json"),
                shiny(1.7),
                drop_foam(3.3, 1.5),
            ] + areas, position=(0, CAR_Y)),
            obj("Trash", None, [spot(i, "Spot", p) for i, p in enumerate(pieces)], active=False),
            obj("Leaves", None, [spot(i, "Spot", leaf(i, *l)) for i, l in enumerate(LEAVES)], active=False),
            trash_can(),
            trail("Trail1", "#8fd6ff55"),
            trail("TrailVacuum", "#e7f4ff55"),
            trail("Trail2", "#ffffffbb"),
            trail("TrailWipe", "#ffffff66"),
            trail("TrailPaint", "#ffd0e4cc"),
            trail("TrailGrind", "#eef3f766"),
            trail("Trail4", "#ffffffbb"),
            trail("Trail5", "#8fd6ff55"),
            trail("TrailHeat", "#ffe3c255"),
            tool("Hose", "nozzle_1.svg", 170, water),
            hand_tool("Blower", "leaf_blower.svg", 200, (0.65, 0.43), ((-0.1, -0.2), (1.45, 1.05)), [air]),
            hand_tool("Vacuum", "vacuum.svg", 200, (0.5, 0.33), ((-0.25, -0.3), (1.25, 0.95)),
                      [specks("FX0", "#ff4f8b", "#ffd23f", size=0.05, rate=45, speed=(0.2, 0.6), radius=0.4)]),
            tool("FoamGun", "foam_gun.svg", 170, foam),
            hand_tool("Cloth", "polish_cloth.svg", 200, (0, 0), ((-0.65, -0.5), (0.65, 0.5)),
                      [specks("FX0", "#ffffff", "#ffd0e4", size=0.1, rate=30, gravity=-0.05)]),
            # The roller paints with its lower face; the grinder works under its disc; the heat gun
            # at its nozzle's tip: each picture sits up and to the right of the point.
            _with_sprite(hand_tool("Roller", "paint_roller.svg", 200, (0.28, 0.29), ((-0.5, -0.35), (1.05, 0.9)),
                                   [specks("FX0", "#ff9ec4", "#ffd0e4", size=0.06, rate=30, gravity=0.4)]),
                         "level9/paint_roller.svg"),
            _with_sprite(hand_tool("Grinder", "grinder.svg", 200, (0.33, 0.26), ((-0.45, -0.35), (1.1, 0.9)),
                                   [sparks("FX0")]), "level9/grinder.svg"),
            tool("FoamGun2", "foam_gun.svg", 170, foam_jet()),
            tool("Hose2", "nozzle_1.svg", 170, [dict(w) for w in water]),
            _with_sprite(hand_tool("HeatGun", "heat_gun.svg", 200, (0.6, 0.28), ((-0.2, -0.35), (1.4, 0.9)), [hot]),
                         "level9/heat_gun.svg"),
            *hide_points(CAR_Y),
        ]),
    ]}


if __name__ == "__main__":
    write("levels/Level9.json", level9())
    print("wrote levels/Level9.json")
