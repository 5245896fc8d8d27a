"""The Debian package of this build, installed on the machine with dpkg: the program on the
PATH starts and shows the studio, and the desktop finds its entry, icons and metainfo.

The package is installed for the test and removed after it. On a machine that already has the
package installed the test fails at once rather than replace and then remove that copy."""

import configparser
import glob
import os
import subprocess
import unittest

from harness import START_ADDRESS, StudioTestCase, page

PACKAGE_DIR = os.environ.get("STUDIO_E2E_PACKAGE_DIR", "")
APP_ID = "com.tolvenique.studio"
DESKTOP_ENTRY = f"/usr/share/applications/{APP_ID}.desktop"


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=300)


class InstalledPackageTest(StudioTestCase):
    def setUp(self):
        super().setUp()
        packages = glob.glob(os.path.join(PACKAGE_DIR, "tolvenique-studio_*.deb"))
        self.assertEqual(len(packages), 1, f"one package expected in {PACKAGE_DIR!r}")
        self.package = packages[0]
        if run("dpkg-query", "-W", "-f=${Status}", "tolvenique-studio").stdout.endswith(
                " installed"):
            self.fail("tolvenique-studio is already installed on this machine")

    def test_the_package_names_runtime_packages_only(self):
        depends = run("dpkg-deb", "--field", self.package, "Depends").stdout
        names = [part.split()[0] for part in depends.replace("|", ",").split(",") if part.strip()]
        for needed in ("libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0", "libjavascriptcoregtk-4.1-0"):
            self.assertIn(needed, names)
        self.assertFalse([name for name in names if name.endswith("-dev")], depends)

    def test_the_installed_program_shows_the_studio_and_matches_its_desktop_entry(self):
        installed = run("dpkg", "-i", self.package)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.addCleanup(run, "dpkg", "-r", "tolvenique-studio")

        files = run("dpkg", "-L", "tolvenique-studio").stdout.split()
        for path in ("/usr/bin/tolvenique-studio", DESKTOP_ENTRY,
                     f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                     f"/usr/share/icons/hicolor/32x32/apps/{APP_ID}.png",
                     f"/usr/share/icons/hicolor/128x128/apps/{APP_ID}.png",
                     f"/usr/share/icons/hicolor/256x256/apps/{APP_ID}.png"):
            self.assertIn(path, files)
        self.assertTrue([path for path in files if path.endswith("/studio_web_process.so")])
        validated = run("desktop-file-validate", DESKTOP_ENTRY)
        self.assertEqual(validated.returncode, 0, validated.stdout)

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(DESKTOP_ENTRY)
        desktop = entry["Desktop Entry"]
        command = run("sh", "-c", f"command -v {desktop['Exec']}").stdout.strip()
        self.assertEqual(command, "/usr/bin/tolvenique-studio")

        self.studio.serve("/", page("loaded.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        program = self.start_program(command)
        program.find_window()
        self.assertEqual(self.studio.wait_result("loaded")[0]["href"], START_ADDRESS)
        # Docks and task bars group the window under the entry by its class.
        wm_class = self.display.run("xprop", "-id", program.window, "WM_CLASS").stdout
        self.assertEqual(wm_class.partition("=")[2].strip(),
                         f'"{desktop["StartupWMClass"]}", "{desktop["StartupWMClass"]}"')
        self.assertEqual(desktop["Icon"], APP_ID)


if __name__ == "__main__":
    unittest.main()
