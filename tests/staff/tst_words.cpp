// The words window on copies of the sample files: the level rule as a word
// is typed, the rule pick, the search, the speaker, the focus selection, the
// length checks, and Record with the recorder named by the setting.
#include "maintenance/frmWords.h"
#include "maintenance/talvo.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using platform::RecordView;
using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

const QString kTooLong = "Word must be between 2 and 13 characters long)";
const QString kValidate = "Word  must be entered or is too large";

// The members are destroyed in reverse order: the window goes first, then the message script, then
// the folder with the data the window works on. Keep w last.
struct Fixture {
    ContentFolder folder{false};
    MsgBoxScript boxes;
    std::unique_ptr<frmWords> w;

    // Kept apart from construction so that a test can first change rows or add sounds, and the
    // window then starts on them.
    void open()
    {
        w = std::make_unique<frmWords>();
        w->show();
        // The tests ask QApplication for the focus widget, which is set only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Each call makes a new Sql on the same file. Tests that prepare rows do so in a block of
    // their own, so that object is gone before the window opens.
    Sql sql() { return Sql(folder.file("words.mdb")); }
    QStringList prompts() const
    {
        QStringList out;
        for (const auto& b : boxes.shown()) out << b.prompt;
        return out;
    }
    // Puts a copy of a sample word's sound into the data folder.
    void addSound(const QString& word, const QString& sample = "cat")
    {
        // QFile::copy does not overwrite, so this fails for a word that already has a sound in the
        // folder.
        QVERIFY(QFile::copy(testsupport::SampleDir() + "/sounds/" + sample + ".wav", folder.file(word + ".wav")));
    }
    // Looks for the number in the item's text, so tests do not depend on the order of the list.
    // Gives nullptr when no item carries the rule.
    QListWidgetItem* ruleItem(int rule)
    {
        for (int i = 0; i < w->lists.lstRules->count(); ++i)
            if (frmWords::RuleOfItem(w->lists.lstRules->item(i)->text()) == rule) return w->lists.lstRules->item(i);
        return nullptr;
    }
};

// The recorder the setting names: a script that notes its arguments.
QString writeRecorder(const QString& folder)
{
    const QString path = folder + "/fake-recorder";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // Each argument goes on a line of its own in a file named after the script plus ".args". The
    // quoted "$@" keeps "ice cream.wav" as one argument, so a path split at its blank would show
    // up as two lines.
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
    f.close();
    // The script must be closed and executable before the window can start it as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A file that does not exist gives an empty list, which lets record() poll until the recorder has
// written. "a\n" splits into "a" and "", and the empty last part is dropped.
QStringList linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out = QString::fromUtf8(f.readAll()).split('\n');
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

}  // namespace

class tst_Words : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // keyOnALongWordWarnsAndLands() expects this as the title of the message box.
        platform::SetAppTitle("Fendaloy");
        // Points Qt's standard paths at test locations, away from the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
    }
    void rulesListFromTheRulesTable();
    void levelRuleAsAWordIsTyped_data();
    void levelRuleAsAWordIsTyped();
    void keyOnALongWordWarnsAndLands();
    void validateChecksTheLength_data();
    void validateChecksTheLength();
    void ruleOfItem_data();
    void ruleOfItem();
    void rulePick_data();
    void rulePick();
    void search();
    void speakerShowsWhetherTheSoundExists();
    void voicePlaysOnArrival();
    void addTicksAvailableAndHidesTheSpeaker();
    void focusSelectsTheFirstCharacter_data();
    void focusSelectsTheFirstCharacter();
    void record_data();
    void record();
};

void tst_Words::rulesListFromTheRulesTable()
{
    Fixture f;
    {
        Sql sql = f.sql();
        // A rule without a definition must still be listed: NULL reads as empty text and the item
        // becomes "11, ".
        sql.run("INSERT INTO rules (Rule, Definition) VALUES (11, NULL)");
    }
    f.open();
    Sql sql = f.sql();
    // Read without ORDER BY, after the insert, so the count includes rule 11 and the first row is
    // compared with the first item in table order.
    const auto rules = sql.rows("SELECT Rule, Definition FROM rules");
    QCOMPARE(f.w->lists.lstRules->count(), rules.size());
    QCOMPARE(f.w->lists.lstRules->item(0)->text(),
             rules[0]["Rule"].toString() + ", " + rules[0]["Definition"].toString());
    QCOMPARE(f.ruleItem(11)->text(), QString("11, "));
    QVERIFY(!f.w->lists.chkVoice->isChecked());
    QCOMPARE(f.w->lists.chkVoice->text(), QString("Voice"));
    QCOMPARE(f.w->cmdRecord->text(), QString("&Record Word"));
    QCOMPARE(QApplication::focusWidget(), f.w->lists.txtSearch);
    QVERIFY(f.boxes.shown().isEmpty());
}

// The level box becomes "3" at the key that finds 7 or more characters.
void tst_Words::levelRuleAsAWordIsTyped_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("backspace");
    QTest::addColumn<QString>("level");
    QTest::newRow("6 letters") << "planet" << false << "";
    // The key handler sees the text before the key lands. The 7th key of "kitchen" finds 6
    // characters, so the level stays empty; the 8th key of "elephant" finds 7 and sets "3".
    QTest::newRow("7 letters") << "kitchen" << false << "";
    QTest::newRow("8 letters") << "elephant" << false << "3";
    // Backspace is a key like the others: it finds the 7 letters still there and sets "3",
    // although 6 remain afterwards.
    QTest::newRow("7 letters then Backspace") << "kitchen" << true << "3";
    QTest::newRow("6 letters then Backspace") << "planet" << true << "";
}

void tst_Words::levelRuleAsAWordIsTyped()
{
    QFETCH(QString, word);
    QFETCH(bool, backspace);
    QFETCH(QString, level);
    Fixture f;
    f.open();
    // Add starts a new record with an empty level box, so a "3" seen later comes from the typing.
    f.w->cmdAdd->click();
    QCOMPARE(QApplication::focusWidget(), f.w->ui.txtWord);
    QTest::keyClicks(f.w->ui.txtWord, word);
    if (backspace) QTest::keyClick(f.w->ui.txtWord, Qt::Key_Backspace);
    QCOMPARE(f.w->ui.txtWord->text(), backspace ? word.chopped(1) : word);
    QCOMPARE(f.w->ui.txtLevel->text(), level);
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_Words::keyOnALongWordWarnsAndLands()
{
    Fixture f;
    f.open();
    f.w->cmdAdd->click();
    QTest::keyClicks(f.w->ui.txtWord, "abcdefghijklmn");  // the 15th key finds 14
    QVERIFY(f.boxes.shown().isEmpty());
    // The warning does not swallow the key: the box ends up with 15 characters.
    QTest::keyClick(f.w->ui.txtWord, Qt::Key_O);
    QCOMPARE(f.prompts(), QStringList{kTooLong});
    QCOMPARE(f.boxes.shown()[0].title, QString("Fendaloy"));
    QCOMPARE(f.w->ui.txtWord->text(), QString("abcdefghijklmno"));
    // Update makes its own length check with its own message. The refused record stays in add
    // mode, so the typed word is not lost.
    f.w->cmdUpdate->click();
    QCOMPARE(f.prompts(), (QStringList{kTooLong, kValidate}));
    QCOMPARE(f.w->data()->EditMode(), int(RecordView::dbEditAdd));
}

void tst_Words::validateChecksTheLength_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("saved");
    // 13 and 14 letters mark the upper limit. At the lower end Update refuses the empty word and
    // accepts a single letter.
    QTest::newRow("13 letters") << "abcdefghijklm" << true;
    QTest::newRow("14 letters") << "abcdefghijklmn" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one letter") << "q" << true;
}

void tst_Words::validateChecksTheLength()
{
    QFETCH(QString, word);
    QFETCH(bool, saved);
    Fixture f;
    f.open();
    f.w->cmdAdd->click();
    // setText sends no key events, so neither the warning nor the level rule of the key handler
    // takes part, and the level has to be filled in here.
    f.w->ui.txtWord->setText(word);
    f.w->ui.txtLevel->setText("2");
    f.w->cmdUpdate->click();
    QCOMPARE(f.prompts(), saved ? QStringList{} : QStringList{kValidate});
    QCOMPARE(f.w->data()->EditMode(), int(saved ? RecordView::dbEditNone : RecordView::dbEditAdd));
    // After a refusal the focus is back in the word box, ready for the correction.
    if (!saved) QCOMPARE(QApplication::focusWidget(), f.w->ui.txtWord);
    Sql sql = f.sql();
    QCOMPARE(sql.value("SELECT COUNT(*) FROM words WHERE word = ?", {word}).toInt(), saved ? 1 : 0);
    // The test never ticks the box, so the 1 is what Add put into the new record.
    if (saved) QCOMPARE(sql.value("SELECT usable FROM words WHERE word = ?", {word}).toInt(), 1);
}

void tst_Words::ruleOfItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("rule");
    QTest::newRow("3") << "3, Misused ED" << 3;
    QTest::newRow("12") << "12, Vowel pairs" << 12;
    QTest::newRow("12 without definition") << "12, " << 12;
    QTest::newRow("one character") << "7" << 7;
    // No more than two digits count: "123, x" gives 12. Text without a number, like the empty item
    // below, gives 0.
    QTest::newRow("three digits read as two") << "123, x" << 12;
    QTest::newRow("empty") << "" << 0;
}

void tst_Words::ruleOfItem()
{
    QFETCH(QString, item);
    QFETCH(int, rule);
    QCOMPARE(frmWords::RuleOfItem(item), rule);
}

void tst_Words::rulePick_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("selected");  // the item was already selected
    QTest::addColumn<QStringList>("after");
    // The pick goes into the first free box and the boxes still empty become "0": "3", "", "" with
    // 5 gives 3, 5, 0.
    QTest::newRow("3, empty, empty and 5") << QStringList{"3", "", ""} << 5 << false << QStringList{"3", "5", "0"};
    // 5 is there already and is not placed a third time; the second box keeps its repeat of the
    // first.
    QTest::newRow("5, 5, 0 and 5: a repeat remains")
        << QStringList{"5", "5", "0"} << 5 << false << QStringList{"5", "5", "0"};
    QTest::newRow("2, 4, 6: nothing placed") << QStringList{"2", "4", "6"} << 1 << false << QStringList{"2", "4", "6"};
    QTest::newRow("all empty") << QStringList{"", "", ""} << 6 << false << QStringList{"6", "0", "0"};
    QTest::newRow("the same rule again") << QStringList{"6", "0", "0"} << 6 << false << QStringList{"6", "0", "0"};
    // Box 2 is free and takes the 2. Box 3 repeats the 4 of box 1 and is set to 0, so 4, 0, 4
    // becomes 4, 2, 0.
    QTest::newRow("1 equals 3") << QStringList{"4", "0", "4"} << 2 << false << QStringList{"4", "2", "0"};
    QTest::newRow("2 equals 3") << QStringList{"7", "1", "0"} << 1 << false << QStringList{"7", "1", "0"};
    // "ab" is no number, so box 1 counts as free and the pick replaces it.
    QTest::newRow("letters count as 0") << QStringList{"ab", "3", ""} << 2 << false << QStringList{"2", "3", "0"};
    // The rule picked for the last word, picked again for this one.
    QTest::newRow("already selected") << QStringList{"4", "0", "0"} << 3 << true << QStringList{"4", "3", "0"};
}

void tst_Words::rulePick()
{
    QFETCH(QStringList, before);
    QFETCH(int, pick);
    QFETCH(bool, selected);
    QFETCH(QStringList, after);
    Fixture f;
    f.open();
    QListWidgetItem* item = f.ruleItem(pick);
    QVERIFY(item);
    // Selects the item without a click, so the click below changes no selection and must still
    // place the rule. It comes before the boxes are filled, so that whatever selecting might write
    // there is overwritten.
    if (selected) f.w->lists.lstRules->setCurrentItem(item);
    QLineEdit* rule[3] = {f.w->ui.txtRule1, f.w->ui.txtRule2, f.w->ui.txtRule3};
    for (int i = 0; i < 3; ++i) rule[i]->setText(before[i]);
    // Item views take their mouse events on the viewport, and visualItemRect gives its rectangle
    // in viewport coordinates.
    QTest::mouseClick(f.w->lists.lstRules->viewport(), Qt::LeftButton, {},
                      f.w->lists.lstRules->visualItemRect(item).center());
    QStringList shown;
    for (QLineEdit* b : rule) shown << b->text();
    QCOMPARE(shown, after);
    // The boxes are bound: the pick is saved like typed text.
    const QString word = f.w->ui.txtWord->text();
    // Moving to the next record saves this one. The word was read beforehand, because the box
    // shows another record after the click.
    f.w->data()->nextButton()->click();
    Sql sql = f.sql();
    const auto row = sql.rows("SELECT rule1, rule2, rule3 FROM words WHERE word = ?", {word});
    if (!after.contains("ab")) {
        QCOMPARE(row[0]["rule1"].toString(), after[0]);
        QCOMPARE(row[0]["rule3"].toString(), after[2]);
    }
}

void tst_Words::search()
{
    Fixture f;
    f.open();
    Sql sql = f.sql();
    // Read in the alphabetical order the search view uses, so positions in this list can be
    // compared with the record numbers in the caption.
    const QStringList all = [&] {
        QStringList out;
        for (const auto& r : sql.rows("SELECT word FROM words ORDER BY word")) out << r["word"].toString();
        return out;
    }();
    QTest::keyClicks(f.w->lists.txtSearch, "ca");
    // The search sets a starting point and is no prefix filter: the view runs from the first word
    // not below "ca" to the end of the list. With 10 words, 3 of them below "ca", the caption says
    // "1 of 7".
    const auto from = std::find_if(all.begin(), all.end(), [](const QString& w) { return w >= "ca"; });
    QCOMPARE(f.w->ui.txtWord->text(), *from);
    QCOMPARE(f.w->data()->caption(), QString("words record 1 of %1").arg(all.end() - from));
    // One step away from the first hit, so that a view left alone can be told from one searched
    // again, which would be back on the first record.
    f.w->data()->nextButton()->click();
    QCOMPARE(f.w->ui.txtWord->text(), *(from + 1));

    // An apostrophe leaves the view as it is; taking it away searches again.
    QTest::keyClicks(f.w->lists.txtSearch, "'");
    QCOMPARE(f.w->ui.txtWord->text(), *(from + 1));
    QTest::keyClick(f.w->lists.txtSearch, Qt::Key_Backspace);
    QCOMPARE(f.w->ui.txtWord->text(), *from);

    // Past every word: an empty view, no move, no message.
    f.w->lists.txtSearch->setText("zzzz");
    QCOMPARE(f.w->ui.txtWord->text(), QString());
    QVERIFY(f.w->data()->Recordset()->Eof());
    // Empty: every word in alphabetical order.
    f.w->lists.txtSearch->clear();
    QCOMPARE(f.w->ui.txtWord->text(), all.first());
    QCOMPARE(f.w->data()->caption(), QString("words record 1 of %1").arg(all.size()));
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_Words::speakerShowsWhetherTheSoundExists()
{
    Fixture f;
    {
        Sql sql = f.sql();
        sql.run("DELETE FROM words");
        // Three words, of which just "ab" gets a sound. The one-letter "a" is visited after a word
        // without a sound and after one with it, and both times keeps the speaker as it was.
        sql.run("INSERT INTO words (word, level, usable) VALUES ('a', 1, 1), ('ab', 1, 1), ('cd', 1, 1)");
    }
    f.addSound("ab");
    f.open();
    QCOMPARE(f.w->ui.txtWord->text(), QString("a"));
    QVERIFY(!f.w->ui.picSpeaker->isVisible());  // the last row had no sound; "a" looks nothing up
    f.w->data()->nextButton()->click();
    QCOMPARE(f.w->ui.txtWord->text(), QString("ab"));
    QVERIFY(f.w->ui.picSpeaker->isVisible());
    QVERIFY(talvo::gSoundFound);
    f.w->data()->previousButton()->click();
    QVERIFY(f.w->ui.picSpeaker->isVisible());  // kept from "ab"
    // "cd" has two letters and so is looked up; with no file for it the speaker is hidden and the
    // flag cleared.
    f.w->data()->lastButton()->click();
    QVERIFY(!f.w->ui.picSpeaker->isVisible());
    QVERIFY(!talvo::gSoundFound);
}

void tst_Words::voicePlaysOnArrival()
{
    Fixture f;
    {
        Sql sql = f.sql();
        sql.run("DELETE FROM words");
        sql.run("INSERT INTO words (word, level, usable) VALUES ('ab', 1, 1), ('cd', 1, 1)");
    }
    f.addSound("ab");
    f.addSound("cd");
    QStringList played;
    // Keeps the bare file name and ignores the flags. It refers to the local list, so it is taken
    // off again at the end of the test.
    platform::WaveOut::setObserver([&](const QString& path, unsigned) { played << QFileInfo(path).fileName(); });
    f.open();
    // Voice starts unticked, so showing the first record plays nothing although "ab" has a sound.
    QVERIFY(played.isEmpty());
    f.w->lists.chkVoice->setChecked(true);
    f.w->data()->nextButton()->click();
    QCOMPARE(played, QStringList{"cd.wav"});
    f.w->lists.chkVoice->setChecked(false);
    // Back on "ab", which has a sound, yet the list does not grow: with Voice off, arriving at a
    // word is silent.
    f.w->data()->previousButton()->click();
    QCOMPARE(played, QStringList{"cd.wav"});
    // The speaker plays whatever Voice says.
    QTest::mouseClick(f.w->ui.picSpeaker, Qt::LeftButton);
    QCOMPARE(played, (QStringList{"cd.wav", "ab.wav"}));
    platform::WaveOut::setObserver({});
    platform::WaveOut::stop();
}

void tst_Words::addTicksAvailableAndHidesTheSpeaker()
{
    Fixture f;
    {
        Sql sql = f.sql();
        // With every stored word unusable, the tick seen after Add cannot have been carried over
        // from the record shown before.
        sql.run("UPDATE words SET usable = 0");
    }
    // Gives the first word a sound, so that the hidden speaker after Add is not just the result of
    // a missing file.
    f.addSound(f.sql().value("SELECT word FROM words ORDER BY rowid LIMIT 1").toString());
    f.open();
    f.w->data()->firstButton()->click();
    f.w->cmdAdd->click();
    QVERIFY(f.w->ui.chkUsable->isChecked());
    QVERIFY(!f.w->ui.picSpeaker->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.w->ui.txtWord);
    QTest::keyClicks(f.w->ui.txtWord, "zebra");
    f.w->cmdUpdate->click();
    QCOMPARE(f.sql().value("SELECT usable FROM words WHERE word = 'zebra'").toInt(), 1);
}

void tst_Words::focusSelectsTheFirstCharacter_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("selected");
    QTest::newRow("level") << "txtLevel" << "1";
    QTest::newRow("rule 2") << "txtRule2" << "1";
    QTest::newRow("rule 3") << "txtRule3" << "1";
    // Qt selects the whole text of a line edit reached by Tab. Rule 1 keeps that and shows "12";
    // the boxes with a handler cut it down to the first character.
    QTest::newRow("rule 1 has no handler") << "txtRule1" << "12";
}

void tst_Words::focusSelectsTheFirstCharacter()
{
    QFETCH(QString, boxName);
    QFETCH(QString, selected);
    Fixture f;
    f.open();
    auto* b = f.w->findChild<QLineEdit*>(boxName);
    b->setText(boxName == "txtLevel" ? "1" : "12");
    // Reached by Tab from the box before it, as staff reach it.
    QWidget* before = f.w->ui.txtWord;
    while (before->nextInFocusChain() != b) before = before->nextInFocusChain();
    // Focus given by a plain setFocus would not select the text as Tab does, so the neighbour gets
    // it and one Tab leads into the box.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(b->selectedText(), selected);
    QCOMPARE(b->selectionStart(), 0);
}

// Record: the sound file is made empty when missing, never touched when
// there (in any letter case), and the recorder gets it as its one argument.
void tst_Words::record_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("existing");  // the sound file already there
    QTest::addColumn<bool>("refused");
    QTest::newRow("new word") << "ship" << "" << false;
    QTest::newRow("existing file") << "ship" << "ship.wav" << false;
    QTest::newRow("existing file in other case") << "ship" << "SHIP.wav" << false;
    // The file already there decides the spelling: "Ship" is recorded into "ship.wav" and no
    // "Ship.wav" appears.
    QTest::newRow("word in other case") << "Ship" << "ship.wav" << false;
    // An empty word is not refused; its file is named just ".wav".
    QTest::newRow("empty box") << "" << "" << false;
    QTest::newRow("word with a blank") << "ice cream" << "" << false;
    // The recorder gets an absolute path, so a word that starts with a dash cannot be taken for an
    // option.
    QTest::newRow("dash first") << "-h" << "" << false;
    // From here on the names hold a path separator, two dots, a drive colon, a wildcard or a
    // control character. Each is refused before a file is made or the recorder is run.
    QTest::newRow("folder above") << "../ship" << "" << true;
    QTest::newRow("two dots") << "a..b" << "" << true;
    QTest::newRow("slash") << "sub/ship" << "" << true;
    QTest::newRow("backslash") << "sub\\ship" << "" << true;
    QTest::newRow("drive") << "c:ship" << "" << true;
    QTest::newRow("star") << "sh*p" << "" << true;
    QTest::newRow("control character") << "sh\tp" << "" << true;
}

void tst_Words::record()
{
    QFETCH(QString, word);
    QFETCH(QString, existing);
    QFETCH(bool, refused);
    Fixture f;
    // Lies in the data folder as well, but its name does not end in ".wav", so it stays out of the
    // listing of sounds below.
    const QString recorder = writeRecorder(f.folder.path());
    QSettings("Kestomar", "Kestomar").setValue("recorder/program", recorder);
    if (!existing.isEmpty()) {
        QFile e(f.folder.file(existing));
        QVERIFY(e.open(QIODevice::WriteOnly));
        // Recognisable content, read back at the end to show that Record left an existing file as
        // it was.
        e.write("RIFF kept");
    }
    f.open();
    f.w->data()->firstButton()->click();
    // Unticked first, so that the tick found later must come from Record, and its absence after a
    // refusal means something.
    f.w->ui.chkUsable->setChecked(false);
    f.w->ui.txtWord->setText(word);
    f.w->cmdRecord->click();
    // Removed straight after the click and ahead of the checks, so that a failing one does not
    // leave the setting behind.
    QSettings("Kestomar", "Kestomar").remove("recorder/program");
    // On Unix a name starting with a dot counts as hidden, so the ".wav" of the empty word is
    // listed only with QDir::Hidden.
    const QStringList sounds = QDir(f.folder.path()).entryList({"*.wav"}, QDir::Files | QDir::Hidden);
    if (refused) {
        QCOMPARE(f.boxes.shown().size(), 1);
        QVERIFY(f.boxes.shown()[0].prompt.contains(word));
        QVERIFY(!f.w->ui.chkUsable->isChecked());
        QCOMPARE(sounds, QStringList{});
        // Where "../ship" would have landed: beside the data folder, outside the listing above.
        QVERIFY(!QFile::exists(QDir(f.folder.path()).absoluteFilePath("../ship.wav")));
        QVERIFY(!QFile::exists(recorder + ".args"));
        return;
    }
    QVERIFY(f.boxes.shown().isEmpty());
    QVERIFY(f.w->ui.chkUsable->isChecked());
    // No second file beside one in other case: that one is recorded into.
    const QString file = f.folder.file(existing.isEmpty() ? word + ".wav" : existing);
    QCOMPARE(sounds, QStringList{QFileInfo(file).fileName()});
    // The recorder is a separate process and may still be running after the click, so its notes
    // are polled for. The one expected line also shows that it got a single argument.
    QTRY_COMPARE(linesOf(recorder + ".args"), QStringList{QFileInfo(file).absoluteFilePath()});
    QFile made(file);
    QVERIFY(made.open(QIODevice::ReadOnly));
    // A file made by Record is empty, since the script writes no sound; one that was there before
    // keeps its bytes.
    QCOMPARE(made.readAll(), existing.isEmpty() ? QByteArray() : QByteArray("RIFF kept"));
}

QTEST_MAIN(tst_Words)
#include "tst_words.moc"
