// Artwork of the lesson window's letter entry and flying sprite: the 26
// letter pointers and the two frames of the insect, each frame as an AND
// picture (black shape on white) and an OR picture (colours on black).
#include "drawart.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPointer = 32;
constexpr int kSpriteW = 54, kSpriteH = 53;

const QColor kTileColours[] = {QColor(255, 90, 80), QColor(255, 160, 40), QColor(250, 215, 30),
                               QColor(90, 200, 80), QColor(60, 170, 240), QColor(170, 110, 230)};

// A letter pointer: the letter on a bright round tile. Its hot spot is the
// middle, where the letter is dropped.
QImage drawLetter(int i)
{
    QImage img(kPointer, kPointer, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(QColor(20, 40, 120), 2));
    p.setBrush(kTileColours[i % 6]);
    p.drawRoundedRect(QRectF(1.5, 1.5, kPointer - 3, kPointer - 3), 8, 8);

    QFont f(QStringLiteral("URW Gothic"));
    f.setBold(true);
    f.setPixelSize(24);
    const QString letter(QChar('a' + i));
    QPainterPath path;
    const QFontMetricsF fm(f);
    const QRectF box = fm.tightBoundingRect(letter);
    path.addText((kPointer - box.width()) / 2 - box.left(), (kPointer - box.height()) / 2 - box.top(), f, letter);
    p.setPen(QPen(QColor(20, 40, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    return img;
}

// The insect in colour on a transparent ground, facing left (it flies from
// right to left). Drawn without smoothing: every pixel is either the insect
// or the ground, as the two masks need.
QImage drawInsect(bool wingsUp)
{
    QImage img(kSpriteW, kSpriteH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Wings behind the body.
    p.setPen(QPen(QColor(60, 90, 150), 2));
    p.setBrush(QColor(190, 230, 255));
    if (wingsUp) {
        p.drawEllipse(QRectF(16, 2, 16, 24));
        p.drawEllipse(QRectF(28, 4, 14, 22));
    } else {
        p.drawEllipse(QRectF(14, 30, 18, 20));
        p.drawEllipse(QRectF(27, 30, 16, 18));
    }

    // Body with stripes.
    p.setPen(QPen(QColor(30, 20, 0), 2));
    p.setBrush(QColor(255, 200, 20));
    p.drawEllipse(QRectF(12, 18, 38, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 0));
    for (int x : {24, 33, 42}) p.drawRect(QRectF(x, 19, 4, 20));
    // Sting.
    QPolygonF sting;
    sting << QPointF(49, 27) << QPointF(53, 29) << QPointF(49, 31);
    p.drawPolygon(sting);

    // Head with an eye and a smile, and two feelers.
    p.setPen(QPen(QColor(30, 20, 0), 2));
    p.setBrush(QColor(255, 200, 20));
    p.drawEllipse(QRectF(2, 20, 16, 16));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5, 23, 6, 6));
    p.setBrush(QColor(30, 20, 0));
    p.drawEllipse(QRectF(6, 24, 3, 3));
    p.setPen(QPen(QColor(30, 20, 0), 2));
    p.drawLine(QPointF(6, 32), QPointF(10, 33));
    p.drawLine(QPointF(8, 21), QPointF(4, 12));
    p.drawLine(QPointF(12, 21), QPointF(13, 11));
    p.setBrush(QColor(30, 20, 0));
    p.drawEllipse(QRectF(2, 9, 4, 4));
    p.drawEllipse(QRectF(11, 8, 4, 4));
    p.end();

    // Only solid pixels belong to the insect.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            img.setPixel(x, y, qAlpha(c) >= 128 ? (c | 0xff000000u) : 0u);
        }
    return img;
}

// The AND picture: black where the insect is, white elsewhere.
QImage andPicture(bool wingsUp)
{
    const QImage insect = drawInsect(wingsUp);
    QImage out(insect.size(), QImage::Format_RGB32);
    for (int y = 0; y < insect.height(); ++y)
        for (int x = 0; x < insect.width(); ++x)
            out.setPixel(x, y, qAlpha(insect.pixel(x, y)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return out;
}

// The OR picture: the insect's colours, black elsewhere.
QImage orPicture(bool wingsUp)
{
    const QImage insect = drawInsect(wingsUp);
    QImage out(insect.size(), QImage::Format_RGB32);
    for (int y = 0; y < insect.height(); ++y)
        for (int x = 0; x < insect.width(); ++x) {
            const QRgb c = insect.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) ? (c | 0xff000000u) : qRgb(0, 0, 0));
        }
    return out;
}

bool registerLetters()
{
    for (int i = 0; i < 26; ++i)
        drawart::add(QStringLiteral("letter_%1.png").arg(QChar('a' + i)), [i] { return drawLetter(i); });
    return true;
}

}  // namespace

[[maybe_unused]] static const bool lettersRegistered = registerLetters();
DRAWART("insect1_and.png", [] { return andPicture(true); });
DRAWART("insect1_or.png", [] { return orPicture(true); });
DRAWART("insect2_and.png", [] { return andPicture(false); });
DRAWART("insect2_or.png", [] { return orPicture(false); });
