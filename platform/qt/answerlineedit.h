#pragma once

#include <QLineEdit>

class QAccessibleInterface;

// Qt's line edit keeps an undo step for every character typed, pasted, dropped or deleted, and
// forgets them only when its text is set, without giving back the room they took: a few pastes
// of a page held hundreds of megabytes. This one makes a large edit (pasting or dropping a page
// by the keyboard, the middle button, the context menu or the pointer, removing or typing over
// a long selection) as a setting of its text, and forgets the steps it has kept once they hold
// more characters than a pupil's ordinary typing would.
class AnswerLineEdit : public QLineEdit
{
    // Its own class name, which the layer's accessibility factory is asked for before Qt's
    // factory answers for QLineEdit.
    Q_OBJECT

public:
    explicit AnswerLineEdit(QWidget* parent);

    // What screen readers are given of the box: Qt's own line edit gives its text in attribute
    // runs that end where they start, and Orca, which reads a line up to the end of its last
    // run, says every text a character short ("-11" as "-1"). This one gives the whole text as
    // one run, in the program's language.
    static QAccessibleInterface* accessibleInterface(AnswerLineEdit* edit);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr qsizetype undoHistoryCharacters = 4096;

    // Whether an edit that removes and inserts so much keeps clear of the undo history.
    static bool large(qsizetype removed, const QString& inserted);
    // Puts the text in place of the selection, or at the cursor, as a setting of the text.
    void replaceSelection(const QString& inserted);
    void paste();
    void countSteps(const QString& text);
    void forgetSteps();

    qsizetype length = 0;
    qsizetype selected = 0;
    qsizetype steps = 0;
};
