#pragma once

#include <QObject>
#include <QTimer>

// Each blink of the text cursor draws the line of the box that has the keyboard again: with a
// pasted page in an answer box, the blinking alone kept a core busy. The cursor stops blinking
// once the pupil has left the program alone for a while, as GTK's desktops have it, and in a box
// that holds more than a pupil types; it stays shown meanwhile. It blinks again at the next key,
// click or change of focus, in a box of ordinary length. An idle program so runs no timer at
// all, whatever its boxes hold. One for the whole program.
class CursorBlink : public QObject
{
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GTK's cursor-blink-timeout.
    static constexpr int blinkingMs = 10000;
    static constexpr qsizetype longestBlinkingText = 4096;

    CursorBlink();
    void update();
    void blink(bool on);

    QTimer idle;
    int flashMs = 0;
    bool blinking = true;
    bool updateAsked = false;
};
