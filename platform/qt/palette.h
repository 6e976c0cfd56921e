#pragma once

#include "platform/forms.h"

class QWidget;

// Gives the widget's background, and the background of its text, the colour.
void applyColor(QWidget* widget, TColor color);
