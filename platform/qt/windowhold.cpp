#include "windowhold.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Disabled, the controls look as they do while another window has the keyboard.
QPalette drawnAsInactive(QPalette palette)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, colorRole,
                         palette.color(QPalette::Inactive, colorRole));
    }
    return palette;
}

} // namespace

WindowHold::WindowHold(QWidget* window)
{
    if (!window)
        return;
    auto* frame = qobject_cast<QMainWindow*>(window);
    content = frame && frame->centralWidget() ? frame->centralWidget() : window;
    focus = window->focusWidget();
    ownPalette = content->testAttribute(Qt::WA_SetPalette);
    palette = content->palette();
    content->setPalette(drawnAsInactive(palette));
    content->setEnabled(false);
    for (QLineEdit* edit : content->findChildren<QLineEdit*>())
        keepText(edit, &QLineEdit::text, &QLineEdit::setText);
    for (QPlainTextEdit* edit : content->findChildren<QPlainTextEdit*>())
        keepText(edit, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText);
}

WindowHold::~WindowHold()
{
    if (!content)
        return;
    content->setEnabled(true);
    content->setPalette(ownPalette ? palette : QPalette());
    if (focus && focus->isVisible())
        focus->setFocus();
}

// Qt's accessible text interfaces set a box's text whether the box is enabled or not. The text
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
