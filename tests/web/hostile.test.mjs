// What a pupil can paste: a NUL, a page of a megabyte, more than the reminder takes. Pasted
// through Chromium's own text input (CDP's Input.insertText, as a paste or an input method
// puts text in); WebDriver BiDi has no such input, and its keys cannot carry a NUL.

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {BROWSER, Pupil, withBrowser} from "./pupil.mjs";

const shared = withBrowser();
const REMINDER_MAX_LENGTH = 8 * 1024;

describe(`pasted texts (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    async function paste(box, text) {
        await (await pupil.control("textbox", box)).click();
        await pupil.selectAll();
        await pupil.page.keyboard.sendCharacter(text);
    }

    it("reads a NUL in the error box as a symbol, not as the end of the text", async () => {
        await pupil.choose("Additions uniquement");
        await pupil.newExercise();
        await paste("Première fenêtre", "1\u00002");
        await pupil.press("Valider");
        // However BoxText shows it, the NUL never ends what a screen reader hears.
        const heard = await pupil.verdict();
        assert.ok(!heard.includes("\u0000") && heard.startsWith("'1") &&
                  heard.endsWith("2' is not a valid integer value."), JSON.stringify(heard));
    });

    it("draws a pasted page shortened in the error box and stays playable", async () => {
        await pupil.choose("Additions uniquement");
        const operation = await pupil.newExercise();
        const page = "7".repeat(1 << 20);
        await paste("Première fenêtre", page);
        await pupil.press("Valider");
        // Read as the box draws it: a screen reader's tree would carry the whole megabyte.
        const dialog = await pupil.page.waitForSelector("dialog[open]");
        const drawn = await dialog.evaluate((d) => d.querySelector("p:not([hidden])").textContent);
        assert.ok(drawn.length < 500, `${drawn.length} characters drawn`);
        assert.ok(drawn.includes("\u2026") && drawn.endsWith("' is not a valid integer value."),
                  JSON.stringify(drawn));
        await pupil.page.keyboard.press("Enter");
        await pupil.page.waitForSelector("dialog[open]", {hidden: true});
        await pupil.type("Première fenêtre", String(value(operation)));
        await pupil.press("Valider");
        assert.equal(await pupil.verdict(), "Bravo !");
    });

    it("keeps the course reminder to its limit, however much is pasted", async () => {
        await pupil.press("Rappels de cours");
        const reminder = await pupil.control("textbox", "Rappels de cours");
        await reminder.click();
        await pupil.page.keyboard.sendCharacter("x".repeat(2 * REMINDER_MAX_LENGTH));
        const length = await reminder.evaluate((e) => e.value.length);
        assert.equal(length, REMINDER_MAX_LENGTH);
    });
});
