#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

// Holds the program's window while a box is open. Qt's modality keeps the keyboard and the
// pointer from the window, but a screen reader's or voice control's actions reach its controls
// all the same: "Press" clicks a button, "Toggle" checks a radio button, a text set through the
// accessibility bus goes into an answer box. The window's controls are disabled meanwhile, which
// Qt's actions respect, drawn as they were, and the texts that are set into them all the same
// are put back. Once the box is closed, every control is as it was, the keyboard where it was.
class WindowHold : public QObject
{
public:
    // Nothing is held without a window.
    explicit WindowHold(QWidget* window);
    ~WindowHold() override;

private:
    template <class Edit, class Text, class Setter>
    void keepText(Edit* edit, Text (Edit::*text)() const, Setter setter);

    QPointer<QWidget> content;
    QPointer<QWidget> focus;
    QPalette palette;
    bool ownPalette = false;
};
