#include "dialogs.h"

#include "application.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// What a box draws of a long text: a pasted page in an answer box would otherwise give a box
// wider and taller than the screen, with its "OK" out of reach. The program's own messages are
// far below these limits and are always drawn whole.
constexpr qsizetype longestDrawnWord = 40;
constexpr qsizetype longestDrawnText = 400;
const QString ellipsis(QChar(0x2026));
// Room for the window manager's buttons beside a box's caption.
constexpr int titleBarButtonsPx = 120;

QString elideMiddle(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const qsizetype head = (length - 1) / 2;
    return text.left(head) + ellipsis + text.right(length - 1 - head);
}

QString drawnText(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        word = elideMiddle(word, longestDrawnWord);
    return elideMiddle(words.join(QLatin1Char(' ')), longestDrawnText);
}

std::function<void(const TShownBox&)>& boxObserver()
{
    static std::function<void(const TShownBox&)> instance;
    return instance;
}

void showBox(TBoxKind kind, const String& text)
{
    const TShownBox shown{kind, Application ? Application->Title() : String(), text};
    if (boxObserver()) {
        boxObserver()(shown);
        return;
    }
    // Without a parent the box is application-modal and centred on the screen, not on the
    // window. QMessageBox wraps its text at no more than half the screen's width.
    const QString whole = QString::fromStdString(text);
    QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(shown.caption), drawnText(whole));
    // The text may carry what the pupil typed: never let it be read as markup.
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads the whole text, even where the box draws it shortened.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(whole);
    // A short message would give a box too narrow for its caption to be read in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        grid->addItem(new QSpacerItem(captionWidth * 3 / 2 + titleBarButtonsPx, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

void ShowMessage(const String& text)
{
    showBox(TBoxKind::Message, text);
}

void ShowErrorBox(const String& text)
{
    showBox(TBoxKind::Error, text);
}

void SetBoxObserver(std::function<void(const TShownBox&)> observer)
{
    boxObserver() = std::move(observer);
}
