#pragma once
// Shared test fixtures: sample content folders and scripted message boxes.
#include <QList>
#include <QString>
#include <QTemporaryDir>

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

// The sample folder made by the "content" fixture.
QString SampleDir();

}  // namespace testsupport
