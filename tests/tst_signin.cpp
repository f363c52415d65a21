// The sign-in window on a copy of the sample databases: list fill, typed
// and chosen names, greetings, the level squares, help and quit.
#include "lesson/data/schema.h"
#include "lesson/forms.h"
#include "lesson/frmBackdrop.h"
#include "lesson/frmSignin.h"
#include "lesson/talvo.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/mediaplayer.h"
#include "platform/recordview.h"
#include "platform/waveout.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace platform;

class tst_Signin : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ContentFolder> folder_;
    std::unique_ptr<testsupport::MsgBoxScript> boxes_;
    QStringList sounds_;  // file names of the wave sounds started

    frmSignin* w() { return forms::Signin(); }
    QLineEdit* txtNew() { return static_cast<QLineEdit*>(w()->control("txtNew")); }
    QListWidget* list() { return static_cast<QListWidget*>(w()->control("cmbSignin")); }
    QString lblName() { return static_cast<QLabel*>(w()->control("lblName"))->text(); }
    QListWidget* ids() { return static_cast<QListWidget*>(w()->control("lstStudentID")); }
    bool squaresEnabled()
    {
        const bool on = w()->control("lblLevel1")->isEnabled();
        if (w()->control("lblLevel2a")->isEnabled() != on || w()->control("lblLevel3")->isEnabled() != on)
            qFatal("level squares differ");
        return on;
    }
    void choose(const QString& line)
    {
        const auto found = list()->findItems(line, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(line));
        list()->scrollToItem(found.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.first()).center());
    }
    void type(const QString& text, bool enter)
    {
        QTest::keyClicks(txtNew(), text);
        if (enter) QTest::keyClick(txtNew(), Qt::Key_Return);
    }
    int studentCount()
    {
        auto db = Database::open(data::kMainDatabase);
        return RecordView::openDynaset(db, "select * from Ravelkin")->RecordCount();
    }
    int rowsNamed(const QString& name)
    {
        auto db = Database::open(data::kMainDatabase);
        auto rs = RecordView::openDynaset(db, "select * from Ravelkin where FirstName = ?", {name});
        return rs->RecordCount();
    }
    QStringList prompts() const
    {
        QStringList p;
        for (const auto& b : boxes_->shown()) p << b.prompt;
        return p;
    }
    void emptyStudentTable()
    {
        auto db = Database::open(data::kMainDatabase);
        QSqlQuery q(db->connection());
        for (const char* t : {"StudentResults", "StudentSubject", "StudentsPersonalList", "Ravelkin"})
            QVERIFY(q.exec(QStringLiteral("delete from %1").arg(t)));
    }
    // A file without the older folded-name index, and one with it.
    static void fileKinds()
    {
        QTest::addColumn<bool>("olderFile");
        QTest::newRow("file") << false;
        QTest::newRow("older file") << true;
    }
    // Whether the main file holds that index (never dropped or changed),
    // checked whole.
    bool hasFoldedIndex()
    {
        auto db = Database::open(data::kMainDatabase);
        QSqlQuery q(db->connection());
        if (!q.exec("PRAGMA integrity_check") || !q.next() || q.value(0).toString() != "ok") qFatal("damaged file");
        q.finish();
        q.exec("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%casefold(FirstName)%'");
        return q.next() && q.value(0).toInt() == 1;
    }
    void load()
    {
        talvo::gFirstSignin = true;
        w();
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<testsupport::ContentFolder>();
        boxes_ = std::make_unique<testsupport::MsgBoxScript>();
        Clock::useTestClock(true);
        Clock::setAdvanceOnYield(50);
        sounds_.clear();
        WaveOut::setObserver([this](const QString& path, unsigned) { sounds_ << QFileInfo(path).fileName(); });
        talvo::gStudentID = 0;
        talvo::gStudentName.clear();
        talvo::gLevel = 0;
        talvo::gMediaDrive.clear();
    }
    void cleanup()
    {
        forms::ResetForTest();
        WaveOut::setObserver({});
        Clock::useTestClock(false);
        boxes_.reset();
        folder_.reset();
    }

    void firstLoad()
    {
        load();
        QVERIFY(w()->isVisible());
        QVERIFY(!talvo::gFirstSignin);
        QVERIFY(!forms::Backdrop()->lblLoading->isVisibleTo(forms::Backdrop()->scene));
        QCOMPARE(w()->MediaPlayer1->FileName(), QStringLiteral("sound1.rmi"));
        QCOMPARE(w()->MediaPlayer1->Volume(), -1350);
        QCOMPARE(w()->MediaPlayer1->PlayCount(), 2);
        QCOMPARE(w()->MediaPlayer2->FileName(), QStringLiteral("spellwel.wav"));
        QCOMPARE(w()->MediaPlayer2->Volume(), -500);
        QCOMPARE(list()->count(), ids()->count());
        QVERIFY(list()->count() >= 2);
        QVERIFY(list()->findItems("Anna Smith", Qt::MatchExactly).size() == 1);
        QCOMPARE(list()->currentRow(), -1);
        QVERIFY(!squaresEnabled());
        QVERIFY(!w()->control("Image6")->isVisible());
        QVERIFY(boxes_->shown().isEmpty());
        QCOMPARE(w()->cursor().pixmap().size(), QSize(32, 32));
    }

    void chosenNameGreetsOnce()
    {
        load();
        choose("Anna Smith");
        QCOMPARE(talvo::gStudentName, QStringLiteral("Anna Smith"));
        QVERIFY(talvo::gStudentID > 0);
        QCOMPARE(sounds_, QStringList{"Anna Smithhi.wav"});
        QVERIFY(squaresEnabled());
        QVERIFY(!forms::Backdrop()->tmrBounce->isActive());
        choose("Anna Smith");  // greeted last: no greeting at the choice
        QCOMPARE(sounds_.size(), 1);
    }

    // A line chosen with the keyboard signs in as a click does, once per
    // change of the chosen line; a key that changes nothing runs nothing.
    void keyboardChoice_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("greeted");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("arrow onto the first line") << QStringList{"Down"} << QStringList{"Anna Smith"} << "Anna Smith";
        QTest::newRow("down, down and back up") << QStringList{"Down", "Down", "Up"}
                                               << QStringList{"Anna Smith", "Ben Jones", "Anna Smith"} << "Anna Smith";
        QTest::newRow("first letter") << QStringList{"C"} << QStringList{"Carlos Garcia"} << "Carlos Garcia";
        QTest::newRow("past the last line") << QStringList{"Down", "End", "Down"}
                                            << QStringList{"Anna Smith", "Carlos Garcia"} << "Carlos Garcia";
    }
    void keyboardChoice()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, greeted);
        QFETCH(QString, chosen);
        load();
        QTest::keyClicks(txtNew(), "Z");  // the choice empties the new-name box
        for (const QString& key : keys) {
            if (key == "Down") QTest::keyClick(list(), Qt::Key_Down);
            else if (key == "Up") QTest::keyClick(list(), Qt::Key_Up);
            else if (key == "End") QTest::keyClick(list(), Qt::Key_End);
            else QTest::keyClicks(list(), key);
        }
        QStringList expected;
        for (const QString& name : greeted) expected << name + "hi.wav";
        QCOMPARE(sounds_, expected);
        QCOMPARE(talvo::gStudentName, chosen);
        QCOMPARE(lblName(), chosen);
        QVERIFY(txtNew()->text().isEmpty());
        QVERIFY(squaresEnabled());
    }
    void keyboardChoiceOfALineWithoutStudent()
    {
        // Each run of the handler on the "Special" line says so once.
        emptyStudentTable();
        load();
        boxes_->clear();
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(boxes_->shown().size(), 1);
        QTest::keyClick(list(), Qt::Key_Down);  // no other line: no change
        QCOMPARE(boxes_->shown().size(), 1);
        choose("Special");  // a click on the line already chosen runs it again
        QCOMPARE(boxes_->shown().size(), 2);
    }

    // Also on a file made when the content tool still indexed the folded
    // first name: that index takes the new row and stays.
    void typedNewName_data() { fileKinds(); }
    void typedNewName()
    {
        QFETCH(bool, olderFile);
        if (olderFile) testsupport::AddOlderFoldedNameIndex(folder_->file(data::kMainDatabase));
        load();
        const int before = list()->count();
        type("Zed", true);
        QCOMPARE(rowsNamed("Zed"), 1);
        QCOMPARE(talvo::gStudentName, QStringLiteral("Zed"));
        QVERIFY(talvo::gStudentID > 0);
        auto db = Database::open(data::kMainDatabase);
        auto rs = RecordView::openDynaset(db, "select * from Ravelkin where StudentID = ?", {int(talvo::gStudentID)});
        QCOMPARE(rs->field("LastName").toString(), QStringLiteral(" "));
        QCOMPARE(rs->field("Middle").toString(), QStringLiteral(" "));
        QCOMPARE(rs->field("Grade").toString(), QStringLiteral("1"));
        QCOMPARE(rs->field("Age").toInt(), 6);
        // The next activation lists the new student with its two blanks.
        w()->Form_Activate();
        QCOMPARE(list()->count(), before + 1);
        QCOMPARE(list()->findItems("Zed  ", Qt::MatchExactly).size(), 1);
        QVERIFY(boxes_->shown().isEmpty());
        QCOMPARE(hasFoldedIndex(), olderFile);
    }

    // A name typed in other letter case signs the stored student in, also
    // where the letters that differ lie beyond A-Z, on a file with the older
    // folded-name index too.
    void typedNameOtherCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("olderFile");
        for (const bool older : {false, true}) {
            const char* file = older ? "older file" : "file";
            QTest::addRow("plain, %s", file) << "Anna" << "aNNA" << older;
            QTest::addRow("accented capital, %s", file) << QString::fromUtf8("Émile") << QString::fromUtf8("éMILE")
                                                        << older;
            QTest::addRow("accented small, %s", file) << QString::fromUtf8("Zoë") << QString::fromUtf8("ZOË") << older;
        }
    }
    void typedNameOtherCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, olderFile);
        if (olderFile) testsupport::AddOlderFoldedNameIndex(folder_->file(data::kMainDatabase));
        if (rowsNamed(stored) == 0) {
            auto db = Database::open(data::kMainDatabase);
            auto rs = RecordView::openTable(db, data::Ravelkin::kTable);
            rs->AddNew();
            rs->setField(data::Ravelkin::FirstName, stored);
            rs->Update();
        }
        load();
        const int before = studentCount();
        txtNew()->setText(typed);  // typed keys beyond ASCII cannot be simulated
        QTest::keyClick(txtNew(), Qt::Key_Return);
        QCOMPARE(studentCount(), before);
        QCOMPARE(talvo::gStudentName, stored);
        if (stored == QLatin1String("Anna")) QCOMPARE(sounds_, QStringList{"Annahi.wav"});
        QCOMPARE(hasFoldedIndex(), olderFile);
    }

    // Names that must be stored as typed or refused with a message, never
    // taken as part of the query.
    void unusualNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::newRow("quote") << "O'Brien" << true;
        QTest::newRow("sql text") << "Al\"; drop table x" << true;
        QTest::newRow("accented") << QString::fromUtf8("Zoë") << true;
        QTest::newRow("25 letters") << QString(25, 'a') << true;
        QTest::newRow("26 letters") << QString(26, 'b') << false;
        // Shown as typed, never read as markup.
        QTest::newRow("bold markup") << "<b>Bold</b>" << true;
        QTest::newRow("picture of a file") << "<img src=/etc/passwd>" << true;
        QTest::newRow("endless picture") << "<img src=/dev/zero>" << true;
        // The limit counts characters, not UTF-16 units.
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("13 emoji") << grin.repeated(13) << true;
        QTest::newRow("25 emoji") << grin.repeated(25) << true;
        QTest::newRow("26 emoji") << grin.repeated(26) << false;
        QTest::newRow("too long with a place mark") << "%1" + QString(24, 'c') << false;
    }
    void unusualNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        load();
        txtNew()->setText(name);
        QTest::keyClick(txtNew(), Qt::Key_Return);
        auto* greeting = static_cast<QLabel*>(w()->control("lblName"));
        if (!stored) {
            QCOMPARE(rowsNamed(name), 0);
            QCOMPARE(boxes_->shown().size(), 1);
            QCOMPARE(boxes_->shown().first().prompt,
                     QStringLiteral("The name \"") + name + "\" is too long: a first name holds at most 25 letters.");
            QCOMPARE(talvo::gStudentID, short(0));
        } else {
            QCOMPARE(rowsNamed(name), 1);
            QCOMPARE(talvo::gStudentName, name);
            QCOMPARE(greeting->text(), name);
            QCOMPARE(greeting->textFormat(), Qt::PlainText);
            w()->grab();  // painted as text: no file is read
        }
        // The table is still whole and the list shows every student again;
        // the stored name signs in from the list as well.
        w()->Form_Activate();
        QVERIFY(list()->findItems("Anna Smith", Qt::MatchExactly).size() == 1);
        if (stored) {
            choose(name + "  ");
            QCOMPARE(greeting->text(), name + "  ");
            w()->grab();
        }
    }

    // The greeting drops one trailing blank of the line, no more.
    void greetingName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sound");
        QTest::newRow("first and last name") << "Tom Brown" << "Tom Brownhi.wav";
        QTest::newRow("one trailing blank") << "Tom " << "Tomhi.wav";
        QTest::newRow("two trailing blanks") << "Tom  " << "Tom hi.wav";
    }
    void greetingName()
    {
        QFETCH(QString, line);
        QFETCH(QString, sound);
        // Greeting files of their own, in a media root of real files.
        QVERIFY(QDir(folder_->path()).mkpath("media/sounds"));
        for (const char* name : {"Tom Brownhi.wav", "Tomhi.wav", "Tom hi.wav"})
            QVERIFY(QFile::copy(folder_->file("sounds/Annahi.wav"), folder_->file(QStringLiteral("media/sounds/") + name)));
        talvo::gMediaDrive = folder_->file("media/");
        load();
        const QString annaId = ids()->item(list()->row(list()->findItems("Anna Smith", Qt::MatchExactly).first()))->text();
        list()->addItem(line);
        ids()->addItem(annaId);
        choose(line);
        QCOMPARE(talvo::gStudentName, line);
        QCOMPARE(sounds_, QStringList{sound});
        sounds_.clear();
        w()->lblLevel1_Click();  // the level choice greets by the same rule
        QCOMPARE(sounds_.value(0), sound);
    }

    // A student with a personal list: its picture shows, and choosing it
    // opens the list's lesson without a second greeting and leaves the
    // squares and the picture as they are.
    void personalList()
    {
        load();
        QWidget* image6 = w()->control("Image6");
        choose("Ben Jones");
        QVERIFY(!image6->isVisible());
        choose("Anna Smith");
        QVERIFY(image6->isVisible());
        sounds_.clear();
        w()->Image6_Click();
        QCOMPARE(talvo::gLevel, short(4));
        QVERIFY(!w()->isVisible());
        QVERIFY(!sounds_.contains("Anna Smithhi.wav"));
        QVERIFY(squaresEnabled());
        QVERIFY(!image6->isHidden());
    }

    void idOutside16Bits()
    {
        load();
        list()->addItem("Big Id");
        ids()->addItem("70000");
        choose("Big Id");
        QCOMPARE(boxes_->shown().size(), 1);
        QVERIFY(boxes_->shown().first().prompt.contains("70000"));
        QVERIFY(sounds_.isEmpty());
    }

    void emptyTable()
    {
        emptyStudentTable();
        load();
        QCOMPARE(prompts(), QStringList{"MSG: 0002 No students are set up yet"});
        QCOMPARE(boxes_->shown().first().style, 0);
        QCOMPARE(boxes_->shown().first().title, QStringLiteral("TALVO"));
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Special"));
        QCOMPARE(ids()->count(), 0);
        boxes_->clear();
        choose("Special");
        QVERIFY(squaresEnabled());
        QCOMPARE(prompts(),
                 QStringList{"Student is not Set up Yet.  Please add them to the Student Database (orlendy.mdb)"});
        QCOMPARE(talvo::gStudentID, short(0));
        // No lesson starts from it.
        boxes_->clear();
        w()->lblLevel1_Click();
        QVERIFY(w()->isVisible());
        QCOMPARE(boxes_->shown().size(), 1);
        // A typed name adds the first student.
        boxes_->clear();
        type("Mia", true);
        QCOMPARE(rowsNamed("Mia"), 1);
        QVERIFY(talvo::gStudentID > 0);
        QVERIFY(boxes_->shown().isEmpty());
    }

    void squaresFollowTheKeys()
    {
        load();
        choose("Ben Jones");
        QVERIFY(squaresEnabled());
        QTest::keyClick(txtNew(), Qt::Key_T);  // read before the key: the box was empty
        QVERIFY(!squaresEnabled());
        QTest::keyClick(txtNew(), Qt::Key_O);
        QVERIFY(squaresEnabled());
        QTest::keyClick(txtNew(), Qt::Key_Backspace);
        QTest::keyClick(txtNew(), Qt::Key_Backspace);
        QVERIFY(txtNew()->text().isEmpty());
        QVERIFY(squaresEnabled());
        QTest::keyClick(txtNew(), Qt::Key_Backspace);
        QVERIFY(!squaresEnabled());
        // Enter with one letter only updates the squares.
        QTest::keyClick(txtNew(), Qt::Key_X);
        QTest::keyClick(txtNew(), Qt::Key_Return);
        QVERIFY(squaresEnabled());
        QCOMPARE(talvo::gStudentName, QStringLiteral("Ben Jones"));
    }

    void levelChoice()
    {
        load();
        choose("Carlos Garcia");
        sounds_.clear();
        w()->lblLevel2a_Click();
        QCOMPARE(talvo::gLevel, short(2));
        // The choice greets again; the lesson window's own sounds follow.
        QCOMPARE(sounds_.value(0), QStringLiteral("Carlos Garciahi.wav"));
        QVERIFY(!w()->isVisible());
        QVERIFY(!squaresEnabled());
    }

    void typedNameThenLevelGreetsTwice()
    {
        load();
        type("Tom", false);
        w()->lblLevel3_Click();
        QCOMPARE(rowsNamed("Tom"), 1);
        QCOMPARE(talvo::gLevel, short(3));
        QVERIFY(!w()->isVisible());
        QVERIFY(txtNew()->text().isEmpty());
        QCOMPARE(talvo::gStudentName, QStringLiteral("Tom"));
    }

    void help()
    {
        load();
        w()->lblHelp_Click();
        QVERIFY(w()->MediaPlayer2->FileName().endsWith("spellwel.wav"));
        QCOMPARE(w()->MediaPlayer1->PlayState(), 0);
        choose("Anna Smith");
        w()->lblHelp_Click();
        QVERIFY(w()->MediaPlayer2->FileName().endsWith("pleasech.wav"));
        QCOMPARE(w()->MediaPlayer1->PlayState(), 0);
    }

    void quit()
    {
        load();
        forms::Backdrop()->tmrBounce->stop();
        const qint64 start = Clock::msecs();
        w()->Image1_Click();
        QVERIFY(!forms::SigninLoaded());
        QVERIFY(!forms::BackdropLoaded());
        QVERIFY(Clock::msecs() - start >= 4000);
        QVERIFY(forms::ProgramEnded());
    }
};

QTEST_MAIN(tst_Signin)
#include "tst_signin.moc"
