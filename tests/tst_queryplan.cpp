// Every query that the two programs run, run through the record views on
// files made by the content tool, and every statement the views prepare for
// it checked with EXPLAIN QUERY PLAN: none may read the whole of a table that
// grows with the school, unless the query means to read all of it (and then
// in the order of an index, without a sort). A file made before the indexes
// existed gives the same rows.
#include "lesson/data/schema.h"
#include "platform/database.h"
#include "platform/recordview.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using platform::Database;
using platform::RecordView;

namespace {

// Tables that stay small: the staff accounts and the rule list.
const QStringList kSmallTables = {QStringLiteral("users"), QStringLiteral("rules")};

QStringList PlanOf(const Database& db, const QString& statement, QString* error)
{
    QSqlQuery q(db.connection());
    QStringList lines;
    // The plan does not depend on the values; every one is left NULL.
    const bool prepared = q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
    for (qsizetype i = 0; prepared && i < statement.count(QLatin1Char('?')); ++i) q.bindValue(int(i), QVariant());
    if (!prepared || !q.exec()) {
        *error = q.lastError().text();
        return lines;
    }
    while (q.next()) lines.append(q.value(3).toString());
    return lines;
}

// The plan lines that break the rule, each with its statement.
QStringList Offences(const Database& db, const QStringList& statements, bool wholeTable)
{
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    QStringList found;
    for (const QString& statement : statements) {
        // The views' own look-ups of the schema.
        if (statement.contains(QLatin1String("sqlite_master")) || statement.contains(QLatin1String("pragma_")))
            continue;
        QString error;
        const QStringList plan = PlanOf(db, statement, &error);
        if (!error.isEmpty()) {
            found.append(QStringLiteral("%1: %2").arg(statement, error));
            continue;
        }
        const bool sorts = plan.filter(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")).size() > 0;
        // A first row taken from an order that needs no sort and filters
        // nothing comes at once, however large the table.
        const bool firstRowOnly = statement.endsWith(QLatin1String(" LIMIT 1"))
                                  && !statement.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) && !sorts;
        for (const QString& line : plan) {
            const auto m = scan.match(line);
            if (!m.hasMatch()) continue;
            const QString table = m.captured(1);
            // An alias may stand for any table: only the small ones are let off.
            if (table.startsWith(QLatin1Char('(')) || table == QLatin1String("CONSTANT")) continue;
            if (kSmallTables.contains(table, Qt::CaseInsensitive)) continue;
            if (firstRowOnly || (wholeTable && !sorts)) continue;
            found.append(QStringLiteral("%1  =>  %2").arg(statement, plan.join(QStringLiteral(" | "))));
            break;
        }
        if (wholeTable && sorts) found.append(QStringLiteral("%1  =>  sorts every time").arg(statement));
    }
    return found;
}

// What a case does, as the windows do it, and the values it read.
struct Run {
    QStringList statements;
    QList<QVariantList> rows;
};

Run RunCase(const std::shared_ptr<Database>& db, const QString& kind, const QString& text, const QString& index,
            const QVariantList& values)
{
    Run run;
    RecordView::setStatementObserver([&run](const QString& sql) {
        if (!run.statements.contains(sql)) run.statements.append(sql);
    });
    struct Unhook {
        ~Unhook() { RecordView::setStatementObserver({}); }
    } unhook;
    auto read = [&run](RecordView& view) {
        QVariantList row;
        for (const QString& name : view.fieldNames()) row.append(view.field(name));
        run.rows.append(row);
    };
    if (kind == QLatin1String("dynaset")) {
        auto view = RecordView::openDynaset(db, text, values, db->readOnly());
        for (view->MoveFirst(); !view->Eof(); view->MoveNext()) read(*view);
        view->MoveLast();
    } else if (kind == QLatin1String("seek")) {
        auto view = RecordView::openTable(db, text, db->readOnly());
        view->setIndex(index);
        view->Seek(QStringLiteral("="), values);
        if (!view->NoMatch()) read(*view);
    } else {  // "open": a table view opened to add rows or to seek later
        auto view = RecordView::openTable(db, text, db->readOnly());
        if (!view->Eof()) read(*view);
    }
    return run;
}

// Removes every index that the lookups by name do not need, as in a file
// made before the others existed.
void DropNewIndexes(const QString& file)
{
    testsupport::Sql sql(file);
    for (const QVariantMap& row : sql.rows(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
             "AND name NOT LIKE '%\\_PrimaryKey' ESCAPE '\\' AND name <> 'rules_rule'")))
        sql.run(QStringLiteral("DROP INDEX \"%1\"").arg(row.value(QStringLiteral("name")).toString()));
}

// A few more students, results and personal lists than the sample holds,
// first names in several cases among them.
void AddRows(const QString& mainFile)
{
    testsupport::Sql sql(mainFile);
    const QStringList names = {QStringLiteral("Émile"), QStringLiteral("éMILE"), QStringLiteral("Zoë"),
                               QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("Straße")};
    for (const QString& name : names)
        sql.run(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ?, 7, '2')"),
                {name, name.right(2)});
    const int id = sql.value(QStringLiteral("SELECT min(StudentID) FROM Ravelkin")).toInt();
    for (int i = 0; i < 5; ++i) {
        sql.run(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                               "VALUES (?, 'x', ?, ?, 'y', 'z')"),
                {id, i, QStringLiteral("w%1").arg(4 - i)});
        sql.run(QStringLiteral("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, ?)"),
                {id, i % 2 ? QStringLiteral("cat") : QStringLiteral("dog")});
    }
}

}  // namespace

class TestQueryPlan : public QObject {
    Q_OBJECT

private slots:
    void queries_data();
    void queries();
    void olderFileGivesSameRows_data() { queries_data(); }
    void olderFileGivesSameRows();
    void olderFoldedIndexGivesSameRows();
    void scanIsSeen();
    void studentsResultsComeInOrder();
};

// Add every query of either program here: the file, how it runs ("dynaset"
// with its SELECT; "seek" with the table, the index and the keys; "open" for
// a table view opened to add rows or seek), its values, and whether it means
// to read the whole table.
void TestQueryPlan::queries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("wholeTable");

    const QString main = QString::fromLatin1(data::kMainDatabase);
    const QString words = QString::fromLatin1(data::kWordDatabase);

    // The lesson program.
    QTest::newRow("lesson: sign-in list") << main << "dynaset" << "select * from ravelkin order by FirstName" << ""
                                          << QVariantList{} << true;
    // Folds every first name: no index of the file may name our function.
    QTest::newRow("lesson: typed first name")
        << main << "dynaset" << "select * from Ravelkin where casefold(FirstName) = casefold(?)" << ""
        << QVariantList{QStringLiteral("ÉMILE")} << true;
    QTest::newRow("lesson: sign-in personal-list check")
        << main << "dynaset" << "select * from StudentsPersonalList where StudentID = ?" << "" << QVariantList{1}
        << false;
    QTest::newRow("lesson: personal list")
        << main << "dynaset" << "SELECT * FROM StudentsPersonalList WHERE StudentID = ? ORDER BY rowid" << ""
        << QVariantList{1} << false;
    QTest::newRow("lesson: level list")
        << words << "dynaset" << "SELECT * FROM words WHERE usable <> ? AND level = ? ORDER BY word COLLATE NOCASE"
        << "" << QVariantList{0, 1} << false;
    QTest::newRow("lesson: progress row") << main << "seek" << "StudentSubject" << "PrimaryKey"
                                          << QVariantList{QStringLiteral("Spelling"), 2} << false;
    QTest::newRow("lesson: attempt rows") << main << "open" << "StudentResults" << "" << QVariantList{} << false;
    QTest::newRow("lesson: progress rows") << main << "open" << "StudentSubject" << "" << QVariantList{} << false;
    QTest::newRow("lesson: exact word") << words << "seek" << "words" << "PrimaryKey"
                                        << QVariantList{QStringLiteral("CAT")} << false;
    QTest::newRow("lesson: rule by key") << words << "seek" << "rules" << "PrimaryKey" << QVariantList{3} << false;
    QTest::newRow("lesson: rule by rule") << words << "seek" << "rules" << "rule" << QVariantList{3} << false;

    // The staff program, as its windows write them. Where its code has not
    // settled a text yet, the text here stands for it: replace it with the
    // window's own.
    QTest::newRow("staff: student picker") << main << "dynaset"
                                           << "SELECT * FROM ravelkin ORDER BY LastName, FirstName" << ""
                                           << QVariantList{} << true;
    QTest::newRow("staff: one student") << main << "dynaset" << "SELECT * FROM ravelkin WHERE studentid = ?" << ""
                                        << QVariantList{1} << false;
    QTest::newRow("staff: a student's results")
        << main << "dynaset" << "SELECT * FROM Studentresults WHERE studentid = ? ORDER BY Data1" << ""
        << QVariantList{1} << false;
    QTest::newRow("staff: a student's subjects") << main << "dynaset"
                                                 << "SELECT * FROM Studentsubject WHERE studentid = ?" << ""
                                                 << QVariantList{1} << false;
    QTest::newRow("staff: login") << main << "seek" << "users" << "PrimaryKey" << QVariantList{QStringLiteral("TEACHER")}
                                  << false;
    QTest::newRow("staff: users window") << main << "dynaset" << "SELECT * FROM users" << "" << QVariantList{}
                                         << true;
    QTest::newRow("staff: students window") << main << "dynaset" << "SELECT * FROM Ravelkin" << ""
                                            << QVariantList{} << true;
    QTest::newRow("staff: words window") << words << "dynaset" << "SELECT * FROM words" << "" << QVariantList{}
                                         << true;
    QTest::newRow("staff: word") << words << "seek" << "words" << "PrimaryKey" << QVariantList{QStringLiteral("dog")}
                                 << false;
    QTest::newRow("staff: words from a typed text on")
        << words << "dynaset" << "SELECT * FROM words WHERE word >= ? ORDER BY word" << "" << QVariantList{"ca"}
        << false;
    QTest::newRow("staff: usable words of a rule")
        << words << "dynaset" << "SELECT * FROM words WHERE (rule1 = ? OR rule2 = ? OR rule3 = ?) AND usable <> 0"
        << "" << QVariantList{3, 3, 3} << false;
    QTest::newRow("staff: a student's personal list")
        << main << "dynaset" << "SELECT * FROM StudentsPersonalList WHERE StudentID = ?" << "" << QVariantList{1}
        << false;
}

void TestQueryPlan::queries()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, index);
    QFETCH(QVariantList, values);
    QFETCH(bool, wholeTable);
    testsupport::ContentFolder folder(false);
    AddRows(folder.file(QString::fromLatin1(data::kMainDatabase)));
    auto db = Database::open(folder.file(file));
    const Run run = RunCase(db, kind, text, index, values);
    QVERIFY(!run.statements.isEmpty());
    const QStringList offences = Offences(*db, run.statements, wholeTable);
    QVERIFY2(offences.isEmpty(), qPrintable(offences.join(QLatin1Char('\n'))));
}

void TestQueryPlan::olderFileGivesSameRows()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, index);
    QFETCH(QVariantList, values);
    testsupport::ContentFolder folder(false);
    AddRows(folder.file(QString::fromLatin1(data::kMainDatabase)));
    const QList<QVariantList> withIndexes = RunCase(Database::open(folder.file(file)), kind, text, index, values).rows;
    DropNewIndexes(folder.file(file));
    const QList<QVariantList> without = RunCase(Database::open(folder.file(file)), kind, text, index, values).rows;
    QCOMPARE(without, withIndexes);
}

void TestQueryPlan::olderFoldedIndexGivesSameRows()
{
    // A main file made when the content tool still indexed the folded first
    // name: the typed name finds the same students there, in the same order.
    testsupport::ContentFolder folder(false);
    const QString file = folder.file(QString::fromLatin1(data::kMainDatabase));
    AddRows(file);
    const QString typed = QStringLiteral("select * from Ravelkin where casefold(FirstName) = casefold(?)");
    const QVariantList name{QStringLiteral("ÉMILE")};
    const QList<QVariantList> scanned = RunCase(Database::open(file), QStringLiteral("dynaset"), typed, {}, name).rows;
    QCOMPARE(scanned.size(), 2);
    testsupport::AddOlderFoldedNameIndex(file);
    QCOMPARE(RunCase(Database::open(file), QStringLiteral("dynaset"), typed, {}, name).rows, scanned);
}

void TestQueryPlan::scanIsSeen()
{
    // The check itself: on a file without the indexes a student's personal
    // list and the level list read their whole tables, and it says so.
    testsupport::ContentFolder folder(false);
    for (const char* name : {data::kMainDatabase, data::kWordDatabase}) DropNewIndexes(folder.file(name));
    auto main = Database::open(folder.file(QString::fromLatin1(data::kMainDatabase)));
    const Run personal = RunCase(main, QStringLiteral("dynaset"),
                                 QStringLiteral("select * from StudentsPersonalList where StudentID = ?"), {}, {1});
    QVERIFY(!personal.rows.isEmpty());
    QVERIFY(!Offences(*main, personal.statements, false).isEmpty());
    const Run list = RunCase(main, QStringLiteral("dynaset"), QStringLiteral("select * from ravelkin order by FirstName"),
                             {}, {});
    QVERIFY(!Offences(*main, list.statements, true).isEmpty());
    auto words = Database::open(folder.file(QString::fromLatin1(data::kWordDatabase)));
    const Run level = RunCase(
        words, QStringLiteral("dynaset"),
        QStringLiteral("SELECT * FROM words WHERE usable <> ? AND level = ? ORDER BY word COLLATE NOCASE"), {}, {0, 1});
    QVERIFY(!level.rows.isEmpty());
    QVERIFY(!Offences(*words, level.statements, false).isEmpty());
}

void TestQueryPlan::studentsResultsComeInOrder()
{
    // The staff grid shows a student's many results by word: the file's
    // index gives them in that order, and lists their rows without reading
    // the rows themselves.
    testsupport::ContentFolder folder(false);
    AddRows(folder.file(QString::fromLatin1(data::kMainDatabase)));
    auto db = Database::open(folder.file(QString::fromLatin1(data::kMainDatabase)));
    const Run run = RunCase(db, QStringLiteral("dynaset"),
                            QStringLiteral("SELECT * FROM Studentresults WHERE studentid = ? ORDER BY Data1"), {}, {1});
    QCOMPARE(run.rows.size(), 5);
    QStringList plans;
    for (const QString& statement : run.statements) {
        if (statement.contains(QLatin1String("sqlite_master")) || statement.contains(QLatin1String("pragma_")))
            continue;
        QString error;
        plans.append(PlanOf(*db, statement, &error).join(QStringLiteral(" | ")));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QVERIFY2(plans.filter(QStringLiteral("TEMP B-TREE")).isEmpty(), qPrintable(plans.join('\n')));
    QVERIFY2(!plans.filter(QStringLiteral("COVERING INDEX StudentResults_")).isEmpty(), qPrintable(plans.join('\n')));
}

QTEST_GUILESS_MAIN(TestQueryPlan)
#include "tst_queryplan.moc"
