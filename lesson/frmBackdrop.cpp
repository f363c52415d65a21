#include "lesson/frmBackdrop.h"

#include "lesson/core/bounce.h"
#include "lesson/forms.h"
#include "lesson/talvo.h"
#include "platform/activation.h"
#include "platform/clock.h"
#include "platform/display.h"

#include <QCloseEvent>
#include <QPainter>

namespace {
const QColor kNavy(0, 0, 128);
}

frmBackdrop::frmBackdrop(QWidget* parent) : QWidget(parent)
{
    forms::EnsureArt();
    setupUi(this);
    Image1->setPixmap(forms::StartupPictures::pixmap(QStringLiteral(":/startup/backdrop_picture.png")));
    // The controls are drawn into the window's surface, where the sprite
    // draws over them; the container itself never shows.
    scene->hide();
    lblLoading->installEventFilter(this);
    Image1->installEventFilter(this);
    setWindowIcon(QIcon(forms::StartupPictures::pixmap(QStringLiteral(":/startup/talvo_icon.png"))));
    setAttribute(Qt::WA_OpaquePaintEvent);

    tmrBounce = new QTimer(this);
    tmrBounce->setInterval(100);
    connect(tmrBounce, &QTimer::timeout, this, [this] { tmrBounce_Timer(); });

    picSprite = platform::Surface(forms::StartupPictures::image(QStringLiteral(":/startup/sprite_star.png")));
    picMask = platform::Surface(forms::StartupPictures::image(QStringLiteral(":/startup/sprite_star_mask.png")));
    picCopy = platform::Surface(picSprite.size(), kNavy);
    // Made at the window's own size when it first renders.
    dc_ = platform::Surface(QSize(), kNavy);
    dc_.setChangedHandler([this](const QRect& r) { update(r); });

    platform::ActivationTracker::track(this, [this] { Form_GotFocus(); }, [this] { Form_LostFocus(); });
}

frmBackdrop::~frmBackdrop() { platform::ActivationTracker::untrack(this); }

bool frmBackdrop::minimised() const { return windowState() & Qt::WindowMinimized; }

void frmBackdrop::renderScene()
{
    if (rendering_) return;
    rendering_ = true;
    dc_.resize(size(), kNavy);
    dc_.image().fill(kNavy);
    // The scene is opaque, where straight and premultiplied alpha are the
    // same bytes; painted as premultiplied, no pixel is converted twice.
    QImage& image = dc_.image();
    QImage opaque(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
    QPainter p(&opaque);
    for (QWidget* control : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(lblLoading)})
        if (control->isVisibleTo(scene))
            control->render(&p, control->pos(), QRegion(), QWidget::DrawChildren);
    p.end();
    rendering_ = false;
    saveUnderSprite();
}

// A fresh render wipes the sprite and may change what lies under it (the
// loading text hidden): the saved pixels must be what the window shows now,
// or the next step's restore brings the old picture back.
void frmBackdrop::saveUnderSprite()
{
    if (copyFromDesktop_ || bounceWidth <= 0 || bounceHeight <= 0) return;
    platform::BitBlt(picCopy, 0, 0, bounceWidth, bounceHeight, dc_, bounceX, bounceY, platform::SRCCOPY);
}

void frmBackdrop::Refresh()
{
    renderScene();
    update();
}

void frmBackdrop::paintEvent(QPaintEvent* event)
{
    if (dc_.size() != size()) renderScene();
    // Every pixel of the scene is opaque: read as such, it is copied to the
    // screen without blending a full-screen picture pixel by pixel.
    const QImage& scene = dc_.image();
    const QImage opaque(scene.constBits(), scene.width(), scene.height(), scene.bytesPerLine(), QImage::Format_RGB32);
    QPainter p(this);
    p.drawImage(event->rect(), opaque, event->rect());
}

bool frmBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && !rendering_) {
        // The fresh scene differs from the one on the screen only where the
        // control is and where the sprite was, which it wipes: repainting
        // the whole screen for a line of text would cost a full frame.
        const QSize before = dc_.size();
        renderScene();
        if (dc_.size() != before) {
            update();
        } else {
            update(static_cast<QWidget*>(watched)->geometry().translated(scene->pos()));
            update(QRect(bounceX, bounceY, bounceWidth, bounceHeight));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBackdrop::resizeEvent(QResizeEvent*)
{
    scene->resize(size());
    // Showing sends a resize of the size the window already has: the scene
    // made for it is still the one to show.
    if (dc_.size() != size()) renderScene();
    Form_Resize();
}

void frmBackdrop::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    QWidget::changeEvent(event);
}

void frmBackdrop::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::UnloadBackdrop();
}

void frmBackdrop::rebuildanimation()
{
    bounceDX = 15;
    bounceDY = 15;
    bounceX = 0;
    bounceY = 0;
    tmrBounce->start();
    bounceWidth = short(picSprite.width());
    bounceHeight = short(picSprite.height());
    picCopy.resize(QSize(bounceWidth, bounceHeight));
    platform::BitBlt(picCopy, 0, 0, bounceWidth, bounceHeight, dc_, 0, 0, platform::SRCCOPY);
    copyFromDesktop_ = false;
}

void frmBackdrop::tmrBounce_Timer()
{
    const lesson::BounceAxis x = lesson::BounceStep({bounceX, bounceDX}, bounceWidth, bounceMaxX);
    const lesson::BounceAxis y = lesson::BounceStep({bounceY, bounceDY}, bounceHeight, bounceMaxY);
    bounceDX = x.step;
    bounceDY = y.step;

    const bool onDesktop = minimised();
    platform::Surface& target = onDesktop ? platform::GetDesktopDC() : dc_;
    platform::BitBlt(target, bounceX, bounceY, bounceWidth, bounceHeight, picCopy, 0, 0, platform::SRCCOPY);
    platform::BitBlt(picCopy, 0, 0, bounceWidth, bounceHeight, target, x.position, y.position, platform::SRCCOPY);
    platform::BitBlt(target, x.position, y.position, bounceWidth, bounceHeight, picMask, 0, 0, platform::SRCAND);
    platform::BitBlt(target, x.position, y.position, bounceWidth, bounceHeight, picSprite, 0, 0,
                     platform::SRCINVERT);
    bounceX = x.position;
    bounceY = y.position;
    copyFromDesktop_ = onDesktop;
    if (onDesktop) platform::ReleaseDesktopDC();
}

void frmBackdrop::Form_Resize()
{
    if (minimised()) {
        const QSize screen = platform::DisplayModes::ScreenSize();
        bounceMaxX = short(qMin(screen.width(), 32767));
        bounceMaxY = short(qMin(screen.height(), 32767));
        if (tmrBounce->isActive()) {
            platform::BitBlt(picCopy, 0, 0, bounceWidth, bounceHeight, platform::GetDesktopDC(), bounceX, bounceY,
                             platform::SRCCOPY);
            platform::ReleaseDesktopDC();
            copyFromDesktop_ = true;
        }
    } else {
        bounceMaxX = short(qMin(width(), 32767));
        bounceMaxY = short(qMin(height(), 32767));
        if (tmrBounce->isActive()) {
            platform::BitBlt(platform::GetDesktopDC(), bounceX, bounceY, bounceWidth, bounceHeight, picCopy, 0, 0,
                             platform::SRCCOPY);
            platform::ReleaseDesktopDC();
        }
        // Back from the desktop: the window's surface still holds the sprite
        // of the moment it was minimised, and picCopy the desktop's pixels.
        if (copyFromDesktop_) {
            copyFromDesktop_ = false;
            Refresh();
        }
        // The window paints itself over whatever was drawn on the desktop there.
        if (isVisible()) platform::RepaintDesktopUnder(frameGeometry());
    }
}

void frmBackdrop::Form_GotFocus()
{
    rebuildanimation();
    Refresh();
}

void frmBackdrop::Form_LostFocus()
{
    platform::BitBlt(dc_, bounceX, bounceY, bounceWidth, bounceHeight, picCopy, 0, 0, platform::SRCCOPY);
}

void frmBackdrop::Form_Load()
{
    showMaximized();
    platform::ActivationTracker::activateNow(this);
    platform::DoEvents();
    rebuildanimation();
}

void frmBackdrop::Form_Unload() { talvo::WaitSeconds(4); }
