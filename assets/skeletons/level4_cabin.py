"""Level 4's inside stage: the van's cabin (interior_4.json) and the trash bin (trash_bin_front,
trash_bin_back and trash_smoke .json).

The cabin is level 2's cabin generator in the van's colours: an orange door frame, sage-green
seats (the white foam, the brown stains and the colourful trash all show on them), warm grey
panels. The loose rubbish itself is not in the skeleton: the pieces are sprites the player drags
(assets/sprites/trash/). Every animation keys every layer it shows or hides:
    idle_dirty  stains, crumbs, dust; still, loops
    foam        foam clusters pop over the seats and the dash, rear to front
    rinse       the foam runs down and goes, with the stains, crumbs and dust; shine and sparkles

The bin is a green kerbside bin in three skeletons, so that a falling piece (sorting order 1)
drops between its back (order 0) and its front (order 2), under the smoke (order 3). Origin at the
middle of the bin's floor; the mouth is 2.3 wide at y = 2.0.
    trash_bin_back   the inside wall and the far rim; smoke3 (0.5 s) the rim shudders; stop2 (0.3 s)
    trash_bin_front  the body, the near rim, the wheels; smoke2 (0.5 s) squash and wobble; stop1 (0.3 s)
    trash_smoke      smoke4 (0.7 s) a ring of dust puffs swells out of the mouth and fades
"""
import copy
import random

from skel_common import EASE, EASE_OUT, Rig, shape, pts, blob, key, round_corners
from level1_wash import staggered
from level2_interior import interior as interior_2, recolour, _state, _rest, cabin_start_anims, cabin_sparkles

# Level 2's colours -> the van's (attachment colours; alpha suffixes are kept).
RECOLOUR = {"#1fa38a": "#f27d30", "#157a67": "#c85d1a",                      # door frame
            "#5f7fa3": "#6f9479", "#4a6585": "#557a60", "#86a4c6": "#96b89f",  # seats
            "#8d9bab": "#a89d92", "#6f7d8d": "#8a7f74"}                        # panels
HIDDEN = "#ffffff00"


def _layers(doc):
    groups = {"stain": [], "crumb_seat": [], "crumb_floor": [], "dust": [], "foam": [], "damp": [], "shine": [],
              "sparkle": []}
    for s in doc["slots"]:
        n = s["name"]
        for prefix, group in (("stain_", "stain"), ("crumb_s", "crumb_seat"), ("crumb_f", "crumb_floor"),
                              ("wrapper", "crumb_floor"), ("dust_", "dust"), ("foam_", "foam"), ("damp_", "damp"),
                              ("shine_", "shine"), ("sparkle_", "sparkle")):
            if n.startswith(prefix):
                groups[group].append(n)
                break
    bones = [b["name"] for b in doc["bones"] if b["name"].startswith("foam_")]
    return groups, bones


def interior():
    doc = copy.deepcopy(interior_2())
    recolour(doc["skins"], RECOLOUR)
    doc["skeleton"]["name"] = "interior_4"
    L, foam_bones = _layers(doc)
    per = len(L["foam"]) // len(foam_bones)
    anims = cabin_start_anims(L, foam_bones)  # idle_dirty and foam, as in level 2's cabin

    # rinse: 1.8 s. The wide spray runs the foam down and away with the dirt, then it shines.
    s = _state(L, stain=0, crumb_seat=0, crumb_floor=0, dust=0, shine=0.85)
    bones = _rest(foam_bones)
    for i, b in enumerate(foam_bones):
        t0 = 0.04 * i
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=[0.4, 0, 1, 1]), key(t0 + 0.5, x=0.7, y=0.45)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=[0.4, 0, 1, 1]), key(t0 + 0.5, x=0, y=-0.4)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=1), key(t0 + 0.1, alpha=1), key(t0 + 0.5, alpha=0)]}
    for group, t0, t1, fade in (("stain", 0.1, 0.8, 0.35), ("crumb_seat", 0.1, 0.7, 0.2),
                                ("crumb_floor", 0.2, 0.8, 0.2), ("dust", 0.2, 0.8, 0.3)):
        s.update(staggered(L[group], 1, 0, t0, t1, fade))
    s.update(staggered(L["shine"], 0, 0.85, 0.9, 1.2, 0.25))
    cabin_sparkles(L, s, bones)
    anims["rinse"] = {"bones": bones, "slots": s}
    doc["animations"] = anims
    return doc


# --- the bin --------------------------------------------------------------------------------------

GREEN, GREEN_DARK, GREEN_LIGHT = "#3cb371", "#2a8a55", "#7fd8a4"
INSIDE, INSIDE_DEEP = "#1f4a33", "#16331f"
MOUTH_Y, MOUTH_W, FLOOR_W = 2.0, 2.3, 1.9


def _wobble(bone, t_end, squash):
    """The bin takes the hit: squash down, spring up, settle (scale on the bin's floor)."""
    return {bone: {"scale": [key(0, x=1, y=1, curve=EASE_OUT), key(0.08, x=1 + squash, y=1 - squash, curve=EASE),
                             key(0.22, x=1 - squash * 0.6, y=1 + squash * 0.6, curve=EASE),
                             key(0.36, x=1 + squash * 0.25, y=1 - squash * 0.25, curve=EASE), key(t_end, x=1, y=1)],
                   "rotate": [key(0, angle=0, curve=EASE), key(0.12, angle=2.5, curve=EASE), key(0.26, angle=-1.8, curve=EASE),
                              key(0.4, angle=0.6, curve=EASE), key(t_end, angle=0)]}}


def _settle(bone):
    return {bone: {"scale": [key(0, x=1, y=1), key(0.15, x=1.02, y=0.98, curve=EASE), key(0.3, x=1, y=1)],
                   "rotate": [key(0, angle=0)]}}


def bin_back():
    g = Rig()
    g.bone("root")
    g.bone("bin", "root")
    # The bin's inside: its far wall and the dark hole, seen over the near rim.
    wall = [(-MOUTH_W / 2 + 0.06, MOUTH_Y), (MOUTH_W / 2 - 0.06, MOUTH_Y), (FLOOR_W / 2 - 0.1, 0.25),
            (-FLOOR_W / 2 + 0.1, 0.25)]
    g.slot("inside", "bin", {"inside": shape("polygon", INSIDE, stroke=False, points=pts(*wall))})
    # The open mouth seen from a little above: a green rim round a dark hole; the near half of
    # both hides behind the front's body, so what shows is the far half, over the near lip.
    g.slot("rim_far", "bin", {"rim_far": shape("ellipse", GREEN_DARK, width=MOUTH_W + 0.26, height=0.74,
                                               y=MOUTH_Y + 0.16, segments=36)})
    g.slot("hole", "bin", {"hole": shape("ellipse", INSIDE_DEEP, stroke=False, width=MOUTH_W - 0.14, height=0.54,
                                         y=MOUTH_Y + 0.16, segments=36)})
    anims = {"idle": {"bones": {"bin": {"scale": [key(0, x=1, y=1)], "rotate": [key(0, angle=0)]}}},
             "smoke3": {"bones": _wobble("bin", 0.5, 0.06)},
             "stop2": {"bones": _settle("bin")}}
    return g.doc("trash_bin_back", MOUTH_W + 0.2, MOUTH_Y + 0.3, anims)


def bin_front():
    g = Rig()
    g.bone("root")
    g.bone("bin", "root")
    g.bone("lid", "bin", x=MOUTH_W / 2 + 0.1, y=MOUTH_Y + 0.1)
    g.slot("shadow", "root", {"shadow": shape("ellipse", "#00000040", stroke=False, width=2.6, height=0.3, y=-0.02)})
    for side, x in (("rear", -0.72), ("front", 0.72)):
        g.slot("wheel_" + side, "bin", {"wheel_" + side: shape("ellipse", "#2b2f36", width=0.38, height=0.38, x=x,
                                                               y=0.12, segments=20)})
    # The near side of the body: tapered, with two ribs and a recycling badge; the rim on top.
    body = round_corners([(-FLOOR_W / 2, 0.12), (FLOOR_W / 2, 0.12), (MOUTH_W / 2, MOUTH_Y), (-MOUTH_W / 2, MOUTH_Y)],
                         0.14)
    g.slot("body", "bin", {"body": shape("polygon", GREEN, points=pts(*body))})
    g.slot("shade", "bin", {"shade": shape("polygon", GREEN_DARK, stroke=False, points=pts(
        (FLOOR_W / 2 - 0.35, 0.18), (FLOOR_W / 2 - 0.06, 0.18), (MOUTH_W / 2 - 0.08, MOUTH_Y - 0.06),
        (MOUTH_W / 2 - 0.42, MOUTH_Y - 0.06)))})
    g.slot("gloss", "bin", {"gloss": shape("polygon", GREEN_LIGHT, stroke=False, points=pts(
        (-FLOOR_W / 2 + 0.2, 0.35), (-FLOOR_W / 2 + 0.36, 0.35), (-MOUTH_W / 2 + 0.42, MOUTH_Y - 0.2),
        (-MOUTH_W / 2 + 0.26, MOUTH_Y - 0.2)))})
    for i, y in enumerate((0.62, 1.42)):
        w = FLOOR_W + (MOUTH_W - FLOOR_W) * (y - 0.12) / (MOUTH_Y - 0.12) - 0.2
        g.slot("rib_%d" % i, "bin", {"rib_%d" % i: shape("rect", GREEN_DARK, stroke=False, width=w, height=0.07,
                                                         radius=0.03, y=y)})
    badge = []
    for k in range(3):  # three chasing arrows round a triangle
        badge.append(shape("rect", "#ffffff", stroke=False, width=0.34, height=0.08, radius=0.04,
                           x=0.14 * [0, 1, -1][k] * 0.9, y=1.02 + [0.12, -0.08, -0.08][k], rotation=[0, 60, -60][k]))
    for k, att in enumerate(badge):
        g.slot("badge_%d" % k, "bin", {"badge_%d" % k: att})
    g.slot("rim_near", "bin", {"rim_near": shape("rect", GREEN_DARK, width=MOUTH_W + 0.24, height=0.14, radius=0.07,
                                                 y=MOUTH_Y - 0.04)})
    # The lid stands open behind the mouth's right edge, hinged at the back.
    g.slot("lid", "lid", {"lid": shape("rect", GREEN_DARK, width=0.2, height=1.1, radius=0.09, x=0.2, y=0.5,
                                       rotation=-24)})
    anims = {"idle": {"bones": {"bin": {"scale": [key(0, x=1, y=1)], "rotate": [key(0, angle=0)]},
                                "lid": {"rotate": [key(0, angle=0)]}}},
             "smoke2": {"bones": dict(_wobble("bin", 0.5, 0.06),
                                      lid={"rotate": [key(0, angle=0, curve=EASE_OUT), key(0.1, angle=-10, curve=EASE),
                                                      key(0.28, angle=6, curve=EASE), key(0.5, angle=0)]})},
             "stop1": {"bones": dict(_settle("bin"), lid={"rotate": [key(0, angle=0)]})}}
    return g.doc("trash_bin_front", MOUTH_W + 0.3, MOUTH_Y + 1.4, anims)


def smoke():
    g = Rig()
    g.bone("root")
    rnd = random.Random(4400)
    puffs = []
    for i in range(7):
        x = -0.9 + 1.8 * i / 6
        b = g.bone("puff_%d" % i, "root", x=x, y=MOUTH_Y + 0.1)
        name = "puff_%d" % i
        r = rnd.uniform(0.26, 0.36)
        g.slot(name, b, {name: shape("polygon", "#e9e4d8", stroke=0.035,
                                     points=blob(0, 0, r, r * 0.85, 4410 + i, n=12, wobble=0.18))}, color=HIDDEN)
        puffs.append((b, name, x))
    slots, bones = {}, {}
    for i, (b, name, x) in enumerate(puffs):
        t0 = 0.03 * i
        slots[name] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.08, alpha=0.95), key(0.35, alpha=0.8),
                                 key(0.7, alpha=0)]}
        bones[b] = {"scale": [key(0, x=0.2, y=0.2), key(t0, x=0.2, y=0.2, curve=EASE_OUT), key(0.7, x=1.5, y=1.4)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=EASE_OUT),
                                  key(0.7, x=x * 0.6, y=0.55 + 0.25 * (i % 2))]}
    anims = {"idle": {"slots": {name: {"alpha": [key(0, alpha=0)]} for _, name, _ in puffs}},
             "smoke4": {"bones": bones, "slots": slots}}
    return g.doc("trash_smoke", 3.0, 1.5, anims)


def cabin_and_bin():
    return [("interior_4", interior()), ("trash_bin_back", bin_back()), ("trash_bin_front", bin_front()),
            ("trash_smoke", smoke())]
