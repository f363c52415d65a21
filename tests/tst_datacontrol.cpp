// The bound data view on the sample student table: what it writes back and
// when, Validate's refusals, the arrows, the window's close and failures.
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using platform::DataControl;
using platform::DbError;
using platform::RecordView;
using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

// A window with a view over the students, ordered by id, and three boxes.
struct StudentWindow {
    // Qt parent of the three boxes and the view, so the raw pointers below stay valid only as long
    // as this member does.
    QWidget window;
    DataControl* dat;
    QLineEdit* first;
    QLineEdit* age;
    QLineEdit* id;
    // One entry for each Validate signal, in order. The action is noted before any refusal, so
    // refused attempts are counted too.
    QList<int> validated;  // the actions Validate saw
    // The save flag as it arrived with each Validate, at the same index as in validated. It is
    // true when typed changes are waiting to be written.
    QList<bool> saves;
    int repositions = 0;
    bool refuse = false;

    // Opens the sample table, so a ContentFolder has to exist before this is built. The order
    // matters: boxes are bound and signals connected before Refresh, so the opening itself already
    // fills the boxes and counts as one Reposition.
    StudentWindow()
    {
        auto* column = new QVBoxLayout(&window);
        dat = new DataControl(&window);
        first = new QLineEdit(&window);
        age = new QLineEdit(&window);
        id = new QLineEdit(&window);
        id->setReadOnly(true);
        column->addWidget(first);
        column->addWidget(age);
        column->addWidget(id);
        column->addWidget(dat);
        dat->setDatabaseName(QStringLiteral("orlendy.mdb"));
        // The fixed order gives the tests their positions: Anna (id 1) at 0, Ben (id 2) at 1,
        // Carlos (id 3) at 2.
        dat->setRecordSource(QStringLiteral("SELECT * FROM Ravelkin ORDER BY StudentID"));
        dat->bind(first, QStringLiteral("FirstName"));
        dat->bind(age, QStringLiteral("Age"));
        dat->bind(id, QStringLiteral("StudentID"));
        // Both arguments are references, because the handler answers by changing them: setting
        // action to ActionCancel is how a test refuses.
        QObject::connect(dat, &DataControl::Validate, [this](int& action, bool& save) {
            validated.append(action);
            saves.append(save);
            if (refuse) action = DataControl::ActionCancel;
        });
        QObject::connect(dat, &DataControl::Reposition, [this] { ++repositions; });
        dat->Refresh();
    }
    // Counts from 0. It goes through the open record view, so it may be called only after Refresh
    // has succeeded.
    int position() const { return dat->Recordset()->AbsolutePosition(); }
};

// Reads the table through the test's own connection rather than through the view, so it shows what
// was really written and not what a box displays.
QString firstNameOf(Sql& sql, int id)
{
    return sql.value(QStringLiteral("SELECT FirstName FROM Ravelkin WHERE StudentID = ?"), {id}).toString();
}

}  // namespace

// Each test builds its own ContentFolder and expects the sample rows untouched, so no test depends
// on another's writes. Qt Test runs a slot once for each row of the _data slot that bears its
// name, which gives each way of leaving a row a new window.
class TestDataControl : public QObject {
    Q_OBJECT

private slots:
    void showsTheRowAndFollowsTheArrows();
    void leavingWritesOnlyWhatChanged_data();
    void leavingWritesOnlyWhatChanged();
    void refusedValidateKeepsTheRow_data();
    void refusedValidateKeepsTheRow();
    void addNewWritesTheNewRowOnUpdate();
    void leavingANewRowSavesOrDropsIt();
    void failedWriteOnAnArrowIsReported_data();
    void failedWriteOnAnArrowIsReported();
    void failedUpdateKeepsTheEdit();
    void closeOfTheWindowWritesOrStaysOpen();
    void updateRecordSkipsValidateAndUpdateControlsDiscards();
    void queryWithParametersAndRefresh();
    void aValueLongerThanTheBoxIsNotCut();
    void checkBoxAndStoredForm();
    void editModeIsTheRecordViewsOwn();
};

void TestDataControl::showsTheRowAndFollowsTheArrows()
{
    ContentFolder folder(false);
    StudentWindow w;
    QCOMPARE(w.first->text(), QStringLiteral("Anna"));
    QCOMPARE(w.age->text(), QStringLiteral("6"));
    // This one comes from the Refresh in the StudentWindow constructor.
    QCOMPARE(w.repositions, 1);

    w.dat->nextButton()->click();
    QCOMPARE(w.first->text(), QStringLiteral("Ben"));
    w.dat->lastButton()->click();
    QCOMPARE(w.first->text(), QStringLiteral("Carlos"));
    // The arrows stay on the rows at either end.
    w.dat->nextButton()->click();
    QCOMPARE(w.first->text(), QStringLiteral("Carlos"));
    QCOMPARE(w.position(), 2);
    w.dat->firstButton()->click();
    w.dat->previousButton()->click();
    QCOMPARE(w.first->text(), QStringLiteral("Anna"));
    QCOMPARE(w.position(), 0);
    // One for the opening and one for each of the five clicks. The Next on the last row and the
    // Previous on the first row are counted too, although the row shown does not change.
    QCOMPARE(w.repositions, 6);
    // Validate is asked before each arrow move, even when nothing was typed and even at the ends.
    // The opening Refresh is not in the list.
    QCOMPARE(w.validated, (QList<int>{DataControl::ActionMoveNext, DataControl::ActionMoveLast,
                                      DataControl::ActionMoveNext, DataControl::ActionMoveFirst,
                                      DataControl::ActionMovePrevious}));

    // Text that looks like markup has to come back from the caption character for character.
    w.dat->setCaption(QStringLiteral("<b>x</b>"));
    QCOMPARE(w.dat->caption(), QStringLiteral("<b>x</b>"));
}

void TestDataControl::leavingWritesOnlyWhatChanged_data()
{
    QTest::addColumn<int>("how");  // 0 arrow, 1 MoveLast by code, 2 Refresh, 3 Close
    QTest::newRow("arrow") << 0;
    QTest::newRow("move by code") << 1;
    QTest::newRow("refresh") << 2;
    QTest::newRow("close") << 3;
}

void TestDataControl::leavingWritesOnlyWhatChanged()
{
    QFETCH(int, how);
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    // Another program changes the age behind the view: a row written back
    // with only the typed name keeps that age.
    StudentWindow w;
    // The view was filled before this, so its age box still reads 6 while the table now holds 9.
    // Writing back all the boxes would bring the 6 back.
    sql.run(QStringLiteral("UPDATE Ravelkin SET Age = 9 WHERE StudentID = 1"));
    // The quotes and the semicolon would end a text literal if the value were pasted into the
    // statement. It has to be stored exactly as typed.
    w.first->setText(QStringLiteral("Annie O'Neil\"; DROP TABLE x"));
    // All four ways of leaving the row must end in the same write. The calls by code also report
    // success, while a click has no result to check.
    switch (how) {
    case 0: w.dat->nextButton()->click(); break;
    case 1: QVERIFY(w.dat->MoveLast()); break;
    case 2: QVERIFY(w.dat->Refresh()); break;
    default: QVERIFY(w.dat->Close()); break;
    }
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Annie O'Neil\"; DROP TABLE x"));
    QCOMPARE(sql.value(QStringLiteral("SELECT Age FROM Ravelkin WHERE StudentID = 1")).toInt(), 9);
    // Entry 0 belongs to the first Validate, raised by the leave above; the typed name made its
    // save flag true.
    QCOMPARE(w.saves.value(0), true);
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));

    // Leaving again with nothing typed writes nothing.
    sql.run(QStringLiteral("UPDATE Ravelkin SET FirstName = 'Zed'"));
    // Brings the view back to the first row whichever branch ran, so that the next move leaves
    // that row with nothing typed. If the boxes were written regardless, the older name would
    // replace Zed.
    w.dat->MoveFirst();
    w.dat->MoveNext();
    QCOMPARE(w.saves.last(), false);
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Zed"));
}

void TestDataControl::refusedValidateKeepsTheRow_data()
{
    QTest::addColumn<int>("how");  // 0 arrow, 1 MoveNext by code, 2 Refresh, 3 Close, 4 Update
    QTest::newRow("arrow") << 0;
    QTest::newRow("move by code") << 1;
    QTest::newRow("refresh") << 2;
    QTest::newRow("close") << 3;
    QTest::newRow("update") << 4;
}

void TestDataControl::refusedValidateKeepsTheRow()
{
    QFETCH(int, how);
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    // Starts on Ben, the middle row, so that a move that slipped past the refusal would show as a
    // position other than 1.
    w.dat->MoveNext();
    w.refuse = true;
    w.first->setText(QStringLiteral("Typed"));
    bool done = false;  // an arrow tells nothing: only the row shows it
    switch (how) {
    case 0: w.dat->nextButton()->click(); break;
    case 1: done = w.dat->MoveNext(); break;
    case 2: done = w.dat->Refresh(); break;
    case 3: done = w.dat->Close(); break;
    default:
        // Update needs an edit in progress, so this case starts one itself. The other cases leave
        // the row with only typed text in the box.
        w.dat->Edit();
        done = w.dat->Update();
        // A refused Update does not end the edit: it can be tried again or cancelled, as is done
        // next.
        QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditInProgress));
        w.dat->CancelUpdate();
        break;
    }
    // The arrow case never assigns done, so there this check passes by itself and the position and
    // texts below do the work.
    QVERIFY(!done);
    QCOMPARE(w.position(), 1);
    // CancelUpdate in the update case puts the stored name back in the box. In the other four
    // cases the refusal leaves the typed text standing.
    QCOMPARE(w.first->text(), how == 4 ? QStringLiteral("Ben") : QStringLiteral("Typed"));
    QCOMPARE(firstNameOf(sql, 2), QStringLiteral("Ben"));
}

void TestDataControl::addNewWritesTheNewRowOnUpdate()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    w.dat->MoveNext();
    // Later counts are relative to this, so they do not depend on how many repositions the opening
    // and the first move made.
    const int before = w.repositions;
    w.dat->AddNew();
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditAdd));
    QCOMPARE(w.first->text(), QString());
    QCOMPARE(w.id->text(), QString());
    // Going to the blank new row is reported as a reposition. The return to Ben after Update is
    // the second one, hence before + 2 further down.
    QCOMPARE(w.repositions, before + 1);
    w.first->setText(QStringLiteral("Dora"));
    QVERIFY(w.dat->Update());
    QCOMPARE(w.validated.last(), int(DataControl::ActionUpdate));
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    // Back on the row shown before, and the new row counts.
    QCOMPARE(w.first->text(), QStringLiteral("Ben"));
    // The three sample rows and Dora.
    QCOMPARE(w.dat->Recordset()->RecordCount(), 4);
    QCOMPARE(w.repositions, before + 2);
    const auto rows = sql.rows(QStringLiteral("SELECT * FROM Ravelkin WHERE FirstName = 'Dora'"));
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0]["Age"].isNull());  // an empty box writes nothing
    // The id box was left blank, so the key comes from the database. Ids 1 to 3 are taken by the
    // sample rows.
    QVERIFY(rows[0]["StudentID"].toInt() > 3);

    // Cancel of a new row shows the row before it again.
    w.dat->AddNew();
    w.first->setText(QStringLiteral("Eve"));
    w.dat->CancelUpdate();
    QCOMPARE(w.first->text(), QStringLiteral("Ben"));
    // Still the three sample rows and Dora: the cancelled Eve never reached the table.
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM Ravelkin")).toInt(), 4);
}

void TestDataControl::leavingANewRowSavesOrDropsIt()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    // A new row with something typed is saved by a move; one left empty is dropped.
    w.dat->AddNew();
    w.first->setText(QStringLiteral("Dora"));
    // The click saves the pending row first and then moves. Dora has the highest id, so the last
    // row shown afterwards is the one just saved.
    w.dat->lastButton()->click();
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM Ravelkin WHERE FirstName = 'Dora'")).toInt(), 1);
    QCOMPARE(w.first->text(), QStringLiteral("Dora"));

    w.dat->AddNew();
    // Nothing was typed into this new row, so Close succeeds with save false and drops it. The
    // count below stays at 4, the three sample rows and Dora.
    QVERIFY(w.dat->Close());
    QCOMPARE(w.saves.last(), false);
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM Ravelkin")).toInt(), 4);
}

void TestDataControl::failedWriteOnAnArrowIsReported_data()
{
    QTest::addColumn<bool>("handled");
    QTest::newRow("message box") << false;
    QTest::newRow("taken over by the Error handler") << true;
}

// A click has no caller that could catch an exception, so a failed write goes to the Error signal
// first, and to a message box only if no handler takes it over.
void TestDataControl::failedWriteOnAnArrowIsReported()
{
    QFETCH(bool, handled);
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    MsgBoxScript boxes;
    StudentWindow w;
    QList<int> errors;
    // Setting h to true tells the view that the failure was dealt with, which suppresses the
    // message box.
    QObject::connect(w.dat, &DataControl::Error, [&](const DbError& e, bool& h) {
        errors.append(e.number());
        h = handled;
    });
    w.first->setText(QStringLiteral("Annette"));
    // Age takes a number, so "ab" cannot be converted. The name typed beside it is valid, which
    // lets the test see that a row is written whole or not at all.
    w.age->setText(QStringLiteral("ab"));
    w.dat->nextButton()->click();
    QCOMPARE(errors, QList<int>{DbError::kConversionError});
    QCOMPARE(boxes.shown().size(), handled ? 0 : 1);
    if (!handled) QVERIFY(boxes.shown()[0].prompt.contains(QLatin1String("'ab'")));
    // Nothing moved, nothing was written, and the typed values stay for mending.
    QCOMPARE(w.position(), 0);
    // The edit that was started for the write is not left open, although the user pressed nothing
    // to cancel it.
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(w.age->text(), QStringLiteral("ab"));
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Anna"));

    // Moves by code throw instead.
    QVERIFY_THROWS_EXCEPTION(DbError, w.dat->MoveNext());
    // With the age corrected the same arrow works: both typed values are written and the view goes
    // on to Ben. The name did not have to be typed again.
    w.age->setText(QStringLiteral("7"));
    w.dat->nextButton()->click();
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Annette"));
    QCOMPARE(w.first->text(), QStringLiteral("Ben"));
}

void TestDataControl::failedUpdateKeepsTheEdit()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    w.dat->AddNew();
    w.first->setText(QStringLiteral("Dora"));
    w.age->setText(QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(DbError, w.dat->Update());
    // The failed Update leaves the new row pending with its typed values, so correcting the one
    // box and calling Update again is enough. A second AddNew would lose the name.
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditAdd));
    w.age->setText(QStringLiteral("8"));
    QVERIFY(w.dat->Update());
    QCOMPARE(sql.value(QStringLiteral("SELECT Age FROM Ravelkin WHERE FirstName = 'Dora'")).toInt(), 8);
}

void TestDataControl::closeOfTheWindowWritesOrStaysOpen()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    MsgBoxScript boxes;
    {
        // The inner block destroys the window and its view before the table is checked below, so
        // the values found there do not depend on an open view.
        StudentWindow w;
        w.window.show();
        w.refuse = true;
        w.first->setText(QStringLiteral("Typed"));
        // close() returns false when the close event is refused. The refusal by Validate has to
        // reach the window itself, not only the view.
        QVERIFY(!w.window.close());
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.validated.last(), int(DataControl::ActionClose));

        // A write that fails as the window closes is shown, and the window stays.
        w.refuse = false;
        w.age->setText(QStringLiteral("zz"));
        QVERIFY(!w.window.close());
        // Only the failed write shows a box. The refusal before it was silent, so the count is 1
        // and not 2.
        QCOMPARE(boxes.shown().size(), 1);

        w.age->setText(QStringLiteral("5"));
        QVERIFY(w.window.close());
    }
    // The name was typed before both failed attempts and was kept through them. It is written
    // together with the corrected age.
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Typed"));
    QCOMPARE(sql.value(QStringLiteral("SELECT Age FROM Ravelkin WHERE StudentID = 1")).toInt(), 5);
}

void TestDataControl::updateRecordSkipsValidateAndUpdateControlsDiscards()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    // Any Validate raised from here on would be refused, so the write below can succeed only if
    // UpdateRecord does not ask.
    w.refuse = true;
    w.first->setText(QStringLiteral("Saved"));
    w.dat->Edit();
    w.dat->UpdateRecord();
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Saved"));
    QVERIFY(w.validated.isEmpty());

    w.first->setText(QStringLiteral("Thrown away"));
    // Fills the boxes from the record again. The record already holds "Saved" from the
    // UpdateRecord above, and the discarded text no longer counts as a change.
    w.dat->UpdateControls();
    QCOMPARE(w.first->text(), QStringLiteral("Saved"));
    QVERIFY(!w.dat->DataChanged());

    // Without an edit of its own started, UpdateRecord starts one.
    w.first->setText(QStringLiteral("Again"));
    w.dat->UpdateRecord();
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Again"));

    // After a delete there is no row to write into.
    w.refuse = false;
    w.dat->MoveLast();
    w.dat->Delete();
    w.first->setText(QStringLiteral("Ghost"));
    // The view still stands where Carlos was deleted. The call has to pass without an error and
    // without adding a row for the typed text.
    w.dat->UpdateRecord();
    // From the deleted last row the previous one is Ben, and the move must not try to save "Ghost"
    // on its way.
    QVERIFY(w.dat->MovePrevious());
    QCOMPARE(w.first->text(), QStringLiteral("Ben"));
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM Ravelkin WHERE FirstName = 'Ghost'")).toInt(), 0);
}

void TestDataControl::queryWithParametersAndRefresh()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    StudentWindow w;
    w.dat->setVisible(false);  // a view without its navigator works the same
    w.first->setText(QStringLiteral("Anne"));
    // The new source takes effect only at Refresh. The name is passed as a parameter, so its quote
    // and dashes are compared as plain text; no student has that name, and the result is empty.
    w.dat->setRecordSource(QStringLiteral("SELECT * FROM Ravelkin WHERE FirstName = ?"), {QStringLiteral("Ben')--")});
    QVERIFY(w.dat->Refresh());
    // The typed name was written before the query ran again.
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Anne"));
    QVERIFY(w.dat->Recordset()->Eof());
    // With no current row the bound boxes are blanked instead of keeping the last row's text.
    QCOMPARE(w.first->text(), QString());

    w.dat->setRecordSource(QStringLiteral("SELECT * FROM Ravelkin WHERE StudentID = ?"), {3});
    QVERIFY(w.dat->Refresh());
    QCOMPARE(w.first->text(), QStringLiteral("Carlos"));
    QCOMPARE(w.id->text(), QStringLiteral("3"));

    // A source that cannot open throws and keeps the view open before.
    w.dat->setRecordSource(QStringLiteral("nosuchtable"));
    QVERIFY_THROWS_EXCEPTION(DbError, w.dat->Refresh());
    QCOMPARE(w.first->text(), QStringLiteral("Carlos"));
    QVERIFY(w.dat->Recordset());
}

void TestDataControl::aValueLongerThanTheBoxIsNotCut()
{
    ContentFolder folder(false);
    Sql sql(folder.file("orlendy.mdb"));
    sql.run(QStringLiteral("UPDATE Ravelkin SET FirstName = 'Bartholomew' WHERE StudentID = 1"));
    StudentWindow w;
    w.first->setMaxLength(4);
    // Loads the name of eleven letters into a box that holds four, so it reads "Bart". The view
    // must compare with what the box was able to show: compared with the full name, "Bart" would
    // look typed and the arrow would write it.
    w.dat->UpdateControls();
    QCOMPARE(w.first->text(), QStringLiteral("Bart"));
    w.dat->nextButton()->click();
    QCOMPARE(firstNameOf(sql, 1), QStringLiteral("Bartholomew"));
}

void TestDataControl::checkBoxAndStoredForm()
{
    ContentFolder folder(false);
    Sql sql(folder.file("words.mdb"));
    QWidget window;
    auto* word = new QLineEdit(&window);
    auto* usable = new QCheckBox(&window);
    auto* dat = new DataControl(&window);
    dat->setDatabaseName(QStringLiteral("words.mdb"));
    // A bare table name is accepted as a source as well as a SELECT.
    dat->setRecordSource(QStringLiteral("words"));
    // The third argument turns the typed text into the form to be stored: "ZEBRA" in the box
    // becomes "zebra" in the table.
    dat->bind(word, QStringLiteral("word"), [](const QString& typed) { return typed.toLower(); });
    dat->bind(usable, QStringLiteral("usable"));
    QVERIFY(dat->Refresh());
    const QString first = word->text();
    const bool wasUsable = usable->isChecked();
    QCOMPARE(wasUsable, sql.value(QStringLiteral("SELECT usable FROM words WHERE word = ?"), {first}).toInt() != 0);
    // Flipping the state read from the table makes this a real change whatever the first word's
    // value is.
    usable->setChecked(!wasUsable);
    word->setText(QStringLiteral("ZEBRA"));
    dat->nextButton()->click();
    // The expected value is the opposite of the one loaded, as a number: 0 if the box was checked
    // at first, otherwise 1.
    QCOMPARE(sql.value(QStringLiteral("SELECT usable FROM words WHERE word = 'zebra'")).toInt(), wasUsable ? 0 : 1);
    QCOMPARE(sql.value(QStringLiteral("SELECT word FROM words WHERE word = 'zebra'")).toString(), QStringLiteral("zebra"));
}

void TestDataControl::editModeIsTheRecordViewsOwn()
{
    ContentFolder folder(false);
    StudentWindow w;
    // Starts the new row on the record view directly, past the control. EditMode has to report it
    // all the same, so the control must not keep a mode of its own.
    w.dat->Recordset()->AddNew();
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditAdd));
    w.dat->Recordset()->CancelUpdate();
    QCOMPARE(w.dat->EditMode(), int(RecordView::dbEditNone));
    // Never refreshed, so it has no record view to ask. EditMode must still answer, with "no
    // edit".
    DataControl unopened;
    QCOMPARE(unopened.EditMode(), int(RecordView::dbEditNone));
}

// Creates a QApplication, which the widgets in these tests need before any of them is built.
QTEST_MAIN(TestDataControl)
#include "tst_datacontrol.moc"
