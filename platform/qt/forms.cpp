#include "native.h"

#include "palette.h"

#include "platform/implementation.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>

TNativePart<TNativeForm> NativeForm(TForm&)
{
    TNativePart<TNativeForm> native(new TNativeForm{new QMainWindow, new QWidget});
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Only the controls take the keyboard, not the scrolling frame around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(native->surface);
    native->window->setCentralWidget(area);
    native->surface->setAutoFillBackground(true);
    applyColor(native->surface, clBtnFace);
    return native;
}

void TNativeEnd::operator()(TNativeForm* form) const
{
    delete form->window;
    delete form;
}

void NativeCaption(TForm& form)
{
    form.Native().window->setWindowTitle(qt(form.Caption()));
}

// The window has no bar of its own: its client area is the scrolling frame that fills it.
void NativePlace(TForm& form)
{
    QMainWindow* window = form.Native().window;
    window->move(form.Left().value_or(window->x()), form.Top().value_or(window->y()));
    window->resize(form.ClientWidth() > 0 ? form.ClientWidth() : window->width(),
                   form.ClientHeight() > 0 ? form.ClientHeight() : window->height());
}

void NativeFont(TForm& form)
{
    // The face chosen here, once: a face the machine lacks would otherwise be looked for again,
    // through all of fontconfig's fallbacks, for each size the controls ask for.
    QFont font;
    const std::vector<String>& faces = form.Faces();
    const auto present = std::find_if(faces.begin(), faces.end(), [](const String& face) {
        return QFontDatabase::hasFamily(qt(face));
    });
    if (present != faces.end())
        font.setFamily(qt(*present));
    font.setPixelSize(form.FontHeight());
    form.Native().window->setFont(font);
}

void NativeIcon(TForm& form)
{
    // The image at each of the sizes the build drew it. Read as PNG and given as pixmaps: left to
    // find a reader itself, Qt would load every image and icon plugin it has at each start.
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons/") + qt(form.Icon())); sizes.hasNext();) {
        QImageReader reader(sizes.next(), "PNG");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    form.Native().window->setWindowIcon(icon);
}

void NativeActiveControl(TForm& form)
{
    if (TControl* control = form.ActiveControl())
        control->Native().widget->setFocus();
}

void NativeTabOrder(TForm& form)
{
    const TControl* previous = nullptr;
    for (const TControl* control : form.TabOrder()) {
        if (previous)
            QWidget::setTabOrder(previous->Native().widget, control->Native().widget);
        previous = control;
    }
}

void NativeShow(TForm& form)
{
    // Scroll bars appear once the client area is smaller than the controls, shown or not.
    const TSize extent = form.Extent();
    form.Native().surface->setMinimumSize(extent.width, extent.height);
    QMainWindow* window = form.Native().window;
    window->show();
    // A window manager gives a new window the keyboard; without one (a kiosk session) the
    // window takes it itself, so that the active control answers Enter from the start.
    window->activateWindow();
}

void NativeClose(TForm& form)
{
    form.Native().window->close();
}
