"""Level 9's cabin (interior_9.json): the ice-cream truck's serving area seen through its opened
side, filling the view like the truck does outside (8.4 x 5.3 units; origin on the truck's origin,
so it stands where the truck stands, from y -0.7 to 4.6).

Back to front: the frame in the truck's pink, the tiled back wall with a shelf of syrups and cones
and a menu board, the soft-serve machine on the counter, the counter (a steel top over pink
cabinets), the freezer chest with its glass lids and tubs, the chequered floor, the sill. Then
the dirty layers: sticky stains (counter, cabinets, freezer, floor), chipped paint on the
cabinets, scuffs and rust spots on the steel; the foam, damp patches, fresh paint, the steel's
gleam and sparkles. Every animation keys every layer it shows or hides, so each gives its look
whatever played before it (the level loops each one on the finished view while its step runs):
    idle_dirty  stains, chipped paint, scuffed steel; still, loops
    foam        ~1.1 s: foam clusters pop over the stains, left to right
    wipe        1.2 s: the foam shrinks away with the stains, damp patches stay
    paint       1.2 s: the damp dries, fresh pink paint builds up over the chips and sets glossy
    grind       1.4 s: the scuffs and rust on the steel go left to right, the steel gleams, sparkles
"""
import random

from skel_common import EASE, EASE_OUT, shape, pts, blob, key, star
from level1_wash import hold, staggered
from level2_interior import cabin_rig, foam_cluster, rr

HIDDEN = "#ffffff00"
PINK, PINK_DARK, PINK_LIGHT = "#ff9ec4", "#e0709e", "#ffd0e4"
WALL, TILE = "#f3fbf7", "#c9efe1"
STEEL, STEEL_DARK, STEEL_HI = "#c3ccd6", "#8f9baa", "#eef3f7"
FREEZER = "#f7f9fb"
FLOOR_A, FLOOR_B = "#3b4654", "#e9eef2"
STAIN = ("#c4527e", "#7a4a2c", "#d9799f")
CHIP = "#d8cfd4"
SCUFF = ("#5e6873", "#a0612f")

# Sticky stains: (x, y, rx, ry) on the counter top, the cabinets, the freezer and the floor.
STAINS = [(-3.0, 1.52, 0.3, 0.06), (-1.2, 1.53, 0.35, 0.06), (0.2, 1.52, 0.22, 0.05), (-2.4, 0.9, 0.28, 0.2),
          (-0.6, 0.55, 0.24, 0.18), (1.7, 0.85, 0.3, 0.22), (2.9, 0.45, 0.26, 0.2), (-2.9, -0.25, 0.45, 0.12),
          (-0.9, -0.3, 0.4, 0.1), (1.4, -0.25, 0.5, 0.12), (3.1, -0.3, 0.35, 0.1)]
# Chipped paint on the cabinet doors.
CHIPS = [(-3.15, 1.05, 0.16, 0.12), (-2.6, 0.35, 0.2, 0.14), (-1.75, 0.8, 0.14, 0.18), (-1.15, 1.15, 0.18, 0.1),
         (-0.55, 0.3, 0.16, 0.13), (0.15, 0.9, 0.14, 0.16)]
# Scuffs and rust on the steel: the counter top, the freezer's lid trim, the soft-serve machine.
SCUFFS = [(-3.35, 1.58, 0, 0.3), (-2.75, 1.56, 1, 0.14), (-2.1, 1.58, 0, 0.34), (-1.45, 1.57, 1, 0.12),
          (-0.85, 1.58, 0, 0.3), (-0.2, 1.56, 1, 0.13), (1.2, 1.62, 0, 0.32), (1.85, 1.6, 1, 0.14),
          (2.5, 1.62, 0, 0.3), (3.2, 1.6, 1, 0.13), (-2.75, 2.3, 0, 0.22), (-2.4, 2.65, 1, 0.1)]


def interior():
    g, poly = cabin_rig()
    rect = lambda name, col, x, y, w, h, r=0.0, stroke=True, rot=0: g.slot(
        name, "cabin", {name: shape("rect", col, stroke=stroke, width=w, height=h, radius=r, x=x, y=y,
                                    rotation=rot)})

    # The frame and the tiled back wall.
    poly("frame", PINK, rr(0, 1.95, 8.4, 5.3, 0.45))
    poly("frame_shade", PINK_DARK, rr(0, -0.45, 8.2, 0.45, 0.2), stroke=False)
    poly("wall", WALL, rr(0, 2.0, 7.7, 4.5, 0.35))
    for row in range(5):
        for col in range(13):
            if (row + col) % 2 == 0:
                rect("tile_%d_%d" % (row, col), TILE, -3.6 + 0.6 * col, 1.95 + 0.5 * row, 0.56, 0.46, 0.06, stroke=False)
    rect("ceiling", PINK_LIGHT, 0, 4.12, 7.5, 0.3, 0.12, stroke=False)
    # A shelf of syrups and a stack of cones, top left; a menu board, top right.
    rect("shelf", "#c98f45", -2.1, 3.2, 2.6, 0.1, 0.04)
    for i, col in enumerate(("#e8453c", "#7b4a2c", "#ffd23f", "#7be07b")):
        x = -3.1 + 0.5 * i
        rect("syrup_%d" % i, col, x, 3.53, 0.3, 0.56, 0.08)
        rect("syrup_cap%d" % i, "#ffffff", x, 3.87, 0.16, 0.12, 0.03)
    # Two cones with a scoop each in a holder on the shelf's end.
    for i, col in enumerate(("#ff9ec4", "#fff3e0")):
        x = -1.15 + 0.45 * i
        poly("cone_%d" % i, "#e9b96e", [(x - 0.17, 3.62), (x + 0.17, 3.62), (x, 3.18)])
        g.slot("cone_scoop%d" % i, "cabin", {"cone_scoop%d" % i: shape("ellipse", col, stroke=0.035, width=0.38,
                                                                        height=0.3, x=x, y=3.7, segments=18)})
    rect("cone_holder", STEEL_DARK, -0.93, 3.36, 0.9, 0.12, 0.04)
    poly("menu", "#2f3d4c", rr(2.3, 3.35, 2.4, 1.2, 0.12))
    for i, col in enumerate(("#ff9ec4", "#fff3e0", "#7b4a2c")):
        g.slot("menu_scoop%d" % i, "cabin", {"menu_scoop%d" % i: shape("ellipse", col, stroke=0.03, width=0.42,
                                                                         height=0.36, x=1.6 + 0.7 * i, y=3.5,
                                                                         segments=20)})
        rect("menu_line%d" % i, "#ffffff", 1.6 + 0.7 * i, 3.05, 0.45, 0.07, 0.03, stroke=False)
    # The soft-serve machine on the counter.
    rect("machine", STEEL, -2.6, 2.35, 1.1, 1.45, 0.12)
    rect("machine_panel", STEEL_DARK, -2.6, 2.75, 0.8, 0.35, 0.06)
    for i, col in enumerate(("#ff9ec4", "#fff3e0")):
        rect("machine_tap%d" % i, "#4a535e", -2.85 + 0.5 * i, 1.88, 0.16, 0.26, 0.05)
        g.slot("machine_lamp%d" % i, "cabin", {"machine_lamp%d" % i: shape("ellipse", col, stroke=0.03, width=0.2,
                                                                             height=0.2, x=-2.8 + 0.4 * i, y=2.75,
                                                                             segments=14)})
    # The counter: pink cabinets under a steel top.
    rect("cabinet", PINK, -1.55, 0.72, 4.3, 1.5, 0.1)
    for i in range(3):
        rect("door_%d" % i, PINK_LIGHT, -3.05 + 1.45 * i, 0.7, 1.25, 1.25, 0.1, stroke=0.035)
        rect("door_handle%d" % i, STEEL_HI, -2.55 + 1.45 * i, 1.0, 0.08, 0.36, 0.04, stroke=0.03)
    rect("counter", STEEL, -1.55, 1.56, 4.5, 0.2, 0.06)
    rect("counter_lip", STEEL_DARK, -1.55, 1.45, 4.4, 0.05, stroke=False)
    # The freezer chest: a white body, a steel trim, glass lids over tubs of ice cream.
    rect("freezer", FREEZER, 2.35, 0.72, 2.5, 1.5, 0.12)
    rect("freezer_vent", "#d6dde4", 2.35, 0.25, 1.6, 0.18, 0.05, stroke=False)
    for i, col in enumerate(("#ff9ec4", "#fff3e0", "#7b4a2c", "#7be07b")):
        g.slot("tub_%d" % i, "cabin", {"tub_%d" % i: shape("ellipse", col, stroke=0.03, width=0.5, height=0.22,
                                                           x=1.5 + 0.57 * i, y=1.78, segments=18)})
    rect("freezer_lid", "#bfe8f7a0", 2.35, 1.76, 2.4, 0.22, 0.05, stroke=0.03)
    rect("freezer_trim", STEEL, 2.35, 1.62, 2.6, 0.14, 0.05)
    rect("freezer_logo", PINK, 2.35, 1.05, 0.9, 0.3, 0.12, stroke=0.03)
    # The chequered floor and the sill.
    poly("floor", FLOOR_B, rr(0, -0.2, 7.6, 0.5, 0.1), stroke=False)
    for i in range(19):
        rect("floor_tile%d" % i, FLOOR_A, -3.6 + 0.4 * i, -0.33 + 0.22 * (i % 2), 0.4, 0.22, stroke=False)
    poly("sill", "#aeb8c2", rr(0, -0.55, 7.4, 0.22, 0.1))

    L = {k: [] for k in ("stain", "chip", "paint", "paint_wet", "scuff", "foam", "damp", "shine", "sparkle")}
    for i, (x, y, rx, ry) in enumerate(STAINS):
        name = "stain_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", STAIN[i % 3] + "d0", stroke=False,
                                          points=blob(x, y, rx, ry, 9300 + i, n=14, wobble=0.3))})
        L["stain"].append(name)
        if ry > 0.08:  # a drip runs down from the splats on the upright faces
            d = name + "d"
            g.slot(d, "dirt", {d: shape("rect", STAIN[i % 3] + "c0", stroke=False, width=0.07, height=ry * 1.6,
                                        radius=0.035, x=x + rx * 0.3, y=y - ry * 0.9)})
            L["stain"].append(d)
    for i, (x, y, rx, ry) in enumerate(CHIPS):
        name = "chip_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", CHIP, stroke=0.02, points=blob(x, y, rx, ry, 9400 + i, n=9,
                                                                                  wobble=0.35))})
        L["chip"].append(name)
    # Fresh paint over each chip, in the doors' colour, and its wet gloss.
    for i, (x, y, rx, ry) in enumerate(CHIPS):
        name = "paint_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", PINK_LIGHT, stroke=False,
                                          points=blob(x, y, rx * 1.5, ry * 1.5, 9450 + i, n=14, wobble=0.12))},
               color=HIDDEN)
        L["paint"].append(name)
        w = "wet_" + name  # the wet gloss: a sheen over the fresh paint
        g.slot(w, "dirt", {w: shape("rect", "#ffffff", stroke=False, width=rx * 1.4, height=0.04, radius=0.02,
                                    x=x - rx * 0.2, y=y + ry * 0.6, rotation=-12)}, color=HIDDEN)
        L["paint_wet"].append(w)
    for i, (x, y, kind, ln) in enumerate(SCUFFS):
        name = "scuff_%d" % i
        if kind == 0:
            att = shape("rect", SCUFF[0] + "c0", stroke=False, width=ln, height=0.03, radius=0.015, x=x, y=y,
                        rotation=-6 + 4 * (i % 3))
        else:
            att = shape("polygon", SCUFF[1] + "e0", stroke=False, points=blob(x, y, ln * 0.6, ln * 0.4, 9500 + i, n=9))
        g.slot(name, "dirt", {name: att})
        L["scuff"].append(name)
    # Damp patches where the cloth wiped (hidden until "wipe").
    for i, (x, y, rx, ry) in enumerate(STAINS):
        name = "damp_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", "#5a7a9a", stroke=False,
                                          points=blob(x, y, rx * 1.3, ry * 1.4, 9600 + i, n=14, wobble=0.18))},
               color=HIDDEN)
        L["damp"].append(name)
    # Foam clusters over the stains, each on its own bone so it can pop.
    rnd = random.Random(9700)
    foam_bones = []
    for i, (x, y, rx, ry) in enumerate(STAINS):
        foam_bones.append(foam_cluster(g, i, x, y + 0.05, ((0, 0, 0.26), (-0.24, -0.06, 0.19), (0.24, -0.05, 0.2),
                                                           (0.07, 0.18, 0.17)), "#e6a9c4", rnd, L["foam"]))
    # The steel's gleam, a light on the glass, sparkles.
    for i, (x, y, w, rot) in enumerate(((-2.6, 1.6, 1.4, 0), (-0.6, 1.6, 1.2, 0), (2.35, 1.64, 1.8, 0),
                                        (-2.75, 2.2, 0.7, 70), (2.0, 1.78, 0.5, -20), (-1.55, 1.47, 3.0, 0))):
        name = "shine_%d" % i
        g.slot(name, "clean", {name: shape("rect", "#ffffff", stroke=False, width=w, height=0.05, radius=0.025, x=x,
                                           y=y, rotation=rot)}, color=HIDDEN)
        L["shine"].append(name)
    for i, (x, y, s) in enumerate(((-3.0, 1.75, 0.36), (-1.0, 1.8, 0.3), (1.6, 1.9, 0.38), (3.1, 1.85, 0.3),
                                   (-2.3, 2.9, 0.28))):
        name = "sparkle_%d" % i
        g.bone(name, "clean", x=x, y=y)
        g.slot(name, name, {name: shape("polygon", "#fffbe0", stroke=False, points=pts(*star(s)))}, setup="")
        L["sparkle"].append(name)
    return g.doc("interior_9", 8.4, 5.3, _anims(L, foam_bones))


def _state(L, stain=1, chip=1, paint=0, paint_wet=0, scuff=1, foam=0, damp=0, shine=0):
    s = {}
    for group, a in (("stain", stain), ("chip", chip), ("paint", paint), ("paint_wet", paint_wet * 0.7),
                     ("scuff", scuff), ("foam", foam), ("damp", damp * 0.3), ("shine", shine)):
        s.update(hold(L[group], a))
    for n in L["sparkle"]:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(L, foam_bones):
    bones = {b: {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]} for b in foam_bones}
    for n in L["sparkle"]:
        bones[n] = {"scale": [key(0, x=1, y=1)], "rotate": [key(0, angle=0)]}
    return bones


def _sparkles(L, s, bones, t_first, gap=0.12):
    for i, n in enumerate(L["sparkle"]):
        t0 = t_first + gap * i
        s[n] = {"attachment": [key(0, name=None), key(t0, name=n), key(t0 + 0.35, name=None)]}
        bones[n] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t0 + 0.15, x=1.2, y=1.2),
                              key(t0 + 0.35, x=0.2, y=0.2)],
                    "rotate": [key(0, angle=0), key(t0, angle=0), key(t0 + 0.35, angle=-45)]}


def _anims(L, foam_bones):
    per = len(L["foam"]) // len(foam_bones)
    anims = {}
    s = _state(L)
    s.update(hold(L["stain"][:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(L, foam_bones), "slots": s}

    # foam: ~1.1 s. Each cluster pops (scale 0 -> 1.15 -> 1), left to right.
    order = sorted(range(len(foam_bones)), key=lambda i: STAINS[i][0])
    s = _state(L, foam=1)
    bones = _rest(L, foam_bones)
    for rank, i in enumerate(order):
        t0 = 0.07 * rank
        bones[foam_bones[i]] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT),
                                          key(t0 + 0.2, x=1.15, y=1.15, curve=EASE), key(t0 + 0.32, x=1, y=1)],
                                "translate": [key(0, x=0, y=0)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.08, alpha=1)]}
    anims["foam"] = {"bones": bones, "slots": s}

    # wipe: 1.2 s. The foam shrinks away with the stains under it, damp patches are left.
    s = _state(L, stain=0, damp=1)
    bones = _rest(L, foam_bones)
    for rank, i in enumerate(order):
        t0 = 0.06 * rank
        bones[foam_bones[i]] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=[0.4, 0, 1, 1]),
                                          key(t0 + 0.4, x=0.3, y=0.25)],
                                "translate": [key(0, x=0, y=0), key(t0, x=0, y=0), key(t0 + 0.4, x=0.15, y=-0.05)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=1), key(t0 + 0.12, alpha=1), key(t0 + 0.4, alpha=0)]}
    s.update(staggered(L["stain"], 1, 0, 0.1, 0.75, 0.3))
    s.update(staggered(L["damp"], 0, 0.3, 0.25, 0.8, 0.3))
    anims["wipe"] = {"bones": bones, "slots": s}

    # paint: 1.2 s. The damp dries; the fresh paint builds up over each chip, which goes once it is
    # covered, and the wet gloss comes on.
    s = _state(L, stain=0, chip=0, paint=1, paint_wet=1)
    s.update(staggered(L["damp"], 0.3, 0, 0.0, 0.4, 0.3))
    s.update(staggered(L["paint"], 0, 1, 0.1, 0.7, 0.3))
    s.update({c: {"alpha": [key(0, alpha=1), key(0.25 + 0.6 * i / (len(L["chip"]) - 1), alpha=1),
                            key(0.4 + 0.6 * i / (len(L["chip"]) - 1), alpha=0)]} for i, c in enumerate(L["chip"])})
    s.update(staggered(L["paint_wet"], 0, 0.7, 0.5, 0.9, 0.3))
    anims["paint"] = {"bones": _rest(L, foam_bones), "slots": s}

    # grind: 1.4 s. The scuffs and rust go left to right, the steel gleams, the paint has set.
    s = _state(L, stain=0, chip=0, paint=1, scuff=0, shine=0.9)
    bones = _rest(L, foam_bones)
    scuffs = sorted(L["scuff"], key=lambda n: SCUFFS[int(n.split("_")[1])][0])
    s.update(staggered(scuffs, 1, 0, 0.0, 0.7, 0.2))
    s.update(staggered(L["paint_wet"], 0.7, 0, 0.0, 0.3, 0.3))
    s.update(staggered(L["shine"], 0, 0.9, 0.6, 0.9, 0.2))
    _sparkles(L, s, bones, 0.85, gap=0.1)
    anims["grind"] = {"bones": bones, "slots": s}
    return anims
