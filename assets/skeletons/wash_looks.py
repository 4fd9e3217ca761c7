"""The wash looks every level's vehicle shares: layers fading one after another (staggered), the
foam popping on, the rinse sliding it off and glossing the body, the sparkles popping on a clean
body and the one sparkle that twinkles while a clean car drives.

staggered returns its slot timelines; the other helpers key into a slot dict s and a bone dict b
the caller has already filled with its own state and rest pose, so its other layers keep their keys.
The vehicle v carries the wash layers (v.foam, v.foam_bones from level1_wash.wash_layers) and
the sparkles (v.sparkles from vehicle_kit).
"""
from skel_common import EASE, EASE_OUT, key


def staggered(names, a0, a1, t0, t1, fade):
    """Fades names one after another: name i starts at t0 + (t1 - t0) * i / n and takes `fade` s."""
    out = {}
    for i, n in enumerate(names):
        s = t0 + (t1 - t0) * i / max(1, len(names) - 1)
        out[n] = {"alpha": [key(0, alpha=a0), key(s, alpha=a0, curve=EASE_OUT), key(s + fade, alpha=a1)]}
    return out


def _foam_per_bone(v):
    return max(1, len(v.foam) // len(v.foam_bones))


def foam_pop(v, s, bones):
    """Each foam cluster pops (scale 0 -> 1.15 -> 1) in a wave from the rear to the front, ~1.2 s."""
    per = _foam_per_bone(v)
    for i, b in enumerate(v.foam_bones):
        t0 = 0.07 * i / 2 + (0.05 if i % 2 else 0)
        bones[b] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT),
                              key(t0 + 0.2, x=1.15, y=1.15, curve=EASE), key(t0 + 0.32, x=1, y=1)],
                    "translate": [key(0, x=0, y=0)]}
        for n in v.foam[i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=0), key(t0, alpha=0), key(t0 + 0.08, alpha=1)]}


def foam_slide_off(v, s, bones, step, fall, stay):
    """The foam slides down and fades, cluster by cluster: cluster i starts at step * i, slides for
    fall seconds and keeps its full alpha for stay seconds. A rinse that reports done early (0.5 s
    after it starts) uses a short step and fall so the last foam is gone by then."""
    per = _foam_per_bone(v)
    for i, b in enumerate(v.foam_bones):
        t0 = step * i
        bones[b] = {"scale": [key(0, x=1, y=1), key(t0, x=1, y=1), key(t0 + fall, x=0.7, y=0.5)],
                    "translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=[0.4, 0, 1, 1]),
                                  key(t0 + fall, x=0, y=-0.35)]}
        for n in v.foam[i * per:(i + 1) * per]:
            s[n] = {"alpha": [key(0, alpha=1), key(t0 + stay, alpha=1), key(t0 + fall, alpha=0)]}


def sparkles(v, s, bones, t_first, gap=0.12, end=None):
    """The sparkles pop one after another from t_first, gap apart, each for 0.4 s (or, with end,
    for at most 0.35 s and never past end)."""
    for i, n in enumerate(v.sparkles):
        t0 = t_first + gap * i
        if end is None:
            t1, t_big = t0 + 0.4, t0 + 0.16
        else:
            t1 = min(t0 + 0.35, end)
            t_big = t0 + (t1 - t0) * 0.4
        s[n] = {"attachment": [key(0, name=None), key(t0, name=n), key(t1, name=None)]}
        bones[n] = {"scale": [key(0, x=0, y=0), key(t0, x=0.1, y=0.1, curve=EASE_OUT), key(t_big, x=1.25, y=1.25),
                              key(t1, x=0.2, y=0.2)],
                    "rotate": [key(0, angle=0), key(t0, angle=0), key(t1, angle=-45)]}


def drive_twinkle(v, s, bones):
    """One sparkle (the middle one) twinkles each turn of the wheels while a clean car drives."""
    tw = v.sparkles[len(v.sparkles) // 2]
    s[tw] = {"attachment": [key(0, name=tw)]}
    bones[tw] = {"scale": [key(0, x=0.2, y=0.2, curve=EASE), key(0.3, x=1.0, y=1.0, curve=EASE), key(0.6, x=0.2, y=0.2)],
                 "rotate": [key(0, angle=0), key(0.6, angle=-90)]}


def rinse_to_gloss(v, s, bones, shine, early_done=False):
    """The rinse, 1.9 s: the foam slides off, the wet glaze goes, the body shines up to `shine` and
    the sparkles pop from 1.25 s. With early_done the foam is gone within 0.5 s, for a rinse step
    that reports done (advert, confetti, the tick) that soon after the animation starts."""
    if early_done:
        foam_slide_off(v, s, bones, step=0.01, fall=0.3, stay=0.06)
    else:
        foam_slide_off(v, s, bones, step=0.04, fall=0.5, stay=0.1)
    s.update(staggered(v.wet, 1, 0, 0.8, 1.2, 0.3))
    s.update(staggered(v.shines, 0, shine, 1.1, 1.4, 0.25))
    sparkles(v, s, bones, 1.25)
