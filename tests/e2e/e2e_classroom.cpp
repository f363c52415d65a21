// Helper of the end-to-end classroom test: reads and checks the database
// files between the steps of the two programs.
//   e2e_classroom stored FOLDER      Ben's stored list is the first three words
//                                    of rule 1, in order; his position is 0;
//                                    Anna's list is untouched
//   e2e_classroom word FOLDER        prints Ben's first personal word
//   e2e_classroom attempt FOLDER WORD TYPED
//                                    Ben's one attempt row holds WORD and TYPED;
//                                    his lesson stopped on the personal list
//   e2e_classroom comment FOLDER     prints the comment of that row
//   e2e_classroom ruletext FOLDER    prints the first line of its rule text file
// Exit status 0 when the condition holds, 1 otherwise.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

int Fail(const QString& why)
{
    std::fprintf(stderr, "e2e_classroom: %s\n", qPrintable(why));
    return 1;
}

// The file name doubles as the connection name, so orlendy.mdb and words.mdb can be open side by
// side. A failed open is only printed; the closed connection is returned and queries on it then
// fail.
QSqlDatabase Open(const QString& folder, const char* file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(file));
    db.setDatabaseName(QStringLiteral("file:%1?mode=ro").arg(QDir(folder).filePath(QString::fromLatin1(file))));
    // Without the URI option SQLite would take "file:...?mode=ro" as a plain file name. Read-only
    // mode also keeps a missing file from being created.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    if (!db.open()) std::fprintf(stderr, "e2e_classroom: %s\n", qPrintable(db.lastError().text()));
    return db;
}

// A failed query and one without rows both give an empty list, and callers that use value(0) then
// get an empty string. The error text goes to standard error.
QStringList Column(QSqlDatabase db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    QStringList out;
    if (!q.exec()) {
        std::fprintf(stderr, "e2e_classroom: %s\n", qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next()) out << q.value(0).toString();
    return out;
}

const char* kBen = "SELECT StudentID FROM Ravelkin WHERE FirstName = 'Ben'";

}  // namespace

int main(int argc, char** argv)
{
    // Qt's SQL drivers need an application object before a connection is opened.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return Fail(QStringLiteral("usage: see the head of e2e_classroom.cpp"));
    const QString cmd = a[1], folder = a[2];
    QSqlDatabase main = Open(folder, "orlendy.mdb");
    const QString ben = Column(main, QString::fromLatin1(kBen)).value(0);
    // Also reached when the database could not be opened, as the lookup then returns nothing.
    if (ben.isEmpty()) return Fail(QStringLiteral("no Ben"));
    // The order is part of what "stored" compares, and SQLite promises none without ORDER BY.
    const QString benList =
        QStringLiteral("SELECT word FROM StudentsPersonalList WHERE StudentID = ? ORDER BY rowid");

    if (cmd == QLatin1String("stored")) {
        QSqlDatabase words = Open(folder, "words.mdb");
        // A word belongs to rule 1 when any of its three rule columns holds 1; the first three
        // usable ones in word order are expected.
        const QStringList expected =
            Column(words, QStringLiteral("SELECT word FROM words WHERE usable <> 0 AND (rule1 = 1 OR rule2 = 1 OR "
                                         "rule3 = 1) ORDER BY word LIMIT 3"));
        const QStringList stored = Column(main, benList, {ben});
        if (stored != expected)
            return Fail(QStringLiteral("Ben's list is '%1', expected '%2'").arg(stored.join(','), expected.join(',')));
        const QStringList position =
            Column(main, QStringLiteral("SELECT CurrentPosition FROM StudentSubject WHERE StudentID = ?"), {ben});
        // Comparing whole lists also checks the row count: two rows at 0 would give "0,0" and
        // fail.
        if (position != QStringList{QStringLiteral("0")})
            return Fail(QStringLiteral("Ben's position is '%1', expected 0").arg(position.join(',')));
        const QStringList anna = Column(main, QStringLiteral("SELECT word FROM StudentsPersonalList p JOIN Ravelkin r "
                                                             "USING (StudentID) WHERE r.FirstName = 'Anna'"));
        if (anna.isEmpty()) return Fail(QStringLiteral("Anna's list is gone"));
        std::printf("stored for Ben: %s\n", qPrintable(stored.join(',')));
        return 0;
    }
    if (cmd == QLatin1String("word")) {
        // With an empty list this prints an empty line and still exits with 0.
        std::printf("%s\n", qPrintable(Column(main, benList, {ben}).value(0)));
        return 0;
    }
    // A column name cannot be bound as a value, so it is filled in as text, while the id stays a
    // placeholder.
    const QString attempts = QStringLiteral("SELECT %1 FROM StudentResults WHERE StudentID = ?");
    if (cmd == QLatin1String("attempt") && a.size() == 5) {
        const QStringList words = Column(main, attempts.arg("Data1"), {ben});
        const QStringList typed = Column(main, attempts.arg("Data2"), {ben});
        // Each list must hold exactly one entry, so a second attempt row fails even if it repeats
        // the same word.
        if (words != QStringList{a[3]} || typed != QStringList{a[4]})
            return Fail(QStringLiteral("Ben's attempts: '%1' typed '%2'").arg(words.join(','), typed.join(',')));
        // Joins both numbers into one string, such as 4/1. A NULL in either makes the whole result
        // NULL, which reads as empty and fails.
        const QStringList state = Column(
            main, QStringLiteral("SELECT CurrentLevel || '/' || CurrentPosition FROM StudentSubject WHERE StudentID = ?"),
            {ben});
        if (state != QStringList{QStringLiteral("4/1")})
            return Fail(QStringLiteral("Ben's level/position '%1', expected 4/1").arg(state.join(',')));
        QSqlQuery q(main);
        q.exec(QStringLiteral("PRAGMA integrity_check"));
        // SQLite answers with a single row "ok" for a sound file and with descriptions of the
        // damage otherwise, so the first row decides.
        if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return Fail(QStringLiteral("damaged file"));
        return 0;
    }
    const QString comment = Column(main, attempts.arg("Data3"), {ben}).value(0);
    if (cmd == QLatin1String("comment")) {
        std::printf("%s\n", qPrintable(comment));
        return comment.isEmpty() ? 1 : 0;
    }
    if (cmd == QLatin1String("ruletext")) {
        // The comment begins with its rule number: "1 - ..." gives "1 " and rule1.txt, "12 - ..."
        // gives rule12.txt. Text that is no number becomes 0.
        QFile f(QDir(folder).filePath(QStringLiteral("rule%1.txt").arg(comment.left(2).trimmed().toInt())));
        if (!f.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("no rule text for '%1'").arg(comment));
        // Each byte of the file is read as one Latin-1 character and printed in the encoding of
        // the locale; trimming removes the line end.
        std::printf("%s\n", QString::fromLatin1(f.readLine()).trimmed().toLocal8Bit().constData());
        return 0;
    }
    // Also reached by "attempt" with the wrong number of arguments.
    return Fail(QStringLiteral("usage: see the head of e2e_classroom.cpp"));
}
