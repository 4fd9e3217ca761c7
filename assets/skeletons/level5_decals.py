"""Level 5's vehicle: the olive off-roader's rusty seam, its old faded decal and the new decals.

The off-roader (vehicle_5.json) comes in dusty (the leaves lying on it are the level's own physics
objects, not skeleton layers), with a rusty, split seam along the rear door and an old sun-bleached
decal on the front door. Every animation keys every layer it shows or hides, so each gives its look
whatever played before it (the decal picks reset the skeleton to the setup pose first):
    idle_dirty   dust, the rusty seam, the old decal; still, loops
    in, b1       the drive onto the lift and the idle there, in the dirty look (loop)
    wash_1       the dust fades piece by piece and the body turns wet; seam and decal stay
    foam         foam clusters pop over the whole side
    rinse        the foam slides down, the body dries and shines, sparkles pop
    weld         2 s, frozen and advanced by the torch: the bead grows along the seam behind a glowing
                 tip, the rust under it goes, the bead cools from orange to steel
    scrape_start 0.5 s: a scraper blade comes down onto the old decal's rear edge
    scrape       2 s, frozen and advanced while held: the blade runs forwards and the decal peels off
                 strip by strip, flakes falling
    scrape_end   0.6 s: the blade lifts away and a glint crosses the bare panel
    decal_1..3   1 s: the new decal pops on (1 a mountain badge, 2 three racing stripes, 3 a paw
                 print) and settles, sparkles; each ends on its new look
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, blob, chaikin, clip_x, key, round_corners
from level1_wash import arrival_anims, wash_layers, wash_off, hold
from skel_common import rgba, along
from wash_looks import foam_pop, rinse_to_gloss, sparkles
from weld_looks import BEAD_COOL, BEAD_HI, bead_layers, weld_beads, weld_close, weld_tip

HIDDEN = "#ffffff00"
RUST = ("#b4561f", "#8a3c14", "#d9772e")
# The rusty seam: across the rear door, under the handle (rear door between the seams x -1.85 and -0.2).
SEAM = [(-1.62, 1.2), (-1.3, 1.23), (-0.98, 1.19), (-0.66, 1.22), (-0.4, 1.2)]
BEADS = 16
WELD = 2.0
# The decal's place: the front door, between its seams (x -0.2 and 1.4), under the cream band.
DECAL_X, DECAL_Y, DECAL_W, DECAL_H = 0.62, 1.14, 1.16, 0.66
DECAL_SCALE = 1.25  # the new decals are drawn a little larger than the old one they replace
STRIPS = 6
SCRAPE = 2.0
DECAL_LEN = 1.0


def level5_profile(p):
    """Profile 5 as level 5 builds it: only the kit's dust (the leaves are physics objects of the
    level, the rust is the seam's own)."""
    p = dict(p)
    p["dirt"] = ["dust"]
    return p


def _on_seam(f):
    """The point a fraction f (0..1) along the seam, by length."""
    return along(SEAM, f)


def _rect(cx, cy, w, h, r=0.1):
    return round_corners([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2),
                          (cx - w / 2, cy + h / 2)], r)


def _new_decal(style):
    """The parts of new decal `style` around the decal bone (its centre): (part, attachment)."""
    w, h = DECAL_W, DECAL_H
    if style == 1:  # a mountain badge: cream plate, blue peaks, a snow cap, an orange sun
        return [("plate", shape("polygon", "#f2e2b0", points=pts(*_rect(0, 0, w, h, 0.13)))),
                ("art0", shape("polygon", "#3b6b8f", stroke=0.04, points=pts(
                    (-0.48, -0.24), (-0.17, 0.2), (0.0, -0.02), (0.15, 0.14), (0.48, -0.24)))),
                ("art1", shape("polygon", "#ffffff", stroke=False, points=pts(
                    (-0.25, 0.09), (-0.17, 0.2), (-0.09, 0.09), (-0.13, 0.11), (-0.17, 0.07), (-0.21, 0.11)))),
                ("art2", shape("ellipse", "#ff8c1a", stroke=0.035, width=0.16, height=0.16, x=0.33, y=0.16,
                               segments=16))]
    if style == 2:  # three swept racing stripes, red, white, red
        out = []
        for i, col in enumerate(("#e8453c", "#ffffff", "#e8453c")):
            y = 0.2 - 0.2 * i
            out.append(("art%d" % i, shape("polygon", col, stroke=0.035, points=pts(
                (-0.58, y - 0.07), (0.3, y - 0.07), (0.58, y + 0.07), (-0.3, y + 0.07)))))
        return out
    # 3: a dark paw print
    paw = "#3a2b22"
    out = [("plate", shape("polygon", paw, stroke=0.035, points=pts(*chaikin(
        [(-0.2, -0.2), (0.2, -0.2), (0.26, -0.04), (0.1, 0.08), (-0.1, 0.08), (-0.26, -0.04)], 2))))]
    for i, (x, y, rot) in enumerate(((-0.31, 0.07, -20), (-0.13, 0.22, -8), (0.13, 0.22, 8), (0.31, 0.07, 20))):
        out.append(("art%d" % i, shape("ellipse", paw, stroke=0.035, width=0.15, height=0.2, x=x, y=y,
                                       rotation=rot, segments=16)))
    return out


def decal_layers(v):
    """Adds the seam (rust, split, bead, torch tip), the old decal, the scraper, the new decals and
    the wash layers (on top) to the off-roader v."""
    g = v.rig
    v.rust, v.split, v.beads, v.glow, v.old, v.flakes = [], [], [], [], [], []
    # Rust along the seam: one bubble of rust per stretch, so the weld can take them one by one.
    for i in range(8):
        x, y, _ = _on_seam((i + 0.5) / 8)
        name = "rust_%d" % i
        g.slot(name, "dirt", {name: shape("polygon", RUST[i % 3], stroke=False,
                                          points=blob(x, y + 0.01 * (i % 2), 0.19, 0.15, 5100 + i, n=14, wobble=0.2))})
        g.slot(name + "p", "dirt", {name + "p": shape("polygon", RUST[1], stroke=False,
                                                      points=blob(x + 0.04, y - 0.04, 0.08, 0.05, 5150 + i, n=9))})
        v.rust += [name, name + "p"]
    # The split in the seam: dark segments with a light lip under each.
    for i, (a, b) in enumerate(zip(SEAM, SEAM[1:])):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        name = "split_%d" % i
        g.slot(name, "dirt", {name: shape("rect", "#2a160a", stroke=False, width=ln + 0.04, height=0.055, radius=0.027,
                                          x=mx, y=my, rotation=ang)})
        g.slot(name + "l", "dirt", {name + "l": shape("rect", "#f2a066", stroke=False, width=ln, height=0.022,
                                                      x=mx, y=my - 0.04, rotation=ang)})
        v.split += [name, name + "l"]
    bead_layers(v, g, _on_seam, BEADS, bead=(0.15, 0.12), hi=(0.06, 0.03, 0.028), glow=(0.46, 0.38),
                core=(0.18, 0.15))
    # The old decal: a sun-bleached flame on a pale plate, cut into strips that peel off one by one.
    x0 = DECAL_X - DECAL_W / 2
    plate = _rect(DECAL_X, DECAL_Y, DECAL_W + 0.04, DECAL_H, 0.12)
    flame = [(DECAL_X - 0.5, DECAL_Y - 0.16), (DECAL_X + 0.2, DECAL_Y - 0.2), (DECAL_X + 0.5, DECAL_Y - 0.04),
             (DECAL_X + 0.26, DECAL_Y + 0.02), (DECAL_X + 0.4, DECAL_Y + 0.2), (DECAL_X + 0.06, DECAL_Y + 0.04),
             (DECAL_X + 0.1, DECAL_Y + 0.22), (DECAL_X - 0.22, DECAL_Y + 0.02), (DECAL_X - 0.5, DECAL_Y + 0.06)]
    for i in range(STRIPS):
        lo, hi = x0 + DECAL_W * i / STRIPS - (0.02 if i == 0 else 0), x0 + DECAL_W * (i + 1) / STRIPS + (
            0.02 if i == STRIPS - 1 else 0)
        b = g.bone("old_%d" % i, "dirt", x=(lo + hi) / 2, y=DECAL_Y + DECAL_H / 2)
        local = lambda poly: [(x - (lo + hi) / 2, y - DECAL_Y - DECAL_H / 2) for x, y in clip_x(poly, lo, hi)]
        name = "old_%d" % i
        g.slot(name, b, {name: shape("polygon", "#e9dfc8", stroke=False, points=pts(*local(plate)))}, color="#ffffffd0")
        part = local(flame)
        if len(part) >= 3:
            g.slot(name + "f", b, {name + "f": shape("polygon", "#d79a86", stroke=False, points=pts(*part))},
                   color="#ffffffc0")
            v.old.append((name, name + "f", b))
        else:
            v.old.append((name, None, b))
    # Fine cracks over the old decal (it is brittle with age).
    for k, (dx, dy, ln, ang) in enumerate(((-0.3, 0.12, 0.3, 20), (0.1, -0.18, 0.36, -12), (0.36, 0.18, 0.22, 35))):
        name = "old_crack%d" % k
        g.slot(name, "dirt", {name: shape("rect", "#b9ad95", stroke=False, width=ln, height=0.02,
                                          x=DECAL_X + dx, y=DECAL_Y + dy, rotation=ang)})
        v.flakes.append(name)
    # Flakes that fall from the peeling edge, each on its own bone.
    for k in range(6):
        b = g.bone("flake_%d" % k, "dirt", x=x0 + DECAL_W * (k + 0.5) / 6, y=DECAL_Y - 0.05)
        name = "flake_%d" % k
        g.slot(name, b, {name: shape("polygon", "#e9dfc8", stroke=0.02, points=blob(0, 0, 0.07, 0.045, 5300 + k, n=6))},
               color=HIDDEN)
    # The scraper blade (drawn by the skeleton: the step has no tool): a steel edge on a red grip.
    g.bone("scraper", "dirt", x=x0, y=DECAL_Y)
    g.slot("scraper_grip", "scraper", {"scraper_grip": shape("rect", "#e8453c", width=0.16, height=0.62, radius=0.07,
                                                             x=0.22, y=0.55, rotation=-30)}, color=HIDDEN)
    g.slot("scraper_blade", "scraper", {"scraper_blade": shape("polygon", "#c9d3dd", stroke=0.04, points=pts(
        (-0.06, -0.36), (0.12, -0.36), (0.16, 0.22), (-0.02, 0.26)))}, color=HIDDEN)
    g.bone("glint", "dirt", x=x0, y=DECAL_Y)
    g.slot("glint", "glint", {"glint": shape("rect", "#ffffff", stroke=False, width=0.12, height=DECAL_H + 0.1,
                                             radius=0.06, rotation=-18)}, color=HIDDEN)
    # The new decals: one bone at the decal's centre, one slot per part with one attachment per style.
    g.bone("new_decal", "dirt", x=DECAL_X, y=DECAL_Y)
    parts = {}
    for style in (1, 2, 3):
        for part, att in _new_decal(style):
            parts.setdefault(part, {})["decal_%d" % style] = att
    v.new_decal = []
    for part in ("plate", "art0", "art1", "art2", "art3"):
        if part in parts:
            name = "decal_" + part
            g.slot(name, "new_decal", parts[part], setup="")
            v.new_decal.append((name, parts[part]))
    g.slot("decal_gloss", "new_decal", {"decal_gloss": shape("rect", "#ffffff", stroke=False, width=0.08,
                                                              height=DECAL_H * 0.9, radius=0.04, rotation=-18)},
           color=HIDDEN)
    wash_layers(v)


def _state(v, dust=0.0, wet=0.0, foam=0.0, shine=0.0, rust=1.0, bead=0.0, old=1.0, style=None):
    """Slot keys that hold one look from time 0 (style: the new decal shown)."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.foam, foam), (v.shines, shine),
                     (v.rust, rust), (v.split, rust), (v.glow, 0), (v.flakes, old),
                     (["scraper_grip", "scraper_blade", "glint", "decal_gloss"], 0)):
        s.update(hold(names, a))
    for a, h, _ in v.beads:
        s[a] = {"color": [key(0, color=rgba(BEAD_COOL, bead))]}
        s[h] = {"color": [key(0, color=rgba(BEAD_HI, bead))]}
    for plate, art, _ in v.old:
        s.update(hold([plate], 0.82 * old))
        if art:
            s.update(hold([art], 0.75 * old))
    for k in range(6):
        s["flake_%d" % k] = {"alpha": [key(0, alpha=0)]}
    for name, atts in v.new_decal:
        want = "decal_%d" % style if style else None
        s[name] = {"attachment": [key(0, name=want if want in atts else None)]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(v):
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
             "weld_tip": {"translate": [key(0, x=0, y=0)]},
             "scraper": {"translate": [key(0, x=0, y=0)], "rotate": [key(0, angle=0)]},
             "glint": {"translate": [key(0, x=0, y=0)]},
             "new_decal": {"scale": [key(0, x=DECAL_SCALE, y=DECAL_SCALE)], "rotate": [key(0, angle=0)]}}
    for _, _, b in v.beads:
        bones[b] = {"scale": [key(0, x=1, y=1)]}
    for _, _, b in v.old:
        bones[b] = {"scale": [key(0, x=1, y=1)], "rotate": [key(0, angle=0)]}
    for k in range(6):
        bones["flake_%d" % k] = {"translate": [key(0, x=0, y=0)], "rotate": [key(0, angle=0)]}
    for b in v.foam_bones:
        bones[b] = {"scale": [key(0, x=1, y=1)], "translate": [key(0, x=0, y=0)]}
    return bones


def _weld(v):
    s = _state(v, shine=0.5, bead=0)
    bones = _rest(v)
    weld_beads(v, s, bones, WELD, BEADS)
    # The rust and the split under the bead go as the bead covers them.
    for i in range(8):
        t = WELD * (i + 0.9) / 8
        for name in v.rust[2 * i:2 * i + 2]:
            s[name] = {"alpha": [key(0, alpha=1), key(max(0.0, t - 0.2), alpha=1), key(t, alpha=0)]}
    weld_close(s, v.split, WELD)
    weld_tip(s, bones, _on_seam, SEAM[0], WELD, BEADS)
    return {"bones": bones, "slots": s}


def _scrape_anims(v):
    after = dict(shine=0.5, rust=0, bead=1)
    out = {}
    # scrape_start: the blade comes down from up and right onto the decal's rear edge.
    s = _state(v, **after)
    bones = _rest(v)
    s["scraper_grip"] = {"alpha": [key(0, alpha=0), key(0.15, alpha=1)]}
    s["scraper_blade"] = {"alpha": [key(0, alpha=0), key(0.15, alpha=1)]}
    bones["scraper"] = {"translate": [key(0, x=0.5, y=0.7, curve=EASE), key(0.5, x=0, y=0)],
                        "rotate": [key(0, angle=-20, curve=EASE), key(0.5, angle=0)]}
    out["scrape_start"] = {"bones": bones, "slots": s}
    # scrape: the blade runs rear to front; strip i curls up and goes as the edge passes it.
    s = _state(v, **after)
    bones = _rest(v)
    s["scraper_grip"] = {"alpha": [key(0, alpha=1)]}
    s["scraper_blade"] = {"alpha": [key(0, alpha=1)]}
    jig = [key(SCRAPE * k / 16, x=DECAL_W * k / 16, y=0.04 if k % 2 else -0.04) for k in range(17)]
    bones["scraper"] = {"translate": jig, "rotate": [key(0, angle=0)]}
    for i, (plate, art, b) in enumerate(v.old):
        t0 = SCRAPE * i / STRIPS
        t1 = SCRAPE * (i + 1) / STRIPS
        for name, a in ((plate, 0.82), (art, 0.75)):
            if name:
                s[name] = {"alpha": [key(0, alpha=a), key(t0, alpha=a, curve=EASE_OUT), key(t1, alpha=0)]}
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=EASE), key(t1, x=0.9, y=0.15)],
                    "rotate": [key(0, angle=0), key(t0, angle=0, curve=EASE), key(t1, angle=-14)]}
    for k, name in enumerate(v.flakes):
        t = SCRAPE * (k + 1) / (len(v.flakes) + 1)
        s[name] = {"alpha": [key(0, alpha=1), key(t, alpha=1), key(t + 0.2, alpha=0)]}
    for k in range(6):
        t0 = SCRAPE * (k + 0.5) / 6
        t1 = min(SCRAPE, t0 + 0.5)
        s["flake_%d" % k] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.05, alpha=1), key(t1, alpha=0)]}
        bones["flake_%d" % k] = {"translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=[0.4, 0, 1, 1]),
                                               key(t1, x=-0.12, y=-0.45)],
                                 "rotate": [key(0, angle=0), key(t0, angle=0), key(t1, angle=160)]}
    out["scrape"] = {"bones": bones, "slots": s}
    # scrape_end: the blade lifts away up and right, a glint crosses the bare panel.
    s = _state(v, old=0, **after)
    bones = _rest(v)
    s["scraper_grip"] = {"alpha": [key(0, alpha=1), key(0.3, alpha=0)]}
    s["scraper_blade"] = {"alpha": [key(0, alpha=1), key(0.3, alpha=0)]}
    bones["scraper"] = {"translate": [key(0, x=DECAL_W, y=0, curve=EASE), key(0.35, x=DECAL_W + 0.5, y=0.7)],
                        "rotate": [key(0, angle=0), key(0.35, angle=20)]}
    s["glint"] = {"alpha": [key(0, alpha=0), key(0.2, alpha=0.8), key(0.6, alpha=0)]}
    bones["glint"] = {"translate": [key(0, x=0, y=0, curve=EASE), key(0.6, x=DECAL_W, y=0)]}
    out["scrape_end"] = {"bones": bones, "slots": s}
    return out


def _decal(v, style):
    """decal_<style>: the decal pops on (0.1-0.55 s) with a slight twist, a gloss line crosses it,
    sparkles twinkle; it ends on the new look."""
    s = _state(v, shine=0.5, rust=0, bead=1, old=0, style=style)
    bones = _rest(v)
    for name, atts in v.new_decal:
        want = "decal_%d" % style
        s[name] = {"attachment": [key(0, name=None), key(0.1, name=want if want in atts else None)]}
    bones["new_decal"] = {"scale": [key(0, x=0.1, y=0.1), key(0.1, x=0.1, y=0.1, curve=EASE_OUT),
                                    key(0.4, x=1.12 * DECAL_SCALE, y=1.12 * DECAL_SCALE, curve=EASE),
                                    key(0.55, x=DECAL_SCALE, y=DECAL_SCALE)],
                          "rotate": [key(0, angle=-10), key(0.1, angle=-10, curve=EASE), key(0.55, angle=0)]}
    s["decal_gloss"] = {"alpha": [key(0, alpha=0), key(0.55, alpha=0), key(0.65, alpha=0.8), key(0.9, alpha=0)]}
    sparkles(v, s, bones, 0.55, gap=0.06, end=DECAL_LEN)
    return {"bones": bones, "slots": s}


def level5_anims(v):
    anims = {}
    dust = v.dirt.get("dust", [])
    dirty = dict(dust=1)

    # idle_dirty / idle / in / b1: standing, the drive onto the lift and the settle there, all in the dirty look.
    arrival_anims(anims, lambda: _state(v, **dirty), lambda: _rest(v), dust)

    # wash_1: 1.25 s. The dust goes piece by piece and the body turns wet; seam and old decal stay.
    s = _state(v, wet=1)
    wash_off(s, dust, v.wet)
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # foam: ~1.2 s. Each cluster pops in a wave from the rear to the front.
    s = _state(v, wet=1, foam=1)
    bones = _rest(v)
    foam_pop(v, s, bones)
    anims["foam"] = {"bones": bones, "slots": s}

    # rinse: 1.9 s. The foam slides down and goes, the body dries and shines; seam and decal stay.
    # The rinse reports done 0.5 s after this starts, so the last foam is gone by then.
    s = _state(v, shine=0.5)
    bones = _rest(v)
    rinse_to_gloss(v, s, bones, 0.5, early_done=True)
    anims["rinse"] = {"bones": bones, "slots": s}

    anims["weld"] = _weld(v)
    anims.update(_scrape_anims(v))
    for style in (1, 2, 3):
        anims["decal_%d" % style] = _decal(v, style)
    return anims
