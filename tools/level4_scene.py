#!/usr/bin/env python3
"""Level 4's template (assets/levels/Level4.json): the dusty van washed, sponged and brushed on the
lift, its cabin cleared of trash, foamed and rinsed, the outside foamed and rinsed again, and new
tyres on the ground.

make_scenes.py writes the template with the other scenes; run this file on its own to write only
Level 4's:
    python3 tools/level4_scene.py
"""
from scene_kit import obj, water_fx, tool, trail, wash_step, hand_tool, specks, area, box, write
from scene_kit import car_refs
from scene_kit import lift, vehicle_looks, cabin_looks, shiny, drop_foam, water_jets, foam_jet, hide_points, hide_refs

L4 = "Level4"
CAR_Y = -3.51
# The van's outline (vehicle_4's profile before its corners are rounded), on the car's origin.
BODY = [[-3.76, 0.45], [-3.86, 0.9], [-3.84, 2.9], [-3.6, 3.2], [-3.2, 3.28], [1.2, 3.28], [1.6, 3.15], [2.55, 2.0],
        [3.5, 1.78], [3.82, 1.45], [3.86, 0.8], [3.78, 0.45]]
# The rubbish in the cabin (world positions while the car stands at firstPos): sprite, size of its
# collider, where it lies, its tilt. On the bench, on the seat and on both mats, clear of the bin.
TRASH = [
    ("CanRed", "can_red.svg", (0.55, 0.9), (-2.75, -2.0), -12),
    ("Wrapper", "wrapper.svg", (0.95, 0.6), (-1.7, -3.3), 8),
    ("Cup", "cup.svg", (0.7, 0.9), (0.55, -1.95), 6),
    ("Banana", "banana.svg", (1.0, 0.75), (2.45, -3.3), -6),
    ("CanBlue", "can_blue.svg", (0.9, 0.55), (-2.9, -3.35), 10),
    ("Paper", "paper.svg", (0.75, 0.7), (-1.85, -0.75), 0),
]
TRASH_PPU = 200
BIN_Y = -7.3      # the bin's floor, below the cabin, once the bin has slid in (trashCan at y 0)
MOUTH_Y = 2.0     # the mouth's height above the bin's floor (trash_bin_*.json)


def filler(tool_name, area_name, trail_name, finish, radius, cols, rows, sound, icon, ppu):
    t = L4 + "/" + tool_name
    return {"finishAnim": finish, "optionSprites": [{"asset": "sprites/tools/" + icon, "pixelsPerUnit": ppu}],
            "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
            "fillArea": {"ref": L4 + "/Car/" + area_name, "component": "PolygonCollider2D"},
            "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
            "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L4 + "/" + trail_name,
            "fillVFX": [t + "/FX0"], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}


def trash_piece(name, sprite, size, pos, angle):
    """A piece the player drags: its sprite, a shadow as first child (hidden while carried), a
    kinematic body with a solid box (a trigger while carried) and the DraggableTrash component.
    It stands nearer the camera (z -1) than the vehicle, so a press on it reaches it first."""
    return obj(name, [
        {"type": "SpriteRenderer", "spritePath": "sprites/trash/" + sprite, "pixelsPerUnit": TRASH_PPU,
         "sortingOrder": 22},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.5},
        {"type": "BoxCollider2D", "size": list(size)},
        {"type": "DraggableTrash"},
    ], [
        obj("Shadow", [{"type": "SpriteRenderer", "spritePath": "sprites/trash/shadow.svg", "pixelsPerUnit": 220,
                        "sortingOrder": 21}], position=(0.04, -size[1] / 2 + 0.04)),
    ], position=(pos[0], pos[1], -1.0), rotation=angle)


def trash_can():
    """The bin: three skeletons (back 0, front 2, smoke 3 around a falling piece at order 1), a
    trigger over its mouth and upper half tagged "TrashCan", and a floor and two walls for the
    pieces to land in."""
    skel = lambda name, data, order: obj(name, [{"type": "SkeletonAnimation", "skeletonDataAsset": data,
                                                 "AnimationName": "idle", "sortingOrder": order}],
                                         position=(0, BIN_Y))
    solid = lambda name, pos, size: obj(name, [{"type": "BoxCollider2D", "size": list(size)}], position=pos)
    return obj("TrashCan", None, [
        skel("Back", "skeletons/trash_bin_back.json", 0),
        skel("Front", "skeletons/trash_bin_front.json", 2),
        skel("Smoke", "skeletons/trash_smoke.json", 3),
        # The trigger takes the mouth and the bin's upper half, so a piece brought in from the side
        # counts as well as one lowered from above.
        obj("Mouth", [{"type": "BoxCollider2D", "isTrigger": True, "size": [2.2, 1.3]}],
            position=(0, BIN_Y + MOUTH_Y - 0.3), tag="TrashCan"),
        solid("Floor", (0, BIN_Y + 0.2), (2.0, 0.2)),
        solid("WallRear", (-1.08, BIN_Y + 1.05), (0.12, 1.9)),
        solid("WallFront", (1.08, BIN_Y + 1.05), (0.12, 1.9)),
    ], position=(0, -20))


def level4():
    water = water_jets()
    # The inside rinse sprays wide: a broader, denser fan of the same waters.
    wide = [water_fx("FX%d" % i, (0.42, 1.12), 163, c1, c2, sp, sz * 1.5, rate * 2, life=life, end_alpha=0.6)
            for i, (c1, c2, sp, sz, rate, life) in enumerate(
                (("#cdeeffdd", "#7fd0ffcc", 4.5, 0.16, 140, (0.2, 0.27)),
                 ("#b3e4ffee", "#4fb6f2dd", 5.5, 0.22, 190, (0.165, 0.22)),
                 ("#9fdcffff", "#2f8fe0ee", 6.5, 0.3, 240, (0.14, 0.187))))]
    for fx in wide:
        fx["components"][0]["angle"] = 22
    foam = foam_jet
    areas = [
        area("BodyArea", BODY),                               # the whole side: the sponge
        area("WheelArea", box(-3.2, 0.0, 3.3, 1.3)),          # both wheels and the sill between: brush 1
        area("SillArea", box(-3.8, 0.45, 3.8, 1.05)),         # the sills and bumpers: brush 2
    ]
    trash_paths = [L4 + "/Trash/" + t[0] for t in TRASH]
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj(L4, [{
            "type": "Level4",
            **car_refs(L4, in_car=True),
            "stepIcons": [{"sprites": ["sprites/icons/step_hose.svg", "sprites/icons/step_sponge.svg",
                                       "sprites/icons/step_brush.svg"]},
                          {"sprites": ["sprites/icons/step_foam.svg", "sprites/icons/step_rinse.svg",
                                       "sprites/icons/step_tyres.svg"]},
                          {"sprites": ["sprites/icons/step_trash.svg", "sprites/icons/step_foam_inside.svg",
                                       "sprites/icons/step_rinse.svg"]}],
            "optionIcons": [{"sprites": ["sprites/icons/water_1.svg", "sprites/icons/water_2.svg",
                                         "sprites/icons/water_3.svg"]},
                            {"sprites": ["sprites/icons/tyre_1.svg", "sprites/icons/tyre_2.svg",
                                         "sprites/icons/tyre_3.svg"]}],
            **hide_refs(L4),
            "levitateTime": 1.5, "levitateDistance": 1.81,
            "ramp": L4 + "/Lift",
            "shiny": L4 + "/Car/Shiny", "drop_foam": L4 + "/Car/DropFoam",
            "wash1": wash_step("Hose", 3, "water", "wash_1", "Trail1", root=L4),
            "sponge": filler("Sponge", "BodyArea", "TrailSponge", "sponge", 0.6, 24, 10, "scrub", "sponge.svg", 200),
            "brush1": filler("WheelBrush", "WheelArea", "TrailBrush1", "brush", 0.5, 24, 5, "scrub",
                             "wheel_brush.svg", 170),
            "brush2": filler("LongBrush", "SillArea", "TrailBrush2", "brush_2", 0.45, 24, 4, "scrub",
                             "long_brush.svg", 170),
            "foam": wash_step("FoamGun", 1, "foam", "foam", "Trail2", optionSprites=False, root=L4),
            "wash2": wash_step("Hose2", 3, "water", "rinse", "Trail3", root=L4),
            "tireNames": ["tire_1", "tire_2", "tire_3"],
            "tyrePlace": "synth:tyre_place",
            "trashCollect": {"trashCan": L4 + "/TrashCan",
                             "trashBin1": L4 + "/TrashCan/Front",
                             "smoke": L4 + "/TrashCan/Smoke",
                             "trashBin2": L4 + "/TrashCan/Back",
                             "trash": [{"ref": p, "component": "DraggableTrash"} for p in trash_paths]},
            "foam2": dict(wash_step("FoamGun2", 1, "foam", "foam", "Trail4", optionSprites=False, root=L4),
                          isNotTrueView=True),
            "wash3": dict(wash_step("Hose3", 3, "water", "rinse", "Trail5", root=L4), isNotTrueView=True),
        }], [
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": BODY}], [
                *vehicle_looks("vehicle_4.json"),
                *cabin_looks("interior_4.json"),
                shiny(1.6),
                drop_foam(3.2, 1.4),
            ] + areas, position=(0, CAR_Y)),
            obj("Trash", None, [trash_piece(*t) for t in TRASH], active=False),
            trash_can(),
            trail("Trail1", "#8fd6ff55"),
            trail("TrailSponge", "#ffffffaa"),
            trail("TrailBrush1", "#fff0a866"),
            trail("TrailBrush2", "#cfe3ff66"),
            trail("Trail2", "#ffffffbb"),
            trail("Trail3", "#8fd6ff55"),
            trail("Trail4", "#ffffffbb"),
            trail("Trail5", "#8fd6ff55"),
            tool("Hose", "nozzle_1.svg", 170, water),
            hand_tool("Sponge", "sponge.svg", 200, (0, 0), ((-0.65, -0.45), (0.65, 0.45)),
                      [specks("FX0", "#ffffff", "#e3f2fb", size=0.12, rate=35, gravity=-0.05)]),
            # The brushes work at their bristles' tips: the picture sits up and to the right of the point.
            hand_tool("WheelBrush", "wheel_brush.svg", 170, (0.05, 0.5), ((-0.65, -0.1), (0.75, 1.1)),
                      [specks("FX0", "#6b4a2b", "#a07a52", size=0.07, rate=45, gravity=0.5)]),
            hand_tool("LongBrush", "long_brush.svg", 170, (0.25, 0.4), ((-0.65, -0.1), (1.15, 0.9)),
                      [specks("FX0", "#5e4a36", "#cfe3ff", size=0.07, rate=40, gravity=0.5)]),
            tool("FoamGun", "foam_gun.svg", 170, foam()),
            tool("Hose2", "nozzle_1.svg", 170, [dict(w) for w in water]),
            tool("FoamGun2", "foam_gun.svg", 170, foam()),
            tool("Hose3", "nozzle_1.svg", 170, wide),
            *hide_points(CAR_Y),
        ]),
    ]}


if __name__ == "__main__":
    write("levels/Level4.json", level4())
    print("wrote levels/Level4.json")
