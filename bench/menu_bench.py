#!/usr/bin/env python3
"""Menu benchmark: building a page's menu and delivering its activations, the program against
a bare WebKitGTK program that builds the same GTK menu on the page's word and calls the page
with one evaluated script (the floor, floor_menu).

Each run starts the floor and the program once, loading menu_bench.html from the local test
studio with COOP/COEP headers (a fine page clock). The page times 40 builds of a menu of 500
items put into the menu bar (after 3 warm-up builds), then 5 builds of a menu of 10 000 items
with a shortcut among them, so that every item is made at once; then the harness activates the item
"Key" 20 times by a click in the open menu and 20 times by its shortcut Ctrl+Shift+K, and
takes the time from just before each click or key press to the moment the page's channel
(the floor: its evaluated script) heard the item, on the page's clock, which is the wall clock
here. Prints each run's medians and the medians over the runs, with the ratios to the floor
(budget: within 1.5 times the floor's for the build and the click; the shortcut also passes
through the page first, which keeps its own use of keys, so its figure is reported beside, and
so is the large build, whose 10 000 item descriptions cross the bridge as JSON while the floor
gets one word: read it against the 500-item build, 20 times smaller, for how it grows).

usage: menu_bench.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import os
import statistics
import sys
import time

import bench_session

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "menu_bench.html")
BUDGET = 1.5
ACTIVATIONS = 20
FIGURES = ("build", "click", "shortcut", "large")
# Read beside the others, not against the floor (see above).
WITHOUT_VERDICT = ("large",)


def measure(harness, display, studio, executable):
    """One fresh run of `executable`: (build samples, large build samples, activation
    latencies), in milliseconds."""
    studio.reset()
    with open(PAGE, encoding="utf-8") as source:
        studio.serve("/", source.read(), headers=bench_session.ISOLATION)
    with bench_session.running(harness, display, executable,
                               "tolvenique-menu-bench.log") as program:
        window = program.find_window()
        result = studio.wait_result("build", timeout=300)[0]
        if "failure" in result:
            raise RuntimeError(f"{executable}: {result['failure']}")
        if not result["isolated"]:
            raise RuntimeError("the page is not cross-origin isolated; its clock is coarse")
        display.run("xdotool", "windowactivate", "--sync", window)
        time.sleep(0.5)
        left, top, _, _ = program.geometry(window)
        heard = 0

        def activate(action):
            nonlocal heard
            before = time.time() * 1000
            action()
            heard += 1
            return studio.wait_result("activation", count=heard, timeout=20)[-1]["at"] - before

        def click():
            display.run("xdotool", "mousemove", str(left + 60), str(top + 34), "click", "1")

        latencies = {"click": [], "shortcut": []}
        for _ in range(ACTIVATIONS):
            # Opening the menu is not timed: the click on its item is.
            display.run("xdotool", "mousemove", str(left + 20), str(top + 11), "click", "1")
            time.sleep(0.3)
            latencies["click"].append(activate(click))
            time.sleep(0.1)
            latencies["shortcut"].append(activate(lambda: display.run(
                "xdotool", "key", "--clearmodifiers", "ctrl+shift+k")))
            time.sleep(0.1)
    return result["samples"], result["large"], latencies


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=3, usage=__doc__)
    figures = []
    with bench_session.session(cert, key) as (harness, studio, display):
        for run in range(runs):
            figures.append({})
            for name, executable in (("floor", floor_path), ("program", program_path)):
                builds, large, latencies = measure(harness, display, studio, executable)
                figures[run][name] = {"build": statistics.median(builds),
                                      "large": statistics.median(large),
                                      "click": statistics.median(latencies["click"]),
                                      "shortcut": statistics.median(latencies["shortcut"])}
            print_run(run + 1, figures[run])
    print_summary(figures)
    return 0


def line(label, floor, program, verdict=""):
    return (f"{label:11} floor median {floor:7.2f} ms | program median {program:7.2f} ms | "
            f"ratio {program / floor:.2f}{verdict}")


def print_run(number, run):
    print(f"run {number}")
    for figure in FIGURES:
        print("  " + line(figure, run["floor"][figure], run["program"][figure]))


def print_summary(figures):
    print(f"medians over {len(figures)} runs")
    for figure in FIGURES:
        floor = statistics.median(run["floor"][figure] for run in figures)
        program = statistics.median(run["program"][figure] for run in figures)
        verdict = "" if figure in WITHOUT_VERDICT else bench_session.run_ratio_verdict(
            (run["program"][figure] / run["floor"][figure] for run in figures), BUDGET)
        print("  " + line(figure, floor, program, verdict))


if __name__ == "__main__":
    sys.exit(main())
