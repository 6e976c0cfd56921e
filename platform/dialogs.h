#pragma once

#include "text.h"

#include <functional>

// A modal box with no icon and a single "OK" button, which is both its default and its cancel
// button (Enter, Esc, Space, a click on it or the box's close button close it). It is captioned
// with the application title, and its text is wrapped at half the screen's width. Returns once
// the box is closed. Every implementation keeps these rules:
//
// - It fits the screen: centred on the screen that holds the program's window (the one the
//   pupil is looking at), the whole box with its frame within what the screen leaves free to
//   windows, its "OK" within reach of the pointer, whatever it quotes. Where the box would not
//   fit, it draws a shorter form of its text (TBoxText::shorter); FitBox decides which, and where
//   the box stands, for every implementation. It stays so while it is open:
//   when that screen changes size, comes or goes, or the desktop frames the box late. A move of
//   the pupil's own is left alone.
// - The sentence reads right: the box draws TBoxText::drawn, or one of its shorter forms, as
//   given, and gives TBoxText::heard to screen readers.
// - No action while a box is open: the program's window takes no input, neither from the
//   keyboard and the pointer nor from assistive technology (a screen reader's or voice control's
//   actions on a button, a radio button or the check box, or a text set into a box): no control
//   of the window changes and no second handler starts. TControl::Fire refuses to start a handler
//   while BoxIsOpen().
// - Idle costs nothing: an open box, like the window, keeps no timer running and polls nothing
//   once it is placed; it waits for the desktop to tell it of a change.
//
// Every handler of the program ends with its box: an implementation whose box cannot hold up
// the caller (a web page) may return at once, provided the window takes no input until the box
// is closed. BoxIsOpen() is true only while a box holds up its caller, so such an implementation
// keeps the window from input by its own means (a modal dialog that makes the page inert).
void ShowMessage(const String& text);

// The box of the application's default error handler: as above, with the stop icon. The quoted
// part of the text is drawn as BoxText does; a screen reader hears it whole.
void ShowErrorBox(const String& text, const TQuoted& quoted = {});

// Whether a box is open and holding up the handler that showed it.
bool BoxIsOpen();

class TForm;
// The program's window that a box keeps company, on whose screen it stands: the active form,
// else the main form if it is shown, else the last shown form; nothing when none is shown.
TForm* BoxOwner();

// The width a box's text wraps at, on a screen that leaves windows this width: half of it.
int BoxWrapWidth(int screenWidth);
// The least width of a box whose caption, this wide in the caption's face, is read whole beside
// the title bar's buttons, with a margin on each side.
int BoxCaptionWidth(int captionWidth, int buttonsWidth, int margin);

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
