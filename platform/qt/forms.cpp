#include "native.h"

#include "palette.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>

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

void TNativeEnd::operator()(TNativeForm* form) const
{
    delete form->window;
    delete form;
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
    // The face chosen here, once: a face the machine lacks would otherwise be looked for again,
    // through all of fontconfig's fallbacks, for each size the controls ask for.
    QFont font;
    const auto present = std::find_if(faces.begin(), faces.end(), [](const String& face) {
        return QFontDatabase::hasFamily(qt(face));
    });
    if (present != faces.end())
        font.setFamily(qt(*present));
    font.setPixelSize(pixelHeight);
    native->window->setFont(font);
}

void TForm::Icon(const String& name)
{
    // The image at each of the sizes the build drew it. Read as PNG and given as pixmaps: left to
    // find a reader itself, Qt would load every image and icon plugin it has at each start.
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons/") + qt(name)); sizes.hasNext();) {
        QImageReader reader(sizes.next(), "PNG");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    native->window->setWindowIcon(icon);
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
    std::vector<TBounds> bounds;
    for (const auto& control : controls)
        bounds.push_back(control->Bounds());
    const TSize extent = Extent(bounds);
    native->surface->setMinimumSize(extent.width, extent.height);
    native->window->show();
    // A window manager gives a new window the keyboard; without one (a kiosk session) the
    // window takes it itself, so that the active control answers Enter from the start.
    native->window->activateWindow();
}

void TForm::Close()
{
    native->window->close();
}
