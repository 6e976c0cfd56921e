#include "limitedplaintextedit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (maxLength > 0 && source->hasText())
        insertPlainText(source->text().left(room()));
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool inserts =
        !typed.isEmpty() && (typed.front().isPrint() || event->key() == Qt::Key_Return ||
                             event->key() == Qt::Key_Enter);
    if (maxLength > 0 && inserts && room() < typed.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype fits = room() + event->replacementLength();
    if (maxLength <= 0 || event->commitString().size() <= fits) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // What is being composed still shows; only what would pass the limit is left out.
    QInputMethodEvent limited(event->preeditString(), event->attributes());
    limited.setCommitString(event->commitString().left(fits), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&limited);
    event->accept();
}

qsizetype LimitedPlainTextEdit::room() const
{
    const qsizetype held = document()->characterCount() - 1; // without the closing mark
    return std::max<qsizetype>(0, maxLength - held + textCursor().selectedText().size());
}
