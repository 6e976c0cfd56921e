// A pupil plays each kind of exercise on the real page, through the accessibility tree: the
// scenarios every platform plays (tests/cases/scenarios.json), and what only a page does.

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, withBrowser} from "./pupil.mjs";
import {message, scenarioTests} from "./scenarios.mjs";

const shared = withBrowser();

describe(`a pupil plays each kind (${BROWSER})`, () => {
    scenarioTests("pupil", BROWSER, () => Pupil.open(shared.browser));
});

describe(`the box that asks for a kind (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    it("takes no input while it asks", async () => {
        const help = await (await pupil.control("button", "Aide")).boundingBox();
        await pupil.press("Nouveau calcul");
        await pupil.box();
        // A click on "Aide" meanwhile reaches nothing: no second box waits behind this one.
        await pupil.page.mouse.click(help.x + help.width / 2, help.y + help.height / 2);
        await pupil.page.keyboard.press("Tab");
        assert.equal(await pupil.verdict(), message("noVariety"));
        assert.deepEqual([pupil.lastBox.caption, pupil.lastBox.buttons], ["Calsigno", ["OK"]]);
        assert.equal(await pupil.shown("textbox", "Première fenêtre"), null);
    });
});
