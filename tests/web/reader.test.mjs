// What a screen reader is given on the real page: each exercise drawn said in words in the
// polite live region and as the answer boxes' description, and the radio buttons as one group
// named by their question. Read from the accessibility tree where the browser's protocol
// reaches it (Chromium); elsewhere from the elements the tree is made of.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";

const shared = withBrowser();

// How a calculation is said, in every suite's own table.
const speech = JSON.parse(readFileSync(new URL("../cases/speech.json", import.meta.url), "utf8"));
assert.ok(speech.calculations.length > 0, "speech.json holds no calculations");
const transformation = speech.announcements.find((row) => row.name === "transformation").text;
const said = new Map(speech.calculations.map(([, shown, spoken]) => [shown, spoken]));

// The rule worked out here on its own, for the operations drawn at random: a parenthesis is
// said by name, a sign before a number with the number, a sign alone by itself; blanks part
// the words.
function spokenHere(shown) {
    const words = {"(": "parenthèse ouvrante", ")": "parenthèse fermante", "+": "plus",
                   "-": "moins"};
    return (shown.match(/[()]|[+-]\d[^\s()+-]*|[+-]|[^\s()+-]+/g) || [])
        .map((token) => words[token] ?? (words[token[0]] ? `${words[token[0]]} ${token.slice(1)}`
                                                            : token))
        .join(", ");
}

function spoken(shown) {
    return said.get(shown) ?? spokenHere(shown);
}

const windowTable = JSON.parse(readFileSync(new URL("../cases/window.json", import.meta.url), "utf8"));
const kinds = windowTable.controls.filter((c) => c.kind === "radio").map((c) => c.caption);
const question = windowTable.controls.find((c) => c.name === "Label1").caption;
assert.equal(kinds.length, 4, "window.json's radio buttons");

describe("the rule worked out here", () => {
    it("says every calculation of speech.json as the table does", () => {
        for (const [what, shown, expected] of speech.calculations)
            assert.equal(spokenHere(shown), expected, what);
    });
});

describe(`a screen reader's page (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    async function tree(root) {
        return await pupil.page.accessibility.snapshot({root, interestingOnly: false});
    }

    function textsOf(node) {
        if (node.role === "StaticText")
            return node.name;
        return (node.children || []).map(textsOf).join("");
    }

    // What the polite live region holds, as the browser gives it.
    async function announced() {
        if (BROWSER === "chromium") {
            const found = [];
            const walk = (node) => {
                if (node.role === "status")
                    found.push(node);
                (node.children || []).forEach(walk);
            };
            walk(await tree());
            assert.equal(found.length, 1, "one live region");
            return textsOf(found[0]);
        }
        const region = await pupil.control("status");
        return await region.evaluate((e) => e.textContent);
    }

    // The text once it has come, or the difference when it does not.
    async function settles(read, expected, what) {
        try {
            await waitFor(async () => (await read()) === expected, what);
        } catch (error) {
            assert.equal(await read(), expected, error.message);
        }
    }

    // A box's description: the tree's (Chromium), else the texts its aria-describedby names.
    async function description(name) {
        const box = await pupil.control("textbox", name);
        if (BROWSER === "chromium")
            return (await tree(box)).description;
        return await box.evaluate((e) => (e.getAttribute("aria-describedby") || "").split(" ")
            .filter((id) => id).map((id) => document.getElementById(id).textContent).join(" "));
    }

    // Each kind drawn a few times; the boxes that answer it each with its own description.
    const drawn = [
        {kind: "Additions uniquement", boxes: {"Première fenêtre": "Calcul : "}},
        {kind: "Soustractions uniquement", boxes: {"Première fenêtre": "Calcul : "}},
        {kind: "Soustractions uniquement", transformed: true,
         boxes: {"Première fenêtre": "Calcul : ", "Seconde fenêtre": "Valeur de "}},
        {kind: "Additions et soustractions", boxes: {"Première fenêtre": "Calcul : "}},
        {kind: "Sommes algébriques",
         boxes: {"Première fenêtre": "Calcul : ", "Seconde fenêtre": "Valeur de "}},
    ];
    for (const row of drawn) {
        it(`says each ${row.kind} drawn${row.transformed ? ", then transformed," : ""} in words`,
           async () => {
            await pupil.choose(row.kind);
            for (let draw = 0; draw < 3; ++draw) {
                const operation = await pupil.newExercise();
                if (row.transformed) {
                    await pupil.press("Ecrire la transformation en addition");
                    await pupil.control("textbox", "Seconde fenêtre");
                }
                const words = spoken(operation);
                assert.ok(words.startsWith("parenthèse ouvrante, "), `${operation}: ${words}`);
                // The second box, once opened, is what the pupil is told of last.
                const said = row.transformed ? transformation : `Calcul : ${words}`;
                await settles(announced, said, `${operation} announced`);
                for (const [name, lead] of Object.entries(row.boxes))
                    assert.equal(await description(name), lead + words, `${name}: ${operation}`);
            }
        });
    }

    it("groups the radio buttons under their question", async () => {
        const group = await pupil.control("radiogroup", question);
        if (BROWSER === "chromium") {
            const groups = [];
            const radios = [];
            const walk = (node, inGroup) => {
                if (node.role === "radiogroup")
                    groups.push(node.name);
                if (node.role === "radio")
                    radios.push([node.name, inGroup]);
                (node.children || []).forEach((child) =>
                    walk(child, inGroup || node.role === "radiogroup"));
            };
            walk(await tree(), false);
            assert.deepEqual(groups, [question]);
            assert.deepEqual(radios, kinds.map((kind) => [kind, true]));
        } else {
            const radios = await group.$$('aria/[role="radio"]');
            assert.equal(radios.length, kinds.length);
            for (const kind of kinds) {
                const radio = await pupil.control("radio", kind);
                assert.ok(await group.evaluate((g, r) => g.contains(r), radio), kind);
            }
            assert.equal((await pupil.page.$$('aria/[role="radio"]')).length, kinds.length);
        }
        // The question is the label the pupil sees above the choices.
        const label = await group.evaluate((g) =>
            document.getElementById(g.getAttribute("aria-labelledby")).textContent);
        assert.equal(label, question);
        const region = await pupil.control("status");
        assert.equal(await region.evaluate((e) => e.getAttribute("aria-live")), "polite");
    });
});
