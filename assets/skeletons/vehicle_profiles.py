"""The nine customer vehicles, one per level (index = level - 1), as profiles for vehicle_kit.

Each is 7.5-8 units long, faces right and stands on y = 0. `dirt` is the look its level fixes:
1 mud (washed), 2 dust, a rusted cracked door and scratches (welded, filled, painted; the
rust and scratches are level 2's own layers, level2_repair.py), 3 cracked glass, missing lights and
old stickers, 4 dust and a worn tyre, 5 leaves and rust, 6 a flat tyre and dust, 7 dents and
scratches (ground and painted), 8 missing lights and dents (fitted out), 9 stickers, leaves, dust.
"""
from skel_common import shape, pts

WHITE = "#ffffff"


def _checker(y, x0, x1, size=0.2):
    out = []
    n = int((x1 - x0) / size)
    for row in range(2):
        for i in range(n):
            if (i + row) % 2 == 0:
                out.append(("check_%d_%d" % (row, i), shape("rect", "#262b33", stroke=False, width=size, height=size,
                                                             x=x0 + size * (i + 0.5), y=y + size * (row + 0.5)), "front"))
    return out


def _awning(x0, x1, y, n=10, colors=(WHITE, "#7fe0c4")):
    w = (x1 - x0) / n
    out = [("awning_back", shape("rect", colors[1], width=x1 - x0 + 0.1, height=0.2, radius=0.04, x=(x0 + x1) / 2,
                                 y=y + 0.1), "front")]
    for i in range(n):
        out.append(("awning_%d" % i, shape("rect", colors[i % 2], stroke=0.035, width=w, height=0.34, radius=0.12,
                                           x=x0 + w * (i + 0.5), y=y - 0.05), "front"))
    return out


PROFILES = [
    # 1: a blue hatchback under mud; level 1 washes it.
    dict(name="vehicle_1", kind="hatchback", seed=11, floor=0.45, wheels=(-2.45, 2.45), wheel_r=0.62,
         paint="#2fa4d9", paint_dark="#1f7fb0", paint_light="#7fd0f2", rim="#dfe6ec",
         top=[(-3.72, 0.45), (-3.8, 0.9), (-3.74, 1.7), (-3.5, 2.45), (-3.1, 2.78), (-2.4, 2.86), (0.1, 2.86),
              (0.7, 2.62), (1.75, 1.78), (3.2, 1.58), (3.7, 1.35), (3.82, 0.9), (3.74, 0.45)],
         windows=[[(-3.22, 1.88), (-2.95, 2.55), (-2.4, 2.64), (-1.72, 2.64), (-1.72, 1.88)],
                  [(-1.5, 1.88), (-1.5, 2.64), (-0.12, 2.64), (-0.12, 1.88)],
                  [(0.1, 1.88), (0.1, 2.62), (0.55, 2.58), (1.42, 1.88)]],
         seams=[[(-1.62, 0.62), (-1.62, 2.72)], [(0.0, 0.55), (0.0, 2.72)], [(1.58, 0.62), (1.58, 1.72)]],
         handles=[(-1.3, 1.62), (0.28, 1.62)], head=(3.56, 1.3), tail=(-3.72, 1.62),
         bands=[(1.05, 1.17, WHITE)],
         extras=[("spoiler", shape("polygon", "#1f7fb0", points=pts((-3.6, 2.62), (-2.7, 2.8), (-2.8, 2.95),
                                                                    (-3.55, 2.82))), "front")],
         dirt=["mud"]),
    # 2: a teal saloon with rust spots and scratches.
    dict(name="vehicle_2", kind="sedan", seed=12, floor=0.45, wheels=(-2.5, 2.5), wheel_r=0.6,
         paint="#1fa38a", paint_dark="#157a67", paint_light="#6fd8c2", rim="#c9d3dc",
         top=[(-3.78, 0.45), (-3.86, 0.8), (-3.8, 1.45), (-3.4, 1.6), (-2.3, 1.68), (-1.55, 2.55), (-1.1, 2.7),
              (0.5, 2.7), (1.0, 2.55), (1.85, 1.72), (3.4, 1.55), (3.82, 1.25), (3.86, 0.75), (3.8, 0.45)],
         windows=[[(-2.0, 1.78), (-1.42, 2.5), (-1.02, 2.6), (-0.12, 2.6), (-0.12, 1.78)],
                  [(0.1, 1.78), (0.1, 2.6), (0.88, 2.5), (1.58, 1.78)]],
         seams=[[(0.0, 0.55), (0.0, 2.62)], [(-1.9, 0.62), (-1.9, 1.66)], [(1.72, 0.62), (1.72, 1.66)]],
         handles=[(-1.62, 1.5), (0.3, 1.5)], head=(3.6, 1.3), tail=(-3.74, 1.38),
         bands=[(1.6, 1.67, "#e6edf2")], dirt=["dust"]),  # its rust and scratches: level2_repair.py
    # 3: a taxi with cracked windows, dead lamps and old stickers.
    dict(name="vehicle_3", kind="taxi", seed=13, floor=0.45, wheels=(-2.45, 2.45), wheel_r=0.6,
         paint="#ffc83a", paint_dark="#e0a020", paint_light="#ffe48a", rim="#e6edf2",
         top=[(-3.72, 0.45), (-3.8, 0.85), (-3.76, 1.55), (-3.3, 1.7), (-2.5, 1.75), (-1.9, 2.6), (-1.5, 2.75),
              (0.6, 2.75), (1.1, 2.6), (1.9, 1.8), (3.35, 1.62), (3.78, 1.35), (3.82, 0.8), (3.74, 0.45)],
         windows=[[(-2.3, 1.84), (-1.76, 2.55), (-1.4, 2.65), (-0.25, 2.65), (-0.25, 1.84)],
                  [(-0.05, 1.84), (-0.05, 2.65), (0.98, 2.55), (1.66, 1.84)]],
         seams=[[(-0.15, 0.55), (-0.15, 2.68)], [(1.72, 0.62), (1.72, 1.72)], [(-2.0, 0.62), (-2.0, 1.72)]],
         handles=[(-1.75, 1.3), (0.1, 1.3)], head=(3.58, 1.32), tail=(-3.74, 1.45),
         extras=[("sign", shape("rect", "#fff3c4", width=1.1, height=0.36, radius=0.1, x=-0.45, y=2.88), "back"),
                 ("sign_band", shape("rect", "#262b33", stroke=False, width=0.9, height=0.08, x=-0.45, y=2.9), "back")]
         + _checker(1.38, -3.45, 3.35),
         dirt=["cracks", "lights", "stickers"]),
    # 4: an orange delivery van, dusty, with a worn front tyre.
    dict(name="vehicle_4", kind="van", seed=14, floor=0.45, wheels=(-2.45, 2.5), wheel_r=0.62,
         paint="#f27d30", paint_dark="#c85d1a", paint_light="#ffad70", rim="#dfe6ec",
         top=[(-3.76, 0.45), (-3.86, 0.9), (-3.84, 2.9), (-3.6, 3.2), (-3.2, 3.28), (1.2, 3.28), (1.6, 3.15),
              (2.55, 2.0), (3.5, 1.78), (3.82, 1.45), (3.86, 0.8), (3.78, 0.45)],
         windows=[[(-3.4, 2.25), (-3.4, 2.95), (-1.95, 2.95), (-1.95, 2.25)],
                  [(-1.6, 2.25), (-1.6, 2.95), (-0.1, 2.95), (-0.1, 2.25)],
                  [(0.95, 2.0), (0.95, 2.98), (1.42, 2.98), (2.28, 2.0)]],
         seams=[[(-1.78, 0.6), (-1.78, 3.1)], [(0.75, 0.6), (0.75, 3.1)]],
         handles=[(0.45, 1.75), (1.2, 1.75)], head=(3.6, 1.5), tail=(-3.8, 1.9),
         bands=[(1.25, 1.45, WHITE), (1.52, 1.58, WHITE)], dirt=["dust", "flat"]),
    # 5: an olive off-roader with a spare wheel, under autumn leaves and rust.
    dict(name="vehicle_5", kind="jeep", seed=15, floor=0.6, wheels=(-2.4, 2.45), wheel_r=0.72,
         paint="#6f9a3c", paint_dark="#4f7528", paint_light="#a5c96b", rim="#e6edf2",
         top=[(-3.65, 0.6), (-3.75, 1.0), (-3.72, 2.95), (-3.5, 3.12), (0.6, 3.15), (0.85, 3.05), (1.5, 2.15),
              (3.55, 2.0), (3.78, 1.7), (3.8, 1.0), (3.72, 0.6)],
         windows=[[(-3.35, 2.28), (-3.35, 2.95), (-1.95, 2.95), (-1.95, 2.28)],
                  [(-1.75, 2.28), (-1.75, 2.95), (-0.3, 2.95), (-0.3, 2.28)],
                  [(-0.1, 2.28), (-0.1, 2.95), (0.7, 2.95), (1.25, 2.28)]],
         seams=[[(-1.85, 0.8), (-1.85, 3.0)], [(-0.2, 0.8), (-0.2, 3.0)], [(1.4, 0.8), (1.4, 2.1)]],
         handles=[(-1.55, 1.95), (0.1, 1.95)], head=(3.6, 1.72), tail=(-3.72, 1.8),
         bands=[(1.62, 1.72, "#f2e2b0")],
         extras=[("spare", shape("ellipse", "#2b2f36", width=1.1, height=1.1, x=-3.82, y=1.75, segments=32), "back"),
                 ("spare_rim", shape("ellipse", "#c9d3dc", stroke=0.03, width=0.5, height=0.5, x=-3.98, y=1.75,
                                     segments=20), "back"),
                 ("rack", shape("rect", "#3a424c", width=3.6, height=0.12, radius=0.05, x=-1.5, y=3.32), "back"),
                 ("rack_a", shape("rect", "#3a424c", stroke=False, width=0.08, height=0.2, x=-3.1, y=3.2), "back"),
                 ("rack_b", shape("rect", "#3a424c", stroke=False, width=0.08, height=0.2, x=0.1, y=3.2), "back")],
         dirt=["leaves", "rust"]),
    # 6: a red pickup with a flat front tyre and a dusty bed.
    dict(name="vehicle_6", kind="pickup", seed=16, floor=0.5, wheels=(-2.5, 2.5), wheel_r=0.66,
         paint="#e2463b", paint_dark="#b32f27", paint_light="#ff8a75", rim="#dfe6ec",
         top=[(-3.78, 0.5), (-3.85, 0.9), (-3.82, 1.78), (-3.65, 1.84), (-0.78, 1.84), (-0.72, 2.85), (-0.5, 3.0),
              (0.65, 3.0), (0.9, 2.85), (1.55, 2.0), (3.5, 1.85), (3.8, 1.5), (3.85, 0.9), (3.76, 0.5)],
         windows=[[(-0.5, 2.08), (-0.5, 2.84), (0.6, 2.84), (1.3, 2.08)]],
         seams=[[(-0.74, 0.62), (-0.74, 1.82)], [(1.45, 0.62), (1.45, 2.0)]],
         handles=[(-0.25, 1.72)], head=(3.62, 1.6), tail=(-3.78, 1.55),
         bands=[(1.2, 1.32, WHITE)],
         extras=[("bed_rail", shape("rect", "#8c2a25", width=2.95, height=0.1, radius=0.04, x=-2.28, y=1.8), "front"),
                 ("ladder", shape("rect", "#c9d3dc", width=2.6, height=0.1, radius=0.04, x=-2.1, y=2.1,
                                  rotation=4), "back")],
         dirt=["flat", "dust"]),
    # 7: a purple sports coupe with dents and scratches.
    dict(name="vehicle_7", kind="sports", seed=17, floor=0.42, wheels=(-2.5, 2.45), wheel_r=0.6,
         paint="#8a4fff", paint_dark="#6433cc", paint_light="#b894ff", rim="#ffd23f",
         top=[(-3.75, 0.42), (-3.82, 0.8), (-3.78, 1.4), (-3.5, 1.55), (-2.6, 1.62), (-1.45, 2.1), (-0.8, 2.2),
              (0.2, 2.18), (1.2, 1.7), (3.3, 1.2), (3.82, 0.95), (3.84, 0.62), (3.76, 0.42)],
         windows=[[(-1.62, 1.7), (-1.1, 2.06), (-0.75, 2.1), (-0.75, 1.7)],
                  [(-0.55, 1.7), (-0.55, 2.1), (0.15, 2.06), (0.92, 1.68)]],
         seams=[[(-1.55, 0.55), (-1.6, 1.64)], [(0.98, 0.55), (1.02, 1.66)]],
         handles=[(-1.15, 1.4)], head=(3.52, 1.05), tail=(-3.74, 1.36),
         bands=[(0.92, 1.0, WHITE), (1.06, 1.14, WHITE)],
         extras=[("wing", shape("polygon", "#262b33", points=pts((-3.92, 1.86), (-3.05, 1.86), (-2.98, 1.96),
                                                                 (-3.86, 2.0))), "back"),
                 ("wing_post", shape("rect", "#262b33", stroke=False, width=0.1, height=0.35, x=-3.35, y=1.7), "back"),
                 ("intake", shape("polygon", "#262b33", points=pts((-1.4, 0.85), (-0.5, 0.9), (-0.55, 1.15),
                                                                   (-1.3, 1.08))), "front")],
         dirt=["dents"]),
    # 8: a white ambulance with dead lamps and dents; level 8 fits it out.
    dict(name="vehicle_8", kind="ambulance", seed=18, floor=0.5, wheels=(-2.5, 2.55), wheel_r=0.64,
         paint="#f4f7fa", paint_dark="#c9d3dc", paint_light="#ffffff", rim="#c9d3dc",
         top=[(-3.8, 0.5), (-3.88, 0.9), (-3.86, 3.3), (-3.7, 3.45), (1.05, 3.45), (1.15, 3.3), (1.2, 2.95),
              (1.65, 2.9), (2.55, 2.0), (3.5, 1.85), (3.82, 1.5), (3.86, 0.9), (3.78, 0.5)],
         windows=[[(1.35, 2.02), (1.35, 2.78), (1.6, 2.78), (2.35, 2.02)],
                  [(-0.95, 2.5), (-0.95, 3.05), (0.3, 3.05), (0.3, 2.5)]],
         seams=[[(-1.1, 0.65), (-1.1, 3.2)], [(0.45, 0.65), (0.45, 3.2)], [(1.18, 0.65), (1.18, 2.9)]],
         handles=[(0.2, 1.8), (1.5, 1.8)], head=(3.6, 1.55), tail=(-3.84, 2.0),
         bands=[(1.4, 1.68, "#e8453c"), (1.76, 1.84, "#e8453c")],
         extras=[("cross_bg", shape("ellipse", WHITE, width=1.3, height=1.3, x=-2.3, y=2.55, segments=32), "front"),
                 ("cross_a", shape("rect", "#e8453c", stroke=False, width=0.9, height=0.3, x=-2.3, y=2.55), "front"),
                 ("cross_b", shape("rect", "#e8453c", stroke=False, width=0.3, height=0.9, x=-2.3, y=2.55), "front")],
         dirt=["lights", "dents"]),
    # 9: a pink ice-cream truck with a serving hatch, stickers, leaves and dust.
    dict(name="vehicle_9", kind="ice-cream truck", seed=19, floor=0.5, wheels=(-2.5, 2.55), wheel_r=0.64,
         paint="#ff9ec4", paint_dark="#e0709e", paint_light="#ffd0e4", rim="#ffffff",
         top=[(-3.8, 0.5), (-3.88, 0.9), (-3.86, 2.9), (-3.65, 3.05), (0.8, 3.05), (1.15, 2.96), (1.7, 2.88),
              (2.5, 2.0), (3.5, 1.85), (3.82, 1.5), (3.86, 0.9), (3.78, 0.5)],
         windows=[[(1.32, 2.02), (1.32, 2.72), (1.62, 2.72), (2.28, 2.02)],
                  [(-2.6, 1.88), (-2.6, 2.62), (-0.4, 2.62), (-0.4, 1.88)]],
         seams=[[(1.2, 0.62), (1.2, 2.92)]], handles=[(1.5, 1.75)], head=(3.6, 1.55), tail=(-3.84, 1.9),
         bands=[(0.95, 1.25, "#7fe0c4")],
         extras=[("cone", shape("polygon", "#e9b96e", points=pts((-1.78, 3.42), (-1.22, 3.42), (-1.5, 2.92))), "back"),
                 ("scoop", shape("ellipse", "#ff6fae", width=0.62, height=0.5, x=-1.5, y=3.55, segments=24), "back"),
                 ("cherry", shape("ellipse", "#e8453c", width=0.16, height=0.16, x=-1.42, y=3.86, segments=12), "back"),
                 ("counter", shape("rect", WHITE, width=2.5, height=0.12, radius=0.05, x=-1.5, y=1.8), "front")]
         + _awning(-2.75, -0.25, 2.78),
         dirt=["stickers", "leaves", "dust"]),
]
