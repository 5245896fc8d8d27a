"""The window, its menu bar and the ways the program ends."""

import time
import unittest

from harness import START_ADDRESS, USER_AGENT, StudioTestCase, needs_x11, page

KEYS_NEED_X = "keys and clicks are sent with xdotool, which needs an X display"


class WindowTest(StudioTestCase):
    def serve_studio(self):
        self.studio.serve("/", page("window.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def start_loaded(self):
        self.serve_studio()
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("loaded")
        return program

    def test_window_page_and_user_agent(self):
        self.start_loaded()
        loaded = self.studio.wait_result("loaded")[0]
        self.assertEqual(loaded["href"], START_ADDRESS)
        self.assertEqual(loaded["userAgent"], USER_AGENT)
        # The studio is shown at 800 by 600.
        self.assertEqual((loaded["innerWidth"], loaded["innerHeight"]), (800, 600))

        first = self.studio.wait_requests("/?v=3")[0]
        self.assertEqual(first[2]["User-Agent"], USER_AGENT)

    @needs_x11("the title, the icon and the client area are read with xprop and xwininfo, "
               "which need an X display")
    def test_window_title_icon_and_menu_bar(self):
        program = self.start_loaded()
        _, _, width, height = program.geometry()
        self.assertEqual(program.title(), "Tolvenique")
        icon = program.display.run("xprop", "-id", program.window, "_NET_WM_ICON").stdout
        self.assertIn("Icon (32 x 32)", icon)
        # The window is taller than the studio by its menu bar.
        self.assertEqual(width, 800)
        self.assertGreater(height - 600, 10)
        self.assertLess(height - 600, 60)

    @needs_x11(KEYS_NEED_X)
    def test_about_dialog_and_a_click_on_the_inactive_window(self):
        program = self.start_loaded()
        # The first menu of the bar is the application menu; its first item is About.
        program.focus()
        program.click(60, 12)
        time.sleep(0.5)
        program.click(70, 37)
        about = program.find_window("About tolvenique-studio", timeout=10)
        self.assertTrue(about)

        # With the About dialog active, a click on the page only activates the window.
        time.sleep(0.5)
        program.click(20, 500)
        time.sleep(1)
        self.assertNotIn("mousedown", self.studio.results)
        program.click(20, 500)
        self.assertEqual(self.studio.wait_result("mousedown")[0]["button"], 0)
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    @needs_x11(KEYS_NEED_X)
    def test_ctrl_q_quits_with_status_0(self):
        program = self.start_loaded()
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    @needs_x11(KEYS_NEED_X)
    def test_ctrl_w_closes_the_window_with_status_0(self):
        program = self.start_loaded()
        program.key("ctrl+w")
        self.assertEqual(program.wait_exit(), 0)

    @needs_x11("the close button is clicked with xdotool on the frame openbox draws")
    def test_window_manager_close_button_ends_with_status_0(self):
        program = self.start_loaded()
        program.close_with_window_manager()
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
