#include "answerlineedit.h"

#include "cursorblink.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <memory>

AnswerLineEdit::AnswerLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Each blink of the cursor draws the box's whole line again.
    CursorBlink::install();
    connect(this, &QLineEdit::selectionChanged, this, [this] { selected = selectedText().size(); });
    connect(this, &QLineEdit::textEdited, this, &AnswerLineEdit::countSteps);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { length = text.size(); });
}

bool AnswerLineEdit::large(qsizetype removed, const QString& inserted)
{
    return inserted.size() + removed > undoHistoryCharacters;
}

void AnswerLineEdit::replaceSelection(const QString& inserted)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype removed = selectedText().size();
    setText(text().left(start) + inserted + text().mid(start + removed));
    setCursorPosition(start + static_cast<int>(inserted.size()));
}

void AnswerLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool pastes = event->matches(QKeySequence::Paste);
    const bool cuts = event->matches(QKeySequence::Cut);
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool types = !event->text().isEmpty() && event->text().front().isPrint() &&
                       !(event->modifiers() & Qt::ControlModifier);
    const QString inserted = pastes  ? QGuiApplication::clipboard()->text()
                             : types ? event->text()
                                     : QString();
    const qsizetype removed = pastes || cuts || erases || types ? selectedText().size() : 0;
    if (isReadOnly() || !large(removed, inserted)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (cuts)
        QGuiApplication::clipboard()->setText(selectedText());
    replaceSelection(inserted);
    event->accept();
}

// The X11 selection pasted where the cursor is, as Qt does, the selection in the box left
// alone.
void AnswerLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection() || isReadOnly()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    const QString inserted = clipboard->text(QClipboard::Selection);
    if (!large(0, inserted)) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    replaceSelection(inserted);
    event->accept();
}

// Qt's own menu, whose "Paste" pastes as Ctrl+V does here. Qt names its actions from 6.5 on;
// before, its "Paste" is the one that shows the paste shortcut after a tab.
void AnswerLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const QString shortcut =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            (action->objectName().isEmpty() && action->text().endsWith(shortcut))) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &AnswerLineEdit::paste);
        }
    }
    menu->exec(event->globalPos());
}

void AnswerLineEdit::paste()
{
    const QString inserted = QGuiApplication::clipboard()->text();
    if (large(selectedText().size(), inserted))
        replaceSelection(inserted);
    else
        QLineEdit::paste();
}

// A text dropped from another program goes where it is dropped; a drag within the box is Qt's.
void AnswerLineEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (event->source() == this || isReadOnly() || !data->hasText() || !large(0, data->text())) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    replaceSelection(data->text());
    event->acceptProposedAction();
    // Qt's own end of a drag over the box, which takes its drop cursor away.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

// What the undo steps of an edit hold: what it removed (at least the selection it replaced) and
// what it inserted.
void AnswerLineEdit::countSteps(const QString& text)
{
    const qsizetype grown = text.size() - length;
    const qsizetype removed = std::max(selected, -grown);
    steps += removed + (grown + removed);
    length = text.size();
    if (steps <= undoHistoryCharacters)
        return;
    steps = 0;
    // Once the edit is over: setting the text in the middle of it would upset the box.
    QMetaObject::invokeMethod(this, &AnswerLineEdit::forgetSteps, Qt::QueuedConnection);
}

void AnswerLineEdit::forgetSteps()
{
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int chosen = static_cast<int>(selectedText().size());
    setText(text());
    if (start < 0)
        setCursorPosition(cursor);
    else if (cursor == start)
        setSelection(start + chosen, -chosen);
    else
        setSelection(start, chosen);
}
