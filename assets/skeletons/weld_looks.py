"""The weld look shared by every vehicle with a welded crack or seam: a row of beads along a path
that swell in glowing hot behind the torch tip and cool to steel, the break under them closing,
and the tip riding the bead's growing end.

A vehicle that is welded carries v.beads as (bead slot, highlight slot, bone) triples in path
order and the tip bone "weld_tip" with the slots "weld_glow" and "weld_core" (bead_layers adds
them). The weld_* helpers key into a slot dict s and a bone dict b the caller has filled with its
own state and rest pose.
"""
from skel_common import EASE_OUT, shape, key, rgba

BEAD_HOT = "#ffcf5c"
BEAD_COOL = "#8d99a6"
BEAD_HI = "#dfe5ea"
TIP = "#fff6d0"
HIDDEN = "#ffffff00"


def bead_layers(v, g, on_path, n_beads, bead=(0.17, 0.13), hi=(0.07, 0.035, 0.03), glow=(0.5, 0.4),
                core=(0.2, 0.16)):
    """Adds the weld bead to the rig g: n_beads overlapping steel ripples along on_path (fraction ->
    x, y, angle), each on its own bone so it can swell in, and the torch's glowing tip at the path's
    start, which travels with the bead's growing end. All hidden in the setup pose. bead is a
    ripple's (width, height), hi its highlight's (width, height, lift), glow and core the tip's."""
    for i in range(n_beads):
        x, y, ang = on_path((i + 0.5) / n_beads)
        b = g.bone("bead_%d" % i, "dirt", x=x, y=y, rotation=ang)
        name = "bead_%d" % i
        g.slot(name, b, {name: shape("ellipse", "#ffffff", stroke=0.025, width=bead[0], height=bead[1], segments=14)},
               color=HIDDEN)
        g.slot(name + "h", b, {name + "h": shape("ellipse", "#ffffff", stroke=False, width=hi[0], height=hi[1],
                                                 x=-0.02, y=hi[2], segments=8)}, color=HIDDEN)
        v.beads.append((name, name + "h", b))
    x0, y0, _ = on_path(0.0)
    g.bone("weld_tip", "dirt", x=x0, y=y0)
    g.slot("weld_glow", "weld_tip", {"weld_glow": shape("ellipse", "#ffb347", stroke=False, width=glow[0],
                                                        height=glow[1], segments=20)}, color=HIDDEN)
    g.slot("weld_core", "weld_tip", {"weld_core": shape("ellipse", TIP, stroke=False, width=core[0], height=core[1],
                                                        segments=14)}, color=HIDDEN)
    v.glow += ["weld_glow", "weld_core"]


def weld_beads(v, s, bones, weld, n_beads):
    """Bead i swells in when the tip reaches it (weld * i / n_beads), glowing hot, and cools."""
    for i, (a, h, b) in enumerate(v.beads):
        t0, t1 = weld * i / n_beads, weld * (i + 1) / n_beads
        cool = min(weld, t1 + 0.45)
        s[a] = {"color": [key(0, color=rgba(BEAD_HOT, 0)), key(t0, color=rgba(BEAD_HOT, 0)),
                          key(t1, color=rgba(BEAD_HOT, 1), curve=EASE_OUT), key(cool, color=rgba(BEAD_COOL, 1))]}
        s[h] = {"color": [key(0, color=rgba(TIP, 0)), key(t0, color=rgba(TIP, 0)), key(t1, color=rgba(TIP, 1)),
                          key(cool, color=rgba(BEAD_HI, 1))]}
        bones[b] = {"scale": [key(0, x=0.2, y=0.2), key(t0, x=0.2, y=0.2, curve=EASE_OUT), key(t1, x=1.1, y=1.1),
                              key(min(weld, t1 + 0.12), x=1, y=1)]}


def weld_close(s, names, weld):
    """The break's pieces (pairs of slots in path order) go as the bead covers them."""
    n = len(names) // 2
    for i in range(n):
        t = weld * (i + 0.8) / n
        for name in names[2 * i:2 * i + 2]:
            s[name] = {"alpha": [key(0, alpha=1), key(max(0.0, t - 0.15), alpha=1), key(t, alpha=0)]}


def weld_tip(s, bones, on_path, start, weld, n_beads):
    """The tip rides the bead's growing end along on_path (fraction -> x, y, angle) from start,
    flickering; it shows while the weld is under way and dies at the end."""
    path = []
    for k in range(n_beads + 1):
        x, y, _ = on_path(k / n_beads)
        path.append(key(weld * k / n_beads, x=x - start[0], y=y - start[1]))
    bones["weld_tip"] = {"translate": path, "scale": [key(0, x=0.8, y=0.8)] +
                         [key(weld * (k + 0.5) / 8, x=1.15 if k % 2 == 0 else 0.85, y=1.15 if k % 2 == 0 else 0.85)
                          for k in range(8)] + [key(weld, x=0.5, y=0.5)]}
    s["weld_glow"] = {"alpha": [key(0, alpha=0.85), key(weld - 0.12, alpha=0.85), key(weld, alpha=0)]}
    s["weld_core"] = {"alpha": [key(0, alpha=1), key(weld - 0.12, alpha=1), key(weld, alpha=0)]}
