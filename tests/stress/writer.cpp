// Another program writing the main database file while the test's lesson
// runs: each round opens the file, adds one attempt row, commits and closes.
//   stress_writer FILE ROUNDS STUDENT_ID
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: stress_writer FILE ROUNDS STUDENT_ID\n");
        return 2;
    }
    const QString file = args.at(1);
    const int rounds = args.at(2).toInt();
    const int student = args.at(3).toInt();
    for (int i = 0; i < rounds; ++i) {
        const QString name = QStringLiteral("writer-%1").arg(i);
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (!db.open()) {
                error = db.lastError().text();
            } else {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                    error = q.lastError().text();
                q.prepare(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                                         "VALUES (?, 'now', 0, ?, 'writer', 'writer')"));
                q.addBindValue(student);
                q.addBindValue(name);
                if (error.isEmpty() && !q.exec()) error = q.lastError().text();
                if (error.isEmpty() && !q.exec(QStringLiteral("COMMIT"))) error = q.lastError().text();
                q.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "stress_writer: round %d: %s\n", i, qPrintable(error));
            return 1;
        }
        // The pace of a staff program saving row after row.
        QThread::msleep(10);
    }
    return 0;
}
