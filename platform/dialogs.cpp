#include "dialogs.h"

#include "application.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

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
    QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(shown.caption), QString::fromStdString(text));
    // The text may carry what the pupil typed: never let it be read as markup.
    box.setTextFormat(Qt::PlainText);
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
