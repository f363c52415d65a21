#include "testsupport.h"

#include "lesson/core/lesson_state.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QtDebug>

namespace testsupport {

QString SampleDir() { return QStringLiteral(TUTOR_SAMPLE_DIR); }

ContentFolder::ContentFolder(bool withMedia) : previousDir_(QDir::currentPath())
{
    const QDir sample(SampleDir());
    for (const QFileInfo& fi : sample.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = dir_.filePath(fi.fileName());
        if (fi.suffix().compare("mdb", Qt::CaseInsensitive) == 0)
            QFile::copy(fi.absoluteFilePath(), target);
        else if (withMedia)
            QFile::link(fi.absoluteFilePath(), target);
    }
    QDir::setCurrent(dir_.path());
}

ContentFolder::~ContentFolder() { QDir::setCurrent(previousDir_); }

MsgBoxScript::MsgBoxScript()
{
    platform::SetMsgBoxResponder([this](const QString& prompt, int style, const QString& title) {
        shown_.append({prompt, style, title});
        if (!answers_.isEmpty()) return answers_.takeFirst();
        switch (style & 0x0f) {
        case platform::vbYesNo: return int(platform::vbYes);
        default: return int(platform::vbOK);
        }
    });
}

MsgBoxScript::~MsgBoxScript() { platform::SetMsgBoxResponder({}); }

Sql::Sql(const QString& file)
{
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
    if (!q.exec()) qWarning() << "fixture SQL failed:" << sql << q.lastError().text();
    return q;
}

QList<QVariantMap> Sql::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = run(sql, params);
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap row;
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

LessonBench::LessonBench(const QString& firstName)
{
    platform::Clock::useTestClock(true);
    platform::Clock::setAdvanceOnYield(1000);
    platform::Database::setBusyTimeout(50);
    platform::SetAppPathForTest(folder.path());
    platform::WaveOut::setObserver(
        [this](const QString& path, unsigned) { sounds.append(QFileInfo(path).completeBaseName().toLower()); });
    {
        Sql main(folder.file(QStringLiteral("orlendy.mdb")));
        main.run(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ' ', 6, '1')"),
                 {firstName});
        student = main.value(QStringLiteral("SELECT max(StudentID) FROM Ravelkin")).toInt();
    }
    talvo::gStudentID = short(student);
    talvo::gStudentName = firstName;
    talvo::gCurrentWord.clear();
    talvo::gBibleMode = false;
    talvo::gLetterSelected = false;
    talvo::gSelectedLetter.clear();
    lesson::SpellingState().gCheckingWord = false;
    // The lesson borrows the sign-in window's players and shows it again at
    // the close; a level choice has hidden it.
    forms::Signin()->hide();
    QCoreApplication::processEvents();
}

LessonBench::~LessonBench()
{
    forms::UnloadSpelling();
    forms::UnloadSignin();
    forms::UnloadBackdrop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::WaveOut::setObserver({});
    platform::WaveOut::stop();
    platform::Clock::useTestClock(false);
    platform::Database::setBusyTimeout(5000);
    platform::SetAppPathForTest(QString());
}

}  // namespace testsupport
