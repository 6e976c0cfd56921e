// The pupil's scenarios of tests/cases/scenarios.json, played on the page by its Pupil (pupil.mjs):
// each scenario of a suite one test of the suite's file, as the desktops' runner plays them
// (tests/e2e/scenarios.py).

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {it} from "node:test";

import {answer, parse, sameSigns} from "./arithmetic.mjs";
import {waitFor} from "./pupil.mjs";

const table = (name) => JSON.parse(readFileSync(new URL(`../${name}`, import.meta.url), "utf8"));
const SCENARIOS = table("cases/scenarios.json").scenarios;
const DESIGNED = table("cases/window.json");
// A verdict may name one of the program's own texts, written once for every suite.
const MESSAGES = new Map(table("cases/messages.json").messages.map((m) => [m.name, m.text]));

// One of the program's own texts, by its name in messages.json.
export function message(name) {
    if (!MESSAGES.has(name))
        throw new Error(`messages.json has no message ${name}`);
    return MESSAGES.get(name);
}
const LINES = {"the reminder": DESIGNED.reminder};
const SIZES = Object.fromEntries(DESIGNED.controls.map((c) => [c.caption, c.bounds.slice(2)]));
// Each control's role in the scenarios' words, by the name a screen reader gives it; the
// reminder shares its button's, which the name stands for.
const ROLES = {button: "button", radio: "radio", checkbox: "check box", edit: "box"};
const ROLE_OF = Object.fromEntries(DESIGNED.controls.filter((c) => c.kind in ROLES)
    .map((c) => [c.accessibleName ?? c.caption, ROLES[c.kind]]));
const KINDS = DESIGNED.controls.filter((c) => c.kind === "radio").map((c) => c.caption);

// Near the edges and corners of a rectangle, far from a choice's indicator and words.
function points(width, height) {
    const half = (n) => Math.floor(n / 2);
    return [[width - 2, half(height)], [width - 2, 1], [width - 2, height - 2],
            [half(width), 1], [half(width), height - 2], [1, height - 2]];
}
const BOXES = ["Première fenêtre", "Seconde fenêtre"];
// Where a scenario may say it cannot apply: a desktop, the page, or the page in one browser.
const PLATFORMS = new Set(["linux", "windows", "web", "chromium", "firefox"]);

class Player {
    constructor(pupil, open, browser) {
        this.browser = browser;
        this.pupil = pupil;
        this.open = open;
        this.opened = [pupil];
        this.operation = null;
        this.drawn = [];
    }

    async play(steps) {
        for (const [index, step] of steps.entries()) {
            const verb = Object.keys(step)[0];
            if (!(verb in this.verbs))
                throw new Error(`no step ${verb}`);
            try {
                await this.verbs[verb].call(this, step[verb], step);
            } catch (error) {
                // The reporter prints the stack, which the message was written into already.
                const where = `step ${index + 1}, ${JSON.stringify(step)}: `;
                error.message = where + error.message;
                error.stack = where + error.stack;
                throw error;
            }
        }
    }

    expected(verdict) {
        if (typeof verdict === "object")
            verdict = verdict[sameSigns(this.operation) ? "same signs" : "different signs"];
        return MESSAGES.get(verdict) ?? verdict;
    }

    verbs = {
        async choose(kind) { await this.pupil.choose(kind); },
        async press(caption) { await this.pupil.press(caption); },
        async tick(name) { await this.pupil.tick(name); },
        async type([box, text]) { await this.pupil.type(box, text); },
        async draw(shape) {
            this.operation = await this.pupil.newExercise();
            this.drawn.push(this.operation);
            const [terms, operators] = parse(this.operation);
            assert.equal(terms.length, shape.terms, this.operation);
            if (shape.operators)
                assert.deepEqual(operators, shape.operators, this.operation);
        },
        async answer(forms, step) {
            const typed = forms.map((form) => answer(form, this.operation));
            for (const [i, text] of typed.entries())
                await this.pupil.type(BOXES[i], text);
            await this.pupil.press("Valider");
            assert.equal(await this.pupil.verdict(), this.expected(step.verdict),
                         `${this.operation}: ${JSON.stringify(typed)}`);
        },
        async verdict(text) { assert.equal(await this.pupil.verdict(), this.expected(text)); },
        async box(summary) { assert.deepEqual(await this.pupil.lastBoxSummary(), summary); },
        async sees([role, name]) {
            await waitFor(() => this.pupil.sees(role, name), `${role} ${name} to be shown`);
        },
        async "sees no"([role, name]) {
            await waitFor(async () => !(await this.pupil.sees(role, name)), `${role} ${name} to go`);
        },
        async reads([box, text]) {
            if (typeof text === "object")
                text = answer(text.answer, this.operation);
            assert.equal(await this.pupil.text(box), text);
        },
        async "reads lines"([box, lines]) {
            assert.deepEqual((await this.pupil.text(box)).split(/\r?\n/), LINES[lines]);
        },
        async "click where"(caption) { await this.pupil.clickWhere(caption); },
        async "has the keyboard"([role, name]) {
            await waitFor(() => this.pupil.hasKeyboard(role, name),
                          `${role} ${name} to have the keyboard`);
        },
        async "no box"() { assert.equal(await this.pupil.boxOpen(), false); },
        // Each choice's rectangle the designed size, and a click at every one of the points of
        // the largest that falls in it checking that choice alone; the check box's toggling it.
        async "clicks anywhere in"(choices) {
            const all = Object.entries(choices);
            for (const [role, names] of all) {
                for (const name of names)
                    assert.deepEqual(await this.pupil.sizeOf(role, name), SIZES[name], name);
            }
            const sizes = all.flatMap(([, names]) => names.map((name) => SIZES[name]));
            const largest = sizes.reduce((a, b) => (b[0] > a[0] || (b[0] === a[0] && b[1] > a[1])
                                                    ? b : a));
            for (const [dx, dy] of points(...largest)) {
                for (const [role, names] of all) {
                    for (const name of names) {
                        const [width, height] = SIZES[name];
                        const point = [Math.min(dx, width - 2), Math.min(dy, height - 2)];
                        const states = () => Promise.all(
                            names.map((n) => this.pupil.isChecked(role, n)));
                        const was = await states();
                        await this.pupil.clickIn(role, name, ...point);
                        const expected = names.map((n, i) =>
                            role === "radio" ? n === name : (n === name ? !was[i] : was[i]));
                        await waitFor(async () =>
                            JSON.stringify(await states()) === JSON.stringify(expected),
                            `a click at ${point} in ${name}`);
                    }
                }
            }
        },
        async operation(which) {
            if (which === "the one drawn now")
                this.operation = await this.pupil.operation();
            else
                assert.equal(await this.pupil.operation(), this.operation);
        },
        async key(key) { await this.pupil.pressKey(key); },
        async "tab to"(names, step, key = "Tab") {
            for (const name of names) {
                await this.pupil.pressKey(key);
                await waitFor(() => this.pupil.hasKeyboard(ROLE_OF[name], name),
                              `${key} to reach ${name}`);
            }
        },
        async "shift tab to"(names, step) {
            await this.verbs["tab to"].call(this, names, step, "Shift+Tab");
        },
        async checked(kind) {
            const states = () => Promise.all(KINDS.map((k) => this.pupil.isChecked("radio", k)));
            const expected = JSON.stringify(KINDS.map((k) => k === kind));
            await waitFor(async () => JSON.stringify(await states()) === expected,
                          `${kind} alone checked`);
        },
        async "type keys"(form) { await this.pupil.typeKeys(answer(form, this.operation)); },
        async selected(box) { assert.ok(await this.pupil.allSelected(box), `all of ${box}`); },
        async "closes the box with"(key, step) {
            assert.equal(await this.pupil.verdict(key), this.expected(step.verdict));
        },
        // Steps that differ from one platform to the other: the table says why.
        async on(steps, step) {
            assert.ok(step.why);
            await this.play(steps[this.browser] ?? steps.web);
        },
        // A page has no exit status: that the program ended, as the page shows it, is what is
        // checked of the status expected.
        async quit() { await this.pupil.quit(); },
        async starts(count, step) {
            const series = [];
            for (let start = 0; start < count; ++start) {
                if (start > 0) {
                    this.pupil = await this.open();
                    this.opened.push(this.pupil);
                }
                this.drawn = [];
                await this.play(step.each);
                series.push(this.drawn.join(" "));
            }
            if (step["series differ"])
                assert.equal(new Set(series).size, count, series.join("; "));
        },
    };

    async close() {
        for (const pupil of this.opened)
            await pupil.close();
    }
}

// One test of the current describe() for each scenario of the suite, played on a page that
// open() gives, or skipped with the reason the table gives for the page or the browser.
export function scenarioTests(suite, browser, open) {
    const scenarios = SCENARIOS.filter((s) => s.suite === suite);
    if (scenarios.length === 0)
        throw new Error(`no scenario of the suite ${suite}`);
    for (const scenario of scenarios) {
        const notOn = scenario["not on"] || {};
        const unknown = Object.keys(notOn).filter((p) => !PLATFORMS.has(p));
        if (unknown.length > 0)
            throw new Error(`${scenario.name}: no platform ${unknown.join(", ")}`);
        const skip = notOn[browser] || notOn.web || false;
        it(scenario.name, {skip}, async () => {
            const player = new Player(await open(), open, browser);
            try {
                await player.play(scenario.steps);
            } finally {
                await player.close();
            }
        });
    }
}
