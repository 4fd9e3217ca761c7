#!/usr/bin/env python3
"""The win matrix: every level won by the built-in player with free, paid and mixed choices on
both phone shapes, headless and undrawn, on a Release build.

    tools/matrix.py [-j 4] [--binary build/rel/src/app/liftshine] [--seed 1] [--endless 3]
                    [--levels 1-9] [--choices free,paid,mixed] [--screens 1080x1920,1080x2400]
                    [--keep DIR] [-- EXTRA LIFTSHINE OPTIONS]

Each run starts from a saved record at its level (as if an earlier run had got there) and plays
it with `--autoplay 1`; the endless row starts at level 10 and plays ENDLESS levels in a row
(the main panel picks an authored level at random for each). Runs go in parallel, at most -j at
once. A run passes when:
  - the game exits 0 (the built-in player sets 1 when a level was not won or it stopped on an
    error) within its frame limit and --timeout seconds of wall time;
  - the report lists exactly the levels asked for, each won (levels 1-9: the authored level of
    that number), and the saved record is at the level after them;
  - the trace's `autoplay` `done` event counts them all won and names no error;
  - no `log` line in the trace is an error, but for the offline start's own "Fetch failed!"
    (no --remote-config: the game logs it and plays on its defaults, as designed).
Prints one table (a row per level, a column per screen and choices; each cell the game seconds
of the run's levels, or what failed) and exits 1 on any failure, 2 on a wrong option. The runs'
data dirs, traces, reports and logs stay in --keep DIR when given (else in a temporary folder,
removed when everything passed). Build the binary first (docs/benchmarks.md, "The win matrix").
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

CHOICES = ("free", "paid", "mixed")
SCREENS = ("1080x1920", "1080x2400")
EXPECTED_ERRORS = {"Fetch failed!"}  # the offline remote-config fetch, logged by design
ENDLESS_START = 10
FRAMES_PER_LEVEL = 40000  # 11 minutes of game time: a stuck player still ends


def parse_levels(text):
    levels = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        try:
            a, b = int(lo), int(hi or lo)
        except ValueError:
            raise argparse.ArgumentTypeError(f"'{part}' is not a level or a range like 1-9")
        if not 1 <= a <= b <= 9:
            raise argparse.ArgumentTypeError(f"'{part}': the authored levels are 1 to 9")
        levels.update(range(a, b + 1))
    return sorted(levels)


def parse_list(allowed):
    def parse(text):
        items = [t for t in text.split(",") if t]
        for t in items:
            if t not in allowed:
                raise argparse.ArgumentTypeError(f"'{t}' is not one of {', '.join(allowed)}")
        if not items:
            raise argparse.ArgumentTypeError("the list is empty")
        return items
    return parse


class Run:
    def __init__(self, start, count, choices, screen):
        self.start, self.count, self.choices, self.screen = start, count, choices, screen
        self.name = f"level{start}-{choices}-{screen}"
        self.problems = []
        self.seconds = []  # game seconds of each level won
        self.wall = 0.0

    def row(self):
        return f"{self.start}" if self.count == 1 else f"{self.start}-{self.start + self.count - 1}"


def play(run, args, work):
    folder = os.path.join(work, run.name)
    shutil.rmtree(folder, ignore_errors=True)
    data = os.path.join(folder, "data")
    os.makedirs(data)
    if run.start != 1:
        record = {"currentLevel": run.start, "actualLevel": run.start, "money": 0,
                  "progressFillAmount": 0.0}
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"PlayerData": {"s": json.dumps(record, separators=(",", ":"))}}, f)
    trace, report = os.path.join(folder, "trace.jsonl"), os.path.join(folder, "report.json")
    cmd = [args.binary, "--headless", "--autoplay", str(run.count), "--choices", run.choices,
           "--screen", run.screen, "--seed", str(args.seed), "--data-dir", data,
           "--now", "2026-12-30 09:30", "--frames", str(FRAMES_PER_LEVEL * run.count),
           "--trace", trace, "--report", report] + args.extra
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
    start = time.monotonic()
    with open(os.path.join(folder, "log"), "w") as log:
        try:
            code = subprocess.run(cmd, stdout=log, stderr=subprocess.STDOUT, env=env,
                                  timeout=args.timeout).returncode
        except subprocess.TimeoutExpired:
            code = None
    run.wall = time.monotonic() - start
    if code is None:
        run.problems.append(f"no end within {args.timeout:g} s")
    elif code < 0:
        run.problems.append(f"signal {-code}")
    elif code != 0:
        run.problems.append(f"exit {code}" + last_line(os.path.join(folder, "log")))
    check_report(run, report)
    check_trace(run, trace)
    return run


def last_line(path):
    """The log's last line, quoted after a failed exit: what the game said as it stopped."""
    try:
        with open(path, errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
    except OSError:
        return ""
    return f" ({lines[-1][:160]})" if lines else ""


def check_report(run, path):
    try:
        with open(path) as f:
            r = json.load(f)
    except (OSError, ValueError) as e:
        run.problems.append(f"no report ({e.__class__.__name__})")
        return
    levels = r.get("levels") or []
    if len(levels) != run.count:
        run.problems.append(f"{len(levels)} of {run.count} levels")
    for i, lvl in enumerate(levels):
        number = run.start + i
        if lvl.get("number") != number:
            run.problems.append(f"level {lvl.get('number')} where {number} was due")
        if run.start < ENDLESS_START and lvl.get("authored_level") != number:
            run.problems.append(f"authored level {lvl.get('authored_level')}")
        if lvl.get("won"):
            run.seconds.append(lvl.get("seconds", 0.0))
        else:
            run.problems.append(f"level {number} not won")
    record = r.get("final_record") or {}
    if record.get("currentLevel") != run.start + run.count:
        run.problems.append(f"record at level {record.get('currentLevel')}")


def check_trace(run, path):
    done = None
    errors = []
    try:
        with open(path) as f:
            for line in f:
                if '"ev":"autoplay"' in line and '"done"' in line:
                    done = json.loads(line)
                elif '"ev":"log"' in line and '"error"' in line:
                    event = json.loads(line)
                    if event.get("level") == "error" and event.get("msg") not in EXPECTED_ERRORS:
                        errors.append(event.get("msg", ""))
    except (OSError, ValueError) as e:
        run.problems.append(f"no trace ({e.__class__.__name__})")
        return
    if done is None:
        run.problems.append("no autoplay done")
    else:
        if done.get("error"):
            run.problems.append(f"autoplay: {done['error']}")
        if done.get("won") != run.count:
            run.problems.append(f"autoplay won {done.get('won')}")
    for msg in errors[:2]:
        run.problems.append(f"error: {msg}")
    if len(errors) > 2:
        run.problems.append(f"{len(errors) - 2} more errors")


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("-j", "--jobs", type=int, default=4, help="runs at once (default 4)")
    ap.add_argument("--binary", default=os.path.join(repo, "build/rel/src/app/liftshine"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--levels", type=parse_levels, default=list(range(1, 10)),
                    help="authored levels, e.g. 1-9 or 2,5 (default 1-9)")
    ap.add_argument("--endless", type=int, default=3,
                    help="levels of the endless row, from level 10 (default 3; 0: no endless row)")
    ap.add_argument("--choices", type=parse_list(CHOICES), default=list(CHOICES))
    ap.add_argument("--screens", type=parse_list(SCREENS), default=list(SCREENS))
    ap.add_argument("--timeout", type=float, default=600.0, help="wall seconds a run may take")
    ap.add_argument("--keep", help="keep every run's files in this folder")
    args = ap.parse_args(argv)
    args.extra = extra
    if args.jobs < 1:
        ap.error("-j must be 1 or more")
    if args.endless < 0:
        ap.error("--endless must be 0 or more")
    if not os.access(args.binary, os.X_OK):
        ap.error(f"no liftshine binary at {args.binary} (build one, or give --binary)")

    work = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="liftshine-matrix-")
    os.makedirs(work, exist_ok=True)
    starts = [(n, 1) for n in args.levels] + ([(ENDLESS_START, args.endless)] if args.endless else [])
    columns = [(s, c) for s in args.screens for c in args.choices]
    runs = [Run(start, count, c, s) for start, count in starts for s, c in columns]
    print(f"matrix: {len(runs)} runs of {args.binary}, seed {args.seed}, -j {args.jobs}", flush=True)
    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for run in concurrent.futures.as_completed([pool.submit(play, r, args, work) for r in runs]):
            r = run.result()
            if r.problems:
                print(f"matrix: FAILED {r.name}: {'; '.join(r.problems)}", flush=True)

    cells = {(r.row(), r.screen, r.choices): r for r in runs}
    heads = [f"{s} {c}" for s, c in columns]
    rows = []
    for start, count in starts:
        label = f"{start}" if count == 1 else f"{start}-{start + count - 1}"
        line = []
        for s, c in columns:
            r = cells[(label, s, c)]
            line.append("FAIL" if r.problems else "won " + " + ".join(f"{x:.0f}" for x in r.seconds) + " s")
        rows.append((label, line))
    width = max(len(h) for h in heads + [cell for _, line in rows for cell in line])
    print()
    print("| level | " + " | ".join(h.ljust(width) for h in heads) + " |")
    print("|---|" + "---|" * len(heads))
    for label, line in rows:
        print(f"| {label} | " + " | ".join(cell.ljust(width) for cell in line) + " |")
    print()
    failed = [r for r in runs if r.problems]
    wall = time.monotonic() - began
    cpu = sum(r.wall for r in runs)
    print(f"matrix: {len(runs) - len(failed)} of {len(runs)} runs passed in {wall:.0f} s of wall time "
          f"({cpu:.0f} s of run time); cells show each level's game seconds")
    for r in failed:
        print(f"matrix: FAILED {r.name}: {'; '.join(r.problems)} (files: {os.path.join(work, r.name)})",
              file=sys.stderr)
    if not failed and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
