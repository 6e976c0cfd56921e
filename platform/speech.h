#pragma once

#include "text.h"

// How screen readers are to say a calculation shown on screen: each parenthesis and sign in
// words, so that the pupil hears every one of them that must be typed, whatever the reader's
// punctuation setting (speech engines drop a minus before a number, or the parentheses):
// "(-17)+(-2)" is said "parenthèse ouvrante, moins 17, parenthèse fermante, plus, parenthèse
// ouvrante, moins 2, parenthèse fermante". A sign before a number is said with it; blanks only
// part the words; other characters are kept as they are.
String SpokenCalculation(const String& shown);
