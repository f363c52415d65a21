// Lesson window figures, on sample content made by the content tool:
//  1. a word check, from gathering the letters to the attempt row stored,
//     with 1,000,000 rows already in StudentResults (target: 2 ms);
//  2. opening a level list of 10,000 words and presenting the first word
//     (target: 30 ms);
//  3. the program's peak resident memory through a whole lesson (target:
//     150 MB).
//   bench_lesson [CONTENT_TOOL]   (default: ../content/tutor-content)
#include "lesson/core/lesson_state.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/clock.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

bool Exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_lesson: %s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

void Unload()
{
    forms::UnloadSpelling();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Signin()->hide();
    QCoreApplication::processEvents();
}

// Answers the current word with its first letter changed: a near miss.
void TypeNearMiss(frmSpelling* w)
{
    const QString word = talvo::gCurrentWord;
    for (int i = 0; i < word.size() && i < 14; ++i) w->txtLetter[i]->setText(word.mid(i, 1));
    w->txtLetter[0]->setText(word.startsWith(u'z') ? QStringLiteral("y") : QStringLiteral("z"));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const QString tool = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QCoreApplication::applicationDirPath() + QStringLiteral("/../content/tutor-content");

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("content"));
    QProcess make;
    make.setStandardOutputFile(QProcess::nullDevice());
    make.start(tool, {folder, QStringLiteral("--password"), QStringLiteral("bench")});
    if (!make.waitForFinished(120000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
        std::fprintf(stderr, "bench_lesson: the content tool %s failed\n", qPrintable(tool));
        return 1;
    }
    QDir::setCurrent(folder);

    // 10,000 usable words at level 3, 30 at level 2, and a million attempt rows.
    int student = 0;
    {
        auto words = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-words"));
        words.setDatabaseName(folder + QStringLiteral("/words.mdb"));
        words.open();
        words.transaction();
        Exec(words, QStringLiteral("DELETE FROM words WHERE level IN (2, 3)"));
        QSqlQuery add(words);
        add.prepare(QStringLiteral("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, ?, 1, 0, 0, 1)"));
        for (int i = 0; i < 10000; ++i) {
            add.addBindValue(QStringLiteral("w%1x").arg(i, 5, 10, QLatin1Char('0')));
            add.addBindValue(3);
            add.exec();
        }
        for (int i = 0; i < 30; ++i) {
            add.addBindValue(QStringLiteral("le%1ve").arg(QChar(u'a' + i % 26)) + QString::number(i));
            add.addBindValue(2);
            add.exec();
        }
        words.commit();
        words.close();

        auto main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-main"));
        main.setDatabaseName(folder + QStringLiteral("/orlendy.mdb"));
        main.open();
        Exec(main, QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES ('Bench', ' ', ' ', 6, '1')"));
        QSqlQuery id(main);
        id.exec(QStringLiteral("SELECT max(StudentID) FROM Ravelkin"));
        id.next();
        student = id.value(0).toInt();
        Exec(main, QStringLiteral("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition, "
                                  "CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime) "
                                  "VALUES (%1, 'Spelling', 3, 0, 0, 0, 0, 0, 'x', 'x', ' ')").arg(student));
        main.transaction();
        QSqlQuery row(main);
        row.prepare(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < 1000000; ++i) {
            row.addBindValue(student);
            row.addBindValue(QStringLiteral("1/2/2001, 10:15:30 AM"));
            row.addBindValue(i % 90);
            row.addBindValue(QStringLiteral("house"));
            row.addBindValue(QStringLiteral("hoose"));
            row.addBindValue(QStringLiteral("12 - Vowel pairs: ai, ee, oa, ea, ou, "));
            row.exec();
        }
        main.commit();
        main.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-words"));
    QSqlDatabase::removeDatabase(QStringLiteral("bench-main"));

    // Message boxes are answered at once; sounds and waits follow the test clock.
    platform::SetMsgBoxResponder([](const QString&, int, const QString&) { return int(platform::vbOK); });
    platform::Clock::useTestClock(true);
    platform::Clock::setAdvanceOnYield(1000);
    talvo::gStudentID = short(student);
    talvo::gStudentName = QStringLiteral("Bench");
    forms::Signin()->hide();
    QCoreApplication::processEvents();

    // 2. Opening the level list of 10,000 words and presenting the first word,
    // and, for comparison, the whole load of the window (its controls, its
    // five data views and the start of the music included).
    QList<double> listMs, loadMs;
    for (int run = 0; run < 15; ++run) {
        talvo::gLevel = 3;
        QElapsedTimer t;
        t.start();
        frmSpelling* w = forms::Spelling();
        loadMs.append(t.nsecsElapsed() / 1e6);
        if (w->txtMax->text() != QLatin1String("10000")) {
            std::fprintf(stderr, "bench_lesson: the level list holds %s words\n", qPrintable(w->txtMax->text()));
            return 1;
        }
        w->Timer1->stop();
        talvo::gCurrentWord.clear();
        t.restart();
        w->BuildLevelList();
        w->txtData1->setText(talvo::gCurrentWord);
        w->imgWordPicture_Click();
        listMs.append(t.nsecsElapsed() / 1e6);
        Unload();
    }
    const double listMedian = Median(listMs);
    const double loadMedian = Median(loadMs);

    // 1. The word check's middle, with a million rows in StudentResults.
    talvo::gLevel = 3;
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();
    QList<double> checkMs;
    for (int i = 0; i < 300; ++i) {
        TypeNearMiss(w);
        QElapsedTimer t;
        t.start();
        const bool misspelt = w->JudgeAndRecord();
        checkMs.append(t.nsecsElapsed() / 1e6);
        if (!misspelt) {
            std::fprintf(stderr, "bench_lesson: the near miss was judged right\n");
            return 1;
        }
        w->lblSkip_Click();
    }
    Unload();
    std::sort(checkMs.begin(), checkMs.end());
    const double checkMedian = Median(checkMs);
    const double check95 = checkMs[int(checkMs.size() * 0.95)];

    // 3. A whole lesson: every word of a 30-word list answered, right and
    // wrong in turn, through the real check, to the end of the list.
    talvo::gLevel = 2;
    w = forms::Spelling();
    w->Timer1->stop();
    int answered = 0;
    while (talvo::gCurrentWord != QLatin1String("END") && answered < 100) {
        if (answered % 2)
            TypeNearMiss(w);
        else
            for (int i = 0; i < talvo::gCurrentWord.size(); ++i) w->txtLetter[i]->setText(talvo::gCurrentWord.mid(i, 1));
        w->imgCheck_Click();
        w->Timer1->stop();
        ++answered;
    }
    Unload();
    const long peakKb = PeakResidentKb();

    std::printf("word check with 1,000,000 attempt rows: median %.3f ms, 95th percentile %.3f ms (target 2 ms)\n",
                checkMedian, check95);
    std::printf("open a 10,000-word level list and present the first word: median %.2f ms (target 30 ms)\n",
                listMedian);
    std::printf("  the whole window load around it (controls, data views, music start): median %.2f ms\n",
                loadMedian);
    std::printf("peak resident memory through a whole lesson of %d words: %.1f MB (target 150 MB)\n", answered,
                peakKb / 1024.0);
    return 0;
}
