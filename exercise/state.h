#pragma once

#include "platform/text.h"

#include <cstdint>

// The current exercise: one set for the whole run, zero or empty until first drawn, and
// overwritten piece by piece by each new exercise.
namespace accueil {

// The operands, left to right: in -29..29 and never 0 once drawn. nb3 and nb4 are drawn only
// for algebraic sums.
extern std::int8_t nb1, nb2, nb3, nb4;
// Each operand written in parentheses, made in the same draw as its number.
extern String nbtext1, nbtext2, nbtext3, nbtext4;
// The operators between the terms, '+' or '-'; sign2 and sign3 only for algebraic sums.
extern char sign1, sign2, sign3;
// Set while a subtraction is answered through its transformation into an addition.
extern bool transflag;

} // namespace accueil
