/*
 * Puts a test in a disposable setting and undoes it by scope: constructors change process-wide
 * state (current directory, message box responder, descriptor 2, named SQL connections) and
 * destructors put it back or remove it. SQL helpers all go through run(), which looks the
 * connection up by name. Failures there are only warned about, so a test notices them through its
 * results.
 */
#include "testsupport.h"

#include "platform/database.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QtDebug>

#include <cstdio>
#include <unistd.h>

namespace testsupport {

QString SampleDir() { return QStringLiteral(TUTOR_SAMPLE_DIR); }

ContentFolder::ContentFolder(bool withMedia) : previousDir_(QDir::currentPath())
{
    const QDir sample(SampleDir());
    for (const QFileInfo& fi : sample.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = dir_.filePath(fi.fileName());
        // Databases are copied because tests write to them; other entries, whole subfolders
        // included, are links into the shared sample, so writing through one would change it.
        if (fi.suffix().compare("mdb", Qt::CaseInsensitive) == 0)
            QFile::copy(fi.absoluteFilePath(), target);
        else if (withMedia)
            QFile::link(fi.absoluteFilePath(), target);
    }
    QDir::setCurrent(dir_.path());
}

// Runs before dir_ is destroyed, so the folder is no longer current when it is removed.
ContentFolder::~ContentFolder() { QDir::setCurrent(previousDir_); }

MsgBoxScript::MsgBoxScript()
{
    platform::SetMsgBoxResponder([this](const QString& prompt, int style, const QString& title) {
        shown_.append({prompt, style, title});
        if (!answers_.isEmpty()) return answers_.takeFirst();
        // The low four bits select the buttons: vbYesNo (4) with a question icon (32) is 36, and
        // 36 & 0x0f is 4, giving Yes.
        switch (style & 0x0f) {
        case platform::vbYesNo: return int(platform::vbYes);
        default: return int(platform::vbOK);
        }
    });
}

MsgBoxScript::~MsgBoxScript() { platform::SetMsgBoxResponder({}); }

StderrCapture::StderrCapture()
{
    if (!file_.open()) return;
    // Text buffered earlier must go to the old stderr, not into the capture.
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(file_.handle(), 2);
}

StderrCapture::~StderrCapture()
{
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
}

QByteArray StderrCapture::text()
{
    std::fflush(stderr);
    // Descriptor 2 shares this file's offset; reading to the end leaves later writes appending.
    file_.seek(0);
    return file_.readAll();
}

Sql::Sql(const QString& file)
{
    // Unique names let several fixtures be open at once.
    static int count = 0;
    name_ = QStringLiteral("fixture-%1").arg(++count);
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    if (!db.open()) qWarning() << "fixture cannot open" << file << db.lastError().text();
}

Sql::~Sql()
{
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlQuery Sql::run(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(QSqlDatabase::database(name_));
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    // After a failure rows() returns an empty list and value() an invalid QVariant, whose toInt()
    // is 0.
    if (!q.exec()) qWarning() << "fixture SQL failed:" << sql << q.lastError().text();
    return q;
}

QList<QVariantMap> Sql::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = run(sql, params);
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap row;
        // Columns with the same name collapse into one entry, the last winning.
        for (int i = 0; i < q.record().count(); ++i) row[q.record().fieldName(i)] = q.value(i);
        out.append(row);
    }
    return out;
}

QVariant Sql::value(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = run(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void AddOlderFoldedNameIndex(const QString& mainFile)
{
    Sql sql(mainFile);
    // SQLite must know casefold on this connection before it can build the index.
    platform::AddCaseFold(QSqlDatabase::database(sql.connectionName()));
    sql.run(QStringLiteral("CREATE INDEX Ravelkin_FirstNameFolded ON Ravelkin (casefold(FirstName))"));
}

}  // namespace testsupport
