#!/usr/bin/env node
// Lighthouse's figures for Calsigno's page and for the static page with the same controls
// (bench/bare.html), both served from 127.0.0.1, in Lighthouse's mobile setting with its
// simulated throttling (a slow phone on a 1.6 Mbit/s link): first contentful paint, time to
// interactive, total blocking time and the performance score, the median of a few runs each.
// A third page, the static one with inert bytes added to reach the size of Calsigno's, shows
// what the page's size alone costs under that link; the same three pages served compressed
// show what a school's server that compresses its pages gives.
//
//     (cd bench && npm ci) && node bench/lighthouse.mjs [page] [runs]
//
// Lighthouse is pinned in bench/package-lock.json (12.2.3, the last to run on Node.js 18 and
// 20); it drives Debian's Chromium, or the one CHROME_PATH names.

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";
import zlib from "node:zlib";

import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";

import {barePage} from "./yardstick.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const page = path.resolve(process.argv[2] || path.join(here, "..", "build-web", "Calsigno.html"));
const runs = Number(process.argv[3] || 3);

const calsigno = fs.readFileSync(page);
const bare = barePage(calsigno);
// The page's own base64 (its program and its face), as much as makes up the difference, in an
// element no browser runs or draws: as large as the page, and as compressible.
const base64 = calsigno.toString("latin1").match(/[A-Za-z0-9+/=]{1000,}/g).join("");
const wanted = calsigno.length - bare.length;
const padding = Buffer.from("\n<script type=\"application/octet-stream\">" +
    base64.repeat(Math.ceil(wanted / base64.length)).slice(0, wanted) + "</script>\n");
const padded = Buffer.concat([bare.subarray(0, bare.lastIndexOf("</body>")), padding,
                              bare.subarray(bare.lastIndexOf("</body>"))]);
const pages = {"Calsigno": calsigno, "static page": bare, "static page, padded": padded};

const server = http.createServer((request, response) => {
    const [, mode, name] = request.url.split("/");
    const body = pages[decodeURIComponent(name ?? "")];
    if (!body) {
        response.writeHead(404).end();
        return;
    }
    const headers = {"Content-Type": "text/html; charset=utf-8"};
    if (mode === "compressed") {
        response.writeHead(200, {...headers, "Content-Encoding": "gzip"});
        response.end(zlib.gzipSync(body, {level: 6}));
    } else {
        response.writeHead(200, headers);
        response.end(body);
    }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROME_PATH || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu"],
});
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const results = [];
try {
    for (const mode of ["plain", "compressed"]) {
        for (const name of Object.keys(pages)) {
            const figures = [];
            for (let run = 0; run < runs; ++run) {
                const {lhr} = await lighthouse(`${origin}/${mode}/${encodeURIComponent(name)}`, {
                    port: chrome.port, onlyCategories: ["performance"], logLevel: "error"});
                const audit = (id) => lhr.audits[id].numericValue;
                figures.push({fcp: audit("first-contentful-paint"), tti: audit("interactive"),
                              tbt: audit("total-blocking-time"),
                              score: lhr.categories.performance.score,
                              bytes: lhr.audits["total-byte-weight"].numericValue});
            }
            const row = {mode, name};
            for (const key of ["fcp", "tti", "tbt", "score", "bytes"])
                row[key] = median(figures.map((f) => f[key]));
            results.push(row);
        }
    }
} finally {
    await chrome.kill();
    server.close();
}

const line = (...cells) => console.log(cells[0].padEnd(12) + cells[1].padEnd(22) +
                                       cells.slice(2).map((c) => String(c).padStart(10)).join(""));
line("served", "page", "bytes", "FCP (ms)", "ratio", "TTI (ms)", "ratio", "TBT (ms)", "score");
for (const row of results) {
    const base = results.find((r) => r.mode === row.mode && r.name === "static page");
    line(row.mode, row.name, Math.round(row.bytes), row.fcp.toFixed(0),
         (row.fcp / base.fcp).toFixed(2), row.tti.toFixed(0), (row.tti / base.tti).toFixed(2),
         row.tbt.toFixed(0), row.score.toFixed(2));
}
console.log("(Lighthouse 12.2.3, mobile, simulated throttling; " +
            `the median of ${runs} runs of each)`);
