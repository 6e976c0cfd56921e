#include "forms.h"

#include "controls.h"

#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QScrollArea>

// A main window, so that screen readers present it as the program's frame.
TForm::TForm() : window(new QMainWindow), surface(new QWidget)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Only the controls take the keyboard, not the scrolling frame around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(surface);
    window->setCentralWidget(area);
    surface->setAutoFillBackground(true);
    ApplyColor(surface, clBtnFace);
}

TForm::~TForm()
{
    controls.clear();
    delete window;
}

String TForm::Caption() const
{
    return window->windowTitle().toStdString();
}

void TForm::Caption(const String& text)
{
    window->setWindowTitle(QString::fromStdString(text));
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    window->move(left, top);
    window->resize(clientWidth, clientHeight);
}

void TForm::Font(const std::vector<String>& faces, int pixelHeight)
{
    QStringList families;
    for (const String& face : faces)
        families << QString::fromStdString(face);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    window->setFont(font);
}

void TForm::Icon(const String& resource)
{
    window->setWindowIcon(QIcon(QString::fromStdString(resource)));
}

void TForm::ActiveControl(TControl* control)
{
    control->Handle()->setFocus();
}

void TForm::TabOrder(std::initializer_list<TControl*> order)
{
    const TControl* previous = nullptr;
    for (const TControl* control : order) {
        if (previous)
            QWidget::setTabOrder(previous->Handle(), control->Handle());
        previous = control;
    }
}

void TForm::Show()
{
    // Scroll bars appear once the client area is smaller than the controls, shown or not.
    QRect extent;
    for (const auto& control : controls)
        extent |= control->Handle()->geometry();
    surface->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    window->show();
    // A window manager gives a new window the keyboard; without one (a kiosk session) the
    // window takes it itself, so that the active control answers Enter from the start.
    window->activateWindow();
}

void TForm::Close()
{
    window->close();
}

void TForm::DoCreate()
{
    if (onCreate)
        onCreate();
}

QWidget* TForm::Handle() const
{
    return window;
}

void TForm::InsertControl(TControl* control)
{
    controls.emplace_back(control);
}

void ApplyColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    const QColor shade = palette.color(color == clBtnFace ? QPalette::Button : QPalette::Base);
    palette.setColor(QPalette::Window, shade);
    palette.setColor(QPalette::Base, shade);
    widget->setPalette(palette);
}
