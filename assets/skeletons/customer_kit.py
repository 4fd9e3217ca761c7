"""The nine customers of the main panel (customer_1..9.json, index = level - 1).

A customer is a friendly flat upper body about 3.2 units tall, origin at the bottom centre, facing
the viewer: torso and clothes, neck, a big head with ears, hair in one of several styles, eyes that
blink, brows, cheeks, a nose and a mouth with three shapes. Bones: root > torso > neck > head >
(eyes, brows, mouth, hair). Animations:
    idle  2.4 s, loops: breathing (torso scale), a slow head sway, one blink
    talk  0.8 s, loops: the mouth opens and closes, the head nods, the brows lift
"""
import math

from skel_common import EASE, Rig, shape, pts, key, chaikin

INK = "#1d2a36"
SKIN = ("#f6d3b3", "#e0a77e", "#b9774e", "#8a5636", "#f1c4a0", "#5e3b26")
HAIR = ("#2b2220", "#6b3e26", "#e2b04a", "#c4532d", "#8e99a4", "#1a1a1a", "#a05a2c")

CUSTOMERS = [
    dict(name="customer_1", skin=0, hair=1, style="short", shirt="#ff7043", detail="collar", seed=1),
    dict(name="customer_2", skin=2, hair=0, style="long", shirt="#7e57c2", detail="stripes", earrings=True, seed=2),
    dict(name="customer_3", skin=4, hair=4, style="bald_beard", shirt="#26a69a", detail="jacket", glasses=True, seed=3),
    dict(name="customer_4", skin=3, hair=5, style="afro", shirt="#ffca28", detail="overalls", seed=4),
    dict(name="customer_5", skin=1, hair=3, style="ponytail", shirt="#66bb6a", detail="collar", freckles=True, seed=5),
    dict(name="customer_6", skin=5, hair=0, style="cap", shirt="#ef5350", detail="overalls", cap="#1e88e5",
         moustache=True, seed=6),
    dict(name="customer_7", skin=0, hair=2, style="bun", shirt="#ec407a", detail="jacket", glasses=True, seed=7),
    dict(name="customer_8", skin=2, hair=5, style="curly", shirt="#42a5f5", detail="stripes", earrings=True, seed=8),
    dict(name="customer_9", skin=4, hair=6, style="beanie", shirt="#8d6e63", detail="collar", cap="#ffb300", seed=9),
]

HEAD_W, HEAD_H = 1.5, 1.62
HEAD_Y = 0.82  # head centre above the head bone


def darker(hex_colour, k=0.82):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def hair_parts(c):
    """(slot, attachment, behind-the-head?) for the customer's hair style, in head-bone space."""
    col, style = HAIR[c["hair"]], c["style"]
    top = [(0.8 * math.cos(math.radians(a)), HEAD_Y + 0.86 * math.sin(math.radians(a))) for a in range(-10, 191, 10)]
    fringe = [(0.78, HEAD_Y + 0.1)] + top + [(-0.78, HEAD_Y + 0.1), (-0.5, HEAD_Y + 0.45), (0.1, HEAD_Y + 0.5),
                                             (0.45, HEAD_Y + 0.38)]
    cap_col = c.get("cap", "#1e88e5")
    if style == "short":
        return [("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)]
    if style == "long":
        return [("hair_back", shape("rect", col, width=1.9, height=1.9, radius=0.6, y=HEAD_Y - 0.35), True),
                ("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)]
    if style == "bald_beard":
        beard = [(0.72, HEAD_Y - 0.05), (0.6, HEAD_Y - 0.5), (0.25, HEAD_Y - 0.8), (-0.25, HEAD_Y - 0.8),
                 (-0.6, HEAD_Y - 0.5), (-0.72, HEAD_Y - 0.05), (-0.45, HEAD_Y - 0.22), (-0.3, HEAD_Y - 0.3),
                 (-0.24, HEAD_Y - 0.58), (0.24, HEAD_Y - 0.58), (0.3, HEAD_Y - 0.3), (0.45, HEAD_Y - 0.22)]
        return [("hair_side_l", shape("ellipse", col, width=0.26, height=0.42, x=-0.7, y=HEAD_Y + 0.32), False),
                ("hair_side_r", shape("ellipse", col, width=0.26, height=0.42, x=0.7, y=HEAD_Y + 0.32), False),
                ("beard", shape("polygon", col, points=pts(*chaikin(beard, 1))), False)]
    if style == "afro":
        return [("hair_back", shape("ellipse", col, width=2.2, height=1.8, y=HEAD_Y + 0.22, segments=40), True),
                ("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)]
    if style == "ponytail":
        return [("hair_back", shape("ellipse", col, width=0.6, height=1.1, x=0.85, y=HEAD_Y + 0.2, rotation=-25), True),
                ("hair_tie", shape("ellipse", "#ffeb3b", width=0.2, height=0.2, x=0.68, y=HEAD_Y + 0.55), True),
                ("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)]
    if style == "bun":
        return [("hair_back", shape("ellipse", col, width=0.7, height=0.56, y=HEAD_Y + 0.86), True),
                ("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)]
    if style == "curly":
        parts = [("hair_c%d" % i, shape("ellipse", col, width=0.52, height=0.48,
                                        x=0.78 * math.cos(math.radians(a)), y=HEAD_Y + 0.8 * math.sin(math.radians(a)),
                                        segments=18), False)
                 for i, a in enumerate(range(0, 181, 30))]
        return [("hair", shape("polygon", col, points=pts(*chaikin(fringe, 1))), False)] + parts
    if style == "cap":
        dome = [(0.82, HEAD_Y + 0.3)] + top[2:-2] + [(-0.82, HEAD_Y + 0.3)]
        return [("hair", shape("rect", col, width=1.6, height=0.3, radius=0.12, y=HEAD_Y + 0.3), False),
                ("cap", shape("polygon", cap_col, points=pts(*chaikin(dome, 1))), False),
                ("cap_brim", shape("rect", darker(cap_col), width=1.3, height=0.2, radius=0.08, x=0.45,
                                   y=HEAD_Y + 0.32), False),
                ("cap_badge", shape("ellipse", "#ffffff", width=0.24, height=0.24, y=HEAD_Y + 0.65), False)]
    # beanie
    dome = [(0.84 * math.cos(math.radians(a)), HEAD_Y + 0.3 + 0.72 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
    return [("hair", shape("rect", col, width=1.66, height=0.3, radius=0.12, y=HEAD_Y + 0.26), False),
            ("cap", shape("polygon", cap_col, points=pts(*chaikin(dome, 1))), False),
            ("cap_fold", shape("rect", darker(cap_col), width=1.8, height=0.3, radius=0.12, y=HEAD_Y + 0.4), False),
            ("cap_pom", shape("ellipse", "#ffffff", width=0.3, height=0.3, y=HEAD_Y + 0.96), False)]


def customer(c):
    g = Rig()
    skin = SKIN[c["skin"]]
    shirt = c["shirt"]
    g.bone("root")
    g.bone("torso", "root")
    g.bone("neck", "torso", y=1.15)
    g.bone("head", "neck", y=0.32)
    g.bone("eyes", "head", y=HEAD_Y + 0.08)
    g.bone("brows", "head", y=HEAD_Y + 0.36)
    g.bone("mouth", "head", y=HEAD_Y - 0.38)

    body = chaikin([(-1.3, 0.0), (1.3, 0.0), (1.22, 0.85), (0.85, 1.22), (-0.85, 1.22), (-1.22, 0.85)], 2)
    parts = hair_parts(c)
    for name, att, back in parts:
        if back:
            g.slot(name, "head", {name: att})
    g.slot("neck", "neck", {"neck": shape("rect", darker(skin, 0.9), width=0.44, height=0.5, radius=0.1, y=0.12)})
    g.slot("torso", "torso", {"torso": shape("polygon", shirt, points=pts(*body))})
    detail = c["detail"]
    if detail == "collar":
        g.slot("collar", "torso", {"collar": shape("polygon", skin, stroke=0.04,
                                                   points=pts((-0.32, 1.2), (0.32, 1.2), (0.0, 0.82)))})
        g.slot("pocket", "torso", {"pocket": shape("rect", darker(shirt), stroke=0.04, width=0.4, height=0.34,
                                                   radius=0.06, x=0.6, y=0.55)})
    elif detail == "stripes":
        for i, y in enumerate((0.3, 0.62)):
            g.slot("stripe_%d" % i, "torso", {"stripe_%d" % i: shape(
                "rect", "#ffffff", stroke=False, width=2.45 - 0.1 * i, height=0.14, y=y)})
        g.slot("collar", "torso", {"collar": shape("ellipse", skin, stroke=0.04, width=0.7, height=0.36, y=1.2)})
    elif detail == "jacket":
        g.slot("shirt_in", "torso", {"shirt_in": shape("polygon", "#ffffff", stroke=0.04,
                                                       points=pts((-0.36, 1.21), (0.36, 1.21), (0.2, 0.06), (-0.2, 0.06)))})
        for side in (-1, 1):
            g.slot("lapel_%d" % (side + 1), "torso", {"lapel_%d" % (side + 1): shape(
                "polygon", darker(shirt), stroke=0.04,
                points=pts((side * 0.36, 1.21), (side * 0.62, 1.05), (side * 0.3, 0.55), (side * 0.2, 0.06),
                           (side * 0.12, 0.6)) if side > 0 else
                pts((side * 0.12, 0.6), (side * 0.2, 0.06), (side * 0.3, 0.55), (side * 0.62, 1.05), (side * 0.36, 1.21)))})
        g.slot("button", "torso", {"button": shape("ellipse", "#ffd54f", stroke=0.03, width=0.14, height=0.14,
                                                   x=0.34, y=0.35)})
    else:  # overalls
        g.slot("bib", "torso", {"bib": shape("rect", "#3f6fb5", width=1.4, height=0.8, radius=0.12, y=0.38)})
        for side in (-1, 1):
            g.slot("strap_%d" % (side + 1), "torso", {"strap_%d" % (side + 1): shape(
                "rect", "#3f6fb5", width=0.22, height=0.6, x=side * 0.55, y=0.95, rotation=-side * 12)})
            g.slot("clip_%d" % (side + 1), "torso", {"clip_%d" % (side + 1): shape(
                "ellipse", "#ffd54f", stroke=0.03, width=0.14, height=0.14, x=side * 0.5, y=0.72)})
        g.slot("collar", "torso", {"collar": shape("polygon", skin, stroke=0.04,
                                                   points=pts((-0.3, 1.2), (0.3, 1.2), (0.0, 0.9)))})
    for side in (-1, 1):
        g.slot("ear_%d" % (side + 1), "head", {"ear_%d" % (side + 1): shape(
            "ellipse", skin, width=0.32, height=0.42, x=side * 0.74, y=HEAD_Y - 0.02)})
    g.slot("head", "head", {"head": shape("ellipse", skin, width=HEAD_W, height=HEAD_H, y=HEAD_Y, segments=48)})
    for side in (-1, 1):
        g.slot("cheek_%d" % (side + 1), "head", {"cheek_%d" % (side + 1): shape(
            "ellipse", "#ff8a8060", stroke=False, width=0.3, height=0.18, x=side * 0.45, y=HEAD_Y - 0.2)})
        g.slot("eye_%d" % (side + 1), "eyes", {"eye_%d" % (side + 1): shape(
            "ellipse", INK, stroke=False, width=0.16, height=0.22, x=side * 0.28)})
        g.slot("eye_hi%d" % (side + 1), "eyes", {"eye_hi%d" % (side + 1): shape(
            "ellipse", "#ffffff", stroke=False, width=0.06, height=0.06, x=side * 0.28 + 0.03, y=0.05, segments=8)})
        g.slot("brow_%d" % (side + 1), "brows", {"brow_%d" % (side + 1): shape(
            "rect", HAIR[c["hair"]] if c["style"] != "bald_beard" else HAIR[4], stroke=False, width=0.26, height=0.07,
            radius=0.035, x=side * 0.29, rotation=side * -6)})
    g.slot("nose", "head", {"nose": shape("ellipse", darker(skin), stroke=False, width=0.16, height=0.12,
                                          y=HEAD_Y - 0.14)})
    smile = [(0.26 * math.cos(math.radians(a)), 0.2 * math.sin(math.radians(a)) + 0.1) for a in range(200, 341, 14)]
    smile += [(0.22 * math.cos(math.radians(a)), 0.1 * math.sin(math.radians(a)) + 0.12) for a in range(340, 199, -14)]
    g.slot("mouth", "mouth", {
        "smile": shape("polygon", "#8e2b2b", stroke=0.03, points=pts(*smile)),
        "open": shape("ellipse", "#8e2b2b", stroke=0.03, width=0.34, height=0.3, y=0.02, segments=20),
        "mid": shape("ellipse", "#8e2b2b", stroke=0.03, width=0.3, height=0.16, y=0.04, segments=18)},
        setup="smile")
    g.slot("tongue", "mouth", {"tongue": shape("ellipse", "#ff8a80", stroke=False, width=0.18, height=0.1, y=-0.06,
                                               segments=12)}, setup="")
    if c.get("freckles"):
        for k, (fx, fy) in enumerate(((-0.5, -0.1), (-0.4, -0.16), (-0.55, -0.2), (0.5, -0.1), (0.4, -0.16),
                                      (0.55, -0.2))):
            g.slot("freckle_%d" % k, "head", {"freckle_%d" % k: shape(
                "ellipse", darker(skin, 0.7), stroke=False, width=0.05, height=0.05, x=fx, y=HEAD_Y + fy, segments=8)})
    if c.get("moustache"):
        tache = [(0.0, -0.22), (0.2, -0.26), (0.34, -0.36), (0.18, -0.31), (0.0, -0.3), (-0.18, -0.31), (-0.34, -0.36),
                 (-0.2, -0.26)]
        g.slot("moustache", "head", {"moustache": shape("polygon", HAIR[c["hair"]], stroke=0.03,
                                                        points=pts(*[(x, HEAD_Y + y) for x, y in tache]))})
    for name, att, back in parts:
        if not back:
            g.slot(name, "head", {name: att})
    if c.get("earrings"):
        for side in (-1, 1):
            g.slot("earring_%d" % (side + 1), "head", {"earring_%d" % (side + 1): shape(
                "ellipse", "#ffd54f", stroke=0.03, width=0.14, height=0.14, x=side * 0.76, y=HEAD_Y - 0.28,
                segments=12)})
    if c.get("glasses"):
        for side in (-1, 1):
            att = shape("ellipse", "#ffffff28", stroke=False, width=0.42, height=0.36, x=side * 0.28, y=HEAD_Y + 0.08,
                        segments=24)
            att["stroke"] = {"width": 0.05, "color": INK}
            g.slot("lens_%d" % (side + 1), "head", {"lens_%d" % (side + 1): att})
        g.slot("bridge", "head", {"bridge": shape("rect", INK, stroke=False, width=0.16, height=0.05,
                                                  y=HEAD_Y + 0.12)})

    mouth_keys = [key(0, name="smile")]
    idle = {"bones": {
        "torso": {"scale": [key(0, x=1, y=1, curve=EASE), key(1.2, x=1.01, y=1.03, curve=EASE), key(2.4, x=1, y=1)]},
        "head": {"rotate": [key(0, angle=0, curve=EASE), key(0.9, angle=2.5, curve=EASE), key(2.0, angle=-2, curve=EASE),
                            key(2.4, angle=0)],
                 "translate": [key(0, y=0)]},
        "eyes": {"scale": [key(0, x=1, y=1), key(1.7, x=1, y=1), key(1.78, x=1, y=0.1), key(1.88, x=1, y=1)]},
        "brows": {"translate": [key(0, y=0)]}},
        "slots": {"mouth": {"attachment": mouth_keys}, "tongue": {"attachment": [key(0, name=None)]}}}
    seq = ["open", "mid", "open", "smile", "open", "mid", "smile"]
    talk = {"bones": {
        "torso": {"scale": [key(0, x=1, y=1)]},
        "head": {"rotate": [key(0, angle=0, curve=EASE), key(0.2, angle=-2.5, curve=EASE), key(0.5, angle=2, curve=EASE),
                            key(0.8, angle=0)],
                 "translate": [key(0, y=0, curve=EASE), key(0.2, y=0.03, curve=EASE), key(0.4, y=0, curve=EASE),
                               key(0.6, y=0.025, curve=EASE), key(0.8, y=0)]},
        "eyes": {"scale": [key(0, x=1, y=1)]},
        "brows": {"translate": [key(0, y=0, curve=EASE), key(0.2, y=0.06, curve=EASE), key(0.5, y=0.02, curve=EASE),
                                key(0.8, y=0)]},
        "mouth": {"scale": [key(0, x=1, y=1, curve=EASE), key(0.12, x=0.9, y=1.15, curve=EASE), key(0.4, x=1, y=1, curve=EASE),
                            key(0.55, x=0.92, y=1.1, curve=EASE), key(0.8, x=1, y=1)]}},
        "slots": {"mouth": {"attachment": [key(0.115 * i, name=n) for i, n in enumerate(seq)] + [key(0.8, name="smile")]},
                  "tongue": {"attachment": [key(0.115 * i, name="tongue" if n == "open" else None)
                                            for i, n in enumerate(seq)] + [key(0.8, name=None)]}}}
    return g.doc(c["name"], 2.8, 3.3, {"idle": idle, "talk": talk})
