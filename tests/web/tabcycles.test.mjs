// The keyboard's round through the page in each state of the window: the rows of
// tests/cases/tabcycles.json, which the desktop's and Windows' suites read too, played with real
// Tab keys.

import assert from "node:assert/strict";
import fs from "node:fs";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";

const tests = new URL("../", import.meta.url);
const read = (file) => JSON.parse(fs.readFileSync(new URL(file, tests), "utf8"));
// In creation order, which is the order of the page's elements for the controls.
const designed = read("cases/window.json").controls;
const {cycles} = read("cases/tabcycles.json");

const shared = withBrowser();

describe(`the tab cycles (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    const caption = (name) => designed.find((control) => control.name === name).caption;
    // The designed name of the control that has the keyboard.
    const focused = () => pupil.scope.evaluate(
        () => document.activeElement?.closest("[data-control]")?.dataset.control ?? null)
        .then((place) => (place === null ? null : designed[Number(place)].name));

    for (const {name, kind, draw, reminder, cycle} of cycles) {
        it(name, async () => {
            if (kind)
                await pupil.choose(caption(kind));
            if (draw)
                await pupil.newExercise();
            if (reminder)
                await pupil.press("Rappels de cours");
            // The round starts wherever the table's first control is; each step is a real key.
            const first = designed.findIndex((control) => control.name === cycle[0]);
            await pupil.scope.evaluate((place) => {
                const element = document.querySelector(`[data-control="${place}"]`);
                (element.querySelector("input") || element).focus();
            }, first);
            await waitFor(async () => (await focused()) === cycle[0], `the keyboard on ${cycle[0]}`);
            // The browser moves the keyboard while it handles the key, before the press is done.
            const reached = [];
            for (let step = 0; step < cycle.length; ++step) {
                await pupil.page.keyboard.press("Tab");
                reached.push(await focused());
            }
            assert.deepEqual(reached, [...cycle.slice(1), cycle[0]]);
        });
    }
});
