// Letter entry in the lesson window with real key and mouse events: where a
// typed key lands and where the focus goes, Backspace and Enter, the warning
// and spoken keys, picking and dropping letters, and the window-level Enter.
#include "lesson/core/lesson_state.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/waveout.h"
#include "lessonbench.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace talvo;

namespace {

void Exec(const QString& file, const QString& sql, const QVariantList& params = {})
{
    testsupport::Sql(file).run(sql, params);
}

int Count(const QString& file, const QString& sql) { return testsupport::Sql(file).value(sql).toInt(); }

// The boxes of the word in hand as text, "." for an empty box.
QString Boxes(frmSpelling* w, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) out += w->txtLetter[i]->text().isEmpty() ? QStringLiteral(".") : w->txtLetter[i]->text();
    return out;
}

int FocusedBox(frmSpelling* w)
{
    for (int i = 0; i < 14; ++i)
        if (w->focusWidget() == w->txtLetter[i]) return i;
    return -1;
}

QImage PointerPicture(const QWidget* w) { return w->cursor().pixmap().toImage(); }

}  // namespace

class tst_letterentry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void strip();
    void typing_data();
    void typing();
    void characterBeyondOneUnitIsRefused();
    void keyPressYieldsBeforeTheKeyLands();
    void keyLandsInItsOwnBoxAfterTheFocusMoved();
    void lastLetterTypedIsCheckedByTheNextTick();
    void keyCompletingTheWordLandsInTheNextWord();
    void backspaceAppliesToTheBoxItWasTypedIn();
    void enterInABox_data();
    void enterInABox();
    void dropOrType_data();
    void dropOrType();
    void pickedLetterWaitsThroughTyping();
    void pickedLetterOutlivesTheLesson();
    void windowLevelEnter_data();
    void windowLevelEnter();

private:
    frmSpelling* open(int level, const QStringList& words);
    QStringList sounds() const { return bench_->sounds; }
    QStringList letterSounds() const;

    std::unique_ptr<testsupport::LessonBench> bench_;
};

void tst_letterentry::init() { bench_ = std::make_unique<testsupport::LessonBench>(QStringLiteral("Lettie")); }

void tst_letterentry::cleanup() { bench_.reset(); }

// A lesson at the level on exactly these words, starting at the first.
frmSpelling* tst_letterentry::open(int level, const QStringList& words)
{
    Exec(bench_->folder.file("words.mdb"), "DELETE FROM words");
    for (const QString& word : words)
        Exec(bench_->folder.file("words.mdb"), "INSERT INTO words (word, level, rule1, rule2, rule3, usable) "
                                         "VALUES (?, ?, 1, 0, 0, 1)", {word, level});
    Exec(bench_->folder.file("orlendy.mdb"),
         "INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition, "
         "CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime) "
         "VALUES (?, 'Spelling', ?, 0, 0, 0, 0, 0, 'then', 'then', ' ')",
         {bench_->student, level});
    gLevel = short(level);
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();  // the tests tick the clock themselves
    w->Timer1->setInterval(1000000);
    w->Timer2->stop();
    bench_->sounds.clear();
    return w;
}

QStringList tst_letterentry::letterSounds() const
{
    QStringList out;
    for (const QString& s : bench_->sounds)
        if (s.startsWith("sound") || s == "notalet" || s == "splash") out << s;
    return out;
}

// ---------------------------------------------------------------------------

void tst_letterentry::strip()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    QCOMPARE(w->imgLetterList.size(), 26);
    for (int i = 0; i < 26; ++i) {
        const QString letter(QChar('a' + i));
        QCOMPARE(w->Label1[i]->text(), letter.toUpper() + letter);
        const bool tip = i <= 4 || (i >= 13 && i <= 15);
        QCOMPARE(w->Label1[i]->toolTip(), tip ? QStringLiteral("click to select") : QString());
        // One pointer picture per letter, each its own.
        QCOMPARE(w->imgLetterList[i].size(), QSize(32, 32));
        if (i > 0) QVERIFY(w->imgLetterList[i].toImage() != w->imgLetterList[i - 1].toImage());
    }
    // Tile 25 speaks the last letter of its caption.
    QTest::mouseClick(w->Label1[25], Qt::LeftButton);
    QCOMPARE(letterSounds(), QStringList{"soundz"});
}

void tst_letterentry::typing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("keys");     // typed from box 0 on; "\x1b" is Escape
    QTest::addColumn<QString>("boxes");    // the word's boxes afterwards
    QTest::addColumn<int>("focus");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("level 2 types silently") << 2 << "ca" << "ca.." << 2 << QStringList();
    QTest::newRow("level 1 speaks every key") << 1 << "cA" << "cA.." << 2 << QStringList{"soundc", "sounda"};
    QTest::newRow("last box wraps to box 0") << 2 << "cats" << "cats" << 0 << QStringList();
    QTest::newRow("digit blank underscore are letters") << 2 << "1 _" << "1 _." << 3 << QStringList();
    QTest::newRow("brace warns and is kept") << 2 << "{" << "{..." << 1 << QStringList{"notalet"};
    QTest::newRow("tilde warns") << 2 << "~" << "~..." << 1 << QStringList{"notalet"};
    QTest::newRow("escape warns and moves on") << 2 << "\x1b" << "...." << 1 << QStringList{"notalet"};
    QTest::newRow("warning then spoken at level 1") << 1 << "{" << "{..." << 1 << QStringList{"notalet"};
}

void tst_letterentry::typing()
{
    QFETCH(int, level);
    QFETCH(QString, keys);
    QFETCH(QString, boxes);
    QFETCH(int, focus);
    QFETCH(QStringList, heard);

    frmSpelling* w = open(level, {"cats", "zug"});
    QCOMPARE(gCurrentWord, QStringLiteral("cats"));
    for (int i = 0; i < keys.size(); ++i) {
        QLineEdit* box = w->txtLetter[i % 4];
        if (keys[i] == QChar(27))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::keyClicks(box, keys.mid(i, 1));
    }
    QCOMPARE(Boxes(w, 4), boxes);
    QCOMPARE(FocusedBox(w), focus);
    QCOMPARE(letterSounds(), heard);
    QCOMPARE(gCurrentWord, QStringLiteral("cats"));  // not complete, or not yet seen complete
}

void tst_letterentry::characterBeyondOneUnitIsRefused()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::keyClicks(w->txtLetter[0], "~");
    QTest::sendKeyEvent(QTest::Click, w->txtLetter[1], Qt::Key_unknown, grin, {});
    QTest::keyClicks(w->txtLetter[2], "x");
    QCOMPARE(Boxes(w, 4), QStringLiteral("~.x."));
    QCOMPARE(letterSounds(), (QStringList{"notalet", "notalet"}));
    // Pasted, it is refused as well.
    w->txtLetter[3]->setFocus();
    w->txtLetter[3]->insert(grin);
    QCOMPARE(w->txtLetter[3]->text(), QString());
    QCOMPARE(w->GatherTypedWord(), QStringLiteral("~x"));
}

void tst_letterentry::keyPressYieldsBeforeTheKeyLands()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    // An event already waiting runs inside the key press: after the move to
    // the next box, before the key reaches box 0.
    QString seenText = QStringLiteral("not run");
    int seenFocus = -1;
    QTimer::singleShot(0, w, [&] {
        seenText = w->txtLetter[0]->text();
        seenFocus = FocusedBox(w);
    });
    QTest::keyClicks(w->txtLetter[0], "c");
    QCOMPARE(seenText, QString());
    QCOMPARE(seenFocus, 1);
    QCOMPARE(Boxes(w, 4), QStringLiteral("c..."));
}

void tst_letterentry::keyLandsInItsOwnBoxAfterTheFocusMoved()
{
    frmSpelling* w = open(2, {"dog", "zug"});
    // Box 1 already holds a letter, selected by the move into it.
    QTest::keyClicks(w->txtLetter[0], "d");
    QTest::keyClicks(w->txtLetter[1], "x");
    QCOMPARE(FocusedBox(w), 2);
    // Back in box 1 with nothing selected: the typing limit refuses the key,
    // and the focus still moves on.
    w->txtLetter[1]->setFocus();
    w->txtLetter[1]->deselect();
    w->txtLetter[1]->setCursorPosition(1);
    QTest::keyClicks(w->txtLetter[1], "o");
    QCOMPARE(Boxes(w, 3), QStringLiteral("dx."));
    QCOMPARE(FocusedBox(w), 2);
    // Moved into by Backspace, its content is selected and replaced.
    QTest::keyClick(w->txtLetter[2], Qt::Key_Backspace);
    QCOMPARE(FocusedBox(w), 1);
    QTest::keyClicks(w->txtLetter[1], "o");
    QCOMPARE(Boxes(w, 3), QStringLiteral("do."));
    QCOMPARE(FocusedBox(w), 2);
    // A click selects a box's letter; the key typed over it replaces it,
    // though the focus has left the box before the key lands.
    QTest::mouseClick(w->txtLetter[0], Qt::LeftButton);
    QTest::keyClicks(w->txtLetter[0], "b");
    QCOMPARE(Boxes(w, 3), QStringLiteral("bo."));
    QCOMPARE(FocusedBox(w), 1);
}

void tst_letterentry::lastLetterTypedIsCheckedByTheNextTick()
{
    frmSpelling* w = open(2, {"dog", "zug"});
    QTest::keyClicks(w->txtLetter[0], "d");
    QTest::keyClicks(w->txtLetter[1], "o");
    QTest::keyClicks(w->txtLetter[2], "g");
    // The check during the key saw box 2 still empty.
    QCOMPARE(gCurrentWord, QStringLiteral("dog"));
    QCOMPARE(gCorrectCount, 0);
    QCOMPARE(Boxes(w, 3), QStringLiteral("dog"));
    w->Timer1_Timer();
    QCOMPARE(gCorrectCount, 1);
    QCOMPARE(gCurrentWord, QStringLiteral("zug"));
}

void tst_letterentry::keyCompletingTheWordLandsInTheNextWord()
{
    frmSpelling* w = open(2, {"dog", "zug"});
    // Every box right; one more key is typed into box 1.
    w->txtLetter[0]->setText("d");
    w->txtLetter[1]->setText("o");
    w->txtLetter[2]->setText("g");
    w->txtLetter[1]->setFocus();
    w->txtLetter[1]->selectAll();
    QTest::keyClicks(w->txtLetter[1], "x");

    // The whole word check ran inside the key press and loaded the next
    // word; only then did the key reach box 1, now the next word's box.
    QCOMPARE(gCorrectCount, 1);
    QCOMPARE(gIncorrectCount, 0);
    QCOMPARE(gCurrentWord, QStringLiteral("zug"));
    QCOMPARE(Boxes(w, 3), QStringLiteral(".x."));
    QCOMPARE(Count(bench_->folder.file("orlendy.mdb"), "SELECT count(*) FROM StudentResults"), 0);
}

void tst_letterentry::backspaceAppliesToTheBoxItWasTypedIn()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    QTest::keyClicks(w->txtLetter[0], "c");
    QTest::keyClicks(w->txtLetter[1], "a");
    QCOMPARE(FocusedBox(w), 2);
    bench_->sounds.clear();

    // From the empty box 2 back to box 1, whose letter is now selected.
    QTest::keyClick(w->txtLetter[2], Qt::Key_Backspace);
    QCOMPARE(FocusedBox(w), 1);
    QCOMPARE(w->txtLetter[1]->selectedText(), QStringLiteral("a"));
    QCOMPARE(Boxes(w, 4), QStringLiteral("ca.."));
    // The next Backspace erases the selected letter of box 1 and moves on.
    QTest::keyClick(w->txtLetter[1], Qt::Key_Backspace);
    QCOMPARE(FocusedBox(w), 0);
    QCOMPARE(Boxes(w, 4), QStringLiteral("c..."));
    // From box 0 to the word's last box, not to box 13.
    QTest::keyClick(w->txtLetter[0], Qt::Key_Backspace);
    QCOMPARE(FocusedBox(w), 3);
    QCOMPARE(Boxes(w, 4), QStringLiteral("...."));
    QVERIFY(letterSounds().isEmpty());
}

void tst_letterentry::enterInABox_data()
{
    QTest::addColumn<QString>("boxes");  // "." for an empty box
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("wrong");

    QTest::newRow("first two filled and right") << "dog" << true << 0;
    QTest::newRow("first two filled, wrong") << "do." << true << 1;
    QTest::newRow("box 1 empty") << "d.g" << false << 0;
    QTest::newRow("box 0 empty") << ".og" << false << 0;
    QTest::newRow("blanks count as text") << "  ." << true << 1;
}

void tst_letterentry::enterInABox()
{
    QFETCH(QString, boxes);
    QFETCH(bool, checked);
    QFETCH(int, wrong);

    frmSpelling* w = open(2, {"dog", "zug"});
    for (int i = 0; i < 3; ++i) w->txtLetter[i]->setText(boxes[i] == '.' ? QString() : boxes.mid(i, 1));
    w->Timer1->start();
    QTest::keyClick(w->txtLetter[2], Qt::Key_Return);

    QCOMPARE(gCurrentWord, checked ? QStringLiteral("zug") : QStringLiteral("dog"));
    QCOMPARE(gIncorrectCount, wrong);
    QCOMPARE(gCorrectCount, checked && !wrong ? 1 : 0);
    QCOMPARE(Count(bench_->folder.file("orlendy.mdb"), "SELECT count(*) FROM StudentResults"), wrong);
    // Enter moves no focus and plays no key sound; unchecked, the clock runs on.
    if (!checked) {
        QCOMPARE(Boxes(w, 3), boxes);
        QVERIFY(w->Timer1->isActive());
        QVERIFY(letterSounds().isEmpty());
    }
}

void tst_letterentry::dropOrType_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("tile");  // -1: nothing picked
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("capital word, box 0") << "Kit" << 10 << 0 << "K.." << 1 << QStringList{"soundk", "splash"};
    QTest::newRow("capital word, box 1") << "Kit" << 8 << 1 << ".i." << 2 << QStringList{"soundi", "splash"};
    QTest::newRow("small word, box 0") << "kit" << 10 << 0 << "k.." << 1 << QStringList{"soundk", "splash"};
    QTest::newRow("last box wraps") << "Kit" << 19 << 2 << "..t" << 0 << QStringList{"soundt", "splash"};
    QTest::newRow("replaces a letter") << "Kit" << 25 << 1 << "Kz." << 2 << QStringList{"soundz", "splash"};
    QTest::newRow("nothing picked") << "Kit" << -1 << 1 << "Ki." << 1 << QStringList();
}

void tst_letterentry::dropOrType()
{
    QFETCH(QString, word);
    QFETCH(int, tile);
    QFETCH(int, box);
    QFETCH(QString, boxes);
    QFETCH(int, focus);
    QFETCH(QStringList, heard);

    frmSpelling* w = open(3, {word, "zug"});
    QCOMPARE(gCurrentWord, word);
    const QImage hand = PointerPicture(w);
    if (QTest::currentDataTag() == QByteArray("replaces a letter") || tile < 0) {
        w->txtLetter[0]->setText("K");
        w->txtLetter[1]->setText("i");
    }
    if (tile >= 0) {
        QTest::mouseClick(w->Label1[tile], Qt::LeftButton);
        QVERIFY(gLetterSelected);
        QCOMPARE(gSelectedLetter, QString(QChar('a' + tile)));
        QCOMPARE(PointerPicture(w), w->imgLetterList[tile].toImage());
    }
    QTest::mouseClick(w->txtLetter[box], Qt::LeftButton);

    QCOMPARE(Boxes(w, 3), boxes);
    QCOMPARE(FocusedBox(w), focus);
    QCOMPARE(letterSounds(), heard);
    QVERIFY(!gLetterSelected);
    QCOMPARE(PointerPicture(w), hand);
    // A drop asks for no check: the word stays even when complete.
    QCOMPARE(gCurrentWord, word);
    if (tile < 0) QCOMPARE(w->txtLetter[box]->selectedText(), w->txtLetter[box]->text());
}

void tst_letterentry::pickedLetterWaitsThroughTyping()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    const QImage hand = PointerPicture(w);
    QTest::mouseClick(w->Label1[1], Qt::LeftButton);  // b
    QTest::mouseClick(w->Label1[0], Qt::LeftButton);  // a second pick replaces it
    QCOMPARE(gSelectedLetter, QStringLiteral("a"));
    QCOMPARE(PointerPicture(w), w->imgLetterList[0].toImage());

    // Typing brings the hand back; the letter still waits.
    QTest::keyClicks(w->txtLetter[0], "c");
    QCOMPARE(PointerPicture(w), hand);
    QVERIFY(gLetterSelected);
    // Backspace leaves the pointer alone.
    QTest::mouseClick(w->Label1[2], Qt::LeftButton);  // c
    QTest::keyClick(w->txtLetter[1], Qt::Key_Backspace);
    QCOMPARE(PointerPicture(w), w->imgLetterList[2].toImage());

    bench_->sounds.clear();
    QTest::mouseClick(w->txtLetter[1], Qt::LeftButton);
    QCOMPARE(Boxes(w, 4), QStringLiteral("cc.."));
    QCOMPARE(letterSounds(), QStringList{"splash"});
    QVERIFY(!gLetterSelected);
}

void tst_letterentry::pickedLetterOutlivesTheLesson()
{
    frmSpelling* w = open(2, {"cats", "zug"});
    QTest::mouseClick(w->Label1[18], Qt::LeftButton);  // s
    QVERIFY(gLetterSelected);
    forms::UnloadSpelling();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Exec(bench_->folder.file("orlendy.mdb"), "DELETE FROM StudentSubject");

    frmSpelling* next = open(2, {"cats", "zug"});
    QVERIFY(gLetterSelected);
    QTest::mouseClick(next->txtLetter[3], Qt::LeftButton);
    QCOMPARE(Boxes(next, 4), QStringLiteral("...s"));
    QCOMPARE(letterSounds(), QStringList{"splash"});
}

void tst_letterentry::windowLevelEnter_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<bool>("checking");  // a clock tick is running its test
    QTest::addColumn<bool>("checked");

    QTest::newRow("complete and right") << "dog" << false << true;
    QTest::newRow("during a tick's test") << "dog" << true << false;
    QTest::newRow("wrong letter: no check") << "dig" << false << false;
    QTest::newRow("wrong case: no check") << "Dog" << false << false;
    QTest::newRow("box 1 empty") << "d.g" << false << false;
}

void tst_letterentry::windowLevelEnter()
{
    QFETCH(QString, boxes);
    QFETCH(bool, checking);
    QFETCH(bool, checked);

    frmSpelling* w = open(2, {"dog", "zug"});
    for (int i = 0; i < 3; ++i) w->txtLetter[i]->setText(boxes[i] == '.' ? QString() : boxes.mid(i, 1));
    w->Timer1->start();
    lesson::SpellingState().gCheckingWord = checking;
    QTest::keyClick(w, Qt::Key_Return);
    lesson::SpellingState().gCheckingWord = false;

    QCOMPARE(gCurrentWord, checked ? QStringLiteral("zug") : QStringLiteral("dog"));
    QCOMPARE(gCorrectCount, checked ? 1 : 0);
    // Unlike Enter in a box, it never checks a wrong answer and leaves the
    // clock running.
    QCOMPARE(gIncorrectCount, 0);
    QVERIFY(w->Timer1->isActive());
}

QTEST_MAIN(tst_letterentry)
#include "tst_letterentry.moc"
