#pragma once

#include <QLineEdit>

// Qt's line edit keeps an undo step for every character typed, pasted or deleted, and forgets
// them only when its text is set: a few pastes of a page held hundreds of megabytes, and the
// room the steps once took stays taken. This one makes a large edit from the keyboard (pasting
// a page, removing or typing over a long selection) as a setting of its text, and forgets the
// steps it has kept once they hold more characters than a pupil's ordinary typing would.
class AnswerLineEdit : public QLineEdit
{
public:
    explicit AnswerLineEdit(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr qsizetype undoHistoryCharacters = 4096;

    void countSteps(const QString& text);
    void forgetSteps();

    qsizetype length = 0;
    qsizetype selected = 0;
    qsizetype steps = 0;
};
