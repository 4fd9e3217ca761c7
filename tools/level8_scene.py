#!/usr/bin/env python3
"""Level 8's template (assets/levels/Level8.json): the white ambulance washed on the lift, driven out
and back in onto the ground, its dents ground flat and repainted, foamed and wiped in the wider
close-up, then fitted out: a roof beacon (drawn by the ambulance's own skeleton) and eight props
(barrier, signal, stretcher, extinguisher, kit, paint scheme, siren, tyres), each its own skeleton
drawn in the ambulance's frame and placed at the car's origin.

make_scenes.py writes the template with the other scenes; run this file on its own to write only
Level 8's:
    python3 tools/level8_scene.py
"""
from scene_kit import (area, car_refs, foam_jet, hand_tool, hide_points, hide_refs, lift, vehicle_looks, obj, shiny,
                       sparkle_burst, specks, tool, trail, wash_step, water_fx, water_jets, write)

L8 = "Level8"
CAR_Y = -3.51  # firstPos: on the lift for the wash, on the ground (the lift gone) after the drive-in
# The ambulance's outline (vehicle_8's profile before its corners are rounded), on the car's origin.
BODY = [[-3.8, 0.5], [-3.88, 0.9], [-3.86, 3.3], [-3.7, 3.45], [1.05, 3.45], [1.15, 3.3], [1.2, 2.95],
        [1.65, 2.9], [2.55, 2.0], [3.5, 1.85], [3.82, 1.5], [3.86, 0.9], [3.78, 0.5]]
# The side below the roof line and the cab's window, where the dents and scratches are
# (level8_fitout's patches lie between y 1.0 and 2.7): ground and then painted.
PANELS = [[-3.55, 0.95], [3.6, 0.95], [3.65, 1.65], [2.45, 1.9], [1.6, 1.95], [1.3, 2.3], [1.15, 2.75],
          [-3.55, 2.75]]
# The loops' props, in the order the level fits them: (field, skeleton kind, object name).
PROPS = [("barrier", "barrier", "Barrier"), ("signal", "signal", "Signal"), ("stretcher", "stretcher", "Stretcher"),
         ("extinguisher", "extinguisher", "Extinguisher"), ("kit", "kit", "Kit"), ("paint", "paint", "PaintScheme"),
         ("siren", "siren", "Siren"), ("tire", "tires", "Tires")]
LIGHTS = ["light_blue", "light_red", "light_amber"]
ICONS = "sprites/icons/"
OWN = "sprites/level8/"


def names(kind, suffix=""):
    return ["%s_%s%d" % (kind, suffix, i) for i in (1, 2, 3)]


def sprite_tool(name, sprite, ppu, offset, bounds, fx):
    """hand_tool with a picture from this level's own sprite folder."""
    t = hand_tool(name, sprite, ppu, offset, bounds, fx)
    t["children"][0]["components"][0]["spritePath"] = OWN + sprite
    return t


def filler(tool_name, sprite, ppu, area_name, trail_name, finish, radius, cols, rows, sound):
    """A filler step of this level: the tool's one picture (shown whatever the step index), its area
    on the car, its trail, its effect, its sound while it is used."""
    t = L8 + "/" + tool_name
    return {"finishAnim": finish, "optionSprites": [{"asset": sprite, "pixelsPerUnit": ppu}] * 3,
            "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
            "fillArea": {"ref": L8 + "/Car/" + area_name, "component": "PolygonCollider2D"},
            "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
            "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L8 + "/" + trail_name,
            "fillVFX": [t + "/FX0"], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}


def prop(kind, obj_name):
    """A fitted prop: its skeleton in the ambulance's frame at the car's origin, hidden until its
    first pick (the paint scheme under the others, on the body)."""
    order = 11 if kind == "paint" else 12
    return obj(obj_name, [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/prop8_%s.json" % kind,
                           "sortingOrder": order}], active=False)


def level8():
    waters = {"sprites": [ICONS + "water_1.svg", ICONS + "water_2.svg", ICONS + "water_3.svg"]}
    prop_icons = [{"sprites": ["sprites/props8/%s.svg" % n for n in names(kind)]} for _, kind, _ in PROPS]
    step = "sprites/props8/step_%s.svg"
    script = {
        "type": "Level8",
        **car_refs(L8),
        "stepIcons": [
            {"sprites": [ICONS + "step_hose.svg", OWN + "step_grinder.svg", OWN + "step_paint_gun.svg"]},
            {"sprites": [ICONS + "step_foam.svg", ICONS + "step_polish.svg", ICONS + "step_lights.svg"]},
            {"sprites": [step % "barrier", step % "signal"]},
            {"sprites": [step % "stretcher", step % "extinguisher", step % "kit"]},
            {"sprites": [step % "paint", step % "siren", ICONS + "step_tyres.svg"]}],
        "optionIcons": [waters, {"sprites": [OWN + n + ".svg" for n in LIGHTS]}] + prop_icons,
        **hide_refs(L8),
        "levitateTime": 1.5, "levitateDistance": 1.81,
        "ramp": L8 + "/Lift",
        "shiny": L8 + "/Car/Shiny",
        "wash": wash_step("Hose", 3, "water", "wash_1", "Trail1", root=L8),
        "grinding": filler("Grinder", OWN + "grinder.svg", 200, "PanelArea", "TrailGrind", "grind", 0.45, 24, 10,
                           "grinder"),
        "paint": filler("PaintGun", OWN + "paint_gun.svg", 220, "PanelArea", "TrailPaint", "paint", 0.45, 24, 10,
                        "spray_paint"),
        "foam": wash_step("FoamGun", 1, "foam", "foam", "Trail2", optionSprites=False, root=L8),
        "wipe": filler("Cloth", "sprites/tools/polish_cloth.svg", 200, "BodyArea", "TrailWipe", "wipe", 0.6, 24, 10,
                       "scrub"),
        "lightNames": LIGHTS, "endLightNames": [n + "_end" for n in LIGHTS],
        # Each prop clicks into place with its own sound; door_close is the fallback for one without.
        "lightPlace": "synth:light_place", "boxplaceSFX": "synth:door_close",
        "barrierSFX": "synth:barrier_place", "signalSFX": "synth:signal_place",
        "stretcherSFX": "synth:stretcher_place", "extinguisherSFX": "synth:extinguisher_place",
        "kitSFX": "synth:kit_place", "paintSFX": "synth:paint_place", "sirenSFX": "synth:siren",
        "typeplaceSFX": "synth:tyre_place",
    }
    for field, kind, obj_name in PROPS:
        script[field + "Names"] = names(kind)
        script[field + "Anim"] = L8 + "/Car/" + obj_name
    script["endSignalNames"] = names("signal", "end_")
    script["endSirenNames"] = names("siren", "end_")
    # The grinder works at its disc (the picture sits up and to the right), throwing hot sparks and
    # grey grit; the paint gun's white mist flies down onto the point; the cloth leaves a twinkle.
    sparks = specks("FX0", "#ffd27a", "#aeb8c2", size=0.05, rate=90, gravity=0.6, speed=(2.0, 4.5),
                    lifetime=(0.25, 0.45), radius=0.1)
    mist = water_fx("FX0", (0.43, 1.03), 159, "#ffffffdd", "#e6edf2bb", 5.0, 0.22, 170)
    twinkle = obj("FX0", [dict(sparkle_burst(sorting=31, count=4), loop=True, rateOverTime=14, radius=0.5)])
    return {"_comment": "generated by tools/make_scenes.py", "objects": [
        obj(L8, [script], [
            lift(),
            obj("Car", [{"type": "PolygonCollider2D", "points": BODY}], [
                *vehicle_looks("vehicle_8.json"),
                shiny(1.8),
                area("PanelArea", PANELS),
                area("BodyArea", BODY),
            ] + [prop(kind, obj_name) for _, kind, obj_name in PROPS], position=(0, CAR_Y)),
            trail("Trail1", "#8fd6ff55"),
            trail("Trail2", "#ffffffbb"),
            trail("TrailGrind", "#aeb8c299"),
            trail("TrailPaint", "#ffffffaa"),
            trail("TrailWipe", "#ffffff66"),
            tool("Hose", "nozzle_1.svg", 170, water_jets()),
            tool("FoamGun", "foam_gun.svg", 170, foam_jet()),
            sprite_tool("Grinder", "grinder.svg", 200, (0.385, 0.29), ((-0.37, -0.27), (1.14, 0.85)), [sparks]),
            sprite_tool("PaintGun", "paint_gun.svg", 220, (0.95, 1.0), ((-0.2, -0.2), (1.55, 1.65)), [mist]),
            hand_tool("Cloth", "polish_cloth.svg", 200, (0, 0), ((-0.65, -0.5), (0.65, 0.5)), [twinkle]),
            *hide_points(CAR_Y),
        ]),
    ]}


if __name__ == "__main__":
    write("levels/Level8.json", level8())
    print("wrote levels/Level8.json")
