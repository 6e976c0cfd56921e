#include "application.h"

#include "conversion.h"
#include "dialogs.h"
#include "forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QProxyStyle>

TApplication* Application = nullptr;

namespace {

constexpr int hintWakeUpMs = 500;
constexpr int hintFallAsleepMs = 2500;

// Hints come up sooner than Qt's default of 700 ms.
class HintTimingStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintWakeUpMs;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return hintFallAsleepMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance())
        ownApplication = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(new HintTimingStyle);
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
}

int TApplication::Run()
{
    if (!forms.empty())
        forms.front()->Show();
    return QApplication::exec();
}

void TApplication::HandleException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    ShowErrorBox((own ? own->Message() : String(error.what())) + ".");
}

String ApplicationTitle(const String& executablePath)
{
    const QString name = QFileInfo(QString::fromStdString(executablePath)).fileName();
    QString stem = name.left(name.indexOf(QLatin1Char('.')));
    if (stem.size() > 1)
        stem = stem.left(1) + stem.mid(1).toLower();
    return stem.toStdString();
}
