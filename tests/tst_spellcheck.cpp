// The spelling-rule analyser against a table of answers, at the levels they
// name, plus the module state it leaves behind.
#include "lesson/core/SpellCheck.h"
#include "lesson/core/talvo_state.h"

#include <QTest>

// The table rows run through analyze(), while the other tests read the module's global words and
// rule slots directly. Those globals outlive a call, so a test that reads the slots must first
// clear them or run an analysis.
class tst_spellcheck : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a level set by analyze()
    // does not reach the next test. Tests that set no level themselves count on 2, which compares
    // case exactly.
    void init() { talvo::gLevel = 2; }
    void cleanupTestCase() { talvo::gLevel = 0; }

    void analyze_data();
    void analyze();
    void moduleStateAfterAnalysis();
    void flagsDoNotCarryOver();
    void clearRuleHitsLeavesUnusedSlots();
    void ruleZeroSetsSlotOneTo99();
    void ownCopiesAsArguments();
};

void tst_spellcheck::analyze_data()
{
    QTest::addColumn<short>("level");
    QTest::addColumn<short>("rule");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");

    // A test row's stream operator insists on the column's exact type, so a bare 2 would arrive as
    // int and not fit a short column. These parameters convert the literals first.
    auto row = [](const char* name, short level, short rule, const QString& correct,
                  const QString& typed, int result) {
        QTest::newRow(name) << level << rule << correct << typed << result;
    };

    // How many letters match decides right, too far off or near miss.
    row("empty typed", 2, 0, "cat", "", 15);
    row("one letter wrong", 2, 0, "a", "b", 15);
    row("one letter missing", 2, 1, "a", "", 15);
    row("two letters, one wrong", 2, 1, "at", "it", 15);
    row("four letters, two wrong", 2, 0, "frog", "flag", 15);
    row("four letters, one wrong", 2, 0, "frog", "flog", 1);
    row("three letters, one wrong", 2, 0, "cat", "cut", 1);
    row("typed longer is right", 2, 0, "cat", "cats", 0);
    // Two of three letters match, which is near enough. Rule 0 answers 1, while rule 1 in the next
    // row answers 99 because the vowel was kept.
    row("typed shorter is near miss", 2, 0, "cat", "ca", 1);
    row("typed shorter, vowel kept", 2, 1, "cat", "ca", 99);
    row("level 1 ignores case", 1, 0, "cat", "CAT", 0);
    row("level 2 exact case", 2, 0, "cat", "Cat", 1);
    row("level 3 exact case", 3, 0, "cat", "Cat", 1);
    row("level 4 exact case", 4, 0, "cat", "Cat", 1);
    row("level 0 exact case", 0, 0, "cat", "Cat", 1);
    row("empty correct", 2, 3, "", "dog", 0);
    row("both empty", 1, 0, "", "", 0);
    row("typed NUL past the end", 2, 0, "ab", QString("ab") + QChar(0), 0);
    // Here 51 of 100 letters match and the word is a near miss; with 50 it is too far off. In the
    // row with 51 letters, 26 matches are 50.98 percent and still give 15, so a bare majority is
    // not enough.
    row("49 of 100 wrong", 2, 0, QString(100, 'm'), QString(49, 'x') + QString(51, 'm'), 1);
    row("50 of 100 wrong", 2, 0, QString(100, 'm'), QString(50, 'x') + QString(50, 'm'), 15);
    row("25 of 51 wrong", 2, 0, QString(51, 'm'), QString(25, 'x') + QString(26, 'm'), 15);

    // Rule numbers without a check.
    row("rule 11", 2, 11, "cat", "cot", 99);
    row("rule 14", 2, 14, "cat", "cot", 99);
    row("rule 15", 2, 15, "cat", "cot", 99);
    row("rule -1", 2, -1, "cat", "cot", 99);
    row("rule 100", 2, 100, "cat", "cot", 99);
    row("rule 32767", 2, 32767, "cat", "cot", 99);
    // The same rule number gives 0 once the words match, so 99 marks a near miss for which the
    // chosen rule found nothing.
    row("rule 11 right", 2, 11, "cat", "cat", 0);

    // One near miss per rule.
    row("1 cat cot", 2, 1, "cat", "cot", 1);
    row("2 cat kat", 2, 2, "cat", "kat", 2);
    row("3 played plaied", 2, 3, "played", "plaied", 3);
    row("3 bed ged", 2, 3, "bed", "ged", 99);
    row("4 bike bika", 2, 4, "bike", "bika", 4);
    row("4 baby babi", 2, 4, "baby", "babi", 4);
    row("5 bad dad", 2, 5, "bad", "dad", 5);
    row("6 piece peice", 2, 6, "piece", "peice", 6);
    row("7 ship chip", 2, 7, "ship", "chip", 7);
    // Rules 7 to 10 look for different pairs but share the answer 7. Here st was typed as sd.
    row("8 stops sdops", 2, 8, "stops", "sdops", 7);
    row("9 thin fhin", 2, 9, "thin", "fhin", 7);
    row("10 tree tlee", 2, 10, "tree", "tlee", 7);
    row("12 train trian", 2, 12, "train", "trian", 12);
    row("12 house huose", 2, 12, "house", "huose", 12);
    // Rule 13 shares the answer 12 with rule 12, so the result alone does not tell double
    // consonants from vowel pairs.
    row("13 bell belt", 2, 13, "bell", "belt", 12);

    // Short vowel: the vowel itself compares exactly, even at level 1.
    row("1 vowel case at level 1", 1, 1, "cats", "cAtz", 1);
    row("1 consonant wrong only", 2, 1, "cat", "cap", 99);
    // Three of four letters match. The final e has no typed letter opposite it, and a missing
    // vowel counts as a wrong one.
    row("1 vowel past the typed end", 2, 1, "pale", "pal", 1);
    row("1 y is no vowel", 2, 1, "gym", "gum", 99);
    row("1 capital vowel in correct", 2, 1, "Apple", "apple", 1);

    // Hard C/K: only small letters of the correct word are examined.
    row("2 capital C not examined", 1, 2, "Cat", "kat", 99);
    // A small k typed for c gives 2, but a capital K does not, even at level 1, where the match
    // count ignores case.
    row("2 capital K typed", 1, 2, "cat", "Kat", 99);
    row("2 k typed as c", 2, 2, "kite", "cite", 2);
    row("2 swapped ck", 2, 2, "ducks", "dukcs", 2);

    // Suffix: compares from the second or third letter of the correct word.
    row("3 ed, four-letter word", 2, 3, "need", "nied", 3);
    // The typed word's ending starts the check: bee has no ed, but bed has. From the second letter
    // on, ee differs from ed, which gives 3.
    row("3 ed, three-letter word without ed", 2, 3, "bee", "bed", 3);
    row("3 er, three-letter word", 2, 3, "her", "ser", 99);
    row("3 er, longer word", 2, 3, "paper", "pamer", 3);
    // What matters is where the ending begins. In thing, ing begins at the third letter and the
    // row expects 99; in sing it begins at the second and the row expects 3, although both typed
    // words keep ing.
    row("3 ing, five-letter word", 2, 3, "thing", "shing", 99);
    row("3 ing, four-letter word", 2, 3, "sing", "ring", 3);
    row("3 ing, longer word", 2, 3, "jumping", "jumbing", 3);
    row("3 ion, longer word", 2, 3, "lotion", "lodion", 3);
    row("3 ion, five-letter word", 2, 3, "onion", "anion", 99);
    // The typed word ends in ion but has only four letters, so nothing is reported; avion in the
    // next row has five and gives 3.
    row("3 ion, typed four letters", 2, 3, "lian", "lion", 99);
    row("3 ion, typed five letters", 2, 3, "avian", "avion", 3);
    // Four of six letters match, so this is a near miss, but the typed word does not end in small
    // ed and the check does not start.
    row("3 ED capitals", 2, 3, "walked", "walkED", 99);
    row("3 ED capitals at level 1", 1, 3, "played", "plaiED", 99);

    // Final E or Y.
    row("4 final e missing", 2, 4, "bike", "bik", 4);
    row("4 capital E typed", 2, 4, "bike", "bikE", 4);
    row("4 capital E typed at level 1", 1, 4, "bike", "bikE", 0);
    // Rule 4 looks at the last typed letter, not the one at the same position: x stands fourth,
    // where bike has its e, yet the typed word ends in e.
    row("4 last typed letter is e", 2, 4, "bike", "bikxe", 99);
    row("4 final e kept", 2, 4, "cake", "coke", 99);
    row("4 capital E not examined", 2, 4, "BIKE", "BIKA", 99);
    row("4 final y kept", 2, 4, "happy", "hoppy", 99);
    row("4 other final letter", 2, 4, "hat", "hot", 99);

    // Letter reversal: correct word lower-cased, typed letter exact.
    row("5 capital B in correct", 1, 5, "Bad", "dad", 5);
    row("5 capital D typed", 1, 5, "bad", "Dad", 99);
    row("5 q typed as p", 2, 5, "quit", "puit", 5);
    row("5 p typed as q", 2, 5, "pen", "qen", 5);

    // I before E: typed letter exact.
    row("6 level 1 capital I", 1, 6, "field", "fIelt", 6);
    row("6 level 1 small i", 1, 6, "field", "fielt", 99);
    row("6 capital I in correct", 2, 6, "fIeld", "field", 99);
    row("6 e past the typed end", 2, 6, "pie", "pi", 6);
    // The letters count singly: bike has no ie pair, yet a typed for its e is a hit.
    row("6 e without i", 2, 6, "bike", "bika", 6);

    // Letter pairs: at the last position a pair is one letter.
    row("7 pair broken at the end", 2, 7, "fish", "fisk", 7);
    row("7 typed pair cut short", 2, 7, "fish", "fis", 7);
    row("9 typed pair cut short", 2, 9, "bath", "bat", 7);
    row("10 pair kept", 2, 10, "tree", "trea", 99);
    row("7 correct word ends inside pair", 2, 7, "bas", "bosh", 99);
    row("7 capital pair in correct", 2, 7, "SHIP", "CHIP", 7);
    // SH is typed just as in the correct word and only the Q is wrong, yet 7 is expected: capitals
    // are recognised as a pair in the correct word but do not match when typed.
    row("7 capital pair typed", 2, 7, "SHIP", "SHIQ", 7);
    row("7 ship chip under rule 8", 2, 8, "ship", "chip", 99);
    // The correct word's pair decides which rule applies. Stop contains st, which rule 8 examines,
    // so the same slip gives 99 here and 7 in the next row.
    row("7 stop shop", 2, 7, "stop", "shop", 99);
    row("8 stop shop", 2, 8, "stop", "shop", 7);

    // Vowel pairs.
    row("12 oa as oo", 2, 12, "boat", "boot", 12);
    row("12 oa as ao", 2, 12, "goats", "gaots", 12);
    row("12 ee as ea", 2, 12, "feet", "feat", 12);
    row("12 ea as ee", 2, 12, "meat", "meet", 12);
    // For this pair only certain wrong spellings count: ai typed as ia gives 12, as ei 99. The ou
    // rows below accept any change.
    row("12 ai as ei", 2, 12, "rain", "rein", 99);
    row("12 ou as anything", 2, 12, "cloud", "clowd", 12);
    row("12 ou at the end", 2, 12, "you", "yoo", 12);
    row("12 ou cut short", 2, 12, "you", "yo", 12);
    row("12 ou typed in capitals", 2, 12, "house", "hOUse", 12);
    row("12 oa as ea", 2, 12, "boat", "beat", 99);
    row("12 capital pair typed", 2, 12, "TRAIN", "TRIAN", 99);

    // Double consonants.
    row("13 capital pair in correct", 1, 13, "BELL", "belt", 12);
    // At level 2 no small letter matches a capital, so the word is too far off before rule 13
    // matters.
    row("13 capital pair at level 2", 2, 13, "BELL", "belt", 15);
    row("13 typed pair cut short", 2, 13, "kiss", "kis", 12);
    row("13 capital in typed pair", 2, 13, "bells", "beLls", 12);
    row("13 pair kept", 2, 13, "miss", "mess", 99);

    // Letters beyond ASCII.
    row("accented, level 1", 1, 0, QString::fromUtf8("école"), QString::fromUtf8("ÉCOLE"), 0);
    row("accent dropped, rule 0", 2, 0, QString::fromUtf8("café"), "cafe", 1);
    row("accent dropped, rule 1", 2, 1, QString::fromUtf8("café"), "cafe", 99);
    // The comparison goes by position: s, t, r and a match, then ß meets s and e meets s. Four of
    // six is a near miss.
    row("sharp s", 2, 0, QString::fromUtf8("straße"), "strasse", 1);

    // Long texts.
    row("1000 letters, last wrong", 2, 1, QString(1000, 'a'), QString(999, 'a') + 'b', 1);
    row("typed 1000 letters", 2, 7, "cat", "cat" + QString(997, 'x'), 0);
    row("1000 letters, nothing typed", 2, 13, QString(1000, 'l'), "", 15);
}

void tst_spellcheck::analyze()
{
    QFETCH(short, level);
    QFETCH(short, rule);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(int, result);

    // This must follow init(), which has just set the level to 2 for this row.
    talvo::gLevel = level;
    QCOMPARE(SpellCheck::AnalyzeSpelling(correct, typed, rule), result);
}

void tst_spellcheck::moduleStateAfterAnalysis()
{
    QCOMPARE(SpellCheck::AnalyzeSpelling("piece", "peice", 6), 6);
    QCOMPARE(SpellCheck::gCheckWord, QString("piece"));
    QCOMPARE(SpellCheck::gTypedWord, QString("peice"));
    QCOMPARE(SpellCheck::gCheckWordLen, qint16(5));
    QCOMPARE(SpellCheck::gRuleHits[0], qint16(16));
    // Slot 0 holds the count of rule slots, so the loop starts at 1. Only the slot of the rule
    // that was hit may be set.
    for (int slot = 1; slot <= 16; ++slot)
        QCOMPARE(SpellCheck::gRuleHits[slot], qint16(slot == 6 ? 1 : 0));

    QCOMPARE(SpellCheck::AnalyzeSpelling("cat", "dog", 1), 15);
    QCOMPARE(SpellCheck::gRuleHits[15], qint16(1));
    QCOMPARE(SpellCheck::gRuleHits[1], qint16(0));  // too far off: no rule is checked
}

// Rule 11 sets no flag of its own, so a hit left over from the call before would show up as 2 or
// 15 in place of 99.
void tst_spellcheck::flagsDoNotCarryOver()
{
    QCOMPARE(SpellCheck::AnalyzeSpelling("cat", "kat", 2), 2);
    QCOMPARE(SpellCheck::AnalyzeSpelling("cat", "kat", 11), 99);
    QCOMPARE(SpellCheck::AnalyzeSpelling("cat", "xyz", 2), 15);
    QCOMPARE(SpellCheck::AnalyzeSpelling("cat", "kat", 11), 99);
}

void tst_spellcheck::clearRuleHitsLeavesUnusedSlots()
{
    // The value 7 is a marker: slots 1 to 16 must lose it, while slots 17 to 100 must still hold
    // it afterwards.
    std::fill(std::begin(SpellCheck::gRuleHits), std::end(SpellCheck::gRuleHits), qint16(7));
    SpellCheck::ClearRuleHits();
    QCOMPARE(SpellCheck::gRuleHits[0], qint16(16));
    for (int slot = 1; slot <= 16; ++slot)
        QCOMPARE(SpellCheck::gRuleHits[slot], qint16(0));
    for (int slot = 17; slot <= 100; ++slot)
        QCOMPARE(SpellCheck::gRuleHits[slot], qint16(7));
}

void tst_spellcheck::ruleZeroSetsSlotOneTo99()
{
    // CheckRule() is called on its own here, so the slots are cleared first to drop what earlier
    // tests left.
    SpellCheck::ClearRuleHits();
    SpellCheck::CheckRule(0);
    QCOMPARE(SpellCheck::gRuleHits[1], qint16(99));
}

// If the arguments are references to the module's own strings, storing the first would overwrite
// the second: both words would become "kat" and the result 0. The expected 2 needs both values
// kept until they are stored.
void tst_spellcheck::ownCopiesAsArguments()
{
    SpellCheck::AnalyzeSpelling("cat", "kat", 2);
    // The module's copies handed back in swapped: correct "kat", typed "cat".
    QCOMPARE(SpellCheck::AnalyzeSpelling(SpellCheck::gTypedWord, SpellCheck::gCheckWord, 2), 2);
    QCOMPARE(SpellCheck::gCheckWord, QString("kat"));
    QCOMPARE(SpellCheck::gTypedWord, QString("cat"));
}

QTEST_APPLESS_MAIN(tst_spellcheck)
#include "tst_spellcheck.moc"
