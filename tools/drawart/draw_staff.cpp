// Artwork of the staff program: the words window's speaker picture. It is
// written beside the staff program's sources, not among the lesson's.
#include "drawart.h"

#include <QPainter>

namespace {

QImage draw_words_speaker()
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 40, 90);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(QPolygonF{{4, 12}, {10, 12}, {18, 5}, {18, 27}, {10, 20}, {4, 20}});
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
    p.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16);
    return img;
}

}  // namespace

DRAWART("../../maintenance/art/words_speaker.png", draw_words_speaker);
