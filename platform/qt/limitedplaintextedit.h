#pragma once

#include <QPlainTextEdit>

// A multi-line box that takes no more than its limit of characters from the pupil, typed,
// pasted, dropped or composed through the input method (a dead key and a letter).
class LimitedPlainTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    // 0 for no limit.
    int maxLength = 0;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What can still go in, in place of the selection.
    qsizetype room() const;
};
