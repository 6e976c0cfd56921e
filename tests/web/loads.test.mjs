// The page as a teacher hands it out and a pupil opens it: from disk or from a server, under
// the file name the teacher gave it, with no network, and "Quitter" at the end.

import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {after, before, describe, it} from "node:test";
import {pathToFileURL} from "node:url";

import {BROWSER, PAGE, Pupil, pageUrl, waitFor, withBrowser} from "./pupil.mjs";
import {message} from "./scenarios.mjs";

const shared = withBrowser();
let folder;
before(() => { folder = fs.mkdtempSync(path.join(os.tmpdir(), "calsigno-pages-")); });
after(() => fs.rmSync(folder, {recursive: true, force: true}));

function copyAs(name) {
    const file = path.join(folder, name);
    fs.copyFileSync(PAGE, file);
    return file;
}

// Every request the page makes, reported and refused: the network is cut. What the page reads
// from itself (its data: addresses) goes no further than the page.
async function cutNetwork(page, own) {
    const requests = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
        if (request.isInterceptResolutionHandled())
            return;
        if (request.url() === own || request.url().startsWith("data:")) {
            request.continue();
            return;
        }
        requests.push(request.url());
        request.abort();
    });
    return requests;
}

async function openCut(url) {
    const page = await shared.browser.newPage();
    const requests = await cutNetwork(page, url);
    await page.goto(url);
    const pupil = new Pupil(page);
    await pupil.control("button", "Nouveau calcul");
    return {pupil, requests};
}

// The loopback server a school's site stands for.
async function serve(file) {
    const server = http.createServer((request, response) => {
        if (request.url !== "/") {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return server;
}

describe(`the page as it is handed out (${BROWSER})`, () => {
    it("reports a request where a page makes one", async () => {
        // The watch the other cases rely on sees what a page asks for.
        const probe = path.join(folder, "asks.html");
        fs.writeFileSync(probe, '<!DOCTYPE html><img src="/image.png">');
        const server = await serve(probe);
        const url = `http://127.0.0.1:${server.address().port}/`;
        try {
            const page = await shared.browser.newPage();
            const requests = await cutNetwork(page, url);
            await page.goto(url);
            await waitFor(() => requests.includes(`${url}image.png`),
                          "the request to be reported");
            await page.close();
        } finally {
            server.close();
        }
    });

    // The caption of the boxes comes from the page's file name, as from a program's.
    const names = [
        {file: "Calsigno.html", caption: "Calsigno"},
        {file: "calsigno.html", caption: "calsigno"},
        {file: "EXERCICES.v2.html", caption: "Exercices"},
        {file: "ÉLÈVES de 5e.html", caption: "Élèves de 5e"},
        {served: true, caption: "Calsigno"},
    ];
    for (const {file, served, caption} of names) {
        it(`captions its boxes "${caption}" ${served ? "when served as a folder's page" : `as ${file}`}, with no request`,
           async () => {
            let server;
            let url;
            if (served) {
                server = await serve(PAGE);
                url = `http://127.0.0.1:${server.address().port}/`;
            } else {
                url = pathToFileURL(copyAs(file)).href;
            }
            try {
                const {pupil, requests} = await openCut(url);
                await pupil.press("Nouveau calcul");
                assert.equal(await pupil.verdict(), message("noVariety"));
                assert.equal(pupil.lastBox.caption, caption);
                await pupil.choose("Sommes algébriques");
                await pupil.newExercise();
                await pupil.press("Aide");
                await pupil.verdict();
                assert.deepEqual(requests, []);
                await pupil.close();
            } finally {
                server?.close();
            }
        });
    }

    async function assertEnded(page) {
        await page.waitForSelector('::-p-text("Le programme est terminé.")');
        for (const role of ["button", "radio", "checkbox", "textbox"])
            assert.equal(await page.$(`aria/[role="${role}"]`), null, role);
    }

    it("leaves nothing to press once the pupil quits a page the browser keeps", async () => {
        // A page the pupil went to from another cannot close itself.
        const before = path.join(folder, "before.html");
        fs.writeFileSync(before, "<!DOCTYPE html><title>avant</title>");
        const page = await shared.browser.newPage();
        await page.goto(pathToFileURL(before).href);
        await page.goto(pageUrl());
        const pupil = new Pupil(page);
        await pupil.choose("Sommes algébriques");
        await pupil.newExercise();
        await pupil.press("Quitter");
        await assertEnded(page);
        assert.equal(page.isClosed(), false);
        await page.close();
    });

    it("closes the page where the browser lets it, else ends as above", async () => {
        // A page opened on its own in a new tab: Firefox lets it close, Chromium keeps a tab
        // that its remote protocol opened.
        const pupil = await Pupil.open(shared.browser);
        // The click may close the page before the browser is done with the click itself
        // (Firefox ESR 140 then reports the click as failed).
        await pupil.press("Quitter").catch((error) => waitFor(
            () => pupil.page.isClosed(), `the page to close after "${error.message}"`));
        const closed = await waitFor(async () => pupil.page.isClosed() ||
            (await pupil.page.$('::-p-text("Le programme est terminé.")')) !== null,
            "the program to end").then(() => pupil.page.isClosed());
        if (!closed) {
            await assertEnded(pupil.page);
            await pupil.close();
        }
    });
});
