// A pupil who uses the keyboard alone: real key events into the page; an exercise played as
// every platform plays it (tests/cases/scenarios.json).

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";
import {scenarioTests} from "./scenarios.mjs";

const shared = withBrowser();

describe(`an exercise with the keyboard alone (${BROWSER})`, () => {
    scenarioTests("keyboard", BROWSER, () => Pupil.open(shared.browser));
});

describe(`the keyboard alone (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    const roles = {
        "Première fenêtre": "textbox", "Additions uniquement": "radio",
        "Soustractions uniquement": "radio", "Additions et soustractions": "radio",
        "Sommes algébriques": "radio", "Revenir à la page précédente": "button",
    };
    async function key(...names) {
        for (const name of names) {
            const [modifier, pressed] = name.includes("+") ? name.split("+") : [null, name];
            if (modifier)
                await pupil.page.keyboard.down(modifier);
            await pupil.page.keyboard.press(pressed);
            if (modifier)
                await pupil.page.keyboard.up(modifier);
        }
    }
    async function focusOn(name, role = roles[name] || "button") {
        const control = await pupil.control(role, name);
        await waitFor(() => pupil.isFocused(control), `the keyboard on ${name}`);
    }
    async function tabTo(...names) {
        for (const name of names) {
            await key("Tab");
            await focusOn(name);
        }
    }
    // The radio buttons' one stop is the checked one, at its own place in the tab order: the
    // first comes before "Rappels de cours", the others after it.
    const rounds = [
        ["Additions uniquement", "Rappels de cours", "Nouveau calcul", "Quitter", "Aide"],
        ["Soustractions uniquement", "Nouveau calcul", "Quitter", "Aide", "Rappels de cours"],
        ["Additions et soustractions", "Nouveau calcul", "Quitter", "Aide", "Rappels de cours"],
        ["Sommes algébriques", "Nouveau calcul", "Quitter", "Aide", "Rappels de cours"],
    ];
    for (const [kind, ...round] of rounds) {
        it(`goes round the form with ${kind} checked, both ways`, async () => {
            await pupil.choose(kind);
            await focusOn(kind);
            await tabTo(...round, kind);
            for (const name of [...round].reverse().concat(kind)) {
                await key("Shift+Tab");
                await focusOn(name);
            }
        });
    }

    it("opens and leaves the course reminder", async () => {
        await pupil.choose("Additions uniquement");
        await tabTo("Rappels de cours");
        await key("Enter");
        const reminder = await pupil.control("textbox", "Rappels de cours");
        const before = await reminder.evaluate((e) => e.value);
        await key("Tab");
        await focusOn("Rappels de cours", "textbox");
        // Within the reminder Enter starts a new line; Tab moves on to its return button.
        await pupil.page.keyboard.type("x");
        await key("Enter");
        const after = await reminder.evaluate((e) => e.value);
        assert.equal(after.length, before.length + 2);
        assert.ok(after.includes("x\n"));
        await tabTo("Revenir à la page précédente");
        await key("Enter");
        await waitFor(async () => !(await pupil.shown("textbox", "Rappels de cours")),
                      "the reminder to go");
        // The keyboard goes on to the next control, as it does on the desktop.
        await focusOn("Nouveau calcul");
    });
});
