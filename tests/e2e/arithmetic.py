"""The answers a pupil should give, worked out here on their own from the operation shown."""

import re


def paren(n):
    return f"(+{n})" if n > 0 else f"({n})"


def parse(operation):
    """The terms shown and the operators between them: (+5)-(+16) gives ([5, 16], ['-'])."""
    terms = [int(t) for t in re.findall(r"\(([+-]?\d+)\)", operation)]
    operators = re.findall(r"\)([+-])\(", operation)
    assert len(terms) == len(operators) + 1, operation
    return terms, operators


def value(operation):
    terms, operators = parse(operation)
    total = terms[0]
    for operator, term in zip(operators, terms[1:]):
        total = total + term if operator == "+" else total - term
    return total


def added_terms(operation):
    terms, operators = parse(operation)
    return [terms[0]] + [t if o == "+" else -t for o, t in zip(operators, terms[1:])]


def with_additions(operation):
    """Every subtraction made the addition of the opposite: (+5)+(-16)."""
    return "+".join(paren(t) for t in added_terms(operation))


def simplified(operation):
    """The same without parentheses: 5-16, a first positive term without its sign."""
    terms = added_terms(operation)
    return str(terms[0]) + "".join(f"+{t}" if t > 0 else str(t) for t in terms[1:])


# The answers a scenario names (tests/cases/scenarios.json), each worked out from the operation.
ANSWERS = {
    "value": lambda op: str(value(op)),
    "value + 1": lambda op: str(value(op) + 1),
    "value - 1": lambda op: str(value(op) - 1),
    "opposite": lambda op: str(-value(op) or 1),
    "with additions": with_additions,
    "with additions spaced": lambda op: with_additions(op).replace("+", " + ", 1),
    "simplified": simplified,
}


def answer(form, operation):
    """The text a scenario's answer names: one of ANSWERS, or {"typed": text} as it is."""
    if isinstance(form, dict):
        return form["typed"]
    return ANSWERS[form](operation)


def same_signs(operation):
    """Whether the first two terms have the same sign, which the help of an addition follows."""
    terms, _ = parse(operation)
    return terms[0] * terms[1] > 0
