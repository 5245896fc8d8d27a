#!/usr/bin/env python3
"""Flood benchmark: does the UI process's memory stay flat while a page floods the shell?

Each run starts the program once per transport, loading flood_bench.html from the local test
studio (the message transport is reached the way pages reach it, by a Content-Security-Policy
that blocks the ipc scheme). The page makes 300 000 invokes in concurrent batches of 500 and,
over the scheme, 100 000 emissions of one event to 10 listeners and 10 000 rebuilds of a menu
of 50 items, whose shortcut the driver presses after every 1 000th rebuild. The driver reads
the UI process's resident memory at the page's checkpoints and prints, per flood, its growth
from its checkpoint a sixth of the way in (the 50 000th invoke) to the last, and whether every
call settled once with the right value, every handler ran once per emission and every press
arrived once. Over several runs it prints the median growth of each flood (goal: below 2 %).

usage: flood_bench.py PROGRAM CERT KEY [RUNS]
"""

import os
import statistics
import sys
import time

import bench_session

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "flood_bench.html")
TRANSPORTS = ("scheme", "message")
# The checkpoint each flood's growth is measured from, in settled calls: past the first sixth of
# the flood, as the 50 000th of 300 000 invokes, when the engine's caches have filled.
BASELINE = {"invokes": 50000, "events": 20000, "menus": 2000}
GOAL = 2.0


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no resident size for {pid}")


def ui_process(program, executable):
    """The pid of the program's own process, which runs below dbus-run-session."""
    name = os.path.basename(executable)[:15]
    deadline = time.monotonic() + 20
    while not (pids := program.pids_named(name)):
        if time.monotonic() > deadline:
            raise RuntimeError(f"no process named {name}")
        time.sleep(0.1)
    return pids[0]


def flood(harness, display, studio, executable, transport):
    """One run over `transport`: the page's counts and, per flood, {checkpoint: KiB}."""
    with open(PAGE, encoding="utf-8") as source:
        page = f"<script>const floodTransport = '{transport}';</script>" + source.read()
    studio.reset()
    studio.serve("/", page,
                 headers=bench_session.BLOCK_SCHEME if transport == "message" else [])
    memory = {}
    with bench_session.running(harness, display, executable,
                               "tolvenique-flood-bench.log") as program:
        window = program.find_window()
        ui = ui_process(program, executable)
        seen = {"progress": 0, "activate": 0}
        deadline = time.monotonic() + 1800
        while "flood" not in studio.results:
            if time.monotonic() > deadline or program.process.poll() is not None:
                raise RuntimeError(f"the flood over {transport} did not finish: "
                                   f"{program.output()[-2000:]}")
            progress = studio.results.get("progress", [])
            for report in progress[seen["progress"]:]:
                memory.setdefault(report["flood"], {})[report["done"]] = resident_kib(ui)
            seen["progress"] = len(progress)
            presses = studio.results.get("activate", [])
            for _ in presses[seen["activate"]:]:
                display.run("xdotool", "windowactivate", "--sync", window)
                display.run("xdotool", "key", "--clearmodifiers", "ctrl+shift+k")
            seen["activate"] = len(presses)
            time.sleep(0.02)
        result = studio.results["flood"][0]
    if "failure" in result:
        raise RuntimeError(f"flood over {transport}: {result['failure']}")
    return result, memory


def faults(result):
    """What the page counted that is not exactly once."""
    found = []
    invokes = result["invokes"]
    if invokes["settled"] != invokes["calls"] or invokes["wrong"]:
        found.append(f"invokes {invokes}")
    events = result.get("events")
    if events and any(calls != events["emissions"] for calls in events["calls"]):
        found.append(f"handler calls {events['calls']} for {events['emissions']} emissions")
    menus = result.get("menus")
    if menus and menus["activations"] != menus["presses"]:
        found.append(f"{menus['activations']} activations for {menus['presses']} presses")
    return found


def growth(checkpoints, baseline):
    """Percent growth from the baseline checkpoint (or the first after it) to the last."""
    start = min(done for done in checkpoints if done >= baseline)
    last = max(checkpoints)
    return 100 * (checkpoints[last] - checkpoints[start]) / checkpoints[start], start, last


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    executable, cert, key = (os.path.abspath(p) for p in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    growths = {}
    failed = False
    with bench_session.session(cert, key) as (harness, studio, display):
        for run in range(runs):
            print(f"run {run + 1}")
            for transport in TRANSPORTS:
                result, memory = flood(harness, display, studio, executable, transport)
                for name, checkpoints in memory.items():
                    percent, start, last = growth(checkpoints, BASELINE[name])
                    label = f"{name} over {transport}" if name == "invokes" else name
                    growths.setdefault(label, []).append(percent)
                    print(f"  {label:20} {checkpoints[start] / 1024:7.1f} MiB at {start:6} -> "
                          f"{checkpoints[last] / 1024:7.1f} MiB at {last:6}: {percent:+.2f} %")
                found = faults(result)
                for fault in found:
                    print(f"  FAULT over {transport}: {fault}")
                if not found:
                    print(f"  over {transport} every call settled once", flush=True)
                failed = failed or bool(found)
    print(f"medians over {runs} runs")
    for label, percents in growths.items():
        median = statistics.median(percents)
        verdict = "holds" if median < GOAL else "exceeded"
        print(f"  {label:20} growth median {median:+.2f} % | goal < {GOAL} % {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
