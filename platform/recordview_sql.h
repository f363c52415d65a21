#pragma once
// Internal to the record views and the database file: SQL helpers and the
// translation of SQLite's failures into numbered DbErrors.
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>

struct sqlite3;

namespace platform::dbdetail {

// SQLite's own handle of an open connection (null for another driver).
sqlite3* nativeHandle(const QSqlDatabase& db);

// A schema name as a quoted SQL identifier. Only names read from the schema
// ever reach SQL this way; values always go through placeholders.
QString quoteIdent(const QString& name);

// SQLite's extended result code of a failure (0 when unknown).
int sqliteCode(const QSqlError& e);

// The DbError for a failure that no caller names more precisely.
DbError translate(const Database& db, const QSqlError& e);
[[noreturn]] void fail(const Database& db, const QSqlError& e);

// The failure for a table that the file does not hold (3078).
DbError tableNotFound(const Database& db, const QString& table);

// Prepares and runs a statement with positional values; throws on failure.
void run(const Database& db, QSqlQuery& q, const QVariantList& values = {});

}  // namespace platform::dbdetail

namespace platform::dbdetail {

// What a dynaset needs to know of its SELECT. A SELECT over one table,
// without grouping, aggregates, DISTINCT or compound parts, is "single":
// its rows map one to one onto rows of that table.
struct SelectShape {
    bool single = false;
    QString selectList;  // the text between SELECT and FROM
    QString tableName;   // the table as the query names it, unquoted
    QString tableText;   // the table and its alias as written
    QString qualifier;   // what qualifies rowid: the alias or the table
    QString fromRest;    // everything after FROM
    QString statement;   // the whole statement without a trailing ';'
};
SelectShape analyseSelect(const QString& sql);

}  // namespace platform::dbdetail
