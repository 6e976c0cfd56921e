#pragma once

#include "text.h"

// A box's text as each implementation draws it and as a screen reader is to hear it. The
// program's own words are always drawn whole; what it quotes from outside may be anything a
// pupil can paste.
struct TBoxText
{
    String drawn;
    String heard;
};

TBoxText BoxText(const String& text, const TQuoted& quoted);
