#pragma once

#include "text.h"

#include <functional>

// A modal box with no icon and a single "OK" button, centred on the screen, captioned with the
// application title. It stays with the program's window: above it, never minimised apart from
// it, and brought forward with it. Returns once the box is closed.
void ShowMessage(const String& text);

// The box of the application's default error handler: as above, with the stop icon. The quoted
// part of the text is drawn shortened when it is long, and as a unit of its own writing
// direction, so that right-to-left text in it cannot reorder the sentence around it.
void ShowErrorBox(const String& text, const TQuoted& quoted = {});

enum class TBoxKind
{
    Message,
    Error
};

struct TShownBox
{
    TBoxKind kind;
    String caption;
    String text;
};

// While an observer is set, each box is handed to it instead of being shown, so tests can read
// what the pupil would see without a person closing it. An empty function shows boxes again.
void SetBoxObserver(std::function<void(const TShownBox&)> observer);
