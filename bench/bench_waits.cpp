// What the lesson's waits cost the processor: the lesson program's windows
// offscreen on the real clock, with SDL's dummy audio driver (which plays in
// real time), in sample content made by the content tool. By turns, the
// lesson is left idle (the music, the sprite and the word clock run) and
// words are answered, wrong and right, through the real word check, whose
// time is nearly all waits: spoken sounds, the spelling read out and the
// one-second pauses. It prints the process's processor time (all threads,
// from getrusage) per second of each, and the difference (target: the
// answers add at most 5 % of one core to the idle lesson).
// Exits 1 when the target is missed.
//   bench_waits [CONTENT_TOOL]   (default: ../content/tutor-content)
#include "benchevents.h"
#include "benchfigures.h"
#include "benchsample.h"

#include "lesson/core/talvo_state.h"
#include "lesson/data/schema.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/database.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kRounds = 4;
constexpr int kIdleMs = 6000;
constexpr int kAnswersPerRound = 2;
constexpr double kTargetPercent = 5;

// Processor time of the whole process so far, in seconds.
double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Span {
    double cpu = 0;
    double wall = 0;
    double share() const { return wall > 0 ? cpu / wall : 0; }
};

// Adds what body costs, in processor and wall-clock seconds, to span.
template <typename Body>
void Measure(Span& span, Body body)
{
    QElapsedTimer t;
    const double cpu = CpuSeconds();
    t.start();
    body();
    span.wall += t.nsecsElapsed() / 1e9;
    span.cpu += CpuSeconds() - cpu;
}

void Type(frmSpelling* w, bool right)
{
    const QString word = talvo::gCurrentWord;
    for (int i = 0; i < word.size() && i < int(w->txtLetter.size()); ++i) w->txtLetter[i]->setText(word.mid(i, 1));
    if (!right) w->txtLetter[0]->setText(word.startsWith(u'z') ? QStringLiteral("y") : QStringLiteral("z"));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("content"));
    if (!bench::MakeSample(argc, argv, folder)) return 1;
    QDir::setCurrent(folder);

    int student = 0;
    {
        auto main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-main"));
        main.setDatabaseName(folder + QStringLiteral("/orlendy.mdb"));
        main.open();
        platform::AddCaseFold(main);
        QSqlQuery q(main);
        if (!bench::exec(q, QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) "
                                           "VALUES ('Bench', ' ', ' ', 6, '1')")))
            return 1;
        student = q.lastInsertId().toInt();
        if (!bench::exec(q, QStringLiteral("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, "
                                           "CurrentPosition, CurrentScore, HighScore, Completed, StartDateTime, "
                                           "CurrentDateTime, FinishedDateTime) "
                                           "VALUES (%1, 'Spelling', 2, 0, 0, 0, 0, 0, 'x', 'x', ' ')")
                                .arg(student)))
            return 1;
        q.finish();
        main.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-main"));

    platform::SetMsgBoxResponder([](const QString&, int, const QString&) { return int(platform::vbOK); });
    talvo::gStudentID = short(student);
    talvo::gStudentName = QStringLiteral("Bench");
    talvo::gLevel = 2;
    forms::Signin()->hide();
    frmSpelling* w = forms::Spelling();
    if (!forms::SpellingLoaded() || talvo::gCurrentWord.isEmpty()) {
        std::fprintf(stderr, "bench_waits: the lesson presented no word\n");
        return 1;
    }
    // The first word is said and its picture shown; the music starts.
    bench::RunEventsFor(2000);

    Span idle, answers;
    int answered = 0;
    for (int round = 0; round < kRounds; ++round) {
        // As the check's keep-alive does after every word.
        platform::MediaPlayer* music = frmSpelling::MediaPlayer1();
        if (music && music->PlayState() != platform::MediaPlayer::mpPlaying) music->Play();
        Measure(idle, [] { bench::RunEventsFor(kIdleMs); });
        for (int i = 0; i < kAnswersPerRound; ++i) {
            if (!forms::SpellingLoaded() || talvo::gCurrentWord == QLatin1String(data::kEndMarker)) {
                std::fprintf(stderr, "bench_waits: the word list ended after %d answers\n", answered);
                return 1;
            }
            Type(w, i % 2 == 1);
            Measure(answers, [w] { w->imgCheck_Click(); });
            ++answered;
        }
    }
    forms::UnloadSpelling();

    const double added = (answers.share() - idle.share()) * 100;
    std::printf("%-66s %9.2f s, %.2f s of processor time\n", "the lesson left idle", idle.wall, idle.cpu);
    std::printf("%-66s %9.2f s, %.2f s of processor time\n",
                qPrintable(QStringLiteral("%1 words answered, wrong and right by turns").arg(answered)), answers.wall,
                answers.cpu);
    std::printf("%-66s %9.2f %% of a core\n", "  processor use while idle", idle.share() * 100);
    std::printf("%-66s %9.2f %% of a core\n", "  processor use while the checks wait", answers.share() * 100);
    std::printf("%-66s %9.3f s\n", "  processor time per word above the idle lesson's",
                (answers.cpu - idle.share() * answers.wall) / answered);
    const bool ok = bench::report("what the checks' waits add to the idle lesson", added, "% of a core", kTargetPercent);
    return ok ? 0 : 1;
}
