"""The window of the real Calsigno.exe as the system has it: its controls, their places and
stacking, the keyboard's stops, the hints, the icons and the file's own information, the scroll
bars of a small window, and the whole layout at 192 DPI."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

sys.path.insert(0, os.path.dirname(__file__))
from layout import CLIENT, CONTROLS, EDIT, HINTS, LABEL, REMINDER_LINES, by_name  # noqa: E402
from windowspupil import PROGRAM, Pupil, PupilTest, run, wait_for  # noqa: E402
from winedesktop import Desktop  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from scenarios import MESSAGES  # noqa: E402

SOURCE = os.environ.get("CALSIGNO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
# The system's numbers, which stay.
EM_NO_LIMIT = 0x7FFFFFFE
WS_EX_CLIENTEDGE = 0x200


class Layout:
    """What every layout test checks, at the DPI of its desktop."""

    scale = 1

    def scaled(self, *values):
        return [round(v * self.scale) for v in values]

    def check_layout(self):
        window = self.pupil.read()
        self.assertEqual(window["text"], "CALSIGNO")
        self.assertEqual(window["client"][2:], self.scaled(*CLIENT))
        self.assertEqual(window["dpi"], 96 * self.scale)
        self.assertFalse(window["hscroll"] or window["vscroll"])
        children = window["children"]
        named = by_name(children)
        self.assertEqual(len(children), 22)
        self.assertEqual(set(named), set(CONTROLS))
        for name, (kind, caption, left, top, width, height, shown) in CONTROLS.items():
            with self.subTest(control=name):
                control = named[name]
                expected_class = {LABEL: "static", EDIT: "edit"}.get(kind, "button")
                self.assertEqual(control["class"].lower(), expected_class)
                if expected_class == "button":
                    self.assertEqual(control["type"], kind)
                if caption is not None:
                    self.assertEqual(control["text"], caption)
                x, y, w, h = control["rect"]
                self.assertEqual([x, y], self.scaled(left, top))
                if width is not None:
                    self.assertEqual([w, h], self.scaled(width, height))
                self.assertEqual(control["visible"], shown)
        self.assertEqual(named["Memo"]["text"], "\r\n".join(REMINDER_LINES))
        return named


class AtStart(Layout, PupilTest):
    def test_controls_at_start(self):
        named = self.check_layout()
        # Labels lie beneath every other control, the reminder above all but its own button.
        z = {name: control["z"] for name, control in named.items()}
        labels = [n for n, (kind, *_rest) in CONTROLS.items() if kind == LABEL]
        others = [n for n in CONTROLS if n not in labels]
        self.assertGreater(min(z[n] for n in labels), max(z[n] for n in others))
        self.assertLess(z["quithelp"], z["Memo"])
        self.assertLess(z["Memo"], min(z[n] for n in others if n not in ("Memo", "quithelp")))
        # Later controls lie above earlier ones.
        order = [z[n] for n in others]
        self.assertEqual(order, sorted(order, reverse=True))
        # The keyboard starts on "Nouveau calcul"; of the radio buttons, only the first is a stop
        # while none is checked; labels are never one.
        self.assertEqual(self.pupil.focused_text(), "Nouveau calcul")
        stops = {n for n, c in named.items() if c["tabstop"]}
        self.assertEqual(stops, set(others) - {"soust", "mix", "alg"})
        for name in ("Edit1", "Edit2"):
            self.assertEqual(named[name]["limit"], EM_NO_LIMIT)
            self.assertTrue(named[name]["exstyle"] & WS_EX_CLIENTEDGE)
        for name in ("add", "soust", "mix", "alg"):
            self.assertFalse(named[name]["checked"])

    def test_hints_below_the_pointer(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        for caption, hint in HINTS.items():
            with self.subTest(caption=caption):
                control = self.pupil.control(caption)
                left, top, width, height = control["screen"]
                x, y = left + width - 4, top + height // 2
                self.desktop.xdotool("mousemove", "--sync", "0", "0")
                wait_for(lambda: not self.desktop.probe("hints"), "no hint away from it")
                self.desktop.xdotool("mousemove", "--sync", str(x), str(y))
                shown = wait_for(lambda: self.desktop.probe("hints"), "the hint")
                self.assertEqual([h["text"] for h in shown], [hint])
                self.assertGreater(shown[0]["frame"][1], y)
                # A key press takes it down.
                self.pupil.key("shift")
                wait_for(lambda: not self.desktop.probe("hints"), "a key to take the hint down")

    def test_scroll_bars_when_smaller_than_the_controls(self):
        window = self.desktop.xdotool("search", "--sync", "--onlyvisible", "--name",
                                      "^CALSIGNO$").split()[0]
        for size, bars in (((300, 200), True), ((700, 500), False)):
            with self.subTest(size=size):
                self.desktop.xdotool("windowsize", "--sync", window, *map(str, size))
                wait_for(lambda: self.pupil.read()["hscroll"] == bars
                         and self.pupil.read()["vscroll"] == bars, f"scroll bars {bars}")
        # The wheel scrolls the controls together, and back.
        self.desktop.xdotool("windowsize", "--sync", window, "300", "200")
        wait_for(lambda: self.pupil.read()["vscroll"], "the scroll bars")
        before = {n: c["rect"] for n, c in by_name(self.pupil.controls()).items()}
        self.pupil.click(self.pupil.control("Bienvenue dans Calsigno."))
        for wheel, moved in (("5", True), ("4", False)):
            self.desktop.xdotool("click", "--repeat", "3", wheel)
            wait_for(lambda: (by_name(self.pupil.controls())["Label2"]["rect"] != before["Label2"])
                     == moved, f"the wheel to scroll {'down' if moved else 'back'}")
            now = {n: c["rect"] for n, c in by_name(self.pupil.controls()).items()}
            shift = now["Label2"][1] - before["Label2"][1]
            self.assertEqual({n: r[1] - before[n][1] for n, r in now.items()},
                             {n: shift for n in now})

    def test_icons_and_file_information(self):
        information = self.desktop.probe("file " + PROGRAM)
        self.assertEqual(information["firstIcon"], "CALSIGNO")
        self.assertEqual(information["icons"], 2)
        version = information["version"]
        self.assertEqual(version["FileDescription"], "Calsigno")
        self.assertEqual(version["ProductName"], "Calsigno")
        self.assertEqual(version["OriginalFilename"], "Calsigno.exe")
        self.assertRegex(version["ProductVersion"], r"^\d+\.\d+\.\d+$")
        self.assertEqual(version["ProductVersion"], version["FileVersion"])
        self.assertIn("GPL-3.0-or-later", version["LegalCopyright"])
        self.assertIn("L'équipe Calsigno", version["LegalCopyright"])
        self.assertEqual(version["CompanyName"], "L'équipe Calsigno")
        # What Windows reads at the start: the common controls of version 6, for the system's
        # visual styles, and the layout at each monitor's DPI.
        manifest = ElementTree.fromstring(information["manifest"])
        names = {n.text.strip() for n in manifest.iter() if n.tag.endswith("}dpiAwareness")}
        self.assertEqual(names, {"PerMonitorV2"})
        controls = [n.attrib for n in manifest.iter() if n.tag.endswith("}assemblyIdentity")
                    and n.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual([c["version"] for c in controls], ["6.0.0.0"])
        # What the desktop shows: the window's icon in its title bar, the program's own where
        # it shows the program, each drawn from its image.
        icons = self.window_icons()
        self.assertEqual(sorted(icons), [16, 32])
        self.assertLess(self.distance(icons[16], "calsigno-window.svg"),
                        self.distance(icons[16], "org.calsigno.Calsigno.svg"))
        self.assertLess(self.distance(icons[32], "org.calsigno.Calsigno.svg"),
                        self.distance(icons[32], "calsigno-window.svg"))

    def window_icons(self):
        """The window's icons as Wine gives them to the X desktop: size and ARGB pixels."""
        window = self.desktop.xdotool("search", "--sync", "--onlyvisible", "--name",
                                      "^CALSIGNO$").split()[0]
        text = subprocess.run(["xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c",
                               " $0+", "_NET_WM_ICON"], env=self.desktop.env, check=True,
                              capture_output=True, text=True).stdout
        values = [int(v) for v in text.split(None, 1)[1].replace(",", " ").split()]
        icons = {}
        while values:
            width, height = values[:2]
            icons[width] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return icons

    def distance(self, pixels, svg):
        """How far the icon's colours lie from the drawing's, rendered at its size."""
        size = int(len(pixels) ** 0.5)
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "icon.png")
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png,
                            os.path.join(SOURCE, "data", svg)], check=True)
            rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True,
                                  capture_output=True).stdout
        total = 0
        for i, argb in enumerate(pixels):
            r, g, b, a = rgba[4 * i:4 * i + 4]
            total += abs((argb >> 16 & 255) - r) + abs((argb >> 8 & 255) - g) + \
                abs((argb & 255) - b) + abs((argb >> 24 & 255) - a)
        return total / len(pixels)


class AtDoubleTextSize(Layout, PupilTest):
    """Windows' text size at 200 %, as Wine's own setting gives it."""

    desktop_options = {"width": 1600, "height": 1200, "dpi": 192}
    scale = 2

    def test_whole_layout_scaled(self):
        self.check_layout()
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        self.pupil.press("Aide")
        box = self.pupil.box()
        self.assertEqual(box["dpi"], 192)
        text = next(c for c in box["children"] if c["class"].lower() == "static")
        work = box["monitor"]["work"]
        self.assertLessEqual(text["rect"][2], work[2] // 2)
        self.pupil.verdict()


class RenamedCopy(unittest.TestCase):
    def test_caption_from_the_file_name(self):
        """A school may hand the program out under another name: the boxes' caption follows it,
        the window's own stays."""
        with tempfile.TemporaryDirectory() as folder, Desktop() as desktop:
            for name, caption in (("EXERCICES.V2.EXE", "Exercices"),
                                  ("calsigno-copie.exe", "calsigno-copie")):
                with self.subTest(name=name):
                    copy = os.path.join(folder, name)
                    shutil.copy(PROGRAM, copy)
                    pupil = Pupil(desktop, copy)
                    pupil.press("Nouveau calcul")
                    self.assertEqual(pupil.verdict(), MESSAGES["noVariety"])
                    self.assertEqual(pupil.last_box["text"], caption)
                    self.assertEqual(pupil.read()["text"], "CALSIGNO")
                    self.assertEqual(pupil.quit(), 0)


if __name__ == "__main__":
    run()
