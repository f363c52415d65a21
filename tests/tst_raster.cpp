// Block transfers: the four raster operations, clipping, and the desktop
// stand-in's unknown pixels.
#include "platform/raster.h"

#include <QtTest>

using namespace platform;

// Checks BitBlt and Surface by comparing single pixels after small transfers. Expected colours are
// written as 0xAARRGGBB, and the surfaces are a few pixels wide so that the results can be worked
// out by hand. Some tests make one transfer, while the mask and sprite tests make several on the
// same surface, where the order decides the result. The desktop test also follows which pixels
// count as known.
class tst_Raster : public QObject {
    Q_OBJECT
private slots:
    void operations_data()
    {
        QTest::addColumn<uint>("rop");
        QTest::addColumn<uint>("src");
        QTest::addColumn<uint>("dest");
        QTest::addColumn<uint>("result");
        QTest::newRow("copy") << uint(SRCCOPY) << 0xff123456u << 0xffabcdefu << 0xff123456u;
        // By channel: 00 and 33 give 00, ff and 77 give 77, 0f and ff give 0f.
        QTest::newRow("and") << uint(SRCAND) << 0xff00ff0fu << 0xff3377ffu << 0xff00770fu;
        QTest::newRow("and white keeps") << uint(SRCAND) << 0xffffffffu << 0xff3377ffu << 0xff3377ffu;
        // The colours give ff^0f = f0, 00^0f = 0f and f0^0f = ff. Both alphas are ff and would
        // cancel to 00, yet the result must stay opaque.
        QTest::newRow("xor") << uint(SRCINVERT) << 0xffff00f0u << 0xff0f0f0fu << 0xfff00fffu;
        QTest::newRow("xor black keeps") << uint(SRCINVERT) << 0xff000000u << 0xff3377ffu << 0xff3377ffu;
        QTest::newRow("or") << uint(SRCPAINT) << 0xff100001u << 0xff020300u << 0xff120301u;
    }
    void operations()
    {
        QFETCH(uint, rop);
        QFETCH(uint, src);
        QFETCH(uint, dest);
        QFETCH(uint, result);
        Surface s(QSize(2, 2), QColor::fromRgba(src));
        Surface d(QSize(2, 2), QColor::fromRgba(dest));
        QVERIFY(BitBlt(d, 0, 0, 2, 2, s, 0, 0, rop));
        // The corner opposite the origin shows that the transfer reached past its first pixel.
        QCOMPARE(d.pixel(1, 1), QRgb(result));
    }

    // Mask with AND, then sprite with XOR: the sprite's colours inside its
    // shape, the old pixels outside it.
    void maskThenSprite()
    {
        Surface window(QSize(4, 1), QColor(0, 0, 128));
        Surface mask(QSize(2, 1), Qt::white), sprite(QSize(2, 1), Qt::black);
        mask.image().setPixel(1, 0, 0xff000000);
        sprite.image().setPixel(1, 0, 0xffffd700);
        // The mask's white pixel lands on x = 1 and keeps the blue; its black one lands on x = 2
        // and clears it. The XOR then puts the sprite's colour on that black, so the AND has to
        // come first.
        BitBlt(window, 1, 0, 2, 1, mask, 0, 0, SRCAND);
        BitBlt(window, 1, 0, 2, 1, sprite, 0, 0, SRCINVERT);
        QCOMPARE(window.pixel(0, 0), QColor(0, 0, 128).rgb());
        QCOMPARE(window.pixel(1, 0), QColor(0, 0, 128).rgb());
        QCOMPARE(window.pixel(2, 0), 0xffffd700u);
        QCOMPARE(window.pixel(3, 0), QColor(0, 0, 128).rgb());
    }

    void clipping_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("changed");  // pixels of the 4x4 destination that changed
        QTest::newRow("inside") << QPoint(1, 1) << 4;
        // At x = -1 the source's left column falls off and its right column lands on x = 0, which
        // changes two pixels in two rows.
        QTest::newRow("over the left edge") << QPoint(-1, 0) << 2;
        QTest::newRow("over the bottom-right corner") << QPoint(3, 3) << 1;
        QTest::newRow("far outside") << QPoint(-30, 40) << 0;
    }
    void clipping()
    {
        QFETCH(QPoint, at);
        QFETCH(int, changed);
        Surface d(QSize(4, 4), Qt::black), s(QSize(2, 2), Qt::red);
        // A transfer clipped away completely still counts as done; unknownOperation shows what
        // gives false.
        QVERIFY(BitBlt(d, at.x(), at.y(), 2, 2, s, 0, 0, SRCCOPY));
        int n = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) n += d.pixel(x, y) == QColor(Qt::red).rgb();
        QCOMPARE(n, changed);
    }

    // A resized surface keeps its top-left pixels and fills what is new.
    void resizeKeepsTheTopLeft_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("grows") << QSize(3, 2) << QSize(5, 4);
        QTest::newRow("shrinks") << QSize(5, 4) << QSize(2, 3);
        QTest::newRow("wider, lower") << QSize(4, 4) << QSize(6, 2);
        // A default QSize is -1 by -1, so no old pixel is kept and the whole surface gets the fill
        // colour.
        QTest::newRow("from nothing") << QSize() << QSize(3, 3);
    }
    void resizeKeepsTheTopLeft()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        Surface s(from, Qt::black);
        // The colour encodes the pixel's own position, so a shifted or badly strided copy shows
        // up.
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) s.image().setPixel(x, y, qRgb(x, y, 7));
        s.resize(to, QColor(0, 0, 128));
        QCOMPARE(s.size(), to);
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) {
                const bool kept = x < from.width() && y < from.height();
                QCOMPARE(s.pixel(x, y), kept ? qRgb(x, y, 7) : qRgb(0, 0, 128));
            }
    }

    void unknownOperation()
    {
        Surface d(QSize(2, 2)), s(QSize(2, 2));
        QVERIFY(!BitBlt(d, 0, 0, 2, 2, s, 0, 0, 0x12345678));
    }

    // What lies on the desktop is unknown: a save and restore puts it back
    // unknown, and only the sprite's shape becomes known.
    void desktopUnknownPixels()
    {
        Surface desk = Surface::unknown(QSize(6, 1));
        Surface save(QSize(2, 1)), mask(QSize(2, 1), Qt::white), sprite(QSize(2, 1), Qt::black);
        mask.image().setPixel(0, 0, 0xff000000);
        sprite.image().setPixel(0, 0, 0xffff0000);
        BitBlt(save, 0, 0, 2, 1, desk, 2, 0, SRCCOPY);
        // Black AND anything is black, so pixel 2 becomes known whatever lay there, while white
        // leaves pixel 3 unknown. The XOR that follows relies on that known black.
        BitBlt(desk, 2, 0, 2, 1, mask, 0, 0, SRCAND);
        BitBlt(desk, 2, 0, 2, 1, sprite, 0, 0, SRCINVERT);
        QVERIFY(desk.known(2, 0));
        QCOMPARE(desk.pixel(2, 0), 0xffff0000u);
        QVERIFY(!desk.known(3, 0));
        BitBlt(desk, 2, 0, 2, 1, save, 0, 0, SRCCOPY);
        QVERIFY(!desk.known(2, 0));
    }
};

QTEST_MAIN(tst_Raster)
#include "tst_raster.moc"
