"""Level 4's vehicle: the wash, sponge and brush layers of the dusty van and its tyre change.

The orange van (vehicle_4.json) comes in dusty, with a grey road film on its side, brown grime
on both wheels and a dark splash along the sills, and on bald, cracked tyres (the front one
worst, with a blister and a patch). The washes, the sponge and the two brushes take those off one
after another; the tyres are changed last, on the ground. The kit's sagging flat tyre is undone
here: the finished look (the Finish skeleton, still on the old tyres) shows again behind the new
tyres after each pick, and a sagging tyre bulges out past a round one, while a round worn tyre
hides under it. Every animation keys every layer it shows or hides, so each gives
its look whatever played before it (the steps reset the skeleton to the setup pose first):
    idle_dirty  dust, film, wheel grime, sill splash, the worn tyre; still, loops
    wash_1      the dust fades piece by piece and the body turns wet; film and grime stay
    sponge      the film is wiped off rear to front; still wet
    brush       the wheel grime is scrubbed off, the rims turn under the brush
    brush_2     the sill splash is scrubbed off rear to front
    foam        foam clusters pop over the whole side
    rinse       the foam slides down, the body dries and shines, sparkles pop
    out         driving, clean, wheels turning, loops (both drive-outs)
    b5          standing clean after the cabin, dry, loops
    b7          standing on the ground, glossy, the worn tyre still on, loops
    tire_1..3   ~1 s: the old tyres fall away and the new tyres pop on
                (1 white walls, 2 a sport tyre with a red stripe and gold rims, 3 chunky off-road
                tread with dark rims); each ends on its new look
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, blob, circle, key, r3
from vehicle_kit import base_anims, drive_bones, puff_slots, body_top_at
from level1_wash import stand_clip, wash_layers, wash_off, hold, staggered
from wash_looks import foam_pop, rinse_to_gloss, drive_twinkle

HIDDEN = "#ffffff00"
FILM = "#8d8f8a"
GRIME = ("#6b4a2b", "#523620")
SPLASH = ("#5e4a36", "#4a3a2a")
TYRE = "#2b2f36"
SIDES = ("rear", "front")
WORN = "#676d76"  # bald rubber, faded to grey
STYLES = {  # new tyre look per option: sidewall band, band colour, tread blocks, rim tint
    1: dict(band=0.8, band_col="#f4f6f8", tread=False, rim="#ffffffff"),
    2: dict(band=0.86, band_col="#e8453c", tread=False, rim="#ffd24aff"),
    3: dict(band=None, band_col=None, tread=True, rim="#59636eff"),
}
TIRE_LEN = 1.0


def _ring(r_out, r_in, n=36):
    """A flat ring as one polygon: out round the outer circle, back round the inner one."""
    outer = [(r_out * math.cos(2 * math.pi * i / n), r_out * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]
    inner = [(r_in * math.cos(2 * math.pi * i / n), r_in * math.sin(2 * math.pi * i / n)) for i in range(n, -1, -1)]
    return pts(*(outer + inner))


def _new_tyre(style, r, side):
    """The attachments of one new tyre (tyre, sidewall band, tread) for style 1..3."""
    s = STYLES[style]
    out = {"tyre": shape("ellipse", "#23272d", width=2 * r * (1.04 if s["tread"] else 1.0),
                         height=2 * r * (1.04 if s["tread"] else 1.0), segments=40)}
    if s["band"]:
        out["band"] = shape("polygon", s["band_col"], stroke=False, points=_ring(r * s["band"], r * (s["band"] - 0.1)))
    if s["tread"]:
        blocks = []
        for i in range(16):
            a = 2 * math.pi * (i + 0.5) / 16
            c, si = math.cos(a), math.sin(a)
            w = 0.09
            blocks += [(c * (r * 1.02) - si * w, si * (r * 1.02) + c * w), (c * (r * 1.14) - si * w * 0.8, si * (r * 1.14) + c * w * 0.8),
                       (c * (r * 1.14) + si * w * 0.8, si * (r * 1.14) - c * w * 0.8), (c * (r * 1.02) + si * w, si * (r * 1.02) - c * w)]
        out["tread"] = [shape("polygon", "#23272d", stroke=0.03, points=pts(*blocks[4 * i:4 * i + 4])) for i in range(16)]
    return out


def tyre_layers(v):
    """Adds the level's own layers to the van v: wet and foam (level 1's), film, wheel grime, sill
    splash, tyre wear and the new tyres (hidden in the setup pose)."""
    p, g = v.p, v.rig
    wash_layers(v)
    r = p["wheel_r"]
    # Round, bald old tyres (see the header): the front wheel back on its axle height.
    for bone in g.bones:
        if bone["name"] == "wheel_front":
            bone["y"] = r3(r)
    for side in SIDES:
        g.skin["tyre_" + side]["tyre_" + side] = shape("ellipse", WORN, width=2 * r, height=2 * r, segments=40)
    # The front tyre is the worst: a blister bulging on the sidewall and a rubber patch.
    g.slot("wear_front_blister", "wheel_front", {"wear_front_blister": shape("ellipse", "#6f757e", stroke=0.03, width=0.2,
                                                                 height=0.13, x=-0.3, y=-0.38, rotation=-35,
                                                                 segments=16)})
    g.slot("wear_front_patch", "wheel_front", {"wear_front_patch": shape("rect", "#2b2f36", stroke=0.025, width=0.2, height=0.14,
                                                             radius=0.03, x=0.34, y=0.36, rotation=40)})
    v.worn_extra = ["wear_front_blister", "wear_front_patch"]
    v.film, v.grime, v.splash, v.wear = [], [], [], []
    v.new_tyres = {side: [] for side in SIDES}
    # A dull road film over the middle of the side: what the hose leaves and the sponge takes.
    for i, (x, y, rr) in enumerate(v.spots(7, (0.45, 0.7), y_range=(0.25, 0.8), seed=41)):
        name = "film_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", FILM + "90", stroke=False,
                                          points=blob(x, y, rr * 1.5, rr * 0.8, 4100 + i, n=16, wobble=0.16))})
        v.film.append(name)
    # Grime on the rims (it turns with them) and a dark splash along the sills and bumpers.
    for side in SIDES:
        for k in range(2):
            name = "grime_%s%d" % (side, k)
            g.slot(name, "rim_" + side, {name: shape("polygon", GRIME[k] + ("e0" if k == 0 else "c8"), stroke=False,
                                                     points=blob(0.0, -0.05 * k, r * (0.62 - 0.18 * k), r * (0.58 - 0.2 * k),
                                                                 4200 + k + (10 if side == "front" else 0), n=18, wobble=0.2))})
            v.grime.append(name)
    x0, x1 = v.body_min_x() + 0.15, v.body_max_x() - 0.15
    for i in range(8):
        x = x0 + (x1 - x0) * (i + 0.5) / 8
        if any(abs(x - wx) < p["arch_r"] + 0.1 for wx in p["wheels"]):
            continue
        name = "splash_%d" % len(v.splash)
        g.slot(name, "dirt", {name: shape("polygon", SPLASH[i % 2] + "d8", stroke=False,
                                          points=blob(x, p["floor"] + 0.16, (x1 - x0) / 16 + 0.1, 0.17, 4300 + i, n=14,
                                                      wobble=0.25))})
        v.splash.append(name)
    # Wear: pale cracks in the old tyres' sidewalls.
    for side in SIDES:
        name = "wear_" + side
        cracks = []
        for k, a in enumerate((30, 115, 200, 290)):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            cracks.append(shape("rect", "#9aa3ad", stroke=False, width=0.16, height=0.035, radius=0.017,
                                x=c * r * 0.88, y=s * r * 0.88, rotation=a + 90 + (12 if k % 2 else -12)))
        g.slot(name, "wheel_" + side, {name: cracks[0]})
        v.wear.append(name)
        for k, att in enumerate(cracks[1:]):
            g.slot("%s%d" % (name, k), "wheel_" + side, {"%s%d" % (name, k): att})
            v.wear.append("%s%d" % (name, k))
    v.wear += v.worn_extra  # named wear_*: they join the front tyre's wear (moved under the rim below)
    # The new tyres: one bone per wheel that pops them on, slots with one attachment per style.
    for side in SIDES:
        b = g.bone("new_tyre_" + side, "wheel_" + side)
        parts = {}
        for style in STYLES:
            for part, att in _new_tyre(style, r, side).items():
                if isinstance(att, list):
                    for i, a in enumerate(att):
                        parts.setdefault("%s%d" % (part, i), {})["tire_%d" % style] = a
                else:
                    parts.setdefault(part, {})["tire_%d" % style] = att
        for part, atts in parts.items():
            name = "new_%s_%s" % (part, side)
            g.slot(name, b, atts, setup="")
            v.new_tyres[side].append((name, atts))
    # Draw order: the wear and the new tyre go over the old tyre but under the rim; the grime over the rim.
    for side in SIDES:
        names = [n for n in v.wear if n.startswith("wear_" + side)] + [n for n, _ in v.new_tyres[side]]
        moved = [s for s in g.slots if s["name"] in names]
        g.slots[:] = [s for s in g.slots if s["name"] not in names]
        at = next(i for i, s in enumerate(g.slots) if s["name"] == "side_" + side) + 1
        g.slots[at:at] = moved


def _old_tyre(side):
    return ["tyre_" + side, "side_" + side, "tyre_gloss_" + side]


def _state(v, dust=0.0, film=0.0, grime=0.0, splash=0.0, wet=0.0, foam=0.0, shine=0.0, style=None):
    """Slot keys that hold one look from time 0 (style: the new tyres on, or the old ones)."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.film, film), (v.grime, grime), (v.splash, splash),
                     (v.wet, wet), (v.foam, foam), (v.shines, shine)):
        s.update(hold(names, a))
    for side in SIDES:
        s.update(hold(_old_tyre(side) + [n for n in v.wear if n.startswith("wear_" + side)], 0 if style else 1))
        for name, atts in v.new_tyres[side]:
            want = "tire_%d" % style if style else None
            s[name] = {"attachment": [key(0, name=want if want in atts else None)]}
        s["rim_" + side] = {"color": [key(0, color=STYLES[style]["rim"] if style else "#ffffffff")]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def tyre_rest(v, bones):
    """Adds the rest keys of a vehicle with tyres to swap to bones (which holds the body's own): the
    rims unturned, the new tyres at full size, the foam clusters in place. Returns bones."""
    for side in SIDES:
        bones["rim_" + side] = {"rotate": [key(0, angle=0)]}
        bones["new_tyre_" + side] = {"scale": [key(0, x=1, y=1)]}
    for b in v.foam_bones:
        bones[b] = {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]}
    return bones


def _rest(v, style=None):
    return tyre_rest(v, {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
                         "wheel_front": {"translate": [key(0, y=0)]}})


def wheel_swap(s, bones, side, old, new, style):
    """One side's tyre change, keyed into the slot dict s and the bone dict bones: the old pieces fade
    (0.05-0.3 s), the new tyre of the style shows from 0.35 s (new holds (slot, attachments) pairs; a
    slot without that style stays empty) and pops, scale 0.3 -> 1.12 -> 1 by 0.75 s, while the rim gives
    a half turn."""
    for n in old:
        s[n] = {"alpha": [key(0, alpha=1), key(0.05, alpha=1, curve=EASE_OUT), key(0.3, alpha=0)]}
    for name, atts in new:
        want = "tire_%d" % style
        s[name] = {"attachment": [key(0, name=None), key(0.35, name=want if want in atts else None)]}
    bones["new_tyre_" + side] = {"scale": [key(0, x=0.3, y=0.3), key(0.35, x=0.3, y=0.3, curve=EASE_OUT),
                                           key(0.6, x=1.12, y=1.12, curve=EASE), key(0.75, x=1, y=1)]}
    bones["rim_" + side] = {"rotate": [key(0, angle=0), key(0.35, angle=0, curve=EASE), key(0.85, angle=-180)]}


def _tyre_change(v, style):
    """tire_<style>: the old tyres shrink and fade (0-0.3 s), the van rises a touch on the fresh rubber,
    the new tyres pop on (0.35-0.75 s) while the rims give a half turn, a sparkle at the end."""
    s = _state(v, shine=0.9, style=style)
    bones = _rest(v, style=style)
    for side in SIDES:
        wheel_swap(s, bones, side, _old_tyre(side) + [w for w in v.wear if w.startswith("wear_" + side)],
                   v.new_tyres[side], style)
        s["rim_" + side] = {"color": [key(0, color="#ffffffff"), key(0.35, color="#ffffffff"),
                                      key(0.6, color=STYLES[style]["rim"])]}
    # The van settles on its new tyres.
    bones["body"] = {"translate": [key(0, y=0), key(0.55, y=0, curve=EASE_OUT), key(0.68, y=0.06, curve=EASE),
                                   key(0.85, y=0)], "rotate": [key(0, angle=0), key(0.25, angle=0, curve=EASE),
                                                               key(0.55, angle=-0.6, curve=EASE), key(0.85, angle=0)]}
    for i, n in enumerate(v.sparkles):  # a quick twinkle over the new look, inside the second
        t0 = 0.6 + 0.05 * i
        t1 = min(t0 + 0.35, TIRE_LEN)
        s[n] = {"attachment": [key(0, name=None), key(t0, name=n), key(t1, name=None)]}
        bones[n] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t0 + 0.15, x=1.2, y=1.2),
                              key(t1, x=0.2, y=0.2)],
                    "rotate": [key(0, angle=0), key(t0, angle=0), key(t1, angle=-45)]}
    return {"bones": bones, "slots": s}


def level4_anims(v):
    anims = base_anims()
    dust = v.dirt.get("dust", [])
    dirty = dict(dust=1, film=1, grime=1, splash=1)

    s = _state(v, **dirty)
    s.update(hold(dust[:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(v), "slots": s}

    # wash_1: 1.25 s. The dust goes piece by piece and the body turns wet; the film and the grime stay.
    s = _state(v, film=1, grime=1, splash=1, wet=1)
    wash_off(s, dust, v.wet)
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # sponge: 1.2 s. The film is wiped off, rear to front.
    film = sorted(v.film, key=lambda n: int(n.split("_")[1]))
    s = _state(v, grime=1, splash=1, wet=1)
    s.update(staggered(film, 1, 0, 0.0, 0.8, 0.4))
    anims["sponge"] = {"bones": _rest(v), "slots": s}

    # brush: 1.0 s. The wheel grime goes as the rims turn under the brush.
    s = _state(v, splash=1, wet=1)
    s.update(staggered(v.grime, 1, 0, 0.0, 0.5, 0.45))
    bones = _rest(v)
    for side in SIDES:
        bones["rim_" + side] = {"rotate": [key(0, angle=0, curve=EASE), key(1.0, angle=-240)]}
    anims["brush"] = {"bones": bones, "slots": s}

    # brush_2: 1.0 s. The sill splash goes, rear to front.
    s = _state(v, wet=1)
    s.update(staggered(v.splash, 1, 0, 0.0, 0.6, 0.4))
    anims["brush_2"] = {"bones": _rest(v), "slots": s}

    # foam: ~1.2 s. Each cluster pops (scale 0 -> 1.15 -> 1) in a wave from the rear to the front.
    s = _state(v, wet=1, foam=1)
    bones = _rest(v)
    foam_pop(v, s, bones)
    anims["foam"] = {"bones": bones, "slots": s}

    # rinse: 1.9 s. The foam slides down and goes, the body dries and shines, sparkles pop.
    s = _state(v, shine=0.9)
    bones = _rest(v)
    rinse_to_gloss(v, s, bones, 0.9)
    anims["rinse"] = {"bones": bones, "slots": s}

    # out: driving, clean, wheels turning; one sparkle twinkles each turn of the wheels.
    s = _state(v, shine=0.6)
    s.update(puff_slots())
    bones = dict(_rest(v), **drive_bones())
    drive_twinkle(v, s, bones)
    anims["out"] = {"bones": bones, "slots": s}

    # b5 and b7: standing with the engine running, clean (b7 glossy, on the ground before the tyres).
    for name, shine in (("b5", 0.35), ("b7", 0.9)):
        anims[name] = stand_clip(_state(v, shine=shine), _rest(v))

    for style in STYLES:
        anims["tire_%d" % style] = _tyre_change(v, style)
    return anims
