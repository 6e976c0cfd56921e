#pragma once

#include "platform/text.h"

#include <cstdint>

// Drawing a new exercise of the selected kind and setting the window out for it (the handlers
// Button2Click and transClick are here, beside the routines they run).
namespace accueil {

// Draws the operands that the selected kind needs.
void drawNumbers();
// One operand in -29..29 without 0, small distances from zero the most frequent, and its text.
void drawNumber(std::int8_t& n, String& text);
// The number in parentheses, with its sign: (+7), (-12), (0).
String parenText(std::int8_t n);
// Shows and places the answer controls for the selected kind.
void layoutExercise();
char drawSign();
// Sets the operators and writes the operation on the window.
void showOperation();

} // namespace accueil
