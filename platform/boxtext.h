#pragma once

#include "text.h"

#include <vector>

// A box's text as each implementation draws it and as a screen reader is to hear it. The
// program's own words are always drawn whole; what it quotes from outside may be anything a
// pupil can paste, and is drawn so that the sentence around it still reads in order: where the
// quote could turn the sentence around (a right-to-left letter, a mark or control of direction),
// as one isolate of its own direction after a mark that keeps the sentence left to right; every
// control character in it drawn as a visible picture (so that it stays on one paragraph, and a
// NUL or a tab shows); a long quote shortened in the middle, and shorter still only where the box
// would not fit. A screen reader hears the text whole, only a NUL replaced by its picture.
struct TBoxText
{
    String drawn;
    String heard;
    // The drawn text with its quoted part shorter still, each shorter than the one before, for a
    // box that would not fit on its screen with the drawn text; empty when nothing is quoted or
    // the quote is short already.
    std::vector<String> shorter;
};

TBoxText BoxText(const String& text, const TQuoted& quoted);
