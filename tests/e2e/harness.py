"""End-to-end harness: drives the real program under Xvfb against a local HTTPS studio.

A test module subclasses `StudioTestCase`; the class gets one X display with a window
manager and one studio server on 127.0.0.1:443. Each test decides what the studio serves,
starts the program (a fresh HOME unless it passes one), talks to it with xdotool and waits
for the results the pages post back to `/result/<name>`.

With STUDIO_E2E_SESSION=wayland the class gets a headless Weston instead, and the program runs
on GTK's Wayland backend. No other client can see or drive a Wayland client's window, so there
the pages' reports are all a test learns; tests that need the X tools say so with
`needs_x11(reason)` and are skipped.

The paths of the program, the certificate and its key and the artefact folder come from
the environment that CTest sets (see CMakeLists.txt).
"""

import contextlib
import ctypes
import fcntl
import glob
import http.server
import json
import os
import re
import shutil
import signal
import ssl
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.parse

PROGRAM_DIR = os.environ.get("STUDIO_E2E_PROGRAM_DIR", "")
CERT = os.environ.get("STUDIO_E2E_CERT", "")
KEY = os.environ.get("STUDIO_E2E_KEY", "")
ARTIFACTS = os.environ.get("STUDIO_E2E_ARTIFACTS", tempfile.gettempdir())
PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")
# Runs in network namespaces of their own may name a lock of their own.
LOCK_FILE = os.environ.get("STUDIO_E2E_LOCK", "/tmp/tolvenique-e2e.lock")
START_ADDRESS = "https://localhost/?v=3"
USER_AGENT = ("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
              "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36")
WINDOW_TITLE = "Tolvenique"
CLONE_NEWNET = 0x40000000
WAYLAND = os.environ.get("STUDIO_E2E_SESSION", "x11") == "wayland"
# The last line of every report of a sanitizer (a sanitizer build of the program writes them to
# its standard error before it stops).
SANITIZER_SUMMARY = re.compile(r"^SUMMARY: \w+Sanitizer: .*$", re.MULTILINE)


def needs_x11(reason):
    """Skips a test in a Wayland session, for `reason`."""
    return unittest.skipIf(WAYLAND, reason)


def needs_wayland(reason):
    """Skips a test in an X11 session, for `reason`."""
    return unittest.skipUnless(WAYLAND, reason)


def enter_own_network(loopback=True):
    """Moves this process, and all it starts from now on, into a network namespace of its own:
    nothing but its own loopback device, up unless `loopback` is false."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNET) != 0:
        raise OSError(ctypes.get_errno(), "cannot create a network namespace (needs root)")
    if loopback:
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)


def page(name):
    """The text of a test page from the pages folder."""
    with open(os.path.join(PAGES, name), encoding="utf-8") as source:
        return source.read()


class Route:
    def __init__(self, body, content_type="text/html; charset=utf-8", status=200, headers=(),
                 delay=0):
        self.body = body.encode() if isinstance(body, str) else body
        self.content_type = content_type
        self.status = status
        self.headers = list(headers)
        # Seconds before the answer: keeps a navigation to this route provisional that long.
        self.delay = delay


class Studio:
    """The test studio: serves routes by path (query ignored) and collects results. Other ports
    and certificates serve tests that need a second server or a studio the program distrusts."""

    def __init__(self, port=443, cert=None, key=None):
        self.routes = {}
        self.requests = []  # (method, path with query, headers), GET and POST
        self.results = {}
        self._changed = threading.Condition()
        studio = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def _path(self):
                return urllib.parse.urlsplit(self.path).path

            def do_GET(self):
                with studio._changed:
                    studio.requests.append((self.command, self.path, dict(self.headers)))
                    studio._changed.notify_all()
                route = studio.routes.get(self._path())
                if route is None:
                    self._send(404, "text/plain", b"not found", [])
                else:
                    time.sleep(route.delay)
                    self._send(route.status, route.content_type, route.body, route.headers)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", "0"))
                raw = self.rfile.read(length)
                body = raw.decode("utf-8", "replace")
                path = self._path()
                with studio._changed:
                    studio.requests.append((self.command, self.path, dict(self.headers)))
                # A report cut short is one whose program was ended while sending it, the
                # previous test's as likely as not: it is no result.
                if path.startswith("/result/") and len(raw) == length:
                    name = path[len("/result/"):]
                    try:
                        value = json.loads(body)
                    except ValueError:
                        value = body
                    with studio._changed:
                        studio.results.setdefault(name, []).append(value)
                        studio._changed.notify_all()
                self._send(204, "text/plain", b"", [])

            def _send(self, status, content_type, body, headers):
                self.send_response(status)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                for name, value in headers:
                    self.send_header(name, value)
                self.end_headers()
                self.wfile.write(body)

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def handle_error(self, request, client_address):
                # Connections the program drops when it exits or is killed are expected.
                pass

        self._server = Server(("127.0.0.1", port), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert or CERT, key or KEY)
        self._server.socket = context.wrap_socket(self._server.socket, server_side=True)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def reset(self):
        with self._changed:
            self.routes.clear()
            self.requests.clear()
            self.results.clear()

    def serve(self, path, body, **kwargs):
        self.routes[path] = Route(body, **kwargs)

    def wait_result(self, name, count=1, timeout=20):
        """The first `count` results posted under `name`; fails after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while len(self.results.get(name, [])) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(
                        f"no result {name!r} (x{count}) within {timeout} s; got {self.results}")
                self._changed.wait(left)
            return list(self.results[name][:count])

    def wait_requests(self, path, count=1, timeout=20):
        """The first `count` GET requests whose path (query included) is `path`."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                seen = [r for r in self.requests if r[0] == "GET" and r[1] == path]
                if len(seen) >= count:
                    return seen[:count]
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"{count} request(s) for {path!r} not seen in {timeout} s")
                self._changed.wait(left)


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name (the state first, then the parent);
    the name may hold anything, parentheses too, so they start behind its last one. Raises
    OSError once the process is gone."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def start_xvfb():
    """An Xvfb of 1280 by 1024 pixels on a free display: the process and the display's name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as reader:
        while not number.endswith(b"\n"):
            chunk = reader.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not report a display")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Display:
    """Xvfb on a free display with openbox as window manager."""

    x11 = True

    def __init__(self):
        self._xvfb, self.name = start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.name)
        self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)

    def close(self):
        for process in (self._wm, self._xvfb):
            stop(process)

    def run(self, *args, timeout=10):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def screenshot(self, path):
        self.run("import", "-window", "root", path, timeout=20)


class WaylandDisplay:
    """A headless Weston with a runtime folder and socket of its own, the display a program on
    GTK's Wayland backend is shown on; no X display. The desktop shell's panel is left out, so
    the whole 1280 by 1024 display is the work area.

    A headless Weston has no pointer. With `pointer` the Weston is instead a window filling an
    Xvfb of its own, whose pointer is Weston's: `move_pointer` moves it on Weston's display.
    The programs still see nothing but Wayland."""

    SOCKET = "wayland-e2e"
    x11 = False

    def __init__(self, pointer=False):
        self._runtime = tempfile.mkdtemp(prefix="tolvenique-e2e-runtime-")
        config = os.path.join(self._runtime, "weston.ini")
        with open(config, "w", encoding="utf-8") as ini:
            ini.write("[shell]\npanel-position=none\n")
        self.env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        self.env.update(XDG_RUNTIME_DIR=self._runtime, WAYLAND_DISPLAY=self.SOCKET,
                        GDK_BACKEND="wayland")
        self._xvfb = None
        backend = "headless-backend.so"
        compositor_env = self.env
        if pointer:
            self._xvfb, x_display = start_xvfb()
            self._x_env = dict(os.environ, DISPLAY=x_display)
            compositor_env = dict(self.env, DISPLAY=x_display)
            backend = "x11-backend.so"
        self._compositor = subprocess.Popen(
            ["weston", f"--backend={backend}", "--use-pixman", "--debug", f"--config={config}",
             f"--socket={self.SOCKET}", "--width=1280", "--height=1024"],
            env=compositor_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not os.path.exists(os.path.join(self._runtime, self.SOCKET)):
            if time.monotonic() > deadline or self._compositor.poll() is not None:
                self.close()
                raise RuntimeError("Weston did not start")
            time.sleep(0.05)

    def close(self):
        stop(self._compositor)
        if self._xvfb:
            stop(self._xvfb)
        shutil.rmtree(self._runtime, ignore_errors=True)

    def move_pointer(self, x, y):
        """Moves the pointer to (x, y) on Weston's display (only with `pointer`)."""
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self._x_env,
                       capture_output=True, timeout=10)

    def run(self, *args, timeout=10):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def screenshot(self, path):
        folder = os.path.dirname(path)
        for old in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
            os.remove(old)
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, capture_output=True,
                       timeout=20)
        for shot in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
            os.replace(shot, path)


class SessionBus:
    """A session bus of the test's own, for programs (and stand-ins for desktop services) that
    must meet on one bus."""

    def __init__(self):
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self._daemon.stdout.readline().decode().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not report an address")

    def close(self):
        self._daemon.terminate()
        self._daemon.wait()
        self._daemon.stdout.close()


# The session bus a program is started with by default: one of its own (dbus-run-session), so
# that no two programs of a test ever meet on a bus unless the test says so.
OWN_BUS = "own"


class Program:
    """One run of the program, in its own process group, started in `cwd` (the test's own
    working directory unless given), on the session bus at the address `bus` or on one of its
    own (OWN_BUS)."""

    def __init__(self, display, executable, home, log_path, cwd=None, bus=OWN_BUS):
        self.display = display
        self.home = home
        env = dict(display.env, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   # No accessibility bus: its services would only slow each run down.
                   NO_AT_BRIDGE="1")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        command = [executable]
        if bus == OWN_BUS:
            command = ["dbus-run-session", "--"] + command
        else:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.started = time.time()
        self.process = subprocess.Popen(command, env=env, stdout=self._log,
                                        stderr=subprocess.STDOUT, start_new_session=True, cwd=cwd)
        self.window = None

    def output(self):
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def wait_exit(self, timeout=15):
        """The program's exit status, once it and every process it started have ended."""
        deadline = time.monotonic() + timeout
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not exit within {timeout} s") from None
        # The web engine's helpers may outlive the program briefly while they finish.
        while time.monotonic() < deadline:
            if not self.engine_processes():
                return status
            time.sleep(0.05)
        raise AssertionError(f"web engine processes were left after {timeout} s")

    def engine_processes(self):
        """Pids of the web engine's processes still running in the program's process group.
        One that has ended but is not reaped yet (a zombie, which its parent's end hands to
        init) runs no more and is left out."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                if os.getpgid(int(entry)) != self.process.pid:
                    continue
                with open(f"/proc/{entry}/comm") as comm:
                    if not comm.read().startswith("WebKit"):
                        continue
                if stat_fields(entry)[0] in ("Z", "X"):
                    continue
                found.append(int(entry))
            except (OSError, ProcessLookupError):
                pass
        return found

    def wait_program_end(self, timeout=15):
        """Waits until the program's own process has ended (its engine's processes may not
        have)."""
        pids = self.pids_named(os.path.basename(self.process.args[-1])[:15])
        deadline = time.monotonic() + timeout
        while pids and time.monotonic() < deadline:
            try:
                if stat_fields(pids[0])[0] == "Z":
                    return
            except OSError:
                return
            time.sleep(0.005)
        if pids:
            raise AssertionError(f"the program did not end within {timeout} s")

    def stop(self):
        if self.process.poll() is None:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self._log.close()

    def find_window(self, title=WINDOW_TITLE, timeout=20):
        """The X id of the visible window named `title`. A Wayland compositor shows no client
        another's windows: there this only checks that the program still runs, and the page's
        reports tell the rest."""
        if not self.display.x11:
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode}: "
                                     f"{self.output()}")
            return None
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                     f"^{title}$").stdout.split()
            if found:
                if title == WINDOW_TITLE:
                    self.window = found[0]
                return found[0]
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode}: "
                                     f"{self.output()}")
            time.sleep(0.1)
        raise AssertionError(f"no window named {title!r} within {timeout} s")

    def geometry(self, window=None):
        """(x, y, width, height) of the window's client area, from xwininfo. The program's
        window is looked up again by its title when the id found earlier no longer answers (a
        CI run under load once saw xwininfo refuse it while the window was on the screen)."""
        result = self.display.run("xwininfo", "-id", window or self.window)
        if result.returncode != 0 and window is None:
            result = self.display.run("xwininfo", "-id", self.find_window())
        if result.returncode != 0:
            raise AssertionError(f"xwininfo failed: {result.stderr.strip()}")
        info = result.stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def title(self, window=None):
        props = self.display.run("xprop", "-id", window or self.window, "_NET_WM_NAME").stdout
        return props.partition("=")[2].strip().strip('"')

    def settled_geometry(self, timeout=5):
        """The window's geometry once two reads 0.2 s apart agree: after a change of state the
        window manager may still be moving the window when its size is already right."""
        deadline = time.monotonic() + timeout
        last = self.geometry()
        while True:
            time.sleep(0.2)
            current = self.geometry()
            if current == last or time.monotonic() > deadline:
                return current
            last = current

    def focus(self):
        self.display.run("xdotool", "windowactivate", "--sync", self.window)
        time.sleep(0.2)

    def key(self, *keys):
        self.focus()
        self.display.run("xdotool", "key", "--clearmodifiers", *keys)

    def click(self, x, y, button=1):
        """Clicks at a position relative to the client area's top-left corner."""
        left, top, _, _ = self.geometry()
        # No --sync: it would wait forever when the pointer is already there.
        self.display.run("xdotool", "mousemove", str(left + x), str(top + y))
        time.sleep(0.1)
        self.display.run("xdotool", "click", str(button))

    def close_with_window_manager(self):
        """Clicks the close button of openbox's title bar (the right-most button)."""
        self.focus()
        left, top, width, _ = self.geometry()
        self.display.run("xdotool", "mousemove", str(left + width - 9), str(top - 10))
        time.sleep(0.1)
        self.display.run("xdotool", "click", "1")

    def processes(self):
        """Pids of the program and every process below it (web and network processes)."""
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                fields = stat_fields(entry)
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
        found, todo = [], [self.process.pid]
        while todo:
            pid = todo.pop()
            found.append(pid)
            todo.extend(children.get(pid, []))
        return found

    def peak_memory_kib(self):
        """The program's own (UI) process's peak resident memory so far, in KiB."""
        name = os.path.basename(self.process.args[-1])[:15]
        for pid in self.pids_named(name):
            with open(f"/proc/{pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        raise AssertionError(f"no process named {name!r}")

    def pids_named(self, name):
        pids = []
        for pid in self.processes():
            try:
                with open(f"/proc/{pid}/comm") as comm:
                    if comm.read().strip() == name:
                        pids.append(pid)
            except OSError:
                pass
        return pids


_lock_file = None


def _take_lock():
    """Port 443 and the lock are shared by every run on this machine: one run at a time."""
    global _lock_file
    if _lock_file is None:
        _lock_file = open(LOCK_FILE, "w")
        fcntl.flock(_lock_file, fcntl.LOCK_EX)


class StudioTestCase(unittest.TestCase):
    display = None
    studio = None

    @classmethod
    def setUpClass(cls):
        _take_lock()
        cls.studio = Studio()
        try:
            cls.display = WaylandDisplay() if WAYLAND else Display()
        except Exception:
            cls.studio.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.studio.close()
        cls.display.close()

    def setUp(self):
        self.studio.reset()
        self.programs = []
        self.homes = []

    def new_home(self):
        home = tempfile.mkdtemp(prefix="tolvenique-e2e-home-")
        self.homes.append(home)
        return home

    def session_bus(self):
        """A session bus that lives until the end of the test."""
        bus = SessionBus()
        self.addCleanup(bus.close)
        return bus.address

    def start_program(self, variant="tolvenique-studio", home=None, cwd=None, bus=OWN_BUS,
                      display=None):
        """Starts the program on the class's display, or on `display`."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        log = os.path.join(ARTIFACTS, f"{self.id()}.{len(self.programs)}.log")
        program = Program(display or self.display, os.path.join(PROGRAM_DIR, variant),
                          home or self.new_home(), log, cwd, bus)
        self.programs.append(program)
        return program

    def _failed(self):
        result = self._outcome.result
        return any(test is self for test, _ in result.failures + result.errors)

    def tearDown(self):
        failed = self._failed()
        if failed:
            path = os.path.join(ARTIFACTS, f"{self.id()}.png")
            self.display.screenshot(path)
            print(f"\nscreenshot kept: {path}")
        for program in self.programs:
            program.stop()
        # A sanitizer's report fails the test, whatever the test saw of the program.
        reported = [program for program in self.programs
                    if SANITIZER_SUMMARY.search(program.output())]
        for program in self.programs if failed else reported:
            print(f"--- output of {program.log_path}:\n{program.output()}")
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)
        if reported:
            self.fail("a sanitizer reported an error in " +
                      ", ".join(program.log_path for program in reported))
