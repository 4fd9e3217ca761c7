"""Builds a customer vehicle skeleton from a profile: body, glass, lights, wheels, extras, dirt.

A profile (see vehicle_profiles.py) is a dict:
    name, length, height       notes for authors (the skeleton's size)
    top                        the body outline from the rear bottom corner over the roof to the front
                               bottom corner, x rising at the ends; the bottom edge is added at `floor`
    floor                      y of the body's lower edge (the sill)
    wheels, wheel_r            the axle x positions and the tyre radius (axles at y = wheel_r)
    paint, paint_dark, paint_light, rim
    windows                    polygons in body space; seams: lines [(x0, y0), (x1, y1)]
    handles, head, tail        door handles, headlight and tail light centres
    bands                      (y0, y1, colour): stripes clipped to the body
    extras                     (name, attachment, "back" | "front"): roof signs, ladders, crosses...
    dirt                       which dirty layers it wears: mud dust rust dents cracks stickers leaves
                               flat lights
Bones: root > shadow, body > (all body parts), wheel_rear/front > rim_*, puff_* (exhaust smoke).
Every vehicle gets "in" (driving in, looping) and "b1" (arrive and settle); the dirty layers are
its setup pose. Level 1's vehicle adds its wash states in level1_wash.py.
"""
import math
import random

from skel_common import EASE, EASE_OUT, Rig, pts, shape, notch, key, chaikin, clip_y, circle, star, round_corners
from vehicle_dirt import DirtLayers, body_top_at, wheel_clear

TYRE = "#2b2f36"
TYRE_SIDE = "#3c424b"
CHROME = "#e6edf2"
GLASS = "#a5dcf2"
GLASS_DEEP = "#7cc3e3"
ARCH = "#20252b"

class Vehicle(DirtLayers):
    def __init__(self, p):
        self.p = p
        p.setdefault("arch_r", p["wheel_r"] + 0.13)
        self.rig = Rig()
        self.body = chaikin(p["top"] + [(p["top"][-1][0], p["floor"]), (p["top"][0][0], p["floor"])], 2)
        self.rnd = random.Random(p["seed"])
        self.dirt = {}  # layer name -> slot names (for animations)
        self.shines = []
        self.sparkles = []

    # --- placement helpers ---
    def spots(self, count, r_range, y_range=(0.15, 0.85), seed=0, margin=0.35):
        """Deterministic spots on the body side: (x, y, r), kept off the arches and inside the outline."""
        rnd = random.Random(self.p["seed"] * 100 + seed)
        x0, x1 = self.body_min_x() + margin, self.body_max_x() - margin
        out = []
        tries = 0
        while len(out) < count and tries < 400:
            tries += 1
            r = rnd.uniform(*r_range)
            # Stratified along the body: spot k looks in the k-th strip first, so dirt spreads out.
            k = len(out) if tries < 200 else rnd.randrange(count)
            x = rnd.uniform(x0 + (x1 - x0) * k / count, x0 + (x1 - x0) * (k + 1) / count)
            x = min(max(x, x0 + r), x1 - r)
            top = min(body_top_at(self.body, x - r), body_top_at(self.body, x + r), body_top_at(self.body, x))
            lo, hi = self.p["floor"] + r * 0.7, top - r * 0.9
            if hi <= lo:
                continue
            y = lo + (hi - lo) * rnd.uniform(*y_range)
            if not wheel_clear(self.p, x, y, r):
                continue
            if any(math.hypot(x - a, y - b) < (r + c) * 0.8 for a, b, c in out):
                continue
            out.append((x, y, r))
        return out

    def body_min_x(self):
        return min(x for x, _ in self.body)

    def body_max_x(self):
        return max(x for x, _ in self.body)

    # --- parts ---
    def build(self, extra_layers=None):
        """Builds every part; `extra_layers(self)` adds layers between the dirt and the shine."""
        p, g = self.p, self.rig
        g.bone("root")
        g.bone("shadow", "root")
        g.bone("body", "root")
        g.bone("glass", "body")
        g.bone("lights", "body")
        g.bone("dirt", "body")
        g.bone("clean", "body")
        ex = self.body_min_x() + 0.25
        g.bone("exhaust", "body", x=ex, y=p["floor"] + 0.08)
        for i in range(3):
            g.bone("puff_%d" % i, "root", x=ex - 0.3, y=p["floor"] + 0.1)
        for side, wx in zip(("rear", "front"), p["wheels"]):
            flat = "flat" in p["dirt"] and side == "front"
            g.bone("wheel_" + side, "root", x=wx, y=p["wheel_r"] - (0.24 if flat else 0.0))
            g.bone("rim_" + side, "wheel_" + side)

        length = self.body_max_x() - self.body_min_x()
        g.slot("shadow", "shadow", {"shadow": shape("ellipse", "#0000003a", stroke=False, width=length + 0.4,
                                                    height=0.44, y=0.02)})
        for i in range(3):
            g.slot("puff_%d" % i, "puff_%d" % i, {"puff": shape("ellipse", "#dfe4e8", stroke=0.04, width=0.36,
                                                                  height=0.3, segments=16)}, color="#ffffff00")
        g.slot("exhaust", "exhaust", {"exhaust": shape("rect", "#6d7780", width=0.44, height=0.14, radius=0.06,
                                                       x=-0.18)})
        for name, att, layer in p.get("extras", []):
            if layer == "back":
                g.slot(name, "body", {name: att})
        g.slot("body", "body", {"body": shape("polygon", p["paint"], points=pts(*self.body))})
        # Shading: a darker skirt, a lighter shoulder, then the colour bands.
        g.slot("skirt", "body", {"skirt": shape("polygon", p["paint_dark"], stroke=False,
                                                points=pts(*clip_y(self.body, hi=p["floor"] + 0.32)))})
        for i, (y0, y1, col) in enumerate(p.get("bands", [])):
            g.slot("band_%d" % i, "body", {"band_%d" % i: shape("polygon", col, stroke=False,
                                                                points=pts(*clip_y(self.body, y0, y1)))})
        belt = min(y for w in p["windows"] for _, y in w) - 0.16
        g.slot("gloss", "body", {"gloss": shape("polygon", p["paint_light"], stroke=False,
                                                points=pts(*clip_y(self.body, belt - 0.1, belt)))})
        for i, (a, b) in enumerate(p.get("seams", [])):
            ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            g.slot("seam_%d" % i, "body", {"seam_%d" % i: shape(
                "rect", p["paint_dark"], stroke=False, width=math.hypot(b[0] - a[0], b[1] - a[1]), height=0.05,
                x=(a[0] + b[0]) / 2, y=(a[1] + b[1]) / 2, rotation=ang)})
        for i, w in enumerate(p["windows"]):
            poly = round_corners(w, 0.14)
            g.slot("window_%d" % i, "glass", {"window_%d" % i: shape("polygon", GLASS, points=pts(*poly))})
            # The lower part of each pane is darker: the inside of the cabin shows through.
            lo_y = min(y for _, y in poly)
            g.slot("window_deep%d" % i, "glass", {"window_deep%d" % i: shape(
                "polygon", GLASS_DEEP, stroke=False,
                points=pts(*clip_y(poly, hi=lo_y + (max(y for _, y in poly) - lo_y) * 0.32)))})
            # A fixed glint on every pane: glass always looks like glass.
            xs = [x for x, _ in w]
            ys = [y for _, y in w]
            cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
            h = (max(ys) - min(ys)) * 0.7
            g.slot("glint_%d" % i, "glass", {"glint_%d" % i: shape(
                "rect", "#ffffff80", stroke=False, width=0.11, height=h, radius=0.05, x=cx - 0.12 + 0.05 * i,
                y=cy, rotation=-28)})
        # The door mirror sits at the foot of the front-most pane.
        front = max(p["windows"], key=lambda w: max(x for x, _ in w))
        mx = max(x for x, _ in front) - 0.12
        my = min(y for _, y in front) + 0.06
        g.slot("mirror", "body", {"mirror": shape("polygon", p["paint_dark"], points=pts(
            (mx - 0.12, my - 0.1), (mx + 0.24, my - 0.07), (mx + 0.27, my + 0.14), (mx - 0.1, my + 0.17)))})
        for i, (x, y) in enumerate(p.get("handles", [])):
            g.slot("handle_%d" % i, "body", {"handle_%d" % i: shape("rect", CHROME, stroke=0.03, width=0.32,
                                                                    height=0.08, radius=0.04, x=x, y=y)})
        hx, hy = p["head"]
        tx, ty = p["tail"]
        g.slot("tail", "lights", {"tail": shape("rect", "#ff3b3b", width=0.18, height=0.36, radius=0.07, x=tx, y=ty),
                                  "tail_missing": shape("rect", "#2a2f36", width=0.18, height=0.36, radius=0.07,
                                                        x=tx, y=ty)},
               setup="tail_missing" if "lights" in p["dirt"] else "tail")
        head = pts((hx - 0.26, hy - 0.1), (hx + 0.2, hy - 0.12), (hx + 0.16, hy + 0.11), (hx - 0.22, hy + 0.09))
        g.slot("head", "lights", {"head": shape("polygon", "#fff6c8", points=head),
                                  "head_missing": shape("polygon", "#2a2f36", points=head)},
               setup="head_missing" if "lights" in p["dirt"] else "head")
        g.slot("head_glow", "lights", {"head_glow": shape("ellipse", "#fff2a860", stroke=False, width=0.95,
                                                          height=0.45, x=hx + 0.45, y=hy)}, setup="")
        fb = p["floor"] + 0.14
        g.slot("bumper_rear", "body", {"bumper_rear": shape("rect", "#4a535e", width=0.5, height=0.3, radius=0.1,
                                                            x=self.body_min_x() + 0.12, y=fb)})
        g.slot("bumper_front", "body", {"bumper_front": shape("rect", "#4a535e", width=0.5, height=0.3, radius=0.1,
                                                              x=self.body_max_x() - 0.12, y=fb)})
        for side, wx in zip(("rear", "front"), p["wheels"]):
            arch = [(wx + x, y) for x, y in notch(0.0, p["wheel_r"], p["arch_r"], p["floor"])]
            g.slot("arch_" + side, "body", {"arch_" + side: shape("polygon", ARCH, points=pts(*arch))})
        for name, att, layer in p.get("extras", []):
            if layer == "front":
                g.slot(name, "body", {name: att})
        self.wheels()
        self.add_dirt()
        if extra_layers:
            extra_layers(self)
        self.add_clean()
        return self

    def wheels(self):
        p, g = self.p, self.rig
        r = p["wheel_r"]
        for side in ("rear", "front"):
            w = "wheel_" + side
            flat = "flat" in p["dirt"] and side == "front"
            if flat:
                # The tyre sags: its lower part is squashed flat and bulges out.
                ring = [(x * (1.2 if y < 0 else 1.0), max(y, -r + 0.24)) for x, y in circle(0, 0.0, r, 40)]
                ring = [(x, y - 0.0) for x, y in ring]
                g.slot("tyre_" + side, w, {"tyre_" + side: shape("polygon", TYRE, points=pts(*chaikin(ring, 1)))})
            else:
                g.slot("tyre_" + side, w, {"tyre_" + side: shape("ellipse", TYRE, width=2 * r, height=2 * r,
                                                                  segments=40)})
            g.slot("side_" + side, w, {"side_" + side: shape("ellipse", TYRE_SIDE, stroke=False, width=1.62 * r,
                                                              height=1.62 * r, segments=36)})
            rim = "rim_" + side
            g.slot(rim, rim, {rim: shape("ellipse", p["rim"], stroke=0.04, width=1.2 * r, height=1.2 * r,
                                         segments=32)})
            spokes = [(0.5 * r * math.cos(a) * (1 if i % 2 == 0 else 0.45), 0.5 * r * math.sin(a) * (1 if i % 2 == 0 else 0.45))
                      for i, a in enumerate([2 * math.pi * k / 10 for k in range(10)])]
            g.slot("spokes_" + side, rim, {"spokes_" + side: shape("polygon", "#8794a1", stroke=False,
                                                                    points=pts(*spokes))})
            g.slot("hub_" + side, rim, {"hub_" + side: shape("ellipse", CHROME, stroke=0.03, width=0.28 * r,
                                                              height=0.28 * r, segments=16)})
            g.slot("tyre_gloss_" + side, w, {"tyre_gloss_" + side: shape(
                "polygon", "#ffffff30", stroke=False, points=pts(*[(x, y) for x, y in
                                                                    [(0.92 * r * math.cos(math.radians(a)), 0.92 * r * math.sin(math.radians(a))) for a in range(100, 161, 10)] +
                                                                    [(0.84 * r * math.cos(math.radians(a)), 0.84 * r * math.sin(math.radians(a))) for a in range(160, 99, -10)]]))})

    def layer(self, name, bone, att, color=None):
        self.rig.slot(name, bone, {name: att}, color=color)
        self.dirt.setdefault(name.split("_")[0], []).append(name)
        return name

    def add_clean(self):
        """The reward layers: gloss strips and sparkles, hidden in the setup pose (alpha 0)."""
        p, g = self.p, self.rig
        x0, x1 = self.body_min_x(), self.body_max_x()
        spots = [(x0 + (x1 - x0) * f, None) for f in (0.2, 0.5, 0.8)]
        for i, (x, _) in enumerate(spots):
            top = body_top_at(self.body, x)
            y = p["floor"] + (top - p["floor"]) * 0.62
            if not wheel_clear(p, x, y, 0.3):
                y += 0.3
            name = "shine_%d" % i
            g.slot(name, "clean", {name: shape("rect", "#ffffff", stroke=False, width=1.0, height=0.1, radius=0.05,
                                               x=x, y=y, rotation=14)}, color="#ffffff00")
            g.slot(name + "b", "clean", {name + "b": shape("rect", "#ffffff", stroke=False, width=0.5, height=0.07,
                                                           radius=0.035, x=x + 0.25, y=y - 0.16, rotation=14)},
                   color="#ffffff00")
            self.shines += [name, name + "b"]
        for i, w in enumerate(p["windows"][:3]):
            xs = [x for x, _ in w]
            ys = [y for _, y in w]
            name = "shine_glass%d" % i
            g.slot(name, "clean", {name: shape("rect", "#ffffff", stroke=False, width=0.16,
                                               height=(max(ys) - min(ys)) * 0.8, radius=0.07,
                                               x=sum(xs) / len(xs) + 0.15, y=sum(ys) / len(ys), rotation=-28)},
                   color="#ffffff00")
            self.shines.append(name)
        # The clean paint is brighter: a light sheen over the upper body.
        top = max(y for _, y in self.body)
        g.slot("shine_sheen", "clean", {"shine_sheen": shape(
            "polygon", "#ffffff30", stroke=False, points=pts(*clip_y(self.body, p["floor"] + (top - p["floor"]) * 0.45)))},
               color="#ffffff00")
        self.shines.append("shine_sheen")
        belt = min(y for w in p["windows"] for _, y in w) - 0.16
        g.slot("shine_band", "clean", {"shine_band": shape("polygon", "#ffffff", stroke=False,
                                                           points=pts(*clip_y(self.body, belt - 0.08, belt - 0.03)))},
               color="#ffffff00")
        self.shines.append("shine_band")
        rnd = random.Random(p["seed"] + 77)
        for i in range(5):
            x = x0 + 0.8 + (x1 - x0 - 1.6) * i / 4 + rnd.uniform(-0.2, 0.2)
            y = body_top_at(self.body, x) * rnd.uniform(0.55, 0.95)
            name = "sparkle_%d" % i
            g.bone(name, "clean", x=x, y=y)
            g.slot(name, name, {name: shape("polygon", "#fffbe0", stroke=False,
                                            points=pts(*star(0.42 if i % 2 == 0 else 0.3)))}, setup="")
            self.sparkles.append(name)

    def all_dirt(self):
        return [s for names in self.dirt.values() for s in names]


SPIN = 0.6  # one wheel turn while driving


def drive_bones(bounce=0.035):
    spin = [key(0, angle=0), key(SPIN / 2, angle=-180), key(SPIN, angle=-360)]
    bones = {"rim_rear": {"rotate": spin}, "rim_front": {"rotate": spin},
             "body": {"translate": [key(0, y=0, curve=EASE), key(0.15, y=bounce, curve=EASE), key(0.3, y=0, curve=EASE),
                                    key(0.45, y=bounce * 0.7, curve=EASE), key(0.6, y=0)],
                      "rotate": [key(0, angle=0.5, curve=EASE), key(0.3, angle=0.8, curve=EASE), key(0.6, angle=0.5)]}}
    for i in range(3):
        t0, k = 0.2 * i, (SPIN - 0.2 * i) / SPIN  # later puffs travel less before the loop ends
        bones["puff_%d" % i] = {"translate": [key(0, x=0, y=0), key(t0, x=0, y=0, curve=EASE_OUT),
                                              key(SPIN, x=-0.8 * k, y=0.35 * k)],
                                "scale": [key(0, x=0.4, y=0.4), key(t0, x=0.4, y=0.4), key(SPIN, x=0.4 + k, y=0.4 + k)]}
    return bones


def puff_slots():
    return {"puff_%d" % i: {"alpha": [key(0, alpha=0), key(0.2 * i, alpha=0.85), key(SPIN, alpha=0)]} for i in range(3)}


def settle_bones():
    """Arrive and settle: the wheels roll to a stop, the nose dips and springs back (0.6 s)."""
    roll = [key(0, angle=0, curve=EASE_OUT), key(0.35, angle=-120)]
    return {"rim_rear": {"rotate": roll}, "rim_front": {"rotate": roll},
            "body": {"rotate": [key(0, angle=0.5, curve=EASE_OUT), key(0.18, angle=-1.6, curve=EASE),
                                key(0.38, angle=0.6, curve=EASE), key(0.6, angle=0)],
                     "translate": [key(0, y=0.02, curve=EASE_OUT), key(0.18, y=-0.05, curve=EASE), key(0.38, y=0.015, curve=EASE),
                                   key(0.6, y=0)]}}


def idle_bones():
    """Standing with the engine running: a gentle body bounce (1.6 s)."""
    return {"body": {"translate": [key(0, y=0, curve=EASE), key(0.8, y=-0.03, curve=EASE), key(1.6, y=0)],
                     "rotate": [key(0, angle=0, curve=EASE), key(0.8, angle=-0.3, curve=EASE), key(1.6, angle=0)]}}


def base_anims():
    return {"idle": {"bones": idle_bones(), "slots": {"puff_%d" % i: {"alpha": [key(0, alpha=0)]} for i in range(3)}},
            "in": {"bones": drive_bones(), "slots": puff_slots()},
            "b1": {"bones": settle_bones(), "slots": {"puff_%d" % i: {"alpha": [key(0, alpha=0.6 if i == 0 else 0),
                                                                                 key(0.4, alpha=0)]} for i in range(3)}}}
