#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

// Centres a box's frame on the screen each time its frame or size changes, and gives it the
// keyboard. A window manager frames a box some time after it is shown, without always telling
// the box by an event: the frame is looked at again until it is known, for a few seconds at
// most. A move of the pupil's own changes neither frame nor size, so it is left alone.
class ScreenCentring : public QObject
{
public:
    explicit ScreenCentring(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A busy desktop may take seconds to frame a new window.
    static constexpr int settleTickMs = 50;
    static constexpr int settleTicks = 100;

    void centre();

    QWidget* box;
    QTimer settling;
    int ticks = 0;
    bool placed = false;
    QMargins placedMargins;
    QSize placedSize;
};
