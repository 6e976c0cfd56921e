#pragma once

#include "platform/boxfit.h"
#include "platform/controls.h"
#include "platform/text.h"

#include <vector>

// The calls into the page's script (page.js), which holds the elements of the form, its
// controls and its box. A control is known by the number the script gave it.
namespace script {

enum class Kind
{
    // In the order of page.js's kinds.
    Label,
    Button,
    Radio,
    CheckBox,
    Edit,
    Memo
};

// The page hands the native part back when the pupil presses Tab on the control.
int create(Kind kind, const String& text, TNativeControl* native);
// A click, a tap, or Enter or Space on the focused control, presses the button.
void onClick(int control, TButton* button);
void destroy(int control);
// Just beneath the other control, or above every other one when there is none (-1).
void stackUnder(int control, int above);
// A click, a tap or a key that changes the radio buttons' checks.
void onToggled(int control, TNativeControl* radio);
void bounds(int control, const TBounds& bounds);
// The size of the control's content, at the form's own scale.
TSize contentSize(int control);
void visible(int control, bool visible);
bool hasKeyboard(int control);
// Gives the keyboard to the control as Tab does.
void tabTo(int control);
void tabStop(int radio, bool stop);
void fontHeight(int control, int pixels);
void hint(int control, const String& text);
void accessibleName(int control, const String& name);
// What screen readers read after the control's name, in place of any before.
void description(int control, const String& text);
// The form's radio buttons form a group named by the label.
void nameRadioGroup(int label);
// Said politely by screen readers, from a region of the page that shows nothing.
void announce(const String& text);
void text(int control, const String& text);
String text(int control);
bool checked(int control);
void maxLength(int control, int characters);
void faceColour(int control);
void tabOrder(const std::vector<int>& controls);

void caption(const String& text);
void clientSize(int width, int height);
void font(const std::vector<String>& faces, int pixelHeight);
void activeControl(int control);
void show();
void close();

// The texts the box may draw, the longest first, and what a screen reader hears of it.
void showBox(bool error, const String& caption, const std::vector<String>& drawn,
             const String& heard);
// The open box with one of its texts, measured; then drawn with that text at that place.
TBoxShape boxShape(std::size_t text);
void placeBox(std::size_t text, int left, int top);
String lowerCase(const String& text);
// The last part of the page's address, decoded; empty when the address names no file.
String fileName();

} // namespace script
