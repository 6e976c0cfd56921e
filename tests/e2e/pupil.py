"""Plays Calsigno as a pupil would, through what assistive technology sees of it:
the controls by their role and accessible name, their actions, their texts."""

import os
import re
import subprocess
import sys
import time
import unittest

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, run_tests  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

# Roles and states by their numbers, which stay; the bus's names for them change between
# releases ("push button" became "button").
Role = Atspi.Role
State = Atspi.StateType
# A single-line box is "text" or "entry", as the toolkit's release maps it.
TEXT_BOX = (Role.TEXT, Role.ENTRY)
# The roles of the scenarios' words (tests/cases/scenarios.json).
ROLES = {"box": TEXT_BOX, "button": Role.PUSH_BUTTON, "radio": Role.RADIO_BUTTON,
         "check box": Role.CHECK_BOX}
# The keys of the scenarios' words, as xdotool names them.
KEYS = {"Tab": "Tab", "Shift+Tab": "shift+Tab", "Enter": "Return", "Space": "space",
        "Escape": "Escape", "Down": "Down", "Up": "Up"}

PROGRAM = os.environ.get("CALSIGNO", "Calsigno")
TIMEOUT = 15


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what}")


class Pupil:
    """The program running on its own desktop, and the accessibility client that plays it."""

    def __init__(self, desktop, program=PROGRAM, env=None):
        self.desktop = desktop
        desktop.use()
        import pyatspi  # only now: it joins the accessibility bus named in the environment

        self.atspi = pyatspi
        self.process = desktop.start([program], env=env or desktop.env)
        self.app = wait_for(self._application, "the program on the accessibility bus")
        self.window = wait_for(lambda: self._find(self.app, Role.FRAME, "CALSIGNO"),
                               "the window CALSIGNO")
        wait_for(lambda: self.showing(self.window), "the window to be shown")

    def _application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:  # an application that left meanwhile
                continue
        return None

    def _find(self, root, role, name=None, pattern=None):
        """The first node of the role (or of one of the roles) with that name or pattern."""
        roles = role if isinstance(role, tuple) else (role,)
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.getRole() in roles and (name is None or node.name == name) and (
                    pattern is None or re.fullmatch(pattern, node.name)):
                return node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return None

    def control(self, role, name):
        found = self._find(self.window, role, name)
        if found is None:
            raise AssertionError(f"no {role} named {name!r}")
        return found

    def states(self, node):
        return set(node.getState().getStates())

    def showing(self, node):
        return State.SHOWING in self.states(node)

    def act(self, node, action):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index(action))

    # What the pupil does.

    def choose(self, kind):
        radio = self.control(Role.RADIO_BUTTON, kind)
        self.act(radio, "Toggle")
        wait_for(lambda: State.CHECKED in self.states(radio), f"{kind!r} to be checked")

    def tick(self, name):
        box = self.control(Role.CHECK_BOX, name)
        self.act(box, "Toggle")
        wait_for(lambda: State.CHECKED in self.states(box), f"{name!r} to be ticked")

    def press(self, name):
        self.act(self.control(Role.PUSH_BUTTON, name), "Press")

    def type(self, box, text):
        edit = self.control(TEXT_BOX, box)
        wait_for(lambda: self.showing(edit), f"{box!r} to be shown")
        edit.queryEditableText().setTextContents(text)
        wait_for(lambda: self.text(box) == text, f"{text!r} in {box!r}")

    def text(self, box):
        edit = self.control(TEXT_BOX, box)
        content = edit.queryText()
        return content.getText(0, content.characterCount)

    def operation(self):
        label = wait_for(lambda: self._find(self.window, Role.LABEL, pattern=r"\(.*\)"),
                         "an operation on the window")
        return label.name

    def new_exercise(self):
        """Presses "Nouveau calcul" and gives the operation drawn."""
        first = self.control(TEXT_BOX, "Première fenêtre")
        # A new exercise empties the first box: a mark left in it shows when the draw is done.
        if self.showing(first):
            self.type("Première fenêtre", "?")
        self.press("Nouveau calcul")
        wait_for(lambda: self.showing(first) and self.text("Première fenêtre") == "",
                 "the new exercise")
        return self.operation()

    def message_box(self):
        """The modal box now open: its caption, its text and its buttons."""
        box = wait_for(self._open_box, "a message box")
        labels = [node.name for node in self._descendants(box)
                  if node.getRole() == Role.LABEL and node.name]
        buttons = [node.name for node in self._descendants(box)
                   if node.getRole() == Role.PUSH_BUTTON]
        return box, box.name, labels, buttons

    def _open_box(self):
        for i in range(self.app.childCount):
            try:
                child = self.app.getChildAtIndex(i)
                if child is not None and child.getRole() in (Role.DIALOG, Role.ALERT) and \
                        self.showing(child):
                    return child
            except GLib.GError:  # a box closed while it was being looked at
                continue
        return None

    def _descendants(self, root):
        stack = [root]
        while stack:
            node = stack.pop()
            yield node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))

    def focused(self):
        """The name of the control that has the keyboard, in the window or in its box, as a
        screen reader hears it."""
        box = self._open_box()
        try:
            for root in [self.window] + ([box] if box else []):
                for node in self._descendants(root):
                    if {State.FOCUSED, State.FOCUSABLE} <= self.states(node):
                        return node.name
        except GLib.GError:  # a box closed while it was being looked at
            pass
        return None

    def wait_until_box_closed(self, what="the box to close"):
        wait_for(lambda: self._open_box() is None, what)

    def verdict(self, key=None):
        """Reads the box that has opened, closes it with its OK button, or with that key once
        its OK has the keyboard, and gives its text."""
        box, caption, labels, buttons = self.message_box()
        self.last_box = (caption, labels, buttons)
        self.last_box_icons = sum(1 for node in self._descendants(box)
                                  if node.getRole() == Role.IMAGE and self.showing(node))
        if key is None:
            ok = next(node for node in self._descendants(box)
                      if node.getRole() == Role.PUSH_BUTTON and node.name == "OK")
            self.act(ok, "Press")
        else:
            wait_for(lambda: self.focused() == "OK", "the keyboard on the box's OK")
            self.press_key(key)
        self.wait_until_box_closed(f"{key or 'OK'} to close the box")
        return "\n".join(labels)

    def quit(self):
        self.press("Quitter")
        return self.process.wait(timeout=TIMEOUT)

    # What the pupil sees, in the scenarios' words.

    def sees(self, role, name):
        return self.showing(self.control(ROLES[role], name))

    def has_keyboard(self, role, name):
        return State.FOCUSED in self.states(self.control(ROLES[role], name))

    def box_open(self):
        return self._open_box() is not None

    def last_box_summary(self):
        caption, _labels, buttons = self.last_box
        return {"caption": caption, "buttons": buttons, "icons": self.last_box_icons}

    def extents(self, role, name):
        """The control's rectangle on the screen, as a screen reader reports it: left, top,
        width and height."""
        box = self.control(ROLES[role], name).queryComponent().getExtents(
            Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def click_at(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       env=self.desktop.env, check=True)

    def click_where(self, caption):
        """A click of the pointer at the middle of the button's place, on whatever lies over
        it."""
        left, top, width, height = self.extents("button", caption)
        self.click_at(left + width // 2, top + height // 2)

    def press_key(self, key):
        subprocess.run(["xdotool", "key", "--delay", "30", KEYS[key]], env=self.desktop.env,
                       check=True)

    def type_keys(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", "--", text], env=self.desktop.env,
                       check=True)

    def all_selected(self, box):
        content = self.control(TEXT_BOX, box).queryText()
        return content.getNSelections() == 1 and \
            tuple(content.getSelection(0)) == (0, content.characterCount)

    def size_of(self, role, name):
        return self.extents(role, name)[2:]

    def click_in(self, role, name, dx, dy):
        """A click of the pointer at that point of the control's rectangle."""
        left, top, _, _ = self.extents(role, name)
        self.click_at(left + dx, top + dy)

    def is_checked(self, role, name):
        return State.CHECKED in self.states(self.control(ROLES[role], name))


class PupilTest(unittest.TestCase):
    """Each test has its own desktop and its own run of the program."""

    wait_for = staticmethod(wait_for)

    def setUp(self):
        self.desktop = Desktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.pupil = Pupil(self.desktop)

    def start_again(self):
        return Pupil(self.desktop)


def run():
    run_tests()
