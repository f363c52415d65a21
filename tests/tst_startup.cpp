// Start-up: Main's order, the screen dialog's three ways out, the drive
// walk's outcomes as Main sees them, and the splash's ticks.
#include "lesson/forms.h"
#include "lesson/frmScreen.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSplash.h"
#include "lesson/talvo.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/recordview.h"
#include "platform/display.h"
#include "platform/drivelist.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"
#include "testsupport.h"
#include "wavefile.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {
const QString kMsg003 =
    "MSG003: I Cannot find Quintara program, Did you place it in the CDRom Drive.  Click Ok to continue without it  ";
}

class tst_Startup : public QObject {
    Q_OBJECT
    std::shared_ptr<DisplayTable> display_;
    QStringList events_;  // what happened, in order

    void note(const QString& what) { events_ << what; }

    // Answers the screen dialog once it is up: "yes", "no" or "close".
    void answerDialog(const QString& how)
    {
        auto* poll = new QTimer(this);
        poll->setInterval(0);
        connect(poll, &QTimer::timeout, this, [this, how, poll] {
            auto* dialog = qobject_cast<frmScreen*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            note(QStringLiteral("dialog; backdrop %1; splash %2")
                     .arg(forms::BackdropLoaded())
                     .arg(forms::SplashLoaded()));
            if (how == "yes") dialog->cmdYes->click();
            else if (how == "no") dialog->cmdNo->click();
            else dialog->close();
        });
        poll->start();
    }

private slots:
    void initTestCase() { SetAppTitle(QStringLiteral("TALVO")); }
    void init()
    {
        display_ = std::make_shared<DisplayTable>();
        display_->table = {{640, 480, 8, 60}, {800, 600, 8, 60}};
        DisplayModes::setBackend(display_);
        DriveList::setTestTable(QList<Drive>{});
        Clock::useTestClock(true);
        Clock::setAdvanceOnYield(100);
        events_.clear();
        WaveOut::setObserver([this](const QString& path, unsigned flags) {
            note(QStringLiteral("sound %1 %2").arg(QFileInfo(path).baseName()).arg(flags));
        });
        talvo::gMediaDrive.clear();
        talvo::gFirstSignin = false;
    }
    void cleanup()
    {
        forms::ResetForTest();
        WaveOut::setObserver({});
        DriveList::setTestTable(std::nullopt);
        DisplayModes::setBackend(nullptr);
        Clock::useTestClock(false);
        platform::SetAppPathForTest(QString());
    }

    void mainOrder_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("media");  // the folder holds the marker and the sounds
        QTest::addColumn<QStringList>("expected");
        const QString dialog = "dialog; backdrop 1; splash 0";
        // The sample content has no "dummy" sound: the splash's close plays nothing.
        QTest::newRow("large screen, marker here")
            << QSize(1024, 768) << QString() << true << QStringList{"sound buzz 1"};
        QTest::newRow("small screen, yes")
            << QSize(640, 480) << "yes" << true
            << QStringList{dialog, "box The display settings change was successful", "sound buzz 1"};
        QTest::newRow("small screen, close box")
            << QSize(800, 599) << "close" << true << QStringList{dialog, "sound buzz 1"};
        QTest::newRow("small screen, no") << QSize(640, 480) << "no" << true << QStringList{dialog};
        QTest::newRow("no marker anywhere")
            << QSize(800, 600) << QString() << false << QStringList{"box " + kMsg003};
    }
    void mainOrder()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, answer);
        QFETCH(bool, media);
        QFETCH(QStringList, expected);
        testsupport::ContentFolder folder(media);
        display_->size = screen;
        SetMsgBoxResponder([this](const QString& prompt, int, const QString&) {
            note("box " + prompt);
            return int(vbOK);
        });
        if (!answer.isEmpty()) answerDialog(answer);

        const qint64 start = Clock::msecs();
        talvo::Main();
        SetMsgBoxResponder({});
        QCOMPARE(events_, expected);

        if (answer == "no") {
            QVERIFY(forms::ProgramEnded());
            QVERIFY(!forms::BackdropLoaded());
            QVERIFY(!forms::SplashLoaded());
            QVERIFY(!forms::SigninLoaded());
            QVERIFY(display_->changes.isEmpty());
            return;
        }
        QCOMPARE(display_->changes.size(), answer == "yes" ? 1 : 0);
        QVERIFY(!forms::ProgramEnded());
        QVERIFY(Clock::msecs() - start >= 4000);  // the splash's wait
        QVERIFY(forms::BackdropLoaded());
        QVERIFY(forms::SigninLoaded());
        QVERIFY(forms::Signin()->isVisible());
        QVERIFY(!forms::SplashLoaded());  // the sign-in window's first load removed it
        QVERIFY(!talvo::gFirstSignin);
        QCOMPARE(talvo::gTickCount, 0L);
        QCOMPARE(forms::Signin()->MediaPlayer1->Volume(), -1350);
    }

    // An empty CD-ROM drive ends the walk there: no message, and start-up
    // goes on with the splash.
    void emptyDriveEndsTheWalk()
    {
        testsupport::ContentFolder folder(false);
        QTemporaryDir cd;
        DriveList::setTestTable(QList<Drive>{{cd.path() + "/", Drive::CDRom, false}});
        display_->size = QSize(800, 600);
        testsupport::MsgBoxScript boxes;
        talvo::Main();
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(talvo::gMediaDrive, cd.path() + "/");
        QVERIFY(forms::SigninLoaded());
    }

    // The first windows' pictures are decoded ahead: the same pixels as Qt's
    // own reader gives, in pixmaps that paint as the reader's would.
    void startupArtIsWhatTheWindowsShow()
    {
        forms::StartupPictures ahead;
        for (const char* name : {"backdrop_picture", "sprite_star", "sprite_star_mask", "splash_picture",
                                 "splash_logo1", "splash_logo2", "talvo_icon"}) {
            const QString path = QStringLiteral(":/startup/%1.png").arg(QLatin1String(name));
            const QImage decoded = forms::DecodePicture(path);
            QVERIFY2(!decoded.isNull(), name);
            QVERIFY2(decoded == QImage(path), name);
            QVERIFY2(forms::StartupPictures::pixmap(path).toImage() == QPixmap::fromImage(QImage(path)).toImage(),
                     name);
        }
        QVERIFY(forms::DecodePicture(":/startup/no_such_picture.png").isNull());
        QVERIFY(forms::DecodePicture(":/startup/startup.qrc").isNull());
    }

    // A student list that cannot be opened while the splash waits is
    // opened, and fails, as the sign-in window loads; nothing is created.
    void missingStudentFileAtStartup()
    {
        testsupport::ContentFolder folder;
        QVERIFY(QFile::remove(folder.file("orlendy.mdb")));
        display_->size = QSize(1024, 768);
        SetMsgBoxResponder([this](const QString& prompt, int, const QString&) {
            note("box " + prompt);
            return int(vbOK);
        });
        talvo::Main();
        SetMsgBoxResponder({});
        QCOMPARE(events_, (QStringList{"sound buzz 1", "box MSG: 0002 No students are set up yet"}));
        QVERIFY(!QFile::exists(folder.file("orlendy.mdb")));
    }

    // The sign-in window is built while the splash waits; at its load it
    // shows the student list as it stands then.
    void signinBuiltDuringTheWait_data()
    {
        QTest::addColumn<QString>("during");  // what changes while the splash waits
        QTest::newRow("a student added") << "add";
        QTest::newRow("the student file put back") << "put back";
    }
    void signinBuiltDuringTheWait()
    {
        QFETCH(QString, during);
        testsupport::ContentFolder folder;
        display_->size = QSize(1024, 768);
        const QString file = folder.file("orlendy.mdb");
        if (during == "put back") QVERIFY(QFile::rename(file, file + ".away"));
        testsupport::MsgBoxScript boxes;
        forms::Backdrop();
        frmSplash* splash = forms::Splash();
        QPointer<frmSignin> built = splash->preparedSignin.get();
        QVERIFY(built);
        QVERIFY(built->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!built->isVisible());
        if (during == "put back") {
            QVERIFY(QFile::rename(file + ".away", file));
        } else {
            auto db = Database::open(file);
            QSqlQuery q(db->connection());
            QVERIFY(q.exec("insert into Ravelkin (FirstName, LastName) values ('Aaron', 'Addedlate')"));
        }
        const int students = RecordView::openDynaset(Database::open(file), "select * from Ravelkin")->RecordCount();

        talvo::gFirstSignin = true;
        frmSignin* signin = forms::Signin();
        QCOMPARE(signin, built.data());
        QVERIFY(signin->isVisible());
        QVERIFY(boxes.shown().isEmpty());
        auto* list = static_cast<QListWidget*>(signin->control("cmbSignin"));
        QCOMPARE(list->count(), students);
        if (during == "add") QVERIFY(!list->findItems("Aaron Addedlate", Qt::MatchExactly).isEmpty());
    }

    // A splash that goes before the sign-in window loads takes the window
    // it built with it.
    void unusedSigninGoesWithTheSplash()
    {
        testsupport::ContentFolder folder;
        display_->size = QSize(1024, 768);
        forms::Backdrop();
        QPointer<frmSignin> built = forms::Splash()->preparedSignin.get();
        QVERIFY(built);
        forms::UnloadSplash();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!built);
        QVERIFY(!forms::SigninLoaded());
    }

    void splashTicks()
    {
        testsupport::ContentFolder folder;
        // A folder that does hold a "dummy" sound: the splash's close plays it.
        platform::SetAppPathForTest(folder.path());
        QVERIFY(testsupport::WriteWave(folder.file("dummy.wav"), 100));
        MediaPlayer::ForgetDecoded();
        frmSplash* s = forms::Splash();
        QCOMPARE(events_, QStringList{"sound buzz 1"});
        {
            // The music and the welcome were decoded during the wait: the
            // sign-in window's players find them ready.
            const int decoded = MediaPlayer::DecodeCount();
            MediaPlayer music, welcome;
            music.setFileName("sound1.rmi");
            welcome.setFileName("spellwel.wav");
            QVERIFY(!music.FileName().isEmpty() && !welcome.FileName().isEmpty());
            QCOMPARE(MediaPlayer::DecodeCount(), decoded);
        }
        QVERIFY(s->isVisible());
        QVERIFY(s->Timer1->isActive());
        QCOMPARE(s->Timer1->interval(), 200);
        QCOMPARE(s->lblProductName->text(), QStringLiteral("TALVO"));
        QVERIFY(s->lblVersion->text().startsWith("Version "));
        QCOMPARE(s->lblPlatform->text(), QStringLiteral("Windows 95,98"));
        // As the load left it, before any real tick; the ticks below are by
        // hand (the load's decoding may have taken long enough for a real one).
        s->Timer1->stop();
        talvo::gTickCount = 1;
        s->logoIndex = 0;
        QList<qint64> shown;
        for (int i = 0; i < 20; ++i) {
            s->Timer1_Timer();
            shown << s->picLogo->pixmap().cacheKey();
        }
        QCOMPARE(talvo::gTickCount, 21L);
        QCOMPARE(shown.at(0), s->ImageList1.at(0).cacheKey());
        QCOMPARE(shown.at(1), s->ImageList1.at(1).cacheKey());
        QCOMPARE(shown.at(2), s->ImageList1.at(0).cacheKey());
        forms::UnloadSplash();
        QCOMPARE(talvo::gTickCount, 0L);
        QVERIFY(!forms::SplashLoaded());
        QCOMPARE(events_, (QStringList{"sound buzz 1", "sound dummy 1"}));
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
