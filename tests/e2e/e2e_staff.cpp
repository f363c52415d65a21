// Helper of the end-to-end staff test: gives a sample student a history of
// misspelt words, reads what the program put on the clipboard, and checks
// the database file afterwards.
//   e2e_staff seed FOLDER                  Ben's misspelt words
//   e2e_staff clipboard SECONDS TEXT...    the clipboard holds every TEXT
//   e2e_staff check FOLDER POSITION        Ben's saved position, his rows intact
//   e2e_staff added FOLDER SECONDS WHAT    the student or the word added in the
//                                          staff windows is stored (in time)
// Exit status 0 when the condition holds (in time), 1 otherwise.

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

namespace {

// Prints to stderr and returns 1, so a command can end with "return Fail(...)" and the number
// becomes the exit status.
int Fail(const QString& why)
{
    std::fprintf(stderr, "e2e_staff: %s\n", qPrintable(why));
    return 1;
}

// One StudentResults row as Seed writes it and Check expects it: word goes into Data1, typed into
// Data2, comment into Data3.
struct Attempt {
    const char* word;
    const char* typed;
    const char* comment;
};
// In the grid's order (by word): the first row's comment names rule 3.
const Attempt kAttempts[] = {
    {"jumped", "jumpt", "3 - Misused ED or ING ending, "},
    {"rain", "rane", "12 - Vowel pairs, "},
    {"ship", "sip", "99 - No rule definition broken "},
};

// Uses the default connection, which is enough because a run opens it only once. A failed open is
// just printed here: the caller's first query then fails on the closed handle and sets the exit
// status.
QSqlDatabase Open(const QString& folder)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("orlendy.mdb")));
    if (!db.open()) std::fprintf(stderr, "e2e_staff: %s\n", qPrintable(db.lastError().text()));
    return db;
}

int Seed(const QString& folder)
{
    QSqlDatabase db = Open(folder);
    QSqlQuery q(db);
    for (const Attempt& a : kAttempts) {
        // The SELECT supplies the StudentID, so without a Ben nothing is inserted and yet SQL
        // reports no error.
        q.prepare(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                                 "SELECT StudentID, '3/21/2001, 10:15:30 AM', 5, ?, ?, ? FROM Ravelkin "
                                 "WHERE FirstName = 'Ben'"));
        q.addBindValue(QString::fromLatin1(a.word));
        q.addBindValue(QString::fromLatin1(a.typed));
        q.addBindValue(QString::fromLatin1(a.comment));
        // Asking for exactly one row catches that case, and also two students called Ben, which
        // would insert two rows.
        if (!q.exec() || q.numRowsAffected() != 1) return Fail(QStringLiteral("seed: ") + q.lastError().text());
    }
    return 0;
}

int Check(const QString& folder, int position)
{
    QSqlDatabase db = Open(folder);
    QSqlQuery q(db);
    // The result of exec is ignored in this function: after a failed query next() returns false,
    // and that is reported.
    q.exec(QStringLiteral("SELECT s.CurrentPosition, s.CurrentScore FROM StudentSubject s JOIN Ravelkin r "
                          "ON r.StudentID = s.StudentID WHERE r.FirstName = 'Ben'"));
    if (!q.next()) return Fail(QStringLiteral("check: Ben has no progress row"));
    if (q.value(0).toInt() != position)
        return Fail(QStringLiteral("check: position %1, expected %2").arg(q.value(0).toInt()).arg(position));
    if (q.value(1).toInt() != 50) return Fail(QStringLiteral("check: the score changed"));
    q.finish();
    for (const Attempt& a : kAttempts) {
        q.prepare(QStringLiteral("SELECT Data2, Data3 FROM StudentResults WHERE Data1 = ?"));
        q.addBindValue(QString::fromLatin1(a.word));
        q.exec();
        if (!q.next() || q.value(0).toString() != QLatin1String(a.typed) ||
            q.value(1).toString() != QLatin1String(a.comment))
            return Fail(QStringLiteral("check: the row of %1 changed").arg(QLatin1String(a.word)));
    }
    // SQLite answers with the single row "ok" for a sound file and with descriptions of the
    // problems otherwise.
    q.exec(QStringLiteral("PRAGMA integrity_check"));
    if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return Fail(QStringLiteral("check: damaged file"));
    return 0;
}

// The rows that the end-to-end script adds through the staff windows.
bool Added(const QString& folder, const QString& what)
{
    const bool student = what == QLatin1String("student");
    // The connection is made and removed on every call, so each poll opens the file afresh and
    // sees what has been committed by then.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("added"));
    db.setDatabaseName(QDir(folder).filePath(student ? QStringLiteral("orlendy.mdb") : QStringLiteral("words.mdb")));
    bool found = false;
    // A file that cannot be opened counts as not found, so main simply tries again until the time
    // is up.
    if (db.open()) {
        QSqlQuery q(db);
        found = q.exec(student ? QStringLiteral("SELECT 1 FROM Ravelkin WHERE FirstName = 'Zoe' AND LastName = "
                                                "'Quill' AND Age = 7 AND Grade = '4' AND StudentID > 3")
                               : QStringLiteral("SELECT 1 FROM words WHERE word = 'quokka' AND level = 2 "
                                                "AND usable = 1"))
                && q.next();
    }
    db.close();
    // Qt wants no query and no handle left on a connection that is removed: q ended with its
    // block, and this drops the handle.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("added"));
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList a;
    // Copied before an application object exists, because Qt takes the options it knows out of
    // argv.
    for (int i = 0; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    const QString cmd = a.value(1);
    if (cmd == QLatin1String("seed") && a.size() == 3) {
        QCoreApplication app(argc, argv);
        return Seed(a[2]);
    }
    if (cmd == QLatin1String("check") && a.size() == 4) {
        QCoreApplication app(argc, argv);
        return Check(a[2], a[3].toInt());
    }
    if (cmd == QLatin1String("added") && a.size() == 5) {
        QCoreApplication app(argc, argv);
        QElapsedTimer t;
        t.start();
        // The first look comes before the deadline test, so even 0 seconds gives one try. SECONDS
        // may be a fraction: 1.5 allows 1500 ms.
        while (!Added(a[2], a[4])) {
            if (t.elapsed() > qint64(a[3].toDouble() * 1000)) return Fail(QStringLiteral("added: no new ") + a[4]);
            QThread::msleep(150);
        }
        return 0;
    }
    if (cmd == QLatin1String("clipboard") && a.size() >= 4) {
        // The clipboard needs a QGuiApplication; the other commands do without one and so need no
        // display.
        QGuiApplication app(argc, argv);
        const QStringList wanted = a.mid(3);
        QElapsedTimer t;
        t.start();
        QString text;
        while (t.elapsed() < qint64(a[2].toDouble() * 1000)) {
            text = QGuiApplication::clipboard()->text();
            bool all = true;
            for (const QString& w : wanted) all = all && text.contains(w);
            if (all) return 0;
            // Clipboard changes by other programs reach Qt as events; without this call text()
            // could go on returning old content.
            QCoreApplication::processEvents();
            QThread::msleep(150);
        }
        return Fail(QStringLiteral("clipboard: timed out; it holds:\n") + text);
    }
    return Fail(QStringLiteral("usage: see the head of e2e_staff.cpp"));
}
