#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// What a box draws of a long quoted text: a pasted page in an answer box would otherwise give a
// box wider and taller than the screen, with its "OK" out of reach. The program's own words are
// always drawn whole.
constexpr qsizetype longestDrawnWord = 40;
constexpr qsizetype longestDrawnText = 400;
const QString ellipsis(QChar(0x2026));
// Room for the window manager's buttons beside a box's caption.
constexpr int titleBarButtonsPx = 120;

constexpr char16_t leftToRightIsolate = 0x2066;
constexpr char16_t rightToLeftIsolate = 0x2067;
constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;
constexpr char16_t leftToRightMark = 0x200e;
// The accessibility bus carries texts as C strings: a NUL would end what a screen reader hears.
constexpr char16_t nul = 0x0000;
constexpr char16_t symbolForNull = 0x2400;

QString elideMiddle(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const qsizetype head = (length - 1) / 2;
    return text.left(head) + ellipsis + text.right(length - 1 - head);
}

QString shortened(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        word = elideMiddle(word, longestDrawnWord);
    return elideMiddle(words.join(QLatin1Char(' ')), longestDrawnText);
}

// The text as one isolate of its own direction. The isolates it holds itself are balanced
// first, so that none of them closes ours early or leaves one open after it.
QString isolated(const QString& text)
{
    QString result(1, QChar(firstStrongIsolate));
    int open = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == leftToRightIsolate || u == rightToLeftIsolate || u == firstStrongIsolate) {
            ++open;
        } else if (u == popDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        }
        result += c;
    }
    return result + QString(open + 1, QChar(popDirectionalIsolate));
}

QString heardText(QString text)
{
    return text.replace(QChar(nul), QChar(symbolForNull));
}

// The program's window, which the box keeps company.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    const auto frame = std::find_if(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<QMainWindow*>(w) && w->isVisible();
    });
    return frame == windows.end() ? nullptr : *frame;
}

// The extents of the frame a window manager has put around a window, as it tells them on the
// window (EWMH's _NET_FRAME_EXTENTS); none without a window manager. Qt reads them only after the
// window manager has answered a change of place, which may never come: a box placed by Qt's
// reading sat half a title bar above the centre.
QMargins frameExtents(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt's offscreen platform answers as X11 too, without a connection.
    if (!x11 || !x11->connection()) {
        // Elsewhere Qt's frame is all there is to go by.
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t extentsAtom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window->winId(), extentsAtom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

// Centres a box's frame on the screen each time its frame or size changes, and gives it the
// keyboard. A window manager frames a box some time after it is shown, without always telling
// the box by an event: the frame is looked at again until it is known, for a few seconds at
// most. A move of the pupil's own changes neither frame nor size, so it is left alone.
class ScreenCentring : public QObject
{
public:
    explicit ScreenCentring(QWidget* dialog) : QObject(dialog), box(dialog)
    {
        box->installEventFilter(this);
        settling.setInterval(settleTickMs);
        connect(&settling, &QTimer::timeout, this, [this] {
            centre();
            // Once framed, a box is placed for good; without a window manager it never is.
            if (!placedMargins.isNull() || ++ticks >= settleTicks)
                settling.stop();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Without a window manager nobody else would.
            box->activateWindow();
            ticks = 0;
            settling.start();
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            centre();
            break;
        case QEvent::Hide:
            settling.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A busy desktop may take seconds to frame a new window.
    static constexpr int settleTickMs = 50;
    static constexpr int settleTicks = 100;

    void centre()
    {
        const QMargins margins = frameExtents(box);
        const QSize size = box->size();
        if (placed && margins == placedMargins && size == placedSize)
            return;
        placed = true;
        placedMargins = margins;
        placedSize = size;
        QRect frame(QPoint(), size.grownBy(margins));
        frame.moveCenter(box->screen()->availableGeometry().center());
        // Placed by its inside, which the window manager keeps where it is asked to be, whatever
        // Qt knows of the frame.
        box->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), size));
    }

    QWidget* box;
    QTimer settling;
    int ticks = 0;
    bool placed = false;
    QMargins placedMargins;
    QSize placedSize;
};

std::function<void(const TShownBox&)>& boxObserver()
{
    static std::function<void(const TShownBox&)> instance;
    return instance;
}

void showBox(TBoxKind kind, const String& text, const TQuoted& quoted)
{
    const TShownBox shown{kind, Application ? Application->Title() : String(), text};
    if (boxObserver()) {
        boxObserver()(shown);
        return;
    }
    const std::size_t start = std::min(quoted.start, text.size());
    const std::size_t length = std::min(quoted.length, text.size() - start);
    QString drawn = QString::fromStdString(text.substr(0, start));
    if (length > 0) {
        drawn += isolated(shortened(QString::fromStdString(text.substr(start, length))));
        // Qt's labels take the direction of a paragraph from its first strong character, even
        // one inside an isolate: the mark keeps the sentence, which is ours, left to right.
        drawn.prepend(QChar(leftToRightMark));
    }
    drawn += QString::fromStdString(text.substr(start + length));

    QWidget* owner = ownerWindow();
    QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(shown.caption), drawn, QMessageBox::NoButton, owner);
    // Transient for the window, the box stays above it and goes and comes back with it; no
    // minimise button of its own, or a pupil could lose it while the window waits for it.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    // Application-modal, as without an owner: the window takes no input meanwhile.
    box.setWindowModality(Qt::ApplicationModal);
    new ScreenCentring(&box);
    // The text may carry what the pupil typed: never let it be read as markup.
    box.setTextFormat(Qt::PlainText);
    // A screen reader hears the whole text, even where the box draws it shortened.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(heardText(QString::fromStdString(text)));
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
    // Without a window manager the keyboard would stay with the closed box.
    if (owner)
        owner->activateWindow();
}

} // namespace

void ShowMessage(const String& text)
{
    showBox(TBoxKind::Message, text, {});
}

void ShowErrorBox(const String& text, const TQuoted& quoted)
{
    showBox(TBoxKind::Error, text, quoted);
}

void SetBoxObserver(std::function<void(const TShownBox&)> observer)
{
    boxObserver() = std::move(observer);
}
