"""What the whole-program benchmarks share: their command line (PROGRAM FLOOR CERT KEY [RUNS])
and a session of the end-to-end harness (the test studio and the Xvfb display), held under the
harness's lock so that no test run binds the studio's port meanwhile."""

import contextlib
import os
import shutil
import statistics
import sys
import tempfile

# Cross-origin isolation gives a page a fine-grained clock.
ISOLATION = [("Cross-Origin-Opener-Policy", "same-origin"),
             ("Cross-Origin-Embedder-Policy", "require-corp")]
# Blocks fetches to the ipc scheme only, so the page's script falls back to the message channel
# the way pages reach it; the page's own reports still reach the studio.
BLOCK_SCHEME = [("Content-Security-Policy", "connect-src 'self'")]

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))


def arguments(argv, default_runs, usage):
    """(program, floor, cert, key, runs) from the command line; prints `usage` and exits with
    status 2 when it is incomplete."""
    if len(argv) < 5:
        print(usage)
        sys.exit(2)
    program_path, floor_path, cert, key = (os.path.abspath(p) for p in argv[1:5])
    runs = int(argv[5]) if len(argv) > 5 else default_runs
    return program_path, floor_path, cert, key, runs


def run_ratio_verdict(ratios, budget):
    """The median of the per-run ratios judged against the budget, as the summaries end."""
    ratio = statistics.median(ratios)
    verdict = "holds" if ratio <= budget else "exceeded"
    return f" | run ratio median {ratio:.2f}, budget {budget} {verdict}"


@contextlib.contextmanager
def session(cert, key):
    """Yields (harness module, studio, display); both are closed on the way out."""
    os.environ["STUDIO_E2E_CERT"] = cert
    os.environ["STUDIO_E2E_KEY"] = key
    import harness

    harness._take_lock()
    studio = harness.Studio()
    display = harness.Display()
    try:
        yield harness, studio, display
    finally:
        studio.close()
        display.close()


@contextlib.contextmanager
def running(harness, display, executable, log_name):
    """Yields one run of `executable` in a fresh home, stopped and cleaned on the way out. Its
    output goes to `log_name` in the temporary folder, with the executable's name before the
    extension, so that the floor's log and the program's stay apart."""
    home = tempfile.mkdtemp(prefix="tolvenique-bench-home-")
    stem, extension = os.path.splitext(log_name)
    log_path = os.path.join(tempfile.gettempdir(),
                            f"{stem}-{os.path.basename(executable)}{extension}")
    program = harness.Program(display, executable, home, log_path)
    try:
        yield program
    finally:
        program.stop()
        shutil.rmtree(home, ignore_errors=True)


def checked(result, what):
    """The page's result, unless it failed or its clock was coarse (no cross-origin isolation)."""
    if "failure" in result:
        raise RuntimeError(f"{what}: {result['failure']}")
    if not result["isolated"]:
        raise RuntimeError("the page is not cross-origin isolated; its clock is coarse")
    return result
