// The small insect that flies across the lesson window, right to left, in
// two lanes, drawn with an AND and an OR picture per frame.
#include "lesson/frmSpelling_sprite.h"

#include "lesson/core/talvo_state.h"
#include "lesson/frmSpelling.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

using namespace talvo;

static void initLetterArt() { Q_INIT_RESOURCE(letters); }

SpriteCanvas::SpriteCanvas(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("spriteCanvas"));
    // The canvas covers every control, so clicks must pass through it; refusing focus likewise
    // leaves the keyboard to the letter boxes.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hDC = platform::Surface::unknown(window->size());
    hDC.setChangedHandler([this](const QRect& r) { update(r); });
    // Lets the canvas follow the window's size and stay on top when children are added, without
    // code in the window itself.
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
}

void SpriteCanvas::fitWindow()
{
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    raise();
    // Same size, as after a ChildAdded event: the surface and its drawing stay.
    if (hDC.size() == window->size()) return;
    // A larger window keeps what was drawn; the new part shows the window.
    platform::Surface grown = platform::Surface::unknown(window->size());
    platform::BitBlt(grown, 0, 0, hDC.width(), hDC.height(), hDC, 0, 0, platform::SRCCOPY);
    hDC = grown;
    // The new surface was made without a handler; unless it is set again, later drawing would not
    // cause a repaint.
    hDC.setChangedHandler([this](const QRect& r) { update(r); });
}

bool SpriteCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        fitWindow();
    // The event is only observed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void SpriteCanvas::paintEvent(QPaintEvent* event)
{
    QRegion region = event->region();
    // The canvas fills the window from its corner, so window coordinates serve as canvas
    // coordinates here.
    if (covered_ && covered_->isVisible())
        region -= QRect(covered_->mapTo(parentWidget(), QPoint(0, 0)), covered_->size());
    QPainter p(this);
    p.setClipRegion(region);
    p.drawImage(event->rect(), hDC.image(), event->rect());
}

SpriteCanvas* SpriteCanvasOf(QWidget* window)
{
    return window ? window->findChild<SpriteCanvas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void frmSpelling::SpriteSetup()
{
    initLetterArt();
    SpriteCanvas* canvas = SpriteCanvasOf(this);
    if (!canvas) canvas = new SpriteCanvas(this);
    canvas->setCovered(Picture1);
    canvas->show();

    // Steps of 10 from 799 reach 609 and 599 but never 600, so the first crossing stays in the
    // lane at 120. Later crossings start at 800 and do hit 600.
    gSpriteX = 799;
    gSpriteY = 120;

    const QImage frame1And(QStringLiteral(":/letters/insect1_and.png"));
    const QImage frame1Or(QStringLiteral(":/letters/insect1_or.png"));
    const QImage frame2And(QStringLiteral(":/letters/insect2_and.png"));
    const QImage frame2Or(QStringLiteral(":/letters/insect2_or.png"));
    Original->setPixmap(QPixmap::fromImage(frame1And));
    Mask->setPixmap(QPixmap::fromImage(frame1Or));
    O1->setPixmap(QPixmap::fromImage(frame2And));
    m1->setPixmap(QPixmap::fromImage(frame2Or));
    canvas->Original = platform::Surface(frame1And);
    canvas->Mask = platform::Surface(frame1Or);
    canvas->O1 = platform::Surface(frame2And);
    canvas->m1 = platform::Surface(frame2Or);

    // Frame 1's AND picture sets the size for every copy, so all four pictures must share it.
    gSpriteWidth = short(frame1And.width());
    gSpriteHeight = short(frame1And.height());
    background->resize(gSpriteWidth, gSpriteHeight);
    canvas->background = platform::Surface::unknown(QSize(gSpriteWidth, gSpriteHeight));
    Timer2->setInterval(150);
    Original->hide();
    Mask->hide();
    background->hide();
    // Each tick begins by putting the background back, so it must hold the pixels of the starting
    // place before the timer runs.
    platform::BitBlt(canvas->background, 0, 0, gSpriteWidth, gSpriteHeight, canvas->hDC, gSpriteX, gSpriteY,
                     platform::SRCCOPY);
    // The first tick flips this to true and so draws frame 1.
    spriteFlip = false;
    Timer2->start();
}

void frmSpelling::Timer2_Timer()
{
    SpriteCanvas* canvas = SpriteCanvasOf(this);
    if (!canvas) return;
    platform::Surface& dc = canvas->hDC;

    spriteFlip = !spriteFlip;
    // Put back what lay under the sprite, move, keep what lies under it now.
    platform::BitBlt(dc, gSpriteX, gSpriteY, gSpriteWidth, gSpriteHeight, canvas->background, 0, 0,
                     platform::SRCCOPY);
    gSpriteX = short(gSpriteX - 10);
    // The wrap comes before the lane test. From 800, the twentieth tick gives 600 and swaps 120
    // for 230; the eightieth gives 0, which returns to 800.
    if (gSpriteX < 1) gSpriteX = 800;
    if (gSpriteX == 600) gSpriteY = gSpriteY == 120 ? short(230) : short(120);
    // Must come before the drawing below, or the insect would be saved as part of its own
    // background and leave a trail.
    platform::BitBlt(canvas->background, 0, 0, gSpriteWidth, gSpriteHeight, dc, gSpriteX, gSpriteY,
                     platform::SRCCOPY);

    const platform::Surface& andPicture = spriteFlip ? canvas->Original : canvas->O1;
    const platform::Surface& orPicture = spriteFlip ? canvas->Mask : canvas->m1;
    // The AND goes first: white keeps the backdrop and black clears the insect's shape to 0. The
    // OR then adds colour to the cleared part, and its black leaves the rest unchanged.
    platform::BitBlt(dc, gSpriteX, gSpriteY, gSpriteWidth, gSpriteHeight, andPicture, 0, 0, platform::SRCAND);
    platform::BitBlt(dc, gSpriteX, gSpriteY, gSpriteWidth, gSpriteHeight, orPicture, 0, 0, platform::SRCPAINT);
}
