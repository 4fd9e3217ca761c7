#!/usr/bin/env python3
"""The long run: the built-in player plays LEVELS levels headless (the nine authored ones, then the
endless phase) with mixed choices, and the memory the game holds is printed as it goes.

    tools/soak.py [--levels 1000] [--binary build/rel/src/app/liftshine] [--seed 1]
                  [--every 100] [--stall-seconds 300] [--keep DIR] [-- EXTRA LIFTSHINE OPTIONS]

The game writes its trace into a pipe; every level it wins is counted from the trace's `level`
events, and the resident set (VmRSS of /proc/PID/status) is read at level 1, at level 10 and
every EVERY levels. Fails (exit 1) when:
  - the game crashes or exits with a code other than 0 (a level lost ends the built-in player's
    run with 1);
  - a level stalls: no level is won for STALL_SECONDS of wall time;
  - the resident set grows more than 1 % above its level-10 figure at any later reading.
It is a check to run by hand (the README's testing section), not a CI gate: 1,000 levels take
tens of minutes on a Release build. Use a Release build (cmake -DCMAKE_BUILD_TYPE=Release): a
sanitized build holds far more memory and is tens of times slower.
"""

import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

GROWTH_LIMIT = 0.01  # of the level-10 resident set
BASE_LEVEL = 10


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--levels", type=int, default=1000)
    ap.add_argument("--binary", default=os.path.join(repo, "build/rel/src/app/liftshine"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--every", type=int, default=100, help="print the resident set every N levels")
    ap.add_argument("--stall-seconds", type=float, default=300.0)
    ap.add_argument("--keep", help="keep the data dir, report and log in this folder")
    ap.add_argument("extra", nargs="*", help="more liftshine options, after --")
    args = ap.parse_args()
    if args.levels < BASE_LEVEL + 1:
        ap.error(f"--levels must be above {BASE_LEVEL}: growth is measured from level {BASE_LEVEL}")
    if args.every < 1:
        ap.error("--every must be 1 or more")
    if not os.access(args.binary, os.X_OK):
        ap.error(f"no liftshine binary at {args.binary} (build one, or give --binary)")

    work = args.keep or tempfile.mkdtemp(prefix="liftshine-soak-")
    os.makedirs(work, exist_ok=True)
    fifo = os.path.join(work, "trace.pipe")
    if os.path.exists(fifo):
        os.remove(fifo)
    os.mkfifo(fifo)
    report = os.path.join(work, "report.json")
    cmd = [args.binary, "--headless", "--autoplay", str(args.levels), "--choices", "mixed",
           "--seed", str(args.seed), "--data-dir", os.path.join(work, "data"),
           "--now", "2026-12-30 09:30", "--trace", fifo, "--report", report] + args.extra
    print("soak:", " ".join(cmd), flush=True)
    stderr = open(os.path.join(work, "stderr.log"), "w")
    start = time.monotonic()
    game = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=stderr)
    failures = []
    readings = {}  # level -> kB
    won = 0
    last_win = time.monotonic()
    frame_of_last_win = 0
    # O_NONBLOCK so a game that dies before opening the pipe cannot hang the open.
    fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    pending = b""
    try:
        while True:
            ready, _, _ = select.select([fd], [], [], 1.0)
            chunk = b""
            if ready:
                chunk = os.read(fd, 1 << 20)
            if chunk:
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    if b'"ev":"level"' not in line or b'"won"' not in line:
                        continue
                    event = json.loads(line)
                    if event.get("action") != "won":
                        continue
                    won += 1
                    last_win = time.monotonic()
                    frame_of_last_win = event.get("frame", 0)
                    if won in (1, BASE_LEVEL, args.levels) or won % args.every == 0:
                        kb = rss_kb(game.pid)
                        readings[won] = kb
                        base = readings.get(BASE_LEVEL)
                        growth = f" ({(kb - base) / base * 100:+.2f} % since level {BASE_LEVEL})" \
                            if base and won > BASE_LEVEL else ""
                        print(f"soak: level {won:5d}  frame {frame_of_last_win:9d}  "
                              f"{time.monotonic() - start:7.0f} s  RSS {kb:8d} kB{growth}", flush=True)
                continue
            if game.poll() is not None and not ready:
                break
            if ready and not chunk:  # the game closed the trace: it is quitting
                if game.poll() is not None:
                    break
                time.sleep(0.05)
            if time.monotonic() - last_win > args.stall_seconds:
                failures.append(f"level {won + 1} stalled: no level won for {args.stall_seconds:.0f} s "
                                f"(last win at frame {frame_of_last_win})")
                game.kill()
                break
    finally:
        os.close(fd)
    code = game.wait()
    stderr.close()
    wall = time.monotonic() - start

    if code < 0:
        failures.append(f"the game died of signal {-code} after {won} levels")
    elif code != 0 and not failures:
        failures.append(f"the game exited with {code} after {won} levels (see {work}/stderr.log)")
    if won < args.levels and not failures:
        failures.append(f"only {won} of {args.levels} levels were won")
    base = readings.get(BASE_LEVEL)
    if base:
        worst = max((kb for lvl, kb in readings.items() if lvl > BASE_LEVEL), default=base)
        growth = (worst - base) / base
        print(f"soak: RSS at level {BASE_LEVEL} {base} kB, highest later {worst} kB ({growth * 100:+.2f} %, "
              f"limit {GROWTH_LIMIT * 100:.0f} %)")
        if growth > GROWTH_LIMIT:
            failures.append(f"the resident set grew {growth * 100:.2f} % after level {BASE_LEVEL}")
    try:
        with open(report) as f:
            r = json.load(f)
        print(f"soak: report: {len(r['levels'])} levels, {r['frames']} frames, frames_drawn "
              f"{r.get('frames_drawn')}, peak_rss_kb {r.get('peak_rss_kb')}, frame_time_ms {r['frame_time_ms']}")
    except (OSError, ValueError, KeyError) as e:
        if not failures:
            failures.append(f"no readable report at {report}: {e}")
    print(f"soak: {won} levels in {wall:.0f} s of wall time")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("soak: FAILED:", f, file=sys.stderr)
    if not failures:
        print("soak: passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
