// axe-core's checks of the WCAG 2.0, 2.1 and 2.2 success criteria of levels A and AA, and its
// best practices, on the real page in each state a pupil brings it to. Any violation fails.

import {afterEach, beforeEach, describe, it} from "node:test";

import {assertNoViolations} from "./axe.mjs";
import {BROWSER, Pupil, withBrowser} from "./pupil.mjs";

const shared = withBrowser();

describe(`axe-core on the page (${BROWSER})`, () => {
    let pupil;
    // The design's own screen: the form at its size, not scaled down.
    beforeEach(async () => {
        pupil = await Pupil.open(shared.browser, {viewport: {width: 800, height: 600}});
    });
    afterEach(async () => { await pupil.close(); });

    async function drawn(kind, then) {
        await pupil.choose(kind);
        await pupil.newExercise();
        if (then)
            await then();
    }

    const states = [
        {name: "at start", reach: async () => {}},
        {name: "with an addition drawn", reach: () => drawn("Additions uniquement")},
        {name: "with a subtraction drawn", reach: () => drawn("Soustractions uniquement")},
        {name: "with a subtraction transformed", reach: () => drawn(
            "Soustractions uniquement", async () => {
                await pupil.press("Ecrire la transformation en addition");
                await pupil.control("textbox", "Seconde fenêtre");
            })},
        {name: "with additions and subtractions drawn",
         reach: () => drawn("Additions et soustractions")},
        {name: "with an algebraic sum drawn", reach: () => drawn("Sommes algébriques")},
        {name: "with an algebraic sum in simplified writing", reach: () => drawn(
            "Sommes algébriques", () => pupil.tick("Ecriture simplifiée"))},
        {name: "with a box open", reach: async () => {
            await pupil.press("Aide");
            await pupil.box();
        }},
        {name: "with the error box open", reach: () => drawn("Additions uniquement", async () => {
            await pupil.type("Première fenêtre", "<b>x</b>");
            await pupil.press("Valider");
            await pupil.box();
        })},
        {name: "with the course reminder shown", reach: async () => {
            await pupil.press("Rappels de cours");
            await pupil.control("textbox", "Rappels de cours");
        }},
    ];
    for (const state of states) {
        it(`finds nothing ${state.name}`, async () => {
            await state.reach();
            await assertNoViolations(pupil.page);
        });
    }
});
