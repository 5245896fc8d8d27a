"""The window, web view, image and resources commands from a studio page, against what the X
server and the window manager say about the real window, and what a Wayland session answers."""

import json
import time
import unittest

from harness import StudioTestCase, WaylandDisplay, needs_wayland, needs_x11, page

SCREEN = {"width": 1280, "height": 1024}
# Blocks fetches to the ipc scheme only, so the page's requests go over the message channel.
BLOCK_SCHEME = [("Content-Security-Policy", "connect-src 'self'")]
WINDOW_STATE_QUERIES = [
    "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated",
    "is_resizable", "is_maximizable", "is_minimizable", "is_closable", "is_visible",
    "is_enabled", "is_always_on_top",
]


def window(command, payload=None):
    return ["plugin:window|" + command, payload or {}]


def webview(command, payload=None):
    return ["plugin:webview|" + command, payload or {}]


class WindowCommandsTest(StudioTestCase):
    def start_steps(self):
        self.studio.serve("/", page("command_steps.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.step_count = 0
        program = self.start_program()
        program.find_window()
        return program

    def step(self, calls):
        """Serves the page's next step and waits for its outcomes."""
        self.studio.serve(f"/steps/{self.step_count}.json", json.dumps(calls),
                          content_type="application/json")
        self.step_count += 1
        return self.studio.wait_result("step", count=self.step_count)[-1]

    def net_wm_state(self, program):
        return program.display.run("xprop", "-id", program.window, "_NET_WM_STATE").stdout

    def frame_extents(self, program):
        """(left, right, top, bottom) of the window manager's frame."""
        text = program.display.run("xprop", "-id", program.window, "_NET_FRAME_EXTENTS").stdout
        return tuple(int(value) for value in text.partition("=")[2].split(","))

    def wait_maximized(self, program, maximized):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            state = self.net_wm_state(program)
            if ("_NET_WM_STATE_MAXIMIZED_VERT" in state) == maximized:
                return
            time.sleep(0.1)
        self.fail(f"the window did not become {'maximized' if maximized else 'restored'}: "
                  f"{self.net_wm_state(program)}")

    @needs_x11("compares the answers with what xwininfo, xprop and xdotool say of the window")
    def test_window_and_web_view_answers_match_the_x_server(self):
        program = self.start_steps()
        program.display.run("xdotool", "mousemove", "300", "400")
        time.sleep(0.3)
        calls = {name: window(name) for name in WINDOW_STATE_QUERIES + [
            "title", "scale_factor", "inner_position", "outer_position", "inner_size",
            "outer_size", "theme", "current_monitor", "primary_monitor", "available_monitors",
            "cursor_position"]}
        calls.update({
            "titleEmptyLabel": window("title", {"label": ""}),
            "titleNullLabel": window("title", {"label": None}),
            "titleOtherLabel": window("title", {"label": "Main"}),
            "pointInside": window("monitor_from_point", {"x": 640.5, "y": 10}),
            "pointOutside": window("monitor_from_point", {"x": -5000, "y": 0}),
            "pointBelow": window("monitor_from_point", {"x": 10, "y": 1024}),
            "pointWithoutY": window("monitor_from_point", {"x": 1}),
            "allWindows": window("get_all_windows", {"label": "nothing"}),
            "activityName": window("activity_name"),
            "sceneIdentifier": window("scene_identifier"),
            "notGranted": window("set_size", {"size": {"width": 10, "height": 10}}),
            "webviews": webview("get_all_webviews"),
            "webviewPosition": webview("webview_position"),
            "webviewPositionEmpty": webview("webview_position", {"label": ""}),
            "webviewPositionOther": webview("webview_position", {"label": "other"}),
            "webviewSize": webview("webview_size"),
            "devtools": webview("internal_toggle_devtools"),
            "webviewShow": webview("webview_show"),
        })
        results = self.step(calls)
        ok = {name: value.get("ok") for name, value in results.items() if isinstance(value, dict)}

        left, top, width, height = program.geometry()
        frame_left, frame_right, frame_top, frame_bottom = self.frame_extents(program)
        # The content area is the web view's, below the menu bar: the client area is taller.
        menu_bar = height - 600
        self.assertEqual(ok["title"], "Tolvenique")
        self.assertEqual(ok["titleEmptyLabel"], "Tolvenique")
        self.assertEqual(ok["titleNullLabel"], "Tolvenique")
        self.assertEqual(results["titleOtherLabel"], {"error": "window not found"})
        self.assertEqual(ok["scale_factor"], 1)
        self.assertEqual(ok["inner_size"], {"width": 800, "height": 600})
        self.assertEqual(ok["inner_size"], results["viewport"])
        self.assertEqual(width, 800)
        self.assertGreater(menu_bar, 10)
        self.assertLess(menu_bar, 60)
        self.assertEqual(ok["inner_position"], {"x": left, "y": top + menu_bar})
        self.assertEqual(ok["outer_position"], {"x": left - frame_left, "y": top - frame_top})
        self.assertEqual(ok["outer_size"], {"width": width + frame_left + frame_right,
                                            "height": height + frame_top + frame_bottom})
        expected_flags = {"is_fullscreen": False, "is_minimized": False, "is_maximized": False,
                          "is_focused": True, "is_decorated": True, "is_resizable": True,
                          "is_maximizable": True, "is_minimizable": True, "is_closable": True,
                          "is_visible": True, "is_enabled": True, "is_always_on_top": False}
        for name, expected in expected_flags.items():
            self.assertIs(ok[name], expected, name)
        self.assertIn(ok["theme"], ("light", "dark"))

        monitor = ok["primary_monitor"]
        self.assertEqual(list(monitor), ["name", "size", "position", "workArea", "scaleFactor"])
        self.assertEqual(monitor["size"], SCREEN)
        self.assertEqual(monitor["position"], {"x": 0, "y": 0})
        self.assertEqual(monitor["scaleFactor"], 1)
        work_area = program.display.run("xprop", "-root", "_NET_WORKAREA").stdout
        x, y, w, h = (int(v) for v in work_area.partition("=")[2].split(",")[:4])
        self.assertEqual(monitor["workArea"], {"position": {"x": x, "y": y},
                                               "size": {"width": w, "height": h}})
        self.assertEqual(ok["current_monitor"], monitor)
        self.assertEqual(ok["available_monitors"], [monitor])
        self.assertEqual(ok["pointInside"], monitor)
        self.assertIsNone(ok["pointOutside"])
        self.assertIsNone(ok["pointBelow"])
        self.assertEqual(results["pointWithoutY"],
                         {"error": "invalid args `y` for command `monitor_from_point`: command "
                                   "monitor_from_point missing required key y"})
        self.assertEqual(ok["cursor_position"], {"x": 300, "y": 400})
        self.assertEqual(ok["allWindows"], ["main"])
        self.assertEqual(results["activityName"], {"error": "Command activity_name not found"})
        self.assertEqual(results["sceneIdentifier"],
                         {"error": "Command scene_identifier not found"})
        self.assertEqual(results["notGranted"],
                         {"error": "Command plugin:window|set_size not allowed by ACL"})

        self.assertEqual(ok["webviews"], [{"window_label": "main", "label": "main"}])
        # The web view is the content area.
        self.assertEqual(ok["webviewPosition"], {"x": 0, "y": 0})
        self.assertEqual(ok["webviewPositionEmpty"], ok["webviewPosition"])
        self.assertEqual(ok["webviewSize"], {"width": 800, "height": 600})

        # A window manager's resize changes the content area by as much as the window.
        program.display.run("xdotool", "windowsize", "--sync", program.window, "900",
                            str(700 + menu_bar))
        deadline = time.monotonic() + 10
        while True:
            resized = self.step({"size": window("inner_size"),
                                 "webviewSize": webview("webview_size")})
            if (resized["size"] == {"ok": {"width": 900, "height": 700}}
                    or time.monotonic() > deadline):
                break
            time.sleep(0.2)
        self.assertEqual(resized["size"], {"ok": {"width": 900, "height": 700}})
        self.assertEqual(resized["size"]["ok"], resized["viewport"])
        self.assertEqual(resized["webviewSize"], resized["size"])
        self.assertEqual(results["webviewPositionOther"], {"error": "webview not found"})
        self.assertEqual(results["devtools"],
                         {"error": "Command internal_toggle_devtools not found"})
        self.assertEqual(results["webviewShow"],
                         {"error": "Command plugin:webview|webview_show not allowed by ACL"})

    @needs_x11("reads the window manager's state with xprop and double-clicks with xdotool")
    def test_maximize_toggles_from_the_command_and_from_a_drag_region(self):
        program = self.start_steps()
        self.assertEqual(self.step({"maximized": window("is_maximized")})["maximized"],
                         {"ok": False})

        self.assertEqual(self.step({"toggle": window("internal_toggle_maximize")})["toggle"],
                         {"ok": None})
        self.wait_maximized(program, True)
        time.sleep(0.3)
        _, _, width, height = program.geometry()
        after = self.step({"maximized": window("is_maximized"), "size": window("inner_size")})
        self.assertEqual(after["maximized"], {"ok": True})
        self.assertEqual(after["size"], {"ok": after["viewport"]})
        self.assertEqual(after["size"]["ok"]["width"], width)
        self.assertLess(after["size"]["ok"]["height"], height)
        self.assertGreater(width, 800)

        self.assertEqual(self.step({"toggle": window("internal_toggle_maximize")})["toggle"],
                         {"ok": None})
        self.wait_maximized(program, False)
        time.sleep(0.3)
        restored = self.step({"size": window("inner_size")})["size"]
        self.assertEqual(restored, {"ok": {"width": 800, "height": 600}})

        # A double click on the page's drag region (its top 120 pixels, below the menu bar).
        menu_bar = program.settled_geometry()[3] - 600
        for maximized in (True, False):
            program.focus()
            left, top, _, _ = program.settled_geometry()
            program.display.run("xdotool", "mousemove", str(left + 400), str(top + menu_bar + 60))
            time.sleep(0.2)
            program.display.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
            self.wait_maximized(program, maximized)
            time.sleep(0.5)

    def wait_placed_step(self, maximized, size):
        """The first step after the window's maximized state has become `maximized`, its
        content area `size` and the page's viewport as large (the state changes before the size
        has settled, and the page hears of a new size after the window has it)."""
        deadline = time.monotonic() + 10
        while True:
            after = self.step({"maximized": window("is_maximized"), "size": window("inner_size"),
                               "frame": window("outer_size")})
            settled = (after["maximized"] == {"ok": maximized} and after["size"] == {"ok": size}
                       and after["viewport"] == size)
            if settled or time.monotonic() > deadline:
                return after
            time.sleep(0.2)

    def wait_heard(self, name, payload, after=0, timeout=10):
        """Waits until the page has reported the event `name` with `payload`, after the first
        `after` reports of it."""
        deadline = time.monotonic() + timeout
        while payload not in self.studio.results.get(name, [])[after:]:
            if time.monotonic() > deadline:
                self.fail(f"no {name} {payload} heard: {self.studio.results.get(name)}")
            time.sleep(0.1)

    @needs_wayland("checks what a Wayland session answers; on X11 the test above compares "
                   "every answer with the X server")
    def test_wayland_answers_what_the_compositor_tells(self):
        self.start_steps()
        calls = {name: window(name) for name in WINDOW_STATE_QUERIES + [
            "title", "scale_factor", "inner_position", "outer_position", "inner_size",
            "outer_size", "current_monitor", "primary_monitor", "available_monitors",
            "cursor_position"]}
        calls.update({
            "positionOther": window("outer_position", {"label": "Main"}),
            "pointInside": window("monitor_from_point", {"x": 1279.5, "y": 1023}),
            "pointBelow": window("monitor_from_point", {"x": 10, "y": 1024}),
            "notGranted": window("set_position", {"position": {"Physical": {"x": 0, "y": 0}}}),
            "center": window("center"),
            "webviewPosition": webview("webview_position"),
            "webviewSize": webview("webview_size"),
        })
        results = self.step(calls)
        ok = {name: value.get("ok") for name, value in results.items() if isinstance(value, dict)}

        # The content area is the web view's, as on X11.
        self.assertEqual(ok["title"], "Tolvenique")
        self.assertEqual(ok["scale_factor"], 1)
        self.assertEqual(ok["inner_size"], {"width": 800, "height": 600})
        self.assertEqual(ok["inner_size"], results["viewport"])
        self.assertEqual(ok["webviewPosition"], {"x": 0, "y": 0})
        self.assertEqual(ok["webviewSize"], ok["inner_size"])
        for name, expected in {"is_fullscreen": False, "is_maximized": False,
                               "is_decorated": True, "is_resizable": True, "is_visible": True,
                               "is_enabled": True}.items():
            self.assertIs(ok[name], expected, name)

        # The compositor keeps the window's place and whether it is minimized to itself, and
        # the test's compositor has no pointer at all.
        self.assertEqual(results["is_minimized"],
                         {"error": "runtime error: failed to get window state"})
        position_unknown = {"error": "runtime error: failed to get window position"}
        self.assertEqual(results["inner_position"], position_unknown)
        self.assertEqual(results["outer_position"], position_unknown)
        self.assertEqual(results["positionOther"], {"error": "window not found"})
        self.assertEqual(results["cursor_position"],
                         {"error": "runtime error: failed to get cursor position"})
        # Placing the window is not granted, on Wayland as on X11.
        self.assertEqual(results["notGranted"],
                         {"error": "Command plugin:window|set_position not allowed by ACL"})
        self.assertEqual(results["center"],
                         {"error": "Command plugin:window|center not allowed by ACL"})
        # The frame is the program's own: its title bar and menu bar above the content area,
        # as wide as it; the shadow around it is no part of it.
        frame = ok["outer_size"]
        self.assertEqual(frame["width"], 800)
        chrome = frame["height"] - 600
        self.assertGreater(chrome, 20)
        self.assertLess(chrome, 150)

        # The displays are the compositor's outputs; the work area is the whole display.
        monitor = ok["primary_monitor"]
        self.assertEqual(list(monitor), ["name", "size", "position", "workArea", "scaleFactor"])
        self.assertEqual(monitor["size"], SCREEN)
        self.assertEqual(monitor["position"], {"x": 0, "y": 0})
        self.assertEqual(monitor["workArea"], {"position": {"x": 0, "y": 0}, "size": SCREEN})
        self.assertEqual(monitor["scaleFactor"], 1)
        self.assertEqual(ok["current_monitor"], monitor)
        self.assertEqual(ok["available_monitors"], [monitor])
        self.assertEqual(ok["pointInside"], monitor)
        self.assertIsNone(ok["pointBelow"])

        # Maximized, the window fills the display: the content area is all but the bars, the
        # page measures what the commands say, and a resize is heard but never a move.
        self.assertEqual(self.step({"toggle": window("internal_toggle_maximize")})["toggle"],
                         {"ok": None})
        expected = {"width": SCREEN["width"], "height": SCREEN["height"] - chrome}
        maximized = self.wait_placed_step(True, expected)
        self.assertEqual(maximized["maximized"], {"ok": True})
        self.assertEqual(maximized["size"], {"ok": expected})
        self.assertEqual(maximized["size"]["ok"], maximized["viewport"])
        self.assertEqual(maximized["frame"], {"ok": SCREEN})
        self.wait_heard("resize", expected)
        heard = len(self.studio.results["resize"])

        self.assertEqual(self.step({"toggle": window("internal_toggle_maximize")})["toggle"],
                         {"ok": None})
        restored = self.wait_placed_step(False, {"width": 800, "height": 600})
        self.assertEqual(restored["maximized"], {"ok": False})
        self.assertEqual(restored["size"], {"ok": {"width": 800, "height": 600}})
        self.assertEqual(restored["size"]["ok"], restored["viewport"])
        self.assertEqual(restored["frame"], {"ok": frame})
        self.wait_heard("resize", {"width": 800, "height": 600}, after=heard)
        self.assertNotIn("move", self.studio.results)

    def cursor_at(self, display, x, y):
        """What the page is told of the pointer once it is at (x, y) on Weston's display."""
        display.move_pointer(x, y)
        seen = len(self.studio.results.get("cursor", []))
        # The first report after the move may have asked before it.
        return self.studio.wait_result("cursor", count=seen + 2)[-1]

    @needs_wayland("checks the pointer a Wayland compositor tells of; on X11 the test above "
                   "compares the pointer with where xdotool put it")
    def test_wayland_pointer_is_answered_over_the_window_only(self):
        display = WaylandDisplay(pointer=True)
        self.addCleanup(display.close)
        self.studio.serve("/", page("pointer.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.start_program(display=display).find_window()
        self.studio.wait_result("loaded")

        # The compositor places the 800 by 663 window where it likes, always over one of these
        # points of its 1280 by 1024 display: look for the page.
        for x, y in [(x, y) for y in (150, 450, 750) for x in (150, 450, 750, 1050)]:
            answer = self.cursor_at(display, x, y)
            if "ok" in answer and answer["ok"]["x"] >= 0 and answer["ok"]["y"] >= 0:
                break
        else:
            self.fail(f"the pointer was never over the page: {self.studio.results}")
        seen = len(self.studio.results.get("pointer", []))
        display.move_pointer(x + 7, y + 5)
        move = self.studio.wait_result("pointer", count=seen + 1)[-1]
        # Over the page the pointer is the page's own view of it, in physical pixels, and it
        # moves as far as on the display.
        self.assertEqual(move["cursor"], {"ok": {"x": move["clientX"] * move["ratio"],
                                                 "y": move["clientY"] * move["ratio"]}})
        self.assertEqual(move["cursor"]["ok"],
                         {"x": answer["ok"]["x"] + 7, "y": answer["ok"]["y"] + 5})

        # The window leaves a corner of the display free, where the program learns nothing of
        # the pointer.
        answers = [self.cursor_at(display, *corner)
                   for corner in ((2, 2), (1277, 2), (2, 1021), (1277, 1021))]
        self.assertIn({"error": "runtime error: failed to get cursor position"}, answers)

    def check_images(self, results):
        for name, width, height, count in (("one", 1, 1, 4), ("wide", 4096, 1, 4096 * 4),
                                           ("large", 1024, 1024, 1024 * 1024 * 4)):
            result = results[name]
            invalid = {"error": f"The resource id {result.get('rid')} is invalid."}
            self.assertTrue(result.get("ridIsNumber"), (name, result))
            self.assertEqual(result["size"], {"ok": {"width": width, "height": height}}, name)
            self.assertEqual(result["rgbaLength"], count, name)
            self.assertTrue(result["rgbaSame"], name)
            self.assertEqual(result["close"], {"ok": None}, name)
            for after in ("sizeAfter", "rgbaAfter", "closeAfter"):
                self.assertEqual(result[after], invalid, (name, after))
        errors = {
            "outOfRange": "invalid args `rgba` for command `new`: invalid value: integer `256`, "
                          "expected u8",
            "missingHeight": "invalid args `height` for command `new`: command new missing "
                             "required key height",
            "wideWidth": "invalid args `width` for command `new`: invalid value: integer "
                         "`4294967296`, expected u32",
            "ridText": "invalid args `rid` for command `size`: invalid type: string \"x\", "
                       "expected u32",
            "closeText": "invalid args `rid` for command `close`: invalid type: string \"1\", "
                         "expected u32",
            "closeUnknown": "The resource id 1 is invalid.",
        }
        for name, text in errors.items():
            self.assertEqual(results[name], {"error": text}, name)
        for name in ("fromBytes", "fromPath"):
            self.assertIn("image decoding is not built in", results[name]["error"], name)

    def run_images(self, headers=()):
        self.studio.serve("/", page("images.html"), headers=list(headers))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.start_program().find_window()
        return self.studio.wait_result("images", timeout=120)[0]

    def test_images_over_the_scheme(self):
        results = self.run_images()
        self.assertEqual(results["blockedByPolicy"], 0)
        self.check_images(results)

    def test_images_over_the_message_channel(self):
        results = self.run_images(BLOCK_SCHEME)
        self.assertGreater(results["blockedByPolicy"], 0)
        self.check_images(results)


if __name__ == "__main__":
    unittest.main()
