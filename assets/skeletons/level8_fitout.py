"""Level 8's vehicle: the white ambulance's dust, dents and dead lamps, its grind and repaint, and
the roof beacon the player fits.

The ambulance (vehicle_8.json) comes in dusty, with four dents and five scratches along the box and
the cab, and its head and tail lamps dead. The level washes it, grinds the dents flat to bare grey
patches, repaints them white, foams and wipes it in the wider close-up and fits a beacon on the cab
roof (the other fitted parts are separate prop skeletons drawn over it). Every animation keys every
layer it shows or hides, so each gives its look whatever played before it (the fillers reset the
skeleton to the setup pose, the dirty look, before their finish look):
    idle_dirty       dusty, dents and scratches, dead lamps; still, loops
    idle, in, b1     the main panel's idle, drive and settle, in the dirty look
    wash_1           1.25 s: the dust fades piece by piece and the body turns wet; the dents stay
    b2_move, b2      the drive out and back in (0.6 s loop) and the idle on the ground (1.6 s loop):
                     washed and dry, the dents still there
    grind            1.2 s: rear to front, each dent and scratch is ground flat to a bare grey patch
    paint            1.4 s: a white mist rings each patch, the patch is painted over and sets glossy
    b5               1.6 s loop: the idle in the wider close-up, freshly painted, the body still
    foam             ~1.2 s: foam clusters pop over the side
    wipe             1.9 s: the foam is wiped off, the body shines, sparkles pop
    light_blue, light_red, light_amber
                     1.2 s: the beacon pops up on the cab roof in its colour, the head and tail lamps
                     come on, the dome flashes twice
    light_blue_end, light_red_end, light_amber_end
                     0.6 s, not looping: the dome blinks once and stays lit (the fitted pose)
    b4               1.0 s: the ambulance settles on its springs before the last fittings; it keys
                     the body's look but not the beacon or the lamps, so the fitted light stays on
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, key, rgba, star
from level1_wash import arrival_anims, drive_clip, stand_clip, wash_layers, wash_off, hold, staggered
from wash_looks import foam_pop, rinse_to_gloss, sparkles

HIDDEN = "#ffffff00"
BARE = "#aeb8c2"       # ground steel
BARE_RING = "#8d98a3"  # the grinder's rim mark round a patch
SWIRL = "#dfe5ea"      # the disc's swirl marks
# The beacon sits on the cab roof, just behind the windscreen's top.
BEACON = (1.4, 2.9)
LIGHTS = {"light_blue": ("#2f7bff", "#9cc4ff"), "light_red": ("#ff3b3b", "#ffb0a8"),
          "light_amber": ("#ffb21f", "#ffe39a")}
# Level 1's wet glaze is a dark blue film: on a white body at full strength it reads as grime.
GLAZE = 0.35
GRIND = 1.2
PAINT = 1.4
LIGHT = 1.2
LIGHT_END = 0.6


def level8_profile(p):
    """Profile 8 as level 8 builds it: the kit's dents and dead lamps, and dust for the wash to take."""
    p = dict(p)
    p["dirt"] = ["dust", "lights", "dents"]
    return p


def _patches(v):
    """Where the grinder works: one patch over each of the kit's dents and scratches (the same
    spots the kit placed them on), (x, y, rx, ry, rotation), rear to front."""
    out = [(x, y, r * 1.45, r * 1.05, 0.0) for x, y, r in v.spots(4, (0.28, 0.4), y_range=(0.3, 0.8), seed=3)]
    out += [(x, y, r * 1.25, 0.2, 8 + 9 * (i % 3))
            for i, (x, y, r) in enumerate(v.spots(5, (0.3, 0.5), y_range=(0.2, 0.9), seed=4))]
    return sorted(out)


def fitout_layers(v):
    """Adds the ground patches, their fresh paint, the wash layers and the roof beacon to v."""
    g = v.rig
    v.patches = []
    for k, (x, y, rx, ry, rot) in enumerate(_patches(v)):
        b = g.bone("patch_%d" % k, "dirt", x=x, y=y, rotation=rot)
        names = ("ground_%d" % k, "ground_ring%d" % k, "ground_swirl%d" % k, "ground_swirlb%d" % k)
        g.slot(names[1], b, {names[1]: shape("ellipse", BARE_RING, stroke=False, width=2 * rx + 0.08,
                                             height=2 * ry + 0.08, segments=28)}, color=HIDDEN)
        g.slot(names[0], b, {names[0]: shape("ellipse", BARE, stroke=False, width=2 * rx, height=2 * ry,
                                             segments=28)}, color=HIDDEN)
        for j, (name, s) in enumerate(((names[2], 0.62), (names[3], 0.32))):
            ring = [(rx * s * math.cos(a), ry * s * math.sin(a)) for a in
                    [math.radians(200 + 140 * i / 8 + 90 * j) for i in range(9)]]
            inner = [(x0 * 0.86, y0 * 0.86) for x0, y0 in reversed(ring)]
            g.slot(name, b, {name: shape("polygon", SWIRL, stroke=False, points=pts(*(ring + inner)))}, color=HIDDEN)
        mist = "mist_%d" % k
        g.slot(mist, b, {mist: shape("ellipse", "#ffffff", stroke=False, width=2 * rx + 0.5, height=2 * ry + 0.4,
                                     segments=28)}, color=HIDDEN)
        fresh = "fresh_%d" % k
        g.slot(fresh, b, {fresh: shape("rect", "#ffffff", stroke=False, width=rx * 1.1, height=0.07, radius=0.035,
                                       x=-rx * 0.1, y=ry * 0.35, rotation=14)}, color=HIDDEN)
        v.patches.append(dict(bone=b, ground=list(names), mist=mist, fresh=fresh))
    wash_layers(v)
    # The beacon: a dark base on the cab roof, the dome in one of three colours, a glow round it.
    g.bone("beacon", "body", x=BEACON[0], y=BEACON[1], scaleX=1.3, scaleY=1.3)
    g.slot("beacon_glow", "beacon", {"beacon_glow_%s" % n: shape("ellipse", glow + "70", stroke=False, width=1.15,
                                                                 height=0.85, y=0.28, segments=28)
                                     for n, (_, glow) in LIGHTS.items()}, setup="")
    g.slot("beacon_base", "beacon", {"beacon_base": shape("rect", "#3a424c", width=0.5, height=0.12, radius=0.05,
                                                          y=0.06)}, setup="")
    g.slot("beacon_dome", "beacon", {"beacon_dome_%s" % n: shape("polygon", col, points=pts(
        (-0.19, 0.11), (0.19, 0.11), (0.17, 0.3), (0.1, 0.4), (0.0, 0.43), (-0.1, 0.4), (-0.17, 0.3)))
        for n, (col, _) in LIGHTS.items()}, setup="")
    g.slot("beacon_shine", "beacon", {"beacon_shine": shape("rect", "#ffffff", stroke=False, width=0.06, height=0.2,
                                                            radius=0.03, x=-0.08, y=0.27, rotation=-12)}, setup="")
    g.slot("beacon_flash", "beacon", {"beacon_flash": shape("polygon", "#ffffff", stroke=False,
                                                            points=pts(*star(0.32, 4, 0.2)))}, setup="")


def _state(v, dust=0.0, wet=0.0, foam=0.0, shine=0.0, dents=1.0, ground=0.0, fresh=0.0, light=None,
           fitted=True):
    """Slot keys that hold one look from time 0. light: the beacon shown (a LIGHTS name) with the
    lamps lit; fitted False leaves the beacon and the lamps unkeyed (they keep what they show)."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.foam, foam), (v.shines, shine),
                     (v.dirt.get("dent", []) + v.dirt.get("scratch", []), dents)):
        s.update(hold(names, a))
    s.update(hold(["wet_glaze"], wet * GLAZE))
    for p in v.patches:
        s.update(hold(p["ground"], ground))
        s.update(hold([p["mist"]], 0))
        s.update(hold([p["fresh"]], fresh))
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    if fitted:
        s.update(_lights(light))
    return s


def _lights(light, glow=0.75):
    """The beacon and lamp slots: none fitted (the lamps dead) or `light` fitted and lit."""
    on = light is not None
    return {"beacon_base": {"attachment": [key(0, name="beacon_base" if on else None)]},
            "beacon_dome": {"attachment": [key(0, name="beacon_dome_%s" % light if on else None)]},
            "beacon_shine": {"attachment": [key(0, name="beacon_shine" if on else None)]},
            "beacon_glow": {"attachment": [key(0, name="beacon_glow_%s" % light if on else None)],
                            "alpha": [key(0, alpha=glow if on else 0)]},
            "beacon_flash": {"attachment": [key(0, name=None)]},
            "head": {"attachment": [key(0, name="head" if on else "head_missing")]},
            "tail": {"attachment": [key(0, name="tail" if on else "tail_missing")]},
            "head_glow": {"attachment": [key(0, name="head_glow" if on else None)]}}


def _rest(v, fitted=True):
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]}}
    if fitted:
        bones["beacon"] = {"scale": [key(0, x=1, y=1)]}
    for p in v.patches:
        bones[p["bone"]] = {"scale": [key(0, x=1, y=1)]}
    for b in v.foam_bones:
        bones[b] = {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]}
    return bones


def _grind(v):
    """Rear to front, each patch: the grinder's disc scuffs in (scale 0.4 -> 1), the dent or
    scratch under it goes, the swirl marks stay."""
    s = _state(v, shine=0.2, dents=0, ground=1)
    bones = _rest(v)
    dents = v.dirt.get("dent", []) + v.dirt.get("scratch", [])
    n = len(v.patches)
    for k, p in enumerate(v.patches):
        t0 = (GRIND - 0.4) * k / max(1, n - 1)
        for name in p["ground"]:
            s[name] = {"alpha": [key(0, alpha=0), key(t0, alpha=0, curve=EASE_OUT), key(t0 + 0.2, alpha=1)]}
        bones[p["bone"]] = {"scale": [key(0, x=0.4, y=0.4), key(t0, x=0.4, y=0.4, curve=EASE_OUT),
                                      key(t0 + 0.3, x=1, y=1)]}
    # The kit's dent and scratch layers, matched to the nearest patch's timing by their order.
    for i, name in enumerate(dents):
        t0 = (GRIND - 0.4) * (i / max(1, len(dents) - 1))
        s[name] = {"alpha": [key(0, alpha=1), key(t0, alpha=1, curve=EASE_OUT), key(t0 + 0.25, alpha=0)]}
    return {"bones": bones, "slots": s}


def _paint(v):
    """Each patch in turn: a white mist rings it, the grey goes under the fresh paint, a wet gloss
    line sets on it; the whole body shines up at the end."""
    s = _state(v, shine=0.5, dents=0, fresh=0.8)
    bones = _rest(v)
    n = len(v.patches)
    for k, p in enumerate(v.patches):
        t0 = 0.7 * k / max(1, n - 1)
        s[p["mist"]] = {"alpha": [key(0, alpha=0), key(t0, alpha=0, curve=EASE_OUT), key(t0 + 0.2, alpha=0.75),
                                  key(t0 + 0.55, alpha=0)]}
        for name in p["ground"]:
            s[name] = {"alpha": [key(0, alpha=1), key(t0 + 0.1, alpha=1, curve=EASE_OUT), key(t0 + 0.4, alpha=0)]}
        s[p["fresh"]] = {"alpha": [key(0, alpha=0), key(t0 + 0.35, alpha=0, curve=EASE_OUT), key(t0 + 0.6, alpha=0.8)]}
    s.update(staggered(v.shines, 0.2, 0.5, 0.9, 1.2, 0.2))
    sparkles(v, s, bones, 1.0, gap=0.06, end=PAINT)
    return {"bones": bones, "slots": s}


def _light(v, name):
    """light_<colour>: the beacon pops up, the lamps come on at 0.55 s, the dome flashes twice."""
    s = _state(v, shine=0.6, dents=0, fresh=0.6, light=name)
    bones = _rest(v)
    for slot in ("beacon_base", "beacon_dome", "beacon_shine"):
        att = s[slot]["attachment"][0]["name"]
        s[slot] = {"attachment": [key(0, name=None), key(0.1, name=att)]}
    bones["beacon"] = {"scale": [key(0, x=0, y=0), key(0.1, x=0.1, y=0.1, curve=EASE_OUT),
                                 key(0.4, x=1.15, y=1.15, curve=EASE), key(0.55, x=1, y=1)]}
    for slot, att in (("head", "head"), ("tail", "tail")):
        s[slot] = {"attachment": [key(0, name=att + "_missing"), key(0.55, name=att)]}
    s["head_glow"] = {"attachment": [key(0, name=None), key(0.55, name="head_glow")]}
    flashes = [key(0, alpha=0), key(0.55, alpha=0)]
    for t in (0.6, 0.9):
        flashes += [key(t, alpha=1, curve=EASE), key(t + 0.15, alpha=0.15)]
    flashes.append(key(LIGHT, alpha=0.75))
    s["beacon_glow"]["alpha"] = flashes
    s["beacon_flash"] = {"attachment": [key(0, name=None), key(0.6, name="beacon_flash"), key(0.75, name=None),
                                        key(0.9, name="beacon_flash"), key(1.05, name=None)]}
    return {"bones": bones, "slots": s}


def _light_end(v, name):
    """light_<colour>_end: the fitted pose; the dome blinks once and stays lit."""
    s = _state(v, shine=0.6, dents=0, fresh=0.6, light=name)
    s["beacon_glow"]["alpha"] = [key(0, alpha=0.75), key(0.15, alpha=0.1, curve=EASE), key(0.35, alpha=1),
                                 key(LIGHT_END, alpha=0.75)]
    s["beacon_flash"] = {"attachment": [key(0, name=None), key(0.3, name="beacon_flash"), key(0.45, name=None)]}
    return {"bones": _rest(v), "slots": s}


def level8_anims(v):
    anims = {}
    dirty = dict(dust=1)
    washed = dict(shine=0.2)
    arrival_anims(anims, lambda: _state(v, **dirty), lambda: _rest(v), v.dirt["dust"])

    # wash_1: the dust goes piece by piece, the body turns wet; the dents and the dead lamps stay.
    s = _state(v, wet=1)
    wash_off(s, v.dirt["dust"], v.wet)
    s.update(staggered(["wet_glaze"], 0, GLAZE, 0.05, 0.85, 0.4))
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # b2_move / b2: out and back in after the wash, dry now, the dents still there.
    anims["b2_move"] = drive_clip(_state(v, **washed), _rest(v))
    anims["b2"] = stand_clip(_state(v, **washed), _rest(v))

    anims["grind"] = _grind(v)
    anims["paint"] = _paint(v)

    painted = dict(shine=0.5, dents=0, fresh=0.8)
    s = _state(v, **painted)
    s.update({"puff_%d" % i: {"alpha": [key(0, alpha=0)]} for i in range(3)})
    # The close-up stands still: the fitted props are skeletons of their own on the car, so a
    # bouncing body would slide under them.
    still = {"body": {"translate": [key(0, y=0), key(1.6, y=0)], "rotate": [key(0, angle=0), key(1.6, angle=0)]}}
    anims["b5"] = {"bones": dict(_rest(v), **still), "slots": s}

    s = _state(v, wet=1, foam=1, dents=0, fresh=0.3, shine=0.2)
    bones = _rest(v)
    foam_pop(v, s, bones)
    anims["foam"] = {"bones": bones, "slots": s}

    s = _state(v, shine=0.6, dents=0, fresh=0.6)
    s.update(staggered([p["fresh"] for p in v.patches], 0.3, 0.6, 0.9, 1.3, 0.3))
    bones = _rest(v)
    rinse_to_gloss(v, s, bones, 0.6)
    s.update(staggered(["wet_glaze"], GLAZE, 0, 0.8, 0.8, 0.3))
    anims["wipe"] = {"bones": bones, "slots": s}

    for name in LIGHTS:
        anims[name] = _light(v, name)
        anims[name + "_end"] = _light_end(v, name)

    # b4: the ambulance settles on its springs (the body dips and springs back, the wheels stay
    # still under the fitted wheels); one sparkle twinkles. The beacon and the lamps keep their pose.
    s = _state(v, shine=0.6, dents=0, fresh=0.6, fitted=False)
    bones = _rest(v, fitted=False)
    bones["body"] = {"translate": [key(0, y=0, curve=EASE), key(0.25, y=-0.06, curve=EASE),
                                   key(0.55, y=0.02, curve=EASE), key(0.8, y=0)],
                     "rotate": [key(0, angle=0, curve=EASE), key(0.25, angle=-0.6, curve=EASE),
                                key(0.55, angle=0.2, curve=EASE), key(0.8, angle=0)]}
    sparkles(v, s, bones, 0.5, gap=0.08, end=1.0)
    anims["b4"] = {"bones": bones, "slots": s}
    return anims
