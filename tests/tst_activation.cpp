// The activation tracker's view of the system's focus changes: between two
// tracked windows, and for a window hidden before the change arrives.
#include "platform/activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

using platform::ActivationTracker;

class tst_Activation : public QObject {
    Q_OBJECT
private slots:
    void focusChange_data()
    {
        QTest::addColumn<bool>("hiddenFirst");
        QTest::addColumn<bool>("activated");
        QTest::newRow("to a shown window") << false << true;
        // As a window unloading during another one's wait: the focus the
        // system gave it before it was hidden reaches the program late.
        QTest::newRow("to a window hidden since") << true << false;
    }
    void focusChange()
    {
        QFETCH(bool, hiddenFirst);
        QFETCH(bool, activated);
        QStringList calls;
        QWidget first, second;
        ActivationTracker::track(&first, [&] { calls << "first on"; }, [&] { calls << "first off"; });
        ActivationTracker::track(&second, [&] { calls << "second on"; }, [&] { calls << "second off"; });
        second.setAttribute(Qt::WA_ShowWithoutActivating);
        second.show();
        first.show();
        ActivationTracker::activateNow(&first);
        QCOMPARE(calls, QStringList{"first on"});
        // The system's own word that the first window has the focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), first.windowHandle());
        QCOMPARE(ActivationTracker::active(), &first);
        calls.clear();

        QWindow* handle = second.windowHandle();
        QVERIFY(handle);
        if (hiddenFirst) second.hide();
        emit qGuiApp->focusWindowChanged(handle);
        QCOMPARE(ActivationTracker::active(), activated ? &second : &first);
        QCOMPARE(calls, activated ? (QStringList{"first off", "second on"}) : QStringList());
        ActivationTracker::untrack(&first);
        ActivationTracker::untrack(&second);
    }
};

QTEST_MAIN(tst_Activation)
#include "tst_activation.moc"
