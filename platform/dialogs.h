#pragma once

#include "text.h"

#include <functional>

// A modal box with no icon and a single "OK" button, which is both its default and its cancel
// button (Enter, Esc, Space, a click on it or the box's close button close it). It is centred
// on the screen, captioned with the application title, and its text is wrapped at half the
// screen's width. While it is open the program's window takes no input, so no second handler
// starts. Returns once the box is closed.
//
// Every handler of the program ends with its box: an implementation whose box cannot hold up
// the caller (a web page) may return at once, provided the window takes no input until the box
// is closed.
void ShowMessage(const String& text);

// The box of the application's default error handler: as above, with the stop icon. The quoted
// part of the text is drawn shortened when it is long, and as a unit of its own writing
// direction, so that right-to-left text in it cannot reorder the sentence around it; a screen
// reader hears it whole.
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
