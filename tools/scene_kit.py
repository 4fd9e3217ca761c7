"""The building blocks of the scene and level files that tools/make_scenes.py writes: scene
objects, UI rectangles, images, labels and buttons, particles, and the pieces the level templates
share (water and foam jets, tools, trails, wash steps, the lift, looks, hide points, hand tools,
areas, filler steps). UI units are reference pixels of a 1080x1920 canvas (y up); world units are
the camera's.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
NAVY = "#1d2a36"
WHITE = "#ffffff"
# The sorting layers (SortingLayer in src/engine/render/renderable.hpp): the world, the background
# canvas included, draws on the default layer 0; every UI canvas, and the confetti that celebrates
# over the panels, on the UI layer above it, whatever the world's sorting orders.
UI_LAYER = 100


def ui_canvas(order=0):
    """A UI canvas: on the UI layer, above every world renderer."""
    c = {"type": "Canvas", "sortingLayer": UI_LAYER}
    if order:
        c["sortingOrder"] = order
    return c


def obj(name, components=None, children=None, active=True, position=None, rotation=None, scale=None,
        transform=None, tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    if transform is not None:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), amin=None, amax=None):
    r = {"type": "RectTransform", "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = list(amin), list(amax)
    else:
        r["anchor"] = list(anchor)
    return r


def stretch(margin=0):
    return rect(amin=(0, 0), amax=(1, 1), size=(-2 * margin, -2 * margin))


def ui(name, r, components=None, children=None, active=True, scale=None):
    return obj(name, components, children, active=active, transform=r, scale=scale)


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "sprites/" + sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(t, size=56, color=WHITE, align="MiddleCenter", effect=None):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align}
    if effect:
        c["effect"] = effect
    return c


def button():
    return {"type": "Button"}


def label(name, t, r, size=56, color=WHITE, align="MiddleCenter"):
    return ui(name, r, [text(t, size, color, align)])


def big_button(name, sprite, caption, r, active=True, children=None, caption_size=72):
    kids = list(children or [])
    kids.append(label("Caption", caption, stretch(), caption_size))
    return ui(name, r, [image(sprite), button()], kids, active=active)


# --- particles ------------------------------------------------------------------------------------

def confetti(sorting):
    return {"type": "ParticleSystem", "sortingLayer": UI_LAYER, "sortingOrder": sorting, "playOnAwake": False, "loop": False, "duration": 2.0,
            "rateOverTime": 0, "bursts": [{"time": 0, "minCount": 70, "maxCount": 90}],
            "startLifetimeMin": 1.8, "startLifetimeMax": 2.6, "startSpeedMin": 7, "startSpeedMax": 13,
            "startSizeMin": 0.18, "startSizeMax": 0.32, "startRotationMin": 0, "startRotationMax": 360,
            "angularVelocityMin": -360, "angularVelocityMax": 360, "gravityModifier": 0.45, "drag": 0.8,
            "startColor": "#ff4b5c", "startColor2": "#4fb6f2", "angle": 25, "simulationSpace": 1,
            "spritePath": "sprites/ui/white.svg", "pixelsPerUnit": 40,
            "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 0.8, "color": [1, 1, 1, 1]},
                                  {"t": 1, "color": [1, 1, 1, 0]}]}


def sparkle_burst(sorting=20, count=12):
    return {"type": "ParticleSystem", "sortingOrder": sorting, "playOnAwake": False, "loop": False, "duration": 1.0,
            "rateOverTime": 0, "bursts": [{"time": 0, "minCount": count, "maxCount": count}],
            "shape": 1, "angle": 180, "radius": 0.2,
            "startLifetimeMin": 0.5, "startLifetimeMax": 0.9, "startSpeedMin": 2, "startSpeedMax": 4,
            "startSizeMin": 0.15, "startSizeMax": 0.3, "startColor": "#fff6b0", "startColor2": "#ffcc29",
            "drag": 2.0, "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0}]}


# --- Level 1 --------------------------------------------------------------------------------------

def water_fx(name, position, rotation, color1, color2, speed, size, rate=140, local=True, life=(0.22, 0.3),
             end_alpha=0.2):
    """A jet from a nozzle. The hoses' jets (water_jets) end their mean travel (mean speed x mean
    lifetime) on the tool's origin, the point the wash counts, and keep most of their colour to the
    end (end_alpha 0.6), so the water visibly lands where it cleans."""
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": 25, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": rate, "angle": 9, "radius": 0.05,
                       "startLifetimeMin": life[0], "startLifetimeMax": life[1], "startSpeedMin": speed,
                       "startSpeedMax": speed * 1.2, "startSizeMin": size, "startSizeMax": size * 1.6,
                       "startColor": color1, "startColor2": color2, "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 0.6}, {"t": 1, "size": 1.4}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, end_alpha]}]}],
               position=position, rotation=rotation)


def tool(name, sprite, ppu, fx, start=(2.2, -20)):
    # The tool's pivot is where it cleans; the nozzle sits up and to the right and sprays down onto it.
    return obj(name, None, [
        obj("Nozzle", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/" + sprite, "pixelsPerUnit": ppu,
                        "sortingOrder": 30}], position=(1.25, 1.3)),
        obj("Bound1", position=(-0.3, -0.3)),
        obj("Bound2", position=(2.3, 2.0)),
        obj("Hand", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/hand.svg", "pixelsPerUnit": 150,
                      "sortingOrder": 35}], position=(0.4, -0.9), active=False),
    ] + fx, position=start)


def trail(name, color):
    # A wet streak behind the tool: full width and colour at the newest point, thinning and fading
    # out towards the oldest, so a long sweep reads as a streak and not as a beam of light.
    tail = color[:7] + "00"
    return obj(name, [{"type": "LineRenderer", "sortingOrder": 12, "startWidth": 0.15, "endWidth": 0.5,
                       "startColor": tail, "endColor": color, "useWorldSpace": True, "positions": []}])


def wash_step(pipe, n_fx, sound, finish, trail_name, optionSprites=True, root="Level1"):
    s = {"pipe": root + "/" + pipe, "bound1": "%s/%s/Bound1" % (root, pipe), "bound2": "%s/%s/Bound2" % (root, pipe),
         "cleanThreshold": 0.8, "linePreset": root + "/" + trail_name,
         "washVFX": ["%s/%s/FX%d" % (root, pipe, i) for i in range(n_fx)],
         "handTUT": "%s/%s/Hand" % (root, pipe), "soundvfx": "synth:" + sound, "finishAnim": finish}
    if optionSprites:
        s["optionSprites"] = ["sprites/tools/nozzle_1.svg", {"asset": "sprites/tools/nozzle_2.svg"},
                              {"asset": "sprites/tools/nozzle_3.svg"}]
    return s


# The pieces every level's car bay shares.
def water_jets():
    """The hose's three jets, one per water strength."""
    # 1.17 units from the nozzle to the origin: the faster the water, the shorter each drop lives.
    return [water_fx("FX0", (0.42, 1.12), 163, "#cdeeffdd", "#7fd0ffcc", 4.5, 0.16, life=(0.2, 0.27), end_alpha=0.6),
            water_fx("FX1", (0.42, 1.12), 163, "#b3e4ffee", "#4fb6f2dd", 5.5, 0.22, 190, life=(0.165, 0.22), end_alpha=0.6),
            water_fx("FX2", (0.42, 1.12), 163, "#9fdcffff", "#2f8fe0ee", 6.5, 0.3, 240, life=(0.14, 0.187), end_alpha=0.6)]


def foam_jet():
    """The foam gun's one jet."""
    return [water_fx("FX0", (0.42, 1.12), 163, "#ffffffff", "#ffe3f4ff", 4.0, 0.35, 120)]


def lift():
    return obj("Lift", [{"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/lift.json", "sortingOrder": 5}],
               position=(0, -4.1))


def look(name, skeleton, sorting, anim=None, active=True):
    """A skeleton showing one look of the car (or its cabin); with anim it starts looping it."""
    c = {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/" + skeleton}
    if anim is not None:
        c.update({"AnimationName": anim, "loop": True})
    c["sortingOrder"] = sorting
    return obj(name, [c], active=active)


def vehicle_looks(skeleton):
    """The vehicle's current look, starting dirty, and behind it the finished one. There is no
    per-pixel mask to reveal the finished look along a trail, so it only holds the look a step is
    heading for."""
    return [look("Body", skeleton, 10, "idle_dirty"), look("Finish", skeleton, 9, active=False)]


def cabin_looks(skeleton):
    """The cabin seen through the open door: the current look and, behind it, the finished one."""
    return [look("InCar", skeleton, 10, "idle_dirty", active=False), look("InCarFinish", skeleton, 9, active=False)]


def shiny(y):
    """The sparkles over a clean car, off until the car is clean."""
    return obj("Shiny", [dict(sparkle_burst(sorting=28, count=30), radius=3.0, loop=True, rateOverTime=12,
                              duration=2.0)], position=(0, y), active=False)


def drop_foam(radius, y):
    """The foam that drips off the car while it is foamed. The level stops it when the rinse is done
    and the drops already out live on, so they are short-lived, fall and fade: 0.3 s after the rinse
    only a few faint ones are still falling, none floats over the clean car for long."""
    return obj("DropFoam", [{"type": "ParticleSystem", "sortingOrder": 14, "playOnAwake": False, "loop": True,
                             "duration": 1.0, "rateOverTime": 14, "shape": 1, "angle": 180,
                             "radius": radius, "startSpeedMin": 0, "startSpeedMax": 0.1,
                             "startLifetimeMin": 0.45, "startLifetimeMax": 0.7, "startSizeMin": 0.2,
                             "startSizeMax": 0.35, "gravityModifier": 0.4, "startColor": "#ffffff",
                             "startColor2": "#fbe9ff", "simulationSpace": 1,
                             "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 0.4, "color": [1, 1, 1, 1]},
                                                   {"t": 1, "color": [1, 1, 1, 0]}]}],
               position=(0, y), active=False)


def wash_trails():
    """The wash's trails: the hose's, the foam gun's and the rinse's."""
    return [trail("Trail1", "#8fd6ff55"), trail("Trail2", "#ffffffbb"), trail("Trail3", "#8fd6ff55")]


def wash_tools(water, foam):
    """The hose, the foam gun and the rinse hose (a copy of the hose's jets)."""
    return [tool("Hose", "nozzle_1.svg", 170, water), tool("FoamGun", "foam_gun.svg", 170, foam),
            tool("Hose2", "nozzle_1.svg", 170, [dict(w) for w in water])]


def hide_points(car_y):
    """Where the tools go to hide off screen: above, below, left and right of the car."""
    return [obj("UpHide", position=(0, 15)), obj("DownHide", position=(0, -20)),
            obj("LeftHide", position=(-15, car_y)), obj("RightHide", position=(15, car_y))]


def car_refs(root, in_car=False):
    """The level's references to its car: the collider, the current and the finished look (and,
    with in_car, the cabin's two looks), and the clean matrix's size."""
    refs = {"car": {"ref": root + "/Car", "component": "PolygonCollider2D"},
            "currentPhase": root + "/Car/Body", "finishPhase": root + "/Car/Finish"}
    if in_car:
        refs.update({"currentPhaseInCar": root + "/Car/InCar", "finishPhaseInCar": root + "/Car/InCarFinish"})
    refs.update({"matrixRow": 12, "matrixCol": 24})
    return refs


def hide_refs(root):
    return {"upHidePos": root + "/UpHide", "downHidePos": root + "/DownHide",
            "leftHidePos": root + "/LeftHide", "rightHidePos": root + "/RightHide"}


# --- Level 2 --------------------------------------------------------------------------------------

L2 = "Level2"


def sprite_child(name, sprite, ppu, position, sorting=30, flip=False, active=True):
    c = {"type": "SpriteRenderer", "spritePath": "sprites/tools/" + sprite, "pixelsPerUnit": ppu,
         "sortingOrder": sorting}
    if flip:
        c["flipX"] = True
    return obj(name, [c], position=position, active=active)


def hand_tool(name, sprite, ppu, offset, bounds, fx, start=(2.0, -20), flip=False, extra=None):
    """A tool that works where its origin is: its picture (the first child) sits at `offset` from
    that point, Bound1 and Bound2 are the picture's lower-left and upper-right corners."""
    (x0, y0), (x1, y1) = bounds
    return obj(name, extra, [
        sprite_child("Image", sprite, ppu, offset, flip=flip),
        obj("Bound1", position=(x0, y0)),
        obj("Bound2", position=(x1, y1)),
        obj("Hand", [{"type": "SpriteRenderer", "spritePath": "sprites/tools/hand.svg", "pixelsPerUnit": 150,
                      "sortingOrder": 35}], position=(0.45, -0.85), active=False),
    ] + fx, position=start)


def specks(name, color1, color2, size=0.08, rate=40, speed=(0.4, 1.2), gravity=0.0, lifetime=(0.4, 0.7),
           position=(0, 0), radius=0.35, sorting=26):
    """Bits that fly off where a tool rubs: foam, dust, filler crumbs, paint mist."""
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": sorting, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": rate, "shape": 1, "angle": 180, "radius": radius,
                       "startLifetimeMin": lifetime[0], "startLifetimeMax": lifetime[1],
                       "startSpeedMin": speed[0], "startSpeedMax": speed[1],
                       "startSizeMin": size, "startSizeMax": size * 1.8, "gravityModifier": gravity, "drag": 1.0,
                       "startColor": color1, "startColor2": color2, "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0.3}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}]}],
               position=position)


def sparks(name):
    return obj(name, [{"type": "ParticleSystem", "sortingOrder": 31, "playOnAwake": False, "loop": True,
                       "duration": 1.0, "rateOverTime": 90, "shape": 1, "angle": 70, "radius": 0.05,
                       "startLifetimeMin": 0.25, "startLifetimeMax": 0.5, "startSpeedMin": 2.5, "startSpeedMax": 5.0,
                       "startSizeMin": 0.05, "startSizeMax": 0.11, "gravityModifier": 0.6,
                       "startColor": "#fff3b0", "startColor2": "#ff9a2b", "simulationSpace": 1,
                       "sizeOverLifetime": [{"t": 0, "size": 1}, {"t": 1, "size": 0.2}],
                       "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 0.6, 0.3, 0]}]}])


def area(name, points):
    """A trigger over the part of the vehicle that a step works on (a child of the car, so it rides the lift)."""
    return obj(name, [{"type": "PolygonCollider2D", "isTrigger": True, "points": points}])


def box(x0, y0, x1, y1):
    return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]


def filler_step(tool, area_name, trail_name, finish, radius, cols, rows, sound, icon, ppu, inside=False, trowel=False,
                vfx=True):
    t = L2 + "/" + tool
    s = {"finishAnim": finish, "optionSprites": [{"asset": "sprites/tools/" + icon, "pixelsPerUnit": ppu}],
         "iconTool": {"ref": t + "/Image", "component": "SpriteRenderer"},
         "fillArea": {"ref": L2 + "/Car/" + area_name, "component": "PolygonCollider2D"},
         "filler": t, "bound1": t + "/Bound1", "bound2": t + "/Bound2",
         "fillRadius": radius, "matrixCol": cols, "matrixRow": rows, "linePreset": L2 + "/" + trail_name,
         "fillVFX": [t + "/FX0"] if vfx else [], "handTUT": t + "/Hand", "soundUse": "synth:" + sound}
    if inside:
        s["isNotTrueView"] = True
    if trowel:
        s["isTrowelTool"] = True
        s["filler2"] = L2 + "/FillerTin"
    return s


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
