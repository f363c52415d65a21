#pragma once
// The lesson window's drawing surface and the flying insect's pictures.
#include "platform/raster.h"

#include <QWidget>

// Lies over the whole lesson window and shows what was drawn on the
// window's surface. The surface starts with every pixel unknown, which
// stands for "whatever the window's controls show there": an unknown pixel
// shows the window itself, a known one shows the drawing.
class SpriteCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SpriteCanvas(QWidget* window);

    platform::Surface hDC;         // the window's drawing surface
    platform::Surface Original;    // frame 1, AND picture
    platform::Surface Mask;        // frame 1, OR picture
    platform::Surface O1;          // frame 2, AND picture
    platform::Surface m1;          // frame 2, OR picture
    platform::Surface background;  // what lies under the sprite

    // The window's area that the drawing never covers (its picture panel,
    // which lies above the window's own surface).
    void setCovered(QWidget* panel) { covered_ = panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitWindow();
    QWidget* covered_ = nullptr;
};

// The canvas of a lesson window, or null before its sprite set-up.
SpriteCanvas* SpriteCanvasOf(QWidget* window);
