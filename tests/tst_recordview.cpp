// Record views and database files on real SQLite files made by the content
// tool: seeks, moves, edits, refusals and the failures of opening a file.
#include "platform/database.h"
#include "platform/recordview.h"
#include "lesson/data/schema.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <thread>

using platform::Database;
using platform::DbError;
using platform::RecordView;

namespace {

// Runs the body and returns the number of the DbError it throws (0: none).
int errorOf(const std::function<void()>& body, QString* description = nullptr)
{
    // Exceptions other than DbError pass through and fail the test. The description is written on
    // a throw and otherwise keeps what the caller had in it.
    try {
        body();
    } catch (const DbError& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}

// Counts rows with a connection of its own, outside the views under test.
int countRows(const QString& file, const QString& sql, const QVariantList& values = {})
{
    // A relative name is looked up in the current directory, which is the test's content folder
    // while a ContentFolder lives.
    auto db = Database::open(file, Database::ReadOnly);
    QSqlQuery q(db->connection());
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    // No count can be -1, so a statement that fails cannot be mistaken for an expected 0.
    if (!q.exec() || !q.next()) return -1;
    const int n = q.value(0).toInt();
    // Ends the read while the connection is still open, so that no lock outlives the count.
    q.finish();
    return n;
}

// Gives the raw bytes for comparing a file before and after a test; a file that cannot be opened
// gives an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

// Exercises RecordView and Database on real files: most tests make a fresh ContentFolder, open a
// file in it by its relative name, work through a view and then check the result. Where it matters
// that something reached the disk, countRows or testsupport::Sql reads the file apart from the
// view under test. Refusals are checked through errorOf, which turns a thrown DbError into its
// number, and often by looking at the view's state afterwards. Tests about changes made elsewhere
// open further connections, or start another process, on the same file.
class TestRecordView : public QObject {
    Q_OBJECT

private slots:
    // The timeout is static, so the 50 ms set by lockedFileNamesTheFile would otherwise carry over
    // to tests that run after it.
    void init() { Database::setBusyTimeout(Database::kDefaultBusyTimeoutMs); }

    void seekFindsKeysInOtherCase_data();
    void seekFindsKeysInOtherCase();
    void noMatchLeavesNoCurrentRow();
    void seekFindsRowJustAdded();
    void seekAgainShowsChanges_data();
    void seekAgainShowsChanges();
    void editModeThroughAddUpdateCancel();
    void editWritesAndFailedUpdateKeepsTheEdit();
    void editStartsFromTheStoredRow();
    void badValueForNumberFieldIsRefused();
    void writesStoreWhatWasAssigned_data();
    void writesStoreWhatWasAssigned();
    void deleteThenMove();
    void positionsAndCounts();
    void rowsReadByPages_data();
    void rowsReadByPages();
    void dynasetKeepsTheStatementsOrder_data();
    void dynasetKeepsTheStatementsOrder();
    void emptyViewMovesQuietly();
    void parameterIsTakenAsText_data();
    void parameterIsTakenAsText();
    void singleTableDynasetIsUpdatable();
    void joinedDynasetIsReadOnly();
    void refusedDeleteGives3200();
    void childWithoutParentIsRefused();
    void twoConnectionsWriteAtOnce();
    void opensInFolderWithUnusualName();
    void fileFoundInAnyCase_data();
    void fileFoundInAnyCase();
    void missingFileIsNotCreated_data();
    void missingFileIsNotCreated();
    void readOnlyViewRefusesWrites_data();
    void readOnlyViewRefusesWrites();
    void badFileIsRefusedUntouched_data();
    void badFileIsRefusedUntouched();
    void foreignDatabaseIsRefusedUntouched_data();
    void foreignDatabaseIsRefusedUntouched();
    void lockedFileNamesTheFile();
    void unknownNamesAreClearErrors_data();
    void unknownNamesAreClearErrors();
};

// The rows vary the case of the keys, the table name and the field name, and also the type of a
// key, against the same sample rows.
void TestRecordView::seekFindsKeysInOtherCase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("word in capitals") << "words.mdb" << "words" << "PrimaryKey" << QVariantList{"CAT"} << "word"
                                      << QVariant("cat");
    QTest::newRow("user name mixed case") << "orlendy.mdb" << "users" << "PrimaryKey" << QVariantList{"TeAcHeR"}
                                          << "UserID" << QVariant("teacher");
    // Keys follow the column order of the index, here the subject and then the student's id.
    QTest::newRow("subject and id, table in lower case")
        << "orlendy.mdb" << "studentsubject" << "PrimaryKey" << QVariantList{"SPELLING", 2} << "CurrentPosition"
        << QVariant(2);
    // The key "2" is text while the column holds a number; the row must be found all the same.
    QTest::newRow("id given as text") << "orlendy.mdb" << "StudentSubject" << "PrimaryKey"
                                      << QVariantList{"spelling", "2"} << "studentid" << QVariant(2);
    // This index is not the primary key, so setIndex has to accept the table's other indexes too.
    QTest::newRow("rule index") << "words.mdb" << "rules" << "rule" << QVariantList{5} << "definition"
                                << QVariant("Letter confusion: p and q, d and b");
}

void TestRecordView::seekFindsKeysInOtherCase()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, index);
    QFETCH(QVariantList, keys);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    testsupport::ContentFolder folder(false);
    // No variable here holds the Database, so the view itself has to keep the connection alive.
    auto view = RecordView::openTable(Database::open(file), table);
    view->setIndex(index);
    view->Seek("=", keys);
    QVERIFY(!view->NoMatch());
    QVERIFY(!view->Eof());
    // Compared as text, because the file may give a 64-bit integer where the row holds an int.
    QCOMPARE(view->field(field).toString(), expected.toString());
}

void TestRecordView::noMatchLeavesNoCurrentRow()
{
    testsupport::ContentFolder folder(false);
    auto view = RecordView::openTable(Database::open("words.mdb", Database::ReadOnly), "words");
    view->setIndex("PrimaryKey");
    view->Seek("=", {"zzzz"});
    // A miss sets NoMatch and also leaves the view at Eof with position -1. Reading a field then
    // raises an error instead of giving the values of the row the view stood on before.
    QVERIFY(view->NoMatch());
    QVERIFY(view->Eof());
    QCOMPARE(view->AbsolutePosition(), -1);
    QCOMPARE(errorOf([&] { view->field("word"); }), DbError::kNoCurrentRecord);

    // A later hit clears it.
    view->Seek("=", {"dog"});
    QVERIFY(!view->NoMatch());
    QCOMPARE(view->field("word").toString(), QString("dog"));
}

void TestRecordView::seekFindsRowJustAdded()
{
    // A first lesson adds the progress row and then seeks it.
    testsupport::ContentFolder folder(false);
    auto view = RecordView::openTable(Database::open("orlendy.mdb"), "StudentSubject");
    view->setIndex("PrimaryKey");
    // This miss must not be remembered: the same Seek after Update has to find the new row.
    view->Seek("=", {"Spelling", 3});
    QVERIFY(view->NoMatch());
    view->AddNew();
    // The fields are set in another order than the key's columns; the view assigns them by name.
    view->setField("CurrentPosition", 1);
    view->setField("StudentID", 3);
    view->setField("Subject", "Spelling");
    view->Update();
    view->Seek("=", {"Spelling", 3});
    QVERIFY(!view->NoMatch());
    QCOMPARE(view->field("CurrentPosition").toInt(), 1);
    QCOMPARE(view->field("Completed").toInt(), 0);  // the column's default
    QVERIFY(view->field("FinishedDateTime").isNull());
    // One progress row comes with the sample and one was added here.
    QCOMPARE(view->RecordCount(), 2);
}

void TestRecordView::seekAgainShowsChanges_data()
{
    // What happens between two Seeks of the same key: "theirs" is another
    // connection in this process, "process" one in a process of its own,
    // "mine" the view's own; "rollback" writes in a transaction of the
    // view's connection, seeks there and rolls back. A checkpoint moves the
    // log into the file and lets the next write start the log over.
    QTest::addColumn<QString>("key");
    // The first word says who acts and the second what is done. The test compares the whole text,
    // apart from the two checkpoint rows, which share their first step.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("level");  // the found row's level; -1: no match
    QTest::addColumn<bool>("readOnly");  // the view's file opened read-only, as the lesson's words
    QTest::newRow("another program changes the row") << "dog" << "theirs update" << 7 << false;
    QTest::newRow("another program deletes the row") << "dog" << "theirs delete" << -1 << false;
    QTest::newRow("another program adds the key") << "zebu" << "theirs insert" << 5 << false;
    QTest::newRow("another process changes the row") << "dog" << "process update" << 7 << false;
    QTest::newRow("another process adds the key") << "zebu" << "process insert" << 5 << false;
    QTest::newRow("read-only file, another process changes the row") << "dog" << "process update" << 7 << true;
    // The data stay as they were, so the row must still show level 1 although the file and its log
    // have both changed.
    QTest::newRow("a checkpoint alone") << "dog" << "checkpoint" << 1 << false;
    QTest::newRow("a checkpoint, then the log starts over with a change")
        << "dog" << "checkpoint update" << 7 << false;
    QTest::newRow("another view of the file changes the row") << "dog" << "mine update" << 7 << false;
    QTest::newRow("a write seen in a transaction, rolled back") << "DOG" << "rollback" << 1 << false;
    QTest::newRow("nothing changes") << "Dog" << "none" << 1 << false;
}

void TestRecordView::seekAgainShowsChanges()
{
    QFETCH(QString, key);
    QFETCH(QString, change);
    QFETCH(int, level);
    QFETCH(bool, readOnly);
    testsupport::ContentFolder folder(false);
    auto theirs = Database::open("words.mdb");
    {
        QSqlQuery q(theirs->connection());
        // Gives the row a known starting level that differs from the 7 and 9 written later, so an
        // outdated answer can be told from a new one.
        QVERIFY(q.exec("UPDATE words SET level = 1 WHERE word = 'dog'"));
    }
    auto mine = Database::open("words.mdb", readOnly ? Database::ReadOnly : Database::ReadWrite);
    auto view = RecordView::openTable(mine, "words");
    view->setIndex("PrimaryKey");
    // The second Seek repeats the first, which gives the view the chance to answer from something
    // it kept. The change below must then overrule that.
    for (int round = 0; round < 2; ++round) view->Seek("=", {key});
    // The sample has no zebu; the other rows look for dog in one case or another.
    QCOMPARE(view->NoMatch(), key == "zebu");

    const auto write = [](const std::shared_ptr<Database>& db, const QString& sql) {
        // A failed check in here leaves the lambda and not the test, though Qt Test still records
        // the failure.
        QSqlQuery q(db->connection());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    };
    if (change == "theirs update") write(theirs, "UPDATE words SET level = 7 WHERE word = 'dog'");
    if (change == "theirs delete") write(theirs, "DELETE FROM words WHERE word = 'dog'");
    if (change == "theirs insert") write(theirs, "INSERT INTO words (word, level, usable) VALUES ('zebu', 5, 1)");
    const auto inProcess = [](const QString& sql) {
        QProcess p;
        // The helper gets the absolute path, so it opens the same file whatever directory it works
        // in. A process of its own shares nothing with the view but the file and its log.
        p.start(SQL_EXEC, {QDir::current().absoluteFilePath("words.mdb"), sql});
        QVERIFY(p.waitForFinished(30000));
        // The exit code has a meaning only after a normal exit, so a crash is tested for first.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    };
    if (change == "process update") inProcess("UPDATE words SET level = 7 WHERE word = 'dog'");
    if (change == "process insert") inProcess("INSERT INTO words (word, level, usable) VALUES ('zebu', 5, 1)");
    if (change.startsWith("checkpoint")) {
        QSqlQuery q(theirs->connection());
        // TRUNCATE needs the log free of readers, so this also shows that the Seeks above left no
        // read open on the file.
        QVERIFY(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);  // not kept from it by a reader
        q.finish();
        // This Seek lets the view take in the state after the checkpoint. The write that follows
        // in the "checkpoint update" row then begins a new log, and the view must notice that as
        // well.
        view->Seek("=", {key});
        QCOMPARE(view->field("level").toInt(), 1);
    }
    if (change == "checkpoint update") write(theirs, "UPDATE words SET level = 7 WHERE word = 'dog'");
    if (change == "mine update") write(mine, "UPDATE words SET level = 7 WHERE word = 'dog'");
    if (change == "rollback") {
        platform::Transaction t(mine);
        write(mine, "UPDATE words SET level = 9 WHERE word = 'dog'");
        // The write went through the view's own connection, so the view sees the uncommitted 9.
        // After the rollback the final Seek must give 1 again, not the 9 it read here.
        view->Seek("=", {key});
        QCOMPARE(view->field("level").toInt(), 9);
        t.rollback();
    }

    view->Seek("=", {key});
    // A level of -1 stands for a row that must be gone; the field is read only when a row is
    // expected.
    QCOMPARE(view->NoMatch(), level < 0);
    if (level >= 0) QCOMPARE(view->field("level").toInt(), level);
}

void TestRecordView::editModeThroughAddUpdateCancel()
{
    testsupport::ContentFolder folder(false);
    auto view = RecordView::openTable(Database::open("orlendy.mdb"), "Ravelkin");
    QCOMPARE(view->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(view->field("FirstName").toString(), QString("Anna"));
    // Without Edit or AddNew before them, setField, Update and CancelUpdate are refused with the
    // same error number.
    QCOMPARE(errorOf([&] { view->setField("FirstName", "X"); }), DbError::kUpdateWithoutEdit);
    QCOMPARE(errorOf([&] { view->Update(); }), DbError::kUpdateWithoutEdit);
    QCOMPARE(errorOf([&] { view->CancelUpdate(); }), DbError::kUpdateWithoutEdit);

    view->AddNew();
    QCOMPARE(view->EditMode(), int(RecordView::dbEditAdd));
    // While a row is being added, fields show the new row and not Anna's, on which the view still
    // stands. The id is null because the database gives it out when the row is stored.
    QVERIFY(view->field("StudentID").isNull());
    view->setField("FirstName", "Dora");
    QCOMPARE(view->field("firstname").toString(), QString("Dora"));
    // Cancelling drops the new values and shows the row from before AddNew again; the count stays
    // at the sample's 3.
    view->CancelUpdate();
    QCOMPARE(view->EditMode(), int(RecordView::dbEditNone));
    QCOMPARE(view->field("FirstName").toString(), QString("Anna"));
    QCOMPARE(view->RecordCount(), 3);

    view->AddNew();
    view->setField("FirstName", "Dora");
    view->setField("Age", 6);
    view->Update();
    QCOMPARE(view->EditMode(), int(RecordView::dbEditNone));
    // The view shows again the row it stood on; the new row counts.
    QCOMPARE(view->field("FirstName").toString(), QString("Anna"));
    QCOMPARE(view->AbsolutePosition(), 0);
    QCOMPARE(view->RecordCount(), 4);
    // An added row goes to the end of the view, so MoveLast reaches it.
    view->MoveLast();
    QCOMPARE(view->field("FirstName").toString(), QString("Dora"));
    // Nothing assigned this id: the database gave the number after the three sample students.
    QCOMPARE(view->field("StudentID").toInt(), 4);
    QVERIFY(view->field("HomeroomTeacher").isNull());
}

void TestRecordView::editWritesAndFailedUpdateKeepsTheEdit()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    {
        // The block ends this view before the next one opens, so the second part starts on a view
        // with no edit behind it.
        auto view = RecordView::openTable(db, "users");
        view->Edit();
        QCOMPARE(view->EditMode(), int(RecordView::dbEditInProgress));
        view->setField("Password", "SECRET");
        // During an edit a field reads back what was assigned, before anything is stored.
        QCOMPARE(view->field("password").toString(), QString("SECRET"));
        view->Update();
        QCOMPARE(view->field("Password").toString(), QString("SECRET"));
    }
    // Read through another connection, so the new password must have been committed and not just
    // kept in the view.
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM users WHERE Password = ?", {"SECRET"}), 1);

    // A second user of the same name breaks the unique key: the new row
    // stays being added, nothing is saved, and it can still be mended.
    auto view = RecordView::openTable(db, "users");
    view->AddNew();
    // Differs from the sample's "teacher" only in case, and the key counts the two as the same.
    view->setField("UserID", "TEACHER");
    view->setField("Password", "x");
    QCOMPARE(errorOf([&] { view->Update(); }), DbError::kDuplicateKey);
    QCOMPARE(view->EditMode(), int(RecordView::dbEditAdd));
    QCOMPARE(view->field("UserID").toString(), QString("TEACHER"));
    // Changing the one field is enough; the password assigned before the failed Update is still
    // there.
    view->setField("UserID", "helper");
    view->Update();
    QCOMPARE(view->RecordCount(), 2);

    // A required field left empty names the field.
    view->AddNew();
    view->setField("Password", "y");
    QString description;
    QCOMPARE(errorOf([&] { view->Update(); }, &description), DbError::kRequiredField);
    // The message gives the table and the field, since the number alone does not say which field
    // was empty.
    QVERIFY2(description.contains("users.UserID"), qPrintable(description));
}

void TestRecordView::editStartsFromTheStoredRow()
{
    testsupport::ContentFolder folder(false);
    auto mine = Database::open("orlendy.mdb");
    auto theirs = Database::open("orlendy.mdb");
    auto view = RecordView::openTable(mine, "users");
    // Reading a field makes the view take in the row before the other connection changes it;
    // otherwise the test would not show that Edit reads it again.
    QCOMPARE(view->field("UserID").toString(), QString("teacher"));

    // Another program changes the row after this view read it.
    auto other = RecordView::openTable(theirs, "users");
    other->Edit();
    other->setField("Password", "CHANGED");
    other->Update();

    // Edit has to fetch the stored row anew. If it started from the values read earlier, the field
    // would still show the old password.
    view->Edit();
    QCOMPARE(view->field("Password").toString(), QString("CHANGED"));
    view->setField("UserID", "Teacher");
    view->Update();
    // The edit assigned just the user name, so the other program's password must survive it.
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM users WHERE Password = ?", {"CHANGED"}), 1);

    // A row deleted meanwhile cannot be edited.
    other->Requery();
    other->Delete();
    // The test settles on no particular number here, just that Edit does not succeed.
    QVERIFY(errorOf([&] { view->Edit(); }) != 0);
}

void TestRecordView::badValueForNumberFieldIsRefused()
{
    testsupport::ContentFolder folder(false);
    auto view = RecordView::openTable(Database::open("orlendy.mdb"), "Ravelkin");
    view->Edit();
    QString description;
    // The refusal comes at the assignment and not at Update, so the caller learns which field was
    // wrong. The edit stays open and the next assignments go into it.
    QCOMPARE(errorOf([&] { view->setField("Age", "six"); }, &description), DbError::kConversionError);
    QVERIFY(description.contains("Age"));
    // Empty text is not taken as 0 or as null for a number field.
    QCOMPARE(errorOf([&] { view->setField("Age", ""); }), DbError::kConversionError);
    // Spaces around a number are allowed: " 8 " is stored as 8.
    view->setField("Age", " 8 ");
    view->setField("Grade", 3);  // a number into a text field is its text
    view->Update();
    // A stored integer comes back as LongLong; this would show text had the assigned string been
    // stored as it was.
    QCOMPARE(view->field("Age").typeId(), int(QMetaType::LongLong));
    QCOMPARE(view->field("Age").toInt(), 8);
    QCOMPARE(view->field("Grade").toString(), QString("3"));
}

void TestRecordView::writesStoreWhatWasAssigned_data()
{
    // Writes one after another through one view, each with fields of its
    // own ("edit": the last row, else a new row). Every row holds what it
    // was given and nothing left from the write before; a null text is
    // stored as NULL, an empty one as empty text.
    QTest::addColumn<QList<QVariantMap>>("writes");
    QTest::addColumn<QStringList>("stored");  // StudentID, Time, Data1, Data2 of each row, quoted by SQLite
    // The second row must have NULL for Time and Data2. A statement reused with its old values
    // would give 5 and 'kat' there.
    QTest::newRow("an add with fewer fields than the one before")
        << QList<QVariantMap>{{{"StudentID", 2}, {"Time", 5}, {"Data1", "cat"}, {"Data2", "kat"}},
                              {{"StudentID", 2}, {"Data1", "dog"}}}
        << QStringList{"2,5,'cat','kat'", "2,NULL,'dog',NULL"};
    // The row goes from 2,1,'cat',NULL to Time 7 and then to Data2 'kat'. The second edit must not
    // put the old Time back, nor may the first one touch Data1.
    QTest::newRow("edits of other fields than the one before")
        << QList<QVariantMap>{{{"StudentID", 2}, {"Time", 1}, {"Data1", "cat"}},
                              {{"edit", true}, {"Time", 7}},
                              {{"edit", true}, {"Data2", "kat"}}}
        << QStringList{"2,7,'cat','kat'"};
    // A null QString becomes NULL and "" becomes an empty text, both in an add and in an edit that
    // replaces 'cat' and 'kat'.
    QTest::newRow("null and empty texts")
        << QList<QVariantMap>{{{"StudentID", 2}, {"Data1", QString()}, {"Data2", ""}},
                              {{"StudentID", 3}, {"Data1", "cat"}, {"Data2", "kat"}},
                              {{"edit", true}, {"Data1", QString()}, {"Data2", ""}}}
        << QStringList{"2,NULL,NULL,''", "3,NULL,NULL,''"};
}

void TestRecordView::writesStoreWhatWasAssigned()
{
    QFETCH(QList<QVariantMap>, writes);
    QFETCH(QStringList, stored);
    testsupport::ContentFolder folder(false);
    // Clears the table so that the comparison at the end sees just the rows written here.
    testsupport::Sql("orlendy.mdb").run("DELETE FROM StudentResults");
    auto view = RecordView::openTable(Database::open("orlendy.mdb"), "StudentResults");
    // Taken by value because take() below removes the "edit" mark from the map, which leaves real
    // field names for the loop over the fields. A map without the mark gives an invalid value,
    // which reads as false.
    for (QVariantMap write : writes) {
        if (write.take("edit").toBool()) {
            view->MoveLast();
            view->Edit();
        } else {
            view->AddNew();
        }
        for (auto it = write.cbegin(); it != write.cend(); ++it) view->setField(it.key(), it.value());
        view->Update();
    }
    QStringList rows;
    // quote() writes NULL and '' differently, whereas both would turn into the same empty string
    // if the values were read directly.
    for (const QVariantMap& row : testsupport::Sql("orlendy.mdb").rows(
             "SELECT quote(StudentID) || ',' || quote(Time) || ',' || quote(Data1) || ',' || quote(Data2) AS r "
             "FROM StudentResults ORDER BY rowid"))
        rows.append(row.value("r").toString());
    QCOMPARE(rows, stored);
}

void TestRecordView::deleteThenMove()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    const char* list = "SELECT * FROM StudentsPersonalList WHERE StudentID = ?";
    auto view = RecordView::openDynaset(db, list, {1});
    QCOMPARE(view->RecordCount(), 5);  // boat cake fish rain tree

    // The middle row: no current row until the next move, which reaches the row after it.
    view->setAbsolutePosition(2);
    view->Delete();
    QCOMPARE(errorOf([&] { view->field("word"); }), DbError::kNoCurrentRecord);
    QCOMPARE(view->AbsolutePosition(), -1);
    view->MoveNext();
    QCOMPARE(view->field("word").toString(), QString("rain"));
    QCOMPARE(view->AbsolutePosition(), 2);

    // The last row: the next move passes the end, the previous comes back.
    view->MoveLast();
    // Removes tree, the last of the four rows left; boat, cake and rain remain.
    view->Delete();
    view->MoveNext();
    QVERIFY(view->Eof());
    view->MovePrevious();
    QCOMPARE(view->field("word").toString(), QString("rain"));
    QCOMPARE(view->RecordCount(), 3);

    // Deleting every row in turn empties the view.
    view->MoveFirst();
    while (!view->Eof()) {
        // Delete leaves no current row, so a MoveNext has to come between two deletes. It steps to
        // the row that took the deleted one's place, or to Eof after the last.
        view->Delete();
        view->MoveNext();
    }
    QVERIFY(view->Bof() && view->Eof());
    QCOMPARE(view->RecordCount(), 0);
    // Up to here the view counted its own deletes; Requery reads the list from the file again and
    // must find it just as empty.
    view->Requery();
    QVERIFY(view->Bof() && view->Eof());
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM StudentsPersonalList"), 0);
}

void TestRecordView::positionsAndCounts()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("words.mdb", Database::ReadOnly);
    const int total = countRows("words.mdb", "SELECT count(*) FROM words");
    // Makes sure that the fixed positions used below lie inside the table.
    QVERIFY(total >= 60);

    auto view = RecordView::openTable(db, "words");
    QVERIFY(!view->Bof() && !view->Eof());
    QCOMPARE(view->AbsolutePosition(), 0);
    QCOMPARE(view->RecordCount(), total);
    view->MoveLast();
    QCOMPARE(view->AbsolutePosition(), total - 1);
    // The first step past the last row reaches Eof without an error; a second one from there is
    // refused.
    view->MoveNext();
    QVERIFY(view->Eof() && !view->Bof());
    QCOMPARE(view->AbsolutePosition(), -1);
    QCOMPARE(errorOf([&] { view->MoveNext(); }), DbError::kNoCurrentRecord);
    // From Eof one step back gives the last row, total - 1, and not the one before it.
    view->MovePrevious();
    QCOMPARE(view->AbsolutePosition(), total - 1);

    view->setAbsolutePosition(5);
    QCOMPARE(view->AbsolutePosition(), 5);
    view->Move(-3);
    QCOMPARE(view->AbsolutePosition(), 2);
    // From position 2 this would be -8; the view stops at Bof without an error. Going back further
    // from there is refused.
    view->Move(-10);
    QVERIFY(view->Bof());
    QCOMPARE(errorOf([&] { view->MovePrevious(); }), DbError::kNoCurrentRecord);
    view->MoveNext();
    QCOMPARE(view->AbsolutePosition(), 0);
    // From 0 a move by total ends one past the last row, which is Eof.
    view->Move(total);
    QVERIFY(view->Eof());
    // Unlike Move, setting a position does not reach Eof: the valid range is 0 to total - 1.
    QCOMPARE(errorOf([&] { view->setAbsolutePosition(total); }), DbError::kInvalidArgument);

    // The index orders the moves.
    view->setIndex("PrimaryKey");
    // "a" is the first word of the index, so the position now counts in index order and not in the
    // table's own.
    view->Seek("=", {"a"});
    QCOMPARE(view->AbsolutePosition(), 0);
    view->MoveNext();
    QVERIFY(view->field("word").toString().compare("a", Qt::CaseInsensitive) > 0);

    // A dynaset counts the rows its parameter selects, in its order.
    auto level1 = RecordView::openDynaset(
        db, "SELECT word, level FROM words WHERE words.level = ? AND words.usable <> 0 ORDER BY word DESC", {1});
    // The count comes from SQL with the values written out, so it does not depend on how the view
    // binds its parameter.
    const int ones = countRows("words.mdb", "SELECT count(*) FROM words WHERE level = 1 AND usable <> 0");
    QCOMPARE(level1->RecordCount(), ones);
    QCOMPARE(level1->fieldNames(), QStringList({"word", "level"}));
    QString previous = level1->field("word").toString();
    for (level1->MoveNext(); !level1->Eof(); level1->MoveNext()) {
        QCOMPARE(level1->field("LEVEL").toInt(), 1);
        // Strictly smaller: the words are unique without regard to case, so two neighbours cannot
        // be equal.
        QVERIFY(level1->field("word").toString().compare(previous, Qt::CaseInsensitive) < 0);
        previous = level1->field("word").toString();
    }
}

void TestRecordView::rowsReadByPages_data()
{
    // Values come a page of rows at a time: every row must still show its
    // own values, across the pages' edges, after writes and deletes.
    QTest::addColumn<QString>("select");  // empty: the table view
    QTest::addColumn<QString>("order");   // the view's order, for reading the rows apart from it
    // Steps: a position visited; "d"/"e": delete or edit there; "o": another
    // program changes the row there; "v": another view on the same file
    // changes it; "n": steps to the next row.
    QTest::addColumn<QString>("steps");
    const QString plain = "SELECT * FROM StudentsPersonalList WHERE StudentID = ?";
    QTest::newRow("dynaset forward") << "SELECT word, StudentID FROM StudentsPersonalList WHERE StudentID = ?"
                                     << "rowid" << "all";
    QTest::newRow("dynaset backward") << plain + " ORDER BY word DESC" << "word DESC" << "back";
    QTest::newRow("table view backward") << "" << "rowid" << "back";
    // Steps across 64 and 128 in both directions and also visits 149, the last of the 150 rows.
    QTest::newRow("jumps over the edges") << plain << "rowid" << "63 64 0 127 128 149 65 1";
    // After the delete at 64 the old row 65 sits at 64 and the later ones move down by one, so
    // values read before the delete no longer belong to their old positions.
    QTest::newRow("delete at a page's edge") << plain << "rowid" << "60 d64 63 64 65 127 128 all";
    // Row 66 is visited first, so its neighbour 65 may already have been read when the edit
    // changes it; going back to 65 must show "edited".
    QTest::newRow("edit inside a page read") << plain << "rowid" << "66 e65 64 65 66 all";
    // The view stands on 64 when row 66 changes, then goes there. The same is tried with row 3,
    // reached by single steps from 0.
    QTest::newRow("another program's change, then a jump") << plain << "rowid" << "64 o66 66 o3 0 n n n";
    // The change to 65 is made while the view stands on 64, right before it steps there, and the
    // one to row 0 while it stands on 65.
    QTest::newRow("another view's change, then a step") << plain << "rowid" << "64 v65 n v0 0";
}

void TestRecordView::rowsReadByPages()
{
    QFETCH(QString, select);
    QFETCH(QString, order);
    QFETCH(QString, steps);
    testsupport::ContentFolder folder(false);
    {
        testsupport::Sql sql("orlendy.mdb");
        sql.run("DELETE FROM StudentsPersonalList");
        // The numbers are padded to three digits, w000 to w149, so that text order equals row
        // order and "word DESC" is its exact reverse.
        for (int i = 0; i < 150; ++i)
            sql.run("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (1, ?)",
                    {QStringLiteral("w%1").arg(i, 3, 10, QChar('0'))});
    }
    auto db = Database::open("orlendy.mdb");
    auto view = select.isEmpty() ? RecordView::openTable(db, "StudentsPersonalList")
                                 : RecordView::openDynaset(db, select, {1});
    // What each position holds, read apart from the view; follows the steps' writes.
    QStringList truth;
    for (const QVariantMap& row :
         testsupport::Sql("orlendy.mdb").rows("SELECT word FROM StudentsPersonalList ORDER BY " + order))
        truth.append(row.value("word").toString());
    QCOMPARE(truth.size(), 150);
    // Compares the position as well as the word, so a right value at a wrong position fails too.
    auto check = [&](int position) {
        QCOMPARE(view->AbsolutePosition(), position);
        QCOMPARE(view->field("word").toString(), truth[position]);
    };
    for (const QString& step : steps.split(' ')) {
        if (step == "all") {
            int at = 0;
            for (view->MoveFirst(); !view->Eof(); view->MoveNext()) check(at++);
            // The count catches a walk that ends early, which the checks inside the loop would not
            // notice.
            QCOMPARE(at, int(truth.size()));
        } else if (step == "back") {
            int at = int(truth.size());
            // The counter goes down before the check, so the first row compared is 149 and a full
            // walk ends with 0.
            for (view->MoveLast(); !view->Bof(); view->MovePrevious()) check(--at);
            QCOMPARE(at, 0);
        } else if (step.startsWith('d')) {
            // Delete leaves no current row, so the step after a "d" has to be one that sets its
            // own position.
            view->setAbsolutePosition(step.mid(1).toInt());
            view->Delete();
            truth.removeAt(step.mid(1).toInt());
        } else if (step.startsWith('o') || step.startsWith('v')) {
            const int at = step.mid(1).toInt();
            const QString word = truth[at];
            // The words differ from row to row, so the old word picks out a single row for the
            // UPDATE below.
            truth[at] = "changed " + word;
            if (step.startsWith('o')) {
                // This goes through a connection of its own; the other branch uses the view's
                // connection with a second view.
                testsupport::Sql("orlendy.mdb").run("UPDATE StudentsPersonalList SET word = ? WHERE word = ?",
                                                    {truth[at], word});
            } else {
                auto other = RecordView::openDynaset(db, "SELECT * FROM StudentsPersonalList WHERE word = ?", {word});
                other->Edit();
                other->setField("word", truth[at]);
                other->Update();
            }
        } else if (step == "n") {
            // The target is worked out before the move, so that check compares with an independent
            // number.
            const int at = view->AbsolutePosition() + 1;
            view->MoveNext();
            check(at);
        } else if (step.startsWith('e')) {
            const int at = step.mid(1).toInt();
            view->setAbsolutePosition(at);
            view->Edit();
            view->setField("word", "edited");
            view->Update();
            truth[at] = "edited";
        } else {
            view->setAbsolutePosition(step.toInt());
            check(step.toInt());
        }
    }
}

void TestRecordView::dynasetKeepsTheStatementsOrder_data()
{
    // A dynaset lists its rows in the order the statement itself gives them,
    // also the rows it does not sort (or sorts as equal), though another
    // plan could list their rowids more cheaply.
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("oneStudent");
    // Without an ORDER BY SQLite may list rowids from an index in that index's order, while the
    // full statement reads the table in rowid order. The view has to follow the latter.
    QTest::newRow("unsorted, an index would cover the rowids") << "SELECT * FROM StudentResults" << false;
    QTest::newRow("sorted, with equal words") << "SELECT * FROM StudentResults WHERE StudentID = ? ORDER BY Data1"
                                              << true;
    // The 2 means the second result column, Time. A list of rowids made from the statement must
    // not lose that meaning.
    QTest::newRow("sorted by position") << "SELECT Data1, Time FROM StudentResults WHERE StudentID = ? ORDER BY 2 DESC"
                                        << true;
    // The alias w exists only in the statement's own column list, so the order cannot be carried
    // over without it.
    QTest::newRow("sorted by an alias")
        << "SELECT Data1 AS w, Time FROM StudentResults AS r WHERE r.StudentID = ? ORDER BY w DESC" << true;
}

void TestRecordView::dynasetKeepsTheStatementsOrder()
{
    QFETCH(QString, select);
    QFETCH(bool, oneStudent);
    testsupport::ContentFolder folder(false);
    testsupport::Sql sql("orlendy.mdb");
    const QVariant first = sql.value("SELECT min(StudentID) FROM Ravelkin");
    const QVariant last = sql.value("SELECT max(StudentID) FROM Ravelkin");
    // With a single student the rows would not be mixed and the test would show little.
    QVERIFY(first != last);
    // Students and words out of rowid order, each word several times.
    for (int i = 0; i < 40; ++i)
        sql.run("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1) VALUES (?, 'x', ?, ?)",
                {i % 2 ? first : last, 1000 + i, QStringLiteral("w%1").arg((i * 7) % 5)});
    const QVariantList values = oneStudent ? QVariantList{last} : QVariantList{};
    QVariantList expected;
    // Time is 1000 + i, different for each inserted row, so it identifies a row even among those
    // with equal words.
    for (const QVariantMap& row : sql.rows(select, values)) expected.append(row.value("Time"));
    // Even values of i go to the last student, so a list for that student alone has at least 20
    // rows.
    QVERIFY(expected.size() >= 20);

    auto view = RecordView::openDynaset(Database::open("orlendy.mdb"), select, values);
    QVariantList shown;
    // A newly opened view stands on its first row, so the loop needs no MoveFirst.
    for (; !view->Eof(); view->MoveNext()) shown.append(view->field("Time"));
    QCOMPARE(shown, expected);
    QCOMPARE(view->RecordCount(), int(expected.size()));
}

void TestRecordView::emptyViewMovesQuietly()
{
    testsupport::ContentFolder folder(false);
    auto view = RecordView::openDynaset(Database::open("orlendy.mdb"),
                                        "SELECT * FROM StudentResults WHERE StudentID = ?", {1});
    QVERIFY(view->Bof() && view->Eof());
    QCOMPARE(view->RecordCount(), 0);
    QCOMPARE(view->AbsolutePosition(), -1);
    // On an empty view the moves do nothing, whereas moving on from Eof in a view with rows raises
    // an error, as positionsAndCounts shows. Edit and Delete need a row and are refused here.
    view->MoveLast();
    view->MoveFirst();
    view->MoveNext();
    view->MovePrevious();
    QVERIFY(view->Bof() && view->Eof());
    QCOMPARE(errorOf([&] { view->Edit(); }), DbError::kNoCurrentRecord);
    QCOMPARE(errorOf([&] { view->Delete(); }), DbError::kNoCurrentRecord);
}

void TestRecordView::parameterIsTakenAsText_data()
{
    QTest::addColumn<QString>("text");
    // These texts mean something in SQL. Bound as a value, each is just a first name that none of
    // the sample students has.
    QTest::newRow("quote and or") << "x' OR '1'='1";
    QTest::newRow("statement after") << "'; DELETE FROM Ravelkin; --";
    QTest::newRow("double quotes") << "Ann\"a\" OR \"\"=\"";
    // Question marks inside a value must not be counted as places for further parameters.
    QTest::newRow("placeholder") << "? ?";
}

void TestRecordView::parameterIsTakenAsText()
{
    QFETCH(QString, text);
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    auto none = RecordView::openDynaset(db, "SELECT * FROM Ravelkin WHERE firstname = ?", {text});
    QCOMPARE(none->RecordCount(), 0);

    auto students = RecordView::openTable(db, "Ravelkin");
    students->AddNew();
    // The write has to keep the text unchanged as well; the query below finds the row only if both
    // sides treat it alike.
    students->setField("FirstName", text);
    students->Update();
    // The three sample students and the new one: the table is still there with its rows.
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM Ravelkin"), 4);

    auto found = RecordView::openDynaset(db, "SELECT StudentID, FirstName FROM ravelkin WHERE FirstName = ?", {text});
    QCOMPARE(found->RecordCount(), 1);
    QCOMPARE(found->field("FirstName").toString(), text);
}

void TestRecordView::singleTableDynasetIsUpdatable()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    // An alias, a star, a computed column and a closing semicolon together still leave one table
    // behind the rows, so the view can be written to.
    auto results = RecordView::openDynaset(
        db, "SELECT r.*, length(Data1) AS letters FROM Studentresults AS r WHERE r.studentid = ? ORDER BY Data1;", {2});
    QVERIFY(!results->readOnly());
    for (const char* word : {"pig", "cat"}) {
        results->AddNew();
        results->setField("StudentID", 2);
        results->setField("Time", 3);
        results->setField("Data1", word);
        results->Update();
    }
    // The rows were added as pig and then cat; reading the list again applies the ORDER BY and
    // puts cat first.
    results->Requery();
    QCOMPARE(results->RecordCount(), 2);
    QCOMPARE(results->field("Data1").toString(), QString("cat"));
    QCOMPARE(results->field("letters").toInt(), 3);
    QCOMPARE(errorOf([&] {
                 results->Edit();
                 // A computed column has nowhere to be stored. The refusal leaves the edit open,
                 // and the assignment of Data2 after it belongs to that same edit.
                 results->setField("letters", 9);
             }),
             DbError::kFieldNotUpdatable);
    results->setField("Data2", "kat");
    results->Update();
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM StudentResults WHERE Data2 = ?", {"kat"}), 1);

    // A row added after the list was read joins its end.
    results->AddNew();
    results->setField("StudentID", 2);
    results->setField("Data1", "ant");
    results->Update();
    QCOMPARE(results->RecordCount(), 3);
    // By its word "ant" would come first; it stays at the end because the list is not sorted again
    // without a Requery.
    results->MoveLast();
    QCOMPARE(results->field("Data1").toString(), QString("ant"));
    results->MoveFirst();
    results->Delete();
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM StudentResults WHERE Data1 = ?", {"cat"}), 0);
}

void TestRecordView::joinedDynasetIsReadOnly()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    auto joined = RecordView::openDynaset(db,
                                          "SELECT s.FirstName, p.word FROM Ravelkin s JOIN StudentsPersonalList p "
                                          "ON p.StudentID = s.StudentID WHERE s.StudentID = ? ORDER BY p.word",
                                          {1});
    // A row of a join comes from two tables, so an edit would have no single row to go to.
    QVERIFY(joined->readOnly());
    QCOMPARE(joined->RecordCount(), 5);
    QCOMPARE(joined->field("word").toString(), QString("boat"));
    QCOMPARE(errorOf([&] { joined->Edit(); }), DbError::kReadOnly);

    // A count has one table in its FROM but no stored row behind its result, so it is read-only as
    // well.
    auto counted = RecordView::openDynaset(db, "SELECT count(*) AS n FROM StudentsPersonalList WHERE StudentID = ?", {1});
    QVERIFY(counted->readOnly());
    QCOMPARE(counted->field("n").toInt(), 5);
}

void TestRecordView::refusedDeleteGives3200()
{
    testsupport::ContentFolder folder(false);
    auto db = Database::open("orlendy.mdb");
    auto students = RecordView::openTable(db, "Ravelkin");
    // Anna (the first student) has a personal list.
    QString description;
    QCOMPARE(errorOf([&] { students->Delete(); }, &description), DbError::kRelatedRecordsExist);
    QVERIFY2(description.contains("'StudentsPersonalList'"), qPrintable(description));
    // After the refusal the view still stands on Anna and has not taken her out of its count.
    QCOMPARE(students->field("FirstName").toString(), QString("Anna"));
    QCOMPARE(students->RecordCount(), 3);

    // Carlos has no rows elsewhere and goes.
    students->MoveLast();
    students->Delete();
    students->MoveNext();
    QVERIFY(students->Eof());
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM Ravelkin"), 2);
}

void TestRecordView::childWithoutParentIsRefused()
{
    testsupport::ContentFolder folder(false);
    auto results = RecordView::openTable(Database::open("orlendy.mdb"), "StudentResults");
    results->AddNew();
    // The sample has no student 999, so the file's foreign key refuses the row at Update, not at
    // the assignment.
    results->setField("StudentID", 999);
    QString description;
    QCOMPARE(errorOf([&] { results->Update(); }, &description), DbError::kRelatedRecordRequired);
    QVERIFY2(description.contains("'Ravelkin'"), qPrintable(description));
    // As after a duplicate key, the refused row stays open and can be corrected or cancelled.
    QCOMPARE(results->EditMode(), int(RecordView::dbEditAdd));
}

void TestRecordView::twoConnectionsWriteAtOnce()
{
    testsupport::ContentFolder folder(false);
    const QString file = folder.file("orlendy.mdb");
    constexpr int kRows = 150;
    auto append = [&](int student) {
        // The connection is opened inside the lambda because Qt allows a database connection to be
        // used only in the thread that created it.
        auto view = RecordView::openTable(Database::open(file), "StudentResults");
        for (int i = 0; i < kRows; ++i) {
            view->AddNew();
            view->setField("StudentID", student);
            view->setField("Data1", QString::number(i));
            view->Update();
        }
    };
    QString otherFailure;
    std::thread other([&] {
        // An exception that left the thread's function would end the whole program, so the error
        // is carried out as text.
        try {
            append(1);
        } catch (const DbError& e) {
            otherFailure = e.description();
        }
    });
    append(2);
    // otherFailure is read after the join, which is why it needs no lock.
    other.join();
    QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
    // Both writers must have all their 150 rows: one that meets the other's lock has to wait and
    // not give up or lose a row.
    QCOMPARE(countRows(file, "SELECT count(*) FROM StudentResults WHERE StudentID = 1"), kRows);
    QCOMPARE(countRows(file, "SELECT count(*) FROM StudentResults WHERE StudentID = 2"), kRows);
}

void TestRecordView::opensInFolderWithUnusualName()
{
    // The file is named through a URI: these characters must reach SQLite as
    // part of the path, not as query or fragment.
    testsupport::ContentFolder folder(false);
    // In a URI "?" starts the query, "#" the fragment and "%" an escape; the space and the
    // accented letter need encoding too.
    const QString sub = QString::fromUtf8("Klasse 2b? #1 100% \u00e9");
    QVERIFY(QDir().mkdir(sub));
    QVERIFY(QFile::copy("words.mdb", sub + "/words.mdb"));
    auto db = Database::open(sub + "/words.mdb");
    QCOMPARE(db->filePath(), folder.file(sub + "/words.mdb"));
    auto view = RecordView::openTable(db, "words");
    view->Edit();
    view->setField("level", 3);
    view->Update();
    // A path cut off at the "?" would have made or opened a file of this shorter name.
    QVERIFY(!QFileInfo::exists("Klasse 2b"));
    QCOMPARE(countRows(sub + "/words.mdb", "SELECT count(*) FROM words WHERE level = 3 AND rowid = 1"), 1);
}

void TestRecordView::fileFoundInAnyCase_data()
{
    // The files on the disk (copies of words.mdb, folders made as needed),
    // the name asked for, and the file that opens.
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("opened");
    QTest::newRow("capitals from a CD") << QStringList{"WORDS.MDB"} << "words.mdb" << "WORDS.MDB";
    QTest::newRow("capital first letter") << QStringList{"Words.mdb"} << "words.mdb" << "Words.mdb";
    // The folder is matched without regard to case as well, not just the file name.
    QTest::newRow("folder in other case") << QStringList{"Data/WORDS.MDB"} << "data/words.mdb" << "Data/WORDS.MDB";
    QTest::newRow("exact spelling wins") << QStringList{"WORDS.MDB", "words.mdb", "Words.mdb"} << "words.mdb"
                                         << "words.mdb";
    // Capitals come before small letters in character order, so WORDS.MDB sorts before Words.mdb
    // and words.MDB. The choice does not depend on the order in which the folder lists its files.
    QTest::newRow("smallest of the other spellings") << QStringList{"words.MDB", "Words.mdb", "WORDS.MDB"}
                                                     << "words.mdb" << "WORDS.MDB";
}

void TestRecordView::fileFoundInAnyCase()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, asked);
    QFETCH(QString, opened);
    testsupport::ContentFolder folder(false);
    // Moves the original out of the way, so that just the spellings of this row can match the
    // asked name.
    QVERIFY(QFile::rename("words.mdb", "source.db"));
    for (const QString& name : onDisk) {
        // A name without a folder has the path ".", for which mkpath has nothing to make.
        QDir().mkpath(QFileInfo(name).path());
        QVERIFY(QFile::copy("source.db", name));
    }
    {
        auto db = Database::open(asked);
        // filePath gives the spelling found on the disk and not the one asked for.
        QCOMPARE(db->filePath(), folder.file(opened));
        auto view = RecordView::openTable(db, "words");
        view->Edit();
        view->setField("level", 3);
        view->Update();
    }
    QCOMPARE(countRows(opened, "SELECT count(*) FROM words WHERE level = 3 AND rowid = 1"), 1);
    // No file of the asked spelling was made beside the one found.
    if (!onDisk.contains(asked)) QVERIFY(!QFileInfo::exists(asked));
    // The other spellings were left alone.
    const int unchanged = countRows("source.db", "SELECT count(*) FROM words WHERE level = 3 AND rowid = 1");
    // Also shows that row 1 does not have level 3 in the sample, so the count of 1 above comes
    // from this edit.
    QCOMPARE(unchanged, 0);
    for (const QString& name : onDisk)
        if (name != opened)
            QCOMPARE(countRows(name, "SELECT count(*) FROM words WHERE level = 3 AND rowid = 1"), unchanged);
}

void TestRecordView::missingFileIsNotCreated_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("read-write") << int(Database::ReadWrite);
    QTest::newRow("read-only") << int(Database::ReadOnly);
}

void TestRecordView::missingFileIsNotCreated()
{
    QFETCH(int, mode);
    testsupport::ContentFolder folder(false);
    QString description;
    QCOMPARE(errorOf([&] { Database::open("missing.mdb", Database::Mode(mode)); }, &description),
             DbError::kFileNotFound);
    // The message has the full path although the file was asked for by a relative name.
    QCOMPARE(description, QString("Could not find file '%1'.").arg(folder.file("missing.mdb")));
    // SQLite can create a missing file when it opens one for writing; a mistyped name must not
    // leave an empty database behind.
    QVERIFY(!QFileInfo::exists("missing.mdb"));
}

void TestRecordView::readOnlyViewRefusesWrites_data()
{
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("operation");
    // "view" rows open the file for writing and make just the view read-only; "file" rows open the
    // file itself read-only, and the view must take that over.
    for (bool file : {false, true})
        for (const char* op : {"AddNew", "Edit", "Delete"})
            QTest::newRow(qPrintable(QString("%1 %2").arg(file ? "file" : "view", op))) << file << QString(op);
}

void TestRecordView::readOnlyViewRefusesWrites()
{
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, operation);
    testsupport::ContentFolder folder(false);
    const QByteArray before = readAll("words.mdb");
    {
        auto db = Database::open("words.mdb", readOnlyFile ? Database::ReadOnly : Database::ReadWrite);
        auto view = readOnlyFile ? RecordView::openTable(db, "words")
                                 : RecordView::openDynaset(db, "SELECT * FROM words WHERE level = ?", {1}, true);
        QVERIFY(view->readOnly());
        const int count = view->RecordCount();
        // Lambdas have types of their own that do not mix in a conditional expression, so each is
        // wrapped in std::function first.
        std::function<void()> op = operation == "AddNew" ? std::function<void()>([&] { view->AddNew(); })
                                   : operation == "Edit" ? std::function<void()>([&] { view->Edit(); })
                                                         : std::function<void()>([&] { view->Delete(); });
        // The refusal comes at the start of the operation, so the user does not fill in an edit
        // that cannot be saved.
        QCOMPARE(errorOf(op), DbError::kReadOnly);
        QCOMPARE(view->EditMode(), int(RecordView::dbEditNone));
        view->Requery();
        QCOMPARE(view->RecordCount(), count);
    }
    if (readOnlyFile) QCOMPARE(readAll("words.mdb"), before);
}

void TestRecordView::badFileIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << QByteArray("Student list\nAnna\nBen\n");
    // SQLite itself takes an empty file as a new empty database, so this refusal has to come from
    // Database::open.
    QTest::newRow("empty") << QByteArray();
    // The 16 bytes are SQLite's real file header with its closing zero, which the explicit length
    // keeps. The 4080 bytes after it make 4096 in total and are no valid database.
    QTest::newRow("damaged database") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f');
}

void TestRecordView::badFileIsRefusedUntouched()
{
    QFETCH(QByteArray, content);
    testsupport::ContentFolder folder(false);
    {
        QFile f("orlendy.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QString description;
    QCOMPARE(errorOf([&] { Database::open("orlendy.mdb"); }, &description), DbError::kUnrecognizedFormat);
    QVERIFY2(description.contains(folder.file("orlendy.mdb")), qPrintable(description));
    QCOMPARE(readAll("orlendy.mdb"), content);
    // A log file beside it would show that the file was prepared for writing before it was
    // recognised as unusable.
    QVERIFY(!QFileInfo::exists("orlendy.mdb-wal"));
}

void TestRecordView::foreignDatabaseIsRefusedUntouched_data()
{
    QTest::addColumn<QStringList>("setup");  // SQL that makes the foreign file; empty: a copy of words.mdb
    QTest::addColumn<int>("number");
    QTest::newRow("another program's tables")
        << QStringList{"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)", "INSERT INTO notes (body) VALUES ('x')"}
        << int(DbError::kTableNotFound);
    // Setting the version makes SQLite write a header, so this is a real database file that holds
    // no tables.
    QTest::newRow("no tables") << QStringList{"PRAGMA user_version = 7"} << int(DbError::kUnrecognizedFormat);
    QTest::newRow("the word file in place of the main one") << QStringList() << int(DbError::kTableNotFound);
}

void TestRecordView::foreignDatabaseIsRefusedUntouched()
{
    QFETCH(QStringList, setup);
    QFETCH(int, number);
    testsupport::ContentFolder folder(false);
    // QFile::copy does not overwrite, and the SQL of the other rows needs an empty start.
    QVERIFY(QFile::remove("orlendy.mdb"));
    if (setup.isEmpty()) {
        QVERIFY(QFile::copy("words.mdb", "orlendy.mdb"));
    } else {
        testsupport::Sql db(folder.file("orlendy.mdb"));
        for (const QString& sql : setup) db.run(sql);
    }
    const auto sha = [] { return QCryptographicHash::hash(readAll("orlendy.mdb"), QCryptographicHash::Sha256); };
    const QByteArray before = sha();

    QString description;
    // The third argument lists the tables the file must have. The word file is a sound database
    // and is refused because those are missing.
    QCOMPARE(errorOf([&] { Database::open("orlendy.mdb", Database::ReadWrite, data::MainDatabaseTables()); },
                     &description),
             number);
    QVERIFY2(description.contains(folder.file("orlendy.mdb")), qPrintable(description));
    // The hash covers the whole file, so even a changed header setting would be noticed.
    QCOMPARE(sha(), before);
}

void TestRecordView::lockedFileNamesTheFile()
{
    testsupport::ContentFolder folder(false);
    const QString path = folder.file("orlendy.mdb");
    // Keeps the wait for the lock short, since the test means to run into it.
    Database::setBusyTimeout(50);
    {
        // Another program is writing: our write waits, then fails naming the
        // file and keeps the edit; once the other is done the edit saves.
        auto view = RecordView::openTable(Database::open("orlendy.mdb"), "users");
        auto holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(path);
        holder.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(holder.open());
        {
            QSqlQuery q(holder);
            // IMMEDIATE takes the write lock at once and not at the first change, so it is surely
            // held when the view tries to save.
            QVERIFY(q.exec("BEGIN IMMEDIATE"));
            QVERIFY(q.exec("UPDATE users SET Password = Password"));

            // Edit reads the stored row, which works while the other connection holds the write
            // lock; the Update is what fails.
            view->Edit();
            view->setField("Password", "new");
            QString description;
            QCOMPARE(errorOf([&] { view->Update(); }, &description), DbError::kLocked);
            QVERIFY2(description.contains(path), qPrintable(description));
            QCOMPARE(view->EditMode(), int(RecordView::dbEditInProgress));

            QVERIFY(q.exec("ROLLBACK"));
        }
        // No field is assigned again: the edit kept through the failure is what gets saved.
        view->Update();
        QCOMPARE(view->field("Password").toString(), QString("new"));
        // Closes the view before the holder asks for the file exclusively; an open connection of
        // ours could keep it from getting that lock.
        view.reset();

        // Another program holds the file exclusively: opening fails at once.
        {
            QSqlQuery q(holder);
            // In this mode SQLite keeps its lock after the COMMIT, so the file stays held although
            // no transaction is open.
            QVERIFY(q.exec("PRAGMA locking_mode=EXCLUSIVE"));
            QVERIFY(q.exec("BEGIN EXCLUSIVE"));
            QVERIFY(q.exec("UPDATE users SET Password = Password"));
            QVERIFY(q.exec("COMMIT"));
        }
        QString description;
        QCOMPARE(errorOf([&] { Database::open("orlendy.mdb"); }, &description), DbError::kFileInUse);
        QVERIFY2(description.contains(path), qPrintable(description));
        holder.close();
    }
    // Comes after the block because Qt wants no QSqlDatabase or query of that name alive when the
    // connection is removed.
    QSqlDatabase::removeDatabase("holder");
    QCOMPARE(countRows("orlendy.mdb", "SELECT count(*) FROM users WHERE Password = ?", {"new"}), 1);
}

void TestRecordView::unknownNamesAreClearErrors_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("number");
    QTest::newRow("table") << "table" << int(DbError::kTableNotFound);
    QTest::newRow("field") << "field" << int(DbError::kItemNotFound);
    QTest::newRow("index") << "index" << int(DbError::kIndexNotFound);
    QTest::newRow("seek without index") << "seek" << int(DbError::kNoCurrentIndex);
    // A dynaset has no index to seek by, so the operation itself is refused, unlike a table view
    // whose index was merely not set.
    QTest::newRow("seek on dynaset") << "dynaset seek" << int(DbError::kNotSupported);
    // The unknown column is found by SQLite when it prepares the statement, so the general engine
    // error is expected and not the one for a missing field.
    QTest::newRow("bad query") << "query" << int(DbError::kEngineError);
}

void TestRecordView::unknownNamesAreClearErrors()
{
    QFETCH(QString, what);
    QFETCH(int, number);
    testsupport::ContentFolder folder(false);
    auto db = Database::open("words.mdb");
    // Building the map runs nothing; just the chosen entry is called, inside errorOf, where its
    // exception is caught.
    const QMap<QString, std::function<void()>> cases = {
        {"table", [&] { RecordView::openTable(db, "wordz"); }},
        {"field", [&] { RecordView::openTable(db, "words")->field("colour"); }},
        {"index", [&] { RecordView::openTable(db, "words")->setIndex("colour"); }},
        {"seek", [&] { RecordView::openTable(db, "words")->Seek("=", {"cat"}); }},
        {"dynaset seek", [&] { RecordView::openDynaset(db, "SELECT * FROM words")->Seek("=", {"cat"}); }},
        {"query", [&] { RecordView::openDynaset(db, "SELECT * FROM words WHERE colour = ?", {1}); }},
    };
    QString description;
    QCOMPARE(errorOf(cases.value(what), &description), number);
    QVERIFY(!description.isEmpty());
}

QTEST_GUILESS_MAIN(TestRecordView)
#include "tst_recordview.moc"
