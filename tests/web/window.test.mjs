// The form as the browser lays it out and gives it to a screen reader: every control at its
// place with its text, the page's title and font, hints, and the reminder over the rest.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {afterEach, beforeEach, describe, it} from "node:test";

import {BROWSER, Pupil, waitFor, withBrowser} from "./pupil.mjs";

const shared = withBrowser();

// The window as designed, in the table that every platform's tests share; left, top, width
// and height on the form's client area.
const designed = JSON.parse(readFileSync(new URL("../cases/window.json", import.meta.url), "utf8"));
// A table without rows would pass every test it feeds.
assert.ok(designed.controls.length > 0, "window.json holds no controls");
const roles = {button: "button", radio: "radio", checkbox: "checkbox", edit: "textbox",
               memo: "textbox"};
const accessibleName = (c) => c.accessibleName ?? c.caption;
const labels = designed.controls
    .filter((c) => c.kind === "label" && c.shown && c.caption)
    .map((c) => [c.caption, ...c.bounds]);
const atStart = designed.controls
    .filter((c) => c.kind !== "label" && c.shown)
    .map((c) => [roles[c.kind], accessibleName(c), ...c.bounds]);
const hiddenAtStart = designed.controls
    .filter((c) => c.kind !== "label" && !c.shown)
    .map((c) => [roles[c.kind], accessibleName(c)]);
// The controls that each step shows, where it puts them.
const steps = [
    {name: "a subtraction", kind: "Soustractions uniquement", shows: [
        ["textbox", "Première fenêtre", 248, 208, 57, 26],
        ["button", "Valider", 432, 208, 81, 25],
        ["button", "Ecrire la transformation en addition", 200, 296, 193, 17],
        ["label", "=", 224, 208, 8, 23]]},
    {name: "an algebraic sum", kind: "Sommes algébriques", shows: [
        ["textbox", "Première fenêtre", 248, 208, 150, 26],
        ["textbox", "Seconde fenêtre", 248, 248, 57, 26],
        ["checkbox", "Ecriture simplifiée", 64, 296, 121, 25],
        ["button", "Valider", 432, 248, 81, 25]]},
    {name: "the course reminder", press: "Rappels de cours", shows: [
        ["textbox", "Rappels de cours", 8, 8, 529, 361],
        ["button", "Revenir à la page précédente", 368, 312, 161, 33]]},
];

describe(`the form (${BROWSER})`, () => {
    let pupil;
    beforeEach(async () => { pupil = await Pupil.open(shared.browser); });
    afterEach(async () => { await pupil.close(); });

    // The label with that text that is shown.
    async function shownText(text) {
        for (const handle of await pupil.page.$$(`::-p-text(${JSON.stringify(text)})`)) {
            if (await handle.boundingBox())
                return handle;
        }
        throw new Error(`no text ${text} shown`);
    }

    async function assertPlaced(role, name, left, top, width, height) {
        const handle = role === "label" ? await shownText(name) : await pupil.control(role, name);
        const bounds = await pupil.bounds(handle);
        if (role === "radio" || role === "checkbox") {
            // The indicator a screen reader reports lies inside the control's rectangle, which
            // takes the clicks (the scenarios' "clicks anywhere in", tests/cases/scenarios.json).
            assert.ok(bounds.left >= left && bounds.top >= top &&
                      bounds.left + bounds.width <= left + width &&
                      bounds.top + bounds.height <= top + height, `${name}: ${JSON.stringify(bounds)}`);
        } else {
            assert.deepEqual(bounds, {left, top, width, height}, name);
        }
    }

    it("comes up with its title, its texts and its controls in place", async () => {
        assert.equal(await pupil.page.title(), "CALSIGNO");
        const origin = await pupil.origin();
        assert.deepEqual([origin.box.width, origin.box.height], designed.client);
        const texts = await pupil.texts();
        for (const [text, ...bounds] of labels) {
            assert.ok(texts.includes(text), text);
            await assertPlaced("label", text, ...bounds);
        }
        for (const row of atStart)
            await assertPlaced(...row);
        for (const [role, name] of hiddenAtStart)
            assert.equal(await pupil.shown(role, name), null, `${name} hidden`);
        for (const [, kind] of atStart.filter(([role]) => role === "radio"))
            assert.equal(await pupil.checked("radio", kind), false, kind);
        assert.ok(await pupil.isFocused(await pupil.control("button", "Nouveau calcul")));
    });

    for (const step of steps) {
        it(`shows ${step.name} in place`, async () => {
            if (step.kind) {
                await pupil.choose(step.kind);
                await pupil.newExercise();
            } else {
                await pupil.press(step.press);
            }
            for (const row of step.shows)
                await waitFor(async () => { await assertPlaced(...row); return true; }, row[1]);
        });
    }

    it("writes in Comic Sans MS where the machine has it, else in the Comic Neue it carries",
       async () => {
        const button = await pupil.control("button", "Nouveau calcul");
        if (BROWSER === "chromium") {
            // The faces the browser drew the button's text with, as it tells them.
            const box = await button.boundingBox();
            const session = await pupil.page.createCDPSession();
            await session.send("DOM.enable");
            await session.send("CSS.enable");
            await session.send("DOM.getDocument");
            const {nodeId} = await session.send("DOM.getNodeForLocation", {
                x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)});
            const {fonts} = await session.send("CSS.getPlatformFontsForNode", {nodeId});
            await session.detach();
            assert.deepEqual(fonts.map((f) => [f.familyName, f.isCustomFont]),
                             [["Comic Neue", true]]);
        } else {
            // The face carried by the page is loaded only once text is drawn with it.
            const faces = await pupil.page.evaluate(() => [...document.fonts].map(
                (f) => [f.family.replace(/"/g, ""), f.status]));
            assert.deepEqual(faces, [["Comic Neue", "loaded"]]);
        }
    });

    // The first three choices, one below the other.
    const hints = designed.controls.filter((c) => c.kind === "radio").slice(0, 3)
        .map((c) => [c.caption, c.hint]);
    it("pops up hints below the pointer, and gives them to screen readers", async () => {
        const {x, y} = await pupil.origin();
        for (const [index, [name, hint]] of hints.entries()) {
            const radio = await pupil.control("radio", name);
            if (BROWSER === "chromium") {
                const node = await pupil.page.accessibility.snapshot({root: radio});
                assert.equal(node.description, hint);
            }
            const pointer = {x: x + 56 + 100, y: y + 112 + 16 * index + 8};
            await pupil.page.mouse.move(pointer.x, pointer.y, {steps: 2});
            const text = `::-p-text(${JSON.stringify(hint)})`;
            const box = await (await pupil.page.waitForSelector(text, {visible: true}))
                .boundingBox();
            assert.ok(box.y > pointer.y && box.y < pointer.y + 40, `${name}: ${box.y}`);
            // It goes by itself, or at a key press.
            if (index > 0)
                await pupil.page.keyboard.press("Shift");
            await pupil.page.waitForSelector(text, {hidden: true});
            await pupil.page.mouse.move(x + 500, y + 380);
        }
    });

    it("lets the pupil write in the reminder: lines wrap, Enter starts one, Tab moves on",
       async () => {
        await pupil.press("Rappels de cours");
        const reminder = await pupil.control("textbox", "Rappels de cours");
        await reminder.click();
        await pupil.page.keyboard.down("Control");
        await pupil.page.keyboard.press("End");
        await pupil.page.keyboard.up("Control");
        const typed = " et une très longue remarque de l'élève qui ne tient pas sur la ligne";
        await pupil.page.keyboard.type(typed);
        await pupil.page.keyboard.press("Enter");
        await pupil.page.keyboard.type("fin");
        const {value, scrolls} = await reminder.evaluate((e) => ({
            value: e.value, scrolls: e.scrollWidth > e.clientWidth}));
        assert.ok(value.endsWith(`${typed}\nfin`), value);
        assert.equal(scrolls, false);
        await pupil.page.keyboard.press("Tab");
        assert.ok(await pupil.isFocused(
            await pupil.control("button", "Revenir à la page précédente")));
    });
});
