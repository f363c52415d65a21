/*
 * Opens SQLite files through Qt's driver, one named connection for a Database object, and turns
 * engine failures into DbError. Opening tests the path, reads the table names over a read-only
 * connection, then makes the lasting connection and prepares it. Statements run on that
 * connection; when one fails, translate picks number and message from the SQLite code. Transaction
 * uses the same connection, so whatever Execute does between its start and its commit belongs to
 * it. The connection counter and the busy timeout are shared by the whole process.
 */
#include "platform/database.h"

#include "platform/drivelist.h"
#include "platform/recordview_sql.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace platform {

namespace {

// Makes connection names distinct: Qt registers connections by name, and adding one under a name
// in use replaces the older.
QAtomicInteger<quint64> connectionCounter;
// Read when a connection is made, so a change reaches later opens and not the connections already
// open.
QAtomicInt busyTimeoutMs = Database::kDefaultBusyTimeoutMs;

// The primary result codes that decide the message.
enum : int {
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteReadOnly = 8,
    kSqliteCorrupt = 11,
    kSqliteCantOpen = 14,
    kSqliteConstraint = 19,
    kSqliteNotADb = 26,
};

// casefold(text): the text with every letter's case folded, for comparing
// names without regard to case beyond A-Z (COLLATE NOCASE folds only those).
void CaseFoldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Null stays Null, so that it does not compare equal to an empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Text first, length second: the first call converts the value to UTF-16, and the second then
    // measures that form, in bytes.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString folded = QString::fromUtf16(text, bytes / 2).toCaseFolded();
    // The size is in bytes, two for a char16_t, so three of them give 6. SQLITE_TRANSIENT makes
    // SQLite copy the text, which is needed because folded is gone on return.
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

}  // namespace

// Does nothing when the connection has no SQLite handle. The deterministic flag is what lets an
// index expression use the function, and it holds because the result depends on the argument
// alone.
void AddCaseFold(const QSqlDatabase& db)
{
    sqlite3* connection = dbdetail::nativeHandle(db);
    // Innocuous: an older file's own index on casefold() may call it.
    if (connection)
        sqlite3_create_function_v2(connection, "casefold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, CaseFoldFunction, nullptr, nullptr, nullptr);
}

namespace dbdetail {

// The type name is compared before the cast, since another driver's handle would hold a different
// pointer type. The pointer still belongs to the Qt connection: callers must not close it or keep
// it longer than that.
sqlite3* nativeHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Doubles the quotes inside the name, so that none of them ends the identifier early: a"b becomes
// "a""b".
QString quoteIdent(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Gives 0 when the driver's code is missing or not a number; translate has no case for 0 and falls
// back to the message text.
int sqliteCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

DbError translate(const Database& db, const QSqlError& e)
{
    const int code = sqliteCode(e);
    const QString path = db.filePath();
    // The low byte is the primary code. An extended code such as 2067 (8 * 256 + 19) is thus
    // handled as 19, a constraint failure.
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return DbError(DbError::kLocked,
                       QStringLiteral("Could not update; currently locked by another program using '%1'.").arg(path));
    case kSqliteReadOnly:
        return DbError(DbError::kReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return DbError(DbError::kUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    case kSqliteCantOpen:
        // SQLite gives this one code for a missing file and for one it may not open, so the disk
        // is asked which it was.
        if (!QFileInfo::exists(path))
            return DbError(DbError::kFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        return DbError(DbError::kCannotOpen,
                       QStringLiteral("Cannot open the file '%1'. It is held by another program, or you need "
                                      "permission to use it.")
                           .arg(path));
    default:
        break;
    }
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    if ((code & 0xff) == kSqliteConstraint) {
        if (text.contains(QLatin1String("UNIQUE")) || text.contains(QLatin1String("PRIMARY KEY")))
            return DbError(DbError::kDuplicateKey,
                           QStringLiteral("The changes you requested to the table were not successful because "
                                          "they would create duplicate values in the index, primary key, or "
                                          "relationship. Change the data in the field or fields that contain "
                                          "duplicate data and try again."));
        // The prefix is 28 characters long and what follows is table and column, so the message
        // names, say, 'Words.Text'. Other constraint failures, foreign keys among them, go on to
        // kEngineError with SQLite's wording.
        if (text.startsWith(QLatin1String("NOT NULL constraint failed: ")))
            return DbError(DbError::kRequiredField,
                           QStringLiteral("The field '%1' cannot contain a Null value. Enter a value in this field.")
                               .arg(text.mid(28)));
    }
    return DbError(DbError::kEngineError, text);
}

// Always throws, so the code after a call to it runs only on success.
void fail(const Database& db, const QSqlError& e) { throw translate(db, e); }

DbError tableNotFound(const Database& db, const QString& table)
{
    return DbError(DbError::kTableNotFound,
                   QStringLiteral("Cannot find the table '%1' in '%2'. Make sure it exists and that its name is "
                                  "spelled correctly.")
                       .arg(table, db.filePath()));
}

// Needs a prepared query. Values go to the placeholders by position, from 0, and the result is
// left open for the caller to read.
void run(const Database& db, QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    if (!q.exec()) fail(db, q.lastError());
}

}  // namespace dbdetail

void Database::Execute(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(connection());
    if (!q.prepare(sql)) dbdetail::fail(*this, q.lastError());
    dbdetail::run(*this, q, values);
    q.finish();
}

void Database::setBusyTimeout(int ms) { busyTimeoutMs.storeRelaxed(ms); }
int Database::busyTimeout() { return busyTimeoutMs.loadRelaxed(); }

Database::Database(QString fileName, Mode mode, QString connectionName)
    : fileName_(std::move(fileName)), mode_(mode), connectionName_(std::move(connectionName))
{
}

// The inner block matters: the local handle must be gone before removeDatabase, or Qt finds the
// connection still in use. For the same reason no copy from connection() may outlive this object.
Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

// The false keeps Qt from opening a closed connection as a side effect of the lookup.
QSqlDatabase Database::connection() const { return QSqlDatabase::database(connectionName_, false); }

std::shared_ptr<Database> Database::connect(const QString& fileName, const QString& path, Mode mode)
{
    const QString name = QStringLiteral("platform.database.%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    // Made before the connection is added, so that when the open below throws, the destructor
    // takes the name out of Qt's registry again.
    std::shared_ptr<Database> self(new Database(fileName, mode, name));
    self->filePath_ = path;

    const bool readOnly = mode == ReadOnly;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // In a URI the characters ?, # and % have meanings of their own, so all but the slashes is
    // encoded: /a b#1.db becomes file:/a%20b%231.db. Mode rw opens for writing but, unlike
    // SQLite's default, does not create the file.
    const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                        (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
    db.setDatabaseName(uri);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout());
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) dbdetail::fail(*self, db.lastError());
    return self;
}

void Database::step(QSqlQuery& q, const QString& sql) const
{
    // Run now, so that a damaged or locked file fails at the open and not
    // at the first view.
    if (!q.exec(sql)) {
        // A lock met while opening is raised as kFileInUse instead of kLocked, so callers can tell
        // it from a lock met in later work.
        const DbError e = dbdetail::translate(*this, q.lastError());
        if (e.number() == DbError::kLocked)
            throw DbError(DbError::kFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(filePath_));
        throw e;
    }
}

std::shared_ptr<Database> Database::open(const QString& fileName, Mode mode, const QStringList& tables)
{
    // Found in any letter case, as every media file is: a folder copied from
    // a CD or a Windows disk may hold "ORLENDY.MDB". Nothing is created.
    const QString found = FindFilePathNoCase(fileName);
    // When nothing matches, the name as given is kept, so that the error shows the path that was
    // asked for.
    const QFileInfo info(found.isEmpty() ? fileName : found);
    const QString path = info.absoluteFilePath();

    // Checked before SQLite sees the file, so that nothing is ever created.
    // Only stat and access here: a descriptor of our own on the file would
    // drop SQLite's locks on it when closed.
    if (!info.exists())
        throw DbError(DbError::kFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isFile())
        throw DbError(DbError::kCannotOpen, QStringLiteral("Cannot open the file '%1': it is not a file.").arg(path));
    if (!info.isReadable())
        throw DbError(DbError::kCannotOpen,
                      QStringLiteral("Cannot open the file '%1'. You need permission to use it.").arg(path));

    // A read-only look first: a file of another kind, or one without the
    // tables asked for, is refused before anything can write to it.
    {
        // Lives only in this block, so the read-only connection is closed before the real one
        // opens. The query is declared after it and so is destroyed first.
        const std::shared_ptr<Database> look = connect(fileName, path, ReadOnly);
        QSqlQuery q(look->connection());
        q.setForwardOnly(true);
        look->step(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        QStringList present;
        while (q.next()) present.append(q.value(0).toString());
        q.finish();
        // SQLite reads an empty file as a database without tables.
        if (present.isEmpty())
            throw DbError(DbError::kUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        // Letter case is ignored, as SQLite does for table names: asking for "words" accepts a
        // table "Words".
        for (const QString& table : tables)
            if (!present.contains(table, Qt::CaseInsensitive)) throw dbdetail::tableNotFound(*look, table);
    }

    std::shared_ptr<Database> self = connect(fileName, path, mode);
    QSqlQuery q(self->connection());
    q.setForwardOnly(true);
    // The journal mode is stored in the file itself, so a read-only open leaves it alone.
    if (mode == ReadWrite) self->step(q, QStringLiteral("PRAGMA journal_mode=WAL"));
    q.finish();
    // This setting belongs to the connection, not the file, so each open makes it. It has no
    // effect inside a transaction and therefore comes before any can start.
    self->step(q, QStringLiteral("PRAGMA foreign_keys=ON"));
    q.finish();
    AddCaseFold(self->connection());
    return self;
}

// Transactions do not nest: SQLite refuses a BEGIN inside another, and the constructor then
// throws. The destructor does not run in that case, so the outer transaction is not rolled back by
// it.
Transaction::Transaction(std::shared_ptr<Database> db) : db_(std::move(db))
{
    QSqlQuery q(db_->connection());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) dbdetail::fail(*db_, q.lastError());
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_) return;
    try {
        rollback();
    } catch (const DbError&) {
        // nothing more to undo: SQLite rolls back by itself when it cannot
    }
}

// Does nothing once the transaction has ended, so a rollback after a commit is harmless. On
// failure active_ is cleared before the throw, which keeps the destructor from rolling back a
// second time.
void Transaction::end(const char* sql)
{
    if (!active_) return;
    QSqlQuery q(db_->connection());
    if (!q.exec(QLatin1String(sql))) {
        const QSqlError e = q.lastError();
        active_ = false;
        // A failed COMMIT may leave the transaction open: nothing of it lands.
        QSqlQuery undo(db_->connection());
        undo.exec(QStringLiteral("ROLLBACK"));
        dbdetail::fail(*db_, e);
    }
    active_ = false;
}

void Transaction::commit() { end("COMMIT"); }
void Transaction::rollback() { end("ROLLBACK"); }

// SQLite turns autocommit off from BEGIN until the transaction ends, so 0 means inside one.
bool InTransactionNow(const Database& db)
{
    sqlite3* connection = dbdetail::nativeHandle(db.connection());
    return connection && sqlite3_get_autocommit(connection) == 0;
}

// The body must not start another Transaction on db. A commit that fails throws from here too,
// after its rollback.
void InTransaction(const std::shared_ptr<Database>& db, const std::function<void()>& body)
{
    Transaction t(db);  // rolled back as it goes when body throws
    body();
    t.commit();
}

}  // namespace platform
