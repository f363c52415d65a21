// Another program's write: one statement on a connection of its own, in a
// process of its own, committed before it exits. A query's rows are printed,
// one a line, their values joined by "|".
//   sql_exec FILE SQL
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: sql_exec FILE SQL\n");
        return 2;
    }
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sql_exec"));
        db.setDatabaseName(args.at(1));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(args.at(2))) error = q.lastError().text();
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
                std::printf("%s\n", qPrintable(values.join(QLatin1Char('|'))));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sql_exec"));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "sql_exec: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
