#!/usr/bin/env python3
"""Command benchmark: round trips of plugin:window|inner_size and of plugin:image|rgba for a
1024 by 1024 image (4 MiB of pixels, about 15 MB of JSON), the program against the bridge
floor (floor_bridge) answering a fixed reply of the same size, on each transport.

Each run starts the floor and the program once per transport and command, loading
command_bench.html from the local test studio with COOP/COEP headers (cross-origin isolation
gives the page a fine clock). The message transport is reached the way pages reach it, by a
Content-Security-Policy that blocks the ipc scheme. Prints each run's medians, with the
processor time per call of the UI and web processes, and the medians over the runs, with the
ratios to the floor (budget: within 1.3 times the floor's median).

usage: command_bench.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import os
import statistics
import sys

import bench_session
from bridge_bench import processor_time

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "command_bench.html")
TRANSPORTS = ("scheme", "message")
COMMANDS = ("inner_size", "rgba")
BUDGET = 1.3
EXPECTED_FIRST = {"inner_size": {"width": 800, "height": 600},
                  "rgba": {"length": 1024 * 1024 * 4, "last": 255}}


def measure(harness, display, studio, executable, transport, command):
    """Loads the page in one fresh run of `executable`; the median round trip in ms and the
    processor time per call in ms by kind of process."""
    with open(PAGE, encoding="utf-8") as source:
        page = (f"<script>const benchTransport = '{transport}';"
                f"const benchCommand = '{command}';</script>" + source.read())
    studio.reset()
    studio.serve("/", page, headers=bench_session.ISOLATION +
                 (bench_session.BLOCK_SCHEME if transport == "message" else []))
    with bench_session.running(harness, display, executable,
                               "tolvenique-command-bench.log") as program:
        studio.wait_result("phase", timeout=300)
        before = processor_time(program)
        studio.wait_result("phase", count=2, timeout=600)
        after = processor_time(program)
        result = studio.wait_result("command", timeout=60)[0]
    if "failure" in result:
        raise RuntimeError(f"{executable} {command} over {transport}: {result['failure']}")
    if not result["isolated"]:
        raise RuntimeError("the page is not cross-origin isolated; its clock is coarse")
    if result["first"] != EXPECTED_FIRST[command]:
        raise RuntimeError(f"{executable} {command}: unexpected reply {result['first']!r}")
    blocked = result["blockedByPolicy"] > 0
    if result["subject"] == "program" and blocked != (transport == "message"):
        raise RuntimeError(f"{executable} over {transport}: the scheme was "
                           f"{'' if blocked else 'not '}blocked")
    cpu = {kind: (after.get(kind, 0) - before.get(kind, 0)) / result["calls"] for kind in after}
    return statistics.median(result["samples"]), cpu


def line(label, floor, program):
    unit, scale = ("ms", 1) if floor > 5 else ("us", 1000)
    return (f"{label:22} floor median {floor * scale:9.1f} {unit} | program median "
            f"{program * scale:9.1f} {unit} | ratio {program / floor:.2f}")


def cpu_line(floor, program):
    unit, scale = ("ms", 1) if floor.get("ui", 0) > 5 else ("us", 1000)

    def kinds(cpu):
        return "  ".join(f"{kind} {cpu.get(kind, 0) * scale:8.1f}" for kind in ("ui", "web"))

    return (f"{'':22} processor time per call ({unit}): floor {kinds(floor)} | "
            f"program {kinds(program)}")


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=3, usage=__doc__)
    executables = {"floor": floor_path, "program": program_path}
    figures = []
    with bench_session.session(cert, key) as (harness, studio, display):
        for run in range(runs):
            figures.append({})
            print(f"run {run + 1}")
            for command in COMMANDS:
                for transport in TRANSPORTS:
                    cpu = {}
                    for name, executable in executables.items():
                        figures[run][name, command, transport], cpu[name] = measure(
                            harness, display, studio, executable, transport, command)
                    print("  " + line(f"{command} over {transport}",
                                      figures[run]["floor", command, transport],
                                      figures[run]["program", command, transport]))
                    print("  " + cpu_line(cpu["floor"], cpu["program"]), flush=True)
    print(f"medians over {len(figures)} runs")
    for command in COMMANDS:
        for transport in TRANSPORTS:
            floor = statistics.median(run["floor", command, transport] for run in figures)
            program = statistics.median(run["program", command, transport] for run in figures)
            print("  " + line(f"{command} over {transport}", floor, program) +
                  bench_session.run_ratio_verdict(
                      (run["program", command, transport] / run["floor", command, transport]
                       for run in figures), BUDGET))
    return 0


if __name__ == "__main__":
    sys.exit(main())
