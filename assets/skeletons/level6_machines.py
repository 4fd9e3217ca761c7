"""Level 6's vehicle: the red pickup's flat front tyre, the floor pump, and the car-wash looks.

The pickup (vehicle_6.json) comes in dusty, with dust heaped in its bed and its front tyre flat.
On the ground the player pumps the tyre up with a floor pump that the skeleton draws in front of
the front door (the pump is the level's only use of it; its hose runs to the front valve). On the
lift it goes through the machines: the first rinse loosens the dust, the foam arms cover it, the
rotating brushes wipe dust and foam away, the second rinse leaves it clean and glossy.
Every animation keys every layer it shows or hides, and the tyre's stage and height, so each
gives its look whatever played before it (the brushes reset the skeleton to the setup pose):
    idle_dirty   dusty, the tyre flat, no pump; still, loops
    pump_start   0.6 s: the floor pump pops up beside the front wheel, its hose on the valve
    pump_1..3    0.8 s each: one stroke of the handle; the tyre fills one stage (three stages from
                 flat to round), the gauge needle climbs
    pump_end     0.7 s: the hose comes off and the pump goes; the tyre round, the car still dusty
    pumped       0.5 s: dusty on the round tyre (the finished look behind the car after pumping)
    m_rinse_1    1.25 s: the first rinse arms loosen the dust (thin traces stay), the body turns wet
    m_foam       ~1.2 s: the foam arms cover the side, clusters pop rear to front
    m_brush      2.5 s, frozen and advanced while the brushes travel: foam and the last dust are
                 wiped off strip by strip, rear to front; every moment is a look of its own
    m_rinse_2    1.9 s: the wet glaze runs off, the body shines, sparkles pop
    out          0.6 s, loops: driving out clean and glossy, wheels turning
The main panel's in, b1 and idle are the kit's (they key no layer: the setup pose is the dirty look).
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, blob, chaikin, circle, key, r3
from vehicle_kit import base_anims, drive_bones, puff_slots
from level1_wash import wash_layers, hold, staggered
from wash_looks import foam_pop, sparkles, drive_twinkle

HIDDEN = "#ffffff00"
TYRE = "#2b2f36"
TYRE_SIDE = "#3c424b"
FLAT = 0.24          # how far the flat tyre sags (the kit lowers the front wheel by this much)
STAGES = 3           # pump strokes from flat to round
PUMP_X = 1.15        # the floor pump stands on the ground in front of the front door
PUMP_SCALE = 1.3     # drawn at 1.3 x the sizes below, so it reads at phone size
PUMP_LEN, PHASE_LEN, END_LEN = 0.6, 0.8, 0.7
BRUSH_LEN = 2.5
NEEDLE = 55.0        # degrees the gauge needle climbs per stroke
PUMP_PARTS = ["pump_hose", "pump_valve", "pump_base", "pump_foot", "pump_barrel", "pump_band", "pump_gauge",
              "pump_needle", "pump_rod", "pump_grip"]


def _tyre_ring(r, f, scale=1.0, lift=0.0):
    """The front tyre (or its sidewall, scale < 1) sagging by f: the lower part squashed flat and
    bulging out; f = 0 is round."""
    bulge = 1 + 0.2 * f / FLAT
    ring = [(x * (bulge if y < 0 else 1.0), max(y, -r + f + lift)) for x, y in circle(0, 0, r * scale, 40)]
    return pts(*chaikin(ring, 1))


def flat_pump_layers(v):
    """Adds level 6's layers: the wash layers (level 1's), dust heaped in the bed, the front tyre's
    inflation stages and the floor pump (hidden in the setup pose)."""
    p, g = v.p, v.rig
    wash_layers(v)
    r = p["wheel_r"]
    # Dust heaped in the bed, showing over the bed rail; it joins the kit's dust.
    for i, (x, rx) in enumerate(((-3.2, 0.45), (-2.35, 0.55), (-1.45, 0.42))):
        v.layer("dust_bed%d" % i, "dirt", shape("polygon", "#cdbb98c0", stroke=False,
                                                points=blob(x, 1.88, rx, 0.12, 600 + i, n=16, wobble=0.25)))
    # The front tyre in its stages: 0 flat ... STAGES round. The sidewall sags with it.
    g.skin["tyre_front"] = {"tyre_stage%d" % k: shape("polygon", TYRE, points=_tyre_ring(r, FLAT * (1 - k / STAGES)))
                            for k in range(STAGES + 1)}
    g.skin["side_front"] = {"side_stage%d" % k: shape("polygon", TYRE_SIDE, stroke=False,
                                                      points=_tyre_ring(r, FLAT * (1 - k / STAGES), 0.81, 0.08))
                            for k in range(STAGES + 1)}
    for s in g.slots:
        if s["name"] == "tyre_front":
            s["attachment"] = "tyre_stage0"
        elif s["name"] == "side_front":
            s["attachment"] = "side_stage0"
    # The floor pump: a yellow barrel on a foot plate, a gauge, the rod and T handle on a bone that
    # strokes down; the hose (on the wheel, so it rises with it) runs behind the barrel to the valve.
    wx = p["wheels"][1]
    g.bone("pump", "root", x=PUMP_X, scaleX=PUMP_SCALE, scaleY=PUMP_SCALE)
    g.bone("pump_handle", "pump", y=1.55)
    g.bone("pump_needle", "pump", x=0.0, y=0.62)
    # Wheel-local: from the valve down past the tyre, along the floor, into the barrel's side (the
    # end stays behind the barrel while the wheel rises by FLAT).
    hose = [(-0.27, -0.2), (-0.42, -0.36), (-0.7, -0.4), (-1.0, -0.3), (PUMP_X - wx + 0.05, 0.0)]
    line = hose + [(x, y + 0.07) for x, y in reversed(hose)]
    g.slot("pump_hose", "wheel_front", {"pump_hose": shape("polygon", "#262b33", stroke=False,
                                                           points=pts(*chaikin(line, 2)))}, color=HIDDEN)
    g.slot("pump_valve", "wheel_front", {"pump_valve": shape("rect", "#c9d3dc", stroke=0.03, width=0.16, height=0.12,
                                                             radius=0.03, x=-0.27, y=-0.18, rotation=40)},
           color=HIDDEN)
    g.slot("pump_base", "pump", {"pump_base": shape("rect", "#39424d", width=0.95, height=0.1, radius=0.04, y=0.05)},
           color=HIDDEN)
    g.slot("pump_foot", "pump", {"pump_foot": shape("polygon", "#59636e", stroke=0.03,
                                                    points=pts((-0.3, 0.1), (0.3, 0.1), (0.2, 0.22), (-0.2, 0.22)))},
           color=HIDDEN)
    g.slot("pump_rod", "pump_handle", {"pump_rod": shape("rect", "#c9d3dc", stroke=0.03, width=0.07, height=0.7,
                                                         y=-0.35)}, color=HIDDEN)
    g.slot("pump_barrel", "pump", {"pump_barrel": shape("rect", "#ffc533", width=0.32, height=1.12, radius=0.12,
                                                        y=0.78)}, color=HIDDEN)
    g.slot("pump_band", "pump", {"pump_band": shape("rect", "#e0a020", stroke=False, width=0.3, height=0.1, y=1.2)},
           color=HIDDEN)
    g.slot("pump_gauge", "pump", {"pump_gauge": shape("ellipse", "#ffffff", stroke=0.035, width=0.36, height=0.36,
                                                      y=0.62, segments=20)}, color=HIDDEN)
    g.slot("pump_needle", "pump_needle", {"pump_needle": shape("rect", "#e8453c", stroke=False, width=0.04,
                                                               height=0.15, y=0.06)}, color=HIDDEN)
    g.slot("pump_grip", "pump_handle", {"pump_grip": shape("rect", "#262b33", width=0.72, height=0.14, radius=0.07)},
           color=HIDDEN)


def _state(v, dust=0.0, wet=0.0, foam=0.0, shine=0.0, stage=STAGES, pump=0.0):
    """Slot keys that hold one look from time 0: the layers' alphas, the tyre's stage, the pump."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.foam, foam), (v.shines, shine),
                     (PUMP_PARTS, pump)):
        s.update(hold(names, a))
    s["tyre_front"] = {"attachment": [key(0, name="tyre_stage%d" % stage)]}
    s["side_front"] = {"attachment": [key(0, name="side_stage%d" % stage)]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    for i in range(3):  # the exhaust puffs only show while driving
        s["puff_%d" % i] = {"alpha": [key(0, alpha=0)]}
    return s


def _rest(v, stage=STAGES, needle=0.0):
    """The bones at rest: the front wheel at the height of the tyre's stage, the pump still."""
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
             "wheel_front": {"translate": [key(0, y=r3(FLAT * stage / STAGES))]},
             "rim_rear": {"rotate": [key(0, angle=0)]}, "rim_front": {"rotate": [key(0, angle=0)]},
             "pump": {"scale": [key(0, x=1, y=1)]}, "pump_handle": {"translate": [key(0, y=0)]},
             "pump_needle": {"rotate": [key(0, angle=needle)]}}
    for b in v.foam_bones:
        bones[b] = {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]}
    return bones


def _pump_anims(v):
    out = {}
    # pump_start: the pump pops up (scale 0.2 -> 1.1 -> 1) and the hose appears on the valve.
    s = _state(v, dust=1, stage=0, pump=1)
    bones = _rest(v, stage=0)
    bones["pump"] = {"scale": [key(0, x=0.2, y=0.2, curve=EASE_OUT), key(0.35, x=1.1, y=1.1, curve=EASE),
                               key(PUMP_LEN, x=1, y=1)]}
    for n in PUMP_PARTS:
        s[n] = {"alpha": [key(0, alpha=0), key(0.15, alpha=1)]}
    out["pump_start"] = {"bones": bones, "slots": s}
    # pump_k: the handle goes down and up; half-way down the tyre takes its next stage and the
    # wheel rises to that stage's height; the needle climbs.
    for k in range(STAGES):
        s = _state(v, dust=1, stage=k, pump=1)
        s["tyre_front"] = {"attachment": [key(0, name="tyre_stage%d" % k), key(0.3, name="tyre_stage%d" % (k + 1))]}
        s["side_front"] = {"attachment": [key(0, name="side_stage%d" % k), key(0.3, name="side_stage%d" % (k + 1))]}
        bones = _rest(v, stage=k, needle=-NEEDLE * k)
        bones["pump_handle"] = {"translate": [key(0, y=0, curve=EASE), key(0.35, y=-0.5, curve=EASE),
                                              key(0.7, y=0)]}
        y0, y1 = r3(FLAT * k / STAGES), r3(FLAT * (k + 1) / STAGES)
        bones["wheel_front"] = {"translate": [key(0, y=y0), key(0.2, y=y0, curve=EASE), key(0.45, y=y1)]}
        bones["pump_needle"] = {"rotate": [key(0, angle=-NEEDLE * k), key(0.2, angle=-NEEDLE * k, curve=EASE_OUT),
                                           key(0.5, angle=-NEEDLE * (k + 1) - 6, curve=EASE),
                                           key(PHASE_LEN, angle=-NEEDLE * (k + 1))]}
        bones["pump"] = {"scale": [key(0, x=1, y=1), key(0.35, x=1.04, y=0.96, curve=EASE), key(0.6, x=1, y=1)]}
        out["pump_%d" % (k + 1)] = {"bones": bones, "slots": s}
    # pump_end: the hose comes off, the pump shrinks away; the tyre round.
    s = _state(v, dust=1, pump=0)
    for n in PUMP_PARTS:
        s[n] = {"alpha": [key(0, alpha=1), key(0.25, alpha=1, curve=EASE_OUT), key(0.6, alpha=0)]}
    bones = _rest(v, needle=-NEEDLE * STAGES)
    bones["pump"] = {"scale": [key(0, x=1, y=1), key(0.2, x=1.08, y=1.08, curve=EASE), key(0.6, x=0.2, y=0.2)]}
    bones["pump_needle"] = {"rotate": [key(0, angle=-NEEDLE * STAGES), key(0.4, angle=0)]}
    # The car settles on the full tyre.
    bones["body"] = {"translate": [key(0, y=0), key(0.15, y=0.05, curve=EASE), key(0.4, y=-0.02, curve=EASE),
                                   key(END_LEN, y=0)], "rotate": [key(0, angle=0)]}
    out["pump_end"] = {"bones": bones, "slots": s}
    s = _state(v, dust=1)
    s.update(hold(v.dirt.get("dust", [])[:1], 1, 0.5))
    out["pumped"] = {"bones": _rest(v), "slots": s}
    return out


def _by_x(v, names):
    """Slot names sorted rear to front by the x of their first point (or their bone)."""
    def x_of(n):
        for att in v.rig.skin.get(n, {}).values():
            if "points" in att:
                return min(att["points"][0::2])
            return att.get("x", 0.0)
        return 0.0
    return sorted(names, key=x_of)


def _brush(v):
    """m_brush: the foam clusters and the last dust go strip by strip, rear to front, over 2.5 s,
    so a brushing stopped half-way shows the rear half clean and the front still foamed."""
    s = _state(v, dust=0, wet=1, foam=0)
    bones = _rest(v)
    dust = _by_x(v, v.dirt.get("dust", []))
    n = len(v.foam_bones)
    per = max(1, len(v.foam) // n)
    span = BRUSH_LEN - 0.4
    for i, b in enumerate(v.foam_bones):  # bones run rear to front, two rows per column
        t0 = span * (i // 2) / max(1, n // 2 - 1) * 0.92
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=EASE), key(t0 + 0.35, x=0.4, y=0.25)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=EASE), key(t0 + 0.35, x=0.15, y=-0.2)]}
        for name in v.foam[i * per:(i + 1) * per]:
            s[name] = {"alpha": [key(0, alpha=1), key(t0 + 0.1, alpha=1), key(t0 + 0.35, alpha=0)]}
    s.update(staggered(dust, 0.35, 0, 0.05, span, 0.35))
    # Keep every key inside the animation: the last fade ends on its last key.
    return {"bones": bones, "slots": s}


def level6_anims(v):
    anims = base_anims()
    dust = v.dirt.get("dust", [])
    s = _state(v, dust=1, stage=0)
    s.update(hold(dust[:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(v, stage=0), "slots": s}
    anims.update(_pump_anims(v))

    # m_rinse_1: 1.25 s. The rinse arms loosen the dust: it thins to faint traces, the body turns wet.
    s = _state(v, dust=0.35, wet=1)
    s.update(staggered(dust, 1, 0.35, 0.0, 0.8, 0.4))
    s.update(staggered(v.wet, 0, 1, 0.05, 0.85, 0.4))
    anims["m_rinse_1"] = {"bones": _rest(v), "slots": s}

    # m_foam: ~1.2 s. The foam arms cover the side: clusters pop rear to front over the faint dust.
    s = _state(v, dust=0.35, wet=1, foam=1)
    bones = _rest(v)
    foam_pop(v, s, bones)
    anims["m_foam"] = {"bones": bones, "slots": s}

    anims["m_brush"] = _brush(v)

    # m_rinse_2: 1.9 s. The wet glaze runs off, the body shines, sparkles pop.
    s = _state(v, shine=0.9)
    bones = _rest(v)
    s.update(staggered(v.wet, 1, 0, 0.1, 0.9, 0.35))
    s.update(staggered(v.shines, 0, 0.9, 0.8, 1.3, 0.3))
    sparkles(v, s, bones, 1.25)
    anims["m_rinse_2"] = {"bones": bones, "slots": s}

    # out: driving, clean and glossy; one sparkle twinkles each turn of the wheels.
    s = _state(v, shine=0.6)
    s.update(puff_slots())
    bones = dict(_rest(v), **drive_bones())
    drive_twinkle(v, s, bones)
    anims["out"] = {"bones": bones, "slots": s}
    return anims
