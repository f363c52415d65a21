// The forms helpers every window leans on: message boxes (scripted, real,
// closed unanswered and unattended),
// a failure met at a handler's edge, skipping a failing step, and the test
// clock with the event-loop yield.
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace platform;

namespace {

// Runs act once on the real message box as soon as it is up, from the box's
// own event loop; the timer polls for it until then.
void onRealBox(QTimer& poll, std::function<void(QMessageBox*)> act)
{
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&poll, act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        act(box);
    });
    poll.start();
}

}  // namespace

class tst_forms_helpers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetAppTitle(QStringLiteral("TALVO")); }

    void titleDefaultsToTheProgram_data();
    void titleDefaultsToTheProgram();
    void realBoxAnswers_data();
    void realBoxAnswers();
    void unansweredBoxGivesSafeAnswer_data();
    void unansweredBoxGivesSafeAnswer();
    void unattendedBoxIsNotShown_data();
    void unattendedBoxIsNotShown();
    void handlerEdgeShowsTheFailure_data();
    void handlerEdgeShowsTheFailure();
    void resumeNextRunsTheRest();
    void testClockMovesOnlyWhenTold();
};

void tst_forms_helpers::titleDefaultsToTheProgram_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none given") << QString() << "TALVO";
    QTest::newRow("own title") << "Quintara Signin" << "Quintara Signin";
}

void tst_forms_helpers::titleDefaultsToTheProgram()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    testsupport::MsgBoxScript boxes;
    boxes.answer(vbNo);
    QCOMPARE(MsgBox("Stop?", vbYesNo | vbQuestion, given), int(vbNo));
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().title, shown);
    QCOMPARE(boxes.shown().first().style, vbYesNo | vbQuestion);
}

void tst_forms_helpers::realBoxAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK box, Enter") << int(vbOKOnly) << int(Qt::Key_Return) << int(vbOK);
    QTest::newRow("OK box, Escape") << int(vbOKOnly) << int(Qt::Key_Escape) << int(vbOK);
    QTest::newRow("OK/Cancel, Escape") << int(vbOKCancel) << int(Qt::Key_Escape) << int(vbCancel);
    QTest::newRow("Yes/No, Enter") << int(vbYesNo) << int(Qt::Key_Return) << int(vbYes);
}

void tst_forms_helpers::realBoxAnswers()
{
    // No responder: the real box comes up offscreen and a key answers it.
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(int, answer);
    QString title;
    QTimer poll;
    onRealBox(poll, [&](QMessageBox* box) {
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(MsgBox("Really?", style), answer);
    QCOMPARE(title, QString("TALVO"));
}

void tst_forms_helpers::unansweredBoxGivesSafeAnswer_data()
{
    // Ways a real box goes without a button pressed; each must give the
    // style's safe answer, never Yes or OK to a question.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    const struct {
        const char* name;
        int style;
        int answer;
    } styles[] = {{"Yes/No", vbYesNo | vbQuestion, vbNo}, {"OK/Cancel", vbOKCancel, vbCancel}, {"OK", vbOKOnly, vbOK}};
    for (const auto& st : styles)
        for (const char* way : {"hidden", "rejected", "close box", "unattended"})
            QTest::addRow("%s, %s", st.name, way) << st.style << QString::fromLatin1(way) << st.answer;
}

void tst_forms_helpers::unansweredBoxGivesSafeAnswer()
{
    QFETCH(int, style);
    QFETCH(QString, way);
    QFETCH(int, answer);
    QTimer poll;
    onRealBox(poll, [&](QMessageBox* box) {
        if (way == "hidden") box->hide();
        else if (way == "rejected") box->reject();
        else if (way == "close box") box->close();
        else SetMsgBoxesUnattended(true);
    });
    const int got = MsgBox("Delete it?", style);
    SetMsgBoxesUnattended(false);
    QCOMPARE(got, answer);
}

void tst_forms_helpers::unattendedBoxIsNotShown_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes/No") << int(vbYesNo) << int(vbNo);
    QTest::newRow("OK/Cancel") << int(vbOKCancel) << int(vbCancel);
    QTest::newRow("OK") << int(vbOKOnly) << int(vbOK);
}

void tst_forms_helpers::unattendedBoxIsNotShown()
{
    // Neither a box nor the responder: the safe answer at once, and the
    // title and text as one line on standard error.
    QFETCH(int, style);
    QFETCH(int, answer);
    testsupport::MsgBoxScript boxes;
    boxes.answer(vbYes);
    testsupport::StderrCapture err;
    SetMsgBoxesUnattended(true);
    const int got = MsgBox("grade must be\nentered", style, "Students");
    SetMsgBoxesUnattended(false);
    QCOMPARE(got, answer);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(err.text(), QByteArray("Students: grade must be entered\n"));
}

void tst_forms_helpers::handlerEdgeShowsTheFailure_data()
{
    QTest::addColumn<int>("kind");  // 0 none, 1 Failure, 2 DbError, 3 std::exception
    QTest::addColumn<QString>("description");
    QTest::newRow("no failure") << 0 << QString();
    QTest::newRow("failure") << 1 << "Disk not ready";
    QTest::newRow("database failure") << 2 << "Could not find file '/x/words.mdb'.";
    QTest::newRow("library exception") << 3 << "bad thing";
}

void tst_forms_helpers::handlerEdgeShowsTheFailure()
{
    QFETCH(int, kind);
    QFETCH(QString, description);
    testsupport::MsgBoxScript boxes;
    bool after = false;
    const bool ok = HandlerEdge([&] {
        if (kind == 1) throw Failure(71, description);
        if (kind == 2) throw DbError(DbError::kFileNotFound, description);
        if (kind == 3) throw std::runtime_error(description.toStdString());
        after = true;
    });
    QCOMPARE(ok, kind == 0);
    QCOMPARE(after, kind == 0);
    if (kind == 0) {
        QVERIFY(boxes.shown().isEmpty());
        return;
    }
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().prompt, description);
    QCOMPARE(boxes.shown().first().style, int(vbOKOnly));
    QCOMPARE(boxes.shown().first().title, QString("TALVO"));
}

void tst_forms_helpers::resumeNextRunsTheRest()
{
    testsupport::MsgBoxScript boxes;
    QStringList ran;
    ResumeNext({
        [&] { ran << "one"; },
        [&] { throw DbError(DbError::kLocked, "locked"); },
        [&] { ran << "three"; throw std::runtime_error("late"); },
        [&] { ran << "four"; },
    });
    QCOMPARE(ran, QStringList({"one", "three", "four"}));
    QVERIFY(boxes.shown().isEmpty());  // skipped in silence
}

void tst_forms_helpers::testClockMovesOnlyWhenTold()
{
    Clock::useTestClock(true);
    QCOMPARE(Clock::msecs(), qint64(0));
    Clock::advance(1500);
    QCOMPARE(Clock::msecs(), qint64(1500));
    DoEvents();
    QCOMPARE(Clock::msecs(), qint64(1500));
    Clock::setAdvanceOnYield(250);
    bool ticked = false;
    QTimer::singleShot(0, this, [&] { ticked = true; });
    DoEvents();
    QVERIFY(ticked);  // the yield ran the pending timer
    QCOMPARE(Clock::msecs(), qint64(1750));
    Clock::useTestClock(false);
    const qint64 real = Clock::msecs();
    QVERIFY(real >= 0);
    QVERIFY(Clock::msecs() >= real);  // the real clock never goes back
}

QTEST_MAIN(tst_forms_helpers)
#include "tst_forms_helpers.moc"
