// Artwork of the start-up windows: backdrop, splash, sign-in window, the
// bouncing sprite with its mask and the hand pointer.
#include "drawart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Paints the start-up pictures in code, each by a function that returns a finished image of fixed
// size. Small helpers draw the parts that recur, such as clouds, stars, letter blocks and outlined
// words, and the picture functions place them from back to front. Helpers that turn or move the
// painter put it back afterwards, but pen and brush stay as the last call left them, so callers
// set their own before drawing. The sprite and its mask are a pair built on one shared shape. The
// DRAWART lines at the end connect functions and file names.
const QColor kRed(235, 60, 50), kOrange(255, 150, 30), kYellow(255, 215, 40), kGreen(70, 190, 70),
    kBlue(40, 120, 230), kPurple(150, 80, 200), kPink(255, 120, 170);
// Listed from the outer band to the inner one; rainbow() counts on six entries. It must stand
// below the colours it copies, since globals in one file are set up from top to bottom.
const QColor kRainbow[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};

QFont friendly(int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("URW Gothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The fill also clears the undefined pixels of a new image. The sprite and its mask pass black and
// white, because their ground has a meaning; the other pictures start transparent.
QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Smooth edges for the ordinary pictures. The sprite and its mask must not use this, as they need
// hard edges.
void start(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Text with a dark outline, as bright letters on any background.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, QColor fill,
                  QColor outline = QColor(40, 40, 90), qreal width = 3, int flags = Qt::AlignCenter)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    // Works out where the text would sit in r under the alignment flags. Its top plus the ascent
    // is then the baseline that addText asks for.
    const QRectF tb = fm.boundingRect(r, flags, text);
    path.addText(tb.left(), tb.top() + fm.ascent(), font, text);
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    // The fill is painted first and the outline over it, centred on the letter's edge. A width of
    // 3 therefore takes 1.5 pixels from the letter and adds 1.5 around it.
    p.drawPath(path);
}

QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points = 5, qreal turn = -90)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2) ? inner : outer;
        // Tips and notches alternate, so n points need 2n corners, 180 / n degrees apart. With 5
        // points the step is 36 degrees, and the default turn of -90 puts the first tip at the
        // top, since y grows downwards.
        const qreal a = qDegreesToRadians(turn + i * 180.0 / points);
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// The point is near the top of the cloud, not its middle. At scale 1 the cloud reaches from 50
// left to 52 right, and from 8 above to 34 below.
void cloud(QPainter& p, QPointF at, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(at + QPointF(0, 10 * s), 30 * s, 18 * s);
    p.drawEllipse(at + QPointF(-28 * s, 18 * s), 22 * s, 14 * s);
    p.drawEllipse(at + QPointF(28 * s, 18 * s), 24 * s, 14 * s);
    p.drawEllipse(at + QPointF(0, 22 * s), 44 * s, 12 * s);
}

void sun(QPainter& p, QPointF c, qreal r)
{
    p.setPen(QPen(kOrange, r * 0.14, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0);
        // The rays run from 1.2 to 1.55 times the radius, clear of the disc. With their round ends
        // a sun of radius 26 reaches about 42 pixels from its centre, which is the room to leave
        // around it.
        p.drawLine(c + QPointF(qCos(a), qSin(a)) * r * 1.2, c + QPointF(qCos(a), qSin(a)) * r * 1.55);
    }
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(255, 250, 160));
    g.setColorAt(1, kYellow);
    p.setPen(QPen(kOrange, 2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // a smile
    p.setPen(QPen(QColor(120, 60, 0), r * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(120, 60, 0));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.2), r * 0.08, r * 0.11);
    p.drawEllipse(c + QPointF(r * 0.35, -r * 0.2), r * 0.08, r * 0.11);
    p.setBrush(Qt::NoBrush);
    // Negative angles go clockwise, so this runs from 20 degrees below the right side, through the
    // bottom, to 20 degrees below the left: a smile.
    p.drawArc(QRectF(c.x() - r * 0.5, c.y() - r * 0.45, r, r * 0.9), -20 * 16, -140 * 16);
}

// A toy block with one letter.
void letterBlock(QPainter& p, QRectF r, const QString& letter, QColor color, qreal tilt = 0)
{
    p.save();
    // With the origin at the block's centre, the tilt turns the block in place. The letter is
    // drawn in the same turned space and leans with it. A tilted corner can reach outside r.
    p.translate(r.center());
    p.rotate(tilt);
    const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(color.darker(150), 3));
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, color.lighter(130));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.drawRoundedRect(box, r.width() * 0.15, r.width() * 0.15);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(5, 5, -5, -5), r.width() * 0.1, r.width() * 0.1);
    // The letter takes 70 percent of the height, cut to whole pixels: a 68 pixel block gets a 47
    // pixel letter.
    outlinedText(p, box, letter, friendly(int(r.height() * 0.7)), Qt::white, color.darker(170), 3);
    p.restore();
}

void rainbow(QPainter& p, QPointF c, qreal r, qreal band)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        // Flat ends make the bands stop exactly at the height of c.
        p.setPen(QPen(kRainbow[i], band, Qt::SolidLine, Qt::FlatCap));
        // Each radius is one band width smaller than the last, so the bands touch without gaps.
        // With r 190 and band 16 the radii go from 190 down to 110.
        const qreal rr = r - i * band;
        p.drawArc(QRectF(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr), 0, 180 * 16);
    }
}

void pencil(QPainter& p, QPointF tip, qreal len, qreal angle)
{
    p.save();
    // The tip becomes the origin and the pencil is laid out along x, so the angle swings it about
    // its tip. The parts follow each other as shares of the length: wood to 0.18, paint to 0.8,
    // metal to 0.87, rubber to 1.
    p.translate(tip);
    p.rotate(angle);
    const qreal w = len * 0.16;
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(len * 0.18, -w / 2);
    wood.lineTo(len * 0.18, w / 2);
    wood.closeSubpath();
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(245, 205, 150));
    p.drawPath(wood);
    p.setBrush(QColor(60, 60, 60));
    // At 0.06 of the length the wooden cone is just w / 6 to either side, so the lead ends flush
    // with the slopes of the wood.
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(len * 0.06, -w / 6), QPointF(len * 0.06, w / 6)}));
    p.setBrush(kYellow);
    p.drawRect(QRectF(len * 0.18, -w / 2, len * 0.62, w));
    p.setPen(QPen(kOrange, 1.5));
    p.drawLine(QPointF(len * 0.18, 0), QPointF(len * 0.8, 0));
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(len * 0.8, -w / 2, len * 0.07, w));
    p.setBrush(kPink);
    p.drawRoundedRect(QRectF(len * 0.87, -w / 2, len * 0.13, w), 3, 3);
    p.restore();
}

// The backdrop's picture: the product's name in toy blocks under a rainbow.
QImage backdropPicture()
{
    QImage img = canvas(429, 344);
    QPainter p(&img);
    start(p);
    QLinearGradient sky(0, 0, 0, 344);
    sky.setColorAt(0, QColor(120, 200, 255));
    sky.setColorAt(1, QColor(200, 240, 255));
    p.setPen(QPen(Qt::white, 6));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(3, 3, 423, 338), 28, 28);
    // The white frame covers the outer 6 pixels, and this clip keeps the later shapes off it. The
    // hills need it most: they are large ellipses whose centres lie below the picture, so only
    // their tops show.
    p.setClipPath([] { QPainterPath c; c.addRoundedRect(QRectF(6, 6, 417, 332), 26, 26); return c; }());
    rainbow(p, QPointF(214, 250), 190, 16);
    cloud(p, QPointF(70, 60), 1.0);
    cloud(p, QPointF(345, 85), 0.8);
    sun(p, QPointF(370, 48), 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 200, 90));
    p.drawEllipse(QPointF(100, 400), 260, 120);
    p.setBrush(QColor(80, 180, 70));
    p.drawEllipse(QPointF(360, 410), 230, 120);
    const QString name = QStringLiteral("TALVO");
    const QColor colors[] = {kRed, kOrange, kGreen, kBlue, kPurple};
    const qreal tilt[] = {-8, 5, -4, 6, -6};
    // Blocks of 68 stand 76 apart, which leaves gaps of 8, and every second one is 14 lower. The
    // count 5 must match the name, the colours and the tilts.
    for (int i = 0; i < 5; ++i)
        letterBlock(p, QRectF(30 + i * 76, 160 + (i % 2) * 14, 68, 68), name.mid(i, 1), colors[i], tilt[i]);
    outlinedText(p, QRectF(0, 252, 429, 60), QStringLiteral("Let's spell!"), friendly(42), kYellow,
                 QColor(150, 60, 0), 4);
    for (QPointF s : {QPointF(160, 120), QPointF(250, 110), QPointF(30, 110), QPointF(400, 150)}) {
        p.setPen(QPen(kOrange, 1.5));
        p.setBrush(kYellow);
        p.drawPath(starPath(s, 11, 5));
    }
    return img;
}

// The bouncing sprite: a smiling star, 32 x 32, in a 36 x 36 picture. Its
// picture is black outside the star (XOR leaves the window alone there);
// the mask is white outside and black inside (AND keeps the window there).
QPainterPath spriteShape() { return starPath(QPointF(18, 19), 16.5, 7.5); }

QImage spriteImage()
{
    QImage img = canvas(36, 36, Qt::black);
    QPainter p(&img);
    // Smoothing would blend the edge pixels into in-between colours, which neither the AND nor the
    // XOR step could combine cleanly.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    // Where the mask is black, AND leaves 0, and XOR with 0 then gives exactly the colour painted
    // here.
    p.drawPath(spriteShape());
    p.setBrush(QColor(255, 245, 160));
    // This and the face must stay inside the star. A coloured pixel where the mask is white would
    // be mixed with the window by XOR. The right cheek ends at x 25, only just within the notch at
    // about 25.1.
    p.drawPath(starPath(QPointF(16, 16), 7, 3.5));
    p.setBrush(QColor(110, 50, 10));
    p.drawRect(14, 16, 2, 3);
    p.drawRect(20, 16, 2, 3);
    p.drawRect(14, 22, 8, 1);
    p.drawRect(13, 21, 1, 1);
    p.drawRect(22, 21, 1, 1);
    p.setBrush(kPink);
    p.drawRect(11, 20, 2, 2);
    p.drawRect(23, 20, 2, 2);
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage spriteMask()
{
    QImage img = canvas(36, 36, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Uses the same shape and the same unsmoothed drawing as the picture, so both cover the same
    // pixels. Change the star in spriteShape(), never in one of the two alone.
    p.drawPath(spriteShape());
    return img.convertToFormat(QImage::Format_RGB32);
}

// The hand pointer, 32 x 32; its hot spot is the fingertip at (9, 1).
QImage handCursor()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    start(p);
    QPainterPath hand;
    // The outline goes round clockwise from the pointing finger, over the three bent fingers, down
    // to the wrist and back along the thumb. The first curve peaks near (9.5, 0.8), so moving it
    // means moving the hot spot too.
    hand.moveTo(7, 3);
    hand.cubicTo(7, 0, 12, 0, 12, 3);
    hand.lineTo(12, 13);
    hand.cubicTo(12, 10, 17, 10, 17, 13);
    hand.lineTo(17, 14);
    hand.cubicTo(17, 11, 22, 11, 22, 14);
    hand.lineTo(22, 15.5);
    hand.cubicTo(22, 13, 27, 13, 27, 16);
    hand.lineTo(27, 22);
    hand.cubicTo(27, 27, 24, 30, 19, 30);
    hand.lineTo(14, 30);
    hand.cubicTo(10, 30, 8, 27, 5, 23);
    hand.lineTo(1.5, 17);
    hand.cubicTo(0, 14.5, 3.5, 12.5, 5.5, 15);
    hand.lineTo(7, 17);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1.1));
    p.drawLine(QPointF(12, 13), QPointF(12, 19));
    p.drawLine(QPointF(17, 14), QPointF(17, 19));
    p.drawLine(QPointF(22, 15.5), QPointF(22, 19));
    return img;
}

// The splash logo: a bee, its wings up (1) and down (2).
QImage bee(bool wingsUp)
{
    QImage img = canvas(96, 96);
    QPainter p(&img);
    start(p);
    p.setPen(QPen(QColor(60, 60, 90), 2));
    p.setBrush(QColor(220, 240, 255, 220));
    // The wings are the only difference between the two frames, so the body keeps still when they
    // alternate. They are painted first, and the body covers their lower edge.
    if (wingsUp) {
        p.drawEllipse(QRectF(30, 6, 22, 36));
        p.drawEllipse(QRectF(48, 8, 22, 34));
    } else {
        p.drawEllipse(QRectF(16, 30, 34, 20));
        p.drawEllipse(QRectF(48, 30, 34, 20));
    }
    QPainterPath body;
    body.addEllipse(QRectF(18, 40, 58, 40));
    p.setPen(QPen(QColor(40, 30, 10), 2.5));
    p.setBrush(kYellow);
    p.drawPath(body);
    p.save();
    // The stripes are plain rectangles taller than the body; the clip trims them to its curve. It
    // has to be lifted again before the feelers and the sting, which lie partly outside.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    p.drawRect(QRectF(34, 38, 9, 44));
    p.drawRect(QRectF(52, 38, 9, 44));
    p.restore();
    p.setPen(QPen(QColor(40, 30, 10), 2.5));
    p.setBrush(Qt::NoBrush);
    // The stripes have covered the inner half of the body's outline, so it is drawn once more on
    // top.
    p.drawPath(body);
    // face
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(70, 54), 5, 6);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QPointF(71, 55), 2, 2.5);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(62, 58, 10, 8), -10 * 16, -150 * 16);
    p.drawLine(QPointF(18, 62), QPointF(10, 64));
    p.drawLine(QPointF(68, 44), QPointF(72, 30));
    p.drawLine(QPointF(62, 42), QPointF(60, 28));
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QPointF(72, 29), 2.5, 2.5);
    p.drawEllipse(QPointF(60, 27), 2.5, 2.5);
    p.setBrush(kPink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(64, 60), 3, 2);
    return img;
}
// DRAWART is given a function that takes no arguments, so each frame gets a small one of its own.
QImage beeUp() { return bee(true); }
QImage beeDown() { return bee(false); }

// The splash's picture, 360 x 148: letter tiles that spell SPELL.
QImage splashPicture()
{
    QImage img = canvas(360, 148);
    QPainter p(&img);
    start(p);
    p.setPen(QPen(Qt::white, 4));
    QLinearGradient g(0, 0, 0, 148);
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(1, QColor(255, 225, 140));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 356, 144), 22, 22);
    const QString word = QStringLiteral("SPELL");
    const QColor colors[] = {kRed, kBlue, kGreen, kOrange, kPurple};
    // Five tiles of 60, set 66 apart from x 18, end at 342 and leave the same margin of 18 on the
    // right. Odd tiles sit 10 lower and lean the other way.
    for (int i = 0; i < 5; ++i)
        letterBlock(p, QRectF(18 + i * 66, 22 + (i % 2) * 10, 60, 60), word.mid(i, 1), colors[i], (i % 2) ? 5 : -5);
    outlinedText(p, QRectF(0, 96, 360, 46), QStringLiteral("with me!"), friendly(32), kYellow, QColor(160, 70, 0), 3);
    for (QPointF s : {QPointF(30, 118), QPointF(330, 118), QPointF(335, 24)}) {
        p.setPen(QPen(kOrange, 1.5));
        p.setBrush(kYellow);
        p.drawPath(starPath(s, 12, 5));
    }
    return img;
}

void balloon(QPainter& p, QPointF c, qreal r, QColor color)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    // The string is drawn first, from the lower end of the balloon. For radius 20 it hangs from 24
    // to 64 below the centre, so leave that room under c.
    p.drawLine(c + QPointF(0, r * 1.2), c + QPointF(r * 0.3, r * 3.2));
    QRadialGradient g(c - QPointF(r / 3, r / 2), r * 1.5);
    g.setColorAt(0, color.lighter(160));
    g.setColorAt(1, color);
    p.setPen(QPen(color.darker(140), 1.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r * 1.2);
    // The knot begins slightly inside the balloon, at 1.15 of the radius against 1.2, so the two
    // join without a gap.
    p.drawPolygon(QPolygonF({c + QPointF(0, r * 1.15), c + QPointF(-4, r * 1.35), c + QPointF(4, r * 1.35)}));
}

// The sign-in window's background, 608 x 294: a bright sky with room for the
// name box and the name list in the middle.
QImage signinBackground()
{
    QImage img = canvas(608, 294);
    QPainter p(&img);
    start(p);
    QLinearGradient sky(0, 0, 0, 294);
    sky.setColorAt(0, QColor(110, 195, 255));
    sky.setColorAt(1, QColor(215, 243, 255));
    p.fillRect(img.rect(), sky);
    cloud(p, QPointF(60, 16), 0.7);
    cloud(p, QPointF(300, 12), 0.55);
    cloud(p, QPointF(110, 150), 0.6);
    // With its rays this sun spans about 42 pixels each way, so it just fits below the top edge
    // and inside the right one.
    sun(p, QPointF(560, 44), 26);
    balloon(p, QPointF(540, 130), 20, kRed);
    balloon(p, QPointF(580, 160), 18, kGreen);
    balloon(p, QPointF(545, 200), 17, kPurple);
    // A soft panel behind the name box, the list and the help mark.
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRoundedRect(QRectF(60, 46, 445, 200), 24, 24);
    // The stars lie outside the panel, which spans x 60 to 505 and y 46 to 246, and so keep clear
    // of the controls there.
    for (QPointF s : {QPointF(30, 60), QPointF(470, 262), QPointF(40, 150), QPointF(140, 266), QPointF(330, 270)}) {
        p.setPen(QPen(kOrange, 1.5));
        p.setBrush(kYellow);
        p.drawPath(starPath(s, 10, 4.5));
    }
    return img;
}

// The decoration in the lower part, 600 x 140: a meadow with a light panel
// where the child's name and the level squares stand.
QImage signinMeadow()
{
    QImage img = canvas(600, 140);
    QPainter p(&img);
    start(p);
    QLinearGradient grass(0, 0, 0, 140);
    grass.setColorAt(0, QColor(140, 220, 100));
    grass.setColorAt(1, QColor(60, 160, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    p.drawRoundedRect(QRectF(0, 0, 600, 140), 20, 20);
    p.setBrush(QColor(255, 252, 215));
    p.setPen(QPen(kOrange, 3));
    p.drawRoundedRect(QRectF(162, 4, 296, 98), 20, 20);
    // Stem, petals and centre are painted in that order, each over the last. The petals reach 14
    // pixels from c, and the stem hangs 30 below it.
    auto flower = [&](QPointF c, QColor petal) {
        p.setPen(QPen(QColor(40, 120, 40), 3));
        p.drawLine(c, c + QPointF(0, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(petal);
        for (int i = 0; i < 6; ++i) {
            const qreal a = qDegreesToRadians(i * 60.0);
            p.drawEllipse(c + QPointF(qCos(a), qSin(a)) * 8, 6, 6);
        }
        p.setBrush(kYellow);
        p.drawEllipse(c, 5, 5);
    };
    const QColor petals[] = {kRed, kPink, kPurple, Qt::white, kOrange, kBlue};
    // Runs on through all three rows, so the colours continue from one row to the next. In the
    // side rows it also sets the height, 40 or 76.
    int k = 0;
    for (int x = 22; x < 150; x += 34) flower(QPointF(x, 40 + (k % 2) * 36), petals[k % 6]), ++k;
    for (int x = 480; x < 590; x += 34) flower(QPointF(x, 40 + (k % 2) * 36), petals[k % 6]), ++k;
    // Six flowers, at x 180 to 405, drawn after the panel so that their petals overlap its lower
    // edge. Their stems run down to the picture's bottom.
    for (int x = 180; x < 450; x += 45) flower(QPointF(x, 112), petals[k % 6]), ++k;
    return img;
}

// The quit picture, 63 x 64: a red door sign that says Bye.
QImage quitPicture()
{
    QImage img = canvas(63, 64);
    QPainter p(&img);
    start(p);
    p.setPen(QPen(QColor(120, 20, 20), 3));
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(255, 110, 90));
    g.setColorAt(1, kRed);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 59, 60), 14, 14);
    // a little door
    p.setPen(QPen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(190, 120, 60));
    p.drawRoundedRect(QRectF(20, 8, 23, 28), 4, 4);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(38, 23), 2, 2);
    // The word gets the strip below the door, which ends at y 36 where this box begins.
    outlinedText(p, QRectF(0, 36, 63, 26), QStringLiteral("Bye"), friendly(20), Qt::white, QColor(110, 10, 10), 2.5);
    return img;
}

// The personal-list picture, 48 x 46: a notebook with a gold star.
QImage personalListPicture()
{
    QImage img = canvas(48, 46);
    QPainter p(&img);
    start(p);
    p.setPen(QPen(QColor(30, 70, 140), 2));
    p.setBrush(QColor(90, 170, 255));
    p.drawRoundedRect(QRectF(6, 2, 38, 42), 5, 5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 6, 28, 34));
    p.setPen(QPen(QColor(150, 190, 230), 1));
    // Rules at y 14 to 38, five in all, inside the white page. The star is painted last and covers
    // part of them.
    for (int y = 14; y < 40; y += 6) p.drawLine(14, y, 38, y);
    p.setPen(QPen(QColor(30, 70, 140), 2));
    // Five binding rings, centred on the cover's left edge at x 6 so that they stick out half way.
    for (int y = 8; y < 42; y += 7) p.drawEllipse(QPointF(6, y), 2.5, 2.5);
    p.setPen(QPen(kOrange, 1.5));
    p.setBrush(kYellow);
    p.drawPath(starPath(QPointF(26, 24), 13, 6));
    return img;
}

// The window icon: a pencil over the letter A.
QImage windowIcon()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    start(p);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    // The box is 26 wide in a 32 pixel icon, which moves the A 3 pixels left of the middle and
    // makes room for the pencil.
    outlinedText(p, QRectF(0, 0, 26, 30), QStringLiteral("A"), friendly(24), kYellow, QColor(20, 40, 110), 1.5);
    // From its tip at (10, 28) the pencil rises to the right and ends near (26, 5), so it stays
    // inside the icon.
    pencil(p, QPointF(10, 28), 28, -55);
    return img;
}

// The two bee frames, and the star with its mask, are separate files that belong together: replace
// them in pairs.
DRAWART("backdrop_picture.png", backdropPicture);
DRAWART("sprite_star.png", spriteImage);
DRAWART("sprite_star_mask.png", spriteMask);
DRAWART("hand_pointer.png", handCursor);
DRAWART("splash_logo1.png", beeUp);
DRAWART("splash_logo2.png", beeDown);
DRAWART("splash_picture.png", splashPicture);
DRAWART("signin_background.png", signinBackground);
DRAWART("signin_meadow.png", signinMeadow);
DRAWART("signin_quit.png", quitPicture);
DRAWART("signin_personal.png", personalListPicture);
DRAWART("talvo_icon.png", windowIcon);

}  // namespace
