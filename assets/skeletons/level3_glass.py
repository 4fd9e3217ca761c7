"""Level 3's vehicle: the empty window frames, a cracked seam on the front door with its weld bead,
the wash layers, and the level's animations.

The yellow taxi (vehicle_3.json) comes in dusty. Its cracked panes are not part of the skeleton:
they are separate sprites over the windows (one per piece, each with a collider, for the hammer),
so the skeleton shows the frames already empty and dark behind them; the new panes are the glass
view's (glass_3.json). Every animation keys every layer it shows or hides, so each gives the same
look whatever played before it (the steps reset the skeleton to the setup pose before a finish look):
    idle_dirty  dusty, the seam cracked; still, loops
    wash_1      the dust fades piece by piece and the body turns wet; the crack stays
    weld        2 s, advanced by the torch: the bead grows along the crack from its rear end to its
                front end behind a glowing tip, each ripple cooling from orange to steel grey
    foam        foam clusters pop up all over the body (the seam welded)
    rinse       the foam slides down and goes, the wet glaze goes, gloss and sparkles come
"""
import math

from skel_common import shape, pts, key, round_corners, rgba, along
from vehicle_kit import base_anims
from level1_wash import wash_layers, wash_off, hold
from wash_looks import foam_pop, rinse_to_gloss
from weld_looks import BEAD_COOL, BEAD_HI, bead_layers, weld_beads, weld_close, weld_tip

HIDDEN = "#ffffff00"
CABIN = "#27323d"
CABIN_LOW = "#1b232b"
WELD = 2.0  # the weld animation's length; the step stretches it over its weld time
BEADS = 14
# The crack runs along the front door under the checker band, rear end first.
CRACK = [(0.22, 1.02), (0.4, 1.1), (0.58, 1.0), (0.76, 1.11), (0.94, 1.01), (1.12, 1.1), (1.32, 1.02)]


def on_crack(f):
    """The point a fraction f (0..1) along the crack, by length."""
    return along(CRACK, f)


def glass_layers(v):
    """Adds the wet and foam layers, the empty frames and the cracked seam to the vehicle v."""
    wash_layers(v)
    p, g = v.p, v.rig
    v.frames, v.crack, v.beads, v.glow = [], [], [], []
    # Empty frames: the cabin's dark inside where the panes were, with a lighter far side high up.
    for i, w in enumerate(p["windows"]):
        poly = round_corners(w, 0.14)
        g.slot("hole_%d" % i, "glass", {"hole_%d" % i: shape("polygon", CABIN, points=pts(*poly))})
        lo = min(y for _, y in poly)
        low = [(x, min(y, lo + 0.22)) for x, y in poly]
        g.slot("hole_low%d" % i, "glass", {"hole_low%d" % i: shape("polygon", CABIN_LOW, stroke=False,
                                                                  points=pts(*low))})
        v.frames += ["hole_%d" % i, "hole_low%d" % i]
    # The crack: dark segments with a light lip under each (the torn paint edge).
    for i, (a, b) in enumerate(zip(CRACK, CRACK[1:])):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        name = "crack_%d" % i
        g.slot(name, "dirt", {name: shape("rect", "#3a2608", stroke=False, width=ln + 0.05, height=0.06, radius=0.03,
                                          x=mid[0], y=mid[1], rotation=ang)})
        g.slot(name + "l", "dirt", {name + "l": shape("rect", "#fff0b8", stroke=False, width=ln, height=0.025,
                                                      x=mid[0], y=mid[1] - 0.045, rotation=ang)})
        v.crack += [name, name + "l"]
    bead_layers(v, g, on_crack, BEADS)


def _state(v, dust=0.0, wet=0.0, crack=1.0, bead=0.0, foam=0.0, shine=0.0):
    """Slot keys that hold one look from time 0."""
    s = {}
    for names, a in ((v.dirt.get("dust", []), dust), (v.wet, wet), (v.foam, foam), (v.frames, 1), (v.crack, crack),
                     (v.glow, 0), (v.shines, shine)):
        s.update(hold(names, a))
    for a, h, _ in v.beads:
        s[a] = {"color": [key(0, color=rgba(BEAD_COOL, bead))]}
        s[h] = {"color": [key(0, color=rgba(BEAD_HI, bead))]}
    for n in v.sparkles:
        s[n] = {"attachment": [key(0, name=None)]}
    return s


def _rest(v):
    bones = {"body": {"translate": [key(0, y=0)], "rotate": [key(0, angle=0)]},
             "weld_tip": {"translate": [key(0, x=0, y=0)]}}
    for b in v.foam_bones:
        bones[b] = {"scale": [key(0, x=0, y=0)], "translate": [key(0, x=0, y=0)]}
    for _, _, b in v.beads:
        bones[b] = {"scale": [key(0, x=1, y=1)]}
    return bones


def level3_anims(v):
    anims = base_anims()
    dust = v.dirt.get("dust", [])

    s = _state(v, dust=1)
    s.update(hold(dust[:1], 1, 1.0))
    anims["idle_dirty"] = {"bones": _rest(v), "slots": s}

    # wash_1: 1.25 s. The dust goes piece by piece and the body turns wet; the crack stays.
    s = _state(v, wet=1)
    wash_off(s, dust, v.wet)
    anims["wash_1"] = {"bones": _rest(v), "slots": s}

    # weld: 2 s, frozen and advanced by the torch. Bead i swells in when the tip reaches it, glowing
    # hot, and cools to steel; the crack under it goes at the same moment. Dry by now.
    s = _state(v)
    bones = _rest(v)
    weld_beads(v, s, bones, WELD, BEADS)
    weld_close(s, v.crack, WELD)
    weld_tip(s, bones, on_crack, CRACK[0], WELD, BEADS)
    anims["weld"] = {"bones": bones, "slots": s}

    # foam: 1.2 s. Each cluster pops (scale 0 -> 1.15 -> 1) in a wave from the rear to the front.
    s = _state(v, wet=1, crack=0, bead=1, foam=1)
    bones = _rest(v)
    foam_pop(v, s, bones)
    anims["foam"] = {"bones": bones, "slots": s}

    # rinse: 1.9 s. The foam slides down and fades, the glaze goes, the car shines, sparkles pop.
    s = _state(v, crack=0, bead=1, shine=0.9)
    bones = _rest(v)
    rinse_to_gloss(v, s, bones, 0.9)
    anims["rinse"] = {"bones": bones, "slots": s}
    return anims


def level3_profile(p):
    """Profile 3 as level 3 builds it: only the kit's dust (the level fixes the rest with its own
    layers and views), and no roof sign, where the warning light bar goes."""
    p = dict(p)
    p["dirt"] = ["dust"]
    p["extras"] = [e for e in p.get("extras", []) if not e[0].startswith("sign")]
    return p
