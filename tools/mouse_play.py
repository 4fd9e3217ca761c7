#!/usr/bin/env python3
"""Plays Levels 1 and 2 in the window by mouse, as a player would: real X pointer events through
xdotool, reacting to the game's trace (docs/trace.md). A QA aid for the window build, not a test.

    xvfb-run -a -s "-screen 0 1280x1024x24" tools/mouse_play.py OUT [--from-level 2]

Needs xdotool and a Release build in build/rel (BUILD_DIR overrides). Adverts are off (--ads none);
the game's own --screenshot-on shots land in OUT/shots, its trace in OUT/trace.jsonl and what the
driver did in OUT/driver.log. The tools' places are the 450x800 window's pixels, read off a window
run's screenshots, so a layout change needs them read again. A step's drag sweeps the car (or the
cabin) in rows until the step completes, or gives up after 40 s."""
import json, os, subprocess, sys, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1]
FROM = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[2] == "--from-level" else 1
GAME = os.path.join(os.environ.get("BUILD_DIR", os.path.join(ROOT, "build/rel")), "src/app/liftshine")
# Window pixels (450x800) of each step's tool when it is ready, read off a window run's screenshots:
# Level 1's three hose steps, then Level 2's hose, foam gun, sponge, vacuum, torch, trowel, pad,
# spray can and cloth.
CAR, CABIN = (57, 340, 400, 475), (50, 360, 400, 570)  # window boxes of the car on the lift and the cabin
PRESSES = [(412, 258, CAR), (370, 292, CAR), (412, 258, CAR), (412, 255, CAR), (385, 251, CABIN),
           (310, 395, CABIN), (331, 390, CABIN), (337, 410, "weld"), (275, 416, CAR), (308, 390, CAR),
           (347, 359, CAR), (310, 402, CAR)]
START, OPTION0, DONE, NO_THANKS, NEXT = (225, 455), (100, 735), (428, 502), (224, 716), (225, 662)
os.makedirs(OUT + "/data", exist_ok=True)
os.makedirs(OUT + "/shots", exist_ok=True)
if FROM == 2:  # a saved record at level 2 (50 coins, as after level 1)
    record = {"currentLevel": 2, "actualLevel": 2, "money": 50, "progressFillAmount": 0.0}
    json.dump({"PlayerData": {"s": json.dumps(record)}}, open(OUT + "/data/prefs.json", "w"))
trace = OUT + "/trace.jsonl"
log = open(OUT + "/driver.log", "w")
shots = ("mid=step:action=ready+2.2,late=step:action=ready+4.5,won=level:action=won+0.5,"
         "win=panel:name=WinPanel:action=show+2")
proc = subprocess.Popen([GAME, "--data-dir", OUT + "/data", "--assets", os.path.join(ROOT, "assets"), "--seed", "1",
                         "--ads", "none", "--trace", trace, "--screenshot-dir", OUT + "/shots",
                         "--screenshot-on", shots], stdout=open(OUT + "/game.log", "w"), stderr=subprocess.STDOUT)


def say(*a):
    print("%7.2f" % (time.time() - T0), *a, file=log, flush=True)


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.strip()


T0 = time.time()
wid = ""
while not wid and time.time() - T0 < 30:
    wid = xdo("search", "--onlyvisible", "--pid", proc.pid).split("\n")[0]
    time.sleep(0.3)
geo = xdo("getwindowgeometry", "--shell", wid)
g = dict(l.split("=") for l in geo.split("\n") if "=" in l)
W, H = int(g["WIDTH"]), int(g["HEIGHT"])
say("window", wid, W, H)


def move(x, y):
    xdo("mousemove", "--window", wid, int(x), int(y))


def click(x, y, what):
    say("click", what, x, y)
    move(x, y)
    time.sleep(0.05)
    xdo("mousedown", 1)
    time.sleep(0.08)
    xdo("mouseup", 1)


events = []
pos = 0


def poll():
    global pos
    try:
        with open(trace) as f:
            f.seek(pos)
            data = f.read()
            cut = data.rfind("\n") + 1
            pos += cut
            for line in data[:cut].splitlines():
                try:
                    e = json.loads(line)
                except ValueError:
                    continue
                if e.get("ev") in ("step", "panel", "level", "review", "option"):
                    events.append(e)
                    say("event", e.get("ev"), e.get("action") or e.get("op"), e.get("name") or e.get("step") or "")
    except FileNotFoundError:
        pass


def wait_for(pred, timeout, start=None):
    """The first event from index `start` (default: from now on) that `pred` accepts."""
    end = time.time() + timeout
    i = len(events) if start is None else start
    while True:
        poll()
        while i < len(events):
            if pred(events[i]):
                return events[i]
            i += 1
        if time.time() >= end:
            return None
        time.sleep(0.02)


def sweep_until_complete(px, py, box):
    """Press at the tool and drag it in rows round the press point until the step completes."""
    move(px, py)
    time.sleep(0.1)
    xdo("mousedown", 1)
    say("press", px, py)
    time.sleep(0.25)  # let the game take the press where it is before the pointer moves
    end = time.time() + 40
    done = False
    # The working end starts near the press point: the pointer sweeps the box (padded) in rows.
    if box == "weld":  # the seam on the rear door, the pointer kept round it (the flame is up-left of the grip)
        x0, y0, x1, y1 = 165, 415, 265, 460
    else:
        x0, y0, x1, y1 = box[0] - 40, box[1] - 30, box[2] + 110, box[3] + 40
    for j in range(1, 16):  # glide to the first row's start
        move(px + (x0 - px) * j / 15, py + (y0 - py) * j / 15)
        time.sleep(0.02)
    rows = list(range(y0, y1 + 1, 14))
    direction = 1
    while time.time() < end and not done:
        for y in rows:
            xs = range(x0, x1 + 1, 14) if direction > 0 else range(x1, x0 - 1, -14)
            for x in xs:
                move(x, y)
                time.sleep(0.006)
                poll()
                if any(e.get("ev") == "step" and e.get("action") == "complete" for e in events[mark:]):
                    done = True
                    break
            direction = -direction
            if done:
                break
        rows.reverse()
    xdo("mouseup", 1)
    say("release", "complete" if done else "TIMEOUT")
    return done


levels_won = FROM - 1
k = 0 if FROM == 1 else 3  # Level 2's steps start after Level 1's three
idx = 0
last_event = time.time()
while levels_won < 2 and proc.poll() is None:
    poll()
    if idx >= len(events):
        if time.time() - last_event > 60:
            say("no event for 60 s; stopping")
            break
        time.sleep(0.02)
        continue
    e = events[idx]
    here = idx
    idx += 1
    last_event = time.time()
    ev, act = e.get("ev"), e.get("action")
    if ev == "panel" and act == "show" and e.get("name") == "MainPanel":
        if levels_won >= 2:
            break
        time.sleep(3.0)
        click(*START, "START")
    elif ev == "level" and act == "created":
        time.sleep(3.8)
        click(*OPTION0, "option 0")
    elif ev == "step" and act == "ready":
        px, py, box = PRESSES[k]
        k += 1
        time.sleep(1.7)  # the tool slides in first (the built-in player waits for it too)
        mark = here
        sweep_until_complete(px, py, box)
        # The next step: a water choice, or it sets itself up; after the last step, the done button.
        after = len(events)
        t_end = time.time() + 6
        got = None
        while time.time() < t_end and got is None:
            got = wait_for(lambda e: e.get("ev") == "step" and e.get("action") == "set", 1.2, after)
            if got is None and time.time() < t_end:
                click(*OPTION0, "option 0 (if a choice is up)")
        if got is None:
            for _ in range(6):
                click(*DONE, "done")
                if wait_for(lambda e: e.get("ev") == "level" and e.get("action") == "won", 2.0, after):
                    break
    elif ev == "level" and act == "won":
        levels_won += 1
        say("won", levels_won)
        pop = wait_for(lambda e: e.get("ev") == "panel" and e.get("name") == "NewItemPop" and e.get("action") == "show", 8, here)
        if pop:
            time.sleep(1.0)
            click(*NO_THANKS, "No, thanks")
            wait_for(lambda e: e.get("ev") == "panel" and e.get("name") == "NewItemPop" and e.get("action") == "hide", 3, here)
        rv = wait_for(lambda e: e.get("ev") == "review" and e.get("op") == "launch", 3.0, here)
        if rv:
            time.sleep(0.6)
            click(342, 375, "review star 5")
            time.sleep(0.8)
            click(314, 471, "review submit")
            time.sleep(1.0)
        else:
            time.sleep(2.0)
        for _ in range(8):
            click(*NEXT, "NEXT")
            if wait_for(lambda e: e.get("ev") == "level" and e.get("action") == "destroyed", 1.5, here):
                break
say("finished, levels won", levels_won)
proc.terminate()
proc.wait(10)
