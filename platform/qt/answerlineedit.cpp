#include "answerlineedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

AnswerLineEdit::AnswerLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::selectionChanged, this, [this] { selected = selectedText().size(); });
    connect(this, &QLineEdit::textEdited, this, &AnswerLineEdit::countSteps);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { length = text.size(); });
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
    if (inserted.size() + removed <= undoHistoryCharacters) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (cuts)
        QGuiApplication::clipboard()->setText(selectedText());
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    setText(text().left(start) + inserted + text().mid(start + removed));
    setCursorPosition(start + static_cast<int>(inserted.size()));
    event->accept();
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
