#include "application.h"

#include "conversion.h"
#include "dialogs.h"
#include "forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QProxyStyle>
#include <QStyleOption>

#include <cstdio>
#include <cstdlib>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

TApplication* Application = nullptr;

namespace {

constexpr int hintWakeUpMs = 500;
constexpr int hintFallAsleepMs = 2500;

// The platform's look, with its own ways where the program's controls differ from Qt's.
class ProgramStyle : public QProxyStyle
{
public:
    // Hints come up sooner than Qt's default of 700 ms.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintWakeUpMs;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return hintFallAsleepMs;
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

constexpr int noDisplayStatus = 1;
constexpr int largeBlockBytes = 128 * 1024;

// Qt's messages while the application object is made are held back: without a usable display
// Qt ends the program with a fatal message, an advice to reinstall it and an abort, where one
// line of ours says what is wrong.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("Calsigno : aucune session graphique trouvée (no graphical session found).\n",
                   stderr);
        std::_Exit(noDisplayStatus);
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

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
#ifdef __GLIBC__
    // A pasted page takes tens of megabytes to lay out. glibc would keep such blocks once freed
    // (it raises its threshold for giving memory back each time it gives some back); a fixed
    // threshold returns them, so that the program's size comes back after each page.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
    if (!QApplication::instance())
        ownApplication = makeApplication(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    title = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
    Application = this;
}

TApplication::~TApplication()
{
    forms.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::DesktopFileName(const String& id)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

void TApplication::adoptForm(TForm* form)
{
    forms.emplace_back(form);
    form->DoCreate();
}

int TApplication::Run()
{
    if (!forms.empty())
        forms.front()->Show();
    return QApplication::exec();
}

void TApplication::HandleException(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        ShowErrorBox(own->Message() + ".", own->Quoted());
    else
        ShowErrorBox(String(error.what()) + ".");
}

String ApplicationTitle(const String& executablePath)
{
    const QString name = QFileInfo(QString::fromStdString(executablePath)).fileName();
    QString stem = name.left(name.indexOf(QLatin1Char('.')));
    if (stem.size() > 1)
        stem = stem.left(1) + stem.mid(1).toLower();
    return stem.toStdString();
}
