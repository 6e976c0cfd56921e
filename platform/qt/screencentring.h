#pragma once

#include "x11frame.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>

class QMessageBox;
class QScreen;
class QWidget;

// Keeps a box within the screen that holds the program's window, its frame centred there, and
// gives it the keyboard; FitBox chooses the text it draws and its place. The box is fitted and
// centred again each time its frame or its size changes (a window manager may frame it late, or
// start after it is shown, and says so on the box's own window) and each time a screen changes
// size, comes or goes. Nothing polls: an open box costs nothing while nothing changes. A move of
// the pupil's own changes neither frame nor size nor screen, so it is left alone.
class ScreenCentring : public QObject
{
public:
    ScreenCentring(QMessageBox* box, QWidget* window, QStringList texts);
    ~ScreenCentring() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScreen* screen() const;
    void follow(QScreen* screen);
    // Fits the text to the screen, then centres the box, whatever was done before.
    void refit();
    void framed();
    void centre(bool again);

    QMessageBox* box;
    QPointer<QWidget> window;
    QStringList texts;
    std::unique_ptr<X11FrameWatch> frameWatch;
    bool placed = false;
    QMargins placedMargins;
    QSize placedSize;
    QRect placedScreen;
};
