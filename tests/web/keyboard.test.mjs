// A pupil who uses the keyboard alone: real key events into the page.

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";

const shared = withBrowser();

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
    // Reads the box that has opened, with the keyboard on its OK, and closes it by key.
    async function boxClosedWith(name) {
        const box = await pupil.box();
        assert.deepEqual([box.caption, box.buttons], ["Calsigno", ["OK"]]);
        const ok = await box.dialog.$('aria/OK[role="button"]');
        await waitFor(() => pupil.isFocused(ok), "the keyboard on OK");
        await key(name);
        await pupil.waitUntilBoxClosed();
        return box.text;
    }

    it("plays an exercise from start to verdict", async () => {
        await focusOn("Nouveau calcul");
        // With no kind chosen yet, the first radio button stands for the group.
        await tabTo("Quitter", "Aide", "Additions uniquement", "Rappels de cours",
                    "Nouveau calcul");
        await key("Shift+Tab");
        await focusOn("Rappels de cours");
        await key("Shift+Tab");
        await focusOn("Additions uniquement");
        // The browser's arrows move the check along the group, and Tab stops only at it.
        await key("ArrowDown");
        await waitFor(() => pupil.checked("radio", "Soustractions uniquement"), "the arrow");
        await key("ArrowUp");
        await waitFor(() => pupil.checked("radio", "Additions uniquement"), "the arrow back");
        await tabTo("Rappels de cours", "Nouveau calcul");
        await key("Enter");
        const first = await pupil.control("textbox", "Première fenêtre");
        const operation = await pupil.operation();

        await tabTo("Quitter", "Première fenêtre");
        await pupil.page.keyboard.type(String(value(operation) - 1));
        await key("Enter"); // no default button: Enter in the box presses nothing
        await tabTo("Valider");
        await key("Enter");
        assert.equal(await boxClosedWith("Enter"), "Essayez encore");
        // The keyboard is given back where it was.
        await focusOn("Valider");

        await tabTo("Aide", "Additions uniquement", "Rappels de cours", "Nouveau calcul",
                    "Quitter", "Première fenêtre");
        // Entering the box by Tab selects what it holds, so typing replaces it.
        await pupil.page.keyboard.type(String(value(operation)));
        assert.equal(await first.evaluate((e) => e.value), String(value(operation)));
        await tabTo("Valider");
        await key(" ");
        assert.equal(await boxClosedWith("Escape"), "Bravo !");
        await tabTo("Aide");
        await key(" ");
        assert.match(await boxClosedWith(" "), /^Pour additionner deux nombres/);
    });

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
