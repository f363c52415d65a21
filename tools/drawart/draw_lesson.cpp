// Artwork of the lesson window: the picture buttons (check, erase, stop,
// verse, music), the hint bulb, the hurry-up clock, the counter icons, the
// personal-list star and the title.
#include "drawart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Paints the lesson window's pictures in code, one function per picture. A function starts from a
// clear image of fixed size, switches smoothing on, lays shapes down from back to front and
// returns the image. The wide buttons share one glossy face, and all of them but the stop button
// get their word from the same caption helper. A painter keeps its pen and brush until they are
// changed, so the order of the calls matters. The DRAWART lines at the end tie the functions to
// file names.
const QColor kInk(30, 40, 90);

// A new QImage holds undefined pixels, so the fill is needed before anything is painted. Whatever
// a drawing leaves untouched stays see-through, such as the corners outside a rounded button.
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The size is set in pixels, not points, so the words keep their fit in these fixed pictures
// whatever the screen resolution.
QFont chunky(int pixels)
{
    QFont f(QStringLiteral("URW Gothic"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// A rounded, glossy button face in the given colour.
void buttonFace(QPainter& p, const QRectF& r, QColor color)
{
    // The gradient runs straight down: lighter at the top, the plain colour halfway, darker at the
    // bottom. That shading gives the rounded look.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, color.lighter(140));
    g.setColorAt(0.5, color);
    g.setColorAt(1, color.darker(125));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(g);
    // A pen is centred on the line it follows, so the 4 pixel border needs an inset of 2 to stay
    // inside r. On a 128 x 78 button the border covers the outer pixels 0 to 4.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 18, 18);
}

// A word under a button's picture, white with a dark edge.
void caption(QPainter& p, const QRectF& r, const QString& text, int pixels = 20)
{
    QPainterPath path;
    const QFont f = chunky(pixels);
    const QFontMetricsF fm(f);
    const qreal w = fm.horizontalAdvance(text);
    // addText wants the left end of the baseline. Half the text width is taken off the centre, and
    // the baseline is lifted by the descent so that tails like the y in "Hurry!" stay above the
    // bottom of r.
    path.addText(r.center().x() - w / 2, r.bottom() - fm.descent(), f, text);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

QImage draw_check()
{
    QImage img = blank(128, 78);
    QPainter p(&img);
    smooth(p);
    buttonFace(p, img.rect(), QColor(40, 175, 60));
    QPainterPath tick;
    tick.moveTo(44, 26);
    tick.lineTo(58, 40);
    tick.lineTo(86, 10);
    // The tick is stroked twice, 13 wide in ink and then 7 wide in white, which leaves a dark edge
    // of 3 pixels on both sides.
    p.setPen(QPen(kInk, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // buttonFace leaves its gradient set as the brush. Without this line the open tick would be
    // filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    caption(p, QRectF(0, 0, 128, 74), QStringLiteral("Check"));
    return img;
}

QImage draw_erase()
{
    QImage img = blank(128, 78);
    QPainter p(&img);
    smooth(p);
    buttonFace(p, img.rect(), QColor(150, 90, 210));
    // The move and the turn apply only to the eraser. The restore must come before the caption, or
    // the word would be shifted and tilted too.
    p.save();
    p.translate(64, 30);
    p.rotate(-25);
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(255, 140, 170));
    // The two halves overlap from x 8 to 10, and the blue one is painted second, so no gap shows
    // between them.
    p.drawRoundedRect(QRectF(-34, -14, 44, 28), 6, 6);
    p.setBrush(QColor(90, 160, 255));
    p.drawRoundedRect(QRectF(8, -14, 26, 28), 6, 6);
    p.restore();
    caption(p, QRectF(0, 0, 128, 74), QStringLiteral("Erase"));
    return img;
}

QImage draw_stop()
{
    QImage img = blank(128, 78);
    QPainter p(&img);
    smooth(p);
    buttonFace(p, img.rect(), QColor(255, 185, 40));
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees instead of 0 gives the octagon a flat top and flat sides, like
        // a road sign. The first corner falls at about (93.6, 51.2).
        const qreal a = qDegreesToRadians(22.5 + i * 45.0);
        octagon << QPointF(64 + 32 * qCos(a), 39 + 32 * qSin(a));
    }
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(220, 40, 40));
    p.drawPolygon(octagon);
    p.setPen(Qt::white);
    p.setFont(chunky(19));
    // This box is centred on (64, 39), the same point as the octagon. Move both together.
    p.drawText(QRectF(32, 7, 64, 64), Qt::AlignCenter, QStringLiteral("STOP"));
    return img;
}

QImage draw_verse()
{
    QImage img = blank(128, 78);
    QPainter p(&img);
    smooth(p);
    buttonFace(p, img.rect(), QColor(60, 150, 230));
    // An open book.
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(255, 250, 230));
    QPainterPath left, right;
    // The right page mirrors the left one about x = 64: every x on one side becomes 128 - x on the
    // other, as 24 and 104.
    left.moveTo(64, 16);
    left.cubicTo(50, 8, 34, 8, 24, 14);
    left.lineTo(24, 48);
    left.cubicTo(34, 42, 50, 42, 64, 50);
    left.closeSubpath();
    right.moveTo(64, 16);
    right.cubicTo(78, 8, 94, 8, 104, 14);
    right.lineTo(104, 48);
    right.cubicTo(94, 42, 78, 42, 64, 50);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 140, 200), 2));
    // Gives three lines of print a page, at y 22, 30 and 38. The ends near the fold are 2 pixels
    // lower, so the lines slope with the pages.
    for (int y = 22; y <= 38; y += 8) {
        p.drawLine(QPointF(32, y), QPointF(58, y + 2));
        p.drawLine(QPointF(70, y + 2), QPointF(96, y));
    }
    caption(p, QRectF(0, 0, 128, 74), QStringLiteral("Verse"));
    return img;
}

QImage draw_speaker()
{
    QImage img = blank(128, 78);
    QPainter p(&img);
    smooth(p);
    buttonFace(p, img.rect(), QColor(255, 110, 160));
    QPolygonF cone{{34, 22}, {46, 22}, {62, 10}, {62, 50}, {46, 38}, {34, 38}};
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(cone);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise. From
    // -50 over 100 degrees is therefore a bow open to the left, a sound wave leaving the cone.
    p.drawArc(QRectF(56, 14, 20, 32), -50 * 16, 100 * 16);
    p.drawArc(QRectF(58, 6, 34, 48), -50 * 16, 100 * 16);
    // A note beside it: this is the music.
    p.setBrush(kInk);
    p.setPen(QPen(kInk, 3));
    p.drawEllipse(QRectF(92, 34, 10, 8));
    p.drawLine(QPointF(101, 38), QPointF(101, 14));
    p.drawLine(QPointF(101, 14), QPointF(110, 20));
    caption(p, QRectF(0, 0, 128, 74), QStringLiteral("Music"));
    return img;
}

QImage draw_hint()
{
    QImage img = blank(84, 84);
    QPainter p(&img);
    smooth(p);
    // The glow loses all its colour 40 pixels from its centre, so it melts into the transparent
    // ground at the sides.
    QRadialGradient glow(QPointF(42, 34), 40);
    glow.setColorAt(0, QColor(255, 250, 160, 230));
    glow.setColorAt(1, QColor(255, 250, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(2, 0, 80, 70));
    QRadialGradient bulb(QPointF(36, 26), 30);
    bulb.setColorAt(0, QColor(255, 255, 220));
    bulb.setColorAt(1, QColor(255, 205, 30));
    p.setPen(QPen(kInk, 3));
    p.setBrush(bulb);
    QPainterPath glass;
    glass.addEllipse(QRectF(20, 8, 44, 44));
    QPainterPath neck;
    neck.addRect(QRectF(32, 44, 20, 12));
    // Joining the two shapes first gives one outline. Drawn separately, they would show a line
    // where the neck enters the glass.
    p.drawPath(glass.united(neck));
    p.setBrush(QColor(150, 160, 180));
    p.drawRoundedRect(QRectF(31, 56, 22, 12), 4, 4);
    p.setPen(QPen(QColor(240, 150, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36, 40), QPointF(42, 28));
    p.drawLine(QPointF(42, 28), QPointF(48, 40));
    p.setPen(kInk);
    p.setFont(chunky(14));
    p.drawText(QRectF(0, 68, 84, 16), Qt::AlignCenter, QStringLiteral("Hint"));
    return img;
}

QImage draw_hurryup()
{
    QImage img = blank(92, 84);
    QPainter p(&img);
    smooth(p);
    // An alarm clock with bells.
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(255, 120, 40));
    // The bells go first because the clock body then hides their lower parts. The dial follows,
    // and the hands start at its centre, (46, 39).
    p.drawEllipse(QRectF(14, 4, 22, 18));
    p.drawEllipse(QRectF(56, 4, 22, 18));
    p.setBrush(QColor(255, 80, 60));
    p.drawEllipse(QRectF(16, 10, 60, 58));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(24, 18, 44, 42));
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(46, 39), QPointF(46, 24));
    p.drawLine(QPointF(46, 39), QPointF(58, 44));
    // Motion lines: it rings.
    p.setPen(QPen(QColor(255, 220, 0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 30), QPointF(10, 34));
    p.drawLine(QPointF(82, 34), QPointF(88, 30));
    caption(p, QRectF(0, 0, 92, 84), QStringLiteral("Hurry!"), 17);
    return img;
}

QImage draw_correct()
{
    QImage img = blank(44, 44);
    QPainter p(&img);
    smooth(p);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Even corners are the tips and odd ones the notches between them. Corner 0 lies at (22,
        // 2), corner 1 at about (27.3, 15.7).
        const qreal r = (i % 2) ? 9 : 21;
        const qreal a = qDegreesToRadians(-90 + i * 36.0);
        // The centre is 1 pixel below the middle because the star reaches 21 up but only about 17
        // down.
        const QPointF pt(22 + r * qCos(a), 23 + r * qSin(a));
        if (i == 0) star.moveTo(pt); else star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 200, 80));
    p.drawPath(star);
    return img;
}

QImage draw_incorrect()
{
    QImage img = blank(44, 44);
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(230, 60, 60));
    p.drawEllipse(QRectF(3, 3, 38, 38));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(29, 29));
    p.drawLine(QPointF(29, 15), QPointF(15, 29));
    return img;
}

QImage draw_personal()
{
    QImage img = blank(46, 46);
    QPainter p(&img);
    smooth(p);
    QPainterPath heart;
    // Starts and ends at the lower tip, with the halves mirrored about x = 23, so a change to one
    // curve needs its twin changed.
    heart.moveTo(23, 40);
    heart.cubicTo(2, 26, 4, 6, 16, 6);
    heart.cubicTo(20, 6, 23, 10, 23, 13);
    heart.cubicTo(23, 10, 26, 6, 30, 6);
    heart.cubicTo(42, 6, 44, 26, 23, 40);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(255, 90, 150));
    p.drawPath(heart);
    p.setPen(Qt::white);
    p.setFont(chunky(13));
    p.drawText(QRectF(0, 10, 46, 20), Qt::AlignCenter, QStringLiteral("me"));
    return img;
}

QImage draw_title()
{
    QImage img = blank(160, 46);
    QPainter p(&img);
    smooth(p);
    const QString text = QStringLiteral("Spell it!");
    const QColor colors[] = {{255, 80, 70}, {255, 160, 30}, {255, 225, 40}, {90, 210, 90},
                             {80, 200, 255}, {200, 130, 255}};
    const QFont f = chunky(34);
    const QFontMetricsF fm(f);
    // The whole line is measured once to centre it, then x moves on by the width of each letter
    // drawn.
    qreal x = (160 - fm.horizontalAdvance(text)) / 2;
    for (int i = 0; i < text.size(); ++i) {
        QPainterPath path;
        path.addText(x, 36, f, text.mid(i, 1));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The space uses up a colour too: it is letter 5, so the i after it is letter 6 and starts
        // again with the first colour.
        p.setBrush(colors[i % 6]);
        p.drawPath(path);
        x += fm.horizontalAdvance(text.mid(i, 1));
    }
    return img;
}

}  // namespace

// The functions above are reached through these lines, so a new picture needs one of its own. The
// button pictures are 128 x 78 and the others have their own sizes.
DRAWART("lesson_check.png", draw_check);
DRAWART("lesson_erase.png", draw_erase);
DRAWART("lesson_stop.png", draw_stop);
DRAWART("lesson_verse.png", draw_verse);
DRAWART("lesson_speaker.png", draw_speaker);
DRAWART("lesson_hint.png", draw_hint);
DRAWART("lesson_hurryup.png", draw_hurryup);
DRAWART("lesson_correct.png", draw_correct);
DRAWART("lesson_incorrect.png", draw_incorrect);
DRAWART("lesson_personal.png", draw_personal);
DRAWART("lesson_title.png", draw_title);
