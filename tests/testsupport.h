#pragma once
// Shared test fixtures: sample content folders and scripted message boxes.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVariant>
#include <QVariantMap>

namespace testsupport {

// A fresh temporary folder holding copies of the sample database files and
// links to every media file of the shared sample folder. Changes the current
// directory to it while it lives.
class ContentFolder {
public:
    explicit ContentFolder(bool withMedia = true);
    ~ContentFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

// Records every message box and answers each with the next scripted button
// (or OK / the first button when the script is empty). Installs itself as
// the responder while it lives.
struct MsgBoxRecord {
    QString prompt;
    int style;
    QString title;
};
class MsgBoxScript {
public:
    MsgBoxScript();
    ~MsgBoxScript();
    void answer(int button) { answers_.append(button); }
    const QList<MsgBoxRecord>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    QList<int> answers_;
    QList<MsgBoxRecord> shown_;
};

// Collects what the process writes to standard error while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    QByteArray text();  // what was written so far

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

// The sample folder made by the "content" fixture.
QString SampleDir();

// Direct SQL on a test's own copy of a database file, for setting up and
// reading back behind the program's back.
class Sql {
public:
    explicit Sql(const QString& file);
    ~Sql();
    QSqlQuery run(const QString& sql, const QVariantList& params = {});
    QList<QVariantMap> rows(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});  // first column of the first row
    QString connectionName() const { return name_; }

private:
    QString name_;
};

// Gives a main file the index on casefold(FirstName) that the content tool
// once made, as in a data folder made before its files suited any SQLite
// client. Only a connection with casefold registered can write Ravelkin then.
void AddOlderFoldedNameIndex(const QString& mainFile);

}  // namespace testsupport
