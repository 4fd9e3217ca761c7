"""Level 9's vehicle: the pink ice-cream truck's dust, the sprinkles on its serving counter, its
three new wheel designs and the looks of the last wash with each of them.

Profile 9 keeps only the kit's dust: the leaves are the level's own physics objects (a leaf drawn
by the skeleton could not be blown away) and no step of the level takes old stickers off, so the
kit's stickers would stay on a truck the level calls finished.

The setup pose is the truck washed and dry on its old wheels, not the dirty look: after each tyre
pick the level resets the truck to its setup pose and shows it until the next pick, and so does
the vacuum before its finish look. The dirty look is keyed by the animations that show it
(idle_dirty and the main panel's idle, in and b1). Every animation keys every layer it shows or
hides, except that wash_1 leaves the counter's sprinkles as they are: on the lift they are still
there, and when the level replays wash_1 after the cabin they are already vacuumed away.
    idle_dirty  dusty, sprinkles and cone crumbs on the counter; still, loops
    idle, in, b1  the main panel's standing, drive-in and settle, dirty
    wash_1      the dust fades piece by piece, the body turns wet
    b2_move     driving off the lift, dry, the sprinkles still on; wheels turning, loops
    b4          standing on the ground, dry, sprinkles on, engine running, loops
    vacuum      the sprinkles and crumbs go, rear to front along the counter
    tire_1..3   the old wheels shrink and fade, a new wheel pops on each axle: 1 mint rims with
                white spokes and a white wall, 2 candy rims with pink swirls and a cherry cap,
                3 gold rims with a white star cap
    foam_1..3   foam pops over the side, the new wheels on
    rinse_1..3  the foam slides off, the body stays wet
    clean_1..3  the heat gun's drying: the wet goes, the gloss comes, sparkles pop
"""
import math

from skel_common import EASE, EASE_OUT, shape, pts, blob, key, star
from level1_wash import arrival_anims, drive_clip, stand_clip, wash_layers, wash_off, hold, staggered
from wash_looks import foam_pop, foam_slide_off, sparkles
from level4_tyres import tyre_rest, wheel_swap

HIDDEN = "#ffffff00"
SIDES = ("rear", "front")
STYLES = (1, 2, 3)
SPRINKLE = ("#ff4f8b", "#ffd23f", "#4fb6f2", "#7be07b", "#ffffff", "#b57bff")
WAFER = ("#e9b96e", "#c98f45")
TIRE_LEN = 1.0
# Parts of the old wheel that the new one replaces.
OLD_PARTS = ("tyre_", "side_", "rim_", "spokes_", "hub_", "tyre_gloss_")


def level9_profile(p):
    """Profile 9 with only the kit's dust (see the header)."""
    return dict(p, dirt=["dust"])


def _new_wheel(style, r):
    """The parts of one new wheel for style 1..3, each a (part name, attachment)."""
    out = [("tyre", shape("ellipse", "#23272d", width=2.04 * r, height=2.04 * r, segments=40))]
    if style == 1:  # mint rims, five white spokes, a white wall
        out.append(("band", shape("ellipse", "#f4f6f8", stroke=False, width=1.62 * r, height=1.62 * r, segments=36)))
        out.append(("rim", shape("ellipse", "#7fe0c4", stroke=0.04, width=1.3 * r, height=1.3 * r, segments=32)))
        for i in range(5):
            a = 90 + 72 * i
            out.append(("deco%d" % i, shape("rect", "#ffffff", stroke=0.025, width=0.5 * r, height=0.13 * r,
                                            radius=0.03, x=0.3 * r * math.cos(math.radians(a)),
                                            y=0.3 * r * math.sin(math.radians(a)), rotation=a)))
        out.append(("hub", shape("ellipse", "#ff9ec4", stroke=0.03, width=0.3 * r, height=0.3 * r, segments=16)))
    elif style == 2:  # white rims with six pink swirls and a cherry cap
        out.append(("rim", shape("ellipse", "#ffffff", stroke=0.04, width=1.36 * r, height=1.36 * r, segments=32)))
        for i in range(6):
            a0 = math.radians(60 * i)
            a1 = math.radians(60 * i + 34)
            swirl = [(0.1 * r * math.cos(a0 + 0.6), 0.1 * r * math.sin(a0 + 0.6)),
                     (0.64 * r * math.cos(a0), 0.64 * r * math.sin(a0)),
                     (0.64 * r * math.cos(a1), 0.64 * r * math.sin(a1)),
                     (0.3 * r * math.cos(a0 + 0.9), 0.3 * r * math.sin(a0 + 0.9))]
            out.append(("deco%d" % i, shape("polygon", "#ff5c9d", stroke=False, points=pts(*swirl))))
        out.append(("hub", shape("ellipse", "#e8453c", stroke=0.03, width=0.34 * r, height=0.34 * r, segments=16)))
    else:  # gold rims, dark gold spokes, a white star cap
        out.append(("rim", shape("ellipse", "#ffcc33", stroke=0.04, width=1.3 * r, height=1.3 * r, segments=32)))
        for i in range(5):
            a = 90 + 72 * i + 36
            out.append(("deco%d" % i, shape("rect", "#c99512", stroke=False, width=0.44 * r, height=0.09 * r,
                                            x=0.36 * r * math.cos(math.radians(a)),
                                            y=0.36 * r * math.sin(math.radians(a)), rotation=a)))
        out.append(("hub", shape("polygon", "#ffffff", stroke=0.03, points=pts(*star(0.3 * r, points=5, inner=0.45)))))
    return out


def truck_layers(v):
    """Adds the counter's sprinkles, the new wheels and the wash layers to the truck v, and makes
    the setup pose the washed, dry look (dust hidden)."""
    p, g = v.p, v.rig
    r = p["wheel_r"]
    # Sprinkles, wafer crumbs and a dropped cone on the serving counter (top at y 1.86).
    v.crumbs = []
    for i in range(14):
        x = -2.55 + 2.1 * (i + 0.5) / 14 + 0.05 * math.sin(i * 2.3)
        name = "crumb_%d" % i
        if i % 5 == 2:
            att = shape("polygon", WAFER[i % 2], stroke=0.02, points=blob(x, 1.92, 0.07, 0.05, 9100 + i, n=6))
        else:
            att = shape("rect", SPRINKLE[i % len(SPRINKLE)], stroke=0.015, width=0.11, height=0.04, radius=0.02,
                        x=x, y=1.9 + 0.02 * (i % 3), rotation=(i * 47) % 180 - 90)
        g.slot(name, "dirt", {name: att})
        v.crumbs.append(name)
    g.slot("crumb_cone", "dirt", {"crumb_cone": shape("polygon", WAFER[0], stroke=0.03, points=pts(
        (-1.35, 1.88), (-1.35, 2.06), (-0.95, 1.97)))})
    g.slot("crumb_scoop", "dirt", {"crumb_scoop": shape("polygon", "#fff3e0", stroke=0.03,
                                                        points=blob(-1.42, 1.97, 0.12, 0.09, 9200, n=12))})
    v.crumbs[7:7] = ["crumb_cone", "crumb_scoop"]
    # The new wheels: one bone per axle (under the rim, so they turn with it), one slot per part
    # with one attachment per style.
    v.new_wheels = {side: [] for side in SIDES}
    for side in SIDES:
        b = g.bone("new_tyre_" + side, "rim_" + side)
        parts = {}
        for style in STYLES:
            for part, att in _new_wheel(style, r):
                parts.setdefault(part, {})["tire_%d" % style] = att
        for part in ["tyre", "band", "rim"] + ["deco%d" % i for i in range(6)] + ["hub"]:
            if part in parts:
                name = "new_%s_%s" % (part, side)
                g.slot(name, b, parts[part], setup="")
                v.new_wheels[side].append((name, parts[part]))
    wash_layers(v)
    # The setup pose: washed and dry, on the old wheels.
    for s in g.slots:
        if s["name"] in v.dirt.get("dust", []) or s["name"] in v.crumbs:
            s["color"] = HIDDEN


def _old(side):
    return [part + side for part in OLD_PARTS]


def _state(v, dust=0.0, crumbs=0.0, wet=0.0, foam=0.0, shine=0.0, style=None, keep_crumbs=False):
    """Slot keys that hold one look from time 0 (style: the new wheels on; keep_crumbs: the
    counter's sprinkles left as they are)."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.foam, foam), (v.shines, shine)):
        s.update(hold(names, a))
    if not keep_crumbs:
        s.update(hold(v.crumbs, crumbs))
    for side in SIDES:
        s.update(hold(_old(side), 0 if style else 1))
        for name, atts in v.new_wheels[side]:
            want = "tire_%d" % style if style else None
            s[name] = {"attachment": [key(0, name=want if want in atts else None)]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(v):
    return tyre_rest(v, {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]}})


def _tyre_change(v, style):
    """tire_<style>: the old wheels shrink and fade (0-0.3 s), the new ones pop on (0.35-0.75 s)
    with a half turn, the truck settles on them and sparkles twinkle."""
    s = _state(v, shine=0.4, style=style)
    bones = _rest(v)
    for side in SIDES:
        wheel_swap(s, bones, side, _old(side), v.new_wheels[side], style)
    bones["body"] = {"translate": [key(0, y=0), key(0.55, y=0, curve=EASE_OUT), key(0.68, y=0.06, curve=EASE),
                                   key(0.85, y=0)], "rotate": [key(0, angle=0)]}
    sparkles(v, s, bones, 0.6, gap=0.05, end=TIRE_LEN)
    return {"bones": bones, "slots": s}


def level9_anims(v):
    anims = {}
    dust = v.dirt.get("dust", [])
    dirty = dict(dust=1, crumbs=1)

    arrival_anims(anims, lambda: _state(v, **dirty), lambda: _rest(v), dust)

    # wash_1: 1.25 s. The dust goes piece by piece and the body turns wet; the sprinkles as they are.
    s = _state(v, wet=1, keep_crumbs=True)
    wash_off(s, dust, v.wet)
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # b2_move: driving off the lift and out, dry; b4: standing on the ground with the engine running.
    anims["b2_move"] = drive_clip(_state(v, crumbs=1, shine=0.25), _rest(v))
    anims["b4"] = stand_clip(_state(v, crumbs=1, shine=0.25), _rest(v))

    # vacuum: 1.0 s. The sprinkles and crumbs go one after another along the counter.
    s = _state(v, shine=0.25)
    s.update(staggered(v.crumbs, 1, 0, 0.0, 0.7, 0.2))
    anims["vacuum"] = {"bones": _rest(v), "slots": s}

    for style in STYLES:
        anims["tire_%d" % style] = _tyre_change(v, style)
        # foam_<n>: ~1.2 s. The foam pops in a wave from the rear to the front.
        s = _state(v, wet=1, foam=1, style=style)
        bones = _rest(v)
        foam_pop(v, s, bones)
        anims["foam_%d" % style] = {"bones": bones, "slots": s}
        # rinse_<n>: ~1.1 s. The foam slides down and goes; the body stays wet for the heat gun.
        s = _state(v, wet=1, style=style)
        bones = _rest(v)
        foam_slide_off(v, s, bones, step=0.03, fall=0.5, stay=0.08)
        anims["rinse_%d" % style] = {"bones": bones, "slots": s}
        # clean_<n>: ~1.35 s. The heat gun dries it: the wet goes, the gloss comes, sparkles pop.
        s = _state(v, shine=0.9, style=style)
        bones = _rest(v)
        s.update(staggered(v.wet, 1, 0, 0.0, 0.5, 0.3))
        s.update(staggered(v.shines, 0, 0.9, 0.4, 0.7, 0.25))
        sparkles(v, s, bones, 0.75, gap=0.08)
        anims["clean_%d" % style] = {"bones": bones, "slots": s}
    return anims

