#include "native.h"

#include "platform/implementation.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef CALSIGNO_X11
#include <xcb/xcb.h>
#endif

namespace {

// The least contrast of a control's edge with the face it stands on (WCAG 1.4.11).
constexpr double edgeContrast = 3.0;

double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb first, QRgb second)
{
    // Held by value: std::minmax gives references, which would outlive the luminances.
    const auto [darker, lighter] = std::minmax({luminance(first), luminance(second)});
    return (lighter + 0.05) / (darker + 0.05);
}

// The controls whose edge tells the pupil where they are: a radio button's circle, the check
// box's square, a button's and an answer box's frame.
bool hasEdge(QStyle::PrimitiveElement element)
{
    return element == QStyle::PE_IndicatorRadioButton || element == QStyle::PE_IndicatorCheckBox ||
           element == QStyle::PE_PanelButtonCommand || element == QStyle::PE_FrameLineEdit;
}

// A radio button's or the check box's indicator without its mark, which is not its edge.
template <typename Option> Option atRest(const QStyleOption* option)
{
    Option rest;
    if (const auto* given = qstyleoption_cast<const Option*>(option))
        rest = *given;
    else
        rest.QStyleOption::operator=(*option);
    rest.state &= ~(QStyle::State_On | QStyle::State_NoChange);
    rest.state |= QStyle::State_Off;
    return rest;
}

// The platform's look, with its own ways where the program's controls differ from Qt's.
class ProgramStyle : public QProxyStyle
{
public:
    // A palette the desktop gives (a high-contrast scheme among them) may leave the style's
    // edges in the colour of the face, as Fusion's, drawn from the face, are on a black one:
    // where the style's own edge stands out less than it should, it is drawn again in the
    // palette's text colour. Qt's own palette keeps the style's look.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!hasEdge(element) || !fromDesktop() || edgeShown(element, option, widget))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1));
        painter->setBrush(Qt::NoBrush);
        const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(edge);
        else
            painter->drawRect(edge);
        painter->restore();
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // How long a hint stays up is each widget's tool tip duration (TControl::Hint).
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Radio buttons and check boxes take a click anywhere in their rectangle, where young
    // pupils also click, not only on the indicator and the text; screen readers are told the
    // same extent.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        if (element == SE_RadioButtonClickRect || element == SE_CheckBoxClickRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    // Qt gives the style's own palette where the desktop gives none.
    bool fromDesktop() const { return QApplication::palette() != baseStyle()->standardPalette(); }

    // Whether the style draws the control so that some of it stands out from the face enough,
    // as measured on its own pixels: a button's focus may be drawn in its frame.
    bool edgeShown(PrimitiveElement element, const QStyleOption* option,
                   const QWidget* widget) const
    {
        const QRgb face = option->palette.color(QPalette::Window).rgb();
        QImage image(option->rect.size(), QImage::Format_RGB32);
        image.fill(face);
        {
            QPainter painter(&image);
            painter.translate(-option->rect.topLeft());
            if (element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) {
                const auto rest = atRest<QStyleOptionButton>(option);
                QProxyStyle::drawPrimitive(element, &rest, &painter, widget);
            } else {
                QProxyStyle::drawPrimitive(element, option, &painter, widget);
            }
        }
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (contrast(line[x], face) >= edgeContrast)
                    return true;
        }
        return false;
    }
};

constexpr int startFailureStatus = 1;

// Whether the desktop platform Qt was asked for has no display server to talk to. Qt's own
// messages then say little to a pupil or a teacher, and one line of ours says it plainly.
bool noDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
#ifdef CALSIGNO_X11
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool unserved = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    return unserved;
#else
    return false;
#endif
}

// Qt's messages while the application object is made are held back: when Qt cannot start it
// ends the program with a fatal message, an advice to reinstall it and an abort. Without a
// display, one line of ours says so; otherwise the messages that name the cause are printed
// once, and the program ends with its status.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void printMessage(QtMsgType type, const char* category, const QString& text)
{
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        if (noDisplay()) {
            std::fputs(
                "Calsigno : aucune session graphique trouvée (no graphical session found).\n",
                stderr);
        } else {
            for (const HeldMessage& message : heldMessages)
                printMessage(message.type, message.category.data(), message.text);
            printMessage(type, context.category, text);
        }
        std::_Exit(startFailureStatus);
    }
    heldMessages.push_back({type, context.category, text});
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : heldMessages)
        previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.data()),
                 message.text);
    heldMessages.clear();
    return application;
}

// A pasted page takes tens of megabytes to lay out. glibc would keep such blocks once freed (it
// raises its threshold for giving memory back each time it gives some back); a fixed threshold
// returns them, so that the program's size comes back after each page.
void returnLargeBlocks()
{
#ifdef __GLIBC__
    constexpr int largeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

} // namespace

TNativeApplication* NativeStartApplication(int& argc, char** argv)
{
    returnLargeBlocks();
    auto* application = new TNativeApplication;
    if (!QApplication::instance())
        application->own = makeApplication(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    return application;
}

void TNativeEnd::operator()(TNativeApplication* application) const
{
    delete application;
}

String NativeProgramPath()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

void NativeDesktopFileName(const String& id)
{
    QGuiApplication::setDesktopFileName(qt(id));
    // X11 taskbars tie a window to its desktop entry by the window's class, which Qt takes from
    // the application's name: the entry's own name, whatever name the program was started by.
    QCoreApplication::setApplicationName(qt(id.substr(id.find_last_of('.') + 1)));
}

int NativeMessageLoop()
{
    return QApplication::exec();
}

const char* NativeFolderSeparators()
{
    return "/";
}

String NativeLowerCase(const String& text)
{
    return qt(text).toLower().toStdString();
}
