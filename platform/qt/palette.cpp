#include "palette.h"

#include <QPalette>
#include <QWidget>

void applyColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    QColor shade;
    switch (color) {
    case clBtnFace:
        shade = palette.color(QPalette::Button);
        break;
    }
    palette.setColor(QPalette::Window, shade);
    palette.setColor(QPalette::Base, shade);
    widget->setPalette(palette);
}
