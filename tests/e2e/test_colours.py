"""The real program in the palette a desktop gives, read from the screen's pixels: with
qt6ct's palette (Debian's Qt colour tool for desktops other than KDE, with its default style,
Fusion), a high-contrast one dark or light, and with a KDE colour scheme, every text stands out
from the face at 4.5:1 and every radio button's circle, the check box's square, the buttons'
and the answer box's frames at 3:1, in the window and in a box; in Qt's own palette, the texts
as well."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from colours import FRAME_CONTRAST, TEXT_CONTRAST, Screenshot, contrast, inset  # noqa: E402
from desktop import Desktop  # noqa: E402
from pupil import TEXT_BOX, Atspi, Pupil, PupilTest, Role, run  # noqa: E402

# qt6ct's colour schemes: a colour for each of QPalette's roles, in the order of their numbers
# (WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window,
# Shadow, Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole, ToolTipBase,
# ToolTipText, PlaceholderText).
QT6CT_SCHEMES = {
    # Black faces, white text, yellow buttons' text.
    "dark": ["#ffffff", "#000000", "#ffffff", "#c0c0c0", "#808080", "#a0a0a0", "#ffffff",
             "#ffffff", "#ffff00", "#000000", "#000000", "#ffffff", "#1aebff", "#000000",
             "#ffff00", "#00ff00", "#202020", "#000000", "#000000", "#ffffff", "#c0c0c0"],
    # White faces, black text, dark blue buttons' text.
    "light": ["#000000", "#ffffff", "#ffffff", "#e0e0e0", "#404040", "#808080", "#000000",
              "#000000", "#000080", "#ffffff", "#ffffff", "#000000", "#37006e", "#ffffff",
              "#00009f", "#600000", "#f0f0f0", "#ffffff", "#ffffe1", "#000000", "#606060"],
}
# A KDE colour scheme, as Plasma writes it in kdeglobals and Qt's own KDE theme reads it:
# background and text of each group. Black faces, white text, yellow buttons' text.
KDE_SCHEME = {"Window": ("0,0,0", "255,255,255"), "Button": ("0,0,0", "255,255,0"),
              "View": ("0,0,0", "255,255,255"), "Selection": ("26,235,255", "0,0,0")}


def qt6ct(config, scheme):
    """qt6ct's settings for the scheme, with its default style; the environment that asks
    for them."""
    folder = os.path.join(config, "qt6ct")
    os.makedirs(os.path.join(folder, "colors"))
    colours = os.path.join(folder, "colors", "scheme.conf")
    with open(colours, "w", encoding="utf-8") as file:
        line = ", ".join(QT6CT_SCHEMES[scheme])
        file.write(f"[ColorScheme]\nactive_colors={line}\ninactive_colors={line}\n"
                   f"disabled_colors={line}\n")
    with open(os.path.join(folder, "qt6ct.conf"), "w", encoding="utf-8") as file:
        file.write(f"[Appearance]\ncolor_scheme_path={colours}\ncustom_palette=true\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct"}, QT6CT_SCHEMES[scheme][1]


def kde(config, _scheme):
    """A Plasma session's colour scheme, with no style of KDE's on the machine."""
    with open(os.path.join(config, "kdeglobals"), "w", encoding="utf-8") as file:
        for group, (background, text) in KDE_SCHEME.items():
            file.write(f"[Colors:{group}]\nBackgroundNormal={background}\n"
                       f"ForegroundNormal={text}\n\n")
    face = tuple(int(c) for c in KDE_SCHEME["Button"][0].split(","))
    return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
            "KDE_FULL_SESSION": "true"}, "#%02x%02x%02x" % face


# What is drawn on the face, by role and name.
TEXTS = [(Role.LABEL, "Bienvenue dans Calsigno."), (Role.LABEL, "Choisissez le style d'exercices :"),
         (Role.RADIO_BUTTON, "Additions uniquement"), (Role.RADIO_BUTTON, "Sommes algébriques"),
         (Role.CHECK_BOX, "Ecriture simplifiée"), (Role.PUSH_BUTTON, "Quitter"),
         (Role.PUSH_BUTTON, "Aide"), (Role.PUSH_BUTTON, "Nouveau calcul")]
# Each edge by the strip of the control that holds it and nothing else: an indicator's
# square at the left of its text, the left side of a frame, across its middle.
INDICATOR, SIDE = "indicator", "side"
EDGES = [(Role.RADIO_BUTTON, "Additions uniquement", INDICATOR),
         (Role.RADIO_BUTTON, "Soustractions uniquement", INDICATOR),
         (Role.RADIO_BUTTON, "Additions et soustractions", INDICATOR),
         (Role.CHECK_BOX, "Ecriture simplifiée", INDICATOR),
         (Role.PUSH_BUTTON, "Quitter", SIDE), (Role.PUSH_BUTTON, "Aide", SIDE),
         (Role.PUSH_BUTTON, "Rappels de cours", SIDE), (Role.PUSH_BUTTON, "Valider", SIDE),
         (TEXT_BOX, "Première fenêtre", SIDE)]


# Fusion's indicators, at the left of their controls, are narrower than that.
INDICATOR_PX = 12


def strip(rect, part):
    left, top, width, height = rect
    if part == INDICATOR:
        return left, top, INDICATOR_PX, height
    return left, top + height // 4, 3, height // 2


class Colours:
    """In the palette a desktop gives (palette: qt6ct or kde, with a scheme of theirs), or in
    Qt's own."""

    palette = None
    scheme = None

    def setUp(self):
        if self.palette is None:
            super().setUp()
            return
        config = tempfile.TemporaryDirectory()
        self.addCleanup(config.cleanup)
        env, self.face = self.palette(config.name, self.scheme)
        self.desktop = Desktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop, env=dict(self.desktop.env, XDG_CONFIG_HOME=config.name,
                                                  **env))

    def extents(self, role, name):
        return self.node_extents(self.pupil.control(role, name))

    @staticmethod
    def node_extents(node):
        box = node.queryComponent().getExtents(Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def check(self, shot, face, texts, edges):
        for name, rect in texts:
            with self.subTest(text=name):
                self.assertGreaterEqual(contrast(shot.ink(inset(rect, 3), face), face),
                                        TEXT_CONTRAST)
        for name, rect, part in edges if self.palette else []:
            with self.subTest(edge=name):
                self.assertGreaterEqual(contrast(shot.ink(strip(rect, part), face), face),
                                        FRAME_CONTRAST)

    def test_texts_and_edges_stand_out_from_the_face(self):
        self.pupil.choose("Sommes algébriques")
        self.pupil.new_exercise()
        shot = Screenshot(self.desktop.env, self.desktop.size)
        face = shot.face(self.extents(Role.FRAME, "CALSIGNO"))
        if self.palette:
            self.assertEqual("#%02x%02x%02x" % face, self.face)
        self.check(shot, face, [(name, self.extents(role, name)) for role, name in TEXTS],
                   [(name, self.extents(role, name), part) for role, name, part in EDGES])

    def test_a_box_stands_out_from_its_face(self):
        self.pupil.press("Aide")
        box = self.pupil.message_box()[0]
        shot = Screenshot(self.desktop.env, self.desktop.size)
        face = shot.face(self.node_extents(box))
        nodes = list(self.pupil._descendants(box))
        text = next(n for n in nodes if n.getRole() == Role.LABEL and n.name)
        ok = next(n for n in nodes if n.getRole() == Role.PUSH_BUTTON)
        self.check(shot, face, [("text", self.node_extents(text)), ("OK", self.node_extents(ok))],
                   [("OK", self.node_extents(ok), SIDE)])
        self.pupil.verdict()


class InQtsOwnPalette(Colours, PupilTest):
    pass


class InQt6ctsDarkHighContrastPalette(Colours, PupilTest):
    palette, scheme = staticmethod(qt6ct), "dark"


class InQt6ctsLightHighContrastPalette(Colours, PupilTest):
    palette, scheme = staticmethod(qt6ct), "light"


class InAKdeHighContrastScheme(Colours, PupilTest):
    palette = staticmethod(kde)


if __name__ == "__main__":
    run()
