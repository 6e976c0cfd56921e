// The page as it is opened: each opening draws its own exercises, the form is drawn at once,
// before the program runs, the program takes over those same elements without redrawing them,
// and what the pupil presses meanwhile is done once it runs.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {describe, it} from "node:test";

import {value} from "./arithmetic.mjs";
import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";
import {message, scenarioTests} from "./scenarios.mjs";

const shared = withBrowser();
const designed = JSON.parse(readFileSync(new URL("../cases/window.json", import.meta.url), "utf8"));

// Installed before the page's scripts: the program starts only when the test says so.
function holdProgram() {
    const instantiate = WebAssembly.instantiate;
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    window.calsignoRelease = release;
    WebAssembly.instantiate = (...args) => held.then(() => instantiate.apply(WebAssembly, args));
}

async function openHeld() {
    const pupil = await Pupil.open(shared.browser, {before: holdProgram, running: false});
    assert.notEqual(await pupil.page.$('main[aria-busy="true"]'), null, "busy until it runs");
    return pupil;
}

async function release(pupil) {
    await pupil.page.evaluate(() => window.calsignoRelease());
    await pupil.running();
}

describe(`each opening of the page (${BROWSER})`, () => {
    scenarioTests("start", BROWSER, () => Pupil.open(shared.browser));
});

describe(`the form drawn before the program runs (${BROWSER})`, () => {
    it("is the designed form, which the program takes over as it is", async () => {
        const pupil = await openHeld();
        const texts = await pupil.page.evaluate(() => document.querySelector("main").innerText);
        for (const control of designed.controls.filter((c) => c.shown && c.caption))
            assert.ok(texts.includes(control.caption), control.caption);
        assert.equal(await pupil.page.title(), "CALSIGNO");
        // Each element marked, and the page's markup kept, before the program runs.
        const before = await pupil.page.evaluate(() => {
            const elements = [...document.querySelectorAll("#calsigno *, #calsigno-descriptions *")];
            elements.forEach((e, i) => { e.calsignoMark = i; });
            // Taken out and put back, or its text written again, an element is gone for a
            // moment from what a screen reader reads, as the control the keyboard is on.
            const name = (node) => node.nodeType === Node.TEXT_NODE
                ? JSON.stringify(node.data) : node.outerHTML;
            window.calsignoChanges = [];
            window.calsignoRecord = (records) => {
                for (const record of records) {
                    window.calsignoChanges.push(
                        ...[...record.removedNodes].map((node) => "- " + name(node)),
                        ...[...record.addedNodes].map((node) => "+ " + name(node)));
                }
            };
            window.calsignoWatch = new MutationObserver(window.calsignoRecord);
            for (const id of ["calsigno", "calsigno-descriptions"]) {
                window.calsignoWatch.observe(document.getElementById(id),
                                             {childList: true, subtree: true});
            }
            return {count: elements.length, html: document.getElementById("calsigno").innerHTML,
                    descriptions: document.getElementById("calsigno-descriptions").innerHTML,
                    focused: document.activeElement.textContent};
        });
        await release(pupil);
        const after = await pupil.page.evaluate(() => {
            const elements = [...document.querySelectorAll("#calsigno *, #calsigno-descriptions *")];
            window.calsignoRecord(window.calsignoWatch.takeRecords());
            return {count: elements.length, changes: window.calsignoChanges,
                    unmarked: elements.filter((e, i) => e.calsignoMark !== i).map((e) => e.outerHTML),
                    html: document.getElementById("calsigno").innerHTML,
                    descriptions: document.getElementById("calsigno-descriptions").innerHTML,
                    focused: document.activeElement.textContent};
        });
        assert.deepEqual(after.unmarked, [], "elements made or moved by the program");
        assert.deepEqual(after.changes, [], "nodes taken out or put in on the way");
        assert.equal(after.count, before.count);
        assert.equal(after.html, before.html.replace(' aria-busy="true"', ""));
        assert.equal(after.descriptions, before.descriptions);
        assert.deepEqual([before.focused, after.focused], ["Nouveau calcul", "Nouveau calcul"]);
        assert.equal(await pupil.playAddition(), "Bravo !");
        await pupil.close();
    });

    it("does what the pupil pressed before the program ran, in order", async () => {
        const pupil = await openHeld();
        await pupil.choose("Additions uniquement");
        await pupil.press("Nouveau calcul");
        await pupil.press("Aide");
        await release(pupil);
        // The help of an addition: the exercise was drawn before the help was asked for.
        assert.match(await pupil.verdict(), /^Pour additionner deux nombres de/);
        const operation = await pupil.operation();
        await pupil.type("Première fenêtre", String(value(operation)));
        await pupil.press("Valider");
        assert.equal(await pupil.verdict(), "Bravo !");
        await pupil.close();
    });

    it("takes a key pressed before the program ran", async () => {
        const pupil = await openHeld();
        await pupil.page.keyboard.press("Enter");
        await release(pupil);
        assert.equal(await pupil.verdict(), message("noVariety"));
        await pupil.close();
    });

    it("ends the program when Quitter was pressed before it ran", async () => {
        const pupil = await openHeld();
        await pupil.press("Quitter").catch(() => {});
        await pupil.page.evaluate(() => window.calsignoRelease()).catch(() => {});
        // Firefox lets the page close itself, and may have closed it already.
        await waitFor(async () => pupil.page.isClosed() ||
            (await pupil.page.$('::-p-text("Le programme est terminé.")')
                .catch(() => "closed")) !== null,
            "the program to end");
        if (!pupil.page.isClosed())
            await pupil.close();
    });
});
