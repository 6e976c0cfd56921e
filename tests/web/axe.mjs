// axe-core's checks of the WCAG 2.0, 2.1 and 2.2 success criteria of levels A and AA, and its
// best practices, run on the page as it is now.

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {createRequire} from "node:module";

// Pinned in package-lock.json; a checkout without it fails here.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"),
                               "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];

// The page's policy allows no script but its own: axe comes in through the browser's protocol,
// which the policy does not govern. `scope` is the page or the frame that holds the program.
export async function axeResults(scope) {
    if (!(await scope.evaluate(() => typeof axe === "object")))
        await scope.evaluate(axeSource);
    return await scope.evaluate(async (tags) => {
        const results = await axe.run(document, {runOnly: {type: "tag", values: tags}});
        return {passed: results.passes.map((p) => p.id), violations: results.violations.map(
            (v) => ({id: v.id, impact: v.impact, help: v.help,
                     nodes: v.nodes.map((n) => ({target: n.target.join(" "), html: n.html,
                                                 summary: n.failureSummary}))}))};
    }, TAGS);
}

// No violation, and the checks that must run in every state did: an axe that checked nothing
// would pass too (with a box open, only the box is checked, as the rest is inert).
export async function assertNoViolations(scope) {
    const {passed, violations: found} = await axeResults(scope);
    for (const rule of ["aria-allowed-attr", "button-name"])
        assert.ok(passed.includes(rule) || found.some((v) => v.id === rule), rule);
    const report = found.map((v) => `${v.id} (${v.impact}): ${v.help}\n` +
        v.nodes.map((n) => `  ${n.target}\n    ${n.html}\n    ${n.summary}`).join("\n"))
        .join("\n");
    assert.deepEqual(found.map((v) => v.id), [], report);
}
