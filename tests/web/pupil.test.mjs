// A pupil plays each kind of exercise on the real page, through the accessibility tree.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {afterEach, beforeEach, describe, it} from "node:test";

import {parse, simplified, value, withAdditions} from "./arithmetic.mjs";
import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";

// The program's box texts, from the table every platform's suite reads.
const messages = Object.fromEntries(
    JSON.parse(readFileSync(new URL("../cases/messages.json", import.meta.url), "utf8"))
        .messages.map(({name, text}) => [name, text]));
const BRAVO = messages.bravo;
const WRONG = messages.again;
const shared = withBrowser();

describe(`a pupil plays each kind (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    async function answer(first, second) {
        await pupil.type("Première fenêtre", first);
        if (second !== undefined)
            await pupil.type("Seconde fenêtre", second);
        await pupil.press("Valider");
        return await pupil.verdict();
    }

    it("asks for a kind when none is chosen, and takes no input while it asks", async () => {
        const help = await (await pupil.control("button", "Aide")).boundingBox();
        await pupil.press("Nouveau calcul");
        await pupil.box();
        // A click on "Aide" meanwhile reaches nothing: no second box waits behind this one.
        await pupil.page.mouse.click(help.x + help.width / 2, help.y + help.height / 2);
        await pupil.page.keyboard.press("Tab");
        assert.equal(await pupil.verdict(), "Sélectionnez la variété d'exercice");
        assert.deepEqual([pupil.lastBox.caption, pupil.lastBox.buttons], ["Calsigno", ["OK"]]);
        assert.equal(await pupil.shown("textbox", "Première fenêtre"), null);
    });

    // Each kind with the answers that are wrong, then right; every answer worked out here from
    // the operation shown.
    const kinds = [
        {kind: "Additions uniquement", operators: ["+"],
         answers: (op) => [[[String(value(op) + 1)], WRONG], [[String(value(op))], BRAVO]]},
        {kind: "Soustractions uniquement", operators: ["-"],
         answers: (op) => [[[String(value(op) - 1)], WRONG], [[String(value(op))], BRAVO]]},
        {kind: "Soustractions uniquement", operators: ["-"], transformed: true,
         answers: (op) => [
             [[withAdditions(op).replace("+", " + "), String(value(op))],
              "Recommencez la transformation en addition"],
             [[withAdditions(op), String(value(op) + 1)], WRONG],
             [[withAdditions(op), String(value(op))], BRAVO]]},
        {kind: "Additions et soustractions",
         answers: (op) => [[[String(-value(op) || 1)], WRONG], [[String(value(op))], BRAVO]]},
        {kind: "Sommes algébriques", terms: 4,
         answers: (op) => [
             [[withAdditions(op), ""], "Complétez les fenêtres"],
             [[simplified(op), String(value(op))],
              "Recommencez la transformation des soustractions"],
             [[withAdditions(op), String(value(op) + 1)], WRONG],
             [[withAdditions(op), String(value(op))], BRAVO]]},
        {kind: "Sommes algébriques", terms: 4, simplified: true,
         answers: (op) => [
             [[withAdditions(op), String(value(op))],
              "Recommencez la transformation des soustractions"],
             [[simplified(op), String(value(op))], BRAVO]]},
    ];
    for (const row of kinds) {
        const name = `${row.kind}${row.transformed ? ", through the transformation" : ""}` +
                     `${row.simplified ? ", in simplified writing" : ""}`;
        it(`plays ${name} to "${WRONG}" and "${BRAVO}"`, async () => {
            await pupil.choose(row.kind);
            const operation = await pupil.newExercise();
            if (row.simplified)
                await pupil.tick("Ecriture simplifiée");
            const [terms, operators] = parse(operation);
            assert.equal(terms.length, row.terms || 2, operation);
            if (row.operators)
                assert.deepEqual(operators, row.operators, operation);
            if (row.transformed) {
                await pupil.press("Ecrire la transformation en addition");
                await pupil.control("textbox", "Seconde fenêtre");
            }
            for (const [typed, expected] of row.answers(operation))
                assert.equal(await answer(...typed), expected, `${operation}: ${typed}`);
            assert.equal(pupil.lastBox.caption, "Calsigno");
        });
    }

    it("plays three mixed operations, each to its verdict", async () => {
        await pupil.choose("Additions et soustractions");
        for (let i = 0; i < 3; ++i) {
            const operation = await pupil.newExercise();
            assert.equal(await answer(String(value(operation))), BRAVO, operation);
        }
    });

    // The pupil's text is data, isolated in the platform's sentence, and read whole.
    const refused = [
        {typed: "%s 12", heard: "'%s 12' is not a valid integer value."},
        {typed: "<b>12</b>", heard: "'<b>12</b>' is not a valid integer value."},
        {typed: "אבג", heard: "'אבג' is not a valid integer value."},
        {typed: "\u202e12", heard: "'\u202e12' is not a valid integer value."},
        {typed: "12 ", heard: "'12 ' is not a valid integer value."},
    ];
    it("refuses what is not an integer in the error box, and nothing changes", async () => {
        await pupil.choose("Additions uniquement");
        const operation = await pupil.newExercise();
        for (const {typed, heard} of refused) {
            const text = await answer(typed);
            if (BROWSER === "chromium")
                assert.equal(text, heard);
            else // as the box draws it: the quoted text an isolate of its own direction
                assert.equal(text.replace(/[\u200e\u2068\u2069]/g, ""), heard);
            assert.deepEqual([pupil.lastBox.caption, pupil.lastBox.buttons], ["Calsigno", ["OK"]]);
            assert.equal(await pupil.operation(), operation);
        }
        assert.equal(await answer(String(value(operation))), BRAVO);
    });

    const helps = [
        {kind: null, text: messages.noKind},
        {kind: "Soustractions uniquement", draw: true, text: messages.subtraction},
        {kind: "Sommes algébriques", text: messages.rewrite},
        {kind: "Sommes algébriques", draw: true, tick: true, text: messages.simplified},
        {kind: "Additions uniquement", draw: true, rule: true},
    ];
    for (const row of helps) {
        it(`helps with ${row.kind || "no kind chosen"}${row.tick ? " in simplified writing" : ""}`,
           async () => {
            if (row.kind)
                await pupil.choose(row.kind);
            const operation = row.draw ? await pupil.newExercise() : null;
            if (row.tick)
                await pupil.tick("Ecriture simplifiée");
            await pupil.press("Aide");
            let expected = row.text;
            if (row.rule) {
                const [[a, b]] = parse(operation);
                expected = a * b > 0 ? messages.sameSign : messages.differentSigns;
            }
            assert.equal(await pupil.verdict(), expected);
        });
    }

    it("lays the course reminder over the form and takes it back", async () => {
        await pupil.choose("Soustractions uniquement");
        const operation = await pupil.newExercise();
        await pupil.type("Première fenêtre", "(+1)");
        assert.equal(await pupil.shown("textbox", "Rappels de cours"), null);
        await pupil.press("Rappels de cours");
        const reminder = await pupil.control("textbox", "Rappels de cours");
        const text = await reminder.evaluate((e) => e.value);
        assert.equal(text.split("\n").length, 17);
        assert.ok(text.includes("Soustraire, c'est additionner l'opposé."));
        assert.ok(text.includes("(+9)+(+5) = 9 + 5 = 14          (-9) + (-5) = - (9+5) = -14"));
        // The reminder covers the buttons beneath it: a click where "Aide" is lands on it.
        const help = await pupil.control("button", "Aide");
        const {x, y, width, height} = await help.boundingBox();
        await pupil.page.mouse.click(x + width / 2, y + height / 2);
        assert.ok(await pupil.isFocused(reminder));
        assert.equal(await pupil.shown("alertdialog"), null);
        await pupil.press("Revenir à la page précédente");
        await waitFor(async () => !(await pupil.shown("textbox", "Rappels de cours")),
                      "the reminder to go");
        assert.equal(await pupil.shown("button", "Revenir à la page précédente"), null);
        assert.equal(await pupil.operation(), operation);
        assert.equal(await pupil.value("Première fenêtre"), "(+1)");
    });
});
