// The lesson window on real database copies: where a lesson starts and
// resumes, the word check and its attempt rows, the word clock, the helps,
// the stop and the close.
#include "lesson/core/lesson_state.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"
#include "lessonbench.h"
#include "wavefile.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>
#include <optional>

using namespace talvo;

namespace {

// Drives the spelling form through its own event handlers and checks the outcome in widgets,
// global lesson state, recorded sounds, message boxes and database rows. A test first seeds words,
// progress and personal list, then calls open(), because loading the form already picks the list
// and presents a word. Word is one such seed row, with rules 0 and usable unless stated. The
// form's clock is held still and ticked by hand. Lesson state is global, so init() and cleanup()
// give each test row a bench of its own.
struct Word {
    QString word;
    int level;
    QVariant rule1 = 0, rule2 = 0, rule3 = 0;
    bool usable = true;
};

using testsupport::Sql;

}  // namespace

class tst_lesson_window : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lessonStart_data();
    void lessonStart();
    void personalWordMissing();
    void personalWordSpelling();
    void lastStoredWordEndsTheList();
    void studentNameShownAsText_data();
    void studentNameShownAsText();

    void wordCheck_data();
    void wordCheck();
    void emptyFirstBoxOnlyPrompts();
    void praiseAndScoreOverALesson();
    void secondCheckDuringWaitsIsIgnored();
    void attemptRowWaitsOutABusyFile_data();
    void attemptRowWaitsOutABusyFile();
    void endOfListSavesFinished();
    void longestWordOnAFullBar();

    void clockPhases_data();
    void clockPhases();
    void clockRepeatsWordAndChecksCompleteAnswer();
    void verseHoldsTheClock();

    void hint_data();
    void hint();
    void eraseDropsRules();
    void skipMovesOnAndResetsHints();
    void stop_data();
    void stop();
    void stopAfterEndClosesAtOnce();
    void failingSaveKeepsStoredRow();
    void failingEndSaveStopsThere_data();
    void failingEndSaveStopsThere();
    void stopSavesOntoTheRowAsItIsNow();
    void deactivationClosesWithoutSaving();
    void deactivationDuringACheckStopsIt_data();
    void deactivationDuringACheckStopsIt();
    void verseAndSpeaker();
    void musicKeptAlive_data();
    void musicKeptAlive();
    void unreadablePictureIsReported();
    void missingWordDatabaseReturnsToSignin();

private:
    void setWords(const QList<Word>& words);
    void setProgress(int level, QVariant position);
    void setPersonal(const QStringList& words);
    std::optional<QVariantMap> progress();
    QList<QVariantMap> attempts();
    frmSpelling* open(int level);
    void type(frmSpelling* w, const QString& letters);
    QStringList sounds() const { return bench_->sounds; }

    std::unique_ptr<testsupport::LessonBench> bench_;
};

// Qt Test calls this before each test function and again for each data row, so nothing a row
// writes to its databases is seen by the next.
void tst_lesson_window::init() { bench_ = std::make_unique<testsupport::LessonBench>(QStringLiteral("Testa")); }

// Destroying the bench here means the next init() builds its own with no older bench still alive.
// Assignment alone would construct the new one first and destroy the old one afterwards.
void tst_lesson_window::cleanup() { bench_.reset(); }

// Replaces the whole word list but leaves the rules table as it is. Call it before open(), since
// the form takes its words while loading. The order given here is the order in which the tests
// expect the words to come.
void tst_lesson_window::setWords(const QList<Word>& words)
{
    Sql db(bench_->folder.file("words.mdb"));
    db.run("DELETE FROM words");
    for (const Word& w : words) {
        db.run("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, ?, ?, ?, ?, ?)",
               {w.word, w.level, w.rule1, w.rule2, w.rule3, w.usable ? 1 : 0});
        // Each word gets a sound of its own in the program folder (a link
        // to a sample file is replaced, never written through).
        QFile::remove(bench_->folder.file(w.word + ".wav"));
        // The sound lasts just 100 ms, which keeps the waits short. A failing QVERIFY in a helper
        // returns from the helper alone: the failure is recorded, but the calling test runs on.
        QVERIFY(testsupport::WriteWave(bench_->folder.file(w.word + ".wav"), 100));
    }
}

// Adds the student's progress row with a score of 40, a best score of 60 and a blank finish time;
// later checks rely on those numbers. It inserts and does not update, so call it once per test:
// progress() reads the first row found.
void tst_lesson_window::setProgress(int level, QVariant position)
{
    Sql db(bench_->folder.file("orlendy.mdb"));
    db.run("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition, "
           "CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime) "
           "VALUES (?, 'Spelling', ?, 0, ?, 40, 60, 0, 'then', 'then', ' ')",
           {bench_->student, level, position});
}

// An empty list writes nothing, which is how a table row states that the student has no personal
// list.
void tst_lesson_window::setPersonal(const QStringList& words)
{
    Sql db(bench_->folder.file("orlendy.mdb"));
    for (const QString& w : words)
        db.run("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, ?)", {bench_->student, w});
}

// Reads the table afresh on each call, so it shows what has been written to the file and not what
// the form holds in memory. Empty means that the student has no row.
std::optional<QVariantMap> tst_lesson_window::progress()
{
    Sql db(bench_->folder.file("orlendy.mdb"));
    const auto rows = db.rows("SELECT * FROM StudentSubject WHERE StudentID = ?", {bench_->student});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

QList<QVariantMap> tst_lesson_window::attempts()
{
    Sql db(bench_->folder.file("orlendy.mdb"));
    // Ordering by rowid puts the earliest attempt first, which the callers rely on when they read
    // rows.first().
    return db.rows("SELECT * FROM StudentResults WHERE StudentID = ? ORDER BY rowid", {bench_->student});
}

frmSpelling* tst_lesson_window::open(int level)
{
    // The level has to be set before the form is created, because loading chooses the word list by
    // it.
    gLevel = short(level);
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();  // the tests tick the clock themselves
    // Stopping is not enough, as a finished check leaves the timer running again. With 1,000,000
    // ms, over sixteen minutes, a restarted timer cannot tick within a test.
    w->Timer1->setInterval(1000000);
    return w;
}

// Fills the boxes from the left and leaves those beyond the given letters untouched, so a shorter
// text does not clear an earlier, longer one. An empty text changes nothing. The form has 14
// boxes, which is the longest text allowed.
void tst_lesson_window::type(frmSpelling* w, const QString& letters)
{
    for (int i = 0; i < letters.size(); ++i) w->txtLetter[i]->setText(letters.mid(i, 1));
}

// ---------------------------------------------------------------------------

const QList<Word> kTen = {{"ant", 1}, {"bat", 1}, {"cat", 1}, {"dog", 1}, {"egg", 1},
                          {"fig", 1}, {"gum", 1}, {"hat", 1}, {"ink", 1}, {"jam", 1}};

void tst_lesson_window::lessonStart_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariant>("storedLevel");     // null: no progress row
    QTest::addColumn<QVariant>("storedPosition");
    QTest::addColumn<QStringList>("personal");
    QTest::addColumn<QString>("word");              // the first word presented
    QTest::addColumn<QString>("value");             // txtValue
    QTest::addColumn<QString>("max");               // txtMax
    QTest::addColumn<int>("barMax");
    QTest::addColumn<int>("positionAfter");         // stored after activation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("lblLevel");
    QTest::addColumn<bool>("marker");               // Image7 shown
    QTest::addColumn<int>("levelWords");           // words of level 1 used (of the ten)

    const QVariant none;
    // Without a progress row one is created at position 1, and the lesson goes forward from there.
    // Positions count from 0, so the first word is "bat" and not "ant".
    QTest::newRow("first lesson ever") << 1 << none << none << QStringList() << "bat" << "1" << "10" << 10 << 1
                                       << "" << "1" << false << 10;
    // Position 4 is the fifth word: ant 0, bat 1, cat 2, dog 3, egg 4. The stored position stays
    // as it was.
    QTest::newRow("stored below the end") << 1 << QVariant(1) << QVariant(4) << QStringList() << "egg" << "4"
                                          << "10" << 10 << 4 << "" << "1" << false << 10;
    // Position 10 in a list of ten lies one past the last word, so the lesson begins again at
    // "ant" and the row is set back to 0.
    QTest::newRow("stored at the end") << 1 << QVariant(1) << QVariant(10) << QStringList() << "ant" << "1"
                                       << "10" << 10 << 0 << "" << "1" << false << 10;
    QTest::newRow("stored past the end") << 1 << QVariant(1) << QVariant(13) << QStringList() << "ant" << "1"
                                         << "10" << 10 << 0 << "" << "1" << false << 10;
    QTest::newRow("stored zero") << 1 << QVariant(1) << QVariant(0) << QStringList() << "ant" << "1" << "10" << 10
                                 << 0 << "" << "1" << false << 10;
    // The stored position 3 belongs to level 2. Opening level 1 drops it and starts at the first
    // word with position 0.
    QTest::newRow("level change") << 1 << QVariant(2) << QVariant(3) << QStringList() << "ant" << "1" << "10" << 10
                                  << 0 << "" << "1" << false << 10;
    // With no personal list the lesson reports it and uses the words of level 1: the label shows
    // 1, although the marker for level 4 stays on.
    QTest::newRow("level 4 without a list") << 4 << none << none << QStringList() << "bat" << "1" << "10" << 10 << 1
                                            << "No personal list found for you " << "1" << true << 10;
    QTest::newRow("personal list") << 4 << none << none << QStringList{"egg", "fig", "jam"} << "fig" << "1" << "3"
                                   << 3 << 1 << "" << "4" << true << 10;
    // A personal list of one word expects a bar maximum of 2, while the level list of one word in
    // the last row expects 1. In both, position 1 would already be the end, so the start is at 0.
    QTest::newRow("personal list of one word") << 4 << none << none << QStringList{"hat"} << "hat" << "1" << "1"
                                               << 2 << 0 << "" << "4" << true << 10;
    QTest::newRow("empty level") << 2 << none << none << QStringList() << "END" << "1" << "1" << 2 << 0
                                 << "no words found for this level 2" << "2" << false << 10;
    QTest::newRow("level list of one word") << 1 << none << none << QStringList() << "ant" << "1" << "1" << 1 << 0
                                            << "" << "1" << false << 1;
}

void tst_lesson_window::lessonStart()
{
    QFETCH(int, level);
    QFETCH(QVariant, storedLevel);
    QFETCH(QVariant, storedPosition);
    QFETCH(QStringList, personal);
    QFETCH(QString, word);
    QFETCH(QString, value);
    QFETCH(QString, max);
    QFETCH(int, barMax);
    QFETCH(int, positionAfter);
    QFETCH(QString, message);
    QFETCH(QString, lblLevel);
    QFETCH(bool, marker);
    QFETCH(int, levelWords);

    QList<Word> words = kTen.mid(0, levelWords);
    words.append({"zip", 2, 0, 0, 0, false});  // level 2 holds no usable word
    setWords(words);
    // With a null level no row is written, so the form has to create one. The checks for a new row
    // at the end of the test run under the same condition.
    if (!storedLevel.isNull()) setProgress(storedLevel.toInt(), storedPosition);
    setPersonal(personal);

    frmSpelling* w = open(level);
    QCOMPARE(gCurrentWord, word);
    QCOMPARE(w->txtValue->text(), value);
    QCOMPARE(w->txtMax->text(), max);
    QCOMPARE(w->ProgressBar1->maximum(), barMax);
    QCOMPARE(w->lblLevel->text(), lblLevel);
    // isHidden() tells whether the widget itself was hidden, so the answer does not depend on its
    // parent being on screen as isVisible() would.
    QCOMPARE(!w->Image7->isHidden(), marker);
    QCOMPARE(w->txtMin->text(), QStringLiteral("1"));
    QCOMPARE(w->lblStudentName->text(), QStringLiteral("Testa"));
    // The word database is only ever read.
    QVERIFY(w->datExactWords->readOnly());
    QVERIFY(w->datRules->readOnly());
    QVERIFY(w->datWords->readOnly());
    if (message.isEmpty()) {
        QVERIFY(bench_->boxes.shown().isEmpty());
    } else {
        QCOMPARE(bench_->boxes.shown().size(), 1);
        QCOMPARE(bench_->boxes.shown().first().prompt, message);
        QCOMPARE(bench_->boxes.shown().first().title, QStringLiteral("TALVO"));
    }

    const auto row = progress();
    QVERIFY(row);
    QCOMPARE((*row)["Subject"].toString(), QStringLiteral("Spelling"));
    // The row keeps the level asked for, 4 included, even where the missing personal list made the
    // lesson use and display level 1.
    QCOMPARE((*row)["CurrentLevel"].toInt(), level == 4 && personal.isEmpty() ? 4 : level);
    if (word == "END") {
        // An empty level ends at once and is saved as a finished list.
        QCOMPARE((*row)["Completed"].toInt() != 0, true);
        QCOMPARE((*row)["CurrentPosition"].toInt(), 0);
        QVERIFY(!w->imgCheck->isEnabled());
        QVERIFY(!w->lblSkip->isEnabled());
        QVERIFY(w->Image5->isHidden());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(sounds().contains("finishl"));
    } else {
        QCOMPARE((*row)["CurrentPosition"].toInt(), positionAfter);
        QCOMPARE(w->txtData1->text(), word);
        // Exactly one box per letter is shown: for "bat", boxes 0 to 2 are shown and 3 to 13
        // hidden.
        for (int i = 0; i < 14; ++i) QCOMPARE(!w->txtLetter[i]->isHidden(), i < word.size());
        QVERIFY(sounds().contains(word));
    }
    if (storedLevel.isNull()) {
        // A new row: position 1, scores 0, not completed, one blank as finish.
        QCOMPARE((*row)["PreviousLevel"].toInt(), 0);
        // The blank finish time is left out for an empty level, because such a lesson ends during
        // loading and its row is saved as finished.
        if (word != "END") QCOMPARE((*row)["FinishedDateTime"].toString(), QStringLiteral(" "));
        QVERIFY(!(*row)["StartDateTime"].toString().isEmpty());
    }
    QVERIFY(!(*row)["CurrentDateTime"].toString().isEmpty());
}

void tst_lesson_window::personalWordMissing()
{
    setWords(kTen);
    setPersonal({"zebra", "cat"});
    // Position 0 makes the lesson start at the first personal word. Without a stored row it would
    // begin at index 1, "cat", and never meet the missing "zebra".
    setProgress(4, 0);
    frmSpelling* w = open(4);
    // The first word is missing: the message, then the empty word in hand.
    QCOMPARE(bench_->boxes.shown().size(), 1);
    QCOMPARE(bench_->boxes.shown().first().prompt, QStringLiteral("Could not find personal spelling word in word database "));
    QCOMPARE(gCurrentWord, QString());
    QCOMPARE(gRule1, QStringLiteral("0"));
    w->imgCheck_Click();  // ignored on the empty word
    QVERIFY(attempts().isEmpty());
    // A skip moves on to the following word.
    w->lblSkip_Click();
    QCOMPARE(gCurrentWord, QStringLiteral("cat"));
    // The words are stored with rules 0, so the "1" is inferred from the spelling of "cat". It
    // also shows that the rules are taken anew after the empty word.
    QCOMPARE(gRule1, QStringLiteral("1"));
}

// The personal list says "Kite" and the word table "kite": the lookup ignores case, and the
// table's spelling is the one presented. The word belongs to level 2, so a personal lesson is not
// tied to words of its own level. The rules come from the same row.
void tst_lesson_window::personalWordSpelling()
{
    setWords({{"kite", 2, 4, 2, 0}});
    setPersonal({"Kite"});
    frmSpelling* w = open(4);
    Q_UNUSED(w);
    QCOMPARE(gCurrentWord, QStringLiteral("kite"));
    QCOMPARE(gRule1, QStringLiteral("4"));
    QCOMPARE(gRule2, QStringLiteral("2"));
}

void tst_lesson_window::lastStoredWordEndsTheList()
{
    setWords(kTen);
    // Position 9 of ten is still below the end, so the lesson resumes on the last word, and a
    // single skip then finishes the list.
    setProgress(1, 9);
    frmSpelling* w = open(1);
    QCOMPARE(gCurrentWord, QStringLiteral("jam"));
    QCOMPARE(w->txtValue->text(), QStringLiteral("9"));
    w->lblSkip_Click();
    QCOMPARE(gCurrentWord, QStringLiteral("END"));
    QVERIFY(!w->imgCheck->isEnabled());
}

// ---------------------------------------------------------------------------

void tst_lesson_window::studentNameShownAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold markup") << "<b>Bold</b>";
    QTest::newRow("picture of a file") << "<img src=/etc/passwd>";
    QTest::newRow("endless picture") << "<img src=/dev/zero>";
}

void tst_lesson_window::studentNameShownAsText()
{
    QFETCH(QString, name);
    // init() has already made a bench with the usual name. It is destroyed first so that two
    // benches never exist at once.
    bench_.reset();
    bench_ = std::make_unique<testsupport::LessonBench>(name);
    frmSpelling* w = open(1);
    QCOMPARE(w->lblStudentName->text(), name);
    // A label left on automatic format takes text like these names for rich text, and an img tag
    // would then open the file it names. With the second path, reading would never end.
    QCOMPARE(w->lblStudentName->textFormat(), Qt::PlainText);
    w->grab();  // painted as text: no file is read
}

void tst_lesson_window::wordCheck_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QVariantList>("rules");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hints");
    QTest::addColumn<bool>("dropRule15");
    QTest::addColumn<QString>("comment");  // empty: no row
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QStringList>("soundsInOrder");

    const QStringList spellCat{"whoops", "soundc", "sounda", "soundt"};
    QTest::newRow("right") << "cat" << QVariantList{1, 2, 0} << "cat" << 0 << false << "" << 1 << 0 << QStringList();
    // Two hints are the limit for three letters, so the answer still counts as right.
    QTest::newRow("right at the hint limit") << "cat" << QVariantList{1, 2, 0} << "cat" << 2 << false << "" << 1 << 0
                                             << QStringList();
    // A third hint passes the limit: the word is spelt correctly but counts neither as right nor
    // as wrong, and no attempt row is written.
    QTest::newRow("too many hints") << "cat" << QVariantList{1, 2, 0} << "cat" << 3 << false << "" << 0 << 0
                                    << QStringList();
    QTest::newRow("short vowel") << "cat" << QVariantList{1, 2, 0} << "cot" << 0 << false
                                 << "1 - Short vowel sound, " << 0 << 1 << spellCat;
    // Pass 1 finds nothing, since the vowel is right. Pass 2 judges by the second rule and reports
    // the first letter, without the trailing comma that a finding of pass 1 leaves.
    QTest::newRow("hard c in pass 2") << "cat" << QVariantList{1, 2, 0} << "kat" << 0 << false
                                      << "2 - Hard C versus K" << 0 << 1 << spellCat;
    // The middle pass adds no text, so its separators stand side by side, and the third pass puts
    // its number directly before the definition. The sound list names the start of the spelling
    // aloud, not all of it.
    QTest::newRow("passes 1 and 3") << "dinner" << QVariantList{1, 5, 13} << "danmer" << 0 << false
                                    << "1 - Short vowel sound,  , 12Vowel pairs: ai, ee, oa, ea, ou" << 0 << 1
                                    << QStringList{"whoops", "soundd", "soundi"};
    // No rule can be inferred for "zoom", so the word is judged with rule 0 in its slots, which
    // reports the short vowel.
    QTest::newRow("no rules at all") << "zoom" << QVariantList{0, 0, 0} << "zoum" << 0 << false
                                    << "1 - Short vowel sound, " << 0 << 1 << QStringList{"whoops"};
    // A stored rule of its own stops inference, so the wrong vowel in "tant" is not put down to
    // the short-vowel rule and the comment says that no rule was broken.
    QTest::newRow("rule 11 only") << "tent" << QVariantList{11, 0, 0} << "tant" << 0 << false
                                  << "99 - No rule definition broken " << 0 << 1 << QStringList{"whoops"};
    QTest::newRow("too far off") << "cat" << QVariantList{1, 2, 0} << "xyz" << 0 << false
                                 << "15 - Too many letters wrong, " << 0 << 1
                                 << QStringList{"whatareyou", "whoops", "soundc"};
    QTest::newRow("too far off, no rule 15") << "cat" << QVariantList{1, 2, 0} << "xyz" << 0 << true
                                             << "15 - Rule definition not setup yet , " << 0 << 1
                                             << QStringList{"whatareyou", "whoops"};
    QTest::newRow("gap in the boxes") << "cat" << QVariantList{1, 2, 0} << "c at" << 0 << false
                                      << "" << 1 << 0 << QStringList();
}

void tst_lesson_window::wordCheck()
{
    QFETCH(QString, word);
    QFETCH(QVariantList, rules);
    QFETCH(QString, typed);
    QFETCH(int, hints);
    QFETCH(bool, dropRule15);
    QFETCH(QString, comment);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QStringList, soundsInOrder);

    // The second word gives the lesson somewhere to go, so the check ends on "zzz" and not at the
    // end of the list, where the counters and controls would look different.
    setWords({{word, 2, rules[0], rules[1], rules[2]}, {"zzz", 2}});
    if (dropRule15) Sql(bench_->folder.file("words.mdb")).run("DELETE FROM rules WHERE Rule = 15");
    // A stored 0 starts the list at its first word. A student without a row would start at the
    // second, "zzz".
    setProgress(2, 0);
    frmSpelling* w = open(2);
    QCOMPARE(gCurrentWord, word);

    if (typed.contains(' ')) {
        // Letters in boxes 0, 2 and 3 with box 1 empty: judged as "cat".
        w->txtLetter[0]->setText("c");
        w->txtLetter[2]->setText("a");
        w->txtLetter[3]->setText("t");
        // A word of three letters leaves the fourth box hidden, so it has to be shown by hand for
        // its letter to stand in a visible box.
        w->txtLetter[3]->show();
    } else {
        type(w, typed);
    }
    // The hints are set directly, because real clicks would also write letters into the boxes and
    // change the answer under test.
    lesson::SpellingState().gHintClicks = short(hints);
    gTickCount = 7;
    bench_->sounds.clear();
    w->imgCheck_Click();

    const auto rows = attempts();
    if (comment.isEmpty()) {
        QVERIFY(rows.isEmpty());
    } else {
        QCOMPARE(rows.size(), 1);
        const QVariantMap& r = rows.first();
        QCOMPARE(r["StudentID"].toInt(), bench_->student);
        QVERIFY(!r["TimeStamp"].toString().isEmpty());
        QCOMPARE(r["Time"].toInt(), 7);
        QCOMPARE(r["Data1"].toString(), word);
        QCOMPARE(r["Data2"].toString(), typed);
        QCOMPARE(r["Data3"].toString(), comment);
    }
    QCOMPARE(gCorrectCount, right);
    QCOMPARE(gIncorrectCount, wrong);
    QCOMPARE(w->txtCorrect->text(), QString::number(right));
    QCOMPARE(w->txtIncorrect->text(), QString::number(wrong));
    // The division drops fractions, which is enough here: a row has one answer at most, so the
    // score is 100 or 0. With no counted answer the form shows "0".
    QCOMPARE(w->txtScore->text(), right + wrong ? QString::number(right * 100 / (right + wrong)) : "0");
    // The sounds come in this order (others may come between).
    int at = 0;
    for (const QString& s : soundsInOrder) {
        // The search goes on behind the last match, so a sound named twice would need two separate
        // entries and a wrong order makes indexOf return -1.
        at = int(sounds().indexOf(s, at));
        QVERIFY2(at >= 0, qPrintable(s + " missing from " + sounds().join(',')));
        ++at;
    }
    // An answer with too many hints counts as nothing, so it must not get the sound for a mistake
    // either.
    if (right == 0 && wrong == 0) QVERIFY(!sounds().contains("whoops"));
    // Next word in hand, counters reset for it.
    QCOMPARE(gCurrentWord, QStringLiteral("zzz"));
    QCOMPARE(gTickCount, 0L);
    QCOMPARE(lesson::SpellingState().gHintClicks, short(0));
    QVERIFY(w->Timer1->isActive());
    QVERIFY(w->Image6->isEnabled());
}

void tst_lesson_window::emptyFirstBoxOnlyPrompts()
{
    setWords({{"cat", 2, 1, 2, 0}, {"dog", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    // Box 1 holds a letter and box 0 none, which shows that the first box alone decides whether
    // there is an answer to judge.
    w->txtLetter[1]->setText("a");
    w->Timer1->start();
    bench_->sounds.clear();
    w->imgCheck_Click();
    QCOMPARE(sounds(), QStringList{"whoopstry"});
    QCOMPARE(gCurrentWord, QStringLiteral("cat"));
    QCOMPARE(gIncorrectCount, 0);
    QVERIFY(w->Timer1->isActive());  // the clock is not touched
    QVERIFY(attempts().isEmpty());
}

void tst_lesson_window::praiseAndScoreOverALesson()
{
    QList<Word> words;
    // The middle letters run from a to l, so the wrong answer "wqq" can never match a word. Twelve
    // words leave the list unfinished after seven answers.
    for (int i = 0; i < 12; ++i) words.append({QStringLiteral("w%1x").arg(QChar('a' + i)), 3, 11});
    setWords(words);
    setProgress(3, 0);
    frmSpelling* w = open(3);
    // Right, right, wrong, right, right, right, right: praise at counts 2, 4, 5 and 6.
    const QList<bool> answers{true, true, false, true, true, true, true};
    QStringList praise;
    for (bool ok : answers) {
        type(w, ok ? gCurrentWord : QStringLiteral("wqq"));
        bench_->sounds.clear();
        w->imgCheck_Click();
        QString p;
        for (const QString& s : sounds())
            if (s == "defaultg" || s == "greatspe" || s == "fantast" || s == "yougotth") p = s;
        praise.append(p);
    }
    // Praise follows the number of right answers, not of words: the wrong third answer gets none,
    // and the fourth right one is the fifth answer given.
    QCOMPARE(praise, (QStringList{"", "defaultg", "", "", "defaultg", "greatspe", "defaultg"}));
    QCOMPARE(w->txtScore->text(), QStringLiteral("86"));  // 6 of 7
    QCOMPARE(w->txtValue->text(), QStringLiteral("8"));
}

void tst_lesson_window::secondCheckDuringWaitsIsIgnored()
{
    setWords({{"cat", 2, 1, 2, 0}, {"dog", 2}, {"egg", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    type(w, "cot");
    // A click queued while the first check waits: it arrives inside a yield.
    int nested = 0;
    // A timer of 0 ms fires as soon as the running check lets the event loop turn. Without the
    // guard, this second click would judge the word again and write a second row or jump over
    // "dog".
    QTimer::singleShot(0, w, [&] {
        ++nested;
        w->imgCheck_Click();
    });
    QVERIFY(!w->CheckRunning());
    w->imgCheck_Click();
    QCOMPARE(nested, 1);
    QCOMPARE(attempts().size(), 1);
    QCOMPARE(gIncorrectCount, 1);
    QCOMPARE(gCurrentWord, QStringLiteral("dog"));  // one word on, not two
    QVERIFY(!w->CheckRunning());
}

void tst_lesson_window::attemptRowWaitsOutABusyFile_data()
{
    // How long another program holds the write lock: past the lesson's
    // first try, or past every try.
    QTest::addColumn<int>("holdMs");
    QTest::newRow("released during the second try") << 350;
    QTest::newRow("held past every try") << -1;
}

void tst_lesson_window::attemptRowWaitsOutABusyFile()
{
    QFETCH(int, holdMs);
    // With 200 ms per try, a lock held for 350 ms outlasts the first try and is gone before a
    // second one started straight away gives up. The row with -1 holds the lock until the check
    // has returned.
    platform::Database::setBusyTimeout(200);
    setWords(kTen);
    frmSpelling* w = open(1);
    const QString word = gCurrentWord;
    type(w, "zzz");
    // The other program writes from a thread of its own, so that it lets go
    // while the lesson's write waits.
    const QString file = bench_->folder.file("orlendy.mdb");
    // The first semaphore makes the test wait until the lock is really taken, so that the check is
    // sure to meet it. The second ends the hold early or, in the row with -1, ends it at all.
    QSemaphore held, release;
    std::unique_ptr<QThread> other(QThread::create([&] {
        {
            // A Qt database connection may be used only in the thread that created it, so it is
            // opened inside the thread. The inner block destroys the query and the handle before
            // removeDatabase(), which otherwise warns that the connection is still in use.
            auto db = QSqlDatabase::addDatabase("QSQLITE", "other-program");
            db.setDatabaseName(file);
            QSqlQuery q(db.open() ? db : QSqlDatabase());
            if (!q.exec("BEGIN IMMEDIATE")) qWarning() << "no write lock:" << q.lastError().text();
            // Released even when the lock was not obtained, as the test would otherwise wait here
            // for ever; the warning above then explains the failing comparison.
            held.release();
            release.tryAcquire(1, holdMs < 0 ? 60000 : holdMs);
            q.exec("ROLLBACK");
        }
        QSqlDatabase::removeDatabase("other-program");
    }));
    other->start();
    held.acquire();
    bench_->boxes.clear();
    w->imgCheck_Click();
    release.release();
    // The thread must have ended before its owner goes out of scope, because destroying a running
    // QThread aborts the program.
    other->wait();

    const auto rows = attempts();
    if (holdMs >= 0) {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()["Data1"].toString(), word);
        QCOMPARE(rows.first()["Data2"].toString(), QStringLiteral("zzz"));
        QVERIFY(bench_->boxes.shown().isEmpty());
    } else {
        QVERIFY(rows.isEmpty());
        QCOMPARE(bench_->boxes.shown().size(), 1);
        const QString prompt = bench_->boxes.shown().first().prompt;
        // The message has to carry both the database's own reason and the path of the file, so
        // that the reader knows which file is in use.
        QVERIFY2(prompt.contains("locked") && prompt.contains(file), qPrintable(prompt));
    }
    // Either way the lesson went on to the next word.
    QCOMPARE(gIncorrectCount, 1);
    QVERIFY(gCurrentWord != word);
}

void tst_lesson_window::endOfListSavesFinished()
{
    setWords({{"cat", 2, 1, 2, 0}, {"dog", 2}});
    setProgress(2, 0);
    // Raises the best score above anything this lesson can reach. One right and one wrong give 50,
    // and the save must leave the 90 alone.
    Sql(bench_->folder.file("orlendy.mdb")).run("UPDATE StudentSubject SET HighScore = 90 WHERE StudentID = ?", {bench_->student});
    frmSpelling* w = open(2);
    type(w, "cat");
    w->imgCheck_Click();
    type(w, "dug");
    w->imgCheck_Click();
    QCOMPARE(gCurrentWord, QStringLiteral("END"));
    const auto row = progress();
    QCOMPARE((*row)["CurrentPosition"].toInt(), 0);
    QCOMPARE((*row)["Completed"].toInt() != 0, true);
    QCOMPARE((*row)["CurrentScore"].toInt(), 50);
    QCOMPARE((*row)["HighScore"].toInt(), 90);
    QVERIFY((*row)["FinishedDateTime"].toString() != " ");
    QVERIFY(!w->Timer1->isActive());
    QVERIFY(!w->imgCheck->isEnabled());
    QVERIFY(!w->Image4->isEnabled());
    QVERIFY(!w->lblSkip->isEnabled());
    // The stop control is the one that stays usable after the end, since the child still needs it
    // to close the window.
    QVERIFY(w->Image6->isEnabled());
    QVERIFY(!w->imgWordPicture->isHidden());
    for (QLineEdit* box : w->txtLetter) QVERIFY(box->isHidden());
    // After the end the check does nothing more.
    w->imgCheck_Click();
    QCOMPARE(attempts().size(), 1);
}

void tst_lesson_window::longestWordOnAFullBar()
{
    // Fourteen letters fill every box; a list of one word starts with the bar full.
    const QString word = QStringLiteral("understandings");
    setWords({{word, 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    QCOMPARE(gCurrentWord, word);
    for (QLineEdit* box : w->txtLetter) QVERIFY(!box->isHidden());
    // For a list of one the bar's maximum equals its starting value, so the end of the list must
    // not count one step further. The last two comparisons check that both bar and text stay at 1.
    QCOMPARE(w->ProgressBar1->maximum(), 1);
    QCOMPARE(w->txtValue->text(), QStringLiteral("1"));
    type(w, QStringLiteral("understandingz"));
    bench_->sounds.clear();
    w->imgCheck_Click();
    const auto rows = attempts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()["Data2"].toString(), QStringLiteral("understandingz"));
    // Spelled aloud into all fourteen boxes before the end of the list hid them.
    QCOMPARE(sounds().count("soundn"), 3);
    QCOMPARE(sounds().count("sounds"), 2);
    QCOMPARE(gCurrentWord, QStringLiteral("END"));
    QCOMPARE(w->ProgressBar1->value(), 1);
    QCOMPARE(w->txtValue->text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------

void tst_lesson_window::clockPhases_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("hurryAt");
    QTest::addColumn<int>("timeoutAt");
    // For n letters the hurry phase starts at tick 10 * (n - 1) + 1 and the time-out comes at 10 *
    // n + 1: two letters give 11 and 21.
    QTest::newRow("1 letter") << "a" << 1 << 11;
    QTest::newRow("2 letters") << "to" << 11 << 21;
    QTest::newRow("3 letters") << "cat" << 21 << 31;
}

void tst_lesson_window::clockPhases()
{
    QFETCH(QString, word);
    QFETCH(int, hurryAt);
    QFETCH(int, timeoutAt);
    setWords({{word, 2}, {"zzzz", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    QCOMPARE(gCurrentWord, word);
    platform::MediaPlayer* prompts = frmSpelling::MediaPlayer2();
    for (int tick = 1; tick < timeoutAt; ++tick) {
        bench_->sounds.clear();
        w->Timer1_Timer();
        QCOMPARE(gTickCount, long(tick));
        QCOMPARE(w->txtTimer->text(), QString::number(tick));
        // The picture appears with the hurry tick and stays for all later ticks until the time-out
        // hides it again.
        QCOMPARE(!w->Picture3->isHidden(), tick >= hurryAt);
        if (tick == hurryAt) {
            QCOMPARE(prompts->FileName().isEmpty(), false);
            QCOMPARE(prompts->Volume(), -1100);
            prompts->Stop();
        }
        // The word is repeated at multiples of 15, which means ticks 15 and 30 for three letters,
        // 15 for two and none for one letter.
        QCOMPARE(sounds().contains(word), tick % 15 == 0);
    }
    // The timer is started here because open() stopped it: otherwise the check that the time-out
    // stops the clock would pass without proving anything. A click on the check with box 0 empty,
    // in contrast, leaves the clock running.
    w->Timer1->start();
    bench_->sounds.clear();
    w->Timer1_Timer();  // time-out with box 0 empty
    QVERIFY(!w->Timer1->isActive());
    QVERIFY(w->Picture3->isHidden());
    QCOMPARE(sounds().last(), QStringLiteral("whoopstry"));
    QCOMPARE(gCurrentWord, word);
}

void tst_lesson_window::clockRepeatsWordAndChecksCompleteAnswer()
{
    setWords({{"Cat", 2, 1, 2, 0}, {"dog", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    type(w, "cat");  // wrong case: not sent by the completeness test
    w->Timer1_Timer();
    QCOMPARE(gCurrentWord, QStringLiteral("Cat"));
    QVERIFY(!lesson::SpellingState().gCheckingWord);
    type(w, "Cat");
    // A complete answer is judged by the next tick without a click. This comparison respects case,
    // unlike the one behind the hint, which accepts "CAT" for "cat".
    w->Timer1_Timer();
    QCOMPARE(gCurrentWord, QStringLiteral("dog"));
    QCOMPARE(gCorrectCount, 1);
    QVERIFY(!lesson::SpellingState().gCheckingWord);
}

void tst_lesson_window::verseHoldsTheClock()
{
    setWords({{"cat", 2}, {"dog", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    platform::MediaPlayer* prompts = frmSpelling::MediaPlayer2();
    w->imgBibleTalk2_Click();
    QVERIFY(gBibleMode);
    // Verse mode lasts as long as the prompt player is playing. A known file is started here, and
    // its state checked, so that the hold does not depend on which verse was chosen.
    prompts->setFileName("hurryup.wav");
    prompts->Play();
    QCOMPARE(prompts->PlayState(), int(platform::MediaPlayer::mpPlaying));
    bench_->sounds.clear();
    w->Timer1_Timer();
    w->Timer1_Timer();
    // Held at 0, a multiple of 15: the word is said at every held tick.
    QCOMPARE(gTickCount, 0L);
    QCOMPARE(w->txtTimer->text(), QStringLiteral("0"));
    QCOMPARE(sounds().count("cat"), 2);
    prompts->Stop();
    // The first tick after the player stops both leaves verse mode and counts, so the clock reads
    // 1 at once and no tick is lost.
    w->Timer1_Timer();
    QVERIFY(!gBibleMode);
    QCOMPARE(gTickCount, 1L);
}

// ---------------------------------------------------------------------------

void tst_lesson_window::hint_data()
{
    QTest::addColumn<QString>("boxes");   // '.' an empty box
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("hints");
    QTest::newRow("wrong first letter") << "kat" << "cat" << 1;
    // One click fills one box: with all three empty it is the last that gets its letter.
    QTest::newRow("empty boxes fill from the right") << "..." << "..t" << 1;
    // The blank is a character in the box, not an empty box, so it is corrected like a wrong
    // letter.
    QTest::newRow("a blank needs help") << "c t" << "cat" << 1;
    // Nothing needs correcting, so no hint is counted, yet the word is still spoken.
    QTest::newRow("case aside counts as right") << "CAT" << "CAT" << 0;
}

void tst_lesson_window::hint()
{
    QFETCH(QString, boxes);
    QFETCH(QString, after);
    QFETCH(int, hints);
    setWords({{"cat", 2, 1, 2, 0}, {"dog", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    // The dot marks an empty box in the table, because a blank already stands for a typed space
    // character.
    for (int i = 0; i < 3; ++i) w->txtLetter[i]->setText(boxes[i] == '.' ? QString() : boxes.mid(i, 1));
    bench_->sounds.clear();
    w->Image5_Click();
    QString now;
    for (int i = 0; i < 3; ++i) now += w->txtLetter[i]->text().isEmpty() ? QStringLiteral(".") : w->txtLetter[i]->text();
    QCOMPARE(now, after);
    QCOMPARE(int(lesson::SpellingState().gHintClicks), hints);
    QCOMPARE(sounds().value(0), QStringLiteral("cat"));
    QCOMPARE(gCurrentWord, QStringLiteral("cat"));  // a hint does not check the word
}

void tst_lesson_window::eraseDropsRules()
{
    setWords({{"cat", 2, 1, 2, 0}, {"dog", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    type(w, "kot");
    lesson::SpellingState().gHintClicks = 1;
    w->Image4_Click();
    for (int i = 0; i < 3; ++i) QVERIFY(w->txtLetter[i]->text().isEmpty());
    QCOMPARE(gRule1, QStringLiteral("0"));
    QCOMPARE(gRule2, QStringLiteral("0"));
    // Erasing clears letters and rules but not the hints used, so a child cannot win back hints by
    // starting the word over.
    QCOMPARE(lesson::SpellingState().gHintClicks, short(1));
    // Judged without the word's rules: rule 0 reports the short-vowel slot.
    type(w, "kat");
    w->imgCheck_Click();
    // With its rules in place the same mistake gives "2 - Hard C versus K", as in wordCheck. After
    // erasing, both slots hold 0 and the short vowel is reported instead.
    QCOMPARE(attempts().first()["Data3"].toString(), QStringLiteral("1 - Short vowel sound, "));
}

void tst_lesson_window::skipMovesOnAndResetsHints()
{
    setWords({{"cat", 2}, {"dog", 2}, {"egg", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    lesson::SpellingState().gHintClicks = 2;
    // Hints and clock are given values other than 0 so that the zeros below can come only from the
    // skip.
    gTickCount = 9;
    w->lblSkip_Click();
    QCOMPARE(gCurrentWord, QStringLiteral("dog"));
    QCOMPARE(lesson::SpellingState().gHintClicks, short(0));
    QCOMPARE(gTickCount, 0L);
    QCOMPARE(lesson::SpellingState().gSkipped, short(1));
    QCOMPARE(w->txtValue->text(), QStringLiteral("2"));
    QVERIFY(attempts().isEmpty());
    type(w, "dog");
    w->imgCheck_Click();
    QCOMPARE(gCorrectCount, 1);  // the earlier hints do not count against it
}

void tst_lesson_window::stop_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("position");
    // The stored 5 grows by one right, one wrong and one skipped word to 8. Cancel leaves the 5,
    // because nothing is saved until the question is answered with OK.
    QTest::newRow("OK") << int(platform::vbOK) << true << 5 + 1 + 1 + 1;
    QTest::newRow("Cancel") << int(platform::vbCancel) << false << 5;
}

void tst_lesson_window::stop()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, position);
    setWords(kTen);
    setProgress(1, 5);
    frmSpelling* w = open(1);
    type(w, gCurrentWord);
    w->imgCheck_Click();  // right
    type(w, "zzz");
    w->imgCheck_Click();  // wrong
    w->lblSkip_Click();   // skipped
    bench_->boxes.clear();
    // The answer is set in advance, since the question appears and is answered inside the click
    // handler.
    bench_->boxes.answer(answer);
    bench_->sounds.clear();
    w->Image6_Click();
    QCOMPARE(sounds().value(0), QStringLiteral("verifyg"));
    QCOMPARE(bench_->boxes.shown().size(), 1);
    QCOMPARE(bench_->boxes.shown().first().prompt, QStringLiteral("Do you really want to Stop?"));
    QCOMPARE(bench_->boxes.shown().first().style, int(platform::vbOKCancel));
    QCOMPARE(forms::SpellingLoaded(), !closed);
    const auto row = progress();
    QCOMPARE((*row)["CurrentPosition"].toInt(), position);
    if (closed) {
        QCOMPARE((*row)["CurrentScore"].toInt(), 50);
        // One right and one wrong give 50, with the skip left out of the score, so the seeded best
        // score of 60 stands.
        QCOMPARE((*row)["HighScore"].toInt(), 60);
        QCOMPARE(gCurrentWord, QString());
        QCOMPARE(gCorrectCount, 0);
        QCOMPARE(lesson::SpellingState().gSkipped, short(0));
    } else {
        QCOMPARE((*row)["CurrentScore"].toInt(), 40);
    }
}

void tst_lesson_window::stopAfterEndClosesAtOnce()
{
    setWords({{"cat", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    w->lblSkip_Click();
    QCOMPARE(gCurrentWord, QStringLiteral("END"));
    bench_->boxes.clear();
    bench_->sounds.clear();
    // The end of the list has already saved the lesson, so nothing is left to lose and the window
    // closes without asking.
    w->Image6_Click();
    QVERIFY(!forms::SpellingLoaded());
    QVERIFY(bench_->boxes.shown().isEmpty());
    QVERIFY(!sounds().contains("verifyg"));
}

void tst_lesson_window::failingSaveKeepsStoredRow()
{
    setWords(kTen);
    setProgress(1, 5);
    frmSpelling* w = open(1);
    w->lblSkip_Click();
    // Another program holds the main database locked while the child stops.
    Sql locker(bench_->folder.file("orlendy.mdb"));
    // The lock is held by this same thread, which cannot release it while the handler runs, so
    // waiting does not help and the save is sure to fail.
    locker.run("BEGIN EXCLUSIVE");
    bench_->boxes.clear();
    bench_->boxes.answer(platform::vbOK);
    // The error of a failed save leaves the click handler. HandlerEdge catches it and shows it as
    // a message, which is the second box counted below, after the question.
    platform::HandlerEdge([w] { w->Image6_Click(); });
    locker.run("ROLLBACK");
    QCOMPARE(bench_->boxes.shown().size(), 2);
    QVERIFY(!bench_->boxes.shown().at(1).prompt.isEmpty());
    QVERIFY(forms::SpellingLoaded());  // the lesson stays open
    QCOMPARE((*progress())["CurrentPosition"].toInt(), 5);
    // Once the lock is gone a second stop saves.
    bench_->boxes.answer(platform::vbOK);
    w->Image6_Click();
    QVERIFY(!forms::SpellingLoaded());
    // 5 plus the one skipped word. The failed stop must therefore leave the lesson's counters
    // alone, or the second stop would save too low a position.
    QCOMPARE((*progress())["CurrentPosition"].toInt(), 6);
}

void tst_lesson_window::failingEndSaveStopsThere_data()
{
    // How the child tries again once the lock is gone.
    QTest::addColumn<QString>("retry");
    QTest::newRow("check") << "check";
    QTest::newRow("skip") << "skip";
    QTest::newRow("stop") << "stop";
}

void tst_lesson_window::failingEndSaveStopsThere()
{
    QFETCH(QString, retry);
    setWords({{"cat", 2}});
    setProgress(2, 0);
    frmSpelling* w = open(2);
    // Another program holds the main database locked as the list ends.
    Sql locker(bench_->folder.file("orlendy.mdb"));
    locker.run("BEGIN EXCLUSIVE");
    bench_->boxes.clear();
    bench_->sounds.clear();
    // Called without HandlerEdge, unlike the failing stop: the end of the list reports its own
    // failed save and returns normally.
    w->lblSkip_Click();
    locker.run("ROLLBACK");
    QCOMPARE(gCurrentWord, QStringLiteral("END"));
    QCOMPARE(bench_->boxes.shown().size(), 1);
    QVERIFY(!bench_->boxes.shown().first().prompt.isEmpty());
    // The end stopped at the failure: no end sound, controls still usable.
    QVERIFY(!sounds().contains("finishl"));
    // The word in hand is already "END", but the controls have to stay usable, because each of
    // them serves as a way to try the save again.
    QVERIFY(w->imgCheck->isEnabled());
    QVERIFY(w->lblSkip->isEnabled());
    QVERIFY(w->Image4->isEnabled());
    QVERIFY(!w->txtLetter[0]->isHidden());
    QCOMPARE((*progress())["Completed"].toInt(), 0);
    QCOMPARE((*progress())["FinishedDateTime"].toString(), QStringLiteral(" "));

    if (retry == "check")
        w->imgCheck_Click();
    else if (retry == "skip")
        w->lblSkip_Click();
    else
        w->Image6_Click();
    // The boxes were not cleared since the failure, so a count of 1 means that the retry showed
    // nothing new, not even the stop's question.
    QCOMPARE(bench_->boxes.shown().size(), 1);  // no question, no second failure
    const auto row = progress();
    QCOMPARE((*row)["Completed"].toInt() != 0, true);
    QCOMPARE((*row)["CurrentPosition"].toInt(), 0);
    QVERIFY((*row)["FinishedDateTime"].toString() != " ");
    QVERIFY(attempts().isEmpty());  // "END" was never judged as a word
    if (retry == "stop") {
        // A successful retry by stop also closes the window, so the form pointer must not be used
        // past this point.
        QVERIFY(!forms::SpellingLoaded());
        return;
    }
    QVERIFY(forms::SpellingLoaded());
    QVERIFY(sounds().contains("finishl"));
    QVERIFY(!w->imgCheck->isEnabled());
    QVERIFY(!w->lblSkip->isEnabled());
    for (QLineEdit* box : w->txtLetter) QVERIFY(box->isHidden());
    // Saved once: the stop now closes at once.
    w->Image6_Click();
    QVERIFY(!forms::SpellingLoaded());
}

void tst_lesson_window::stopSavesOntoTheRowAsItIsNow()
{
    setWords(kTen);
    setProgress(1, 5);
    frmSpelling* w = open(1);
    // Meanwhile the staff program resets the position and the best score.
    Sql(bench_->folder.file("orlendy.mdb"))
        .run("UPDATE StudentSubject SET CurrentPosition = 0, HighScore = 40 WHERE StudentID = ?", {bench_->student});
    type(w, gCurrentWord);
    w->imgCheck_Click();  // right
    type(w, "zzz");
    w->imgCheck_Click();  // wrong
    bench_->boxes.answer(platform::vbOK);
    w->Image6_Click();
    QVERIFY(!forms::SpellingLoaded());
    const auto row = progress();
    // The position builds on the row as it stands at the stop: 0 + 1 right + 1 wrong = 2. Building
    // on the 5 read at the start would give 7 and undo the reset.
    QCOMPARE((*row)["CurrentPosition"].toInt(), 2);
    QCOMPARE((*row)["CurrentScore"].toInt(), 50);
    // The 50 just reached beats the new best score of 40. Compared with the 60 read at the start,
    // it would have been left out.
    QCOMPARE((*row)["HighScore"].toInt(), 50);
}

void tst_lesson_window::deactivationClosesWithoutSaving()
{
    setWords(kTen);
    setProgress(1, 5);
    frmSpelling* w = open(1);
    type(w, gCurrentWord);
    w->imgCheck_Click();
    w->Form_Deactivate();
    QVERIFY(!forms::SpellingLoaded());
    QCOMPARE(gCurrentWord, QString());
    QCOMPARE(gCorrectCount, 0);
    // One word was answered, yet the position stays 5: losing the window drops the progress, in
    // contrast to a stop confirmed with OK.
    QCOMPARE((*progress())["CurrentPosition"].toInt(), 5);
    QVERIFY(!w->Timer1->isActive());
    // The music plays again for the sign-in window.
    QCOMPARE(frmSpelling::MediaPlayer1()->FileName().isEmpty(), false);
}

void tst_lesson_window::deactivationDuringACheckStopsIt_data()
{
    QTest::addColumn<QString>("typed");  // "=": the word in hand
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("attempts");
    // The attempt row is written before the first wait, so it survives although the rest of the
    // check is abandoned. A right answer writes no row in any case.
    QTest::newRow("misspelt word spelt aloud") << "zzz" << "check" << 1;
    QTest::newRow("right word's praise") << "=" << "check" << 0;
    QTest::newRow("clock tick with the word complete") << "=" << "tick" << 0;
    QTest::newRow("skip") << "" << "skip" << 0;
    QTest::newRow("word picture") << "" << "picture" << 0;
}

void tst_lesson_window::deactivationDuringACheckStopsIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(int, attempts);
    setWords(kTen);
    setProgress(1, 5);
    frmSpelling* w = open(1);
    type(w, typed == "=" ? gCurrentWord : typed);
    // Another window takes over during the first wait, and the closed
    // window is deleted inside it: the rest must not touch it.
    QTimer::singleShot(0, w, [w] { w->Form_Deactivate(); });
    if (action == "check") w->imgCheck_Click();
    if (action == "tick") w->Timer1_Timer();
    if (action == "skip") w->lblSkip_Click();
    if (action == "picture") w->imgWordPicture_Click();
    // From here on the form is not touched through w: the checks use the global state, the
    // database and the sign-in window.
    QVERIFY(!forms::SpellingLoaded());
    QCOMPARE(gCurrentWord, QString());
    // The fetched column hides the member function of the same name, hence the explicit this.
    QCOMPARE(this->attempts().size(), attempts);  // an answer given is still recorded
    QCOMPARE((*progress())["CurrentPosition"].toInt(), 5);
    QVERIFY(forms::Signin()->isVisible());
}

void tst_lesson_window::verseAndSpeaker()
{
    setWords(kTen);
    frmSpelling* w = open(1);
    const int before = gBibleVerse;
    bench_->sounds.clear();
    w->imgBibleTalk2_Click();
    w->imgBibleTalk2_Click();
    // Each click moves on by one verse, even while verse mode is already on. The verse leaves the
    // music switched on but at a low volume.
    QCOMPARE(gBibleVerse, before + 2);
    QVERIFY(gBibleMode);
    QCOMPARE(lesson::SpellingState().gSoundOnOff, true);
    platform::MediaPlayer* music = frmSpelling::MediaPlayer1();
    QCOMPARE(music->Volume(), -2100);
    w->picSpeaker_Click();
    QCOMPARE(lesson::SpellingState().gSoundOnOff, false);
    QVERIFY(music->PlayState() != int(platform::MediaPlayer::mpPlaying));
    w->picSpeaker_Click();
    QCOMPARE(lesson::SpellingState().gSoundOnOff, true);
}

void tst_lesson_window::musicKeptAlive_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::newRow("music on") << true;
    QTest::newRow("music switched off") << false;
}

void tst_lesson_window::musicKeptAlive()
{
    QFETCH(bool, wanted);
    setWords({{"cat", 2}, {"dog", 2}, {"egg", 2}});
    setProgress(2, 0);
    // As the sign-in window's first load left it: the lesson's starts of the
    // music borrow the decoded tune.
    frmSpelling::MediaPlayer1()->setFileName("sound1.rmi");
    // The count is taken after the tune is loaded, so it already includes that decoding; any later
    // rise would mean that a restart decoded the tune again.
    const int decoded = platform::MediaPlayer::DecodeCount();
    frmSpelling* w = open(2);
    platform::MediaPlayer* music = frmSpelling::MediaPlayer1();
    if (!wanted) w->picSpeaker_Click();
    music->Stop();
    // Stopped and set to volume 0, the music can get back its -2100 only if the check starts it
    // again. With the music switched off, the 0 must remain untouched.
    music->setVolume(0);
    type(w, "cat");
    w->imgCheck_Click();
    // After the check the music is started again only when it is wanted.
    QCOMPARE(music->PlayState() == int(platform::MediaPlayer::mpPlaying), wanted);
    QCOMPARE(music->Volume(), wanted ? -2100 : 0);
    QCOMPARE(platform::MediaPlayer::DecodeCount(), decoded);
}

void tst_lesson_window::unreadablePictureIsReported()
{
    setWords({{"cat", 2}, {"dog", 2}});
    setProgress(2, 0);
    // The program folder comes first. The folder's cat.bmp is a link to the
    // shared sample: replace the link, never write through it.
    QFile::remove(bench_->folder.file("cat.bmp"));
    QFile bad(bench_->folder.file("cat.bmp"));
    // NewOnly makes the open fail if anything is still there, so should the removal not have
    // worked, the shared sample is not overwritten.
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    bad.write("not a picture");
    bad.close();
    frmSpelling* w = open(2);
    QCOMPARE(bench_->boxes.shown().size(), 1);
    QVERIFY(!bench_->boxes.shown().first().prompt.isEmpty());
    // A bad picture costs the lesson just the picture: it is hidden after one message, and the
    // first word is presented as usual.
    QVERIFY(w->imgWordPicture->isHidden());
    QCOMPARE(gCurrentWord, QStringLiteral("cat"));
}

void tst_lesson_window::missingWordDatabaseReturnsToSignin()
{
    QVERIFY(QFile::remove(bench_->folder.file("words.mdb")));
    gLevel = 1;
    // The load fails with an error that HandlerEdge turns into a message box and a false result. A
    // plain call would let the error escape into the test.
    const bool opened = platform::HandlerEdge([] { forms::Spelling(); });
    QVERIFY(!opened);
    QCOMPARE(bench_->boxes.shown().size(), 1);
    QVERIFY(bench_->boxes.shown().first().prompt.contains("words.mdb"));
    QVERIFY(!forms::SpellingLoaded());
    QVERIFY(forms::Signin()->isVisible());
    // No database file was made in its place.
    QVERIFY(!QFile::exists(bench_->folder.file("words.mdb")));
}

// Unlike the tests of the plain lesson functions, these need an application object, because they
// create widgets and run the event loop.
QTEST_MAIN(tst_lesson_window)
#include "tst_lesson_window.moc"
