// The insect that flies across the lesson window: its path over a few
// hundred ticks, its two frames, and the window's pixels put back under it.
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "lesson/frmSpelling_sprite.h"
#include "platform/clock.h"
#include "platform/waveout.h"
#include "lessonbench.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace talvo;

namespace {

// A pattern that differs at every pixel, standing for what the window shows.
QRgb PatternAt(int x, int y) { return qRgb((x * 7) & 0xff, (y * 5) & 0xff, (x + y) & 0xff); }

// qRgb() makes each pixel fully opaque, so later comparisons can include the alpha byte.
QImage Pattern(const QSize& size)
{
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, PatternAt(x, y));
    return img;
}

}  // namespace

// The sprite's position and size are globals, while its surfaces belong to the canvas on the
// spelling window. The tests call Timer2_Timer() by hand and compare both after a known number of
// ticks.
class tst_sprite : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void setUp();
    void path_data();
    void path();
    void windowComesBackUnderIt_data();
    void windowComesBackUnderIt();
    void everyLessonStartsAfresh();

private:
    frmSpelling* open();
    std::unique_ptr<testsupport::LessonBench> bench_;
};

void tst_sprite::init() { bench_ = std::make_unique<testsupport::LessonBench>(QStringLiteral("Flit")); }

// Assigning a new bench in init() would build it before destroying the old one. Releasing it here
// keeps two benches from existing at once.
void tst_sprite::cleanup() { bench_.reset(); }

// A timer left running could add a tick whenever events are processed, and the positions expected
// after a given count would no longer hold.
frmSpelling* tst_sprite::open()
{
    gLevel = 1;
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();
    w->Timer2->stop();  // the tests tick the sprite themselves
    return w;
}

void tst_sprite::setUp()
{
    frmSpelling* w = open();
    SpriteCanvas* canvas = SpriteCanvasOf(w);
    QVERIFY(canvas);
    QCOMPARE(gSpriteX, short(799));
    QCOMPARE(gSpriteY, short(120));
    QCOMPARE(gSpriteWidth, short(canvas->Original.width()));
    QCOMPARE(gSpriteHeight, short(canvas->Original.height()));
    QCOMPARE(canvas->background.size(), QSize(gSpriteWidth, gSpriteHeight));
    QCOMPARE(w->background->size(), QSize(gSpriteWidth, gSpriteHeight));
    // A stopped QTimer keeps its interval, so this can still be read after open().
    QCOMPARE(w->Timer2->interval(), 150);
    for (QWidget* picture : {static_cast<QWidget*>(w->Original), static_cast<QWidget*>(w->Mask),
                             static_cast<QWidget*>(w->O1), static_cast<QWidget*>(w->m1),
                             static_cast<QWidget*>(w->background)})
        QVERIFY(picture->isHidden());
    // The four frame pictures share one size; each AND picture is black
    // exactly where its OR picture is not.
    for (const platform::Surface* s : {&canvas->Mask, &canvas->O1, &canvas->m1})
        QCOMPARE(s->size(), canvas->Original.size());
    // Drawing ANDs the first picture onto the window, then ORs the second. White AND keeps the
    // window's pixel, so OR must add 0 there; black AND clears it and leaves the OR colour.
    for (auto [andPic, orPic] : {std::pair{&canvas->Original, &canvas->Mask}, std::pair{&canvas->O1, &canvas->m1}})
        for (int y = 0; y < andPic->height(); ++y)
            for (int x = 0; x < andPic->width(); ++x) {
                const QRgb a = andPic->pixel(x, y) & 0xffffff;
                QVERIFY(a == 0 || a == 0xffffff);
                if (a == 0xffffff) QCOMPARE(orPic->pixel(x, y) & 0xffffff, 0u);
            }
    // The canvas lies over the whole window and lets the mouse through.
    QCOMPARE(canvas->geometry(), w->rect());
    QVERIFY(canvas->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Each tick moves 10 to the left, and a position below 1 becomes 800. From 799, tick 79 gives 9
// and tick 80 wraps. Later passes start at 800 and take 80 ticks, so they do land on 600, at ticks
// 100, 180, 260 and 340. Odd ticks draw frame 1.
void tst_sprite::path_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("frame1");  // the frame drawn by the last tick

    // First pass from 799: 789 ... 9, never exactly 600, stays in lane 120.
    QTest::newRow("first tick") << 1 << 789 << 120 << true;
    QTest::newRow("second tick") << 2 << 779 << 120 << false;
    QTest::newRow("first pass passes 609") << 19 << 609 << 120 << true;
    QTest::newRow("first pass passes 599") << 20 << 599 << 120 << false;
    QTest::newRow("first pass ends at 9") << 79 << 9 << 120 << true;
    QTest::newRow("below 1 wraps to 800") << 80 << 800 << 120 << false;
    QTest::newRow("second pass 610") << 99 << 610 << 120 << true;
    QTest::newRow("second pass 600 changes lane") << 100 << 600 << 230 << false;
    QTest::newRow("second pass 590") << 101 << 590 << 230 << true;
    QTest::newRow("second pass ends at 10") << 159 << 10 << 230 << true;
    QTest::newRow("from 10 to 800, not 0") << 160 << 800 << 230 << false;
    QTest::newRow("third pass 600 back to 120") << 180 << 600 << 120 << false;
    QTest::newRow("fourth pass starts") << 240 << 800 << 120 << false;
    QTest::newRow("fourth pass 600 to 230") << 260 << 600 << 230 << false;
    QTest::newRow("fifth pass 600 to 120") << 340 << 600 << 120 << false;
    QTest::newRow("fifth pass 590") << 341 << 590 << 120 << true;
}

void tst_sprite::path()
{
    QFETCH(int, ticks);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, frame1);

    frmSpelling* w = open();
    // For 341 ticks the count must be 1 + 241 / 80 = 4, with the division rounding down; below 100
    // ticks it must be 0.
    int laneChanges = 0;
    for (int i = 0; i < ticks; ++i) {
        // The lane is kept from before the tick, because the tick may change position and lane
        // together.
        const short lane = gSpriteY;
        w->Timer2_Timer();
        QVERIFY(gSpriteX >= 1 && gSpriteX <= 800);
        if (gSpriteY != lane) {
            ++laneChanges;
            QCOMPARE(gSpriteX, short(600));
        }
    }
    QCOMPARE(int(gSpriteX), x);
    QCOMPARE(int(gSpriteY), y);
    QCOMPARE(w->spriteFlip, frame1);
    // One change per pass after the first.
    QCOMPARE(laneChanges, ticks < 100 ? 0 : 1 + (ticks - 100) / 80);
}

void tst_sprite::windowComesBackUnderIt_data()
{
    QTest::addColumn<bool>("drawnWindow");  // the surface holds known pixels

    QTest::newRow("drawn window") << true;
    QTest::newRow("window's own controls") << false;
}

void tst_sprite::windowComesBackUnderIt()
{
    QFETCH(bool, drawnWindow);

    frmSpelling* w = open();
    SpriteCanvas* canvas = SpriteCanvasOf(w);
    QVERIFY(canvas);
    platform::Surface& dc = canvas->hDC;
    const QSize size = dc.size();
    // The loops below read rows 100 to 299 across the full width, so a smaller surface would be
    // read out of bounds.
    QVERIFY2(size.width() >= 700 && size.height() >= 300, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    if (drawnWindow) {
        // The window had already saved its background when this pattern goes in. Without saving
        // again, the first tick would put the old pixels back and the comparison would fail.
        dc.image() = Pattern(size);
        // Set-up saves what lies under the sprite's first place.
        platform::BitBlt(canvas->background, 0, 0, gSpriteWidth, gSpriteHeight, dc, gSpriteX, gSpriteY,
                         platform::SRCCOPY);
    }
    // A deep copy is needed, since the ticks go on painting into the surface's own image.
    const QImage before = dc.image().copy();

    // Over a wrap and a lane change: 70 to 110 ticks.
    for (int tick = 1; tick <= 110; ++tick) {
        w->Timer2_Timer();
        // Every tick is run, but up to 69 only every tenth is compared, which saves time. From 70
        // on each one is, covering the wrap at tick 80 and the lane change at tick 100.
        if (tick < 70 && tick % 10) continue;
        const QRect sprite(gSpriteX, gSpriteY, gSpriteWidth, gSpriteHeight);
        // The flag names the frame the last tick drew, so the pictures must be chosen after the
        // tick.
        const platform::Surface& andPic = w->spriteFlip ? canvas->Original : canvas->O1;
        const platform::Surface& orPic = w->spriteFlip ? canvas->Mask : canvas->m1;
        for (int y = 100; y < 300; ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb now = dc.pixel(x, y);
                // Outside the sprite's present place nothing may differ from the start, which also
                // proves that its previous place was put back.
                if (!sprite.contains(x, y)) {
                    if (now != before.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("tick %1: pixel %2,%3 not restored").arg(tick).arg(x).arg(y)));
                    continue;
                }
                const int sx = x - sprite.x(), sy = y - sprite.y();
                // Black in the AND picture marks the insect itself, where the OR colour is
                // expected at full opacity. Elsewhere in the rectangle the pattern must show, or
                // 0, a fully transparent pixel, when no pattern was drawn.
                const bool insect = (andPic.pixel(sx, sy) & 0xffffff) == 0;
                // Outside the insect's shape the window shows through: the
                // drawn pixels, or unknown ones where its own controls show.
                const QRgb expected = insect        ? 0xff000000u | (orPic.pixel(sx, sy) & 0xffffff)
                                      : drawnWindow ? before.pixel(x, y)
                                                    : 0u;
                if (now != expected)
                    QFAIL(qPrintable(QStringLiteral("tick %1: sprite pixel %2,%3 is %4, expected %5")
                                         .arg(tick).arg(x).arg(y).arg(now, 8, 16).arg(expected, 8, 16)));
            }
    }
}

// Five ticks take the sprite from 799 to 749 and leave the flag on frame 1. A flag carried over
// would make the next tick draw frame 2, so the last check catches that as well as a stale
// position.
void tst_sprite::everyLessonStartsAfresh()
{
    frmSpelling* w = open();
    for (int i = 0; i < 5; ++i) w->Timer2_Timer();
    QCOMPARE(gSpriteX, short(749));
    forms::UnloadSpelling();
    // No event loop runs between the two windows, so deletions that were put off are carried out
    // here, before the next window is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    QCOMPARE(gSpriteX, short(799));
    QCOMPARE(gSpriteY, short(120));
    w->Timer2_Timer();
    QCOMPARE(gSpriteX, short(789));
    QVERIFY(w->spriteFlip);  // frame 1 first
}

QTEST_MAIN(tst_sprite)
#include "tst_sprite.moc"
