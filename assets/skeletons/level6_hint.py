"""Level 6's pump hint (pump_hint_6.json): a hand that presses the floor pump's T handle.

Origin at the handle's grip; the hand's fingertips rest on the grip from above. Both animations
loop; the pump step shows the hint before the first stroke (the template starts pump_1) and
between the first and the second stroke (the step plays pump_2; tire3 is the same press, for the
step's name outside this level):
    pump_1   1.0 s: the hand pushes the grip down and lets it up, a ring pulses under it
    pump_2   0.7 s: two quick pushes, the ring pulsing with each
"""
from skel_common import EASE, EASE_OUT, Rig, shape, pts, round_corners, key

SKIN, SKIN_DARK = "#ffe0c2", "#e8b48e"


def pump_hint():
    g = Rig()
    g.bone("root")
    g.bone("ring", "root")
    g.bone("hand", "root")
    g.slot("ring", "ring", {"ring": shape("ellipse", "#ffffff00", stroke=0.06, width=1.1, height=0.36,
                                          segments=28)}, color="#ffffffff")
    palm = round_corners([(-0.34, 0.12), (0.34, 0.12), (0.38, 0.62), (-0.3, 0.66)], 0.14)
    g.slot("palm", "hand", {"palm": shape("polygon", SKIN, points=pts(*palm))})
    for i, x in enumerate((-0.24, -0.08, 0.08, 0.24)):
        g.slot("finger_%d" % i, "hand", {"finger_%d" % i: shape("rect", SKIN, width=0.15, height=0.3, radius=0.07,
                                                               x=x, y=0.13)})
    g.slot("thumb", "hand", {"thumb": shape("rect", SKIN, width=0.14, height=0.34, radius=0.07, x=-0.4, y=0.38,
                                            rotation=-35)})
    g.slot("cuff", "hand", {"cuff": shape("rect", "#4fb6f2", width=0.6, height=0.24, radius=0.08, x=0.04, y=0.78)})
    g.slot("crease", "hand", {"crease": shape("rect", SKIN_DARK, stroke=False, width=0.4, height=0.04, radius=0.02,
                                              x=0.0, y=0.32)})

    def press(times, down, length):
        hand = [key(0, y=0.25, curve=EASE)]
        ring_s = [key(0, x=0.4, y=0.4)]
        ring_a = [key(0, color="#ffffff00")]
        for t in times:
            hand += [key(t, y=0.25, curve=EASE), key(t + down, y=-0.05, curve=EASE), key(t + down * 2, y=0.25, curve=EASE)]
            ring_s += [key(t + down, x=0.4, y=0.4, curve=EASE_OUT), key(t + down * 2.2, x=1.1, y=1.1)]
            ring_a += [key(t + down, color="#ffffffe6", curve=EASE_OUT), key(t + down * 2.2, color="#ffffff00")]
        hand.append(key(length, y=0.25))
        ring_a.append(key(length, color="#ffffff00"))
        return {"bones": {"hand": {"translate": hand}, "ring": {"scale": ring_s}},
                "slots": {"ring": {"color": ring_a}}}

    anims = {"pump_1": press([0.15], 0.25, 1.0), "pump_2": press([0.05, 0.35], 0.14, 0.7)}
    anims["tire3"] = press([0.05, 0.35], 0.14, 0.7)
    return g.doc("pump_hint_6", 1.1, 1.0, anims)
