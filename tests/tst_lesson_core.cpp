// The lesson arithmetic without a window: score, hint limit, praise, rule
// inference, the rule comment and where a list resumes.
#include "lesson/core/lesson_comment.h"
#include "lesson/core/lesson_rules.h"
#include "lesson/core/lesson_score.h"

#include <QtTest>

using namespace lesson;

// Checks the lesson's plain functions against tables of inputs and expected results. A slot ending
// in _data fills a table, and Qt Test then runs the slot of the same base name once per row, where
// QFETCH reads the columns by name, so column names and types must match in both. The slots share
// no state, so their order does not matter. Enum results travel through the tables as int and are
// cast back for comparison on the same terms.
class tst_lesson_core : public QObject {
    Q_OBJECT
private slots:
    void score_data();
    void score();
    void hintLimit_data();
    void hintLimit();
    void praise_data();
    void praise();
    void inferRules_data();
    void inferRules();
    void ruleText_data();
    void ruleText();
    void ruleComment_data();
    void ruleComment();
    void resume_data();
    void resume();
    void stoppedPosition();
};

void tst_lesson_core::score_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("expected");  // -1: no score
    // The quotient's double rounding decides these two.
    QTest::newRow("23 of 40") << 23 << 17 << 57;
    // 109 of 200 is 54.5 on paper, which half-to-even would turn into 54; 55 is expected because
    // the quotient is rounded as a double before it is scaled to a percentage. A pure integer
    // calculation would break this row.
    QTest::newRow("109 of 200") << 109 << 91 << 55;
    // Halves go to the even neighbour.
    QTest::newRow("1 of 8") << 1 << 7 << 12;
    // 12.5 goes down to 12 while 37.5 goes up to 38. Together the two rows rule out both plain
    // half-up (13) and half-down (37).
    QTest::newRow("3 of 8") << 3 << 5 << 38;
    QTest::newRow("2 of 3") << 2 << 1 << 67;
    QTest::newRow("7 of 8") << 7 << 1 << 88;
    QTest::newRow("3 of 4") << 3 << 1 << 75;
    QTest::newRow("all right") << 5 << 0 << 100;
    QTest::newRow("all wrong") << 0 << 4 << 0;
    QTest::newRow("nothing answered") << 0 << 0 << -1;
}

void tst_lesson_core::score()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, expected);
    const std::optional<int> s = Score(right, wrong);
    // The -1 in the table stands for an empty optional, so "all wrong" must give a real score of 0
    // while "nothing answered" must give none. The test below keeps an empty optional from being
    // dereferenced.
    QCOMPARE(s.has_value(), expected >= 0);
    if (s) QCOMPARE(*s, expected);
}

void tst_lesson_core::hintLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("limit");
    const int table[] = {0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6};
    // The table starts at length 1, hence the index l - 1: five letters read table[4], which
    // allows 2 hints.
    for (int l = 1; l <= 13; ++l) QTest::addRow("%d letters", l) << l << table[l - 1];
}

void tst_lesson_core::hintLimit()
{
    QFETCH(int, length);
    QFETCH(int, limit);
    QCOMPARE(HintLimit(length), limit);
    // The limit itself still counts: a word of three letters allows 2 hints and refuses 3.
    QVERIFY(HintsAllowCount(limit, length));
    QVERIFY(!HintsAllowCount(limit + 1, length));
}

void tst_lesson_core::praise_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("then");
    const int none = int(PraiseThen::Nothing), off = int(PraiseThen::ClockOffAndWait), on = int(PraiseThen::ClockOn);
    for (int c : {1, 3, 7, 13, 17}) QTest::addRow("%d", c) << c << QString() << none;
    // 10 and 30 are multiples of 5 too but expect this sound, and 45 is a multiple of 9 but
    // expects the sound for 5. The rows thereby fix the precedence: 2 before 5, and 5 before 9.
    for (int c : {2, 10, 30}) QTest::addRow("%d", c) << c << "defaultg" << off;
    for (int c : {5, 15, 45}) QTest::addRow("%d", c) << c << "greatspe" << on;
    for (int c : {9, 27, 63}) QTest::addRow("%d", c) << c << "Fantast" << none;
    for (int c : {11, 33, 77}) QTest::addRow("%d", c) << c << "yougotth" << none;
}

void tst_lesson_core::praise()
{
    QFETCH(int, count);
    QFETCH(QString, sound);
    QFETCH(int, then);
    const Praise p = PraiseFor(count);
    QCOMPARE(p.sound, sound);
    QCOMPARE(int(p.then), then);
}

void tst_lesson_core::inferRules_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    const QStringList none{"0", "0", "0"};
    QTest::newRow("cat") << "cat" << none << QStringList{"1", "2", "0"};
    // A capital first letter still yields rule 2, whereas the upper-case words further down,
    // JUMPED and MAKE, infer nothing.
    QTest::newRow("Kit") << "Kit" << none << QStringList{"1", "2", "0"};
    QTest::newRow("dog") << "dog" << none << QStringList{"1", "0", "0"};
    QTest::newRow("make") << "make" << none << QStringList{"4", "0", "0"};
    QTest::newRow("jumping") << "jumping" << none << QStringList{"3", "0", "0"};
    QTest::newRow("boxes") << "boxes" << none << QStringList{"3", "0", "0"};
    QTest::newRow("jumped") << "jumped" << none << QStringList{"3", "0", "0"};
    QTest::newRow("JUMPED") << "JUMPED" << none << none;
    QTest::newRow("MAKE") << "MAKE" << none << none;
    QTest::newRow("to") << "to" << none << none;
    QTest::newRow("a") << "a" << none << none;
    QTest::newRow("zoom") << "zoom" << none << none;
    // One stored rule in any slot switches inference off for the whole word: rule1 stays "0" here
    // although plain "cat" would get "1".
    QTest::newRow("own rule2 kept") << "cat" << QStringList{"0", "5", "0"} << QStringList{"0", "5", "0"};
    QTest::newRow("own rule3 kept") << "make" << QStringList{"0", "0", "11"} << QStringList{"0", "0", "11"};
}

void tst_lesson_core::inferRules()
{
    QFETCH(QString, word);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    const WordRules r = InferRules(word, {stored[0], stored[1], stored[2]});
    // The inner parentheses keep the commas of the braced list from being read as extra macro
    // arguments.
    QCOMPARE((QStringList{r.rule1, r.rule2, r.rule3}), expected);
}

void tst_lesson_core::ruleText_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("none");
    QTest::newRow("null") << QVariant() << "0" << true;
    QTest::newRow("empty text") << QVariant(QString()) << "0" << true;
    QTest::newRow("zero") << QVariant(0) << "0" << true;
    QTest::newRow("five") << QVariant(5) << "5" << false;
    QTest::newRow("thirteen as text") << QVariant(QStringLiteral("13")) << "13" << false;
}

void tst_lesson_core::ruleText()
{
    QFETCH(QVariant, field);
    QFETCH(QString, text);
    QFETCH(bool, none);
    QCOMPARE(RuleText(field), text);
    // RuleIsNone gets the normalised text, not the raw field, so null, empty text and the number 0
    // all reach it as "0".
    QCOMPARE(RuleIsNone(RuleText(field)), none);
}

using Pass = QPair<int, QVariant>;  // result, definition (null: no rules row)
// Registers the list so that it can travel through a QVariant column. The alias is needed because
// the comma in the pair type would split the macro's argument.
Q_DECLARE_METATYPE(QList<Pass>)

void tst_lesson_core::ruleComment_data()
{
    QTest::addColumn<QList<Pass>>("passes");  // results of passes 1, 2, 3 (0: right, -1: pass not run)
    QTest::addColumn<QString>("expected");
    const QVariant d1 = QStringLiteral("Short vowel"), d3 = QStringLiteral("ED ING"), d4 = QStringLiteral("Silent E");
    QTest::newRow("pass 1 finds 3") << QList<Pass>{{3, d3}} << "3 - ED ING, ";
    QTest::newRow("1 then 3") << QList<Pass>{{1, d1}, {3, d3}} << "1 - Short vowel, 3 - ED ING";
    // Each pass has its own format: the first ends in a comma and a blank, the second adds none,
    // and the third puts its number straight before the definition, without a dash.
    QTest::newRow("1, 3 and 4") << QList<Pass>{{1, d1}, {3, d3}, {4, d4}} << "1 - Short vowel, 3 - ED ING , 4Silent E";
    QTest::newRow("99 then 3") << QList<Pass>{{99, {}}, {3, d3}} << "3 - ED ING";
    QTest::newRow("15 without a row") << QList<Pass>{{15, {}}} << "15 - Rule definition not setup yet , ";
    QTest::newRow("pass 2 without a row") << QList<Pass>{{1, d1}, {6, {}}} << "1 - Short vowel, 6 - ";
    QTest::newRow("pass 3 without a row") << QList<Pass>{{1, d1}, {99, {}}, {7, {}}} << "1 - Short vowel,  , 7";
    // A rules row with an empty definition is not a missing row: the number appears with nothing
    // after it, instead of the "not setup yet" text of rule 15 above.
    QTest::newRow("empty definition") << QList<Pass>{{12, QString()}} << "12 - , ";
    QTest::newRow("no rule found") << QList<Pass>{{99, {}}, {99, {}}} << "99 - No rule definition broken ";
    QTest::newRow("right") << QList<Pass>{{0, {}}} << "";
}

void tst_lesson_core::ruleComment()
{
    QFETCH(QList<Pass>, passes);
    QFETCH(QString, expected);
    RuleComment c;
    bool misspelt = false, found = false;
    for (int i = 0; i < passes.size(); ++i) {
        const int result = passes[i].first;
        if (result != 0) misspelt = true;
        if (RuleComment::IsRuleResult(result)) found = true;
        const QVariant& d = passes[i].second;
        // Only a variant without any type means that no rules row exists. One that holds a null
        // string must arrive as a present but empty definition, so isNull() alone would not do.
        c.addPass(i + 1, result, d.isNull() && !d.metaType().isValid() ? std::nullopt : std::optional<QString>(d.toString()));
    }
    c.finish(misspelt, found);
    QCOMPARE(c.text(), expected);
}

void tst_lesson_core::resume_data()
{
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");
    QTest::newRow("new row") << QVariant(1) << 10 << int(Resume::Forward);
    QTest::newRow("one before the end") << QVariant(9) << 10 << int(Resume::Forward);
    QTest::newRow("at the end") << QVariant(10) << 10 << int(Resume::Restart);
    QTest::newRow("past the end") << QVariant(14) << 10 << int(Resume::Restart);
    // Position 1 already reaches the end of a list of one, so the position of a new row restarts
    // here instead of going forward.
    QTest::newRow("list of one") << QVariant(1) << 1 << int(Resume::Restart);
    QTest::newRow("zero") << QVariant(0) << 10 << int(Resume::First);
    QTest::newRow("below zero") << QVariant(-3) << 10 << int(Resume::First);
    QTest::newRow("empty") << QVariant() << 10 << int(Resume::First);
}

void tst_lesson_core::resume()
{
    QFETCH(QVariant, position);
    QFETCH(int, size);
    QFETCH(int, expected);
    QCOMPARE(int(ResumeFor(position, size)), expected);
}

// A skipped word moves the position on just as an answered one does: 5 + 3 + 1 + 2 = 11.
void tst_lesson_core::stoppedPosition()
{
    // 3 right, 1 wrong, 2 skipped on a stored 5.
    QCOMPARE(StoppedPosition(5, 3, 1, 2), 11);
}

QTEST_APPLESS_MAIN(tst_lesson_core)
#include "tst_lesson_core.moc"
