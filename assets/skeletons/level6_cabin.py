"""Level 6's cabin (interior_6.json): level 2's cabin generator in the pickup's colours, with the
five looks of the inside part.

A red door frame, charcoal-blue seats (the white foam, the brown stains and the yellow crumbs all
show on them), cool grey panels. The level plays each step's look on the cabin in turn; every
animation keys every layer it shows or hides, so each gives its look whatever played before it:
    idle_dirty  stains, crumbs, dust; still, loops
    in_wash     1.2 s: the hose rinses the dust off the dash and the panels, damp patches come
    in_brush    1.2 s: the brush scrubs the stains and the seat crumbs away, rear to front
    in_foam     ~1.1 s: foam clusters pop over the seats and the dash, rear to front
    in_rinse    1.4 s: the foam runs down and goes; the cabin damp, a first shine
    in_vacuum   ~1.85 s: the floor crumbs and the wrapper go, the damp dries, shine and sparkles
"""
import copy

from skel_common import EASE_OUT, key
from level1_wash import staggered
from level2_interior import interior as interior_2, recolour, _state, _rest, cabin_start_anims, cabin_sparkles
from level4_cabin import _layers

# Level 2's colours -> the pickup's (attachment colours; alpha suffixes are kept).
RECOLOUR = {"#1fa38a": "#e2463b", "#157a67": "#b32f27",                      # door frame
            "#5f7fa3": "#5d6b82", "#4a6585": "#4a566b", "#86a4c6": "#8190a8",  # seats
            "#8d9bab": "#a4abb5", "#6f7d8d": "#868e99"}                        # panels


def interior():
    doc = copy.deepcopy(interior_2())
    recolour(doc["skins"], RECOLOUR)
    doc["skeleton"]["name"] = "interior_6"
    L, foam_bones = _layers(doc)
    per = len(L["foam"]) // len(foam_bones)
    anims = {"idle_dirty": cabin_start_anims(L, foam_bones)["idle_dirty"]}

    s = _state(L, dust=0, damp=1)
    s.update(staggered(L["dust"], 1, 0, 0.0, 0.7, 0.35))
    s.update(staggered(L["damp"], 0, 0.35, 0.2, 0.85, 0.3))
    anims["in_wash"] = {"bones": _rest(foam_bones), "slots": s}

    s = _state(L, stain=0, crumb_seat=0, dust=0, damp=1)
    s.update(staggered(L["stain"], 1, 0, 0.0, 0.8, 0.35))
    s.update(staggered(L["crumb_seat"], 1, 0, 0.05, 0.8, 0.25))
    anims["in_brush"] = {"bones": _rest(foam_bones), "slots": s}

    # The foam pops as in every cabin, over the scrubbed seats.
    foam = cabin_start_anims(L, foam_bones)["foam"]
    foam["slots"].update(_state(L, stain=0, crumb_seat=0, dust=0, damp=1, foam=0))
    for i, b in enumerate(foam_bones):
        t0 = 0.055 * i
        for n in L["foam"][i * per:(i + 1) * per]:
            foam["slots"][n] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.08, alpha=1)]}
    anims["in_foam"] = foam

    s = _state(L, stain=0, crumb_seat=0, dust=0, damp=1, shine=0.3)
    bones = _rest(foam_bones)
    for i, b in enumerate(foam_bones):
        t0 = 0.045 * i
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1, curve=[0.4, 0, 1, 1]), key(t0 + 0.5, x=0.7, y=0.45)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=[0.4, 0, 1, 1]), key(t0 + 0.5, x=0, y=-0.4)]}
        for n in L["foam"][i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=1), key(t0 + 0.1, alpha=1), key(t0 + 0.5, alpha=0)]}
    s.update(staggered(L["shine"], 0, 0.3, 0.9, 1.1, 0.25))
    anims["in_rinse"] = {"bones": bones, "slots": s}

    s = _state(L, stain=0, crumb_seat=0, crumb_floor=0, dust=0, shine=0.85)
    bones = _rest(foam_bones)
    s.update(staggered(L["crumb_floor"], 1, 0, 0.0, 0.7, 0.2))
    s.update(staggered(L["damp"], 0.35, 0, 0.2, 0.8, 0.35))
    s.update(staggered(L["shine"], 0.3, 0.85, 0.9, 1.2, 0.25))
    cabin_sparkles(L, s, bones)
    anims["in_vacuum"] = {"bones": bones, "slots": s}
    doc["animations"] = anims
    return doc
