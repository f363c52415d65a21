#pragma once
#include "platform/failure.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace platform {

// A database failure: a number and a description naming what failed.
// 3200 is a delete refused because related rows still need the row.
class DbError : public Failure {
public:
    using Failure::Failure;
    static constexpr int kRelatedRecordsExist = 3200;
};

// One open database file. Opened by the name given (a bare name resolves in
// the current directory), shared, never created: a missing file, a file that
// is not a database and a locked file each throw DbError naming the file.
class Database {
public:
    enum Mode { ReadWrite, ReadOnly };
    static std::shared_ptr<Database> open(const QString& fileName, Mode mode = ReadWrite);
    ~Database();

    QSqlDatabase connection() const;
    const QString& fileName() const { return fileName_; }
    bool readOnly() const { return mode_ == ReadOnly; }

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

private:
    Database(QString fileName, Mode mode, QString connectionName);
    QString fileName_;
    Mode mode_;
    QString connectionName_;
};

}  // namespace platform
