// The screen test and the mode switch on a table of display modes: which
// mode is chosen and which message reports the outcome.
#include "lesson/frmScreen.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QtTest>

using namespace platform;

// Runs the screen code against a table held in memory, so the machine's real display is not
// switched. A test fills the table, calls the code, then reads the recorded changes and message
// boxes.
class tst_Display : public QObject {
    Q_OBJECT
    std::shared_ptr<DisplayTable> table_;

private slots:
    // Qt Test calls this before each test and each data row, so modes and recorded changes do not
    // carry over. The pointer is shared with DisplayModes, which lets a test go on filling the
    // table after it was installed.
    void init()
    {
        table_ = std::make_shared<DisplayTable>();
        DisplayModes::setBackend(table_);
    }
    // A null backend brings the real display back.
    void cleanup() { DisplayModes::setBackend(nullptr); }

    void screenIsLargeEnough_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        // The limit is inclusive in both directions: 800x600 passes, and one pixel less in either
        // the height or the width fails.
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("800x599") << QSize(800, 599) << false;
        QTest::newRow("799x600") << QSize(799, 600) << false;
        QTest::newRow("640x480") << QSize(640, 480) << false;
    }
    void screenIsLargeEnough()
    {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        table_->size = size;
        QCOMPARE(modGetSR::ScreenIsLargeEnough(), large);
    }

    void outcome_data()
    {
        QTest::addColumn<QList<int>>("depths");  // the 800x600 modes offered, in order
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The 8-bit mode stands between two others, so taking simply the first 800x600 mode would
        // be noticed.
        const QList<int> with8{32, 8, 16};
        // Without an 8-bit mode no change is tried, so the result 0 in this row and the next is
        // not used; the message comes from the failed search.
        QTest::newRow("no 8-bit mode") << QList<int>{16, 32} << 0 << "The graphics mode is not supported"
                                       << int(vbCritical);
        QTest::newRow("no modes at all") << QList<int>{} << 0 << "The graphics mode is not supported"
                                         << int(vbCritical);
        QTest::newRow("bad flags") << with8 << -4 << "An invalid set of flags was passed in" << int(vbCritical);
        QTest::newRow("registry") << with8 << -3 << "Unable to write settings to the registry" << int(vbCritical);
        QTest::newRow("bad mode") << with8 << -2 << "The graphics mode is not supported" << int(vbCritical);
        QTest::newRow("driver failed") << with8 << -1 << "The display driver failed the specified graphics mode"
                                       << int(vbCritical);
        QTest::newRow("success") << with8 << 0 << "The display settings change was successful"
                                 << int(vbInformation);
        QTest::newRow("restart") << with8 << 1
                                 << "The computer must be restarted in order for the graphics mode to work"
                                 << int(vbQuestion);
        // A result without a message of its own shows no box. The empty text is what tells
        // outcome() to expect none.
        QTest::newRow("other result") << with8 << 7 << QString() << 0;
    }
    void outcome()
    {
        QFETCH(QList<int>, depths);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The depth fits here but the size does not, so this first entry has to be passed over.
        table_->table = {{640, 480, 8, 60}};
        for (int d : depths) table_->table.append({800, 600, d, 60});
        // Same size and depth at 75 instead of 60. The frequency check below expects 60, so the
        // search must stop at the first match.
        if (depths.contains(8)) table_->table.append({800, 600, 8, 75});  // a later match never wins
        table_->result = result;
        testsupport::MsgBoxScript boxes;
        modDynamicChange::ChangeScreenMode(800, 600, 8);

        if (depths.contains(8)) {
            QCOMPARE(table_->changes.size(), 1);
            QCOMPARE(table_->changes.first().dmBitsPerPel, 8);
            QCOMPARE(table_->changes.first().dmDisplayFrequency, 60);
        } else {
            // With no match the mode switch must not be attempted at all, not merely fail.
            QVERIFY(table_->changes.isEmpty());
        }
        if (message.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            // Leaves here because first() below may not be called on an empty list.
            return;
        }
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().prompt, message);
        QCOMPARE(boxes.shown().first().style, int(vbOKOnly) | icon);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("TALVO"));
    }

    void noMatchChangesNothing()
    {
        // Each mode misses in one respect: the first two in depth, the third in size. None may be
        // taken as a near enough match.
        table_->table = {{800, 600, 16, 60}, {800, 600, 32, 60}, {1024, 768, 8, 60}};
        testsupport::MsgBoxScript boxes;
        modDynamicChange::ChangeScreenMode(800, 600, 8);
        QVERIFY(table_->changes.isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().prompt, QStringLiteral("The graphics mode is not supported"));
        QCOMPARE(boxes.shown().first().style, int(vbCritical));
    }

    // Without an X display (offscreen) the real display offers no modes.
    void realDisplayOffscreen()
    {
        // Drops the table that init() installed, so the calls below reach the real display code.
        DisplayModes::setBackend(nullptr);
        DisplayMode m;
        // Index 0 is the first mode, so a false here means that the list is empty.
        QVERIFY(!DisplayModes::EnumDisplaySettings(0, m));
        // The size does not come from the mode list: it has to be valid even though no modes are
        // offered.
        QVERIFY(DisplayModes::ScreenSize().isValid());
    }
};

QTEST_MAIN(tst_Display)
#include "tst_display.moc"
