"""Level 8's eight fitted props, each a small skeleton drawn in vehicle_8's frame (the white
ambulance: ~7.7 long, facing right, on y = 0), so that placed at the car's origin it sits on its
spot of the vehicle:
    prop8_barrier       a guard at the nose: 1 chrome bull bar, 2 black push bar with amber lamps,
                        3 yellow-black hazard plate (swings up from the ground and clunks home)
    prop8_signal        a light bar on the box roof: 1 red-blue bar, 2 two red domes, 3 a slim amber
                        bar (pops up, the lamps light one by one); end loops: the lamps flash
    prop8_stretcher     a stretcher rolled up to the rear doors, loaded at their sill: 1 yellow
                        trolley with a red blanket, 2 orange carry board on straight legs, 3 blue
                        trolley with a green blanket and an oxygen bottle (rolls in, bumps the doors)
    prop8_extinguisher  an extinguisher on its bracket by the side door: 1 red with a hose, 2 red
                        with a black horn, 3 yellow with a short hose (drops in, the strap clicks)
    prop8_kit           a first-aid case on the side door: 1 red hard case, 2 green soft bag, 3
                        white box with a red cross (pops on with a twist)
    prop8_paint         a side livery over the red bands: 1 yellow-green chequer, 2 blue-white
                        chequer, 3 red slanted stripes on yellow (cells pop on rear to front)
    prop8_siren         a siren horn on the box roof's front: 1 chrome trumpet, 2 speaker box with a red
                        dome, 3 twin yellow horns (pops up, blares once); end loops: it blares and
                        its lamp flashes
    prop8_tires         a set of wheels over the vehicle's own: 1 white walls, 2 gold sport rims
                        with a red line, 3 chunky off-road tread (the wheels drop on, rims turning)
Animations: <kind>_1.._3 (about 1 s, not looping, ending on the fitted look) and, for signal and
siren, <kind>_end_1.._3 (looping). The setup pose shows nothing: the level shows the prop's object
at the pick. A pick plays from whatever pose the last one left (the level does not clear the
tracks first) and a completion puts the bones back to the setup pose while the slots keep their
look, so every animation keys every slot's attachment and colour and every moving bone at time 0,
and each pick ends with its bones at the setup pose.
"""
import math

from skel_common import EASE, EASE_OUT, Rig, shape, pts, key, star, rgba, chaikin, clip_x, clip_y, r3
from level4_tyres import _ring as ring
from vehicle_dirt import body_top_at
from vehicle_profiles import PROFILES

NONE = "#ffffff00"
LIT = "#ffffffff"
DIM = "#7a7a7aff"  # a lamp's slot colour while off: its own colour, darkened
CHROME = "#dfe6ec"
DARK = "#262b33"
STEEL = "#8794a1"
RED = "#e8453c"
PICK_LEN = 1.0
ROOF_X = -1.3   # the light bar: the middle of the box roof
SIREN_X = 0.35  # the siren: the box roof's front, clear of the beacon on the cab roof (x 1.4)

_P = next(p for p in PROFILES if p["name"] == "vehicle_8")
BODY = chaikin(_P["top"] + [(_P["top"][-1][0], _P["floor"]), (_P["top"][0][0], _P["floor"])], 2)


def tube(a, b, w, col, stroke=True):
    """A rounded bar from point a to point b."""
    return shape("rect", col, stroke=stroke, width=math.hypot(b[0] - a[0], b[1] - a[1]) + w, height=w,
                 radius=w * 0.45, x=(a[0] + b[0]) / 2, y=(a[1] + b[1]) / 2,
                 rotation=math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])))


def dome(cx, cy, rx, ry, col, n=12):
    """A half ellipse standing on the line y = cy."""
    return shape("polygon", col, points=pts(*[(cx + rx * math.cos(math.pi * k / n), cy + ry * math.sin(math.pi * k / n))
                                             for k in range(n + 1)]))


def pop(t0, t1, grow=0.1, over=1.12):
    """Scale keys: from `grow` at t0 past `over` back to 1 at t1."""
    tm = t0 + (t1 - t0) * 0.65
    return [key(0, x=grow, y=grow), key(t0, x=grow, y=grow, curve=EASE_OUT), key(tm, x=over, y=over, curve=EASE),
            key(t1, x=1, y=1)]


def fade_in(t0, t1, colour=LIT):
    return [key(0, color=rgba(colour[:7], 0)), key(t0, color=rgba(colour[:7], 0), curve=EASE_OUT),
            key(t1, color=colour)]


class Prop:
    """A prop's rig with its slots grouped by variant (0: shown by every variant). Every slot is
    empty in the setup pose; `anim` keys all of them, so an animation hides the other variants."""

    def __init__(self, name, kind):
        self.name, self.kind = name, kind
        self.rig = Rig()
        self.rig.bone("root")
        self.slots = {0: [], 1: [], 2: [], 3: []}
        self.moving = {}  # bone -> the timelines some animation keys on it
        self.sparkle_at = 0.0  # when the next animation's sparkle pops (sparkle_keys)

    def bone(self, name, parent="root", **kw):
        return self.rig.bone(name, parent, **kw)

    def part(self, variant, slot, bone, att):
        self.rig.slot(slot, bone, {slot: att}, setup=False)
        self.slots[variant].append(slot)
        return slot

    def parts(self, variant, bone, atts):
        """Named attachments (name, att) on one bone, drawn in order; slot names get the variant."""
        return [self.part(variant, "v%d_%s" % (variant, n) if variant else n, bone, a) for n, a in atts]

    def anim(self, variant, bones, colours):
        """The animation's timelines: `colours` maps a slot to its colour keys (default: shown
        at once); slots of the other variants are emptied; every bone any animation moves is keyed
        at time 0 (its rest, unless `bones` keys it)."""
        slots = {}
        for v, names in self.slots.items():
            for s in names:
                if s.endswith("_sparkle"):
                    # Only while it pops, so that the fitted pose has no hidden star in its bounds.
                    t0 = self.sparkle_at
                    slots[s] = {"attachment": [key(0, name=None), key(t0, name=s), key(t0 + 0.36, name=None)],
                                "color": colours[s]}
                elif v in (0, variant):
                    slots[s] = {"attachment": [key(0, name=s)], "color": colours.get(s, [key(0, color=LIT)])}
                else:
                    slots[s] = {"attachment": [key(0, name=None)], "color": [key(0, color=NONE)]}
        for b, tls in bones.items():
            self.moving.setdefault(b, set()).update(tls)
        return {"bones": bones, "slots": slots}

    def doc(self, anims):
        rest = {"translate": lambda: [key(0, x=0, y=0)], "rotate": lambda: [key(0, angle=0)],
                "scale": lambda: [key(0, x=1, y=1)]}
        for a in anims.values():
            for b, tls in self.moving.items():
                for tl in tls:
                    a["bones"].setdefault(b, {}).setdefault(tl, rest[tl]())
        xs, ys = [x for x, _ in BODY], [y for _, y in BODY]
        return self.rig.doc(self.name, max(xs) - min(xs), max(ys), anims)


def sparkle(p, x, y, size=0.8):
    """A star that pops at a prop's last moment: shared by the variants, gone in the fitted pose."""
    b = p.bone(p.kind + "_sparkle", x=x, y=y)
    p.part(0, p.kind + "_sparkle", b, shape("polygon", "#fffbe0", stroke=False, points=pts(*star(0.26 * size))))
    return b


def sparkle_keys(p, t0, bones, colours):
    b = p.kind + "_sparkle"
    p.sparkle_at = t0
    colours[b] = [key(0, color=NONE), key(t0, color=LIT), key(t0 + 0.3, color=LIT), key(t0 + 0.36, color=NONE)]
    bones[b] = {"scale": [key(0, x=0.1, y=0.1), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t0 + 0.14, x=1.2, y=1.2),
                          key(t0 + 0.36, x=0.2, y=0.2), key(max(PICK_LEN, t0 + 0.4), x=1, y=1)],
                "rotate": [key(0, angle=0), key(t0, angle=0), key(t0 + 0.36, angle=-45),
                           key(max(PICK_LEN, t0 + 0.4), angle=0)]}


def all_shown(p, variant, t0, t1):
    """Fade keys for every slot of a variant (and the shared ones but the sparkle)."""
    return {s: fade_in(t0, t1) for v in (0, variant) for s in p.slots[v] if not s.endswith("_sparkle")}


# --- the barrier at the nose -------------------------------------------------------------------

def barrier():
    p = Prop("prop8_barrier", "barrier")
    b = p.bone("barrier", x=3.95, y=0.32)
    for v, col, w in ((1, CHROME, 0.13), (2, "#3a424c", 0.17)):
        frame = [("rail_low", tube((-0.2, 0.45), (0.12, 0.45), w * 0.8, col)),
                 ("rail_mid", tube((-0.22, 0.9), (0.13, 0.9), w * 0.8, col)),
                 ("foot", tube((-0.18, 0.06), (0.1, 0.06), w, col)),
                 ("upright", tube((0.1, 0.06), (0.15, 1.2), w, col)),
                 ("hoop", tube((0.15, 1.2), (-0.25, 1.42), w, col))]
        if v == 1:
            frame += [("bolt_%d" % i, shape("ellipse", "#f4f6f8", stroke=0.03, width=0.09, height=0.09, x=x, y=y,
                                            segments=12)) for i, (x, y) in enumerate(((0.12, 0.45), (0.13, 0.9)))]
            frame += [("gleam", shape("rect", "#ffffff", stroke=False, width=0.035, height=0.8, radius=0.015,
                                      x=0.1, y=0.62, rotation=2.5))]
        else:
            frame += [("pad", shape("rect", "#1d2124", stroke=False, width=0.07, height=0.7, radius=0.03, x=0.2,
                                    y=0.62, rotation=2.5)),
                      ("lamp_a", shape("ellipse", "#ffb21f", width=0.2, height=0.2, x=0.02, y=1.42, segments=16)),
                      ("lamp_b", shape("ellipse", "#ffb21f", width=0.2, height=0.2, x=-0.22, y=1.52, segments=16)),
                      ("lamp_glint", shape("ellipse", "#fff6c8", stroke=False, width=0.07, height=0.07, x=-0.01,
                                           y=1.46, segments=10))]
        p.parts(v, b, frame)
    plate = [(-0.14, 0.0), (0.24, 0.0), (0.26, 1.18), (-0.12, 1.26)]
    stripes = []
    for i in range(5):
        y0 = -0.2 + 0.32 * i
        band = [(-0.2, y0), (0.3, y0 + 0.28), (0.3, y0 + 0.44), (-0.2, y0 + 0.16)]
        inner = clip_y(clip_x(band, -0.1, 0.2), 0.06, 1.14)
        if len(inner) >= 3:
            stripes.append(("stripe_%d" % i, shape("polygon", "#1d2124", stroke=False, points=pts(*inner))))
    p.parts(3, b, [("hinge", tube((-0.2, 0.05), (0.26, 0.05), 0.12, STEEL)),
                   ("plate", shape("polygon", "#ffd23f", points=pts(*plate)))] + stripes +
            [("plate_rim", tube((-0.12, 1.2), (0.25, 1.13), 0.06, "#e0a020", stroke=False))])
    sparkle(p, 4.05, 1.1, 0.7)
    anims = {}
    for v in (1, 2, 3):
        bones = {"barrier": {"rotate": [key(0, angle=-78), key(0.05, angle=-78, curve=EASE_OUT),
                                        key(0.5, angle=6, curve=EASE), key(0.64, angle=-2.5, curve=EASE),
                                        key(0.78, angle=0)],
                             "translate": [key(0, x=0.35, y=0), key(0.05, x=0.35, y=0, curve=EASE_OUT),
                                           key(0.5, x=0, y=0)]}}
        colours = all_shown(p, v, 0.0, 0.15)
        sparkle_keys(p, 0.5, bones, colours)
        anims["barrier_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


# --- the light bar on the roof -----------------------------------------------------------------

SIGNALS = {  # per variant: base width, lamps (x, colour, shape)
    1: (2.0, [(x, c, "bar") for x, c in zip((-0.69, -0.23, 0.23, 0.69), ("#ff3b3b", "#2f7bff") * 2)]),
    2: (1.4, [(-0.42, "#ff3b3b", "dome"), (0.42, "#ff3b3b", "dome")]),
    3: (2.2, [(x, "#ffb21f", "slim") for x in (-0.8, -0.4, 0.0, 0.4, 0.8)]),
}


def _mix_white(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % ((r + 255) // 2, (g + 255) // 2, (b + 255) // 2)


def signal():
    p = Prop("prop8_signal", "signal")
    bar = p.bone("bar", x=ROOF_X, y=_roof(ROOF_X))
    lamps = {}
    for v, (w, ls) in SIGNALS.items():
        p.parts(v, bar, [("foot", shape("rect", DARK, stroke=False, width=w * 0.7, height=0.06, y=0.03)),
                         ("base", shape("rect", "#3a424c", width=w, height=0.14, radius=0.05, y=0.12))])
        if v == 1:
            p.parts(v, bar, [("housing", shape("rect", "#e6edf2", width=w - 0.08, height=0.3, radius=0.1, y=0.33))])
        names = []
        for i, (x, col, kind) in enumerate(ls):
            lb = p.bone("sig%d_lamp%d" % (v, i), bar, x=x, y=0.19)
            att = {"bar": shape("rect", col, stroke=0.03, width=0.4, height=0.22, radius=0.06, y=0.14),
                   "dome": dome(0, 0, 0.3, 0.34, col),
                   "slim": shape("rect", col, stroke=0.03, width=0.34, height=0.16, radius=0.06, y=0.08)}[kind]
            halo = shape("ellipse", _mix_white(col), stroke=False, width=0.9 if kind == "dome" else 0.7,
                         height=0.6 if kind == "dome" else 0.45, y=0.16, segments=24)
            names.append((p.part(v, "sig%d_halo%d" % (v, i), lb, halo), p.part(v, "sig%d_lamp%d" % (v, i), lb, att),
                          lb))
        p.parts(v, bar, [("shine", shape("rect", "#ffffff", stroke=False, width=w - 0.4, height=0.04, radius=0.02,
                                         y=0.36 if v != 2 else 0.16))])
        lamps[v] = names
    anims = {}
    for v, names in lamps.items():
        bones = {"bar": {"scale": pop(0.02, 0.4, grow=0.05)}}
        colours = all_shown(p, v, 0.0, 0.1)
        for i, (halo, lamp, lb) in enumerate(names):
            t = 0.45 + 0.4 * i / max(1, len(names) - 1)
            colours[lamp] = [key(0, color=DIM), key(t, color=DIM), key(t + 0.06, color=LIT)]
            colours[halo] = [key(0, color=NONE), key(t, color=NONE), key(t + 0.06, color=rgba("#ffffff", 0.75)),
                             key(t + 0.3, color=NONE)]
            bones[lb] = {"scale": [key(0, x=1, y=1), key(t, x=1, y=1), key(t + 0.06, x=1.12, y=1.12),
                                   key(t + 0.2, x=1, y=1)]}
        anims["signal_%d" % v] = p.anim(v, bones, colours)
        anims["signal_end_%d" % v] = p.anim(v, *_flashing(names, v))
    return p.doc(anims)


def flash(windows, period, on, off, edge=0.04):
    """Colour keys of a loop of `period` s that is `on` inside each window (start, length) and
    `off` elsewhere; windows lie inside [0, period)."""
    ks = [key(0, color=off)]
    for s, n in windows:
        ks += [key(s, color=off), key(s + edge, color=on), key(s + n - edge, color=on), key(s + n, color=off)]
    ks.append(key(period, color=off))
    return ks


def _flashing(names, v, period=0.8):
    """The lamps flashing in a loop: 1 the red and the blue halves take turns, 2 the domes take
    turns, 3 a chase from rear to front and back."""
    bones, colours = {}, {}
    n = len(names)
    for i, (halo, lamp, lb) in enumerate(names):
        if v == 3:
            on = [(0.4 * i / n, 0.4 / n), (0.4 + 0.4 * (n - 1 - i) / n, 0.4 / n)]
        else:
            on = [(0.02 if i % 2 == 0 else 0.42, 0.34)]
        colours[lamp] = flash(on, period, LIT, DIM)
        colours[halo] = flash(on, period, rgba("#ffffff", 0.8), NONE)
        sc = [key(0, x=1, y=1)]
        for s, ln in on:
            sc += [key(s, x=1, y=1), key(s + 0.04, x=1.1, y=1.1), key(s + ln, x=1, y=1)]
        bones[lb] = {"scale": sc + [key(period, x=1, y=1)]}
    bones["bar"] = {"scale": [key(0, x=1, y=1), key(period, x=1, y=1)]}
    return bones, colours


def _roof(x):
    return r3(body_top_at(BODY, x))


# --- the stretcher at the rear doors -----------------------------------------------------------

def stretcher():
    p = Prop("prop8_stretcher", "stretcher")
    rear = min(x for x, _ in BODY)
    b = p.bone("stretcher", x=rear - 0.69, y=0.0)
    wheels = [p.bone("cart_wheel%d" % i, b, x=x, y=0.13) for i, x in enumerate((-0.44, 0.44))]
    sill = 1.02  # the load floor behind the rear doors
    for v, frame, pad, cover in ((1, "#ffc83a", "#f4f6f8", RED), (2, "#4a535e", "#ff8a2a", None),
                                 (3, "#2f7bff", "#d7ecff", "#3ec46d")):
        atts = []
        if v == 2:
            atts += [("leg_a", tube((-0.44, 0.16), (-0.44, sill - 0.05), 0.07, STEEL)),
                     ("leg_b", tube((0.44, 0.16), (0.44, sill - 0.05), 0.07, STEEL)),
                     ("brace", tube((-0.44, 0.5), (0.44, 0.5), 0.05, STEEL))]
        else:
            atts += [("leg_a", tube((-0.42, 0.16), (0.4, sill - 0.06), 0.07, STEEL)),
                     ("leg_b", tube((0.42, 0.16), (-0.4, sill - 0.06), 0.07, STEEL)),
                     ("pivot", shape("ellipse", CHROME, stroke=0.03, width=0.1, height=0.1, y=(sill + 0.1) / 2,
                                     segments=12))]
        if v == 3:
            atts += [("bottle", shape("rect", "#3ec46d", width=0.56, height=0.16, radius=0.07, x=0.02, y=sill - 0.2)),
                     ("bottle_cap", shape("rect", CHROME, stroke=0.03, width=0.1, height=0.1, radius=0.03, x=0.34,
                                          y=sill - 0.2))]
        atts += [("rail", shape("rect", frame, width=1.3, height=0.08, radius=0.035, y=sill)),
                 ("handle", tube((-0.63, sill), (-0.72, sill + 0.22), 0.07, frame))]
        if v == 2:
            atts += [("board", shape("rect", pad, width=1.28, height=0.14, radius=0.06, y=sill + 0.11))]
            atts += [("slot_%d" % i, shape("rect", "#c85d1a", stroke=False, width=0.2, height=0.05, radius=0.02,
                                           x=x, y=sill + 0.11)) for i, x in enumerate((-0.4, 0.0, 0.4))]
            atts += [("strap_%d" % i, shape("rect", DARK, stroke=False, width=0.07, height=0.2, x=x, y=sill + 0.11))
                     for i, x in enumerate((-0.22, 0.24))]
        else:
            atts += [("mattress", shape("rect", pad, width=1.24, height=0.16, radius=0.07, y=sill + 0.12)),
                     ("pillow", shape("ellipse", "#ffffff", width=0.34, height=0.17, x=0.4, y=sill + 0.24,
                                      segments=16)),
                     ("blanket", shape("rect", cover, width=0.78, height=0.2, radius=0.08, x=-0.18, y=sill + 0.16)),
                     ("fold", shape("rect", "#ffffff", stroke=False, width=0.05, height=0.16, radius=0.02, x=0.2,
                                    y=sill + 0.16))]
        p.parts(v, b, atts)
        for i, wb in enumerate(wheels):
            p.parts(v, wb, [("wheel%d" % i, shape("ellipse", DARK, width=0.2, height=0.2, segments=16)),
                            ("hub%d" % i, shape("rect", CHROME, stroke=False, width=0.12, height=0.035))])
    sparkle(p, rear - 0.1, sill + 0.35, 0.7)
    anims = {}
    for v in (1, 2, 3):
        spin = [key(0, angle=400), key(0.05, angle=400, curve=EASE_OUT), key(0.62, angle=0)]
        bones = {"stretcher": {"translate": [key(0, x=-2.2, y=0), key(0.05, x=-2.2, y=0, curve=EASE_OUT),
                                             key(0.62, x=0.06, y=0, curve=EASE), key(0.74, x=-0.03, y=0, curve=EASE),
                                             key(0.86, x=0, y=0)],
                               "rotate": [key(0, angle=0), key(0.62, angle=0), key(0.68, angle=-2.5, curve=EASE),
                                          key(0.86, angle=0)]}}
        for wb in wheels:
            bones[wb] = {"rotate": spin}
        colours = all_shown(p, v, 0.05, 0.25)
        sparkle_keys(p, 0.62, bones, colours)
        anims["stretcher_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


# --- the extinguisher by the side door ---------------------------------------------------------

def extinguisher():
    p = Prop("prop8_extinguisher", "extinguisher")
    x0, y0 = 0.78, 0.72  # on the narrow panel between the side door and the cab door
    br = p.bone("bracket", x=x0, y=y0)
    ex = p.bone("ext", br)
    strap = p.bone("strap", br, y=0.58)
    for v, body, w in ((1, RED, 0.34), (2, RED, 0.3), (3, "#ffd23f", 0.34)):
        p.parts(v, br, [("plate", shape("rect", STEEL, width=0.26, height=0.86, radius=0.06, y=0.46)),
                        ("lip", shape("rect", "#59636e", width=0.42, height=0.08, radius=0.03, y=0.02))])
        atts = [("cylinder", shape("rect", body, width=w, height=0.86, radius=0.13, y=0.45)),
                ("label", shape("rect", "#ffffff" if v != 3 else DARK, stroke=False, width=w - 0.1, height=0.22,
                                radius=0.03, y=0.4)),
                ("neck", shape("rect", DARK, width=0.14, height=0.12, radius=0.03, y=0.92)),
                ("lever", tube((-0.04, 1.02), (0.2, 1.04), 0.05, "#3a424c")),
                ("gauge", shape("ellipse", "#ffffff", stroke=0.025, width=0.1, height=0.1, x=-0.12, y=0.95,
                                segments=12)),
                ("glint", shape("rect", "#ffffff", stroke=False, width=0.04, height=0.55, radius=0.02, x=-w / 2 + 0.07,
                                y=0.5))]
        if v == 1:
            atts += [("hose_a", tube((0.06, 0.92), (0.22, 0.8), 0.05, DARK, stroke=False)),
                     ("hose_b", tube((0.22, 0.8), (0.22, 0.28), 0.05, DARK, stroke=False)),
                     ("nozzle", shape("rect", DARK, stroke=False, width=0.08, height=0.1, x=0.22, y=0.24))]
        elif v == 2:
            atts += [("hose_a", tube((0.06, 0.92), (0.2, 0.78), 0.05, DARK, stroke=False)),
                     ("horn", shape("polygon", "#1d2124", points=pts((0.17, 0.8), (0.23, 0.8), (0.32, 0.3),
                                                                     (0.1, 0.3))))]
        else:
            atts += [("hose_a", tube((0.06, 0.92), (0.22, 0.76), 0.05, DARK, stroke=False)),
                     ("nozzle", shape("rect", DARK, stroke=False, width=0.08, height=0.12, x=0.23, y=0.7))]
        p.parts(v, ex, atts)
        p.parts(v, strap, [("strap", shape("rect", "#3a424c", width=w + 0.1, height=0.07, radius=0.03)),
                           ("buckle", shape("rect", CHROME, stroke=0.025, width=0.09, height=0.09, radius=0.02))])
    sparkle(p, x0 + 0.1, y0 + 0.75, 0.6)
    anims = {}
    for v in (1, 2, 3):
        colours = all_shown(p, v, 0.0, 0.15)
        strap_slots = [s for s in p.slots[v] if "strap" in s or "buckle" in s]
        for s in strap_slots:
            colours[s] = fade_in(0.5, 0.55)
        bones = {"ext": {"translate": [key(0, x=0, y=0.9), key(0.12, x=0, y=0.9, curve=[0.5, 0, 1, 1]),
                                       key(0.48, x=0, y=-0.04, curve=EASE), key(0.6, x=0, y=0)],
                         "rotate": [key(0, angle=9), key(0.12, angle=9, curve=EASE), key(0.48, angle=-2, curve=EASE),
                                    key(0.62, angle=0)]},
                 "strap": {"scale": [key(0, x=0.2, y=1), key(0.5, x=0.2, y=1, curve=EASE_OUT), key(0.64, x=1.1, y=1),
                                     key(0.72, x=1, y=1)]}}
        sparkle_keys(p, 0.64, bones, colours)
        anims["extinguisher_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


# --- the first-aid case on the side door -------------------------------------------------------

def _cross(col, size, y=0.0):
    return [("cross_a", shape("rect", col, stroke=False, width=size, height=size * 0.32, y=y)),
            ("cross_b", shape("rect", col, stroke=False, width=size * 0.32, height=size, y=y))]


def kit():
    p = Prop("prop8_kit", "kit")
    b = p.bone("kit", x=-0.38, y=1.06)
    p.parts(1, b, [("handle", shape("rect", "#3a424c", width=0.38, height=0.12, radius=0.05, y=0.34)),
                   ("case", shape("rect", RED, width=0.96, height=0.62, radius=0.1)),
                   ("lid", shape("rect", "#b8322b", stroke=False, width=0.92, height=0.04, y=0.15))]
            + [("latch%d" % i, shape("rect", CHROME, stroke=0.025, width=0.1, height=0.08, radius=0.02, x=x, y=0.15))
               for i, x in enumerate((-0.3, 0.3))] + _cross("#ffffff", 0.3, -0.06))
    bag = [(-0.5, -0.3), (0.5, -0.3), (0.46, 0.12), (0.3, 0.28), (-0.3, 0.28), (-0.46, 0.12)]
    p.parts(2, b, [("loop", shape("rect", "#157a3f", width=0.5, height=0.3, radius=0.12, y=0.32)),
                   ("loop_hole", shape("rect", "#ffffff", stroke=0.03, width=0.32, height=0.12, radius=0.05, y=0.34)),
                   ("bag", shape("polygon", "#1fa35a", points=pts(*chaikin(bag, 2)))),
                   ("zip", shape("rect", "#157a3f", stroke=False, width=0.76, height=0.04, y=0.16)),
                   ("pull", shape("rect", "#ffd23f", stroke=0.02, width=0.06, height=0.12, radius=0.02, x=0.3,
                                  y=0.1))] + _cross("#ffffff", 0.3, -0.07))
    p.parts(3, b, [("handle", shape("rect", CHROME, width=0.4, height=0.1, radius=0.045, y=0.33)),
                   ("box", shape("rect", "#f4f6f8", width=0.94, height=0.6, radius=0.06)),
                   ("stripe", shape("rect", RED, stroke=False, width=0.9, height=0.07, y=-0.22))]
            + [("corner%d" % i, shape("rect", STEEL, stroke=0.025, width=0.12, height=0.12, radius=0.03, x=x, y=y))
               for i, (x, y) in enumerate(((-0.41, 0.24), (0.41, 0.24), (-0.41, -0.24), (0.41, -0.24)))]
            + _cross(RED, 0.3, 0.03))
    p.parts(0, b, [("kit_shine", shape("rect", "#ffffff", stroke=False, width=0.05, height=0.4, radius=0.02,
                                       x=-0.34, y=0.0, rotation=-12))])
    sparkle(p, -0.02, 1.38, 0.6)
    anims = {}
    for v in (1, 2, 3):
        bones = {"kit": {"scale": pop(0.02, 0.6), "rotate": [key(0, angle=-14), key(0.02, angle=-14, curve=EASE),
                                                               key(0.45, angle=3, curve=EASE), key(0.6, angle=0)]}}
        colours = all_shown(p, v, 0.0, 0.12)
        colours["kit_shine"] = [key(0, color=NONE), key(0.55, color=NONE), key(0.65, color=rgba("#ffffff", 0.7)),
                                key(0.95, color=rgba("#ffffff", 0.35))]
        sparkle_keys(p, 0.55, bones, colours)
        anims["kit_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


# --- the side livery ---------------------------------------------------------------------------

LIVERY_X = (-3.85, 3.25)  # from the rear edge to just short of the headlight
LIVERY_Y0 = 1.38         # over the red bands, above the wheel arches


def paint():
    p = Prop("prop8_paint", "paint")
    x0, x1 = LIVERY_X
    y0 = LIVERY_Y0
    y1 = min(1.86, body_top_at(BODY, x1) - 0.03)
    band = clip_y(clip_x(BODY, x0, x1), y0, y1)
    base = p.bone("livery", x=x0, y=y0)
    cells = {}
    for v, under, over, rows in ((1, "#ffd23f", "#1fa35a", 2), (2, "#ffffff", "#2f5fd0", 3), (3, "#ffd23f", RED, 0)):
        p.part(v, "v%d_base" % v, base, shape("polygon", under, stroke=False, points=pts(*[(x - x0, y - y0)
                                                                                          for x, y in band])))
        names = []
        if rows:
            h = (y1 - y0) / rows
            n = int(round((x1 - x0) / h))
            w = (x1 - x0) / n
            for c in range(n):
                cb = p.bone("p%d_col%d" % (v, c), base, x=(c + 0.5) * w, y=(y1 - y0) / 2)
                col_slots = []
                for r in range(rows):
                    if (r + c) % 2 == 0:
                        col_slots.append(p.part(v, "p%d_c%d_%d" % (v, c, r), cb, shape(
                            "rect", over, stroke=False, width=w + 0.004, height=h + 0.004,
                            y=(r + 0.5) * h - (y1 - y0) / 2)))
                names.append((cb, col_slots))
        else:
            period, width, slant = 0.44, 0.2, 0.3
            n = int((x1 - x0 + slant) / period) + 1
            for c in range(n):
                cx = c * period + 0.1
                poly = [(cx - slant / 2 - width / 2, 0), (cx - slant / 2 + width / 2, 0),
                        (cx + slant / 2 + width / 2, y1 - y0), (cx + slant / 2 - width / 2, y1 - y0)]
                poly = clip_x(poly, 0, x1 - x0)
                if len(poly) < 3 or max(x for x, _ in poly) - min(x for x, _ in poly) < 0.02:
                    continue
                cb = p.bone("p%d_col%d" % (v, c), base, x=cx, y=(y1 - y0) / 2)
                names.append((cb, [p.part(v, "p%d_s%d" % (v, c), cb, shape(
                    "polygon", over, stroke=False, points=pts(*[(x - cx, y - (y1 - y0) / 2) for x, y in poly])))]))
        # Thin pinstripes frame the livery.
        for k, y in enumerate((0.0, y1 - y0)):
            p.part(v, "v%d_edge%d" % (v, k), base, shape("rect", "#1d2a36" if v != 2 else "#2f5fd0", stroke=False,
                                                          width=x1 - x0, height=0.035, x=(x1 - x0) / 2, y=y))
        cells[v] = names
    # The door seams and handles stay on top of the new paint.
    for i, (a, b) in enumerate(_P["seams"]):
        lo, hi = max(y0, a[1]), min(y1, b[1])
        p.part(0, "livery_seam%d" % i, "root", shape("rect", _P["paint_dark"], stroke=False, width=0.05, height=hi - lo,
                                                    x=a[0], y=(lo + hi) / 2))
    for i, (x, y) in enumerate(_P["handles"]):
        p.part(0, "livery_handle%d" % i, "root", shape("rect", "#e6edf2", stroke=0.03, width=0.32, height=0.08,
                                                      radius=0.04, x=x, y=y))
    sparkle(p, 0.9, y1 + 0.1, 0.8)
    anims = {}
    for v, names in cells.items():
        bones, colours = {}, {"v%d_base" % v: fade_in(0.0, 0.3)}
        for k in range(2):
            colours["v%d_edge%d" % (v, k)] = fade_in(0.6, 0.75)
        for s in p.slots[0]:
            if not s.endswith("_sparkle"):
                colours[s] = fade_in(0.7, 0.8)
        for i, (cb, slots) in enumerate(names):
            t = 0.08 + 0.55 * i / max(1, len(names) - 1)
            bones[cb] = {"scale": pop(t, t + 0.2, grow=0.15, over=1.25)}
            for s in slots:
                colours[s] = fade_in(t, t + 0.06)
        sparkle_keys(p, 0.72, bones, colours)
        anims["paint_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


# --- the siren on the cab roof -----------------------------------------------------------------

def _trumpet(scale, dy, col, tag):
    s = scale
    horn = [(-0.28 * s, 0.2 * s), (0.1 * s, 0.22 * s), (0.34 * s, 0.1 * s), (0.38 * s, 0.46 * s), (0.1 * s, 0.34 * s),
            (-0.28 * s, 0.32 * s)]
    return [("horn" + tag, shape("polygon", col, points=pts(*[(x, y + dy) for x, y in horn]))),
            ("mouth" + tag, shape("ellipse", "#3a424c", stroke=0.03, width=0.08 * s, height=0.34 * s, x=0.37 * s,
                                  y=0.28 * s + dy, segments=14))]


def siren():
    p = Prop("prop8_siren", "siren")
    sx = SIREN_X
    b = p.bone("siren", x=sx, y=_roof(sx) - 0.02, scaleX=1.5, scaleY=1.5)
    lamp = p.bone("siren_lamp", b)
    mount = [("mount", shape("rect", "#3a424c", width=0.34, height=0.1, radius=0.04, y=0.05)),
             ("stem", shape("rect", DARK, stroke=False, width=0.08, height=0.14, y=0.16))]
    p.parts(1, b, mount + _trumpet(1.0, 0.0, CHROME, "") +
            [("gleam", tube((-0.24, 0.29), (0.08, 0.3), 0.03, "#ffffff", stroke=False))])
    p.parts(1, lamp, [("lamp", dome(-0.2, 0.1, 0.08, 0.1, "#2f7bff", 8))])
    p.parts(2, b, [("mount", shape("rect", "#3a424c", width=0.5, height=0.08, radius=0.03, y=0.04)),
                   ("box", shape("rect", DARK, width=0.52, height=0.3, radius=0.06, y=0.23))]
            + [("grille%d" % i, shape("rect", STEEL, stroke=False, width=0.03, height=0.2, x=0.08 + 0.08 * i, y=0.23))
               for i in range(3)] + [("badge", shape("rect", RED, stroke=False, width=0.12, height=0.05, x=-0.14,
                                                     y=0.23))])
    p.parts(2, lamp, [("lamp", dome(0, 0.38, 0.17, 0.2, "#ff3b3b", 10))])
    p.parts(3, b, mount + _trumpet(0.72, 0.07, "#ffd23f", "_hi") + _trumpet(0.72, -0.08, "#ffd23f", "_lo"))
    p.parts(3, lamp, [("lamp", dome(-0.2, 0.1, 0.08, 0.1, "#ff3b3b", 8))])
    # Each lamp's glow, behind everything of the siren, round its own lamp.
    for v, (hx, hy, col) in {1: (-0.2, 0.16, "#b8d4ff"), 2: (0.0, 0.46, "#ffc0b8"), 3: (-0.2, 0.16, "#ffc0b8")}.items():
        p.part(v, "v%d_halo" % v, lamp, shape("ellipse", col, stroke=False, width=0.5, height=0.4, x=hx, y=hy,
                                               segments=20))
        p.rig.slots.insert(0, p.rig.slots.pop())
    waves = []
    for i in range(3):
        wb = p.bone("wave%d" % i, b, x=0.4, y=0.28)
        arc_out = [(0.16 * math.cos(math.radians(a)), 0.2 * math.sin(math.radians(a))) for a in range(-50, 51, 10)]
        arc_in = [(0.12 * math.cos(math.radians(a)), 0.15 * math.sin(math.radians(a))) for a in range(50, -51, -10)]
        waves.append((wb, p.part(0, "wave%d" % i, wb, shape("polygon", "#ffffff", stroke=0.025,
                                                              points=pts(*(arc_out + arc_in))))))
    anims = {}
    for v in (1, 2, 3):
        lamp_slot, halo = "v%d_lamp" % v, "v%d_halo" % v
        bones = {"siren": {"scale": pop(0.02, 0.42, grow=0.05), "rotate": [key(0, angle=-10), key(0.3, angle=4, curve=EASE),
                                                                           key(0.42, angle=0)]}}
        colours = all_shown(p, v, 0.0, 0.1)
        colours[lamp_slot] = [key(0, color=DIM), key(0.5, color=DIM), key(0.54, color=LIT), key(0.8, color=LIT),
                              key(0.86, color=DIM)]
        colours[halo] = [key(0, color=NONE), key(0.5, color=NONE), key(0.54, color=rgba("#ffffff", 0.7)),
                         key(0.8, color=rgba("#ffffff", 0.5)), key(0.86, color=NONE)]
        for i, (wb, ws) in enumerate(waves):
            t = 0.5 + 0.1 * i
            done = max(PICK_LEN, t + 0.4)  # back to the rest pose once it has faded
            bones[wb] = {"translate": [key(0, x=0, y=0), key(t, x=0, y=0, curve=EASE_OUT), key(t + 0.35, x=0.45, y=0),
                                       key(done, x=0, y=0)],
                         "scale": [key(0, x=0.6, y=0.6), key(t, x=0.6, y=0.6, curve=EASE_OUT),
                                   key(t + 0.35, x=1.6, y=1.6), key(done, x=1, y=1)]}
            colours[ws] = [key(0, color=NONE), key(t, color=NONE), key(t + 0.05, color=rgba("#ffffff", 0.9)),
                           key(t + 0.35, color=NONE)]
        bones["siren_lamp"] = {"scale": [key(0, x=1, y=1), key(0.5, x=1, y=1), key(0.54, x=1.12, y=1.12),
                                         key(0.7, x=1, y=1)]}
        anims["siren_%d" % v] = p.anim(v, bones, colours)
        anims["siren_end_%d" % v] = p.anim(v, *_blaring(waves, lamp_slot, halo))
    return p.doc(anims)


def _blaring(waves, lamp_slot, halo, period=0.9):
    """The siren blaring in a loop: waves ripple out of the mouth one after another, the horn
    shivers, the lamp flashes twice."""
    bones, colours = {}, {}
    life = period / len(waves)
    for i, (wb, ws) in enumerate(waves):
        t = life * i
        # The last wave ends with the loop: its jump back is the loop's own wrap.
        back = [] if t + life > period - 0.01 else [(t + life + 0.001, 1), (period, 1)]
        bones[wb] = {"scale": [key(0, x=0.6, y=0.6), key(t, x=0.6, y=0.6, curve=EASE_OUT),
                               key(min(period, t + life), x=1.7, y=1.7)] + [key(k, x=0.6, y=0.6) for k, _ in back],
                     "translate": [key(0, x=0, y=0), key(t, x=0, y=0, curve=EASE_OUT),
                                   key(min(period, t + life), x=0.5, y=0)] + [key(k, x=0, y=0) for k, _ in back]}
        colours[ws] = [key(0, color=NONE), key(t, color=NONE), key(t + 0.03, color=rgba("#ffffff", 0.95)),
                       key(min(period, t + life), color=NONE)] + [key(period, color=NONE)] * bool(back)
    shiver = [key(0, x=1, y=1)]
    for k in range(6):
        shiver += [key(period * (k + 0.5) / 6, x=1.04, y=0.97), key(period * (k + 1) / 6, x=1, y=1)]
    bones["siren"] = {"scale": shiver, "rotate": [key(0, angle=0), key(period, angle=0)]}
    on = [(0.02, 0.3), (period / 2 + 0.02, 0.3)]
    colours[lamp_slot] = flash(on, period, LIT, DIM)
    colours[halo] = flash(on, period, rgba("#ffffff", 0.8), NONE)
    sc = [key(0, x=1, y=1)]
    for s, ln in on:
        sc += [key(s, x=1, y=1), key(s + 0.04, x=1.12, y=1.12), key(s + ln, x=1, y=1)]
    bones["siren_lamp"] = {"scale": sc + [key(period, x=1, y=1)]}
    return bones, colours


# --- the new wheels ----------------------------------------------------------------------------

def _toothed(r_in, r_out, teeth=22):
    out = []
    for k in range(teeth):
        a0 = 2 * math.pi * k / teeth
        for f, r in ((0.0, r_in), (0.12, r_out), (0.5, r_out), (0.62, r_in)):
            a = a0 + f * 2 * math.pi / teeth
            out.append((r * math.cos(a), r * math.sin(a)))
    return out


def tires():
    p = Prop("prop8_tires", "tires")
    r = _P["wheel_r"]
    wheels = []
    for side, wx in zip(("rear", "front"), _P["wheels"]):
        w = p.bone("wheel_" + side, x=wx, y=r)
        rim = p.bone("rim_" + side, w)
        wheels.append((w, rim))
        # 1: white walls on chrome.
        p.parts(1, w, [("tyre_" + side, shape("ellipse", "#23272d", width=2 * r + 0.06, height=2 * r + 0.06,
                                              segments=40)),
                       ("wall_" + side, shape("polygon", "#f4f6f8", stroke=False, points=ring(r * 0.84, r * 0.68)))])
        p.parts(1, rim, [("rim_" + side, shape("ellipse", CHROME, stroke=0.04, width=r * 1.3, height=r * 1.3,
                                               segments=32))]
                + [("hole%d_%s" % (k, side), shape("ellipse", "#8794a1", stroke=False, width=0.12, height=0.12,
                                                   x=0.24 * math.cos(2 * math.pi * k / 5 + 0.3),
                                                   y=0.24 * math.sin(2 * math.pi * k / 5 + 0.3), segments=10))
                   for k in range(5)]
                + [("hub_" + side, shape("ellipse", "#f4f6f8", stroke=0.03, width=0.16, height=0.16, segments=14))])
        # 2: low sport tyre, a red line, gold five-spoke rims.
        p.parts(2, w, [("tyre_" + side, shape("ellipse", "#1d2124", width=2 * r + 0.06, height=2 * r + 0.06,
                                              segments=40)),
                       ("line_" + side, shape("polygon", RED, stroke=False, points=ring(r * 0.9, r * 0.84)))])
        p.parts(2, rim, [("rim_" + side, shape("ellipse", "#ffd24a", stroke=0.04, width=r * 1.6, height=r * 1.6,
                                               segments=36)),
                         ("spokes_" + side, shape("polygon", "#c99a1f", stroke=False, points=pts(*star(r * 0.7, 5, 0.32)))),
                         ("hub_" + side, shape("ellipse", "#fff2b0", stroke=0.03, width=0.18, height=0.18, segments=14))])
        # 3: chunky off-road tread, dark rims with bolts.
        p.parts(3, w, [("tyre_" + side, shape("polygon", "#23272d", points=pts(*_toothed(r + 0.02, r + 0.1)))),
                       ("wall_" + side, shape("polygon", "#3a4049", stroke=False, points=ring(r * 0.92, r * 0.66)))])
        p.parts(3, rim, [("rim_" + side, shape("ellipse", "#59636e", stroke=0.04, width=r * 1.16, height=r * 1.16,
                                               segments=28))]
                + [("bolt%d_%s" % (k, side), shape("ellipse", CHROME, stroke=False, width=0.08, height=0.08,
                                                   x=0.2 * math.cos(math.pi * k / 3), y=0.2 * math.sin(math.pi * k / 3),
                                                   segments=8)) for k in range(6)]
                + [("hub_" + side, shape("ellipse", "#8794a1", stroke=0.03, width=0.16, height=0.16, segments=14))])
    sparkle(p, _P["wheels"][1] + 0.45, r + 0.55, 0.8)
    anims = {}
    for v in (1, 2, 3):
        bones, colours = {}, all_shown(p, v, 0.0, 0.0)
        for k, (w, rim) in enumerate(wheels):
            t0 = 0.05 + 0.18 * k
            bones[w] = {"translate": [key(0, x=0, y=1.0), key(t0, x=0, y=1.0, curve=[0.5, 0, 1, 1]),
                                      key(t0 + 0.38, x=0, y=-0.05, curve=EASE), key(t0 + 0.52, x=0, y=0)],
                        "scale": [key(0, x=0.7, y=0.7), key(t0, x=0.7, y=0.7, curve=EASE_OUT),
                                  key(t0 + 0.38, x=1.06, y=0.94, curve=EASE), key(t0 + 0.52, x=1, y=1)]}
            bones[rim] = {"rotate": [key(0, angle=180), key(t0 + 0.3, angle=180, curve=EASE_OUT),
                                     key(t0 + 0.7, angle=0)]}
            for s in p.slots[v]:
                if s.endswith(("rear", "front")[k]):
                    colours[s] = fade_in(t0, t0 + 0.1)
        sparkle_keys(p, 0.7, bones, colours)
        anims["tires_%d" % v] = p.anim(v, bones, colours)
    return p.doc(anims)


def props():
    return [("prop8_barrier", barrier()), ("prop8_signal", signal()), ("prop8_stretcher", stretcher()),
            ("prop8_extinguisher", extinguisher()), ("prop8_kit", kit()), ("prop8_paint", paint()),
            ("prop8_siren", siren()), ("prop8_tires", tires())]
