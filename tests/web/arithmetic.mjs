// The answers a pupil should give, worked out here on their own from the operation shown.

export function paren(n) {
    return n > 0 ? `(+${n})` : `(${n})`;
}

// The terms shown and the operators between them: (+5)-(+16) gives [[5, 16], ["-"]].
export function parse(operation) {
    const terms = [...operation.matchAll(/\(([+-]?\d+)\)/g)].map((m) => Number(m[1]));
    const operators = [...operation.matchAll(/\)([+-])\(/g)].map((m) => m[1]);
    if (terms.length !== operators.length + 1)
        throw new Error(`not an operation: ${operation}`);
    return [terms, operators];
}

export function value(operation) {
    const [terms, operators] = parse(operation);
    return terms.slice(1).reduce((total, term, i) =>
        operators[i] === "+" ? total + term : total - term, terms[0]);
}

function addedTerms(operation) {
    const [terms, operators] = parse(operation);
    return [terms[0], ...terms.slice(1).map((t, i) => operators[i] === "+" ? t : -t)];
}

// Every subtraction made the addition of the opposite: (+5)+(-16).
export function withAdditions(operation) {
    return addedTerms(operation).map(paren).join("+");
}

// The same without parentheses: 5-16, a first positive term without its sign.
export function simplified(operation) {
    const [first, ...rest] = addedTerms(operation);
    return String(first) + rest.map((t) => t > 0 ? `+${t}` : String(t)).join("");
}

// The answers a scenario names (tests/cases/scenarios.json), each worked out from the operation.
export const ANSWERS = {
    "value": (op) => String(value(op)),
    "value + 1": (op) => String(value(op) + 1),
    "value - 1": (op) => String(value(op) - 1),
    "opposite": (op) => String(-value(op) || 1),
    "with additions": withAdditions,
    "with additions spaced": (op) => withAdditions(op).replace("+", " + "),
    "simplified": simplified,
};

// The text a scenario's answer names: one of ANSWERS, or {typed: text} as it is.
export function answer(form, operation) {
    if (typeof form === "object")
        return form.typed;
    if (!(form in ANSWERS))
        throw new Error(`no answer named ${form}`);
    return ANSWERS[form](operation);
}

// Whether the first two terms have the same sign, which the help of an addition follows.
export function sameSigns(operation) {
    const [[a, b]] = parse(operation);
    return a * b > 0;
}
