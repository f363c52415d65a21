// The lesson saving attempt rows while another program opens, writes and
// closes the same file over and over. Every row of both must be kept, the
// file must stay sound, and the lesson must hold its lock on the file once
// open and still at the end: without it the other program's close takes
// itself for the last user and removes the write-ahead log under the lesson.
// (Under load the lock was seen missing for a moment between rounds, with
// every row and the file kept whole; a lock gone for good is what loses data.)
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSpelling.h"
#include "platform/database.h"
#include "lessonbench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this process holds a lock on the file, as the kernel lists it.
// The list is read in one call, so that it is one consistent picture, and
// read again before a miss counts: other processes' locks come and go while
// it is read. A lock that SQLite lost stays lost, so a retry hides nothing.
bool HoldsLock(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        QByteArray list(8 << 20, '\0');
        const ssize_t n = ::read(fd, list.data(), size_t(list.size()));
        ::close(fd);
        if (n <= 0) continue;
        list.truncate(n);
        for (const QByteArray& line : list.split('\n')) {
            // id: POSIX ADVISORY READ|WRITE pid major:minor:inode start end
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() < 6 || f.at(1) == "->") continue;
            if (f.at(4) == pid && f.at(5).endsWith(inode)) return true;
        }
    }
    return false;
}

}  // namespace

class tst_second_writer : public QObject {
    Q_OBJECT
private slots:
    void lessonSavesBesideAnotherWriter();
};

void tst_second_writer::lessonSavesBesideAnotherWriter()
{
    constexpr int kRounds = 150;
    testsupport::LessonBench bench(QStringLiteral("Stressa"));
    // Both sides wait for each other's short writes instead of failing.
    platform::Database::setBusyTimeout(10000);
    const QString file = bench.folder.file(QStringLiteral("orlendy.mdb"));

    talvo::gLevel = 1;
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();
    QVERIFY(!talvo::gCurrentWord.isEmpty());
    QVERIFY2(HoldsLock(file), "the lesson holds no lock on the file after opening it");

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(STRESS_WRITER), {file, QString::number(kRounds), QString::number(bench.student)});
    QVERIFY(writer.waitForStarted());

    // The lesson misspells its word again and again while the other writes.
    int saved = 0;
    QElapsedTimer bound;
    bound.start();
    while (writer.state() != QProcess::NotRunning && bound.elapsed() < 120000) {
        for (QLineEdit* box : w->txtLetter) box->clear();
        w->txtLetter[0]->setText(QStringLiteral("q"));
        QVERIFY(w->JudgeAndRecord());
        ++saved;
        writer.waitForFinished(5);
    }
    QVERIFY2(writer.state() == QProcess::NotRunning, "the writer did not finish in time");
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    QVERIFY2(HoldsLock(file), "the lesson lost its lock on the file while the other program wrote");
    QVERIFY(saved > 0);

    // The lesson closes: the last connection writes the log back into the file.
    forms::UnloadSpelling();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    testsupport::Sql db(file);
    QCOMPARE(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM StudentResults WHERE StudentID = ? AND Data2 = 'writer'"),
                      {bench.student})
                 .toInt(),
             kRounds);
    QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM StudentResults WHERE StudentID = ? AND Data2 = 'q'"),
                      {bench.student})
                 .toInt(),
             saved);
}

QTEST_MAIN(tst_second_writer)
#include "tst_second_writer.moc"
