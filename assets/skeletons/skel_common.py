"""Shared helpers of the skeleton generators: shapes, points, keys, blobs and arcs.

Every value is rounded to 3 decimals so that the generated JSON is stable from run to run.
"""
import math
import random

OUTLINE = "#1d2a36"
STROKE = 0.055

def r3(v):
    return round(v, 3)

def pts(*xy):
    out = []
    for x, y in xy:
        out += [r3(x), r3(y)]
    return out

def shape(kind, color, stroke=True, **kw):
    a = {"type": kind, "color": color}
    a.update({k: (r3(v) if isinstance(v, float) else v) for k, v in kw.items()})
    if stroke:
        a["stroke"] = {"width": STROKE if stroke is True else stroke, "color": OUTLINE}
    return a

def blob(cx, cy, rx, ry, seed, n=14, wobble=0.22):
    """A soft irregular splat, centred on (cx, cy)."""
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts(*out)

def arc(cx, cy, r, a0, a1, n=10):
    """Points on a circle from angle a0 to a1 (degrees)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]

def notch(cx, cy, r, y):
    """The arc of a wheel arch above the line y, left to right over the top."""
    a = math.degrees(math.asin((y - cy) / r))
    return arc(cx, cy, r, 180 - a, a)

def key(time, **kw):
    k = {"time": r3(time)}
    k.update(kw)
    return k

EASE = [0.42, 0.0, 0.58, 1.0]
EASE_OUT = [0.0, 0.0, 0.58, 1.0]


class Rig:
    """Collects bones, slots and default-skin attachments in order (slot order = draw order)."""

    def __init__(self):
        self.bones = []
        self.slots = []
        self.skin = {}

    def bone(self, name, parent=None, x=0.0, y=0.0, rotation=0.0, length=0.0, scaleX=1.0, scaleY=1.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
            if v:
                b[k] = r3(v)
        for k, v in (("scaleX", scaleX), ("scaleY", scaleY)):
            if v != 1.0:
                b[k] = r3(v)
        self.bones.append(b)
        return name

    def slot(self, name, bone_name, attachments, setup=None, color=None):
        s = {"name": name, "bone": bone_name}
        first = setup if setup is not None else next(iter(attachments))
        if first:
            s["attachment"] = first
        if color:
            s["color"] = color
        self.slots.append(s)
        self.skin[name] = attachments
        return name

    def doc(self, name, width, height, anims):
        return {"skeleton": {"name": name, "width": r3(width), "height": r3(height)}, "bones": self.bones,
                "slots": self.slots, "skins": {"default": self.skin}, "animations": anims}


def chaikin(points, iterations=2, closed=True):
    """Rounds the corners of a polygon (list of (x, y)) by corner cutting."""
    p = list(points)
    for _ in range(iterations):
        out = []
        n = len(p)
        for i in range(n if closed else n - 1):
            a, b = p[i], p[(i + 1) % n]
            out.append((0.75 * a[0] + 0.25 * b[0], 0.75 * a[1] + 0.25 * b[1]))
            out.append((0.25 * a[0] + 0.75 * b[0], 0.25 * a[1] + 0.75 * b[1]))
        p = out
    return p


def clip_y(points, lo=None, hi=None):
    """The part of a polygon between the lines y = lo and y = hi (Sutherland-Hodgman).

    Safe for polygons that every horizontal line crosses once (our vehicle profiles)."""
    def clip(poly, inside, cut):
        out = []
        for i in range(len(poly)):
            a, b = poly[i - 1], poly[i]
            if inside(b):
                if not inside(a):
                    out.append(cut(a, b))
                out.append(b)
            elif inside(a):
                out.append(cut(a, b))
        return out

    def at(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    p = list(points)
    if lo is not None:
        p = clip(p, lambda q: q[1] >= lo, at(lo))
    if hi is not None and p:
        p = clip(p, lambda q: q[1] <= hi, at(hi))
    return p


def clip_x(points, lo=None, hi=None):
    """The part of a polygon between the lines x = lo and x = hi."""
    sw = [(y, x) for x, y in points]
    return [(x, y) for y, x in clip_y(sw, lo, hi)]


def circle(cx, cy, r, n=24, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def star(size, points=4, inner=0.23):
    out = []
    for k in range(points * 2):
        a = math.pi * k / points + math.pi / 2
        r = size if k % 2 == 0 else size * inner
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def round_corners(points, radius, steps=4):
    """Replaces every corner of a polygon with a curve of about `radius` (quadratic, through the
    points `radius` along each edge; shorter on short edges)."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        la = math.hypot(p0[0] - p1[0], p0[1] - p1[1])
        lb = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        d = min(radius, la * 0.45, lb * 0.45)
        a = (p1[0] + (p0[0] - p1[0]) * d / la, p1[1] + (p0[1] - p1[1]) * d / la)
        b = (p1[0] + (p2[0] - p1[0]) * d / lb, p1[1] + (p2[1] - p1[1]) * d / lb)
        for k in range(steps + 1):
            t = k / steps
            out.append(((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0],
                        (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]))
    return out


def rgba(hex_colour, a):
    """A slot colour with its alpha: a colour timeline sets all four channels at once, so a slot
    that changes colour keys its alpha in the same timeline."""
    return "%s%02x" % (hex_colour, int(round(a * 255)))


def along(points, f):
    """The point a fraction f (0..1) along the polyline points, by length, as (x, y, angle of the
    segment in degrees): where a bead along a crack or a seam sits."""
    segs = list(zip(points, points[1:]))
    lens = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in segs]
    d = f * sum(lens)
    for (a, b), ln in zip(segs, lens):
        if d <= ln or (a, b) == segs[-1]:
            t = min(1.0, d / ln)
            return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        d -= ln
    return points[-1][0], points[-1][1], 0.0
