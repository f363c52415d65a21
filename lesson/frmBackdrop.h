#pragma once
// The backdrop: fills the screen behind the other windows while the program
// runs, and bounces a small sprite around inside it (over the desktop while
// it is minimised).
#include "platform/raster.h"
#include "ui_frmBackdrop.h"

#include <QTimer>
#include <QWidget>

class frmBackdrop : public QWidget, public Ui::frmBackdrop {
    Q_OBJECT
public:
    explicit frmBackdrop(QWidget* parent = nullptr);
    ~frmBackdrop() override;

    void rebuildanimation();
    void Form_Load();
    void Form_Resize();
    void Form_GotFocus();
    void Form_LostFocus();
    void Form_Unload();
    void tmrBounce_Timer();

    // Repaints the window from its controls, erasing whatever was drawn on it.
    void Refresh();

    // The bounce timer (100 ms): the sign-in window turns it off and on.
    QTimer* tmrBounce = nullptr;

    // The window's drawing surface, the sprite, its mask and the save buffer.
    platform::Surface& hDC() { return dc_; }
    platform::Surface picSprite;
    platform::Surface picMask;
    platform::Surface picCopy;

    // Animation state (pixels, 16-bit).
    short bounceX = 0, bounceY = 0;
    short bounceDX = 15, bounceDY = 15;
    short bounceWidth = 0, bounceHeight = 0;
    short bounceMaxX = 0, bounceMaxY = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renderScene();
    void saveUnderSprite();
    bool minimised() const;

    platform::Surface dc_;
    bool rendering_ = false;  // rendering a hidden control sends it show events
    bool copyFromDesktop_ = false;  // picCopy holds the desktop's pixels, not the window's
};
