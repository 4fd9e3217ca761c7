"""Level 1's vehicle: the wash layers (wet glaze, drops, foam) and the wash animations.

The hatchback (vehicle_1.json) is both the main panel's first skin and level 1's gameplay vehicle.
Every wash animation keys every layer it shows or hides, so each one gives the same look whatever
played before it (mix duration 0 keeps untouched slots as they were):
    idle_mud    muddy and still (the starting look), loops
    wash_1      the thick mud fades piece by piece, thin streaks stay, the body turns wet
    foam        white foam blobs pop up all over the body
    rinse       the foam slides down and goes, the streaks and the wet glaze go, gloss and sparkles come
    move_clean  driving out clean and glossy, wheels turning, loops
    move_mud / stop_mud   the main panel's drive-in and settle, muddy
"""
import random

from skel_common import EASE_OUT, shape, pts, key, clip_y
from vehicle_kit import base_anims, drive_bones, idle_bones, puff_slots, settle_bones, body_top_at
# staggered lives with the other wash looks; the level modules still take it from here.
from wash_looks import foam_pop, rinse_to_gloss, drive_twinkle, staggered

HIDDEN = "#ffffff00"


def wash_layers(v, with_foam=True):
    """Adds the wet and foam layers to the vehicle v (all hidden in the setup pose). Level 2's
    vehicle takes only the wet ones (its foam is inside the cabin)."""
    p, g = v.p, v.rig
    v.wet, v.foam, v.foam_bones = [], [], []
    g.slot("wet_glaze", "dirt", {"wet_glaze": shape("polygon", "#0b3a6a30", stroke=False,
                                                    points=pts(*clip_y(v.body, lo=p["floor"] + 0.02)))}, color=HIDDEN)
    v.wet.append("wet_glaze")
    rnd = random.Random(4242)
    for i, (x, y, r) in enumerate(v.spots(14, (0.07, 0.12), y_range=(0.1, 0.95), seed=9)):
        g.slot("drop_%d" % i, "dirt", {"drop_%d" % i: shape("ellipse", "#d8f1ff", stroke=0.025, width=r * 1.6,
                                                            height=r * 2.0, x=x, y=y, segments=14)}, color=HIDDEN)
        g.slot("drop_hi%d" % i, "dirt", {"drop_hi%d" % i: shape("ellipse", "#ffffff", stroke=False, width=r * 0.5,
                                                                height=r * 0.6, x=x - r * 0.25, y=y + r * 0.35,
                                                                segments=8)}, color=HIDDEN)
        v.wet += ["drop_%d" % i, "drop_hi%d" % i]
    for i in range(6):
        x = v.body_min_x() + 0.7 + (v.body_max_x() - v.body_min_x() - 1.4) * i / 5 + rnd.uniform(-0.2, 0.2)
        top = body_top_at(v.body, x)
        g.slot("run_%d" % i, "dirt", {"run_%d" % i: shape("rect", "#ffffff70", stroke=False, width=0.07,
                                                          height=0.6, radius=0.035, x=x, y=top - 0.55)}, color=HIDDEN)
        v.wet.append("run_%d" % i)
    if not with_foam:
        return
    # Foam: clusters of bubbles over the whole side, each cluster on its own bone so it can pop.
    x0, x1 = v.body_min_x() + 0.5, v.body_max_x() - 0.5
    n = 10
    for i in range(n):
        x = x0 + (x1 - x0) * i / (n - 1)
        top = body_top_at(v.body, x)
        for row, fy in enumerate((0.3, 0.72)):
            y = p["floor"] + (top - p["floor"]) * fy
            b = g.bone("foam_%d_%d" % (i, row), "dirt", x=x, y=y)
            v.foam_bones.append(b)
            for k, (dx, dy, r) in enumerate(((0, 0, 0.36), (-0.3, -0.12, 0.26), (0.3, -0.1, 0.28), (0.12, 0.22, 0.24),
                                             (-0.2, 0.2, 0.2))):
                r *= rnd.uniform(0.85, 1.15)
                name = "foam_%d_%d_%d" % (i, row, k)
                att = shape("ellipse", "#ffffff", stroke=False, width=2 * r, height=1.8 * r, x=dx, y=dy, segments=20)
                att["stroke"] = {"width": 0.035, "color": "#9fbfd6"}
                g.slot(name, b, {name: att}, color=HIDDEN)
                v.foam.append(name)
            name = "foam_%d_%d_hi" % (i, row)
            g.slot(name, b, {name: shape("ellipse", "#e3f2fb", stroke=False, width=0.16, height=0.11, x=-0.1, y=0.12,
                                         segments=10)}, color=HIDDEN)
            v.foam.append(name)


def alpha(names, *ks):
    return {n: {"alpha": [key(t, alpha=a, **({"curve": c} if c else {})) for t, a, c in ks]} for n in names}


def hold(names, a, end=0.0):
    return alpha(names, (0, a, None), (end, a, None)) if end else alpha(names, (0, a, None))


def drive_clip(s, rest):
    """Driving with the wheels turning and the puffs trailing, over the slot state s (which it keys the
    puffs into) and the rest pose rest."""
    s.update(puff_slots())
    return {"bones": dict(rest, **drive_bones()), "slots": s}


def stand_clip(s, rest):
    """Standing with the engine running and no puffs, over the slot state s and the rest pose rest."""
    s.update({"puff_%d" % i: {"alpha": [key(0, alpha=0)]} for i in range(3)})
    return {"bones": dict(rest, **idle_bones()), "slots": s}


def arrival_anims(anims, look, rest, dust):
    """A dirty vehicle's four arrival clips, into anims in this order: idle_dirty (still, the first dust
    piece keyed for 1 s so the clip has a length), idle (the engine running, no puffs), in (the drive onto
    the lift, puffs trailing) and b1 (the settle there, the last puff fading). look() and rest() return a
    fresh slot state of the dirty look and a fresh rest pose, so no two clips share a dict."""
    s = look()
    s.update(hold(dust[:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": rest(), "slots": s}
    anims["idle"] = stand_clip(look(), rest())
    anims["in"] = drive_clip(look(), rest())
    s = look()
    s.update({"puff_%d" % i: {"alpha": [key(0, alpha=0.6 if i == 0 else 0), key(0.4, alpha=0)]} for i in range(3)})
    anims["b1"] = {"bones": dict(rest(), **settle_bones()), "slots": s}


def wash_off(s, dust, wet):
    """The first wash's 1.25 s: the dust pieces fade one after another (0-0.8 s) while the wet layers
    come (0.05-0.85 s), each fade 0.4 s; keys into the slot dict s."""
    s.update(staggered(dust, 1, 0, 0.0, 0.8, 0.4))
    s.update(staggered(wet, 0, 1, 0.05, 0.85, 0.4))


def state(v, mud, streak, wet, foam, shine):
    """Slot keys that hold one look from time 0."""
    s = {}
    dirt = [n for k, names in v.dirt.items() if k != "streak" for n in names]
    for names, a in ((dirt, mud), (v.dirt.get("streak", []), streak), (v.wet, wet), (v.foam, foam), (v.shines, shine)):
        s.update(hold(names, a))
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def level1_anims(v):
    dirt = [n for k, names in v.dirt.items() if k != "streak" for n in names]
    streaks = v.dirt.get("streak", [])
    anims = base_anims()
    muddy = state(v, 1, 1, 0, 0, 0)
    rest = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]}}
    anims["idle_mud"] = {"bones": rest, "slots": dict(muddy, **hold(dirt[:1], 1, 1.0))}
    anims["move_mud"] = {"bones": drive_bones(), "slots": dict(muddy, **puff_slots())}
    anims["stop_mud"] = {"bones": settle_bones(), "slots": dict(muddy)}

    # wash_1: 1.25 s. The mud goes piece by piece, the streaks thin out, the glaze and drops come.
    s = state(v, 0, 0.55, 1, 0, 0)
    s.update(staggered(dirt, 1, 0, 0.0, 0.8, 0.4))
    s.update(alpha(streaks, (0, 1, None), (0.3, 1, EASE_OUT), (1.0, 0.55, None)))
    s.update(staggered(v.wet, 0, 1, 0.05, 0.85, 0.4))
    anims["wash_1"] = {"bones": dict(rest), "slots": s}

    # foam: 1.2 s. Each cluster pops (scale 0 -> 1.15 -> 1) in a wave from the rear to the front.
    s = state(v, 0, 0.55, 1, 1, 0)
    bones = dict(rest)
    foam_pop(v, s, bones)
    anims["foam"] = {"bones": bones, "slots": s}

    # rinse: 1.9 s. The foam slides down and fades, then the car shines and three sparkles pop.
    # The rinse step reports done (collapse advert, confetti, the tick) 0.5 s after this starts,
    # when the hose has moved away, so the last foam (the front end's) must be gone by then.
    s = state(v, 0, 0, 0, 0, 0.9)
    bones = dict(rest)
    rinse_to_gloss(v, s, bones, 0.9, early_done=True)
    s.update(alpha(streaks, (0, 0.55, None), (0.3, 0.55, EASE_OUT), (0.9, 0, None)))
    anims["rinse"] = {"bones": bones, "slots": s}

    # move_clean: driving out, glossy; one sparkle twinkles each turn of the wheels.
    s = state(v, 0, 0, 0, 0, 0.9)
    s.update(puff_slots())
    bones = drive_bones()
    drive_twinkle(v, s, bones)
    anims["move_clean"] = {"bones": bones, "slots": s}
    return anims
