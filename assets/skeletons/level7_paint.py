"""Level 7's vehicle: the purple sports coupe (vehicle_7.json) washed, brushed and pumped on the
lift, then ground to primer, wiped and repainted on the ground.

It comes in dusty, with brown grime on its rims and in its arches, a grey road film on the side,
dents and scratches (the kit's "dents"), chipped, dull paint and soft tyres that sag on the lift.
The floor pump that fills the tyres is drawn here (the pump step has no tool of its own: its
strokes are this skeleton's animations), standing in front of the car's nose on the lift's
platform (the platform is no wider than the car) with its hose on the front valve. Every animation keys every layer it shows or hides, the tyres' sag and the pump, so
each gives its look whatever played before it (the fillers reset the skeleton to the setup pose
before their finish look; the pump's strokes play straight after the second brushing's):
    idle_dirty, idle, in, b1   the dirty look (still; the main panel's stand, drive and settle)
    clean       (wash) the dust fades piece by piece, the body turns wet
    brush       (brush1) the rim and arch grime goes while the rims turn
    brush_2     (brush2) the road film goes, rear to front
    pump_in     (pump start) the body dries, the pump is set down by the front wheel, its hose on the valve
    pump_1..3   one stroke each: the handle goes down and up, the tyres fill a third, the gauge climbs
    pump_out    (pump end) the pump is lifted away, the tyres full
    pumped      (pump finish, on the finished look) clean, full tyres, still dented
    b5_move     driving (out and back in), wheels turning, loops
    b5          standing on the ground with the engine running, loops
    grind       (grinding) dents, scratches, chips and the dull paint are ground to grey primer,
                rear to front, leaving grinding dust and swirl marks
    wipe        (wipe) the dust and the swirl marks are wiped off, rear to front
    paint_1..4  (paint) the new paint builds up strip by strip, the skirt and a gloss line follow,
                it sets glossy and sparkles: 1 the coupe's own purple (the free colour), 2 red,
                3 blue, 4 yellow
"""
import math

from skel_common import EASE, EASE_OUT, Rig, shape, pts, blob, circle, chaikin, clip_x, clip_y, key, r3, rgba
from vehicle_kit import settle_bones
from vehicle_dirt import crescent
from level1_wash import arrival_anims, drive_clip, stand_clip, wash_layers, wash_off, hold
from wash_looks import staggered, sparkles

HIDDEN = "#ffffff00"
SIDES = ("rear", "front")
GRIME = ("#6b4a2b", "#523620")
FILM = "#8d8f8a"
PRIMER = "#a3aab2"
SAG = (0.2, 0.13, 0.065, 0.0)   # how far the axles sit below a full tyre's, before and after each stroke
STROKES = len(SAG) - 1
DULL = 0.32                     # the old paint's grey veil
STRIPS = 8                      # the primer and the paint go on in vertical strips, rear to front
PUMP_X = 3.35                   # the pump's foot: on the lift's platform, in front of the car's nose
HANDLE_Y = 2.08                 # the handle's bar at rest (car-local; the level's `pumper` collider sits on it)
PAINTS = {  # body, skirt, gloss line
    1: ("#8a4fff", "#6433cc", "#c2a6ff"),
    2: ("#e8453c", "#b32f27", "#ff9a8a"),
    3: ("#2f8fe0", "#1f68b0", "#8fcaff"),
    4: ("#ffc233", "#d9951a", "#ffe5a0"),
}


def level7_profile(p):
    """The coupe keeps the kit's dents and scratches and gets its dust for the wash."""
    return dict(p, dirt=["dust", "dents"])


def _centre_x(att):
    if "points" in att:
        xs = att["points"][0::2]
        return (min(xs) + max(xs)) / 2
    return att.get("x", 0.0)


def _tyre(r, sag):
    """A tyre sagging by `sag`: flat at the ground (the axle is `sag` lower), bulging out below."""
    k = 1 + sag * 0.9
    ring = [(x * (k if y < 0 else 1.0), max(y, -r + sag)) for x, y in circle(0, 0, r, 40)]
    return pts(*chaikin(ring, 1))


def _sidewall(r, sag):
    k = 1 + sag * 0.8
    ring = [(x * (k if y < 0 else 1.0), max(y, -r + sag + 0.07)) for x, y in circle(0, 0, 0.81 * r, 36)]
    return pts(*chaikin(ring, 1))


def _slot_att(v, name):
    return v.rig.skin[name][name]


def paint_layers(v):
    """Adds level 7's layers to the coupe v: wet (level 1's, without foam), rim and arch grime, road
    film, chips, the dull film, soft tyres, the pump, and the primer and paint strips."""
    p, g = v.p, v.rig
    r = p["wheel_r"]
    wash_layers(v, with_foam=False)
    # Soft tyres: the axles sit SAG[0] low in the setup pose; each tyre slot has one attachment per fill.
    for bone in g.bones:
        if bone["name"] in ("wheel_rear", "wheel_front"):
            bone["y"] = r3(r - SAG[0])
    v.tyre_atts = {}
    for side in SIDES:
        names = []
        for slot, make in (("tyre_" + side, _tyre), ("side_" + side, _sidewall)):
            base = _slot_att(v, slot)
            for k, sag in enumerate(SAG):
                att = shape("polygon", base["color"], stroke=slot.startswith("tyre"), points=make(r, sag))
                g.skin[slot]["%s_s%d" % (slot, k)] = att
            next(s for s in g.slots if s["name"] == slot)["attachment"] = "%s_s0" % slot
            names.append(slot)
        v.tyre_atts[side] = names
    # Grime on the rims (on the rim bones, so it turns with them) and caked in the arches.
    v.grime = []
    for side, wx in zip(SIDES, p["wheels"]):
        for k in range(2):
            name = "grime_%s%d" % (side, k)
            g.slot(name, "rim_" + side, {name: shape("polygon", GRIME[k] + ("e0" if k == 0 else "c8"), stroke=False,
                                                     points=blob(0.0, -0.05 * k, r * (0.6 - 0.18 * k), r * (0.56 - 0.2 * k),
                                                                 7200 + k + (10 if side == "front" else 0), n=18))})
            v.grime.append(name)
        for k, a in enumerate((150, 110, 70, 30)):
            x = wx + (p["arch_r"] - 0.04) * math.cos(math.radians(a))
            y = r + (p["arch_r"] - 0.04) * math.sin(math.radians(a))
            name = "grime_arch_%s%d" % (side, k)
            g.slot(name, "dirt", {name: shape("polygon", GRIME[k % 2] + "e8", stroke=False,
                                              points=blob(x, y, 0.17, 0.11, 7300 + k + (10 if side == "front" else 0),
                                                          n=12, wobble=0.3))})
            v.grime.append(name)
    # A dull road film over the middle of the side: what the hose leaves and the second brush takes.
    v.film = []
    for i, (x, y, rr) in enumerate(v.spots(7, (0.4, 0.6), y_range=(0.2, 0.75), seed=71)):
        name = "film_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", FILM + "88", stroke=False,
                                          points=blob(x, y, rr * 1.4, rr * 0.75, 7400 + i, n=16, wobble=0.16))})
        v.film.append(name)
    # The old paint: dull (a grey veil over the side) and chipped down to bare metal here and there.
    top = max(y for _, y in v.body)
    g.slot("dull", "dirt", {"dull": shape("polygon", "#8f8a84", stroke=False,
                                          points=pts(*clip_y(v.body, lo=p["floor"] + 0.02, hi=top)))}, color="#ffffff70")
    v.chips = []
    for i, (x, y, rr) in enumerate(v.spots(7, (0.05, 0.09), y_range=(0.1, 0.9), seed=72)):
        name = "chip_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", "#b7bec6", stroke=0.02,
                                          points=blob(x, y, rr * 1.3, rr, 7500 + i, n=10, wobble=0.4))})
        v.chips.append(name)
    _pump(v)
    _primer_and_paint(v)


def _pump(v):
    """The floor pump: a red barrel with a gauge on a foot, a rod and T handle that slide, and a
    hose hanging to the front wheel's valve. The hose is on the wheel's bone (it rises as the tyre
    fills); its far end tucks in behind the barrel."""
    p, g = v.p, v.rig
    r = p["wheel_r"]
    b = g.bone("pump", "root", x=PUMP_X)
    h = g.bone("pump_handle", b)
    n = g.bone("pump_needle", b, y=0.86, rotation=60)
    wx = p["wheels"][1]
    v.pump = []

    def add(name, bone, att):
        g.slot(name, bone, {name: att}, color=HIDDEN)
        v.pump.append(name)

    # The hose: from the valve (on the rim's edge, low at the front) down and round into the barrel.
    path = [(0.3, -0.22), (0.48, -0.4), (0.7, -0.46), (0.86, -0.3), (PUMP_X - wx + 0.02, 0.0)]
    for i, (a, c) in enumerate(zip(path, path[1:])):
        ln = math.hypot(c[0] - a[0], c[1] - a[1])
        add("pump_hose%d" % i, "wheel_front", shape(
            "rect", "#2b2f36", stroke=0.03, width=ln + 0.08, height=0.09, radius=0.045, x=(a[0] + c[0]) / 2,
            y=(a[1] + c[1]) / 2, rotation=math.degrees(math.atan2(c[1] - a[1], c[0] - a[0]))))
    add("pump_valve", "wheel_front", shape("rect", "#c9d3dc", stroke=0.025, width=0.14, height=0.1, radius=0.03,
                                           x=0.3, y=-0.22, rotation=-30))
    # The rod and the handle slide down into the barrel (drawn behind it).
    add("pump_rod", h, shape("rect", "#c9d3dc", stroke=0.03, width=0.07, height=0.6, x=0, y=HANDLE_Y - 0.3))
    add("pump_bar", h, shape("rect", "#2b2f36", width=0.84, height=0.14, radius=0.07, x=0, y=HANDLE_Y))
    for s in (-1, 1):
        add("pump_grip%d" % (s > 0), h, shape("rect", "#ffc233", stroke=0.03, width=0.26, height=0.18, radius=0.08,
                                              x=0.3 * s, y=HANDLE_Y))
    add("pump_foot", b, shape("rect", "#3a424c", width=0.72, height=0.12, radius=0.05, x=0, y=0.06))
    add("pump_barrel", b, shape("rect", "#e8453c", width=0.3, height=1.5, radius=0.08, x=0, y=0.86))
    add("pump_stripe", b, shape("rect", "#ff8a75", stroke=False, width=0.07, height=1.3, radius=0.035, x=-0.07, y=0.88))
    add("pump_cap", b, shape("rect", "#2b2f36", width=0.36, height=0.1, radius=0.04, x=0, y=1.62))
    add("pump_gauge", b, shape("ellipse", "#ffffff", width=0.36, height=0.36, x=0, y=0.86, segments=24))
    add("pump_green", b, shape("rect", "#5fd068", stroke=False, width=0.1, height=0.04, x=0.09, y=0.96, rotation=-40))
    add("pump_needle", n, shape("rect", "#e8453c", stroke=False, width=0.035, height=0.15, radius=0.017, x=0, y=0.06))
    add("pump_hub", b, shape("ellipse", "#2b2f36", stroke=False, width=0.06, height=0.06, x=0, y=0.86, segments=10))
    # The pump stands in front of the body: draw it (and its hose) after every other layer so far.
    moved = [s for s in g.slots if s["name"] in v.pump]
    g.slots[:] = [s for s in g.slots if s["name"] not in v.pump] + moved


def _primer_and_paint(v):
    """The primer and the new paint in STRIPS vertical strips each (slightly overlapping, so no
    seam shows between them), a paint skirt and gloss line, the door lines again, over the old body
    and under the glass (moved to just after the kit's seams)."""
    p, g = v.p, v.rig
    x0, x1 = v.body_min_x() - 0.05, v.body_max_x() + 0.05
    w = (x1 - x0) / STRIPS
    v.primer, v.paint = [], []
    for i in range(STRIPS):
        poly = clip_x(v.body, x0 + w * i - 0.02, x0 + w * (i + 1) + 0.02)
        g.slot("primer_%d" % i, "body", {"primer_%d" % i: shape("polygon", PRIMER, stroke=False, points=pts(*poly))},
               color=HIDDEN)
        v.primer.append("primer_%d" % i)
    for i in range(STRIPS):
        poly = clip_x(v.body, x0 + w * i - 0.02, x0 + w * (i + 1) + 0.02)
        g.slot("paint_%d" % i, "body", {"paint_%d" % i: shape("polygon", "#ffffff", stroke=False, points=pts(*poly))},
               color=HIDDEN)
        v.paint.append("paint_%d" % i)
    g.slot("paint_skirt", "body", {"paint_skirt": shape("polygon", "#ffffff", stroke=False,
                                                        points=pts(*clip_y(v.body, hi=p["floor"] + 0.32)))}, color=HIDDEN)
    belt = min(y for w_ in p["windows"] for _, y in w_) - 0.16
    g.slot("paint_gloss", "body", {"paint_gloss": shape("polygon", "#ffffff", stroke=False,
                                                        points=pts(*clip_y(v.body, belt - 0.1, belt)))}, color=HIDDEN)
    # The door mirror is in the old paint's dark shade: a copy over it takes the primer and the paint.
    mirror = dict(_slot_att(v, "mirror"), color="#ffffff")
    g.slot("paint_mirror", "body", {"paint_mirror": mirror}, color=HIDDEN)
    v.paint_trim = ["paint_skirt", "paint_gloss", "paint_mirror"]
    # The door lines, faint and dark: they show on the old paint, the primer and the new paint.
    v.lines = []
    for i, (a, c) in enumerate(p.get("seams", [])):
        g.slot("door_line%d" % i, "body", {"door_line%d" % i: shape(
            "rect", "#1d2a3650", stroke=False, width=math.hypot(c[0] - a[0], c[1] - a[1]), height=0.04,
            x=(a[0] + c[0]) / 2, y=(a[1] + c[1]) / 2, rotation=math.degrees(math.atan2(c[1] - a[1], c[0] - a[0])))})
        v.lines.append("door_line%d" % i)
    # Grinding dust over the primer and the grinder's swirl marks (on top, with the dirt).
    v.gdust = []
    for i, (x, y, rr) in enumerate(v.spots(10, (0.3, 0.5), y_range=(0.1, 0.85), seed=73)):
        name = "gdust_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", "#eef0f2a8", stroke=False,
                                          points=blob(x, y, rr * 1.3, rr * 0.9, 7600 + i, n=14, wobble=0.2))},
               color=HIDDEN)
        v.gdust.append(name)
    v.swirls = []
    for i, (x, y, rr) in enumerate(v.spots(8, (0.22, 0.32), y_range=(0.15, 0.85), seed=74)):
        for k, side in enumerate((1, -1)):
            name = "swirl_%d_%d" % (i, k)
            g.slot(name, "dirt", {name: shape("polygon", "#7d858e90", stroke=False,
                                              points=pts(*crescent(x + 0.05 * k, y - 0.03 * k, rr, rr * 0.7, side)))},
                   color=HIDDEN)
            v.swirls.append(name)
    # Draw order: primer, paint, trim and the door lines right after the kit's seams, under the glass.
    group = v.primer + v.paint + ["paint_skirt", "paint_gloss"] + v.lines
    for names, after in ((group, lambda n: n.startswith("seam_")), (["paint_mirror"], lambda n: n == "mirror")):
        moved = [s for s in g.slots if s["name"] in names]
        g.slots[:] = [s for s in g.slots if s["name"] not in names]
        at = max(i for i, s in enumerate(g.slots) if after(s["name"])) + 1
        g.slots[at:at] = moved
    # The dirt in x order, so the grinder can take it with the strip it lies on.
    v.old_paint = sorted(v.dirt.get("dent", []) + v.dirt.get("scratch", []) + v.chips,
                         key=lambda n: _centre_x(_slot_att(v, n)))


def _strip_of(v, name):
    x0 = v.body_min_x() - 0.05
    w = (v.body_max_x() + 0.05 - x0) / STRIPS
    return min(STRIPS - 1, max(0, int((_centre_x(_slot_att(v, name)) - x0) / w)))


# --- looks ------------------------------------------------------------------------------------------

def _state(v, dust=0.0, grime=0.0, film=0.0, wet=0.0, old=1.0, primer=0.0, gdust=0.0, shine=0.0, paint=None,
           fill=0, pump=0.0):
    """Slot keys that hold one look from time 0: `old` the dents, scratches, chips and dull veil;
    `fill` the tyres' fill (0 soft .. STROKES full); `pump` the pump's alpha; `paint` a colour 1..4."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.grime, grime), (v.film, film), (v.wet, wet),
                     (v.old_paint, old), (v.primer, primer), (v.gdust, gdust), (v.swirls, gdust),
                     (v.shines, shine), (v.pump, pump)):
        s.update(hold(names, a))
    s["dull"] = {"alpha": [key(0, alpha=DULL * old)]}
    body, skirt, gloss = PAINTS[paint] if paint else ("#ffffff", "#ffffff", "#ffffff")
    a = 1.0 if paint else 0.0
    for n in v.paint:
        s[n] = {"color": [key(0, color=rgba(body, a))]}
    s["paint_skirt"] = {"color": [key(0, color=rgba(skirt, a))]}
    s["paint_gloss"] = {"color": [key(0, color=rgba(gloss, a))]}
    s["paint_mirror"] = {"color": [key(0, color=rgba(skirt, 1) if paint else rgba(PRIMER, primer))]}
    for side in SIDES:
        for slot in v.tyre_atts[side]:
            s[slot] = {"attachment": [key(0, name="%s_s%d" % (slot, fill))]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(v, fill=0):
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
             "pump": {"translate": [key(0, x=0, y=0)]}, "pump_handle": {"translate": [key(0, y=0)]},
             "pump_needle": {"rotate": [key(0, angle=-40 * fill)]}}
    for side in SIDES:
        bones["wheel_" + side] = {"translate": [key(0, y=SAG[0] - SAG[fill])]}
        bones["rim_" + side] = {"rotate": [key(0, angle=0)]}
    for n in v.sparkles:
        bones[n] = {"scale": [key(0, x=1, y=1)], "rotate": [key(0, angle=0)]}
    return bones


def _look(v, bones=None, **state):
    return {"bones": bones or _rest(v, fill=state.get("fill", 0)), "slots": _state(v, **state)}


def _stroke(v, k):
    """pump_<k>: the handle goes down (0-0.25 s) and up (0.25-0.55 s); the tyres fill from stroke
    k-1's level to stroke k's as it goes down; the gauge climbs."""
    s = _state(v, fill=k - 1, pump=1.0)
    for side in SIDES:
        for slot in v.tyre_atts[side]:
            s[slot] = {"attachment": [key(0, name="%s_s%d" % (slot, k - 1)), key(0.18, name="%s_s%d" % (slot, k))]}
    bones = _rest(v, fill=k - 1)
    bones["pump_handle"] = {"translate": [key(0, y=0, curve=[0.5, 0, 0.9, 0.6]), key(0.25, y=-0.5, curve=EASE),
                                          key(0.55, y=0)]}
    lo, hi = SAG[0] - SAG[k - 1], SAG[0] - SAG[k]
    for side in SIDES:
        bones["wheel_" + side] = {"translate": [key(0, y=lo), key(0.1, y=lo, curve=EASE_OUT), key(0.25, y=hi)]}
    bones["pump_needle"] = {"rotate": [key(0, angle=-40 * (k - 1)), key(0.1, angle=-40 * (k - 1), curve=EASE_OUT),
                                       key(0.3, angle=-40 * k - 8, curve=EASE), key(0.5, angle=-40 * k)]}
    # The car rises on the fuller tyres with a small bounce.
    bones["body"] = {"translate": [key(0, y=0), key(0.25, y=0, curve=EASE), key(0.35, y=0.03, curve=EASE),
                                   key(0.5, y=0)], "rotate": [key(0, angle=0)]}
    return {"bones": bones, "slots": s}


def _grind(v):
    """grind, 1.2 s: strip i turns to primer between 0.1 + 0.7 i / (STRIPS - 1) and 0.25 s later;
    the dents, scratches and chips on it go with it, and dust and swirl marks show on the bare strip.
    The dull veil goes over the whole pass."""
    s = _state(v, old=0, primer=1, gdust=1, fill=STROKES)
    t_of = lambda i: 0.1 + 0.7 * i / (STRIPS - 1)
    for i, n in enumerate(v.primer):
        s[n] = {"alpha": [key(0, alpha=0), key(t_of(i), alpha=0, curve=EASE_OUT), key(t_of(i) + 0.25, alpha=1)]}
    for n in v.old_paint:
        t = t_of(_strip_of(v, n))
        s[n] = {"alpha": [key(0, alpha=1), key(t, alpha=1, curve=EASE_OUT), key(t + 0.2, alpha=0)]}
    for n in v.gdust + v.swirls:
        t = t_of(_strip_of(v, n)) + 0.15
        s[n] = {"alpha": [key(0, alpha=0), key(t, alpha=0, curve=EASE_OUT), key(t + 0.25, alpha=1)]}
    s["dull"] = {"alpha": [key(0, alpha=DULL), key(0.1, alpha=DULL, curve=EASE), key(1.05, alpha=0)]}
    s["paint_mirror"] = {"color": [key(0, color=rgba(PRIMER, 0)), key(0.7, color=rgba(PRIMER, 0), curve=EASE_OUT),
                                   key(0.95, color=rgba(PRIMER, 1))]}
    return {"bones": _rest(v, fill=STROKES), "slots": s}


def _wipe(v):
    s = _state(v, old=0, primer=1, fill=STROKES)
    order = sorted(v.gdust + v.swirls, key=lambda n: _centre_x(_slot_att(v, n)))
    s.update(staggered(order, 1, 0, 0.0, 0.7, 0.3))
    return {"bones": _rest(v, fill=STROKES), "slots": s}


def _paint(v, style):
    """paint_<style>, 1.5 s: strip i sprays on from 0.1 + 0.6 i / (STRIPS - 1) (0.22 s each), the
    skirt and the gloss line follow, the gloss strips shine up from 1.0 s and sparkles pop."""
    body, skirt, gloss = PAINTS[style]
    s = _state(v, old=0, primer=1, fill=STROKES, paint=style, shine=0.9)
    for i, n in enumerate(v.paint):
        t = 0.1 + 0.6 * i / (STRIPS - 1)
        s[n] = {"color": [key(0, color=rgba(body, 0)), key(t, color=rgba(body, 0), curve=EASE_OUT),
                          key(t + 0.22, color=rgba(body, 1))]}
    s["paint_skirt"] = {"color": [key(0, color=rgba(skirt, 0)), key(0.6, color=rgba(skirt, 0), curve=EASE_OUT),
                                  key(0.9, color=rgba(skirt, 1))]}
    s["paint_gloss"] = {"color": [key(0, color=rgba(gloss, 0)), key(0.8, color=rgba(gloss, 0), curve=EASE_OUT),
                                  key(1.05, color=rgba(gloss, 1))]}
    s["paint_mirror"] = {"color": [key(0, color=rgba(PRIMER, 1)), key(0.6, color=rgba(PRIMER, 1), curve=EASE_OUT),
                                   key(0.9, color=rgba(skirt, 1))]}
    s.update(staggered(v.shines, 0, 0.9, 1.0, 1.25, 0.25))
    bones = _rest(v, fill=STROKES)
    sparkles(v, s, bones, 1.0, gap=0.08, end=1.5)
    return {"bones": bones, "slots": s}


def level7_anims(v):
    anims = {}
    dirty = dict(dust=1, grime=1, film=1)
    arrival_anims(anims, lambda: _state(v, **dirty), lambda: _rest(v), v.dirt["dust"])

    # clean: 1.25 s. The dust goes piece by piece and the body turns wet; grime, film and damage stay.
    s = _state(v, grime=1, film=1, wet=1)
    wash_off(s, v.dirt["dust"], v.wet)
    anims["clean"] = {"bones": _rest(v), "slots": s}

    # brush: 1.0 s. The rim and arch grime goes while the rims turn under the brush.
    s = _state(v, film=1, wet=1)
    s.update(staggered(v.grime, 1, 0, 0.0, 0.55, 0.4))
    bones = _rest(v)
    for side in SIDES:
        bones["rim_" + side] = {"rotate": [key(0, angle=0, curve=EASE), key(1.0, angle=-240)]}
    anims["brush"] = {"bones": bones, "slots": s}

    # brush_2: 1.0 s. The road film goes, rear to front.
    s = _state(v, wet=1)
    film = sorted(v.film, key=lambda n: _centre_x(_slot_att(v, n)))
    s.update(staggered(film, 1, 0, 0.0, 0.6, 0.4))
    anims["brush_2"] = {"bones": _rest(v), "slots": s}

    # pump_in: 0.8 s. The body dries and the pump is set down by the front wheel, fading in.
    s = _state(v, pump=1.0)
    s.update(staggered(v.wet, 1, 0, 0.0, 0.3, 0.4))
    s.update(hold(v.pump, 0))
    s.update({n: {"alpha": [key(0, alpha=0), key(0.05, alpha=0, curve=EASE_OUT), key(0.35, alpha=1)]} for n in v.pump})
    bones = _rest(v)
    bones["pump"] = {"translate": [key(0, x=0.05, y=0.6, curve=EASE_OUT), key(0.6, x=0, y=-0.03, curve=EASE),
                                   key(0.8, x=0, y=0)]}
    anims["pump_in"] = {"bones": bones, "slots": s}
    for k in range(1, STROKES + 1):
        anims["pump_%d" % k] = _stroke(v, k)
    # pump_out: 0.6 s. The pump is lifted away and fades; the tyres are full.
    s = _state(v, fill=STROKES)
    s.update({n: {"alpha": [key(0, alpha=1), key(0.25, alpha=1, curve=EASE_OUT), key(0.55, alpha=0)]} for n in v.pump})
    bones = _rest(v, fill=STROKES)
    bones["pump"] = {"translate": [key(0, x=0, y=0, curve=[0.4, 0, 1, 1]), key(0.6, x=0.05, y=0.6)]}
    anims["pump_out"] = {"bones": bones, "slots": s}
    # pumped: 1.0 s, the finished look of the pumping: clean, full tyres, still dented; it settles.
    bones = dict(_rest(v, fill=STROKES), **{k: b for k, b in settle_bones().items() if k == "body"})
    s = _state(v, fill=STROKES, shine=0.2)
    s.update(hold(v.shines[:1], 0.2, 1.0))
    anims["pumped"] = {"bones": bones, "slots": s}

    # b5_move and b5: driving out and back in, then standing on the ground; clean, dented, full tyres.
    anims["b5_move"] = drive_clip(_state(v, fill=STROKES, shine=0.2), _rest(v, fill=STROKES))
    anims["b5"] = stand_clip(_state(v, fill=STROKES, shine=0.2), _rest(v, fill=STROKES))

    anims["grind"] = _grind(v)
    anims["wipe"] = _wipe(v)
    for style in PAINTS:
        anims["paint_%d" % style] = _paint(v, style)
    return anims


# --- the pump hint ------------------------------------------------------------------------------------

def pump_hint():
    """pump_hint_7.json: a pointing hand whose fingertip is the origin, with a ring that pulses
    under it. `tap` (1.0 s, loops): one slow press on the handle; `tire3` (0.6 s, loops, between the
    first and the second stroke): quicker presses, to say "again"."""
    g = Rig()
    g.bone("root")
    hand = g.bone("hand", "root")
    ring = g.bone("ring", "root")
    g.slot("ring", ring, {"ring": shape("ellipse", "#ffffff", stroke=0.05, width=0.55, height=0.3, segments=24)},
           color="#ffffff00")
    g.slot("cuff", hand, {"cuff": shape("rect", "#4fb6f2", width=0.36, height=0.22, radius=0.06, x=0.02, y=0.98,
                                        rotation=-8)})
    g.slot("palm", hand, {"palm": shape("rect", "#ffe0c2", width=0.42, height=0.42, radius=0.14, x=0.02, y=0.66,
                                        rotation=-8)})
    g.slot("finger", hand, {"finger": shape("rect", "#ffe0c2", width=0.13, height=0.5, radius=0.065, x=-0.02, y=0.27,
                                            rotation=-8)})
    g.slot("thumb", hand, {"thumb": shape("rect", "#ffe0c2", width=0.11, height=0.26, radius=0.055, x=-0.2, y=0.6,
                                          rotation=35)})

    def press(length, depth):
        down = length * 0.4
        return {"bones": {"hand": {"translate": [key(0, y=0.25, curve=EASE), key(down, y=-depth, curve=EASE),
                                                 key(length, y=0.25)]},
                          "ring": {"scale": [key(0, x=0.3, y=0.3), key(down, x=0.3, y=0.3, curve=EASE_OUT),
                                             key(length, x=1.3, y=1.3)]}},
                "slots": {"ring": {"alpha": [key(0, alpha=0), key(down, alpha=0.9), key(length, alpha=0)]}}}
    return {"skeleton": {"name": "pump_hint_7", "width": 0.6, "height": 1.2}, "bones": g.bones, "slots": g.slots,
            "skins": {"default": g.skin}, "animations": {"tap": press(1.0, 0.1), "tire3": press(0.6, 0.05)}}
