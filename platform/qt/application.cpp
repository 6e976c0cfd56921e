#include "native.h"

#include "platform/implementation.h"

#include <QProxyStyle>
#include <QStyleOption>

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

// The platform's look, with its own ways where the program's controls differ from Qt's.
class ProgramStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintDelayMs;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return hintDurationMs;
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

void TApplication::DesktopFileName(const String& id)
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
