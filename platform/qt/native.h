#pragma once

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QApplication>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <memory>

// What the layer's objects are made of on Qt. Only the Qt implementation and its tests see it.

struct TNativeApplication
{
    // Empty when a test runner made the QApplication.
    std::unique_ptr<QApplication> own;
};

struct TNativeForm
{
    // A main window, so that screen readers present it as the program's frame.
    QMainWindow* window;
    // The client area, beneath a scrolling frame, that the controls stand on.
    QWidget* surface;
};

struct TNativeControl
{
    explicit TNativeControl(QWidget* widget) : widget(widget) {}
    ~TNativeControl() { delete widget; }
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    QWidget* widget;
};

inline QString qt(const String& text)
{
    return QString::fromStdString(text);
}
