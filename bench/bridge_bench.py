#!/usr/bin/env python3
"""Bridge benchmark: page-to-shell-to-page round trips and channel throughput, the program
against a bare WebKitGTK program with a fixed-reply ipc scheme and message handler (the floor,
floor_bridge).

Each run starts the floor and the program once per transport, loading bridge_bench.html from
the local test studio with COOP/COEP headers (cross-origin isolation gives the page a fine
clock). The scheme transport is the page's default; the message transport is reached the way
pages reach it, by a Content-Security-Policy that blocks the ipc scheme, so the program's page
script falls back. The page times a trivial allowed command (plugin:app|version) 2000 times
after a warm-up and streams 64 MiB in 1 MiB byte messages through a channel (the test-only
command of test builds); the floor's scheme answers 1 MiB bodies 64 times, one after another
and all at once. Prints each run's figures and the medians over the runs, with the ratios to
the floor (budget: round-trip median within 1.3 times the floor's on each transport), and for
the program's stream when the command that sends it answered and when the first message
reached the page.

usage: bridge_bench.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import os
import statistics
import sys

import bench_session

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bridge_bench.html")
TRANSPORTS = ("scheme", "message")
BUDGET = 1.3
CALLS = 2000  # as in the page
PROCESS_KINDS = {"tolvenique-stud": "ui", "floor_bridge": "ui", "WebKitWebProces": "web",
                 "WebKitNetworkPr": "network"}


def percentile(samples, fraction):
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def mib_per_s(runs):
    """Throughput of the median run of a repeated stream."""
    elapsed = statistics.median(run["elapsed"] for run in runs)
    return runs[0]["bytes"] / (1024 * 1024) / (elapsed / 1000)


def processor_time(program):
    """Milliseconds of processor time used so far, by kind of process: the program (UI), the
    web content process and the network process."""
    ticks = os.sysconf("SC_CLK_TCK")
    used = {}
    for pid in program.processes():
        try:
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        kind = PROCESS_KINDS.get(name)
        if kind:
            used[kind] = used.get(kind, 0) + (int(fields[11]) + int(fields[12])) * 1000 / ticks
    return used


def measure(harness, display, studio, executable, transport):
    """Loads the page in one fresh run of `executable` and returns what the page posted."""
    with open(PAGE, encoding="utf-8") as source:
        page = f"<script>const benchTransport = '{transport}';</script>" + source.read()
    studio.reset()
    studio.serve("/", page,
                 headers=bench_session.ISOLATION +
                 (bench_session.BLOCK_SCHEME if transport == "message" else []))
    with bench_session.running(harness, display, executable,
                               "tolvenique-bridge-bench.log") as program:
        studio.wait_result("phase", timeout=60)
        before = processor_time(program)
        studio.wait_result("phase", count=2, timeout=120)
        after = processor_time(program)
        result = studio.wait_result("bridge", timeout=300)[0]
        result["cpu"] = {kind: (after.get(kind, 0) - before.get(kind, 0)) / CALLS
                         for kind in after}
    bench_session.checked(result, f"{executable} over {transport}")
    # The floor's page never fetches the scheme on the message transport.
    blocked = result["blockedByPolicy"] > 0
    if result["subject"] == "program" and blocked != (transport == "message"):
        raise RuntimeError(f"{executable} over {transport}: the scheme was "
                           f"{'' if blocked else 'not '}blocked")
    return result


def summarise(result):
    samples = result["samples"]
    figures = {"median": statistics.median(samples), "p99": percentile(samples, 0.99),
               "cpu": result["cpu"]}
    for name, runs in result["streams"].items():
        figures[name] = mib_per_s(runs)
    if "channel" in result["streams"]:
        # Where a stream's time goes: until the command that sends it has answered, and until
        # the page's handler has the first message.
        for mark in ("answered", "first"):
            figures[mark] = statistics.median(run[mark] for run in result["streams"]["channel"])
    return figures


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=3, usage=__doc__)
    executables = {"floor": floor_path, "program": program_path}
    figures = []
    with bench_session.session(cert, key) as (harness, studio, display):
        for run in range(runs):
            figures.append({})
            for transport in TRANSPORTS:
                for name, executable in executables.items():
                    result = measure(harness, display, studio, executable, transport)
                    if name == "program" and result["first"] != "1.0.3":
                        raise RuntimeError(f"unexpected reply {result['first']!r}")
                    figures[run][name, transport] = summarise(result)
            print_run(run + 1, figures[run])
    print_summary(figures)
    return 0


def trip_line(label, floor, program):
    return (f"{label:8} floor median {floor['median'] * 1000:7.1f} us  p99 "
            f"{floor['p99'] * 1000:7.1f} us | program median {program['median'] * 1000:7.1f} us"
            f"  p99 {program['p99'] * 1000:7.1f} us | ratio median "
            f"{program['median'] / floor['median']:.2f}  p99 {program['p99'] / floor['p99']:.2f}")


def cpu_line(label, floor, program):
    def kinds(cpu):
        return "  ".join(f"{kind} {cpu.get(kind, 0) * 1000:6.1f}" for kind in ("ui", "web", "network"))

    return (f"{label:8} processor time per call (us): floor {kinds(floor)} | "
            f"program {kinds(program)}")


def print_run(number, run):
    print(f"run {number}")
    for transport in TRANSPORTS:
        print("  " + trip_line(transport, run["floor", transport], run["program", transport]))
        print("  " + cpu_line(transport, run["floor", transport]["cpu"],
                              run["program", transport]["cpu"]))
    floor = run["floor", "scheme"]
    for transport in TRANSPORTS:
        program = run["program", transport]
        print(f"  stream over {transport:7} program {program['channel']:7.1f} MiB/s, command "
              f"answered after {program['answered']:6.1f} ms, first message after "
              f"{program['first']:6.1f} ms")
    print(f"  floor 1 MiB bodies: one after another {floor['sequential']:7.1f} MiB/s, "
          f"all at once {floor['concurrent']:7.1f} MiB/s")


def print_summary(figures):
    def median(name, transport, figure):
        return statistics.median(run[name, transport][figure] for run in figures)

    print(f"medians over {len(figures)} runs")
    for transport in TRANSPORTS:
        floor = {f: median("floor", transport, f) for f in ("median", "p99")}
        program = {f: median("program", transport, f) for f in ("median", "p99")}
        print("  " + trip_line(transport, floor, program) + bench_session.run_ratio_verdict(
            (run["program", transport]["median"] / run["floor", transport]["median"]
             for run in figures), BUDGET))
        cpu = {name: {kind: statistics.median(run[name, transport]["cpu"].get(kind, 0)
                                              for run in figures)
                      for kind in ("ui", "web", "network")}
               for name in ("floor", "program")}
        print("  " + cpu_line(transport, cpu["floor"], cpu["program"]))
    sequential = median("floor", "scheme", "sequential")
    concurrent = median("floor", "scheme", "concurrent")
    for transport in TRANSPORTS:
        channel = median("program", transport, "channel")
        print(f"  stream over {transport:7} program {channel:7.1f} MiB/s | floor one after "
              f"another {sequential:7.1f} MiB/s (ratio {channel / sequential:.2f}), all at once "
              f"{concurrent:7.1f} MiB/s (ratio {channel / concurrent:.2f}) | command answered "
              f"after {median('program', transport, 'answered'):6.1f} ms, first message after "
              f"{median('program', transport, 'first'):6.1f} ms")


if __name__ == "__main__":
    sys.exit(main())
