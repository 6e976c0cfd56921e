// axe-core's checks of the WCAG 2.0, 2.1 and 2.2 success criteria of levels A and AA, and its
// best practices, on the real page in each state a pupil brings it to. Any violation fails.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {createRequire} from "node:module";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, withBrowser} from "./pupil.mjs";

// Pinned in package-lock.json; a checkout without it fails here.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"),
                               "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];

const shared = withBrowser();

describe(`axe-core on the page (${BROWSER})`, () => {
    let pupil;
    // The design's own screen: the form at its size, not scaled down.
    beforeEach(async () => {
        pupil = await Pupil.open(shared.browser, {viewport: {width: 800, height: 600}});
    });
    afterEach(async () => { await pupil.close(); });

    // The page's policy allows no script but its own: axe comes in through the browser's
    // protocol, which the policy does not govern.
    async function check() {
        if (!(await pupil.page.evaluate(() => typeof axe === "object")))
            await pupil.page.evaluate(axeSource);
        return await pupil.page.evaluate(async (tags) => {
            const results = await axe.run(document, {runOnly: {type: "tag", values: tags}});
            return {passed: results.passes.map((p) => p.id), violations: results.violations.map(
                (v) => ({id: v.id, impact: v.impact, help: v.help,
                         nodes: v.nodes.map((n) => ({target: n.target.join(" "), html: n.html,
                                                     summary: n.failureSummary}))}))};
        }, TAGS);
    }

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
            const {passed, violations: found} = await check();
            // Checks that ran, in every state (with a box open, only the box is checked, as
            // the rest is inert): an axe that checked nothing would pass too.
            for (const rule of ["aria-allowed-attr", "button-name"])
                assert.ok(passed.includes(rule) || found.some((v) => v.id === rule), rule);
            const report = found.map((v) => `${v.id} (${v.impact}): ${v.help}\n` +
                v.nodes.map((n) => `  ${n.target}\n    ${n.html}\n    ${n.summary}`).join("\n"))
                .join("\n");
            assert.deepEqual(found.map((v) => v.id), [], report);
        });
    }
});
