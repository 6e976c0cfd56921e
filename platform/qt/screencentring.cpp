#include "screencentring.h"

#include "platform/boxfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// The frame around a window. On X11 it is read from the window manager itself: Qt learns it
// only once the window manager has answered a change of place, which may never come.
QMargins frameExtents(QWidget* window)
{
    if (const std::optional<QMargins> x11 = x11FrameExtents(window))
        return *x11;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

TBounds bounds(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// The box as its text and layout make it now, frame included.
TBoxShape shape(QMessageBox* box, const QMargins& margins)
{
    QRect ok;
    if (const QAbstractButton* button = box->button(QMessageBox::Ok))
        ok = QRect(button->mapTo(box, QPoint()), button->size());
    ok.translate(margins.left(), margins.top());
    const QSize outer = box->size().grownBy(margins);
    return {outer.width(), outer.height(), bounds(ok)};
}

} // namespace

ScreenCentring::ScreenCentring(QMessageBox* box, QWidget* window, QStringList texts)
    : QObject(box), box(box), window(window), texts(std::move(texts))
{
    box->installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    // Each change of the screens is answered once Qt is done with it: Qt may itself move the
    // windows of a screen that changed or went, and a move of Qt's after the box is placed
    // would look like one of the pupil's own.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        QMetaObject::invokeMethod(this, &ScreenCentring::refit, Qt::QueuedConnection);
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenCentring::refit,
            Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenCentring::refit,
            Qt::QueuedConnection);
}

ScreenCentring::~ScreenCentring() = default;

void ScreenCentring::follow(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenCentring::refit, Qt::QueuedConnection);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenCentring::refit,
            Qt::QueuedConnection);
}

// The screen the pupil is looking at: the one that holds the program's window.
QScreen* ScreenCentring::screen() const
{
    if (window && window->screen())
        return window->screen();
    return box->screen();
}

bool ScreenCentring::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!frameWatch)
            frameWatch = std::make_unique<X11FrameWatch>(box, [this] { framed(); });
        // Without a window manager nobody else would.
        box->activateWindow();
        refit();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        centre(false);
        break;
    default:
        break;
    }
    return false;
}

void ScreenCentring::refit()
{
    if (!box->isVisible())
        return;
    QScreen* target = screen();
    if (box->screen() != target)
        box->setScreen(target);
    const QMargins margins = frameExtents(box);
    // The box sizes itself to its text at each setting of it: the text measured last is the
    // one chosen.
    FitBox(
        texts.size(),
        [&](std::size_t text) {
            box->setText(texts[text]);
            if (QLayout* layout = box->layout())
                layout->activate();
            return shape(box, margins);
        },
        bounds(target->availableGeometry()));
    centre(true);
}

// The window manager has framed the box, or framed it anew.
void ScreenCentring::framed()
{
    refit();
    // A window manager that starts while the box is open gives the keyboard to nobody.
    if (QApplication::activeModalWidget() == box)
        box->activateWindow();
}

void ScreenCentring::centre(bool again)
{
    const QMargins margins = frameExtents(box);
    const QSize size = box->size();
    const QRect room = screen()->availableGeometry();
    if (placed && !again && margins == placedMargins && size == placedSize && room == placedScreen)
        return;
    placed = true;
    placedMargins = margins;
    placedSize = size;
    placedScreen = room;
    const TBoxShape current = shape(box, margins);
    const TBoxPlace place = FitBox(
        1, [&](std::size_t) { return current; }, bounds(room));
    // Placed by its inside, which the window manager keeps where it is asked to be, whatever Qt
    // knows of the frame.
    box->setGeometry(QRect(QPoint(place.left + margins.left(), place.top + margins.top()), size));
}
