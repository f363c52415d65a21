// The content tool: the files it creates, their tables, indexes and
// relationships, the staff password, the media placement and its refusal to
// touch a folder that already holds a database.
#include "lesson/data/catalogue.h"
#include "lesson/data/medialookup.h"
#include "lesson/data/schema.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sodium.h>

namespace {

// The outcome of one run of the content tool. exitCode stays at -1 unless the process ended by
// itself, so a timeout, a failed start or a crash can be told from the codes the tool gives on
// purpose; refusesBadArguments asks for more than 0 for that reason.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the tool whose path was compiled in as TUTOR_CONTENT_TOOL and blocks until it ends, for
// at most 120000 ms, that is two minutes.
ToolRun RunTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TUTOR_CONTENT_TOOL), args);
    ToolRun r;
    // A run that never started or ran out of time comes back with -1 and empty output; the
    // QProcess destructor then kills whatever is still running.
    if (!p.waitForFinished(120000))
        return r;
    // exitCode() has a meaning only after a normal exit, so a crash is mapped to -1 here.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// An open connection to one database file, closed when it goes.
class Db {
public:
    // Qt keeps connections in one registry by name, and adding a name twice replaces the first, so
    // every object takes a fresh one: tst-1, tst-2 and so on. SQLite creates a missing file on
    // open, so ok() alone does not show that the tool made it; the checks on tables and rows do.
    explicit Db(const QString& path)
        : name_(QStringLiteral("tst-%1").arg(++counter_))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        ok_ = db.open();
        // Registers no function of ours: any SQLite client must be able to
        // use the files as they are.
        if (ok_)
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    // Queries made through db() must be gone by now, or Qt warns that the connection is still in
    // use. Declaring them after the Db, or in an inner scope, gives that order.
    ~Db()
    {
        // The false keeps Qt from reopening the database just to close it. The temporary handle
        // dies at the end of this statement, so none of ours is alive when the name is removed.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    bool ok() const { return ok_; }
    // Looks the handle up by name instead of keeping it as a member, because a member would still
    // be alive while the destructor removes the connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    // Runs one statement, binding the values to its question marks in order, and returns the first
    // column of every row. No rows give an empty list.
    QVariantList column(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        QVariantList out;
        // A failed statement gives a list of one text, not an empty list, so a check with
        // isEmpty() cannot pass on an error and a failed QCOMPARE shows the database's message.
        if (!q.exec())
            return {QStringLiteral("error: ") + q.lastError().text()};
        while (q.next())
            out << q.value(0);
        return out;
    }
    // Returns false for any failure and does not tell a broken constraint from a syntax error, so
    // a statement that a test expects to be refused has to be well formed in every other way.
    bool exec(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }

private:
    // Only ever counts up, so a name is not used again within one run of the tests.
    static inline int counter_ = 0;
    QString name_;
    bool ok_ = false;
};

// A null value becomes an empty string; indexes() relies on this to notice a column without a
// name.
QStringList Strings(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out;
}

// Every entry of a folder tree with its size, time and content digest.
QStringList Snapshot(const QString& folder)
{
    QStringList out;
    // Hidden and system entries are listed too, so a leftover whose name starts with a dot counts
    // as a change.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        // The time catches a file rewritten with the same bytes, which size and digest would miss.
        // Folders get a line with their own size and time but no digest.
        QString line = fi.filePath() + QLatin1Char(' ') + QString::number(fi.size()) + QLatin1Char(' ')
                       + QString::number(fi.lastModified().toMSecsSinceEpoch());
        if (fi.isFile()) {
            QFile f(fi.filePath());
            f.open(QIODevice::ReadOnly);
            line += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        out << line;
    }
    // The iterator promises no order, so two snapshots can be compared only after sorting.
    out.sort();
    return out;
}

// The stored string carries its own salt and cost settings, so nothing else is needed to check it.
// libsodium reads it up to its terminating zero, which constData() supplies, while the typed
// password goes in with its length. The result 0 means a match. sodium_init() must have run first,
// which initTestCase sees to.
bool VerifiesPassword(const QString& stored, const QString& typed)
{
    const QByteArray hash = stored.toLatin1();
    const QByteArray pass = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pass.constData(), static_cast<unsigned long long>(pass.size())) == 0;
}

}  // namespace

// Qt Test finds the private slots by itself: initTestCase runs first, then the tests in the order
// declared, and a slot ending in _data feeds its rows to the test of the same name, which runs
// once per row. A new test only has to be declared here and defined below.
class tst_content : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void indexes_data();
    void indexes();
    void plainClientWritesEveryTable_data();
    void plainClientWritesEveryTable();
    void textKeysIgnoreCase_data();
    void textKeysIgnoreCase();
    void studentIds();
    void studentDeleteRefused_data();
    void studentDeleteRefused();
    void staffPasswordHashed();
    void sampleWords();
    void sampleRulesAndTexts();
    void soundsFoundByLookups_data();
    void soundsFoundByLookups();
    void noDummySound();
    void everyWordHasSoundAndPicture();
    void wordPicturesDiffer();
    void playerFilesAndPictures();
    void randomPasswordAndSecondRun();
    void refusesFolderWithDatabase_data();
    void refusesFolderWithDatabase();
    void refusesBadArguments_data();
    void refusesBadArguments();
};

// A failure here makes Qt Test skip all the other tests, so a missing sample folder is reported
// once instead of by each test.
void tst_content::initTestCase()
{
    // sodium_init() gives 0 the first time, 1 when the library was already set up and -1 on
    // failure, hence the comparison with 0.
    QVERIFY(sodium_init() >= 0);
    QVERIFY2(QFileInfo::exists(testsupport::SampleDir() + QStringLiteral("/orlendy.mdb")),
             "the content fixture made no sample folder");
}

// The fields stand in the order of the table's columns, since tables() compares ordered lists;
// moving a column in the schema means moving it here. Names come from the schema constants, so the
// constants and the created files are checked against each other.
void tst_content::tables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    using namespace data;
    QTest::newRow("Ravelkin") << kMainDatabase << Ravelkin::kTable
        << QStringList{Ravelkin::StudentID, Ravelkin::FirstName, Ravelkin::Middle, Ravelkin::LastName,
                       Ravelkin::Age, Ravelkin::Grade, Ravelkin::HomeroomTeacher};
    QTest::newRow("StudentSubject") << kMainDatabase << StudentSubject::kTable
        << QStringList{StudentSubject::StudentID, StudentSubject::Subject, StudentSubject::CurrentLevel,
                       StudentSubject::PreviousLevel, StudentSubject::CurrentPosition, StudentSubject::CurrentScore,
                       StudentSubject::HighScore, StudentSubject::Completed, StudentSubject::StartDateTime,
                       StudentSubject::CurrentDateTime, StudentSubject::FinishedDateTime};
    QTest::newRow("StudentResults") << kMainDatabase << StudentResults::kTable
        << QStringList{StudentResults::StudentID, StudentResults::TimeStamp, StudentResults::Time,
                       StudentResults::Data1, StudentResults::Data2, StudentResults::Data3};
    QTest::newRow("StudentsPersonalList") << kMainDatabase << StudentsPersonalList::kTable
        << QStringList{StudentsPersonalList::StudentID, StudentsPersonalList::word};
    QTest::newRow("users") << kMainDatabase << users::kTable << QStringList{users::UserID, users::Password};
    QTest::newRow("words") << kWordDatabase << words::kTable
        << QStringList{words::word, words::level, words::rule1, words::rule2, words::rule3, words::usable};
    QTest::newRow("rules") << kWordDatabase << rules::kTable << QStringList{rules::Rule, rules::Definition};
}

void tst_content::tables()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    testsupport::ContentFolder folder(false);
    Db db(folder.file(file));
    QVERIFY(db.ok());

    // Each file holds exactly its own tables (and SQLite's counter table).
    const QStringList expectedTables = file == QLatin1String(data::kMainDatabase)
        ? QStringList{"Ravelkin", "StudentResults", "StudentSubject", "StudentsPersonalList", "sqlite_sequence", "users"}
        : QStringList{"rules", "words"};
    // SQLite sorts names by byte value, with capitals before small letters, so StudentSubject
    // comes before StudentsPersonalList and users comes last. sqlite_sequence is the table SQLite
    // makes when a key is declared AUTOINCREMENT.
    QCOMPARE(Strings(db.column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")), expectedTables);
    QVERIFY(db.column("SELECT name FROM sqlite_master WHERE type IN ('view', 'trigger')").isEmpty());

    QCOMPARE(Strings(db.column("SELECT name FROM pragma_table_info(?)", {table})), fields);
}

// Each expected text is the index name, the word unique where it applies, and the columns in index
// order. The texts follow the byte order of the names, so rules_PrimaryKey stands before
// rules_rule because P sorts before r.
void tst_content::indexes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("indexes");  // "name: col, col"
    QTest::newRow("StudentSubject") << data::kMainDatabase << "StudentSubject"
                                    << QStringList{"StudentSubject_PrimaryKey unique: Subject, StudentID",
                                                   "StudentSubject_StudentID: StudentID"};
    QTest::newRow("users") << data::kMainDatabase << "users" << QStringList{"users_PrimaryKey unique: UserID"};
    QTest::newRow("words") << data::kWordDatabase << "words"
                           << QStringList{"words_PrimaryKey unique: word", "words_level: level, word",
                                          "words_rule1: rule1", "words_rule2: rule2", "words_rule3: rule3"};
    QTest::newRow("rules") << data::kWordDatabase << "rules"
                           << QStringList{"rules_PrimaryKey unique: Rule", "rules_rule unique: Rule"};
    QTest::newRow("Ravelkin") << data::kMainDatabase << "Ravelkin"
                              << QStringList{"Ravelkin_FirstName: FirstName",
                                             "Ravelkin_LastName: LastName, FirstName"};
    QTest::newRow("StudentResults") << data::kMainDatabase << "StudentResults"
                                    << QStringList{"StudentResults_StudentID: StudentID",
                                                   "StudentResults_StudentIDData1: StudentID, Data1"};
    QTest::newRow("StudentsPersonalList") << data::kMainDatabase << "StudentsPersonalList"
                                          << QStringList{"StudentsPersonalList_StudentID: StudentID"};
}

// Builds one text for each index from what SQLite reports and compares the whole list, so an index
// too many, a missing one, a changed column order or a lost unique flag all fail.
void tst_content::indexes()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, indexes);
    testsupport::ContentFolder folder(false);
    Db db(folder.file(file));
    QVERIFY(db.ok());
    QStringList found;
    // Indexes that SQLite makes by itself for a key or UNIQUE constraint have no statement in
    // sqlite_master, so the test on sql leaves only those created by a CREATE INDEX.
    for (const QString& name : Strings(db.column(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY name",
             {table}))) {
        // The word unique is an SQL keyword and has to be quoted to be read as a column name.
        const bool unique =
            db.column("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?", {table, name}) == QVariantList{1};
        // An expression's column has no name: its text stands in the statement.
        QStringList columns = Strings(db.column("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {name}));
        // For "CREATE INDEX i ON t (lower(a))" the text after the first bracket is "lower(a))",
        // and dropping the last character leaves "lower(a)". This replaces the whole column list
        // and needs the statement to end with the closing bracket of that list.
        if (columns.contains(QString())) {
            const QString sql = db.column("SELECT sql FROM sqlite_master WHERE name = ?", {name}).value(0).toString();
            columns = {sql.mid(sql.indexOf(QLatin1Char('(')) + 1).chopped(1)};
        }
        found << name + (unique ? QStringLiteral(" unique: ") : QStringLiteral(": ")) + columns.join(", ");
    }
    QCOMPARE(found, indexes);
}

void tst_content::plainClientWritesEveryTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("main") << data::kMainDatabase;
    QTest::newRow("words") << data::kWordDatabase;
}

// Tables and columns are read from the file itself, so a new table or column is tried without a
// change here. Rows are addressed by rowid, which every table must therefore have.
void tst_content::plainClientWritesEveryTable()
{
    // A connection with nothing of ours, as any SQLite client has, checks
    // the file and adds, changes and deletes a row of every table: an index,
    // check, default or trigger that named a function of ours would fail.
    QFETCH(QString, file);
    testsupport::ContentFolder folder(false);
    Db db(folder.file(file));
    QVERIFY(db.ok());
    QVERIFY(db.exec("PRAGMA foreign_keys = OFF"));  // as such a client starts, so that any key will do
    QCOMPARE(Strings(db.column("PRAGMA integrity_check")), QStringList{"ok"});
    // Leaves out SQLite's own tables, such as sqlite_sequence, which the test should not write to.
    const QStringList tables =
        Strings(db.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    QVERIFY(!tables.isEmpty());
    for (const QString& table : tables) {
        QStringList required, all;
        QVariantList values, changed;
        QSqlQuery info(db.db());
        // The text of a default is null only when the column has none, so the fourth value says
        // that a NOT NULL column must be given something. notnull is quoted because it is also an
        // SQL operator.
        QVERIFY(info.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value IS NULL, pk FROM pragma_table_info('%1')")
                              .arg(table)));
        while (info.next()) {
            // The last value is nonzero for each column of a declared primary key. A key kept only
            // by a unique index, as made by CREATE INDEX, does not show here, and its column is
            // filled like the others.
            if (info.value(4).toInt() != 0)
                continue;  // the key the database gives
            const QString column = info.value(0).toString();
            // SQLite itself treats a declared type containing INT as an integer type, so the same
            // rule picks between a number and a text.
            const bool number = info.value(1).toString().contains(QLatin1String("INT"), Qt::CaseInsensitive);
            // Only what has no default is named, so that every default is taken.
            if (info.value(2).toBool() && info.value(3).toBool()) {
                required << column;
                values << (number ? QVariant(9999) : QVariant(QStringLiteral("plainclient")));
            }
            all << column + QStringLiteral(" = ?");
            // The new value differs from the inserted one, so the update has to rewrite the index
            // entries as well.
            changed << (number ? QVariant(9998) : QVariant(QStringLiteral("plainclient2")));
        }
        QSqlQuery q(db.db());
        // SQL has no empty column list, so a table whose columns can all be left out needs DEFAULT
        // VALUES. Two required columns a and b of a table t give "INSERT INTO t (a, b) VALUES (?,
        // ?)".
        const QString insert = required.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, required.join(", "), QStringList(required.size(), QStringLiteral("?")).join(", "));
        QVERIFY2(q.prepare(insert), qPrintable(table + ": " + q.lastError().text()));
        for (const QVariant& v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(table + ": " + q.lastError().text()));
        // Must be read before q is prepared again, since the id is available only while the insert
        // is the active statement.
        const QVariant rowid = q.lastInsertId();
        QVERIFY2(q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, all.join(", "))),
                 qPrintable(table + ": " + q.lastError().text()));
        // Bound in the order in which the columns were added to the SET list; the rowid follows as
        // the last question mark, in the WHERE clause.
        for (const QVariant& v : changed)
            q.addBindValue(v);
        q.addBindValue(rowid);
        // An update that matches no row still succeeds, so the number of rows is checked as well.
        // The count after the delete below is there for the same reason.
        QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(table + ": " + q.lastError().text()));
        QVERIFY2(db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {rowid}), qPrintable(table));
        QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = ?").arg(table), {rowid}),
                 QVariantList{0});
    }
    // Checked a second time because the indexes must still agree with the tables after the writes.
    QCOMPARE(Strings(db.column("PRAGMA integrity_check")), QStringList{"ok"});
}

void tst_content::textKeysIgnoreCase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("duplicate");  // an insert the unique key refuses, or empty
    QTest::newRow("word in capitals") << data::kWordDatabase << "SELECT word FROM words WHERE word = ?" << "CAT"
                                      << "cat" << "INSERT INTO words (word, level, usable) VALUES ('Cat', 1, 1)";
    QTest::newRow("user name in other case") << data::kMainDatabase << "SELECT UserID FROM users WHERE UserID = ?"
                                             << "Teacher" << "teacher"
                                             << "INSERT INTO users (UserID, Password) VALUES ('TEACHER', 'x')";
    // First names may repeat, as the index on FirstName is not unique, so there is no insert to
    // refuse here.
    QTest::newRow("first name in small letters") << data::kMainDatabase
                                                 << "SELECT FirstName FROM Ravelkin WHERE FirstName = ?" << "anna"
                                                 << "Anna" << "";
    // The insert copies the student ids of the existing rows with the subject in small letters, so
    // each new pair of subject and student meets one already stored. The lookup run before it
    // proves that there is a row to copy.
    QTest::newRow("subject in capitals") << data::kMainDatabase
                                         << "SELECT Subject FROM StudentSubject WHERE Subject = ?" << "SPELLING"
                                         << "Spelling"
                                         << "INSERT INTO StudentSubject (StudentID, Subject) "
                                            "SELECT StudentID, 'spelling' FROM StudentSubject";
}

// The statements name no collation, so a match in another case can only come from how the columns
// are declared. The value must come back once and in its stored spelling, which shows that case is
// ignored in comparing but kept in storing.
void tst_content::textKeysIgnoreCase()
{
    QFETCH(QString, file);
    QFETCH(QString, select);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, duplicate);
    testsupport::ContentFolder folder(false);
    Db db(folder.file(file));
    QVERIFY(db.ok());
    QCOMPARE(Strings(db.column(select, {typed})), QStringList{stored});
    if (!duplicate.isEmpty())
        QVERIFY(!db.exec(duplicate));
}

void tst_content::studentIds()
{
    testsupport::ContentFolder folder(false);
    Db db(folder.file(data::kMainDatabase));
    QVERIFY(db.ok());
    // Assigned by the database, and never beyond a signed 16-bit number.
    QVERIFY(db.exec("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES ('Tom', ' ', ' ', 6, '1')"));
    // Reads back the id that the database gave, since the insert named none.
    const QVariantList ids = db.column("SELECT StudentID FROM Ravelkin WHERE FirstName = 'Tom'");
    QCOMPARE(ids.size(), 1);
    QVERIFY(ids.at(0).toInt() > 3);
    // 32767 is the largest signed 16-bit number, so 32768 is the first to be refused; 0 is refused
    // at the lower end, and 32767 itself must still be accepted.
    QVERIFY(!db.exec("INSERT INTO Ravelkin (StudentID, FirstName) VALUES (32768, 'Big')"));
    QVERIFY(!db.exec("INSERT INTO Ravelkin (StudentID, FirstName) VALUES (0, 'Zero')"));
    // Has to come before the last insert: with 32767 in use the next id would be 32768, which the
    // limit does not allow.
    QVERIFY(db.exec("INSERT INTO Ravelkin (StudentID, FirstName) VALUES (32767, 'Last')"));
    // The next id would not fit: the add fails rather than storing it.
    QVERIFY(!db.exec("INSERT INTO Ravelkin (FirstName) VALUES ('Over')"));
}

// The question mark in each statement takes the id of the student made by the test. The empty row
// is the counter-check that a student without related rows can be deleted.
void tst_content::studentDeleteRefused_data()
{
    QTest::addColumn<QString>("related");  // a row that refers to the student, or empty
    QTest::newRow("personal list") << "INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, 'cat')";
    QTest::newRow("progress row")
        << "INSERT INTO StudentSubject (StudentID, Subject, Completed) VALUES (?, 'Spelling', 0)";
    QTest::newRow("attempt row") << "INSERT INTO StudentResults (StudentID, Data1) VALUES (?, 'cat')";
    QTest::newRow("no related rows") << "";
}

// A student added here has no rows but those the test makes, so the outcome depends on the related
// row alone.
void tst_content::studentDeleteRefused()
{
    QFETCH(QString, related);
    testsupport::ContentFolder folder(false);
    Db db(folder.file(data::kMainDatabase));
    QVERIFY(db.ok());
    QVERIFY(db.exec("INSERT INTO Ravelkin (FirstName) VALUES ('Zed')"));
    const QVariant id = db.column("SELECT StudentID FROM Ravelkin WHERE FirstName = 'Zed'").value(0);
    if (!related.isEmpty())
        QVERIFY(db.exec(related, {id}));
    QCOMPARE(db.exec("DELETE FROM Ravelkin WHERE StudentID = ?", {id}), related.isEmpty());
    // Counts again so that a refused delete is known to have left the student in place, and an
    // accepted one to have removed it.
    QCOMPARE(db.column("SELECT COUNT(*) FROM Ravelkin WHERE StudentID = ?", {id}),
             QVariantList{related.isEmpty() ? 0 : 1});
    // A row for a student that does not exist is refused too.
    QVERIFY(!db.exec("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (9999, 'cat')"));
}

// The inner block ends the life of the Db, and with it the connection, before the file is read as
// raw bytes.
void tst_content::staffPasswordHashed()
{
    testsupport::ContentFolder folder(false);
    {
        Db db(folder.file(data::kMainDatabase));
        QVERIFY(db.ok());
        const QStringList stored = Strings(db.column("SELECT Password FROM users"));
        QCOMPARE(stored.size(), 1);
        // libsodium's password strings start with the name of the algorithm, so a plain text or
        // another kind of hash fails here.
        QVERIFY(stored.at(0).startsWith(QLatin1String("$argon2id$")));
        QVERIFY(VerifiesPassword(stored.at(0), "TESTPASS"));  // the upper-case form is hashed
        QVERIFY(!VerifiesPassword(stored.at(0), "testpass"));
    }
    // Read raw only once no connection holds the file: closing a second
    // descriptor would drop the connection's locks.
    QFile raw(folder.file(data::kMainDatabase));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The search covers the whole file, including pages no longer in use, where an earlier plain
    // value could remain after an update.
    QVERIFY(!bytes.contains("testpass") && !bytes.contains("TESTPASS"));
}

void tst_content::sampleWords()
{
    testsupport::ContentFolder folder(false);
    Db db(folder.file(data::kWordDatabase));
    QVERIFY(db.ok());
    // The counts are lower limits, so words can be added freely. Each level needs 15 usable ones,
    // 45 for the three together.
    QVERIFY(db.column("SELECT COUNT(*) FROM words").value(0).toInt() >= 60);
    // The lesson window has 14 boxes and the words window takes 13 letters.
    QCOMPARE(db.column("SELECT COUNT(*) FROM words WHERE length(word) NOT BETWEEN 1 AND 13"), QVariantList{0});
    QCOMPARE(db.column("SELECT COUNT(*) FROM words WHERE level NOT IN (1, 2, 3)"), QVariantList{0});
    for (int level = 1; level <= 3; ++level)
        QVERIFY(db.column("SELECT COUNT(*) FROM words WHERE level = ? AND usable = 1", {level}).value(0).toInt() >= 15);
    QVERIFY(db.column("SELECT COUNT(*) FROM words WHERE usable = 0").value(0).toInt() > 0);
    // Some words leave the rules to be inferred; every rule named exists.
    QVERIFY(db.column("SELECT COUNT(*) FROM words WHERE IFNULL(rule1, 0) = 0 AND IFNULL(rule2, 0) = 0"
                      " AND IFNULL(rule3, 0) = 0").value(0).toInt() > 0);
    // A rule column may hold null or 0 for no rule, and IFNULL makes the two alike. Any other
    // number must occur in the rules table, in whichever of the three columns it stands.
    QCOMPARE(db.column("SELECT COUNT(*) FROM words WHERE"
                       " (IFNULL(rule1, 0) <> 0 AND rule1 NOT IN (SELECT Rule FROM rules))"
                       " OR (IFNULL(rule2, 0) <> 0 AND rule2 NOT IN (SELECT Rule FROM rules))"
                       " OR (IFNULL(rule3, 0) <> 0 AND rule3 NOT IN (SELECT Rule FROM rules))"),
             QVariantList{0});
}

// The rule texts are files beside the databases, opened by name, so this test needs the folder
// with its other content and does not pass false to ContentFolder.
void tst_content::sampleRulesAndTexts()
{
    testsupport::ContentFolder folder;
    Db db(folder.file(data::kWordDatabase));
    QVERIFY(db.ok());
    const QVariantList rules = db.column("SELECT Rule FROM rules ORDER BY Rule");
    // The exact list, without 11 and 14: adding or removing a rule has to be matched here.
    QCOMPARE(rules, (QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15}));
    // Counts a null, an empty and a blank definition alike.
    QCOMPARE(db.column("SELECT COUNT(*) FROM rules WHERE TRIM(IFNULL(Definition, '')) = ''"), QVariantList{0});
    for (const QVariant& rule : rules) {
        QFile text(data::RuleTextFileName(rule.toInt()));
        QVERIFY2(text.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(text.fileName()));
        QVERIFY(!text.readAll().trimmed().isEmpty());
    }
}

// Mixes fixed names with names built by the catalogue's own functions, so a change in how those
// functions build a name shows up as a sound that is not found.
void tst_content::soundsFoundByLookups_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : {data::kSoundBuzz, data::kSoundSplash, data::kSoundNotALetter,
                          data::kSoundWhoopsTry, data::kSoundWhatAreYou, data::kSoundWhoops, data::kSoundPraiseDefault,
                          data::kSoundPraiseGreat, data::kSoundPraiseFantastic, data::kSoundPraiseGotThat,
                          data::kSoundVerifyStop, data::kSoundFinishedList})
        QTest::newRow(n) << QString::fromLatin1(n);
    QTest::newRow("first letter") << "sounda";
    QTest::newRow("last letter") << "soundz";
    QTest::newRow("capital letter typed at level 1") << "soundQ";
    QTest::newRow("first verse") << data::BibleSoundName(1);
    QTest::newRow("greeting of a typed name") << data::GreetingSoundName("Anna");
    QTest::newRow("greeting of a chosen line") << data::GreetingSoundName("Carlos Garcia");
    QTest::newRow("a word") << "cat";
    QTest::newRow("a capitalised word") << "Monday";
}

// Every name goes through both lookups, since the lesson and the maintenance side each search in
// their own way. An empty path means not found.
void tst_content::soundsFoundByLookups()
{
    QFETCH(QString, name);
    testsupport::ContentFolder folder;
    // The programs' own folders hold no media; the folder is the current
    // directory and no CD-ROM drive holds the marker.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QVERIFY(!data::LessonSoundPath(name, programFolder, QString()).isEmpty());
    QVERIFY(!data::MaintenanceSoundPath(name, programFolder, QString()).isEmpty());
}

// The counterpart of soundsFoundByLookups: the same two lookups with the same arguments must come
// back empty for this name.
void tst_content::noDummySound()
{
    // The splash's close and the lesson's load ask for it; none is shipped,
    // so nothing plays there.
    testsupport::ContentFolder folder;
    const QString programFolder = QCoreApplication::applicationDirPath();
    QCOMPARE(data::LessonSoundPath(QLatin1String(data::kSoundDummy), programFolder, QString()), QString());
    QCOMPARE(data::MaintenanceSoundPath(QLatin1String(data::kSoundDummy), programFolder, QString()), QString());
}

// Takes the words from the database instead of a fixed list, so a word added without its sound or
// picture fails, and the message names it.
void tst_content::everyWordHasSoundAndPicture()
{
    testsupport::ContentFolder folder;
    Db db(folder.file(data::kWordDatabase));
    QVERIFY(db.ok());
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString& word : Strings(db.column("SELECT word FROM words"))) {
        QVERIFY2(!data::LessonSoundPath(word, programFolder, QString()).isEmpty(), qPrintable(word));
        const QString picture = data::WordPicturePath(word, programFolder, QString());
        QVERIFY2(!picture.isEmpty(), qPrintable(word));
        // An image that cannot be read has size 0 by 0, so this also checks that the picture
        // decodes.
        QCOMPARE(QImage(picture).size(), QSize(200, 150));
    }
}

// The picture is the child's only hint besides the sound, so two words that
// share one (a missing or mixed-up drawing) would mislead.
void tst_content::wordPicturesDiffer()
{
    testsupport::ContentFolder folder;
    Db db(folder.file(data::kWordDatabase));
    QVERIFY(db.ok());
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Maps the digest of a picture to the word it was seen with, so that a clash can name both
    // words.
    QHash<QByteArray, QString> seen;
    for (const QString& word : Strings(db.column("SELECT word FROM words"))) {
        // One common format makes the digest depend on the drawn pixels and not on how the file
        // stores them. At four bytes a pixel the rows need no padding, whose bytes could differ
        // between equal pictures; 200 by 150 gives 120000 bytes.
        const QImage image = QImage(data::WordPicturePath(word, programFolder, QString())).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), qPrintable(word));
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
        // A digest not seen before gives an empty string. No word is empty, so an empty result can
        // only mean a new picture.
        const QString other = seen.value(digest);
        QVERIFY2(other.isEmpty(), qPrintable(QStringLiteral("%1 and %2 have the same picture").arg(other, word)));
        seen.insert(digest, word);
    }
    // Keeps the test from passing when the table gave no words, or just one, and nothing was
    // compared.
    QVERIFY(seen.size() > 1);
}

void tst_content::playerFilesAndPictures()
{
    testsupport::ContentFolder folder;
    // The players take bare names relative to the current directory.
    for (const char* file : {data::kWelcomeFile, data::kPleaseChooseFile, data::kHurryUpFile}) {
        QFile f(QString::fromLatin1(file));
        QVERIFY2(f.open(QIODevice::ReadOnly), file);
        // A wave file starts with RIFF, four bytes of size and WAVE, twelve bytes in all, so only
        // the two ends of the header are compared.
        const QByteArray head = f.read(12);
        QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
    }
    QVERIFY(!data::FindFileNoCase(QString(), QLatin1String(data::kMediaMarker)).isEmpty());
    QVERIFY(!QImage(QLatin1String(data::kEndPicture)).isNull());

    // The music: RIFF "RMID" whose "data" chunk is a standard MIDI file.
    QFile music(QLatin1String(data::kMusicFile));
    QVERIFY(music.open(QIODevice::ReadOnly));
    const QByteArray rmi = music.readAll();
    QCOMPARE(rmi.left(4), QByteArray("RIFF"));
    // The RIFF size does not count the tag and the size field themselves, which take 8 bytes: a
    // file of 120 bytes must state 112.
    QCOMPARE(qFromLittleEndian<quint32>(rmi.constData() + 4), quint32(rmi.size() - 8));
    QCOMPARE(rmi.mid(8, 8), QByteArray("RMIDdata"));
    const quint32 dataSize = qFromLittleEndian<quint32>(rmi.constData() + 16);
    // The body of the data chunk starts at 20, after the 12-byte RIFF header and the chunk's own
    // tag and size. The file may be longer than the chunk, for instance by a padding byte, but not
    // shorter.
    QVERIFY(20 + dataSize <= quint32(rmi.size()));
    const QByteArray midi = rmi.mid(20, dataSize);
    QCOMPARE(midi.left(4), QByteArray("MThd"));
    // The MIDI header chunk is 14 bytes long: tag, length and 6 bytes of data. The track's tag is
    // at 14, its length at 18 and its events start at 22.
    QCOMPARE(midi.mid(14, 4), QByteArray("MTrk"));
    // MIDI lengths are big-endian, unlike those of RIFF. The track must fill all that is left, so
    // there is exactly one: with 100 bytes of MIDI its length must be 78.
    QCOMPARE(qFromBigEndian<quint32>(midi.constData() + 18), quint32(midi.size() - 22));
    // The event that ends a track. The length 3 is given because the last byte is zero, at which a
    // plain string literal would be cut off.
    QVERIFY(midi.endsWith(QByteArray("\xFF\x2F\x00", 3)));
}

// Runs the tool twice on one folder: first without a password, so that it has to make and print
// one, then with another password, which must change nothing.
void tst_content::randomPasswordAndSecondRun()
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("new/content");  // made when missing
    const ToolRun first = RunTool({folder});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QRegularExpressionMatch m = QRegularExpression("password: (\\S+)").match(first.out);
    QVERIFY2(m.hasMatch(), qPrintable(first.out));
    const QString password = m.captured(1);
    // Eight characters is also the limit for a given password: refusesBadArguments expects nine to
    // be turned down.
    QVERIFY(!password.isEmpty() && password.size() <= 8);
    QVERIFY(first.out.count(password) == 1);
    QVERIFY(!first.err.contains(password));
    {
        Db db(QDir(folder).filePath(data::kMainDatabase));
        QVERIFY(db.ok());
        const QString stored = db.column("SELECT Password FROM users").value(0).toString();
        // The printed password is put in capitals before the check, because the upper-case form is
        // what gets hashed, as in staffPasswordHashed.
        QVERIFY(VerifiesPassword(stored, password.toUpper()));
        QVERIFY(stored != password);
    }
    // Nothing of the staging, no half-written sound, no open log is left.
    QCOMPARE(QDir(folder).entryList({".tutor-content*", "*-wal", "*-shm", "*-journal"}, QDir::AllEntries | QDir::Hidden),
             QStringList{});
    QCOMPARE(QDir(folder + "/sounds").entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList{});

    // Taken after the Db above has closed, so that no file of an open connection gets into the
    // comparison.
    const QStringList before = Snapshot(folder);
    const ToolRun second = RunTool({folder, "--password", "other"});
    QVERIFY(second.exitCode != 0);
    QVERIFY2(second.err.contains(data::kMainDatabase), qPrintable(second.err));
    QCOMPARE(Snapshot(folder), before);
}

// The names in other case must be recognised even where the file system tells capitals from small
// letters, and a log left without its database also counts as one.
void tst_content::refusesFolderWithDatabase_data()
{
    QTest::addColumn<QString>("present");
    QTest::newRow("main database") << "orlendy.mdb";
    QTest::newRow("word database alone, capitals") << "WORDS.MDB";
    QTest::newRow("main database, mixed case") << "Orlendy.Mdb";
    QTest::newRow("a write-ahead log of the word database") << "words.mdb-wal";
}

void tst_content::refusesFolderWithDatabase()
{
    QFETCH(QString, present);
    QTemporaryDir tmp;
    QFile f(tmp.filePath(present));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The text is no database, so a refusal cannot depend on finding tables in the file.
    f.write("not touched");
    f.close();
    const QStringList before = Snapshot(tmp.path());
    // The password is an acceptable one, which leaves the file in the folder as the only ground
    // for refusing.
    const ToolRun run = RunTool({tmp.path(), "--password", "testpass"});
    QVERIFY(run.exitCode != 0);
    // The message must give the name as it is spelled on disk, as the comparison minds the case.
    QVERIFY2(run.err.contains(present), qPrintable(run.err));
    QCOMPARE(Snapshot(tmp.path()), before);
}

void tst_content::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("args");  // "%1" stands for a folder that does not exist yet
    QTest::newRow("no folder") << QStringList{};
    QTest::newRow("password too long to type") << QStringList{"%1", "--password", "123456789"};
    QTest::newRow("empty password") << QStringList{"%1", "--password", ""};
    QTest::newRow("password without a value") << QStringList{"%1", "--password"};
    QTest::newRow("unknown option") << QStringList{"%1", "--force"};
    QTest::newRow("two folders") << QStringList{"%1", "%1/other"};
}

// Wrong arguments must be noticed before anything is created: the folder named in them still has
// to be missing after the run.
void tst_content::refusesBadArguments()
{
    QFETCH(QStringList, args);
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("content");
    // Turns "%1/other" into the path of a folder inside the first one. With no arguments there is
    // nothing to replace, and the tool is started bare.
    for (QString& a : args)
        a.replace("%1", folder);
    const ToolRun run = RunTool(args);
    QVERIFY(run.exitCode > 0);
    QVERIFY(!run.err.trimmed().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
}

// Makes a main() with a QCoreApplication, which applicationDirPath() needs, and without a GUI, so
// the tests run with no display; QImage works without one. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_content)
#include "tst_content.moc"
