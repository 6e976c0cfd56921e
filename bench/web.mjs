#!/usr/bin/env node
// Benchmarks Calsigno's page against a static page with the same 22 controls and the same
// embedded face (bench/bare.html, bench/yardstick.mjs) in Debian's headless Chromium, its
// processor slowed as a school's old computer or a cheap phone is (4 times, unless told):
// from navigation, the first contentful paint, the first frame in
// which "Nouveau calcul" has the keyboard (the page takes presses from then on, and keeps those
// made before the program runs), and the frame from which the program itself runs the form;
// the page's size, and its memory once loaded (JavaScript heap and WebAssembly memory).
// bench/lighthouse.mjs gives Lighthouse's figures for the same two pages.
//
//     node bench/web.mjs [page] [runs] [slowdown]
//
// It uses the browser tests' npm packages: run tools/web first.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import zlib from "node:zlib";

// Chromium alone tells a page's JavaScript heap through its protocol.
process.env.CALSIGNO_BROWSER = "chromium";
const {launch} = await import("../tests/web/pupil.mjs");
const {barePage} = await import("./yardstick.mjs");

const here = path.dirname(fileURLToPath(import.meta.url));
const page = path.resolve(process.argv[2] || path.join(here, "..", "build-web", "Calsigno.html"));
const runs = Number(process.argv[3] || 15);
const slowdown = Number(process.argv[4] || 4);
const bare = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "calsigno-bench-")), "bare.html");
fs.writeFileSync(bare, barePage(fs.readFileSync(page)));
const pages = {"Calsigno": page, "static page": bare};

// Installed before the page's own scripts: notes the WebAssembly memory the page makes, and the
// first frame in which the form answers the keyboard.
function watch() {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
        const result = await instantiate.apply(WebAssembly, args);
        // Whatever the export's name, which the optimiser shortens.
        window.benchMemory = Object.values((result.instance || result).exports)
            .find((value) => value instanceof WebAssembly.Memory);
        return result;
    };
    const frame = () => {
        const focused = document.activeElement;
        if (window.benchInteractive === undefined && focused &&
            focused.textContent === "Nouveau calcul")
            window.benchInteractive = performance.now();
        // The static page runs nothing: it is running as soon as it answers.
        if (window.benchInteractive !== undefined && !document.querySelector("[aria-busy]"))
            window.benchRunning = performance.now();
        else
            requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
}

function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => {
        const i = (sorted.length - 1) * q;
        const low = Math.floor(i);
        return sorted[low] + (sorted[Math.ceil(i)] - sorted[low]) * (i - low);
    };
    return {median: at(0.5), iqr: at(0.75) - at(0.25), min: sorted[0], max: sorted.at(-1)};
}

async function measure(browser, file) {
    const tab = await browser.newPage();
    await tab.setViewport({width: 800, height: 600});
    await tab.emulateCPUThrottling(slowdown);
    await tab.evaluateOnNewDocument(watch);
    await tab.goto(pathToFileURL(file).href);
    await tab.waitForFunction(() => window.benchRunning !== undefined &&
        performance.getEntriesByName("first-contentful-paint").length > 0);
    const {interactive, running, paint} = await tab.evaluate(() => ({
        interactive: window.benchInteractive, running: window.benchRunning,
        paint: performance.getEntriesByName("first-contentful-paint")[0].startTime}));
    const wasm = await tab.evaluate(() => window.benchMemory ? window.benchMemory.buffer.byteLength
                                                             : 0);
    const {JSHeapUsedSize} = await tab.metrics();
    await tab.close();
    return {paint, interactive, running, memory: (JSHeapUsedSize + wasm) / 1024 / 1024,
            heap: JSHeapUsedSize / 1024 / 1024, wasm: wasm / 1024 / 1024};
}

const browser = await launch();
const figures = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
try {
    // A first load of each, not counted: the browser's own caches warm.
    for (const file of Object.values(pages))
        await measure(browser, file);
    for (let run = 0; run < runs; ++run) {
        for (const [name, file] of Object.entries(pages))
            figures[name].push(await measure(browser, file));
    }
} finally {
    await browser.close();
    fs.rmSync(browser.profile, {recursive: true, force: true});
}

const rows = [
    ["load to first paint (ms)", "paint"],
    ["load to interactive frame (ms)", "interactive"],
    ["load to program running (ms)", "running"],
    ["memory: JS heap + wasm (MiB)", "memory"],
    ["  JS heap (MiB)", "heap"],
    ["  wasm memory (MiB)", "wasm"],
];
const line = (...cells) => console.log(cells[0].padEnd(32) + cells[1].padEnd(13) +
                                       cells.slice(2).map((c) => String(c).padStart(8)).join(""));
line("figure", "page", "median", "IQR", "min", "max", "ratio");
for (const [label, key] of rows) {
    const base = summary(figures["static page"].map((f) => f[key])).median;
    for (const name of Object.keys(pages)) {
        const s = summary(figures[name].map((f) => f[key]));
        line(label, name, s.median.toFixed(1), s.iqr.toFixed(1), s.min.toFixed(1),
             s.max.toFixed(1), base > 0 ? (s.median / base).toFixed(2) : "-");
    }
}
for (const [name, file] of Object.entries(pages)) {
    const bytes = fs.readFileSync(file);
    console.log(`size of ${name}: ${(bytes.length / 1024).toFixed(1)} KiB ` +
                `(${(zlib.gzipSync(bytes, {level: 9}).length / 1024).toFixed(1)} KiB gzipped)`);
}
console.log(`(${runs} loads of each in Chromium, alternately, its processor ${slowdown} times ` +
            "slower)");
fs.rmSync(path.dirname(bare), {recursive: true, force: true});
