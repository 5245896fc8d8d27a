#!/usr/bin/env python3
"""Start-up benchmark: the program against a bare WebKitGTK window (the floor).

Both load the same page from the local test studio under the same Xvfb and window
manager, each from a fresh HOME, alternating, N times. For each run it measures the time
from process start to the page's load event (the page reports
performance.timeOrigin + performance.now() at load) and the peak memory of all the run's
processes together (the sum of each process's peak resident size, VmHWM: UI, web content,
network and helpers). Prints the medians and the ratios to the floor, and the peak memory by
kind of process: the UI process, the web content process, the network process, the engine's
sandbox helpers (bwrap and xdg-dbus-proxy, which the program starts and the floor does not) and
the rest (the session bus wrapper both run under).

A summed resident size counts every shared library page once per process that maps it, so a
small helper process weighs as much as the libraries it loads. Beside the peak, the benchmark
therefore prints each kind's proportional set size (Pss of /proc/PID/smaps_rollup, in which a
page shared by n processes counts 1/n in each) once the page has settled: what the processes
together hold of the machine's memory at that moment.

usage: startup_bench.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import bench_session

PAGE = """<!doctype html><title>bench</title><body><p>studio</p><script>
addEventListener('load', () => fetch('/result/loaded', {method: 'POST', keepalive: true,
  body: JSON.stringify({at: performance.timeOrigin + performance.now()})}));
</script></body>"""


KINDS = ("ui", "web", "network", "sandbox", "other")
KIND_OF_NAME = {"tolvenique-stud": "ui", "floor_webview": "ui", "WebKitWebProces": "web",
                "WebKitNetworkPr": "network", "bwrap": "sandbox", "xdg-dbus-proxy": "sandbox"}


def memory_kib(pids, path, field):
    """The sum of one KiB figure of /proc/PID/`path` over the processes, by kind of process."""
    by_kind = dict.fromkeys(KINDS, 0)
    for pid in pids:
        try:
            with open(f"/proc/{pid}/comm") as comm:
                kind = KIND_OF_NAME.get(comm.read().strip(), "other")
            with open(f"/proc/{pid}/{path}") as figures:
                for line in figures:
                    if line.startswith(field):
                        by_kind[kind] += int(line.split()[1])
        except OSError:
            pass
    return by_kind


def measure(harness, display, studio, command, runs_so_far):
    home = tempfile.mkdtemp(prefix="tolvenique-bench-home-")
    log = os.path.join(tempfile.gettempdir(), "tolvenique-bench.log")
    program = harness.Program.__new__(harness.Program)
    env = dict(display.env, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    program.display = display
    program.log_path = log
    program._log = open(log, "wb")
    program.started = time.time()
    program.process = subprocess.Popen(["dbus-run-session", "--"] + command, env=env,
                                       stdout=program._log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
    try:
        loaded = studio.wait_result("loaded", count=runs_so_far + 1, timeout=30)[-1]
        elapsed_ms = loaded["at"] - program.started * 1000
        # Let the page settle so the peak covers a loaded page, not only the start.
        time.sleep(1.0)
        pids = program.processes()
        peak_kib = memory_kib(pids, "status", "VmHWM:")
        proportional_kib = memory_kib(pids, "smaps_rollup", "Pss:")
    finally:
        program.stop()
        shutil.rmtree(home, ignore_errors=True)
    return elapsed_ms, sum(peak_kib.values()), peak_kib, proportional_kib


def alternate(program_path, floor_path, cert, key, runs, launch):
    """Launches the floor and then the program, `runs` times each, with the page served;
    `launch(harness, display, studio, command, runs_so_far)` measures one launch. Returns what it
    measured, by "program" and "floor", in the order of the runs."""
    results = {"program": [], "floor": []}
    with bench_session.session(cert, key) as (harness, studio, display):
        studio.serve("/", PAGE)
        commands = {
            "program": [program_path],
            "floor": [floor_path, harness.START_ADDRESS, cert, "localhost"],
        }
        count = 0
        for _ in range(runs):
            for name in ("floor", "program"):
                results[name].append(launch(harness, display, studio, commands[name], count))
                count += 1
    return results


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=10, usage=__doc__)
    results = alternate(program_path, floor_path, cert, key, runs, measure)

    medians = {}
    for name, samples in results.items():
        medians[name] = (statistics.median(s[0] for s in samples),
                         statistics.median(s[1] for s in samples) / 1024)
        print(f"{name:8} time to load finished {medians[name][0]:7.0f} ms   "
              f"peak memory {medians[name][1]:7.1f} MiB   ({runs} runs, medians)")
    for name, samples in results.items():
        kinds = "  ".join(f"{kind} {statistics.median(s[2][kind] for s in samples) / 1024:6.1f}"
                          for kind in KINDS)
        print(f"{name:8} peak memory by process (MiB, medians): {kinds}")
    proportional = {}
    for name, samples in results.items():
        proportional[name] = statistics.median(sum(s[3].values()) for s in samples) / 1024
        kinds = "  ".join(f"{kind} {statistics.median(s[3][kind] for s in samples) / 1024:6.1f}"
                          for kind in KINDS)
        print(f"{name:8} proportional memory after settling (MiB, medians): total "
              f"{proportional[name]:7.1f}  {kinds}")
    time_ratio = medians["program"][0] / medians["floor"][0]
    memory_ratio = medians["program"][1] / medians["floor"][1]
    memory_above = medians["program"][1] - medians["floor"][1]
    print(f"ratio    time {time_ratio:.3f} (budget 1.15)   memory {memory_ratio:.3f}, "
          f"{memory_above:+.1f} MiB (budget +15 MiB)")
    print(f"proportional memory {proportional['program'] - proportional['floor']:+.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
