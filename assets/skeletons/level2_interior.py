"""Level 2's cabin (interior_2.json): the saloon seen through its open front door, filling the view
like the vehicle does outside (8.4 x 5.3 units; origin on the car's origin, so it stands where the
car stands, from y -0.7 to 4.6).

Back to front: the door frame in the body's teal, the dark cabin, the headliner, the far side's
windows and windscreen, the far doors' panels, the floor and mats, the rear bench, the driver's seat,
the dashboard with its gauges and the steering wheel, the sill. Then the dirty layers (stains,
crumbs on the seats and on the mats, dust on the dash and panels), foam, damp patches, shine and
sparkles. Every animation keys every layer it shows or hides:
    idle_dirty  stains, crumbs, dust; still, loops
    foam        foam clusters pop over the seats and the dash, rear to front
    sponge      the foam shrinks away, the stains and the seat crumbs go, damp patches stay
    clean       the floor crumbs and the dust go, the damp dries, shine strips and sparkles come
"""
import random

from skel_common import EASE, EASE_OUT, Rig, shape, pts, blob, chaikin, key, star, round_corners
from level1_wash import hold, staggered

HIDDEN = "#ffffff00"
TEAL, TEAL_DARK = "#1fa38a", "#157a67"
CABIN = "#33414e"
SEAT, SEAT_DARK, SEAT_LIGHT = "#5f7fa3", "#4a6585", "#86a4c6"
PANEL, PANEL_DARK = "#8d9bab", "#6f7d8d"
DASH, DASH_TOP = "#3b4550", "#2c343d"
FLOOR, MAT, MAT_RIB = "#262d35", "#48535f", "#5a6672"
GLASS = "#a5dcf2"
STAIN = ("#7a5230", "#8c6238", "#6b4526")
CRUMB = ("#d9a54a", "#b8843a", "#e8c27a")
DUST = "#d8c8a6"

# Where the dirt and the foam sit: (x, y, rx, ry) on the seats and the dash.
SEAT_SPOTS = [(-2.9, 1.3, 0.34, 0.14), (-2.0, 1.28, 0.3, 0.13), (-2.7, 2.3, 0.32, 0.3), (-1.8, 2.6, 0.26, 0.24),
              (0.9, 1.32, 0.32, 0.13), (0.1, 2.3, 0.22, 0.32)]
FOAM_SPOTS = [(-3.2, 1.35), (-2.5, 1.4), (-1.7, 1.35), (-3.0, 2.15), (-2.2, 2.55), (-2.7, 2.95), (-1.7, 2.2),
              (0.0, 1.45), (0.8, 1.4), (1.35, 1.35), (-0.1, 2.1), (0.05, 2.8), (2.6, 2.5), (3.3, 2.6)]


def rr(cx, cy, w, h, r):
    return round_corners([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2),
                          (cx - w / 2, cy + h / 2)], r)


def cabin_rig():
    """A cabin's rig and its polygon maker: bones root > cabin > dirt and clean (the dirt and clean
    layers hang under the cabin so the whole view moves as one), and poly(name, colour, points,
    stroke, bone) adding a one-polygon slot on the cabin (or the bone named)."""
    g = Rig()
    g.bone("root")
    g.bone("cabin", "root")
    g.bone("dirt", "cabin")
    g.bone("clean", "cabin")
    poly = lambda name, col, points, stroke=True, bone="cabin": g.slot(
        name, bone, {name: shape("polygon", col, stroke=stroke, points=pts(*points))})
    return g, poly


def foam_cluster(g, i, x, y, puffs, edge, rnd, out):
    """Foam cluster i on its own bone foam_<i> under the dirt at (x, y), so it can pop: a white ellipse
    per (dx, dy, r) of puffs, r varied by up to 15 % from rnd, edged in `edge` and hidden until a foam
    look shows it. Appends the slot names to out and returns the bone."""
    b = g.bone("foam_%d" % i, "dirt", x=x, y=y)
    for k, (dx, dy, r) in enumerate(puffs):
        r *= rnd.uniform(0.85, 1.15)
        name = "foam_%d_%d" % (i, k)
        att = shape("ellipse", "#ffffff", stroke=False, width=2 * r, height=1.8 * r, x=dx, y=dy, segments=18)
        att["stroke"] = {"width": 0.035, "color": edge}
        g.slot(name, b, {name: att}, color=HIDDEN)
        out.append(name)
    return b


def interior():
    g, poly = cabin_rig()

    # The frame, the dark cabin, the headliner.
    poly("frame", TEAL, rr(0, 1.95, 8.4, 5.3, 0.45))
    poly("frame_shade", TEAL_DARK, rr(0, -0.45, 8.2, 0.45, 0.2), stroke=False)
    poly("opening", CABIN, rr(0, 1.95, 7.7, 4.6, 0.35))
    poly("headliner", "#cfd6dc", rr(0, 4.02, 7.5, 0.36, 0.15), stroke=False)
    # The far side's windows and the windscreen, each with a glint.
    panes = [[(-3.5, 2.92), (-0.7, 2.92), (-0.7, 3.78), (-3.2, 3.78)],
             [(-0.45, 2.92), (2.05, 2.92), (2.45, 3.78), (-0.45, 3.78)],
             [(2.35, 2.85), (3.7, 2.75), (3.7, 3.82), (2.7, 3.82)]]
    for i, w in enumerate(panes):
        poly("window_%d" % i, GLASS, round_corners(w, 0.12))
        xs = [x for x, _ in w]
        g.slot("glint_%d" % i, "cabin", {"glint_%d" % i: shape("rect", "#ffffff90", stroke=False, width=0.14, height=0.7,
                                                               radius=0.06, x=sum(xs) / 4 + 0.3, y=3.35, rotation=-25)})
    # The far doors' panels, with armrests and handles.
    poly("panel_rear", PANEL, rr(-2.15, 1.95, 3.3, 1.75, 0.2))
    poly("panel_front", PANEL, rr(0.85, 1.95, 2.5, 1.75, 0.2))
    for name, x, w in (("arm_rear", -2.3, 2.2), ("arm_front", 0.8, 1.8)):
        poly(name, PANEL_DARK, rr(x, 2.15, w, 0.18, 0.08))
    for name, x in (("handle_rear", -1.25), ("handle_front", 1.55)):
        g.slot(name, "cabin", {name: shape("rect", "#e6edf2", stroke=0.03, width=0.3, height=0.1, radius=0.05, x=x, y=2.5)})
    # Floor and mats.
    poly("floor", FLOOR, rr(0, 0.3, 7.6, 1.3, 0.15), stroke=False)
    for name, x, w in (("mat_rear", -2.35, 2.5), ("mat_front", 2.5, 2.0)):
        poly(name, MAT, rr(x, 0.08, w, 0.55, 0.14))
        for k in range(5):
            g.slot("%s_rib%d" % (name, k), "cabin", {"%s_rib%d" % (name, k): shape(
                "rect", MAT_RIB, stroke=False, width=0.07, height=0.36, radius=0.03, x=x - w * 0.35 + k * w * 0.175,
                y=0.08)})
    # The rear bench.
    poly("bench_back", SEAT, chaikin([(-3.65, 1.4), (-1.25, 1.4), (-1.35, 3.05), (-3.55, 3.12)], 2))
    for i, x in enumerate((-3.0, -2.0)):
        poly("bench_rest%d" % i, SEAT_DARK, rr(x, 3.28, 0.6, 0.36, 0.14))
    poly("bench_seam", SEAT_DARK, rr(-2.45, 2.05, 2.0, 0.07, 0.03), stroke=False)
    poly("bench_seat", SEAT, rr(-2.45, 1.28, 2.6, 0.55, 0.22))
    poly("bench_hi", SEAT_LIGHT, rr(-2.45, 1.47, 2.3, 0.09, 0.04), stroke=False)
    # The driver's seat, facing right.
    poly("seat_rail", "#1d2a36", rr(0.6, 0.78, 1.3, 0.35, 0.08), stroke=False)
    poly("seat_back", SEAT, chaikin([(-0.55, 1.35), (0.45, 1.35), (0.3, 3.1), (-0.45, 3.18), (-0.68, 2.2)], 2))
    g.slot("seat_rest", "cabin", {"seat_rest": shape("polygon", SEAT_DARK, points=pts(*rr(-0.15, 3.4, 0.62, 0.42, 0.15)),
                                                     rotation=8)})
    poly("seat_seam", SEAT_DARK, rr(-0.1, 2.2, 0.75, 0.07, 0.03), stroke=False)
    poly("seat_cushion", SEAT, rr(0.6, 1.28, 2.0, 0.52, 0.22))
    poly("seat_hi", SEAT_LIGHT, rr(0.6, 1.46, 1.75, 0.09, 0.04), stroke=False)
    # Dashboard, gauges, vent, the column and the wheel.
    poly("dash", DASH, chaikin([(2.05, 2.5), (3.8, 2.7), (3.8, 1.35), (3.0, 1.4), (2.45, 1.75), (2.15, 2.1)], 1))
    poly("dash_top", DASH_TOP, chaikin([(2.0, 2.48), (3.8, 2.68), (3.8, 2.9), (2.1, 2.68)], 1), stroke=False)
    g.slot("gauge", "cabin", {"gauge": shape("ellipse", "#1d2a36", stroke=0.04, width=0.55, height=0.42, x=2.95, y=2.3,
                                             segments=24)})
    g.slot("gauge_needle", "cabin", {"gauge_needle": shape("rect", "#ff6b4a", stroke=False, width=0.2, height=0.035,
                                                           x=3.0, y=2.33, rotation=35)})
    g.slot("vent", "cabin", {"vent": shape("rect", "#1d2a36", stroke=False, width=0.45, height=0.16, radius=0.05,
                                           x=3.45, y=2.0)})
    g.slot("column", "cabin", {"column": shape("rect", "#20252b", stroke=False, width=0.7, height=0.16, x=2.45, y=2.05,
                                               rotation=25)})
    g.slot("wheel", "cabin", {"wheel": shape("ellipse", "#23282e", width=0.42, height=1.35, x=2.0, y=2.3,
                                             rotation=-18, segments=32)})
    g.slot("wheel_in", "cabin", {"wheel_in": shape("ellipse", CABIN, stroke=False, width=0.2, height=1.05, x=2.0,
                                                   y=2.3, rotation=-18, segments=28)})
    g.slot("wheel_hub", "cabin", {"wheel_hub": shape("ellipse", "#3c424b", stroke=0.03, width=0.16, height=0.36,
                                                     x=2.02, y=2.28, rotation=-18, segments=16)})
    for k, x in enumerate((3.15, 3.45)):
        g.slot("pedal_%d" % k, "cabin", {"pedal_%d" % k: shape("rect", "#5a6672", width=0.18, height=0.34, radius=0.05,
                                                               x=x, y=0.62, rotation=-20)})
    poly("sill", "#aeb8c2", rr(0, -0.22, 7.4, 0.26, 0.1))
    poly("sill_plate", "#dfe6ec", rr(0, -0.22, 2.4, 0.12, 0.05), stroke=False)

    layers = {"stain": [], "crumb_seat": [], "crumb_floor": [], "dust": [], "foam": [], "damp": [], "shine": [],
              "sparkle": []}
    rnd = random.Random(2202)
    for i, (x, y, rx, ry) in enumerate(SEAT_SPOTS):
        for k, (sx, sy, c) in enumerate(((1.0, 1.0, STAIN[i % 3] + "d8"), (0.45, 0.45, STAIN[2] + "e0"))):
            name = "stain_%d%s" % (i, "c" if k else "")
            g.slot(name, "dirt", {name: shape("polygon", c, stroke=False,
                                              points=blob(x + 0.04 * k, y, rx * sx, ry * sy, 2210 + 10 * k + i, n=14, wobble=0.28))})
            layers["stain"].append(name)
    for name, (x, y, rx, ry) in (("stain_mat", (2.3, 0.12, 0.4, 0.14)),):
        g.slot(name, "dirt", {name: shape("polygon", STAIN[0] + "d0", stroke=False, points=blob(x, y, rx, ry, 2230))})
        layers["stain"].append(name)
    def crumbs(prefix, spots, count, seed):
        r = random.Random(seed)
        for i in range(count):
            x0, x1, y0, y1 = spots[i % len(spots)]
            x, y = r.uniform(x0, x1), r.uniform(y0, y1)
            s = r.uniform(0.05, 0.09)
            name = "%s%d" % (prefix, i)
            g.slot(name, "dirt", {name: shape("polygon", CRUMB[i % 3], stroke=0.02,
                                              points=blob(x, y, s, s * 0.8, seed + i, n=6, wobble=0.35))})
            layers["crumb_seat" if prefix == "crumb_s" else "crumb_floor"].append(name)
    crumbs("crumb_s", [(-3.4, -1.5, 1.38, 1.5), (-0.2, 1.45, 1.4, 1.5)], 12, 2300)
    crumbs("crumb_f", [(-3.4, -1.3, -0.1, 0.3), (1.7, 3.4, -0.1, 0.3)], 12, 2400)
    g.slot("wrapper", "dirt", {"wrapper": shape("polygon", "#f4f0e6", stroke=0.03, points=pts(
        (-2.0, 0.05), (-1.55, 0.0), (-1.5, 0.3), (-1.75, 0.38), (-2.05, 0.28)))})
    g.slot("wrapper_band", "dirt", {"wrapper_band": shape("rect", "#e8453c", stroke=False, width=0.42, height=0.08,
                                                          x=-1.77, y=0.18, rotation=8)})
    layers["crumb_floor"] += ["wrapper", "wrapper_band"]
    for i, (x, y, rx, ry) in enumerate(((2.9, 2.72, 0.6, 0.12), (3.4, 2.5, 0.3, 0.12), (-2.8, 1.85, 0.5, 0.2),
                                        (0.9, 1.85, 0.45, 0.18), (-1.2, 4.0, 0.7, 0.12), (1.6, 4.0, 0.6, 0.11),
                                        (2.8, 1.65, 0.4, 0.15))):
        name = "dust_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", DUST + "a0", stroke=False, points=blob(x, y, rx, ry, 2500 + i,
                                                                                           n=14, wobble=0.2))})
        layers["dust"].append(name)
    # Damp patches where the sponge went (hidden until "sponge").
    for i, (x, y, rx, ry) in enumerate(SEAT_SPOTS):
        name = "damp_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", "#1d3a5a", stroke=False,
                                          points=blob(x, y, rx * 1.5, ry * 1.5, 2600 + i, n=16, wobble=0.18))}, color=HIDDEN)
        layers["damp"].append(name)
    # Foam clusters, each on its own bone so it can pop.
    foam_bones = []
    for i, (x, y) in enumerate(FOAM_SPOTS):
        foam_bones.append(foam_cluster(g, i, x, y, ((0, 0, 0.3), (-0.26, -0.08, 0.22), (0.26, -0.06, 0.23),
                                                    (0.08, 0.2, 0.2)), "#9fbfd6", rnd, layers["foam"]))
    # Shine: light strips on the dash, the seats and the glass; sparkles.
    for i, (x, y, w, rot) in enumerate(((2.9, 2.78, 1.0, 6), (-2.45, 2.7, 1.4, 0), (-0.05, 2.7, 0.45, 80),
                                        (-2.45, 1.47, 1.8, 0), (0.6, 1.46, 1.3, 0), (-2.0, 3.4, 0.9, -30))):
        name = "shine_%d" % i
        g.slot(name, "clean", {name: shape("rect", "#ffffff", stroke=False, width=w, height=0.08, radius=0.04, x=x, y=y,
                                           rotation=rot)}, color=HIDDEN)
        layers["shine"].append(name)
    for i, (x, y, s) in enumerate(((-2.6, 2.6, 0.42), (0.2, 2.5, 0.32), (3.0, 2.7, 0.38), (-1.6, 1.35, 0.3))):
        name = "sparkle_%d" % i
        g.bone(name, "clean", x=x, y=y)
        g.slot(name, name, {name: shape("polygon", "#fffbe0", stroke=False, points=pts(*star(s)))}, setup="")
        layers["sparkle"].append(name)
    return g.doc("interior_2", 8.4, 5.3, interior_anims(layers, foam_bones))


def recolour(node, table):
    """Recolours a copied cabin in place: every attachment colour whose RGB is a key of `table`
    takes the table's RGB and keeps its own alpha suffix."""
    if isinstance(node, dict):
        for k, v in node.items():
            if k == "color" and isinstance(v, str) and v[:7].lower() in table:
                node[k] = table[v[:7].lower()] + v[7:]
            else:
                recolour(v, table)
    elif isinstance(node, list):
        for v in node:
            recolour(v, table)


def _state(L, stain=1, crumb_seat=1, crumb_floor=1, dust=1, foam=0, damp=0, shine=0):
    s = {}
    for group, a in (("stain", stain), ("crumb_seat", crumb_seat), ("crumb_floor", crumb_floor), ("dust", dust),
                     ("foam", foam), ("damp", damp * 0.35), ("shine", shine)):
        s.update(hold(L[group], a))
    for n in L["sparkle"]:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(foam_bones):
    return {b: {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]} for b in foam_bones}


def cabin_start_anims(L, foam_bones):
    """The cabin's first two looks, the same in every car: idle_dirty (still) and foam (1.1 s, each
    cluster pops, scale 0 -> 1.15 -> 1, rear to front)."""
    per = len(L["foam"]) // len(foam_bones)
    anims = {}
    s = _state(L)
    s.update(hold(L["stain"][:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(foam_bones), "slots": s}
    s = _state(L, foam=1)
    bones = _rest(foam_bones)
    for i, b in enumerate(foam_bones):
        t0 = 0.055 * i
        bones[b] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT),
                              key(t0 + 0.2, x=1.15, y=1.15, curve=EASE), key(t0 + 0.32, x=1, y=1)],
                    "translate": [key(0, x=0, y=0)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.08, alpha=1)]}
    anims["foam"] = {"bones": bones, "slots": s}
    return anims


def cabin_sparkles(L, s, bones):
    """The cabin's sparkles pop one after another from 1 s, as it shines."""
    for i, n in enumerate(L["sparkle"]):
        t0 = 1.0 + 0.15 * i
        s[n] = {"attachment": [key(0, name=None), key(t0, name=n), key(t0 + 0.4, name=None)]}
        bones[n] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t0 + 0.16, x=1.2, y=1.2),
                              key(t0 + 0.4, x=0.2, y=0.2)],
                    "rotate": [key(0, angle=0), key(t0, angle=0), key(t0 + 0.4, angle=-45)]}


def interior_anims(L, foam_bones):
    per = len(L["foam"]) // len(foam_bones)
    anims = cabin_start_anims(L, foam_bones)

    # sponge: 1.3 s. The foam shrinks away cluster by cluster; the stains and the seat crumbs go
    # with it and damp patches are left.
    s = _state(L, stain=0, crumb_seat=0, damp=1)
    bones = _rest(foam_bones)
    for i, b in enumerate(foam_bones):
        t0 = 0.05 * i
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=[0.4, 0, 1, 1]), key(t0 + 0.45, x=0.3, y=0.25)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0), key(t0 + 0.45, x=0.12, y=-0.1)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=1), key(t0 + 0.15, alpha=1), key(t0 + 0.45, alpha=0)]}
    s.update(staggered(L["stain"], 1, 0, 0.1, 0.8, 0.35))
    s.update(staggered(L["crumb_seat"], 1, 0, 0.1, 0.8, 0.2))
    s.update(staggered(L["damp"], 0, 0.35, 0.3, 0.9, 0.3))
    anims["sponge"] = {"bones": bones, "slots": s}

    # clean: 1.7 s. The floor crumbs and the dust go, the damp dries, then it shines.
    s = _state(L, stain=0, crumb_seat=0, crumb_floor=0, dust=0, shine=0.85)
    bones = _rest(foam_bones)
    s.update(staggered(L["crumb_floor"], 1, 0, 0.0, 0.7, 0.2))
    s.update(staggered(L["dust"], 1, 0, 0.1, 0.7, 0.3))
    s.update(staggered(L["damp"], 0.35, 0, 0.2, 0.8, 0.35))
    s.update(staggered(L["shine"], 0, 0.85, 0.9, 1.2, 0.25))
    cabin_sparkles(L, s, bones)
    anims["clean"] = {"bones": bones, "slots": s}
    return anims
