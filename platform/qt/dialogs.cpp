#include "native.h"

#include "screencentring.h"
#include "windowhold.h"

#include "platform/implementation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace {

// Room for the window manager's buttons beside a box's caption.
constexpr int titleBarButtonsPx = 120;

// Transient for the window, the box stays above it and goes and comes back with it; no minimise
// button of its own, or a pupil could lose it while the window waits for it. Application-modal,
// as without an owner: the window takes no input meanwhile.
void keepWithWindow(QMessageBox& box)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::ApplicationModal);
}

// The box and the window are minimised and come back together, whatever the window manager
// does of the box's transience: some (metacity) minimise the box alone when asked to, and leave
// it minimised when the window is activated again, the window then waiting for a box the pupil
// cannot see.
void minimiseWithWindow(QMessageBox& box, QWidget* owner)
{
    if (!owner)
        return;
    box.createWinId();
    QWindow* boxWindow = box.windowHandle();
    QWindow* ownerWindow = owner->windowHandle();
    if (!boxWindow || !ownerWindow)
        return;
    QObject::connect(boxWindow, &QWindow::windowStateChanged, &box, [owner](Qt::WindowState state) {
        if (state == Qt::WindowMinimized && !owner->isMinimized())
            owner->showMinimized();
        else if (state != Qt::WindowMinimized && owner->isMinimized())
            owner->showNormal();
    });
    const auto bringBack = [&box] {
        if (!box.isMinimized())
            return;
        box.showNormal();
        box.activateWindow();
    };
    QObject::connect(ownerWindow, &QWindow::windowStateChanged, &box,
                     [bringBack](Qt::WindowState state) {
                         if (state != Qt::WindowMinimized)
                             bringBack();
                     });
    QObject::connect(ownerWindow, &QWindow::activeChanged, &box, [bringBack, ownerWindow] {
        if (ownerWindow->isActive())
            bringBack();
    });
}

const QString sentenceName = QStringLiteral("qt_msgbox_label");

// The box's sentence as screen readers take it: the label of the box it stands in, not a loose
// label. A screen reader says an alert's loose labels: Orca 43 every one, and then the box's
// description again; Orca 48 only those of three words or more, unless the box has a
// description, which it says instead. The box describing itself by the sentence, and the
// label belonging to it, each says the sentence once.
class TSentenceInterface : public QAccessibleWidget
{
public:
    explicit TSentenceInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text kind) const override
    {
        const QString name = widget()->accessibleName();
        if (kind == QAccessible::Name && name.isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface* box =
                    QAccessible::queryAccessibleInterface(widget()->window()))
                related.append({box, QAccessible::Labelled});
        }
        return related;
    }
};

QAccessibleInterface* sentenceInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLabel") || object->objectName() != sentenceName ||
        !qobject_cast<QMessageBox*>(object->parent()))
        return nullptr;
    return new TSentenceInterface(static_cast<QLabel*>(object));
}

// Before the first box is made: Qt asks the factories once for each object.
void installSentenceInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(sentenceInterface);
        return true;
    }();
    (void)installed;
}

// A screen reader hears the whole text, even where the box draws it shortened.
void giveHeardText(QMessageBox& box, const String& heard)
{
    box.setAccessibleDescription(qt(heard));
    if (auto* label = box.findChild<QLabel*>(sentenceName))
        label->setAccessibleName(qt(heard));
}

// A short message would give a box too narrow for its caption to be read in the title bar.
void makeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The window manager's face for captions is its own: allowed half as wide again as the
    // box's.
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2;
    grid->addItem(new QSpacerItem(BoxCaptionWidth(captionWidth, titleBarButtonsPx, 0), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void addOkButton(QMessageBox& box)
{
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
}

// The box closed last, kept hidden until the next one opens. Screen readers take the events of
// a box's closing once it has closed: deleted at once, it was a dead object to Orca 48 by then,
// which spent a while on each of its events and named the window again before the control.
QPointer<QMessageBox> closedBox;

} // namespace

bool NativeIsActive(const TForm& form)
{
    return form.Native().window->isActiveWindow();
}

bool NativeIsShown(const TForm& form)
{
    return form.Native().window->isVisible();
}

void NativeShowBox(TBoxKind kind, const String& caption, const TBoxText& text, TForm* form)
{
    installSentenceInterface();
    QWidget* owner = form ? form->Native().window : nullptr;
    delete closedBox;
    auto& box =
        *new QMessageBox(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                         qt(caption), qt(text.drawn), QMessageBox::NoButton, owner);
    keepWithWindow(box);
    minimiseWithWindow(box, owner);
    // The text may carry what the pupil typed: never let it be read as markup.
    box.setTextFormat(Qt::PlainText);
    QStringList texts{qt(text.drawn)};
    for (const String& shorter : text.shorter)
        texts << qt(shorter);
    new ScreenCentring(&box, owner, texts);
    giveHeardText(box, text.heard);
    makeRoomForCaption(box);
    addOkButton(box);
    {
        const WindowHold hold(owner);
        box.exec();
    }
    // Without a window manager the keyboard would stay with the closed box.
    if (owner)
        owner->activateWindow();
    closedBox = &box;
}
