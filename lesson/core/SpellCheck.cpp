// The spelling-rule analyser. It runs once per rule number for every checked
// word, so it reads the texts in place and allocates nothing: positions count
// from 1, and a position outside a text reads as "no character" (-1), which
// equals no real character and no letter of a rule's pattern.
#include "lesson/core/SpellCheck.h"

#include "lesson/core/talvo_state.h"

#include <QChar>
#include <QStringView>

#include <algorithm>

namespace SpellCheck {

qint16 gRuleHits[101] = {};
QString gCheckWord;
QString gTypedWord;
qint16 gCheckWordLen = 0;
qint16 gLetterPos = 0;

namespace {

constexpr int kNoChar = -1;
constexpr int kFlagSlots = 16;
constexpr int kTooFarOff = 15;
constexpr int kNoRuleBroken = 99;

// One text, read by 1-based position; past either end there is no character.
struct Letters {
    const char16_t* p;
    qsizetype n;

    explicit Letters(const QString& s)
        : p(reinterpret_cast<const char16_t*>(s.constData())), n(s.size()) {}

    int at(qsizetype i) const { return (i >= 1 && i <= n) ? int(p[i - 1]) : kNoChar; }
    int last() const { return n > 0 ? int(p[n - 1]) : kNoChar; }
    // The pair starting at i equals a b (a one-character or empty pair never does).
    bool pairIs(qsizetype i, char16_t a, char16_t b) const { return at(i) == a && at(i + 1) == b; }
};

// The system's lower-case mapping, one character at a time; ASCII inline.
inline int lower(int u)
{
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
    return int(QChar::toLower(char32_t(u)));
}

inline void mark(int slot) { gRuleHits[slot] = 1; }

// The part of `s` from 1-based position `from` to its end equals `pattern`.
bool tailIs(const QString& s, qsizetype from, QStringView pattern)
{
    const qsizetype start = from - 1;
    if (start > s.size() || s.size() - start != pattern.size())
        return false;
    return QStringView(s).sliced(start) == pattern;
}

// The upper bound that the position loops take once, when they start.
inline int wordLen() { return gCheckWordLen; }

// Rules 7 to 10: wherever the correct word holds the pair (in any case), the
// typed word must hold it too, exactly.
void checkLetterPair(char16_t a, char16_t b)
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen();
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        if (lower(c.at(i)) == a && lower(c.at(i + 1)) == b && !t.pairIs(i, a, b))
            mark(7);
    }
}

}  // namespace

void ClearRuleHits()
{
    std::fill(gRuleHits, gRuleHits + kFlagSlots + 1, qint16(0));
    gRuleHits[0] = kFlagSlots;
}

int AnalyzeSpelling(const QString& correctWord, const QString& typedWord, short ruleNumber)
{
    ClearRuleHits();
    // Copied through temporaries so that passing the module's own copies in
    // works too; each copy is only a reference-count step.
    QString typed(typedWord), correct(correctWord);
    gTypedWord.swap(typed);
    gCheckWord.swap(correct);
    const qsizetype len = gCheckWord.size();
    gCheckWordLen = qint16(std::min<qsizetype>(len, 32767));

    // Typed letters beyond the end of the correct word never match, so only
    // the common positions need comparing.
    const Letters c(gCheckWord), t(gTypedWord);
    const qsizetype common = std::min(len, t.n);
    qsizetype count = 0;
    if (talvo::gLevel == 1) {
        for (qsizetype i = 1; i <= common; ++i)
            count += lower(t.at(i)) == lower(c.at(i));
    } else {
        for (qsizetype i = 1; i <= common; ++i)
            count += t.at(i) == c.at(i);
    }

    if (count == len)
        return 0;

    const double wrongShare = double(len - count) / double(len);
    if (wrongShare > 0.49) {
        gRuleHits[kTooFarOff] = 1;
        return kTooFarOff;
    }

    CheckRule(ruleNumber);
    for (int slot = 1; slot <= kFlagSlots; ++slot) {
        if (gRuleHits[slot] > 0)
            return slot;
    }
    return kNoRuleBroken;
}

void CheckRule(short ruleNumber)
{
    switch (ruleNumber) {
    case 0: gRuleHits[1] = 99; break;  // no rule: a near miss still reports slot 1
    case 1: CheckShortVowel(); break;
    case 2: CheckHardCK(); break;
    case 3: CheckSuffix(); break;
    case 4: CheckFinalE(); break;
    case 5: CheckLetterReversal(); break;
    case 6: CheckIE(); break;
    case 7: CheckSH(); break;
    case 8: CheckST(); break;
    case 9: CheckTH(); break;
    case 10: CheckTR(); break;
    case 12: CheckVowelPair(); break;
    case 13: CheckDoubleConsonant(); break;
    default: break;  // 11 and unknown numbers have no check
    }
}

void CheckShortVowel()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen();
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        const int lc = lower(c.at(i));
        if (lc == 'a' || lc == 'e' || lc == 'i' || lc == 'u' || lc == 'o') {
            if (c.at(i) != t.at(i)) {
                mark(1);
                return;
            }
        }
    }
}

void CheckHardCK()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen();
    for (int pos = 1; pos <= len; ++pos) {
        const int ci = c.at(pos), ti = t.at(pos);
        if ((ci == 'k' && ti == 'c') || (ci == 'c' && ti == 'k'))
            mark(2);
    }
}

void CheckSuffix()
{
    const QString& c = gCheckWord;
    const QString& t = gTypedWord;
    if (t.endsWith(u"ed") && !tailIs(c, 2, u"ed"))
        mark(3);
    if (t.endsWith(u"er") && !tailIs(c, 2, u"er"))
        mark(3);
    if (t.endsWith(u"ing") && !tailIs(c, 3, u"ing"))
        mark(3);
    if (t.size() > 4 && t.endsWith(u"ion") && !tailIs(c, 3, u"ion"))
        mark(3);
}

void CheckFinalE()
{
    const int last = Letters(gCheckWord).last();
    if ((last == 'e' || last == 'y') && Letters(gTypedWord).last() != last)
        mark(4);
}

void CheckLetterReversal()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen();
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        const int lc = lower(c.at(i)), ti = t.at(i);
        if ((lc == 'p' && ti == 'q') || (lc == 'q' && ti == 'p') || (lc == 'd' && ti == 'b')
            || (lc == 'b' && ti == 'd'))
            mark(5);
    }
}

void CheckIE()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen();
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        const int lc = lower(c.at(i));
        if ((lc == 'i' || lc == 'e') && t.at(i) != lc)
            mark(6);
    }
}

void CheckSH() { checkLetterPair(u's', u'h'); }
void CheckST() { checkLetterPair(u's', u't'); }
void CheckTH() { checkLetterPair(u't', u'h'); }
void CheckTR() { checkLetterPair(u't', u'r'); }

void CheckVowelPair()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen() - 1;
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        const int a = lower(c.at(i)), b = lower(c.at(i + 1));
        bool broken = false;
        if (a == 'a' && b == 'i')
            broken = t.pairIs(i, u'i', u'a');
        else if (a == 'e' && b == 'e')
            broken = t.pairIs(i, u'e', u'a');
        else if (a == 'o' && b == 'a')
            broken = t.pairIs(i, u'a', u'o') || t.pairIs(i, u'o', u'o');
        else if (a == 'e' && b == 'a')
            broken = t.pairIs(i, u'e', u'e');
        else if (a == 'o' && b == 'u')
            broken = !t.pairIs(i, u'o', u'u');
        if (broken)
            mark(12);
    }
}

void CheckDoubleConsonant()
{
    const Letters c(gCheckWord), t(gTypedWord);
    const int len = wordLen() - 1;
    for (int i = 1; i <= len; ++i) {
        gLetterPos = qint16(i);
        const int a = lower(c.at(i));
        if (a == lower(c.at(i + 1)) && (a == 'c' || a == 'l' || a == 's' || a == 'n' || a == 'p')
            && !t.pairIs(i, char16_t(a), char16_t(a)))
            mark(12);
    }
}

}  // namespace SpellCheck
