"""Level 2's vehicle: the repair layers (rust patch with a crack, weld bead, body filler, fresh
paint, scratches, polish streaks) and the repair animations.

The teal saloon (vehicle_2.json) comes in dusty, with a rusted, cracked rear door and scratches on
the front door. Every animation keys every layer it shows or hides, so each gives the same look
whatever played before it (the steps reset the skeleton to the setup pose before a finish look):
    idle_dirty  dusty, rust and crack, scratches; still, loops
    wash_1      the dust fades piece by piece and the body turns wet; the damage stays
    b2          back from the cabin: dry, the damage still there, a little jolt as the door shuts
    weld        2 s, advanced by the torch: the bead grows along the crack from its rear end to its
                front end behind a glowing tip; beads cool from orange to steel grey
    filler      grey body filler spreads over the rust and the bead, then the trowel marks show
    scratch     the scratches fade one after another with a glint
    spray       fresh paint mists over the filler patch and sets in the body's own colour
    polish      a light band sweeps along the body, gloss strips fade in, sparkles pop
    out         driving out clean and glossy, wheels turning, loops
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, blob, chaikin, clip_y, circle, key, rgba, along
from vehicle_kit import base_anims, drive_bones, puff_slots
from level1_wash import wash_layers, wash_off, hold, staggered
from wash_looks import sparkles, drive_twinkle
from weld_looks import BEAD_COOL, BEAD_HI, bead_layers, weld_beads, weld_close, weld_tip

HIDDEN = "#ffffff00"
RUST = ("#b4561f", "#8a3c14", "#d9772e")
FILLER = "#c3c8cd"
FILLER_LIGHT = "#e1e5e8"

# The damaged panel: the rear door, between the seams at x = -1.9 and x = 0, under the handle.
PATCH_X, PATCH_Y = -0.95, 1.12
# The crack runs from the rear end of the patch to its front end; the bead follows it.
CRACK = [(-1.58, 1.06), (-1.4, 1.14), (-1.22, 1.05), (-1.02, 1.16), (-0.84, 1.07), (-0.66, 1.17),
         (-0.48, 1.09), (-0.32, 1.15)]
BEADS = 16
WELD = 2.0  # the weld animation's length; the step stretches it over its weld time


def _on_crack(f):
    """The point a fraction f (0..1) along the crack, by length."""
    return along(CRACK, f)


def repair_layers(v):
    """Adds the wet layers and the repair layers to the vehicle v (extra_layers of Vehicle.build)."""
    wash_layers(v, with_foam=False)
    p, g = v.p, v.rig
    v.rust, v.crack, v.beads, v.glow, v.filler, v.paint, v.mist, v.scratches, v.polish = ([] for _ in range(9))
    # Rust: an orange-brown patch with darker pits and a few flecks around it (setup: shown).
    g.slot("rust_0", "dirt", {"rust_0": shape("polygon", RUST[0], stroke=False, points=pts(*chaikin(
        list(zip(*[iter(blob(PATCH_X, PATCH_Y, 0.74, 0.26, 1201, n=18, wobble=0.16))] * 2)), 1)))})
    g.slot("rust_1", "dirt", {"rust_1": shape("polygon", RUST[2], stroke=False,
                                              points=blob(PATCH_X - 0.3, PATCH_Y + 0.08, 0.3, 0.12, 1202, n=12))})
    g.slot("rust_2", "dirt", {"rust_2": shape("polygon", RUST[1], stroke=False,
                                              points=blob(PATCH_X + 0.25, PATCH_Y - 0.05, 0.34, 0.13, 1203, n=12))})
    v.rust += ["rust_0", "rust_1", "rust_2"]
    for i, (dx, dy, r) in enumerate(((-0.62, -0.2, 0.07), (0.66, 0.16, 0.06), (0.48, -0.22, 0.05),
                                     (-0.4, 0.24, 0.05))):
        name = "rust_fleck%d" % i
        g.slot(name, "dirt", {name: shape("polygon", RUST[i % 2], stroke=False,
                                          points=blob(PATCH_X + dx, PATCH_Y + dy, r * 1.3, r, 1210 + i, n=9))})
        v.rust.append(name)
    # The crack: dark segments with a light lip under each (the torn paint edge).
    for i, (a, b) in enumerate(zip(CRACK, CRACK[1:])):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        name = "crack_%d" % i
        g.slot(name, "dirt", {name: shape("rect", "#2a160a", stroke=False, width=ln + 0.05, height=0.06,
                                          radius=0.03, x=mid[0], y=mid[1], rotation=ang)})
        g.slot(name + "l", "dirt", {name + "l": shape("rect", "#f2a066", stroke=False, width=ln, height=0.025,
                                                      x=mid[0], y=mid[1] - 0.045, rotation=ang)})
        v.crack += [name, name + "l"]
    # The weld bead along the crack and the torch's glowing tip.
    bead_layers(v, g, _on_crack, BEADS)
    # Body filler: a smooth grey patch on a bone at its rear edge, so it can spread forwards.
    fx0 = PATCH_X - 0.9
    g.bone("filler", "dirt", x=fx0, y=PATCH_Y)
    patch = [(x - fx0, y - PATCH_Y) for x, y in chaikin(circle(PATCH_X, PATCH_Y, 0.9, 20, ry=0.33), 1)]
    g.slot("filler_0", "filler", {"filler_0": shape("polygon", FILLER, stroke=0.03, points=pts(*patch))},
           color=HIDDEN)
    for i, (dx, dy, w) in enumerate(((0.45, 0.12, 0.7), (0.9, -0.02, 0.9), (1.3, 0.1, 0.6), (0.75, -0.16, 0.55))):
        name = "filler_mark%d" % i
        g.slot(name, "filler", {name: shape("rect", FILLER_LIGHT, stroke=False, width=w, height=0.045, radius=0.02,
                                            x=dx, y=dy, rotation=-6 + 4 * i)}, color=HIDDEN)
        v.filler.append(name)
    v.filler.insert(0, "filler_0")
    # Fresh paint in the body's own colour, a little larger than the filler, kept off the dark skirt.
    paint = clip_y(circle(PATCH_X, PATCH_Y, 0.95, 28, ry=0.38), lo=p["floor"] + 0.33)
    g.slot("paint_0", "dirt", {"paint_0": shape("polygon", p["paint"], stroke=False, points=pts(*paint))},
           color=HIDDEN)
    g.slot("paint_wet", "dirt", {"paint_wet": shape("rect", "#ffffff", stroke=False, width=1.1, height=0.07,
                                                    radius=0.035, x=PATCH_X + 0.05, y=PATCH_Y + 0.14, rotation=8)},
           color=HIDDEN)
    v.paint += ["paint_0", "paint_wet"]
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.3
        name = "mist_%d" % i
        g.slot(name, "dirt", {name: shape("ellipse", p["paint_light"], stroke=False, width=0.09, height=0.09,
                                          x=PATCH_X + 1.0 * math.cos(a), y=PATCH_Y + 0.42 * math.sin(a),
                                          segments=10)}, color=HIDDEN)
        v.mist.append(name)
    # Scratches on the front door: a light gouge over a dark hairline.
    for i, (x, y, ln, ang) in enumerate(((0.55, 1.28, 0.8, 12), (0.95, 1.0, 1.0, 6), (0.7, 0.86, 0.6, 20),
                                         (1.3, 1.24, 0.5, -10), (0.4, 1.06, 0.45, 28))):
        name = "scratch_%d" % i
        g.slot(name + "d", "dirt", {name + "d": shape("rect", "#0c4e42", stroke=False, width=ln, height=0.03,
                                                      x=x + 0.01, y=y - 0.025, rotation=ang)})
        g.slot(name, "dirt", {name: shape("rect", "#f2f6f7", stroke=False, width=ln, height=0.04, radius=0.02,
                                          x=x, y=y, rotation=ang)})
        v.scratches += [name + "d", name]
    # Polish: swirl marks of the cloth, and a light band that sweeps along the body.
    for i in range(6):
        x = v.body_min_x() + 1.0 + (v.body_max_x() - v.body_min_x() - 2.0) * i / 5
        y = 1.05 + 0.18 * (i % 2)
        name = "polish_%d" % i
        arc = [(x + 0.32 * math.cos(t), y + 0.14 * math.sin(t)) for t in [math.pi * (0.1 + 0.8 * k / 8) for k in range(9)]]
        inner = [(x + 0.27 * math.cos(t), y + 0.1 * math.sin(t)) for t in [math.pi * (0.9 - 0.8 * k / 8) for k in range(9)]]
        g.slot(name, "clean", {name: shape("polygon", "#ffffff", stroke=False, points=pts(*(arc + inner)))},
               color=HIDDEN)
        v.polish.append(name)
    g.bone("sweep", "clean", x=v.body_min_x() + 0.4, y=1.1)
    g.slot("sweep", "sweep", {"sweep": shape("rect", "#ffffff", stroke=False, width=0.22, height=0.8, radius=0.1,
                                             rotation=-18)}, color=HIDDEN)


def _state(v, dust=0.0, wet=0.0, rust=1.0, crack=1.0, bead=0.0, filler=0.0, paint=0.0, scratch=1.0, shine=0.0):
    """Slot keys that hold one look from time 0."""
    s = {}
    groups = ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.rust, rust), (v.crack, crack),
              (v.glow, 0), (v.filler, filler),
              (v.paint[:1], paint), (v.paint[1:], 0), (v.mist, 0), (v.scratches, scratch), (v.polish, 0),
              (["sweep"], 0), (v.shines, shine))
    for names, a in groups:
        s.update(hold(names, a))
    for a, h, _ in v.beads:
        s[a] = {"color": [key(0, color=rgba(BEAD_COOL, bead))]}
        s[h] = {"color": [key(0, color=rgba(BEAD_HI, bead))]}
    for name in v.scratches[1::2]:
        s[name] = {"color": [key(0, color=rgba("#ffffff", scratch))]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(v):
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
             "filler": {"scale": [key(0, x=1, y=1)]}, "weld_tip": {"translate": [key(0, x=0, y=0)]}}
    for _, _, b in v.beads:
        bones[b] = {"scale": [key(0, x=1, y=1)]}
    return bones


def level2_anims(v):
    anims = base_anims()
    dust = v.dirt.get("dust", [])

    # idle_dirty: the starting look, still.
    s = _state(v, dust=1)
    s.update(hold(dust[:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(v), "slots": s}

    # wash_1: 1.25 s. The dust goes piece by piece, the body turns wet; rust and scratches stay.
    s = _state(v, dust=0, wet=1)
    wash_off(s, dust, v.wet)
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # b2: 0.5 s. Dry, the damage still there; the body jolts as the door is shut.
    bones = _rest(v)
    bones["body"] = {"translate": [key(0, y=0, curve=EASE_OUT), key(0.08, y=-0.04, curve=EASE), key(0.25, y=0.015, curve=EASE),
                                   key(0.5, y=0)],
                     "rotate": [key(0, angle=0, curve=EASE_OUT), key(0.08, angle=0.5, curve=EASE),
                                key(0.25, angle=-0.2, curve=EASE), key(0.5, angle=0)]}
    anims["b2"] = {"bones": bones, "slots": _state(v)}

    # weld: 2 s, frozen and advanced by the torch. Bead i swells in when the tip reaches it, glowing
    # hot, and cools to steel; the crack under it goes at the same moment.
    s = _state(v, bead=0)
    bones = _rest(v)
    weld_beads(v, s, bones, WELD, BEADS)
    weld_close(s, v.crack, WELD)
    # The tip rides the bead's growing end; it shows while the weld is under way and dies at the end.
    weld_tip(s, bones, _on_crack, CRACK[0], WELD, BEADS)
    anims["weld"] = {"bones": bones, "slots": s}

    # filler: 1.2 s. The grey patch spreads from the rear edge forwards over the rust and the bead,
    # then the trowel marks come; what it covers is hidden once it is covered.
    s = _state(v, rust=0, crack=0, bead=0, filler=1)
    bones = _rest(v)
    bones["filler"] = {"scale": [key(0, x=0.05, y=0.7, curve=EASE), key(0.8, x=1.04, y=1.0, curve=EASE),
                                 key(0.95, x=1, y=1)]}
    s["filler_0"] = {"alpha": [key(0, alpha=0), key(0.1, alpha=1)]}
    s.update(staggered(v.filler[1:], 0, 0.9, 0.7, 1.0, 0.2))
    for name in v.rust:
        s[name] = {"alpha": [key(0, alpha=1), key(0.85, alpha=1), key(0.9, alpha=0)]}
    for a, h, _ in v.beads:
        s[a] = {"color": [key(0, color=rgba(BEAD_COOL, 1)), key(0.85, color=rgba(BEAD_COOL, 1)),
                          key(0.9, color=rgba(BEAD_COOL, 0))]}
        s[h] = {"color": [key(0, color=rgba(BEAD_HI, 1)), key(0.85, color=rgba(BEAD_HI, 1)),
                          key(0.9, color=rgba(BEAD_HI, 0))]}
    anims["filler"] = {"bones": bones, "slots": s}

    # scratch: 1.0 s. The scratches fade one after another; each flares white first.
    s = _state(v, rust=0, crack=0, filler=1, scratch=0)
    for i in range(len(v.scratches) // 2):
        t0 = 0.15 * i
        dark, light = v.scratches[2 * i], v.scratches[2 * i + 1]
        s[dark] = {"alpha": [key(0, alpha=1), key(t0, alpha=1), key(t0 + 0.3, alpha=0)]}
        s[light] = {"color": [key(0, color=rgba("#ffffff", 1)), key(t0, color=rgba("#ffffff", 1)),
                              key(t0 + 0.1, color=rgba("#fffbe0", 1), curve=EASE_OUT), key(t0 + 0.4, color=rgba("#ffffff", 0))]}
    for name in v.filler:
        s[name] = {"alpha": [key(0, alpha=0.9 if name != "filler_0" else 1)]}
    anims["scratch"] = {"bones": _rest(v), "slots": s}

    # spray: 1.4 s. A mist of paint drops rings the patch, the paint builds up over the filler and
    # sets wet and glossy; the filler goes once the paint covers it.
    s = _state(v, rust=0, crack=0, filler=0, paint=1, scratch=0)
    s["paint_0"] = {"alpha": [key(0, alpha=0, curve=EASE_OUT), key(0.5, alpha=0.55, curve=EASE), key(0.9, alpha=1)]}
    s["paint_wet"] = {"alpha": [key(0, alpha=0), key(0.8, alpha=0, curve=EASE_OUT), key(1.05, alpha=0.8, curve=EASE),
                                key(1.4, alpha=0.35)]}
    for i, name in enumerate(v.mist):
        t0 = 0.05 * i
        s[name] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.1, alpha=0.9), key(t0 + 0.7, alpha=0)]}
    for name in v.filler:
        s[name] = {"alpha": [key(0, alpha=0.9 if name != "filler_0" else 1), key(0.9, alpha=0.9 if name != "filler_0" else 1),
                             key(0.95, alpha=0)]}
    anims["spray"] = {"bones": _rest(v), "slots": s}

    # polish: 1.9 s. Swirl marks of the cloth show and fade, a light band sweeps the body from the
    # rear to the front, the gloss strips fade in and the sparkles pop.
    s = _state(v, rust=0, crack=0, paint=1, scratch=0, shine=0.9)
    bones = _rest(v)
    for i, name in enumerate(v.polish):
        t0 = 0.08 * i
        s[name] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.15, alpha=0.7), key(t0 + 0.8, alpha=0)]}
    span = v.body_max_x() - v.body_min_x() - 0.8
    bones["sweep"] = {"translate": [key(0, x=0), key(0.3, x=0, curve=EASE), key(1.2, x=span)]}
    s["sweep"] = {"alpha": [key(0, alpha=0), key(0.3, alpha=0), key(0.4, alpha=0.55), key(1.1, alpha=0.55),
                            key(1.2, alpha=0)]}
    s.update(staggered(v.shines, 0, 0.9, 0.5, 1.1, 0.3))
    sparkles(v, s, bones, 1.2)
    anims["polish"] = {"bones": bones, "slots": s}

    # out: driving out, glossy; one sparkle twinkles each turn of the wheels.
    s = _state(v, rust=0, crack=0, paint=1, scratch=0, shine=0.9)
    s.update(puff_slots())
    bones = dict(_rest(v), **drive_bones())
    drive_twinkle(v, s, bones)
    anims["out"] = {"bones": bones, "slots": s}
    return anims
