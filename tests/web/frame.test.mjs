// The page as a school's digital workspace shows it: inside a frame of the workspace's own page,
// with or without the sandbox that such workspaces put around what teachers upload, played with
// real clicks and keys.

import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, describe, it} from "node:test";
import {pathToFileURL} from "node:url";

import {value} from "./arithmetic.mjs";
import {assertNoViolations} from "./axe.mjs";
import {BROWSER, PAGE, Pupil, waitFor, withBrowser} from "./pupil.mjs";
import {message} from "./scenarios.mjs";

const shared = withBrowser();
let folder;
before(() => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), "calsigno-workspace-"));
    fs.copyFileSync(PAGE, path.join(folder, "Calsigno.html"));
});
after(() => fs.rmSync(folder, {recursive: true, force: true}));

// The workspace's page: its own control before the frame, which holds the program.
function workspace({width, height, sandbox}) {
    const file = path.join(folder, `cours-${width}x${height}-${sandbox ?? "open"}.html`);
    const attribute = sandbox === undefined ? "" : ` sandbox="${sandbox}"`;
    fs.writeFileSync(file, `<!DOCTYPE html>
<html lang="fr">
<title>Cours de mathématiques</title>
<style>body { margin: 20px; } iframe { display: block; border: 1px solid; }</style>
<p><button type="button">Retour au cours</button></p>
<iframe src="Calsigno.html" title="Calsigno" width="${width}" height="${height}"${attribute}></iframe>
`);
    return pathToFileURL(file).href;
}

async function openInFrame(options) {
    const page = await shared.browser.newPage();
    await page.setViewport({width: 1000, height: 800});
    const errors = [];
    page.on("pageerror", (error) => errors.push(error));
    await page.goto(workspace(options));
    const frameElement = await page.waitForSelector("iframe");
    const frame = await frameElement.contentFrame();
    const pupil = new Pupil(page, errors, frame);
    await pupil.control("button", "Nouveau calcul");
    await pupil.running();
    return {pupil, frameElement};
}

async function focusedInFrame(pupil) {
    return await pupil.scope.evaluate(() => document.hasFocus() &&
                                            document.activeElement.textContent);
}

describe(`the page in a workspace's frame (${BROWSER})`, () => {
    const frames = [
        {width: 800, height: 600},
        {width: 360, height: 640},
        {width: 800, height: 600, sandbox: "allow-scripts"},
        {width: 360, height: 640, sandbox: "allow-scripts"},
    ];
    for (const options of frames) {
        const name = `${options.width} x ${options.height}` +
                     (options.sandbox ? `, sandboxed with ${options.sandbox}` : "");
        it(`plays an addition to "Bravo !" in a frame of ${name}`, async () => {
            const {pupil, frameElement} = await openInFrame(options);
            // Entering the frame with the keyboard, from the workspace's own control.
            await (await pupil.page.$("button")).focus();
            await pupil.page.keyboard.press("Tab");
            await waitFor(async () => (await focusedInFrame(pupil)) === "Nouveau calcul",
                          "Nouveau calcul to take the keyboard");
            await assertNoViolations(pupil.scope);
            await pupil.choose("Additions uniquement");
            const operation = await pupil.newExercise();
            await pupil.type("Première fenêtre", String(value(operation)));
            await pupil.page.keyboard.press("Tab");
            assert.equal(await focusedInFrame(pupil), "Valider");
            await pupil.page.keyboard.press("Enter");
            // The box inside the frame, in the middle of what it shows: a narrow frame holds the
            // column, which may take a scroll bar's width from it.
            const frameBox = await frameElement.boundingBox();
            const dialog = await (await pupil.control("dialog")).boundingBox();
            const shown = await pupil.scope.evaluate(() => visualViewport.width);
            assert.ok(shown >= options.width - 20, `${shown} pixels of ${options.width} shown`);
            const inner = {x: frameBox.x + 1, y: frameBox.y + 1, width: shown,
                           height: options.height};
            assert.ok(dialog.x >= inner.x && dialog.y >= inner.y &&
                      dialog.x + dialog.width <= inner.x + inner.width &&
                      dialog.y + dialog.height <= inner.y + inner.height,
                      `box ${JSON.stringify(dialog)} in ${JSON.stringify(inner)}`);
            assert.ok(Math.abs(dialog.x + dialog.width / 2 - (inner.x + inner.width / 2)) <= 2 &&
                      Math.abs(dialog.y + dialog.height / 2 - (inner.y + inner.height / 2)) <= 2,
                      `box ${JSON.stringify(dialog)} centred in ${JSON.stringify(inner)}`);
            await assertNoViolations(pupil.scope);
            assert.equal(await pupil.verdict(), "Bravo !");
            assert.equal(pupil.lastBox.caption, "Calsigno");

            // "Quitter" ends the program in its frame, which cannot close itself.
            await pupil.press("Quitter");
            await pupil.scope.waitForSelector('::-p-text("Le programme est terminé.")');
            for (const role of ["button", "radio", "checkbox", "textbox"])
                assert.equal(await pupil.scope.$(`aria/[role="${role}"]`), null, role);
            assert.notEqual(await pupil.page.$("iframe"), null);
            assert.deepEqual(pupil.errors, []);
            await pupil.page.close();
        });
    }

    it("gives the keyboard to Nouveau calcul when the pupil clicks into the frame", async () => {
        const {pupil, frameElement} = await openInFrame({width: 800, height: 600,
                                                         sandbox: "allow-scripts"});
        await (await pupil.page.$("button")).focus();
        // A corner of the frame, outside the form.
        const frameBox = await frameElement.boundingBox();
        await pupil.page.mouse.click(frameBox.x + 10, frameBox.y + 10);
        await waitFor(async () => (await focusedInFrame(pupil)) === "Nouveau calcul",
                      "Nouveau calcul to take the keyboard");
        await pupil.page.keyboard.press("Enter");
        assert.equal(await pupil.verdict(), message("noVariety"));
        await pupil.page.close();
    });
});
