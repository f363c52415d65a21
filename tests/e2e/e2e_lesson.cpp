// Helper of the end-to-end lesson tests: waits for what the screen shows,
// notes which media files are opened, and checks the database files
// afterwards. It looks only at whether a
// picture is there and whether it changed, never at what it shows.
//   e2e_lesson present FILE X Y W H SECONDS  a steady picture (not one flat
//                                            colour) shows in the area; kept in FILE
//   e2e_lesson changed FILE X Y W H SECONDS  the area steadily differs from FILE;
//                                            FILE then holds the new picture
//   e2e_lesson cleared X Y W H SECONDS       a letter box holds no letter
//   e2e_lesson check FOLDER NAME WORD TYPED RULE POSITION SCORE
//   e2e_lesson opened FILE FOLDER...         notes in FILE each file that any
//                                            process opens in the folders, as
//                                            FOLDER/NAME a line, until ended;
//                                            FILE is made once they are watched
// Exit status 0 when the condition holds (in time), 1 otherwise.
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

QImage Grab(const QStringList& a, int from)
{
    const int x = a[from].toInt(), y = a[from + 1].toInt(), w = a[from + 2].toInt(), h = a[from + 3].toInt();
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
}

bool WaitFor(double seconds, const std::function<bool()>& condition)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < qint64(seconds * 1000)) {
        if (condition()) return true;
        QThread::msleep(150);
    }
    return condition();
}

// More than one colour: a picture, not the bare panel.
bool NotFlat(const QImage& img)
{
    if (img.isNull()) return false;
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first) return true;
    return false;
}

// Waits until the area holds a picture that passes the test and stays the
// same over two grabs (not caught halfway through a repaint).
bool WaitForSteady(double seconds, const QStringList& a, int from, const std::function<bool(const QImage&)>& test,
                   QImage* seen)
{
    QImage last;
    return WaitFor(seconds, [&] {
        const QImage now = Grab(a, from);
        const bool steady = !last.isNull() && now == last && test(now);
        last = now;
        if (steady) *seen = now;
        return steady;
    });
}

// Pixels of a letter's ink (dark on the box's yellow).
int Ink(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) < 120) ++n;
    return n;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "e2e_lesson: %s\n", what);
    return 1;
}

int Check(const QStringList& a)
{
    // FOLDER NAME WORD TYPED RULE POSITION SCORE
    const QString folder = a[2], name = a[3], word = a[4], typed = a[5], rule = a[6];
    const int position = a[7].toInt(), score = a[8].toInt();
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral("file:%1/orlendy.mdb?mode=ro").arg(folder));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    if (!db.open()) return Fail(qPrintable(db.lastError().text()));
    int failures = 0;
    auto expect = [&](bool ok, const QString& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
        if (!ok) ++failures;
    };

    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT StudentID, LastName, Middle, Age, Grade FROM Ravelkin WHERE FirstName = ?"));
    q.addBindValue(name);
    if (!q.exec()) return Fail(qPrintable(q.lastError().text()));
    QList<int> ids;
    QString details;
    while (q.next()) {
        ids << q.value(0).toInt();
        details = QStringLiteral("last '%1' middle '%2' age %3 grade '%4'")
                      .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
    }
    expect(ids.size() == 1, QStringLiteral("one Ravelkin row for %1 (found %2)").arg(name).arg(ids.size()));
    if (ids.size() != 1) return 1;
    expect(details == QStringLiteral("last ' ' middle ' ' age 6 grade '1'"), QStringLiteral("new student: ") + details);
    const int id = ids.first();

    q.prepare(QStringLiteral("SELECT Subject, CurrentLevel, CurrentPosition, CurrentScore, HighScore, Completed "
                             "FROM StudentSubject WHERE StudentID = ?"));
    q.addBindValue(id);
    if (!q.exec()) return Fail(qPrintable(q.lastError().text()));
    int rows = 0;
    while (q.next()) {
        ++rows;
        expect(q.value(0).toString() == QStringLiteral("Spelling"), QStringLiteral("subject ") + q.value(0).toString());
        expect(q.value(1).toInt() == 1, QStringLiteral("level %1").arg(q.value(1).toInt()));
        expect(q.value(2).toInt() == position,
               QStringLiteral("position %1, expected %2").arg(q.value(2).toInt()).arg(position));
        expect(q.value(3).toInt() == score, QStringLiteral("score %1, expected %2").arg(q.value(3).toInt()).arg(score));
        expect(q.value(4).toInt() == score, QStringLiteral("high score %1").arg(q.value(4).toInt()));
        expect(q.value(5).toInt() == 0, QStringLiteral("not completed"));
    }
    expect(rows == 1, QStringLiteral("one StudentSubject row (found %1)").arg(rows));

    q.prepare(QStringLiteral("SELECT Data1, Data2, Data3 FROM StudentResults WHERE StudentID = ?"));
    q.addBindValue(id);
    if (!q.exec()) return Fail(qPrintable(q.lastError().text()));
    rows = 0;
    while (q.next()) {
        ++rows;
        expect(q.value(0).toString() == word, QStringLiteral("attempt word '%1'").arg(q.value(0).toString()));
        expect(q.value(1).toString() == typed, QStringLiteral("typed '%1'").arg(q.value(1).toString()));
        const QString comment = q.value(2).toString();
        expect(comment.startsWith(rule + QStringLiteral(" - ")), QStringLiteral("comment '%1'").arg(comment));
    }
    expect(rows == 1, QStringLiteral("one StudentResults row (found %1)").arg(rows));
    return failures ? 1 : 0;
}

int WatchOpens(const QStringList& a)
{
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0) return Fail("opened: no inotify");
    QHash<int, QByteArray> folders;
    for (int i = 3; i < a.size(); ++i) {
        const QByteArray folder = QFile::encodeName(a[i]);
        const int wd = inotify_add_watch(fd, folder.constData(), IN_OPEN);
        if (wd < 0) return Fail("opened: cannot watch a folder");
        folders.insert(wd, folder);
    }
    FILE* out = std::fopen(QFile::encodeName(a[2]).constData(), "w");
    if (!out) return Fail("opened: cannot write the list");
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return Fail("opened: the watch ended");
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (!(event->mask & IN_ISDIR) && event->len > 0) {
                std::fprintf(out, "%s/%s\n", folders.value(event->wd).constData(), event->name);
                std::fflush(out);
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList a;
    for (int i = 0; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    const QString cmd = a.value(1);
    if (cmd == QLatin1String("opened") && a.size() >= 4) return WatchOpens(a);
    if (cmd == QLatin1String("check") && a.size() == 9) {
        QCoreApplication app(argc, argv);
        return Check(a);
    }

    QGuiApplication app(argc, argv);
    if (cmd == QLatin1String("cleared") && a.size() == 7) {
        const bool ok = WaitFor(a[6].toDouble(), [&] { return Ink(Grab(a, 2)) == 0; });
        return ok ? 0 : Fail("cleared: timed out");
    }
    if (cmd == QLatin1String("present") && a.size() == 8) {
        QImage seen;
        if (!WaitForSteady(a[7].toDouble(), a, 3, NotFlat, &seen)) return Fail("present: timed out");
        return seen.save(a[2], "PNG") ? 0 : Fail("present: cannot keep the picture");
    }
    if (cmd == QLatin1String("changed") && a.size() == 8) {
        const QImage before = QImage(a[2]).convertToFormat(QImage::Format_RGB32);
        if (before.isNull()) return Fail("changed: no earlier picture");
        QImage seen;
        if (!WaitForSteady(a[7].toDouble(), a, 3, [&](const QImage& now) { return now != before; }, &seen))
            return Fail("changed: timed out");
        return seen.save(a[2], "PNG") ? 0 : Fail("changed: cannot keep the picture");
    }
    return Fail("usage: see the head of e2e_lesson.cpp");
}
