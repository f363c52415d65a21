// The backdrop's bounce: the step rule on a table of positions, and the
// sprite drawn, erased and restarted on the window's surface.
#include "lesson/core/bounce.h"
#include "lesson/forms.h"
#include "lesson/frmBackdrop.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/raster.h"

#include <QPainter>
#include <QScreen>
#include <QtTest>

class tst_Backdrop : public QObject {
    Q_OBJECT
    const QRgb navy = QColor(0, 0, 128).rgb();
    // The star's centre pixel is never black or navy.
    bool spriteAt(frmBackdrop* b, int x, int y) { return b->hDC().pixel(x + 18, y + 19) != navy; }

private slots:
    void cleanup()
    {
        forms::ResetForTest();
        platform::DisplayModes::setBackend(nullptr);
        platform::Clock::useTestClock(false);
    }

    void bounce_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("nextStep");
        QTest::newRow("start") << 0 << 15 << 800 << 15 << 15;
        QTest::newRow("right edge turns") << 780 << 15 << 800 << 765 << -15;
        QTest::newRow("centre just inside") << 765 << 15 << 800 << 780 << 15;
        QTest::newRow("left edge reaches 0") << 15 << -15 << 800 << 0 << -15;
        QTest::newRow("left edge turns") << 0 << -15 << 800 << 15 << 15;
        QTest::newRow("beyond a shrunken bound") << 900 << 15 << 600 << 885 << -15;
        QTest::newRow("still beyond, moving back") << 885 << -15 << 600 << 870 << -15;
        QTest::newRow("bound below half the sprite") << 0 << 15 << 5 << -15 << -15;
        QTest::newRow("16-bit floor") << -32760 << -15 << -32768 << -32768 << -15;
    }
    void bounce()
    {
        QFETCH(int, position);
        QFETCH(int, step);
        QFETCH(int, bound);
        QFETCH(int, next);
        QFETCH(int, nextStep);
        const lesson::BounceAxis r = lesson::BounceStep({short(position), short(step)}, 36, short(bound));
        QCOMPARE(int(r.position), next);
        QCOMPARE(int(r.step), nextStep);
    }

    void animatesOnTheWindow()
    {
        frmBackdrop* b = forms::Backdrop();
        QVERIFY(b->isVisible());
        QVERIFY(b->tmrBounce->isActive());
        QCOMPARE(b->tmrBounce->interval(), 100);
        QCOMPARE(b->bounceWidth, short(36));
        QCOMPARE(b->bounceMaxX, short(b->width()));
        for (int i = 0; i < 3; ++i) b->tmrBounce_Timer();
        QCOMPARE(b->bounceX, short(45));
        QCOMPARE(b->bounceY, short(45));
        QVERIFY(spriteAt(b, 45, 45));
        QVERIFY(!spriteAt(b, 30, 30));  // the old place is restored
        QCOMPARE(b->hDC().pixel(30 + 18, 30 + 19), navy);

        b->Form_LostFocus();  // erased once; the timer keeps running
        QVERIFY(!spriteAt(b, 45, 45));
        QVERIFY(b->tmrBounce->isActive());

        b->tmrBounce->stop();  // as a sign-in does
        b->Form_GotFocus();    // restarts from the corner
        QVERIFY(b->tmrBounce->isActive());
        QCOMPARE(b->bounceX, short(0));
        QCOMPARE(b->bounceDX, short(15));
        b->tmrBounce_Timer();
        QVERIFY(spriteAt(b, 15, 15));
    }

    // The scene is painted the fast way for an opaque picture: the same
    // pixels as the controls draw on an ordinary picture, with the text shown
    // and hidden.
    void sceneIsWhatItsControlsDraw()
    {
        frmBackdrop* b = forms::Backdrop();
        b->tmrBounce->stop();
        for (bool text : {true, false}) {
            b->lblLoading->setVisible(text);
            b->Refresh();
            QImage expected(b->size(), QImage::Format_ARGB32);
            expected.fill(QColor(navy));
            QPainter p(&expected);
            for (QWidget* control : {static_cast<QWidget*>(b->Image1), static_cast<QWidget*>(b->lblLoading)})
                if (control->isVisibleTo(b->scene)) control->render(&p, control->pos(), QRegion(), QWidget::DrawChildren);
            p.end();
            QVERIFY(b->hDC().image() == expected);
        }
    }

    // The sprite passes over the loading text, the text is hidden (as the
    // sign-in window does), and the sprite moves on: no piece of the text
    // may come back where the sprite was.
    void hiddenLabelLeavesNoTrace()
    {
        frmBackdrop* b = forms::Backdrop();
        b->tmrBounce->stop();
        QVERIFY(b->lblLoading->isVisibleTo(b->scene));
        const QRect text = b->lblLoading->geometry();
        auto overText = [&] {
            const QRect under(b->bounceX, b->bounceY, b->bounceWidth, b->bounceHeight);
            for (int y = 0; y < b->bounceHeight; ++y)
                for (int x = 0; x < b->bounceWidth; ++x)
                    if (text.contains(under.topLeft() + QPoint(x, y)) && b->picCopy.pixel(x, y) != navy) return true;
            return false;
        };
        int ticks = 0;
        while (!overText() && ticks < 200) {
            b->tmrBounce_Timer();
            ++ticks;
        }
        QVERIFY2(overText(), "the sprite never passed over the loading text");
        QCoreApplication::processEvents();  // the sprite is on the screen

        b->lblLoading->hide();
        // What the window shows is its fresh scene: neither the text nor the
        // sprite of a moment ago stays on the screen.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage shown = b->screen()->grabWindow(b->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), b->hDC().size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != b->hDC().pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("the screen differs from the scene at %1, %2").arg(x).arg(y)));
        const QImage clean = b->hDC().image().copy();
        for (int i = 0; i < 3; ++i) b->tmrBounce_Timer();
        const QRect sprite(b->bounceX, b->bounceY, b->bounceWidth, b->bounceHeight);
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (!sprite.contains(x, y) && b->hDC().pixel(x, y) != clean.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("a trace of the text at %1, %2").arg(x).arg(y)));
    }

    // Back from minimised, the window shows neither the sprite of the moment
    // it was minimised nor a piece of the desktop.
    void restoredWindowIsClean()
    {
        auto table = std::make_shared<platform::DisplayTable>();
        table->size = QSize(640, 480);
        platform::DisplayModes::setBackend(table);
        frmBackdrop* b = forms::Backdrop();
        for (int i = 0; i < 4; ++i) b->tmrBounce_Timer();  // at 60, 60 on the window
        b->setWindowState(Qt::WindowMinimized);
        for (int i = 0; i < 2; ++i) b->tmrBounce_Timer();  // at 90, 90 on the desktop
        b->setWindowState(Qt::WindowMaximized);
        QVERIFY(!spriteAt(b, 60, 60));
        b->tmrBounce_Timer();
        QCOMPARE(b->bounceX, short(105));
        QVERIFY(spriteAt(b, 105, 105));
        for (int y = 90; y < 90 + 36; ++y)
            for (int x = 90; x < 90 + 36; ++x)
                if (!QRect(105, 105, 36, 36).contains(x, y) && b->hDC().pixel(x, y) != navy)
                    QFAIL(qPrintable(QStringLiteral("a foreign pixel at %1, %2").arg(x).arg(y)));
    }

    void minimisedBouncesOverTheDesktop()
    {
        auto table = std::make_shared<platform::DisplayTable>();
        table->size = QSize(640, 480);
        platform::DisplayModes::setBackend(table);
        frmBackdrop* b = forms::Backdrop();
        b->tmrBounce_Timer();
        b->setWindowState(Qt::WindowMinimized);
        QCOMPARE(b->bounceMaxX, short(640));
        QCOMPARE(b->bounceMaxY, short(480));
        b->tmrBounce_Timer();
        const QRect shown = platform::DesktopShownRect();
        QVERIFY(!shown.isEmpty());
        QVERIFY(QRect(30, 30, 36, 36).contains(shown));
        b->setWindowState(Qt::WindowMaximized);
        QVERIFY(platform::DesktopShownRect().isEmpty());  // the last desktop sprite is erased
        QCOMPARE(b->bounceX, short(30));
    }

    void unloadWaitsFourSeconds()
    {
        platform::Clock::useTestClock(true);
        platform::Clock::setAdvanceOnYield(100);
        forms::Backdrop();
        const qint64 start = platform::Clock::msecs();
        forms::UnloadBackdrop();
        QVERIFY(platform::Clock::msecs() - start >= 4000);
        QVERIFY(!forms::BackdropLoaded());
    }
};

QTEST_MAIN(tst_Backdrop)
#include "tst_backdrop.moc"
