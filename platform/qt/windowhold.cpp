#include "windowhold.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QWidget>

WindowHold::WindowHold(QWidget* window)
{
    if (!window)
        return;
    auto* frame = qobject_cast<QMainWindow*>(window);
    QWidget* content = frame && frame->centralWidget() ? frame->centralWidget() : window;
    focus = window->focusWidget();
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            keepChecked(button);
    for (QLineEdit* edit : content->findChildren<QLineEdit*>())
        keepText(edit, &QLineEdit::text, &QLineEdit::setText);
    for (QPlainTextEdit* edit : content->findChildren<QPlainTextEdit*>())
        keepText(edit, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText);
}

WindowHold::~WindowHold()
{
    if (focus && focus->isVisible())
        focus->setFocus();
}

// Qt's accessible text interfaces set a box's text whatever the box's window is doing. The text
// is put back once the setting is over: setting it in the middle would upset the box.
template <class Edit, class Text, class Setter>
void WindowHold::keepText(Edit* edit, Text (Edit::*text)() const, Setter setter)
{
    const QString kept = (edit->*text)();
    connect(
        edit, &Edit::textChanged, this,
        [edit, text, setter, kept] {
            if ((edit->*text)() != kept)
                (edit->*setter)(kept);
        },
        Qt::QueuedConnection);
}

// Each button of a group gets its own state back: a radio button that was the only one checked
// can be unchecked only with its group's rule set aside meanwhile.
void WindowHold::keepChecked(QAbstractButton* button)
{
    const bool kept = button->isChecked();
    connect(
        button, &QAbstractButton::toggled, this,
        [button, kept] {
            if (button->isChecked() == kept)
                return;
            const bool exclusive = button->autoExclusive();
            button->setAutoExclusive(false);
            button->setChecked(kept);
            button->setAutoExclusive(exclusive);
        },
        Qt::QueuedConnection);
}
