"""The pupil's scenarios of tests/cases/scenarios.json, played on a desktop platform by its own Pupil:
each scenario of a suite is one test of the class scenario_tests() makes for it."""

import json
import os
import re
import unittest

from arithmetic import answer, parse, same_signs

_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
with open(os.path.join(_TESTS, "cases", "scenarios.json"), encoding="utf-8") as _file:
    SCENARIOS = json.load(_file)["scenarios"]
with open(os.path.join(_TESTS, "cases", "window.json"), encoding="utf-8") as _file:
    _DESIGNED = json.load(_file)
# A verdict may name one of the program's own texts, written once for every suite.
with open(os.path.join(_TESTS, "cases", "messages.json"), encoding="utf-8") as _file:
    MESSAGES = {row["name"]: row["text"] for row in json.load(_file)["messages"]}
_LINES = {"the reminder": _DESIGNED["reminder"]}
_SIZES = {c["caption"]: tuple(c["bounds"][2:]) for c in _DESIGNED["controls"]}
# Each control's role in the scenarios' words, by the name a screen reader gives it; the
# reminder shares its button's, which the name stands for.
_ROLES = {"button": "button", "radio": "radio", "checkbox": "check box", "edit": "box"}
_ROLE_OF = {c.get("accessibleName") or c["caption"]: _ROLES[c["kind"]]
            for c in _DESIGNED["controls"] if c["kind"] in _ROLES}
KINDS = [c["caption"] for c in _DESIGNED["controls"] if c["kind"] == "radio"]
BOXES = ("Première fenêtre", "Seconde fenêtre")
# Where a scenario may say it cannot apply: a desktop, the page, or the page in one browser.
PLATFORMS = {"linux", "windows", "web", "chromium", "firefox"}


def points(width, height):
    """Near the edges and corners of a rectangle, far from a choice's indicator and words."""
    return [(width - 2, height // 2), (width - 2, 1), (width - 2, height - 2),
            (width // 2, 1), (width // 2, height - 2), (1, height - 2)]


def test_name(scenario):
    return "test_" + re.sub(r"\W+", "_", scenario["name"]).strip("_")


class ScenarioPlayer:
    """What every scenario test has: the platform's class gives setUp, which leaves a Pupil
    playing the program on a desktop of the test's own in self.pupil, start_again(), which
    starts the program once more on that desktop, and wait_for, its driver's."""

    def play(self, steps):
        for index, step in enumerate(steps):
            verb = next(iter(step))
            played = getattr(self, "_" + re.sub(r"\W+", "_", verb), None)
            if played is None:
                raise LookupError(f"no step {verb!r}")
            try:
                played(step[verb], step)
            except AssertionError as error:
                raise AssertionError(f"step {index + 1}, {step}: {error}") from error

    def _choose(self, kind, _step):
        self.pupil.choose(kind)

    def _press(self, caption, _step):
        self.pupil.press(caption)

    def _tick(self, name, _step):
        self.pupil.tick(name)

    def _type(self, box_and_text, _step):
        self.pupil.type(*box_and_text)

    def _draw(self, shape, _step):
        self.operation = self.pupil.new_exercise()
        self.drawn.append(self.operation)
        terms, operators = parse(self.operation)
        self.assertEqual(len(terms), shape["terms"], self.operation)
        if "operators" in shape:
            self.assertEqual(operators, shape["operators"], self.operation)

    def _answer(self, forms, step):
        typed = [answer(form, self.operation) for form in forms]
        for box, text in zip(BOXES, typed):
            self.pupil.type(box, text)
        self.pupil.press("Valider")
        self.assertEqual(self.pupil.verdict(), self.expected(step["verdict"]),
                         f"{self.operation}: {typed}")

    def _verdict(self, text, _step):
        self.assertEqual(self.pupil.verdict(), self.expected(text))

    def expected(self, verdict):
        if isinstance(verdict, dict):
            verdict = verdict["same signs" if same_signs(self.operation) else "different signs"]
        return MESSAGES.get(verdict, verdict)

    def _box(self, summary, _step):
        self.assertEqual(self.pupil.last_box_summary(), summary)

    def _sees(self, role_and_name, _step):
        self.wait_for(lambda: self.pupil.sees(*role_and_name), f"{role_and_name} to be shown")

    def _sees_no(self, role_and_name, _step):
        self.wait_for(lambda: not self.pupil.sees(*role_and_name), f"{role_and_name} to go")

    def _reads(self, box_and_text, _step):
        box, text = box_and_text
        if isinstance(text, dict):
            text = answer(text["answer"], self.operation)
        self.assertEqual(self.pupil.text(box), text)

    def _reads_lines(self, box_and_lines, _step):
        box, lines = box_and_lines
        self.assertEqual(self.pupil.text(box).splitlines(), _LINES[lines])

    def _click_where(self, caption, _step):
        self.pupil.click_where(caption)

    def _has_the_keyboard(self, role_and_name, _step):
        self.wait_for(lambda: self.pupil.has_keyboard(*role_and_name),
                      f"{role_and_name} to have the keyboard")

    def _no_box(self, _value, _step):
        self.assertFalse(self.pupil.box_open())

    def _clicks_anywhere_in(self, choices, _step):
        """Each choice's rectangle the designed size, and a click at every one of the points
        of the largest that falls in it checking that choice alone; the check box's toggling
        it."""
        for role, names in choices.items():
            for name in names:
                self.assertEqual(tuple(self.pupil.size_of(role, name)), _SIZES[name], name)
        for dx, dy in points(*max(_SIZES[name] for names in choices.values() for name in names)):
            for role, names in choices.items():
                for name in names:
                    width, height = _SIZES[name]
                    point = (min(dx, width - 2), min(dy, height - 2))
                    was = [self.pupil.is_checked(role, n) for n in names]
                    self.pupil.click_in(role, name, *point)
                    if role == "radio":
                        expected = [n == name for n in names]
                    else:
                        expected = [not checked if n == name else checked
                                    for n, checked in zip(names, was)]
                    self.wait_for(lambda: [self.pupil.is_checked(role, n) for n in names]
                                  == expected, f"a click at {point} in {name!r}")

    def _operation(self, which, _step):
        if which == "the one drawn now":
            self.operation = self.pupil.operation()
        else:
            self.assertEqual(self.pupil.operation(), self.operation)

    def _key(self, key, _step):
        self.pupil.press_key(key)

    def _tab_to(self, names, _step, key="Tab"):
        for name in names:
            self.pupil.press_key(key)
            self.wait_for(lambda: self.pupil.has_keyboard(_ROLE_OF[name], name),
                          f"{key} to reach {name!r}")

    def _shift_tab_to(self, names, step):
        self._tab_to(names, step, "Shift+Tab")

    def _checked(self, kind, _step):
        self.wait_for(lambda: [self.pupil.is_checked("radio", k) for k in KINDS]
                      == [k == kind for k in KINDS], f"{kind} alone checked")

    def _type_keys(self, form, _step):
        self.pupil.type_keys(answer(form, self.operation))

    def _selected(self, box, _step):
        self.assertTrue(self.pupil.all_selected(box), f"all of {box!r} selected")

    def _closes_the_box_with(self, key, step):
        self.assertEqual(self.pupil.verdict(key), self.expected(step["verdict"]))

    def _on(self, steps, step):
        """Steps that differ from one platform to the other: the table says why."""
        self.assertIn("why", step)
        self.play(steps[self.platform])

    def _quit(self, status, _step):
        self.assertEqual(self.pupil.quit(), status)

    def _starts(self, count, step):
        series = []
        for start in range(count):
            if start > 0:
                self.pupil = self.start_again()
            self.drawn = []
            self.play(step["each"])
            series.append(tuple(self.drawn))
        if step.get("series differ"):
            self.assertEqual(len(set(series)), count, series)


def scenario_tests(suite, platform):
    """A class whose tests are the suite's scenarios, each as it is played on the platform, or
    skipped with the reason the table gives where it cannot be."""

    def test(scenario):
        unknown = set(scenario.get("not on", {})) - PLATFORMS
        if unknown:
            raise LookupError(f"{scenario['name']}: no platform {', '.join(sorted(unknown))}")
        reason = scenario.get("not on", {}).get(platform)
        if reason:
            return unittest.skip(reason)(lambda self: None)

        def played(self):
            self.operation, self.drawn = None, []
            self.play(scenario["steps"])
        return played

    tests = {test_name(s): test(s) for s in SCENARIOS if s["suite"] == suite}
    if not tests:
        raise LookupError(f"no scenario of the suite {suite!r}")
    return type(f"{suite.capitalize()}Scenarios", (ScenarioPlayer,),
                {"platform": platform, **tests})
