#pragma once
#include "platform/failure.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// A database failure: a number and a description naming what failed.
// 3200 is a delete refused because related rows still need the row.
class DbError : public Failure {
public:
    using Failure::Failure;
    static constexpr int kRelatedRecordsExist = 3200;
    // The other numbers this layer raises.
    static constexpr int kEngineError = 3000;           // any other failure: SQLite's own message
    static constexpr int kInvalidArgument = 3001;
    static constexpr int kIndexNotFound = 3015;
    static constexpr int kNoCurrentIndex = 3019;
    static constexpr int kUpdateWithoutEdit = 3020;
    static constexpr int kNoCurrentRecord = 3021;
    static constexpr int kDuplicateKey = 3022;
    static constexpr int kFileNotFound = 3024;
    static constexpr int kReadOnly = 3027;
    static constexpr int kFileInUse = 3045;            // locked at open
    static constexpr int kCannotOpen = 3051;           // no permission, not a file
    static constexpr int kTableNotFound = 3078;
    static constexpr int kFieldNotUpdatable = 3164;
    static constexpr int kRecordDeleted = 3167;
    static constexpr int kRelatedRecordRequired = 3201;
    static constexpr int kLocked = 3218;               // locked beyond the busy timeout
    static constexpr int kNotSupported = 3251;
    static constexpr int kItemNotFound = 3265;         // no field of that name
    static constexpr int kRequiredField = 3314;
    static constexpr int kUnrecognizedFormat = 3343;
    static constexpr int kConversionError = 3421;
};

// One open database file. Opened by the name given (a bare name resolves in
// the current directory), matched without regard to letter case as
// FindNormalFile matches (the exact spelling first, else the smallest of the
// names that differ only in case), shared, never created: a missing file (3024), a file
// that is not a database or holds no table (3343), a file without one of the
// tables given (3078) and a file held by another program (3045) each throw
// DbError naming the file. All of that is checked through a read-only look,
// so that a refused file is left as it was. Read-write opens then switch to
// WAL, so the two programs can write at once; every connection has a busy
// timeout and enforces foreign keys.
class Database {
public:
    enum Mode { ReadWrite, ReadOnly };
    static std::shared_ptr<Database> open(const QString& fileName, Mode mode = ReadWrite,
                                          const QStringList& tables = {});
    ~Database();

    // The connection belongs to the thread that opened the file.
    QSqlDatabase connection() const;
    const QString& fileName() const { return fileName_; }
    const QString& filePath() const { return filePath_; }  // absolute
    bool readOnly() const { return mode_ == ReadOnly; }

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // How long a write waits for another program's lock before failing.
    // The longest write the programs make, the staff program storing a
    // personal list for every student of a large school, has taken up to
    // about 5 s on a loaded machine; the default is three times that, so a
    // lesson's attempt row waits it out with room to spare.
    static constexpr int kDefaultBusyTimeoutMs = 15000;
    // Tests shorten it so that no test waits for seconds.
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // Runs one statement that returns no rows, its values entering as
    // parameters; a failure throws DbError.
    void Execute(const QString& sql, const QVariantList& values = {}) const;

private:
    Database(QString fileName, Mode mode, QString connectionName);
    static std::shared_ptr<Database> connect(const QString& fileName, const QString& path, Mode mode);
    void step(QSqlQuery& q, const QString& sql) const;
    QString fileName_;
    QString filePath_;
    Mode mode_;
    QString connectionName_;
};

// One write transaction on a database file. It takes the file's write lock
// at once (BEGIN IMMEDIATE), waiting up to the busy timeout for another
// program's writer, so that it never fails half way for a lock. Everything
// written through the file's connection until commit() lands together; a
// crash or a kill before commit() leaves the file as it was. Left without
// commit(), it rolls back.
class Transaction {
public:
    explicit Transaction(std::shared_ptr<Database> db);
    ~Transaction();
    void commit();
    void rollback();
    bool active() const { return active_; }

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    void end(const char* sql);
    std::shared_ptr<Database> db_;
    bool active_ = false;
};

// Whether the connection of db is inside a transaction now (SQLite ends one
// by itself on some failures, a full disk among them).
bool InTransactionNow(const Database& db);

// Runs body as one transaction. A failure escaping body rolls back all that
// body had written, so an action stopped half way changes nothing, and is
// passed on.
void InTransaction(const std::shared_ptr<Database>& db, const std::function<void()>& body);

// Registers casefold(text) on an open SQLite connection: the text with the
// case of every letter folded, beyond A-Z too (COLLATE NOCASE folds only
// those). Every Database has it, for queries that compare names so. It lives
// only in the connection and no schema made now names it; a main file made
// by an older content tool has an index on casefold(FirstName), which needs
// it on any connection that writes Ravelkin.
void AddCaseFold(const QSqlDatabase& db);

}  // namespace platform
