"""Level 3's three option views, each a small skeleton on the car's origin (so the template puts
them at (0, 0) under the car and they ride the lift):
    glass_3     the new panes in vehicle_3's two window frames: glass_clear, glass_tint, glass_blue
                (1.0 s: the pane slides down into the frame and clears, a glint sweeps it)
    lights_3    a warning light bar on the roof: light_amber, light_police, light_green
                (1.3 s: the bar pops up, the domes flash in turn and end lit, with a glow)
    sticker_3   a decal on the rear door: sticker_flame, sticker_stripes, sticker_star
                (1.0 s: the decal peels on from its rear edge and settles flat, a shine crosses it)
The setup pose shows nothing; every animation keys every slot of its skeleton (attachment and
colour), so a replay from the setup pose, or a pick after another pick, looks right. None loops.
"""
import math

from skel_common import EASE, EASE_OUT, Rig, shape, pts, key, round_corners, star, rgba
from vehicle_profiles import PROFILES

NONE = "#ffffff00"
GLASSES = {"glass_clear": ("#cdeefc", 0.9), "glass_tint": ("#2c3945", 0.9), "glass_blue": ("#3f8fe8", 0.9)}
LIGHTS = {"light_amber": ("#ffb21f", "#ffb21f"), "light_police": ("#ff3b3b", "#2f7bff"),
          "light_green": ("#3ee07a", "#3ee07a")}
STICKERS = ("sticker_flame", "sticker_stripes", "sticker_star")
ROOF = (-0.45, 2.75)  # the middle of vehicle_3's roof
DOOR = (-1.0, 1.0)    # the middle of the rear door, under the checker band


def _windows():
    return next(p for p in PROFILES if p["name"] == "vehicle_3")["windows"]


def glass_view():
    g = Rig()
    g.bone("root")
    anims = {}
    panes = []
    for i, w in enumerate(_windows()):
        xs = [x for x, _ in w]
        ys = [y for _, y in w]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        b = g.bone("pane_%d" % i, "root", x=cx, y=cy)
        poly = [(x - cx, y - cy) for x, y in round_corners(w, 0.14)]
        for name in GLASSES:
            # White panes: the slot colour carries the tint (it multiplies the attachment's).
            slot = "%s_%d" % (name, i)
            g.slot(slot, b, {slot: shape("polygon", "#ffffff", points=pts(*poly))}, setup=False, color=NONE)
        h = (max(ys) - min(ys)) * 0.8
        gb = g.bone("glint_%d" % i, b, x=-(max(xs) - min(xs)) / 2 + 0.2)
        g.slot("glint_%d" % i, gb, {"glint_%d" % i: shape("rect", "#ffffff", stroke=False, width=0.14, height=h,
                                                          radius=0.06, rotation=-24)}, setup=False, color=NONE)
        panes.append((b, gb, max(xs) - min(xs) - 0.4))
    for name, (col, alpha) in GLASSES.items():
        bones, slots = {}, {}
        for i, (b, gb, span) in enumerate(panes):
            t0 = 0.12 * i
            bones[b] = {"translate": [key(0, x=0, y=0.45), key(t0, x=0, y=0.45, curve=EASE_OUT),
                                      key(t0 + 0.5, x=0, y=-0.03, curve=EASE), key(t0 + 0.62, x=0, y=0)]}
            bones[gb] = {"translate": [key(0, x=0), key(t0 + 0.55, x=0, curve=EASE), key(t0 + 0.88, x=span)]}
            for other in GLASSES:
                slot = "%s_%d" % (other, i)
                if other == name:
                    # Misty while it slides in, then clear at its own tint.
                    slots[slot] = {"attachment": [key(0, name=slot)],
                                   "color": [key(0, color=rgba(col, 0)), key(t0, color=rgba(col, 0), curve=EASE_OUT),
                                             key(t0 + 0.35, color=rgba("#ffffff", 0.7), curve=EASE),
                                             key(t0 + 0.7, color=rgba(col, alpha))]}
                else:
                    slots[slot] = {"attachment": [key(0, name=None)], "color": [key(0, color=NONE)]}
            slots["glint_%d" % i] = {"attachment": [key(0, name="glint_%d" % i)],
                                     "color": [key(0, color=NONE), key(t0 + 0.55, color=NONE),
                                               key(t0 + 0.65, color=rgba("#ffffff", 0.75)),
                                               key(t0 + 0.88, color=NONE)]}
        anims[name] = {"bones": bones, "slots": slots}
    return g.doc("glass_3", 4.0, 2.7, anims)


def lights_view():
    g = Rig()
    g.bone("root")
    bar = g.bone("bar", "root", x=ROOF[0], y=ROOF[1])
    g.slot("bar_base", bar, {"bar_base": shape("rect", "#3a424c", width=1.5, height=0.16, radius=0.06, y=0.08)},
           setup=False)
    g.slot("bar_foot", bar, {"bar_foot": shape("rect", "#262b33", stroke=False, width=1.1, height=0.05, y=0.02)},
           setup=False)
    domes = []
    for side, dx in (("l", -0.4), ("r", 0.4)):
        d = g.bone("dome_" + side, bar, x=dx, y=0.16)
        g.slot("halo_" + side, d, {"halo_" + side: shape("ellipse", "#ffffff", stroke=False, width=0.85, height=0.62,
                                                         y=0.12, segments=24)}, setup=False, color=NONE)
        g.slot("dome_" + side, d, {"dome_" + side: shape("polygon", "#ffffff", points=pts(
            *[(0.3 * math.cos(math.pi * k / 12), 0.28 * math.sin(math.pi * k / 12)) for k in range(13)]))},
            setup=False)
        g.slot("shine_" + side, d, {"shine_" + side: shape("rect", "#ffffff", stroke=False, width=0.08, height=0.16,
                                                           radius=0.04, x=-0.12, y=0.12, rotation=-20)}, setup=False,
               color=NONE)
        domes.append(side)
    anims = {}
    for name, (c_l, c_r) in LIGHTS.items():
        cols = {"l": c_l, "r": c_r}
        bones = {bar: {"scale": [key(0, x=0, y=0), key(0.05, x=0.2, y=0.2, curve=EASE_OUT),
                                 key(0.3, x=1.12, y=1.12, curve=EASE), key(0.42, x=1, y=1)]}}
        slots = {n: {"attachment": [key(0, name=n)]} for n in ("bar_base", "bar_foot")}
        for k, side in enumerate(domes):
            dim, lit = _dim(cols[side]), "#ffffff"
            # The glow is the light's colour halfway to white: a pale wash reads as light on any
            # background, the pure colour at low alpha only muddies it.
            glow = _mix_white(cols[side])
            # Two flashes each, the sides taking turns, then both stay lit.
            ts = [0.45 + 0.2 * j + 0.1 * k for j in range(3)]
            col = [key(0, color=dim)]
            halo = [key(0, color=NONE)]
            for t in ts[:2]:
                col += [key(t, color=dim), key(t + 0.04, color=rgba(cols[side], 1)), key(t + 0.1, color=dim)]
                halo += [key(t, color=NONE), key(t + 0.04, color=rgba(glow, 0.7)), key(t + 0.1, color=NONE)]
            col += [key(1.05, color=dim), key(1.15, color=rgba(cols[side], 1))]
            halo += [key(1.05, color=NONE), key(1.15, color=rgba(glow, 0.6)), key(1.3, color=rgba(glow, 0.35))]
            slots["dome_" + side] = {"attachment": [key(0, name="dome_" + side)], "color": col}
            slots["halo_" + side] = {"attachment": [key(0, name="halo_" + side)], "color": halo}
            slots["shine_" + side] = {"attachment": [key(0, name="shine_" + side)],
                                      "color": [key(0, color=NONE), key(0.35, color=NONE),
                                                key(0.45, color=rgba(lit, 0.8))]}
            bones["dome_" + side] = {"scale": [key(0, x=1, y=1), key(1.05, x=1, y=1, curve=EASE_OUT),
                                               key(1.15, x=1.08, y=1.08), key(1.3, x=1, y=1)]}
        anims[name] = {"bones": bones, "slots": slots}
    return g.doc("lights_3", 1.6, 0.8, anims)


def _mix_white(hex_colour):
    r, gr, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % ((r + 255) // 2, (gr + 255) // 2, (b + 255) // 2)


def _dim(hex_colour):
    r, gr, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02xff" % (int(r * 0.45 + 40), int(gr * 0.45 + 40), int(b * 0.45 + 40))


def _flame_points():
    """A row of three licking flames, rear to front, on a flat base (x 0..1.7, y -0.35..0.4)."""
    out = [(0.0, -0.3)]
    for k, (x, h) in enumerate(((0.35, 0.42), (0.85, 0.62), (1.35, 0.5))):
        out += [(x - 0.22, -0.05 + 0.04 * k), (x - 0.05, h), (x + 0.08, 0.05)]
    out += [(1.72, 0.12), (1.6, -0.3)]
    return out


def sticker_view():
    g = Rig()
    g.bone("root")
    # Each decal hangs on a bone at its rear edge, so scaling x from 0 peels it on rear to front.
    edge = DOOR[0] - 0.85
    b = g.bone("decal", "root", x=edge, y=DOOR[1])
    flame = _flame_points()
    inner = [(x * 0.8 + 0.1, y * 0.6 - 0.08) for x, y in flame]
    parts = {
        "sticker_flame": [("flame_out", shape("polygon", "#e8401f", points=pts(*flame))),
                          ("flame_mid", shape("polygon", "#ff9a1f", stroke=False, points=pts(*inner))),
                          ("flame_in", shape("polygon", "#ffe04a", stroke=False,
                                             points=pts(*[(x * 0.55 + 0.3, y * 0.35 - 0.12) for x, y in flame])))],
        "sticker_stripes": [("stripe_a", shape("rect", "#ffffff", width=1.7, height=0.16, x=0.85, y=0.12)),
                            ("stripe_b", shape("rect", "#1d2a36", stroke=False, width=1.7, height=0.12, x=0.85,
                                               y=-0.1)),
                            ("stripe_c", shape("rect", "#ffffff", width=1.7, height=0.16, x=0.85, y=-0.32))],
        "sticker_star": [("star_back", shape("polygon", "#2f7bff", points=pts(*[(x + 0.85, y) for x, y in
                                                                                star(0.5, 5, 0.45)]))),
                         ("star_front", shape("polygon", "#ffffff", stroke=False,
                                              points=pts(*[(x + 0.85, y) for x, y in star(0.3, 5, 0.45)])))],
    }
    for name, atts in parts.items():
        for slot, att in atts:
            g.slot(slot, b, {slot: att}, setup=False)
    g.bone("peel", b, x=0.0)
    g.slot("peel_shine", "peel", {"peel_shine": shape("rect", "#ffffff", stroke=False, width=0.12, height=0.9,
                                                      radius=0.05, rotation=-15)}, setup=False, color=NONE)
    anims = {}
    for name in STICKERS:
        slots = {}
        for other, atts in parts.items():
            for slot, _ in atts:
                slots[slot] = {"attachment": [key(0, name=slot if other == name else None)]}
        slots["peel_shine"] = {"attachment": [key(0, name="peel_shine")],
                               "color": [key(0, color=NONE), key(0.55, color=NONE),
                                         key(0.62, color=rgba("#ffffff", 0.8)), key(1.0, color=NONE)]}
        bones = {"decal": {"scale": [key(0, x=0, y=1.08), key(0.05, x=0.05, y=1.08, curve=EASE),
                                     key(0.55, x=1.04, y=1.04, curve=EASE), key(0.7, x=1, y=1)],
                           "rotate": [key(0, angle=6), key(0.55, angle=6, curve=EASE), key(0.7, angle=0)]},
                 "peel": {"translate": [key(0, x=0), key(0.55, x=0, curve=EASE), key(1.0, x=1.7)]}}
        anims[name] = {"bones": bones, "slots": slots}
    return g.doc("sticker_3", 1.8, 1.0, anims)


def views():
    return [("glass_3", glass_view()), ("lights_3", lights_view()), ("sticker_3", sticker_view())]
