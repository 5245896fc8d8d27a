#!/usr/bin/env python3
"""Event benchmark: emissions from the page to its handlers, and a storm of window resizes,
the program against the bridge floor (floor_bridge), a bare WebKitGTK program whose ipc scheme
answers an emission by evaluating a dispatch script of the program's shape and which evaluates
one for every configure notice of its window.

Each run starts the floor and the program once, loading events_bench.html from the local test
studio with cross-origin isolation (a fine clock). The page times 2000 emissions to one
listener and 1000 to 100 listeners, from the emit call to the last handler call, after a
warm-up; then the driver resizes the window 200 times in one burst and the page counts the
resize events it received. Prints each run's figures and the medians over the runs, with the
ratios to the floor (budget: the one-listener median within 1.3 times the floor's), and the
storm's deliveries against the floor's configure notices (budget: no more deliveries than
notices).

usage: events_bench.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import os
import statistics
import sys

import bench_session

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "events_bench.html")
BUDGET = 1.3
RESIZES = 200


def percentile(samples, fraction):
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def window_of(display):
    """The X id of the program's or the floor's window, by its class."""
    found = display.run("xdotool", "search", "--onlyvisible", "--class",
                        r"^(com\.tolvenique\.studio|floor_bridge)$").stdout.split()
    if not found:
        raise RuntimeError("no window to resize")
    return found[0]


def storm(display, window):
    """Resizes the window RESIZES times in one burst, each to a new size."""
    commands = []
    for i in range(RESIZES):
        commands += ["windowsize", window, str(500 + i), str(400 + i // 2)]
    display.run("xdotool", *commands, timeout=60)


def measure(harness, display, studio, executable):
    with open(PAGE, encoding="utf-8") as source:
        studio.reset()
        studio.serve("/", source.read(), headers=bench_session.ISOLATION)
    with bench_session.running(harness, display, executable, "tolvenique-events-bench.log"):
        studio.wait_result("stormReady", timeout=300)
        storm(display, window_of(display))
        studio.serve("/storm-done", "done")
        result = studio.wait_result("events", timeout=60)[0]
    return bench_session.checked(result, executable)


def summarise(result):
    figures = {}
    for name in ("one", "wide"):
        samples = result[name]
        figures[name] = {"median": statistics.median(samples), "p99": percentile(samples, 0.99)}
    figures["storm"] = result["storm"]
    return figures


def latency_line(label, floor, program):
    return (f"{label:14} floor median {floor['median'] * 1000:7.1f} us  p99 "
            f"{floor['p99'] * 1000:7.1f} us | program median {program['median'] * 1000:7.1f} us"
            f"  p99 {program['p99'] * 1000:7.1f} us | ratio median "
            f"{program['median'] / floor['median']:.2f}  p99 {program['p99'] / floor['p99']:.2f}")


def storm_line(floor, program):
    return (f"resize storm   {RESIZES} resizes: floor configure notices {floor['deliveries']}"
            f" in {floor['elapsed']:.1f} ms | program deliveries {program['deliveries']} in "
            f"{program['elapsed']:.1f} ms, last size {program['lastSize']}")


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=3, usage=__doc__)
    figures = []
    with bench_session.session(cert, key) as (harness, studio, display):
        for run in range(runs):
            figures.append({name: summarise(measure(harness, display, studio, path))
                            for name, path in (("floor", floor_path), ("program", program_path))})
            floor, program = figures[-1]["floor"], figures[-1]["program"]
            print(f"run {run + 1}")
            print("  " + latency_line("one listener", floor["one"], program["one"]))
            print("  " + latency_line("100 listeners", floor["wide"], program["wide"]))
            print("  " + storm_line(floor["storm"], program["storm"]))

    print(f"medians over {len(figures)} runs")
    for name, label in (("one", "one listener"), ("wide", "100 listeners")):
        floor = {f: statistics.median(r["floor"][name][f] for r in figures)
                 for f in ("median", "p99")}
        program = {f: statistics.median(r["program"][name][f] for r in figures)
                   for f in ("median", "p99")}
        print("  " + latency_line(label, floor, program) + bench_session.run_ratio_verdict(
            (r["program"][name]["median"] / r["floor"][name]["median"] for r in figures),
            BUDGET))
    within = all(r["program"]["storm"]["deliveries"] <= r["floor"]["storm"]["deliveries"]
                 for r in figures)
    floor_ms = statistics.median(r["floor"]["storm"]["elapsed"] for r in figures)
    program_ms = statistics.median(r["program"]["storm"]["elapsed"] for r in figures)
    print(f"  resize storm: floor {floor_ms:.1f} ms, program {program_ms:.1f} ms from the first "
          f"delivery to the last; program deliveries within the floor's configure notices in "
          f"every run: {'holds' if within else 'exceeded'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
