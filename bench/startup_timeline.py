#!/usr/bin/env python3
"""Start-up timeline: where a launch spends its time, the program beside the floor.

Launches the floor and the program alternately, as startup_bench.py does, and records with the
kernel's tracer when each step of a launch happens: process starts (the engine's processes, the
sandbox's helpers), and entries into and returns from the library calls that mark the steps
(GTK's set-up, the session-bus registration, the web context with its EGL set-up, the load of
the start address, the same steps in the web content process). Prints, for each step, the median
time from the launch over the runs, floor and program side by side. Unlike a trace of every
system call, the tracer costs each step a few microseconds, so the times are those of a plain
launch.

Needs root, `perf` (Debian's linux-perf) for the probes and the kernel's tracing file system
(mounted on /sys/kernel/tracing here if it is not). The probes are removed on the way out.

usage: startup_timeline.py PROGRAM FLOOR CERT KEY [RUNS]
"""

import contextlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import bench_session
import startup_bench

TRACING = "/sys/kernel/tracing"
GROUP = "timeline"
LIBRARIES = "/usr/lib/x86_64-linux-gnu"

# (library, function, name in the timeline); a name ending in "returned" probes the return.
STEPS = [
    ("libgtk-3.so.0", "gtk_init_check%return", "GTK set up"),
    ("libgio-2.0.so.0", "g_application_register", "session bus registration"),
    ("libgio-2.0.so.0", "g_application_register%return", "session bus registration returned"),
    ("libwebkit2gtk-4.1.so.0", "webkit_web_context_get_default", "web context"),
    ("libwebkit2gtk-4.1.so.0", "webkit_web_context_new_with_website_data_manager", "web context"),
    ("libEGL.so.1", "eglInitialize", "EGL set-up"),
    ("libEGL.so.1", "eglInitialize%return", "EGL set-up returned"),
    ("libwebkit2gtk-4.1.so.0", "webkit_web_view_load_uri", "start address loaded"),
    ("libgtk-3.so.0", "gtk_main", "main loop"),
]
PROCESS_KINDS = (("WebKitWebProces", "web"), ("WebKitNetworkPr", "network"))


def write(path, value):
    with open(os.path.join(TRACING, path), "w") as file:
        file.write(value)


def probe_name(index, function):
    return f"s{index}_{re.sub(r'[^a-z0-9]', '_', function.split('%')[0].lower())}"


@contextlib.contextmanager
def tracer():
    """Probes placed and the tracer on; everything undone on the way out."""
    if not os.path.exists(os.path.join(TRACING, "trace")):
        subprocess.run(["mount", "-t", "tracefs", "nodev", TRACING], check=True)
    names = {}
    for index, (library, function, label) in enumerate(STEPS):
        path = os.path.realpath(os.path.join(LIBRARIES, library))
        name = probe_name(index, function)
        subprocess.run(["perf", "probe", "-q", "-x", path, "-a", f"{GROUP}:{name}={function}"],
                       check=True)
        # perf names a return probe after the given name with "__return" added.
        names[name + "__return" if function.endswith("%return") else name] = label
    write("tracing_on", "0")
    write("trace_clock", "mono")
    write("buffer_size_kb", "16384")
    write(f"events/{GROUP}/enable", "1")
    write("events/sched/sched_process_exec/enable", "1")
    try:
        yield names
    finally:
        write("tracing_on", "0")
        write(f"events/{GROUP}/enable", "0")
        write("events/sched/sched_process_exec/enable", "0")
        write("trace", "")
        subprocess.run(["perf", "probe", "-q", "-d", f"{GROUP}:*"], check=False)


def launch(display, studio, command, runs_so_far, names):
    """{step: ms after the launch} of one launch of `command`."""
    home = tempfile.mkdtemp(prefix="tolvenique-timeline-home-")
    env = dict(display.env, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    write("trace", "")
    write("tracing_on", "1")
    started = time.monotonic()
    started_wall = time.time()
    process = subprocess.Popen(["dbus-run-session", "--"] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        loaded = studio.wait_result("loaded", count=runs_so_far + 1, timeout=30)[-1]
    finally:
        write("tracing_on", "0")
        os.killpg(process.pid, 9)
        process.wait()
        shutil.rmtree(home, ignore_errors=True)
    own_name = os.path.basename(command[0])[:15]
    steps = {}
    with open(os.path.join(TRACING, "trace")) as trace:
        for line in trace:
            found = re.match(r"\s*(.+?)-\d+\s+\[\d+\]\s+\S+\s+(\d+\.\d+): (\w+): (.*)", line)
            if not found:
                continue
            comm, at, event, rest = found.groups()
            ms = (float(at) - started) * 1000
            if event == "sched_process_exec":
                name = os.path.basename(re.search(r"filename=(\S+)", rest).group(1))
                step = f"{name} started"
            elif event in names:
                kind = next((k for prefix, k in PROCESS_KINDS if comm.startswith(prefix)), None)
                if kind is None and not comm.startswith(own_name):
                    continue
                step = f"{kind}: {names[event]}" if kind else names[event]
            else:
                continue
            steps.setdefault(step, ms)
    steps["the page's load event"] = loaded["at"] - started_wall * 1000
    return steps


def main():
    program_path, floor_path, cert, key, runs = bench_session.arguments(
        sys.argv, default_runs=7, usage=__doc__)
    with tracer() as names:
        results = startup_bench.alternate(
            program_path, floor_path, cert, key, runs,
            lambda harness, display, studio, command, count: launch(
                display, studio, command, count, names))

    def median(name, step):
        times = [run[step] for run in results[name] if step in run]
        return statistics.median(times) if times else None

    steps = {step for runs_of in results.values() for run in runs_of for step in run}
    order = sorted(steps, key=lambda s: min(t for t in (median("program", s), median("floor", s))
                                            if t is not None))
    print(f"milliseconds after the launch, medians of {runs} runs")
    print(f"{'step':48} {'floor':>8} {'program':>8}")
    for step in order:
        cells = [median(name, step) for name in ("floor", "program")]
        text = [f"{c:8.1f}" if c is not None else f"{'-':>8}" for c in cells]
        print(f"{step:48} {text[0]} {text[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
