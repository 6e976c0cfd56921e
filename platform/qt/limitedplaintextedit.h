#pragma once

#include <QPlainTextEdit>

class QAccessibleInterface;

// A multi-line box that takes no more than its limit of characters from the pupil, typed,
// pasted, dropped or composed through the input method (a dead key and a letter).
class LimitedPlainTextEdit : public QPlainTextEdit
{
    // Its own class name, which its accessibility factory is asked for before Qt's factory
    // answers for QPlainTextEdit.
    Q_OBJECT

public:
    explicit LimitedPlainTextEdit(QWidget* parent);
    // 0 for no limit.
    int maxLength = 0;

    // What screen readers are given of the box: its text as Qt's own gives it, line by line as
    // drawn, but in the program's language, which Qt's own leaves out.
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What can still go in, in place of the selection.
    qsizetype room() const;
};
