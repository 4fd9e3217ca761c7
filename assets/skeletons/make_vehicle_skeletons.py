#!/usr/bin/env python3
"""Writes every shipped skeleton: car.json and lift.json (the sandbox scene), vehicle_1..9.json
(the customers' vehicles, one per level) and customer_1..9.json (the customers).

The art is authored here as code because the shapes share numbers (the wheel positions place the
arches, the mud and the rims; the door outline follows the body line). Run it after editing:
    python3 assets/skeletons/make_vehicle_skeletons.py
Format: docs/skeleton-format.md. Units are world units, y up, the car faces right (+x) and
stands with its tyres on y = 0.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the assets folder free of __pycache__

from skel_common import OUTLINE, r3, pts, shape, blob, notch, key, EASE, EASE_OUT

# --- the car ------------------------------------------------------------------------------------

BODY = "#e8453c"
BODY_DARK = "#b8322c"
BODY_LIGHT = "#ff7a63"
GLASS = "#9fd8f0"
GLASS_DARK = "#6bb7d8"
TYRE = "#2b2f36"
RIM = "#c9d3dc"
MUD = "#7a5230"
MUD_DARK = "#5e3d22"
YELLOW = "#ffc533"
CHROME = "#e6edf2"

AXLE_Y = 0.62
ARCH_R = 0.74
WHEEL_R = 0.62
WHEEL_X = (-2.35, 2.35)

def car():
    bones = []
    slots = []
    skin = {}

    def bone(name, parent=None, x=0.0, y=0.0, rotation=0.0, length=0.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
            if v:
                b[k] = r3(v)
        bones.append(b)

    def slot(name, bone_name, attachments, setup=None, color=None):
        s = {"name": name, "bone": bone_name}
        first = setup if setup is not None else next(iter(attachments))
        if first:
            s["attachment"] = first
        if color:
            s["color"] = color
        slots.append(s)
        skin[name] = attachments

    bone("root")
    bone("shadow", "root")
    bone("body", "root", y=0.0)
    bone("shell", "body")
    bone("cabin", "body", x=-0.6, y=1.6)
    bone("window_front", "cabin")
    bone("window_rear", "cabin")
    bone("pillar", "cabin")
    bone("door_rear", "body", x=-1.35, y=1.0)
    bone("door_rear_handle", "door_rear", x=0.75, y=0.55)
    bone("door_frame", "body", x=1.2, y=1.0)  # the opening the door leaves
    bone("door_front", "body", x=1.2, y=1.0, length=1.6)  # hinge on the front edge
    bone("door_window", "door_front")
    bone("door_handle", "door_front", x=-1.1, y=0.55)
    bone("hood", "body", x=1.25, y=1.52, length=2.3)  # hinge at the windscreen
    bone("engine", "body", x=2.4, y=1.25)
    bone("bumper_front", "body", x=3.62, y=0.62)
    bone("bumper_rear", "body", x=-3.62, y=0.62)
    bone("grille", "body", x=3.58, y=0.98)
    bone("headlight", "body", x=3.45, y=1.2)
    bone("headlight_glow", "headlight")
    bone("taillight", "body", x=-3.55, y=1.25)
    bone("mirror", "body", x=1.05, y=1.78)
    bone("stripe", "body", y=1.05)
    bone("fuel_cap", "body", x=-2.75, y=1.3)
    bone("exhaust", "body", x=-3.3, y=0.42)
    bone("antenna", "cabin", x=-1.5, y=1.02, rotation=-18, length=0.7)
    bone("arch_rear", "body", x=WHEEL_X[0], y=AXLE_Y)
    bone("arch_front", "body", x=WHEEL_X[1], y=AXLE_Y)
    for side, x in (("rear", WHEEL_X[0]), ("front", WHEEL_X[1])):
        bone("wheel_" + side, "root", x=x, y=AXLE_Y)
        bone("rim_" + side, "wheel_" + side)
    mud = [("mud_door", 0.2, 0.72, 0.75, 0.26), ("mud_rear", -2.9, 0.95, 0.45, 0.3), ("mud_front", 3.0, 0.78, 0.42, 0.25),
           ("mud_sill", -1.0, 0.55, 1.1, 0.16), ("mud_hood", 2.4, 1.38, 0.45, 0.12), ("mud_roof", -0.7, 2.55, 0.7, 0.1),
           ("mud_wheel_rear", WHEEL_X[0], AXLE_Y, 0.55, 0.5), ("mud_wheel_front", WHEEL_X[1], AXLE_Y, 0.55, 0.5)]
    for name, x, y, _, _ in mud:
        if "wheel" in name:
            bone(name, "wheel_" + name.split("_")[-1])
        elif name == "mud_hood":
            bone(name, "hood", x=x - 1.25, y=y - 1.52)
        elif name == "mud_door":
            bone(name, "door_front", x=x - 1.2, y=y - 1.0)
        else:
            bone(name, "body", x=x, y=y)
    shines = [("shine_body", -0.5, 1.25), ("shine_hood", 2.4, 1.42), ("shine_glass", 0.35, 2.1), ("shine_rear", -2.9, 1.45)]
    sparkles = [("sparkle_roof", -1.2, 2.78, 1.0), ("sparkle_door", 0.75, 1.35, 0.8), ("sparkle_hood", 3.1, 1.55, 1.2)]
    for name, x, y, _ in sparkles:
        bone(name, "body", x=x, y=y)
    for name, x, y in shines:
        if name == "shine_glass":
            bone(name, "cabin", x=0.95, y=0.5)
        elif name == "shine_hood":
            bone(name, "hood", x=x - 1.25, y=y - 1.52 - 0.08)
        else:
            bone(name, "body", x=x, y=y)

    # Draw order is the slot order: back to front.
    slot("shadow", "shadow", {"shadow": shape("ellipse", "#00000038", stroke=False, width=7.6, height=0.42, y=0.02)})
    slot("exhaust", "exhaust", {"exhaust": shape("rect", "#6d7780", width=0.42, height=0.14, radius=0.06, x=-0.05)})
    slot("antenna", "antenna", {"antenna": shape("rect", OUTLINE, stroke=False, width=0.05, height=0.7, y=0.35)})
    # The silhouette: boot, greenhouse, bonnet, in body space.
    body_line = pts((-3.72, 0.45), (3.68, 0.45), (3.76, 0.62), (3.76, 1.05), (3.62, 1.3), (3.2, 1.4), (1.3, 1.55),
                    (0.62, 2.48), (0.3, 2.62), (-1.9, 2.66), (-2.35, 2.55), (-3.15, 1.72), (-3.6, 1.62),
                    (-3.76, 1.35), (-3.78, 0.62))
    slot("body", "shell", {"body": shape("polygon", BODY, points=body_line)})
    slot("body_lower", "shell", {"body_lower": shape("polygon", BODY_DARK, stroke=False,
                                                     points=pts((-3.7, 0.47), (3.66, 0.47), (3.74, 0.62), (3.74, 0.8),
                                                                (-3.76, 0.8), (-3.76, 0.62)))})
    slot("stripe", "stripe", {"stripe": shape("polygon", "#ffffff", stroke=False,
                                              points=pts((-3.7, 0.0), (3.7, -0.12), (3.7, 0.0), (-3.72, 0.1)))})
    ex, ey = 2.4, 1.25  # the engine bone
    bay = [(1.35, 1.05)] + notch(WHEEL_X[1], AXLE_Y, ARCH_R, 1.05) + [(3.6, 1.05), (3.6, 1.3), (1.3, 1.53)]
    engine_slots = [
        ("engine", {"engine": shape("polygon", "#3a424c", stroke=False, points=pts(*[(x - ex, y - ey) for x, y in bay]))}),
        ("engine_block", {"engine_block": shape("rect", "#8a96a3", stroke=0.03, width=0.9, height=0.1, radius=0.04,
                                                x=-0.15, y=0.13)}),
        ("engine_cap", {"engine_cap": shape("ellipse", YELLOW, stroke=0.03, width=0.17, height=0.17,
                                            x=0.6, y=0.02, segments=14)})]
    slot("window_front", "window_front", {"window_front": shape("polygon", GLASS,
                                                                points=pts((1.82, 0.02), (1.18, 0.86), (0.95, 0.92),
                                                                           (0.28, 0.92), (0.28, 0.02)))})
    slot("window_rear", "window_rear", {"window_rear": shape("polygon", GLASS,
                                                             points=pts((0.05, -0.02), (0.05, 0.9), (-1.2, 0.9),
                                                                        (-1.6, 0.8), (-2.3, 0.05), (-2.3, -0.02)))})
    slot("pillar", "pillar", {"pillar": shape("rect", BODY, width=0.22, height=0.95, x=0.16, y=0.44)})
    slot("taillight", "taillight", {"taillight": shape("rect", "#ff3b3b", width=0.2, height=0.32, radius=0.06)})
    slot("fuel_cap", "fuel_cap", {"fuel_cap": shape("ellipse", BODY_DARK, stroke=0.035, width=0.26, height=0.26,
                                                    segments=20)})
    # Doors: outline panels over the body with their seams; the front door swings out by
    # flipping through scaleX 0, showing its inside when it passes.
    door_rear = pts((0.0, -0.5), (1.28, -0.5), (1.28, 0.55), (1.28, 0.58), (0.05, 0.58), (-0.9, 0.58), (-0.9, -0.1),
                    (-0.55, -0.5))
    slot("door_rear", "door_rear", {"door_rear": shape("polygon", BODY, points=door_rear)})
    slot("door_rear_handle", "door_rear", {"door_rear_handle": shape("rect", CHROME, width=0.3, height=0.08, radius=0.04,
                                                                     x=0.6, y=0.4)})
    door_front = pts((0.0, -0.5), (0.0, 0.55), (-1.5, 0.58), (-1.5, -0.5))
    slot("door_opening", "door_frame", {"door_opening": shape("polygon", "#4a2522", points=door_front)}, setup="")
    slot("seat", "door_frame", {"seat": shape("polygon", "#3b4350", stroke=0.035,
                                              points=pts((-1.35, -0.35), (-0.55, -0.35), (-0.5, -0.1), (-1.05, -0.05),
                                                         (-1.15, 0.75), (-1.4, 0.8)))}, setup="")
    slot("door_front", "door_front", {
        "door_front": shape("polygon", BODY, points=door_front),
        "door_front_inside": shape("polygon", "#8c2a25", points=door_front)})
    slot("door_window", "door_window", {"door_window": shape("polygon", GLASS,
                                                             points=pts((0.02, 0.62), (-0.62, 1.46), (-0.85, 1.52),
                                                                        (-1.48, 1.52), (-1.48, 0.62)))})
    slot("door_handle", "door_handle", {"door_handle": shape("rect", CHROME, width=0.3, height=0.08, radius=0.04)})
    slot("mirror", "mirror", {"mirror": shape("polygon", BODY_DARK,
                                              points=pts((-0.12, -0.08), (0.22, -0.05), (0.25, 0.14), (-0.1, 0.16)))})
    hx, hy = 1.25, 1.52  # the hood hinge
    hood_line = ([(0.1, -0.47)] + [(x - hx, y - hy) for x, y in notch(WHEEL_X[1], AXLE_Y, ARCH_R, hy - 0.47)] +
                 [(2.44, -0.47), (2.5, -0.25), (2.37, -0.22), (1.95, -0.12), (0.05, 0.03)])
    hood_slots = [
        ("hood", {"hood": shape("polygon", BODY, points=pts(*hood_line))}),
        ("hood_edge", {"hood_edge": shape("polygon", BODY_LIGHT, stroke=False,
                                          points=pts((0.12, -0.03), (1.95, -0.17), (2.3, -0.25), (1.95, -0.1),
                                                     (0.1, 0.01)))})]
    slot("grille", "grille", {"grille": shape("rect", "#39424d", width=0.16, height=0.36, radius=0.05)})
    slot("headlight", "headlight", {"headlight": shape("polygon", "#fff6c8",
                                                       points=pts((-0.28, -0.08), (0.28, -0.1), (0.22, 0.1),
                                                                  (-0.2, 0.08)))})
    slot("headlight_glow", "headlight_glow", {"headlight_glow": shape("ellipse", "#fff2a866", stroke=False, width=0.9,
                                                                      height=0.45, x=0.35)}, setup="")
    slot("bumper_rear", "bumper_rear", {"bumper_rear": shape("rect", "#4a535e", width=0.34, height=0.3, radius=0.1)})
    slot("bumper_front", "bumper_front", {"bumper_front": shape("rect", "#4a535e", width=0.34, height=0.3, radius=0.1)})
    for side in ("rear", "front"):
        slot("arch_" + side, "arch_" + side,
             {"arch_" + side: shape("ellipse", "#20252b", stroke=False, width=2 * ARCH_R, height=2 * ARCH_R, segments=40)})
    # The engine bay and the bonnet lie over the front arch (notched around it), under the tyre.
    for name, att in engine_slots:
        slot(name, "engine", att)
    for name, att in hood_slots:
        slot(name, "hood", att)
    for side in ("rear", "front"):
        w = "wheel_" + side
        slot("tyre_" + side, w, {"tyre_" + side: shape("ellipse", TYRE, width=2 * WHEEL_R, height=2 * WHEEL_R,
                                                        segments=40)})
        slot("rim_" + side, "rim_" + side, {"rim_" + side: shape("ellipse", RIM, stroke=0.04, width=0.72, height=0.72,
                                                                 segments=32)})
        slot("spokes_" + side, "rim_" + side, {"spokes_" + side: shape(
            "polygon", "#8794a1", stroke=False,
            points=pts(*[(0.3 * math.cos(a) * (1 if i % 2 == 0 else 0.42), 0.3 * math.sin(a) * (1 if i % 2 == 0 else 0.42))
                         for i, a in enumerate([2 * math.pi * k / 10 for k in range(10)])]))})
        slot("hub_" + side, "rim_" + side, {"hub_" + side: shape("ellipse", CHROME, stroke=0.03, width=0.18, height=0.18,
                                                                 segments=16)})
    # The lamps and the grille sit in the front face, over the bonnet's edge.
    for name in ("grille", "headlight", "headlight_glow"):
        moved = slots.pop(next(i for i, x in enumerate(slots) if x["name"] == name))
        slots.insert(next(i for i, x in enumerate(slots) if x["name"] == "hood_edge") + 1, moved)
    on_top = ["door_front", "door_window", "door_handle", "mirror"]
    for name in on_top:
        slots.append(slots.pop(next(i for i, x in enumerate(slots) if x["name"] == name)))
    # Mud over everything it can stick to; the wheels get a ring of dirt.
    for i, (name, x, y, rx, ry) in enumerate(mud):
        if "wheel" in name:
            att = shape("polygon", MUD + "e6", stroke=False, points=blob(0.0, 0.0, rx, ry, 40 + i, n=18, wobble=0.12))
        else:
            att = shape("polygon", (MUD if i % 2 == 0 else MUD_DARK) + "eb", stroke=False,
                        points=blob(0.0, 0.0, rx, ry, 10 + i))
        slot(name, name, {name: att})
    slot("mud_specks", "body", {"mud_specks": shape("polygon", MUD_DARK + "d0", stroke=False,
                                                    points=blob(-1.9, 1.3, 0.22, 0.14, 99, n=9, wobble=0.35))})
    # Shines: hidden while dirty, they come in at the end of "clean".
    for name, x, y in shines:
        w = 1.1 if name != "shine_glass" else 0.5
        slot(name, name, {name: shape("rect", "#ffffff", stroke=False, width=w, height=0.09, radius=0.045,
                                      rotation=12 if name != "shine_glass" else 60)}, color="#ffffff00")
        slot(name + "_dot", name, {name + "_dot": shape("ellipse", "#ffffff", stroke=False, width=0.12, height=0.12,
                                                         x=w * 0.5 + 0.14, y=0.1, segments=12)}, color="#ffffff00")

    # Sparkles pop on the clean car: four-pointed stars, shown only while "clean" ends.
    star = [(0.26 * math.cos(math.pi * k / 4) if k % 2 == 0 else 0.06 * math.cos(math.pi * k / 4),
             0.26 * math.sin(math.pi * k / 4) if k % 2 == 0 else 0.06 * math.sin(math.pi * k / 4)) for k in range(8)]
    for name, _, _, size in sparkles:
        slot(name, name, {name: shape("polygon", "#fffbe0", stroke=False,
                                      points=pts(*[(x * size, y * size) for x, y in star]))}, setup="")

    anims = {}
    anims["idle"] = {"bones": {
        "body": {"translate": [key(0, y=0, curve=EASE), key(0.8, y=-0.045, curve=EASE), key(1.6, y=0)],
                 "rotate": [key(0, angle=0, curve=EASE), key(0.8, angle=-0.35, curve=EASE), key(1.6, angle=0)]},
        "antenna": {"rotate": [key(0, angle=0, curve=EASE), key(0.4, angle=-4, curve=EASE), key(1.2, angle=3, curve=EASE),
                               key(1.6, angle=0)]}}}
    spin = [key(0, angle=0), key(0.3, angle=-180), key(0.6, angle=-360)]
    anims["drive"] = {"bones": {
        "rim_rear": {"rotate": spin}, "rim_front": {"rotate": spin},
        "body": {"translate": [key(0, y=0, curve=EASE), key(0.15, y=0.03, curve=EASE), key(0.3, y=0, curve=EASE),
                               key(0.45, y=0.025, curve=EASE), key(0.6, y=0)],
                 "rotate": [key(0, angle=0.6), key(0.6, angle=0.6)]},
        "antenna": {"rotate": [key(0, angle=8, curve=EASE), key(0.3, angle=12, curve=EASE), key(0.6, angle=8)]}},
        "slots": {"headlight_glow": {"attachment": [key(0, name="headlight_glow")]}}}
    clean_slots = {}
    for i, (name, *_rest) in enumerate(mud + [("mud_specks",)]):
        start = 0.08 * i
        clean_slots[name] = {"alpha": [key(0, alpha=1), key(start, alpha=1, curve=EASE_OUT), key(start + 0.45, alpha=0)]}
    for i, (name, _, _) in enumerate(shines):
        for s in (name, name + "_dot"):
            clean_slots[s] = {"alpha": [key(0, alpha=0), key(0.75 + 0.08 * i, alpha=0, curve=EASE_OUT),
                                        key(1.05 + 0.08 * i, alpha=0.9)]}
    clean_bones = {}
    for i, (name, _, _, _) in enumerate(sparkles):
        t0 = 0.95 + 0.12 * i
        clean_slots[name] = {"attachment": [key(0, name=None), key(t0, name=name), key(t0 + 0.4, name=None)]}
        clean_bones[name] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t0 + 0.16, x=1.2, y=1.2),
                                       key(t0 + 0.4, x=0.2, y=0.2)],
                             "rotate": [key(t0, angle=0), key(t0 + 0.4, angle=-45)]}
    anims["clean"] = {"bones": clean_bones, "slots": clean_slots}
    # The door flips through scaleX 0 at 0.2 s; from there its inside shows and the parts on its
    # outside (window, handle) are hidden.
    open_scale = [key(0, x=1, curve=EASE_OUT), key(0.2, x=0.0, curve=EASE_OUT), key(0.55, x=-0.62)]
    anims["door_open"] = {"bones": {"door_front": {"scale": open_scale}},
                          "slots": {"door_front": {"attachment": [key(0, name="door_front"),
                                                                  key(0.2, name="door_front_inside")]},
                                    "door_window": {"attachment": [key(0, name="door_window"), key(0.2, name=None)]},
                                    "door_handle": {"attachment": [key(0, name="door_handle"), key(0.2, name=None)]},
                                    "mud_door": {"attachment": [key(0, name="mud_door"), key(0.2, name=None)]},
                                    "door_opening": {"attachment": [key(0, name="door_opening")]},
                                    "seat": {"attachment": [key(0, name="seat")]}}}
    anims["door_close"] = {"bones": {"door_front": {"scale": [key(0, x=-0.62, curve=[0.42, 0, 1, 1]),
                                                                key(0.35, x=0.0, curve=[0.42, 0, 1, 1]),
                                                                key(0.5, x=1)]}},
                           "slots": {"door_front": {"attachment": [key(0, name="door_front_inside"),
                                                                   key(0.35, name="door_front")]},
                                     "door_window": {"attachment": [key(0, name=None), key(0.35, name="door_window")]},
                                     "door_handle": {"attachment": [key(0, name=None), key(0.35, name="door_handle")]},
                                     "mud_door": {"attachment": [key(0, name=None), key(0.35, name="mud_door")]},
                                     "door_opening": {"attachment": [key(0, name="door_opening"), key(0.5, name=None)]},
                                     "seat": {"attachment": [key(0, name="seat"), key(0.5, name=None)]}}}
    anims["hood_open"] = {"bones": {"hood": {"rotate": [key(0, angle=0, curve=EASE_OUT), key(0.7, angle=34)]}}}
    anims["hood_close"] = {"bones": {"hood": {"rotate": [key(0, angle=34, curve=[0.42, 0, 1, 1]), key(0.5, angle=0)]}}}
    return {"skeleton": {"name": "car", "width": 7.6, "height": 2.7}, "bones": bones, "slots": slots,
            "skins": {"default": skin}, "animations": anims}

# --- the lift -----------------------------------------------------------------------------------

STEEL = "#3d6fb6"
STEEL_DARK = "#2b5190"

ARM = 5.6
LOW_DEG = 2.0
PIVOT_Y = 0.15
RAMP = 1.2
HALF = 3.5
HIGH_DEG = 21.0

def lift():
    global RAMP_DOWN
    platform_y = PIVOT_Y + ARM * math.sin(math.radians(LOW_DEG)) + 0.12
    RAMP_DOWN = r3(math.degrees(math.asin((platform_y - 0.05) / RAMP)))  # the plate's tip on the ground
    bones = [{"name": "root"}, {"name": "base", "parent": "root"},
             {"name": "arm_a", "parent": "base", "x": -ARM / 2, "y": PIVOT_Y, "rotation": LOW_DEG, "length": ARM},
             {"name": "arm_b", "parent": "base", "x": ARM / 2, "y": PIVOT_Y, "rotation": 180 - LOW_DEG, "length": ARM},
             {"name": "pivot", "parent": "base", "y": PIVOT_Y + r3(ARM / 2 * math.sin(math.radians(LOW_DEG)))},
             {"name": "platform", "parent": "root", "y": r3(PIVOT_Y + ARM * math.sin(math.radians(LOW_DEG)) + 0.12)},
             {"name": "ramp_rear", "parent": "platform", "x": -HALF, "rotation": RAMP_DOWN},
             {"name": "ramp_front", "parent": "platform", "x": HALF, "rotation": -RAMP_DOWN},
             {"name": "lamp", "parent": "base", "x": 3.25, "y": 0.3},
             {"name": "lamp_light", "parent": "lamp", "y": 0.95}]
    slots = [
        {"name": "shadow", "bone": "base", "attachment": "shadow"},
        {"name": "base", "bone": "base", "attachment": "base"},
        {"name": "arm_b", "bone": "arm_b", "attachment": "arm"},
        {"name": "arm_a", "bone": "arm_a", "attachment": "arm"},
        {"name": "pivot", "bone": "pivot", "attachment": "pivot"},
        {"name": "ramp_rear", "bone": "ramp_rear", "attachment": "ramp_rear"},
        {"name": "ramp_front", "bone": "ramp_front", "attachment": "ramp_front"},
        {"name": "platform", "bone": "platform", "attachment": "platform"},
        {"name": "stripes", "bone": "platform", "attachment": "stripes"},
        {"name": "lamp", "bone": "lamp", "attachment": "lamp"},
        {"name": "lamp_light", "bone": "lamp_light", "attachment": "off"},
    ]
    stripes = []
    for i in range(9):
        x = -3.4 + i * 0.85
        stripes.append((x, -0.06))
    skin = {
        "shadow": {"shadow": shape("ellipse", "#00000030", stroke=False, width=8.6, height=0.3)},
        "base": {"base": shape("rect", "#59636e", width=6.2, height=0.22, radius=0.08, y=0.11)},
        "arm_b": {"arm": shape("rect", STEEL_DARK, width=ARM, height=0.2, radius=0.1, x=ARM / 2)},
        "arm_a": {"arm": shape("rect", STEEL, width=ARM, height=0.2, radius=0.1, x=ARM / 2)},
        "pivot": {"pivot": shape("ellipse", "#c9d3dc", stroke=0.04, width=0.26, height=0.26, segments=20)},
        "ramp_rear": {"ramp_rear": shape("rect", "#7d8894", width=RAMP, height=0.1, radius=0.04, x=-RAMP / 2 + 0.05)},
        "ramp_front": {"ramp_front": shape("rect", "#7d8894", width=RAMP, height=0.1, radius=0.04, x=RAMP / 2 - 0.05)},
        "platform": {"platform": shape("rect", "#6f7b88", width=2 * HALF, height=0.24, radius=0.05)},
        "stripes": {"stripes": shape("polygon", YELLOW, stroke=False,
                                     points=pts((-HALF + 0.2, -0.05), (HALF - 0.2, -0.05), (HALF - 0.2, 0.05),
                                                (-HALF + 0.2, 0.05)))},
        "lamp": {"lamp": shape("rect", "#39424d", width=0.12, height=0.95, radius=0.05, y=0.47)},
        "lamp_light": {"off": shape("ellipse", "#7a4a10", stroke=0.03, width=0.22, height=0.22, segments=16),
                       "on": shape("ellipse", "#ffb020", stroke=0.03, width=0.22, height=0.22, segments=16)},
    }
    def pose(deg):
        return r3(PIVOT_Y + ARM * math.sin(math.radians(deg)) + 0.12)
    low, high = pose(LOW_DEG), pose(HIGH_DEG)
    mid_deg = (LOW_DEG + HIGH_DEG) / 2
    def fold(sign, lifting, dur):
        # Relative to the setup (down) angle: +/- (RAMP_DOWN + 75) stands the plate up as a stop.
        up = r3(sign * (RAMP_DOWN + 75))
        if lifting:
            return [key(0, angle=0, curve=EASE), key(dur * 0.35, angle=up)]
        return [key(0, angle=up), key(dur * 0.65, angle=up, curve=EASE), key(dur, angle=0)]

    def lift_keys(a, b, dur):
        ks = [a, (a + b) / 2, b]
        times = [0, dur / 2, dur]
        return {
            "arm_a": {"rotate": [key(t, angle=r3(d - LOW_DEG), curve=EASE if i == 0 else [0, 0, 0.58, 1]) if i < 2
                                 else key(t, angle=r3(d - LOW_DEG)) for i, (t, d) in enumerate(zip(times, ks))]},
            "arm_b": {"rotate": [key(t, angle=r3(LOW_DEG - d), curve=EASE if i == 0 else [0, 0, 0.58, 1]) if i < 2
                                 else key(t, angle=r3(LOW_DEG - d)) for i, (t, d) in enumerate(zip(times, ks))]},
            "platform": {"translate": [key(t, y=r3(pose(d) - low), curve=EASE if i == 0 else [0, 0, 0.58, 1]) if i < 2
                                       else key(t, y=r3(pose(d) - low)) for i, (t, d) in enumerate(zip(times, ks))]},
            "pivot": {"translate": [key(t, y=r3((pose(d) - low) / 2), curve=EASE if i == 0 else [0, 0, 0.58, 1]) if i < 2
                                    else key(t, y=r3((pose(d) - low) / 2)) for i, (t, d) in enumerate(zip(times, ks))]},
            "ramp_rear": {"rotate": fold(-1, a == LOW_DEG, dur)},
            "ramp_front": {"rotate": fold(1, a == LOW_DEG, dur)},
        }
    blink = {"lamp_light": {"attachment": [key(t * 0.25, name="on" if t % 2 == 0 else "off") for t in range(9)]}}
    anims = {"ramp_lift": {"bones": lift_keys(LOW_DEG, HIGH_DEG, 2.0), "slots": blink},
             "ramp_lower": {"bones": lift_keys(HIGH_DEG, LOW_DEG, 2.0), "slots": blink}}
    del mid_deg, high
    return {"skeleton": {"name": "lift", "width": 8.6, "height": 2.6}, "bones": bones, "slots": slots,
            "skins": {"default": skin}, "animations": anims}

def write(name, doc):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", path, len(doc["bones"]), "bones", len(doc["slots"]), "slots")

if __name__ == "__main__":
    write("car.json", car())
    write("lift.json", lift())
    from level_content import vehicles, customers, interiors
    for name, doc in vehicles() + customers() + interiors():
        write(name + ".json", doc)
