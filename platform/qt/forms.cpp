#include "native.h"

#include "palette.h"

#include <QFont>
#include <QIcon>
#include <QScrollArea>

TForm::TForm() : native(new TNativeForm{new QMainWindow, new QWidget})
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Only the controls take the keyboard, not the scrolling frame around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(native->surface);
    native->window->setCentralWidget(area);
    native->surface->setAutoFillBackground(true);
    applyColor(native->surface, clBtnFace);
}

TForm::~TForm()
{
    controls.clear();
    delete native->window;
}

void TForm::Caption(const String& text)
{
    native->window->setWindowTitle(qt(text));
}

void TForm::Left(int left)
{
    native->window->move(left, native->window->y());
}

void TForm::Top(int top)
{
    native->window->move(native->window->x(), top);
}

void TForm::ClientWidth(int width)
{
    native->window->resize(width, native->window->height());
}

void TForm::ClientHeight(int height)
{
    native->window->resize(native->window->width(), height);
}

void TForm::Font(const std::vector<String>& faces, int pixelHeight)
{
    QStringList families;
    for (const String& face : faces)
        families << qt(face);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    native->window->setFont(font);
}

void TForm::Icon(const String& name)
{
    native->window->setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(qt(name))));
}

void TForm::ActiveControl(TControl* control)
{
    control->Native().widget->setFocus();
}

void TForm::TabOrder(std::initializer_list<TControl*> order)
{
    const TControl* previous = nullptr;
    for (const TControl* control : order) {
        if (previous)
            QWidget::setTabOrder(previous->Native().widget, control->Native().widget);
        previous = control;
    }
}

void TForm::Show()
{
    // Scroll bars appear once the client area is smaller than the controls, shown or not.
    QRect extent;
    for (const auto& control : controls)
        extent |= control->Native().widget->geometry();
    native->surface->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    native->window->show();
    // A window manager gives a new window the keyboard; without one (a kiosk session) the
    // window takes it itself, so that the active control answers Enter from the start.
    native->window->activateWindow();
}

void TForm::Close()
{
    native->window->close();
}
