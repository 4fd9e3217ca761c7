"""The dirty layers of a vehicle (mixed into vehicle_kit.Vehicle): mud, dust, rust, dents and
scratches, cracked glass, stickers and leaves. Each layer's slots are recorded in `self.dirt` by
their prefix ("mud", "streak", "dust", ...) so that animations can fade them.
"""
import math
import random

from skel_common import shape, pts, blob, chaikin, clip_y, star, round_corners

MUD = ("#7a5230", "#5e3d22", "#8c6238")
DUST = ("#cdbb98", "#b9a57f")
RUST = ("#b4561f", "#8a3c14", "#d9772e")
LEAF = ("#e98a2c", "#f2b632", "#8fb13a", "#c4532d")
STICKER = ("#ff5fa2", "#4fc3f7", "#ffd740", "#7c4dff", "#69f0ae")


def body_top_at(poly, x):
    """The highest y of the body outline above x (the roof line)."""
    best = None
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i - 1], poly[i]
        if (x0 - x) * (x1 - x) <= 0 and x0 != x1:
            y = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
            best = y if best is None else max(best, y)
    return best if best is not None else 0.0


def wheel_clear(p, x, y, r):
    """True when a blob of radius r at (x, y) stays off the wheel arches."""
    return all(math.hypot(x - wx, y - p["wheel_r"]) > p["arch_r"] + r * 0.6 for wx in p["wheels"])


def darker(hex_colour, k=0.85):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def crescent(cx, cy, rx, ry, side, n=12):
    """Half an ellipse rim (the upper one for side 1, the lower for -1), thick in the middle."""
    outer = [(cx + rx * math.cos(a), cy + side * ry * math.sin(a)) for a in [math.pi * k / n for k in range(n + 1)]]
    inner = [(cx + rx * 0.9 * math.cos(a), cy + side * (ry * 0.45 * math.sin(a) + ry * 0.1)) for a in
             [math.pi * k / n for k in range(n, -1, -1)]]
    return outer + inner[1:-1] if side > 0 else list(reversed(outer)) + list(reversed(inner[1:-1]))


def soft(flat):
    """Rounds a blob given as a flat point list (one corner-cutting pass)."""
    return pts(*chaikin(list(zip(flat[0::2], flat[1::2])), 1))


class DirtLayers:
    def add_dirt(self):
        p = self.p
        kinds = p["dirt"]
        if "dust" in kinds:
            for i, (x, y, r) in enumerate(self.spots(12, (0.4, 0.75), seed=1)):
                self.layer("dust_%d" % i, "dirt", shape("polygon", DUST[i % 2] + "98", stroke=False,
                                                         points=soft(blob(x, y, r * 1.3, r, 300 + i, n=16, wobble=0.15))))
            for i, w in enumerate(p["windows"]):
                self.layer("dust_glass%d" % i, "glass", shape("polygon", DUST[0] + "8c", stroke=False,
                                                              points=pts(*round_corners(w, 0.14))))
        if "mud" in kinds:
            self.mud()
        if "rust" in kinds:
            for i, (x, y, r) in enumerate(self.spots(6, (0.22, 0.42), y_range=(0.0, 0.5), seed=2)):
                self.layer("rust_%d" % i, "dirt", shape("polygon", RUST[i % 3], stroke=False,
                                                        points=soft(blob(x, y, r * 1.2, r, 500 + i, n=14, wobble=0.3))))
                self.layer("rust_core%d" % i, "dirt", shape("polygon", RUST[1], stroke=False,
                                                            points=blob(x + 0.04, y - 0.02, r * 0.5, r * 0.4,
                                                                        520 + i, n=10, wobble=0.35)))
        if "dents" in kinds:
            for i, (x, y, r) in enumerate(self.spots(4, (0.28, 0.4), y_range=(0.3, 0.8), seed=3)):
                # A dimple: a dark crescent where the light cannot reach, a light one on the far rim.
                self.layer("dent_%d" % i, "dirt", shape("polygon", darker(p["paint_dark"]), stroke=False,
                                                        points=pts(*crescent(x, y, r * 1.3, r * 0.8, 1))))
                self.layer("dent_lip%d" % i, "dirt", shape("polygon", "#ffffff90", stroke=False,
                                                           points=pts(*crescent(x, y, r * 1.3, r * 0.8, -1))))
                self.layer("dent_crease%d" % i, "dirt", shape("rect", "#00000050", stroke=False, width=r * 1.4,
                                                              height=0.04, radius=0.02, x=x, y=y, rotation=-8))
            for i, (x, y, r) in enumerate(self.spots(5, (0.3, 0.5), y_range=(0.2, 0.9), seed=4)):
                self.layer("scratch_%d" % i, "dirt", shape("rect", "#f4f4f4b0", stroke=False, width=r * 2.2,
                                                           height=0.035, x=x, y=y, rotation=8 + 9 * (i % 3)))
        if "cracks" in kinds:
            for i, w in enumerate(p["windows"][:2]):
                xs = [x for x, _ in w]
                ys = [y for _, y in w]
                cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
                self.layer("crack_tint%d" % i, "glass", shape("polygon", "#51606e70", stroke=False,
                                                              points=pts(*round_corners(w, 0.14))))
                rnd = random.Random(700 + i)
                for k in range(7):
                    a = 360.0 * k / 7 + rnd.uniform(-15, 15)
                    ln = (max(xs) - min(xs)) * rnd.uniform(0.2, 0.34)
                    self.layer("crack_%d_%d" % (i, k), "glass", shape(
                        "rect", "#ffffffd8", stroke=False, width=ln, height=0.035,
                        x=cx + 0.5 * ln * math.cos(math.radians(a)), y=cy + 0.5 * ln * math.sin(math.radians(a)),
                        rotation=a))
                self.layer("crack_hole%d" % i, "glass", shape("polygon", "#2f3b47", stroke=0.03,
                                                              points=blob(cx, cy, 0.11, 0.09, 720 + i, n=9, wobble=0.4)))
        if "stickers" in kinds:
            for i, (x, y, r) in enumerate(self.spots(5, (0.2, 0.3), y_range=(0.35, 0.9), seed=5)):
                col = STICKER[i % len(STICKER)]
                if i % 3 == 0:
                    att = shape("polygon", col, stroke=0.04, points=pts(*[(x + a, y + b) for a, b in star(r * 1.2, 5, 0.45)]),
                                rotation=0)
                elif i % 3 == 1:
                    att = shape("ellipse", col, stroke=0.04, width=2 * r, height=2 * r, x=x, y=y, segments=24)
                else:
                    att = shape("rect", col, stroke=0.04, width=2.2 * r, height=1.4 * r, radius=0.06, x=x, y=y,
                                rotation=-10)
                self.layer("sticker_%d" % i, "dirt", att)
                self.layer("sticker_dot%d" % i, "dirt", shape("ellipse", "#ffffff", stroke=False, width=r * 0.55,
                                                              height=r * 0.55, x=x - r * 0.2, y=y + r * 0.15,
                                                              segments=12))
        if "leaves" in kinds:
            rnd = random.Random(800)
            spots = []
            for x in [self.body_min_x() + 0.6 + k * (self.body_max_x() - self.body_min_x() - 1.2) / 9 for k in range(10)]:
                spots.append((x + rnd.uniform(-0.2, 0.2), body_top_at(self.body, x) - 0.04))
            for i, (x, y) in enumerate(spots + [(s[0], s[1] * 0.55) for s in spots[1::3]]):
                ang = rnd.uniform(-60, 60)
                leaf = [(0.24 * math.cos(t) * 1.4, 0.13 * math.sin(t) * (1 if t < math.pi else 0.8)) for t in
                        [2 * math.pi * k / 14 for k in range(14)]]
                leaf[0] = (0.42, 0.0)
                self.layer("leaf_%d" % i, "dirt", shape("polygon", LEAF[i % 4], stroke=0.035, points=pts(*leaf),
                                                        x=x, y=y, rotation=ang))
                self.layer("leaf_vein%d" % i, "dirt", shape("rect", "#00000040", stroke=False, width=0.42,
                                                            height=0.025, x=x, y=y, rotation=ang))

    def mud(self):
        p = self.p
        # Thin streaks stay after the first wash; they sit under the thick mud.
        for i, (x, y, r) in enumerate(self.spots(7, (0.25, 0.45), y_range=(0.05, 0.7), seed=6)):
            self.layer("streak_%d" % i, "dirt", shape("polygon", MUD[2] + "c8", stroke=False,
                                                      points=soft(blob(x, y, r * 0.55, r * 0.35, 880 + i, n=11, wobble=0.3))))
            self.layer("streak_run%d" % i, "dirt", shape("rect", MUD[2] + "a0", stroke=False, width=0.07,
                                                         height=r * 1.2, radius=0.035, x=x + 0.05, y=max(y - r * 0.7, p["floor"] + 0.08 + r * 0.6)))
        # A splash band along the sill, flat on its lower edge.
        x0, x1 = self.body_min_x() + 0.25, self.body_max_x() - 0.25
        n = 7
        for i in range(n):
            x = x0 + (x1 - x0) * (i + 0.5) / n
            if not wheel_clear(p, x, p["floor"] + 0.3, 0.35):
                continue
            band = clip_y([(a, b) for a, b in zip(blob(x, p["floor"] + 0.25, 0.62, 0.42, 900 + i, n=16, wobble=0.25)[0::2],
                                                  blob(x, p["floor"] + 0.25, 0.62, 0.42, 900 + i, n=16, wobble=0.25)[1::2])],
                          lo=p["floor"] + 0.02)
            self.layer("mud_sill%d" % i, "dirt", shape("polygon", MUD[i % 2] + "f0", stroke=False, points=pts(*band)))
            self.layer("mud_drip%d" % i, "dirt", shape("rect", MUD[i % 2] + "f0", stroke=False, width=0.1,
                                                        height=0.34, radius=0.05, x=x + 0.22, y=p["floor"] + 0.55))
        for i, (x, y, r) in enumerate(self.spots(9, (0.26, 0.46), y_range=(0.15, 0.9), seed=7)):
            self.layer("mud_%d" % i, "dirt", shape("polygon", MUD[i % 3] + "ee", stroke=False,
                                                   points=soft(blob(x, y, r * 1.25, r, 940 + i, n=18, wobble=0.22))))
            self.layer("mud_run%d" % i, "dirt", shape("rect", MUD[i % 3] + "ee", stroke=False, width=0.12,
                                                      height=r * 1.1, radius=0.06, x=x + r * 0.3,
                                                      y=max(y - r * 0.85, p["floor"] + 0.08 + r * 0.55)))
            self.layer("mud_speck%d" % i, "dirt", shape("ellipse", MUD[1] + "ee", stroke=False, width=0.13,
                                                         height=0.11, x=x + r * 1.3, y=y + r * 0.8, segments=10))
        for i, w in enumerate(p["windows"]):
            ys = [y for _, y in w]
            self.layer("mud_glass%d" % i, "glass", shape("polygon", MUD[2] + "a0", stroke=False,
                                                         points=pts(*clip_y(round_corners(w, 0.14), hi=min(ys) + (max(ys) - min(ys)) * 0.45))))
        for side in ("rear", "front"):
            # Caked on one side of the wheel, on the rim bone, so it turns while driving.
            r = p["wheel_r"]
            self.layer("mud_wheel" + side, "rim_" + side, shape(
                "polygon", MUD[0] + "e8", stroke=False, points=blob(0.18 * r, 0.12 * r, r * 0.72, r * 0.66,
                                                                     960 + len(side), n=20, wobble=0.22)))
            self.layer("mud_wheelb" + side, "rim_" + side, shape(
                "polygon", MUD[1] + "e8", stroke=False, points=blob(-0.45 * r, -0.35 * r, r * 0.3, r * 0.26,
                                                                     970 + len(side), n=12, wobble=0.25)))
