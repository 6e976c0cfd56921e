#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Holds the program's window while a box is open. Qt's modality keeps the keyboard and the
// pointer from the window, but a screen reader's or voice control's actions reach its controls
// all the same: "Press" clicks a button, "Toggle" checks a radio button, a text set through the
// accessibility bus goes into an answer box. A click starts nothing while a box is open (see
// TControl::Fire), and what is checked or set all the same is put back. The controls stay
// enabled: disabled and enabled again around each box, they would be drawn otherwise and tell
// screen readers of a change of state each, which keep them from saying the focus once the box
// is closed. Once it is, every control is as it was, the keyboard where it was.
class WindowHold : public QObject
{
public:
    // Nothing is held without a window.
    explicit WindowHold(QWidget* window);
    ~WindowHold() override;

private:
    template <class Edit, class Text, class Setter>
    void keepText(Edit* edit, Text (Edit::*text)() const, Setter setter);
    void keepChecked(QAbstractButton* button);

    QPointer<QWidget> focus;
};
