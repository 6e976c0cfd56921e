#pragma once

#include "platform/text.h"

#include <cstdint>

// Checking the pupil's answers against the current exercise; each check ends with one box (the
// handler validClick is here, beside the checks it runs).
namespace accueil {

// A single operation, answered in the first box, or through its transformation into an
// addition in the first box and its value in the second.
void checkOperation();
bool transformOk();
// A term of the sum written with additions only: the opposite of n when it was subtracted.
String signedText(char sign, std::int8_t n);

// An algebraic sum: rewritten with additions only in the first box, its value in the second.
void checkAlgebraic();
bool parenSumOk();
// A term of the sum rewritten in simplified writing, without parentheses.
String simplifiedTerm(char sign, std::int8_t n);
bool simplifiedOk();
std::int8_t algebraicTotal();

} // namespace accueil
