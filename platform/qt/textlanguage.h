#pragma once

#include <QAccessible>
#include <QString>

// What the boxes the pupil types in (the answer boxes, the reminder) give screen readers of
// their text, through the accessible text interfaces each gives of its own widget: the parts
// that depend only on the text and its offsets, so that Orca reads both boxes alike.

// The text and editable text interfaces of a box's accessible interface, as its interface_cast
// gives them; null for any other type.
void* textInterfaces(QAccessible::InterfaceType type, QAccessibleTextInterface* text,
                     QAccessibleEditableTextInterface* editable);

// A box's state as screen readers are given it, over its widget's.
QAccessible::State textState(QAccessible::State widget, bool readOnly);

// The run of attributes that holds the offset in a text of so many characters: the whole text,
// in the program's language as Qt's attributes give it ("language:fr;"). Orca reads a text with
// a voice of the language its "language" attribute names, and a line up to the end of its last
// run: with Qt's own runs, which end where they start, it said every text a character short
// ("-11" as "-1"). An offset outside the text has no run and no attributes.
QString languageRun(int offset, int characterCount, int* startOffset, int* endOffset);

// The characters of the text from the start offset to the end one; none where the end comes
// first.
QString textBetween(const QString& text, int startOffset, int endOffset);

// The offsets of the box's selection by its index: a box has one selection at the most, and
// gives 0 and 0 for any other.
void selectionOffsets(int selectionIndex, bool selected, int selectionStart, int selectionEnd,
                      int* startOffset, int* endOffset);
