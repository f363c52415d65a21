// Where the programs find sounds, pictures and the marker: the order of the
// places, names in other letter case, hidden files, a folder changed by
// another program, and a media root on an empty drive.
#include "lesson/data/medialookup.h"
#include "platform/drivelist.h"
#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

// Builds small trees of empty files in a temporary folder and checks which of them the data::
// lookups return. Before each test or data row, init() makes a fresh tree with cwd, prog and media
// in it and moves the process into cwd; cleanup() moves it back. Data rows name the files to
// create with touch() and the answer they expect, which place() rewrites relative to the fixture
// so that rows can be compared as short strings. The current directory and the drive table belong
// to the whole process, so both must be put back before the next test.
class tst_MediaLookup : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString previousDir_;

    QString at(const QString& rel) const { return root_.filePath(rel); }
    void touch(const QString& rel)
    {
        // Opening a file for writing does not create its folders, so they are made first. The file
        // stays empty, as these tests compare only paths.
        QDir().mkpath(QFileInfo(at(rel)).path());
        QFile f(at(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The found path as a place relative to the fixture, "" when none.
    QString place(const QString& found) const
    {
        if (found.isEmpty()) return {};
        // Both sides are made canonical, so a temporary folder reached through a symbolic link
        // still gives a short relative path. A found path that is itself relative is resolved
        // against the current directory, which gives "cwd/...".
        return QDir(QFileInfo(root_.path()).canonicalFilePath()).relativeFilePath(QFileInfo(found).canonicalFilePath());
    }
    QString prog() const { return at("prog"); }
    // Ends in a slash, unlike prog(). The drive table in emptyDriveFails() uses this same string.
    QString media() const { return at("media") + "/"; }

private slots:
    void init()
    {
        QVERIFY(root_.isValid());
        // Removes the fixture folder itself with what the last row left in it, so files of one row
        // cannot answer for another. The mkpath calls below create it again.
        QDir(root_.path()).removeRecursively();
        QDir().mkpath(at("cwd"));
        QDir().mkpath(at("prog"));
        QDir().mkpath(at("media"));
        // Must be read before setCurrent, or cleanup() would return to the fixture's own cwd.
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(at("cwd"));
    }
    void cleanup()
    {
        QDir::setCurrent(previousDir_);
        // Runs after a failed test too, so the empty drive of emptyDriveFails() does not reach
        // later tests.
        platform::DriveList::setTestTable(std::nullopt);
    }

    void findFileNoCase_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << QStringList{"d/dummy.wrd"} << "d" << "dummy.wrd" << "d/dummy.wrd";
        QTest::newRow("upper on disk") << QStringList{"d/DUMMY.WRD"} << "d" << "dummy.wrd" << "d/DUMMY.WRD";
        QTest::newRow("mixed asked") << QStringList{"d/cat.wav"} << "d" << "Cat.wav" << "d/cat.wav";
        // Needs a file system that tells letter case apart, since both files must exist side by
        // side.
        QTest::newRow("exact wins over other case") << QStringList{"d/Cat.wav", "d/cat.wav"} << "d" << "cat.wav"
                                                    << "d/cat.wav";
        // Smallest goes by character code: the names first differ at the second letter, and "A"
        // (65) comes before "a" (97), so CAT.wav wins.
        QTest::newRow("of other cases the smallest") << QStringList{"d/Cat.wav", "d/CAT.wav"} << "d" << "cat.wav"
                                                     << "d/CAT.wav";
        QTest::newRow("folder in other case") << QStringList{"d/Sounds/cat.wav"} << "d/sounds" << "CAT.wav"
                                              << "d/Sounds/cat.wav";
        // A leading dot hides the file even when the name is asked for exactly.
        QTest::newRow("hidden file") << QStringList{"d/.cat.wav"} << "d" << ".cat.wav" << "";
        QTest::newRow("hidden in other case") << QStringList{"d/.Cat.wav"} << "d" << ".cat.wav" << "";
        // The file x inside makes d/cat.wav a folder, which must not be returned for a matching
        // name.
        QTest::newRow("folder is no file") << QStringList{"d/cat.wav/x"} << "d" << "cat.wav" << "";
        // d/x makes folder d exist, so d/../secret.wav does lead to a real file; the empty result
        // shows that a name with a folder part is not followed.
        QTest::newRow("name with folder") << QStringList{"secret.wav", "d/x"} << "d" << "../secret.wav" << "";
        QTest::newRow("missing") << QStringList{"d/dog.wav"} << "d" << "cat.wav" << "";
        QTest::newRow("missing folder") << QStringList{} << "nowhere" << "cat.wav" << "";
        QTest::newRow("current directory") << QStringList{"cwd/Dummy.Wrd"} << "" << "dummy.wrd" << "cwd/Dummy.Wrd";
    }
    void findFileNoCase()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& f : files) touch(f);
        // An empty folder is passed on as it is, meaning the current directory; at() would turn it
        // into the fixture root.
        const QString base = folder.isEmpty() ? QString() : at(folder);
        QCOMPARE(place(data::FindFileNoCase(base, name)), expected);
    }

    // The names of a folder are read once and kept. A file that another
    // program adds or removes there is seen at the next lookup: at once
    // when the folder's time moved, and also when the change came so soon
    // after the read that the folder kept the same time.
    void changeByAnotherProgramSeen_data()
    {
        QTest::addColumn<bool>("sameTime");
        QTest::newRow("folder time moved") << false;
        QTest::newRow("folder time the same") << true;
    }
    void changeByAnotherProgramSeen()
    {
        QFETCH(bool, sameTime);
        touch("d/Cat.wav");
        touch("d/Dog.wav");
        const QByteArray d = QFile::encodeName(at("d"));
        // A folder last changed long ago, or just now.
        timespec stamp{};
        clock_gettime(CLOCK_REALTIME, &stamp);
        // An hour back puts the folder's time well before the first lookup; otherwise it is
        // practically the moment of that lookup.
        if (!sameTime) stamp.tv_sec -= 3600;
        const timespec times[2] = {stamp, stamp};
        // Set after the touches, because creating files moves the folder's time, and before the
        // first lookup, which reads the names.
        QCOMPARE(utimensat(AT_FDCWD, d.constData(), times, 0), 0);
        QCOMPARE(place(data::FindFileNoCase(at("d"), "CAT.WAV")), QString("d/Cat.wav"));

        // The shell takes the first argument after the script as $0, so the path needs no quoting
        // inside the script. One file comes and one goes, so the number of names stays two and
        // cannot give the change away.
        QCOMPARE(QProcess::execute("sh", {"-c", "cd \"$0\" && touch Bird.wav && rm Dog.wav", at("d")}), 0);
        // Puts back the very stamp the first lookup saw, so the modification time alone cannot
        // show the change.
        if (sameTime) QCOMPARE(utimensat(AT_FDCWD, d.constData(), times, 0), 0);
        QCOMPARE(place(data::FindFileNoCase(at("d"), "BIRD.WAV")), QString("d/Bird.wav"));
        QCOMPARE(place(data::FindFileNoCase(at("d"), "DOG.WAV")), QString());
        QCOMPARE(place(data::FindFileNoCase(at("d"), "cAT.wav")), QString("d/Cat.wav"));
    }

    void linkedFileIsNormal()
    {
        touch("store/cat.wav");
        QVERIFY(QFile::link(at("store/cat.wav"), at("cwd/cat.wav")));
        // Only checks that something is found: place() would follow the link and answer
        // store/cat.wav.
        QVERIFY(!data::FindFileNoCase(QString(), "CAT.WAV").isEmpty());
    }

    void soundOrder_data()
    {
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("mediaEmpty");
        QTest::addColumn<QString>("expected");
        // Listed in the lesson's search order, so all.mid(n) drops the first n places and the next
        // one must answer: mid(2) leaves prog/sounds/cat.wav in front.
        const QStringList all{"cwd/cat.wav", "prog/cat.wav", "prog/sounds/cat.wav", "media/sounds/cat.wav",
                              "cwd/sounds/cat.wav"};
        QTest::newRow("lesson: current directory first") << false << all << false << "cwd/cat.wav";
        QTest::newRow("lesson: recorded in other case")
            << false << QStringList{"cwd/CAT.wav", "prog/cat.wav"} << false << "cwd/CAT.wav";
        QTest::newRow("lesson: then the program folder") << false << all.mid(1) << false << "prog/cat.wav";
        QTest::newRow("lesson: then its sounds") << false << all.mid(2) << false << "prog/sounds/cat.wav";
        QTest::newRow("lesson: then the media root") << false << all.mid(3) << false << "media/sounds/cat.wav";
        QTest::newRow("lesson: empty root is cwd/sounds")
            << false << QStringList{"cwd/sounds/Cat.WAV", "media/sounds/cat.wav"} << true << "cwd/sounds/Cat.WAV";
        QTest::newRow("lesson: nowhere") << false << QStringList{} << false << "";
        QTest::newRow("staff: current directory first") << true << all << false << "cwd/cat.wav";
        // prog/cat.wav exists here but is passed over, which is where the staff order differs from
        // the lesson's.
        QTest::newRow("staff: not the program folder")
            << true << QStringList{"prog/cat.wav", "prog/sounds/cat.wav"} << false << "prog/sounds/cat.wav";
        QTest::newRow("staff: then the media root")
            << true << QStringList{"prog/cat.wav", "media/sounds/cat.wav"} << false << "media/sounds/cat.wav";
        QTest::newRow("staff: empty root is cwd/sounds")
            << true << QStringList{"cwd/sounds/cat.wav"} << true << "cwd/sounds/cat.wav";
    }
    void soundOrder()
    {
        QFETCH(bool, maintenance);
        QFETCH(QStringList, files);
        QFETCH(bool, mediaEmpty);
        QFETCH(QString, expected);
        for (const QString& f : files) touch(f);
        const QString root = mediaEmpty ? QString() : media();
        // The word goes in without an extension; the lookup adds .wav itself.
        const QString found = maintenance ? data::MaintenanceSoundPath("cat", prog(), root)
                                          : data::LessonSoundPath("cat", prog(), root);
        QCOMPARE(place(found), expected);
    }

    void pictureOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("mediaEmpty");
        QTest::addColumn<QString>("expected");
        const QStringList ten{"prog/cat.bmp", "prog/cat.gif", "prog/cat.wrd", "prog/images/cat.bmp",
                              "prog/images/cat.gif", "prog/images/cat.wrd", "media/images/cat.wrd",
                              "media/cat.bmp", "media/cat.gif", "cwd/cat.wrd"};
        // Row i removes the first i places and expects the one now in front. For i = 3, "place 4"
        // starts at prog/images/cat.bmp.
        for (int i = 0; i < ten.size(); ++i)
            QTest::newRow(qPrintable(QString("place %1").arg(i + 1))) << ten.mid(i) << false << ten[i];
        QTest::newRow("media images: .wrd only")
            << QStringList{"media/images/cat.bmp", "media/images/cat.gif"} << false << "";
        QTest::newRow("media root: no .wrd") << QStringList{"media/cat.wrd"} << false << "";
        QTest::newRow("current directory: .wrd only") << QStringList{"cwd/cat.bmp", "cwd/cat.gif"} << false << "";
        // With an empty root the images folder under the current directory still comes before the
        // .bmp beside it.
        QTest::newRow("empty root: cwd images .wrd") << QStringList{"cwd/images/cat.wrd", "cwd/cat.bmp"} << true
                                                     << "cwd/images/cat.wrd";
        QTest::newRow("empty root: cwd .bmp") << QStringList{"cwd/cat.bmp", "cwd/cat.wrd"} << true << "cwd/cat.bmp";
        QTest::newRow("empty root: cwd .gif") << QStringList{"cwd/CAT.GIF"} << true << "cwd/CAT.GIF";
        QTest::newRow("nothing") << QStringList{} << true << "";
    }
    void pictureOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, mediaEmpty);
        QFETCH(QString, expected);
        for (const QString& f : files) touch(f);
        QCOMPARE(place(data::WordPicturePath("cat", prog(), mediaEmpty ? QString() : media())), expected);
    }

    // A media root on a drive without a disc fails once the lookup reaches
    // it; the program's own folders are looked at first and still answer.
    void emptyDriveFails()
    {
        platform::DriveList::setTestTable(QList<platform::Drive>{{media(), platform::Drive::CDRom, false}});
        // No cat file exists yet, so these three lookups find nothing earlier and get as far as
        // the media root.
        QVERIFY_THROWS_EXCEPTION(platform::Failure, data::LessonSoundPath("cat", prog(), media()));
        QVERIFY_THROWS_EXCEPTION(platform::Failure, data::MaintenanceSoundPath("cat", prog(), media()));
        QVERIFY_THROWS_EXCEPTION(platform::Failure, data::WordPicturePath("cat", prog(), media()));
        // These folders did not exist during the failed lookups above, so finding the files also
        // shows that an earlier miss is not held on to.
        touch("prog/sounds/cat.wav");
        touch("prog/images/cat.gif");
        QCOMPARE(place(data::LessonSoundPath("cat", prog(), media())), QString("prog/sounds/cat.wav"));
        QCOMPARE(place(data::MaintenanceSoundPath("cat", prog(), media())), QString("prog/sounds/cat.wav"));
        QCOMPARE(place(data::WordPicturePath("cat", prog(), media())), QString("prog/images/cat.gif"));
    }
};

// Supplies main(), which runs the private slots as tests and pairs each with its _data slot. The
// moc include has to follow the class, since Q_OBJECT is used in a .cpp file.
QTEST_MAIN(tst_MediaLookup)
#include "tst_medialookup.moc"
