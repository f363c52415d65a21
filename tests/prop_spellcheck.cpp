// Random answers through the analyser, built with AddressSanitizer and
// UndefinedBehaviorSanitizer. Every text handed in lives in a heap buffer of
// exactly its own length (no terminator, no spare capacity), so a read one
// character past either end is caught. Each answer is also judged by a slow,
// literal model of the rules written with substring operations; both must
// agree on the result and on every flag slot.
#include "lesson/core/SpellCheck.h"
#include "lesson/core/talvo_state.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <memory>

namespace {

// ---- the literal model ------------------------------------------------------

// Substring from 1-based position `from`, at most `n` characters; empty past the end.
QString mid(const QString& s, qsizetype from, qsizetype n = -1)
{
    // Keeps positions outside the text from reaching QString::mid. At the end a pair shrinks to
    // one letter: mid("ship", 4, 2) is "p".
    if (from < 1 || from > s.size())
        return QString();
    return s.mid(from - 1, n);
}

// Works letter by letter so that the length never changes; QString::toLower() can turn one
// character into two, which would shift the positions being compared.
QString lcase(const QString& s)
{
    QString out = s;
    for (QChar& ch : out)
        ch = ch.toLower();
    return out;
}

using Slots = std::array<int, 17>;

// Sets the flags of one rule. The slot is not always the rule's number: rules 7 to 10 share slot
// 7, and 12 and 13 share slot 12. Unknown rules set nothing.
void modelRule(const QString& c, const QString& t, short rule, Slots& hit)
{
    const qsizetype len = std::min<qsizetype>(c.size(), 32767);
    // Only the correct word is put in lower case, so a typed "SH" does not satisfy "sh". With
    // "ship" and "sip", position 1 compares "sh" with "si" and sets slot 7.
    auto pairRule = [&](const QString& pair) {
        for (qsizetype i = 1; i <= len; ++i)
            if (lcase(mid(c, i, 2)) == pair && mid(t, i, 2) != pair)
                hit[7] = 1;
    };
    switch (rule) {
    // Only the flag holds 99. model() returns the index of the slot, so rule 0 yields 1.
    case 0: hit[1] = 99; break;
    case 1:
        for (qsizetype i = 1; i <= len; ++i) {
            // The letters are compared with their case, so "a" typed for "A" is a hit, and so is a
            // missing letter.
            if (QString("aeiuo").contains(lcase(mid(c, i, 1))) && !mid(c, i, 1).isEmpty()
                && mid(c, i, 1) != mid(t, i, 1)) {
                hit[1] = 1;
                break;
            }
        }
        break;
    case 2:
        for (qsizetype i = 1; i <= len; ++i)
            if ((mid(c, i, 1) == "k" && mid(t, i, 1) == "c") || (mid(c, i, 1) == "c" && mid(t, i, 1) == "k"))
                hit[2] = 1;
        break;
    case 3:
        if (t.right(2) == "ed" && mid(c, 2) != "ed") hit[3] = 1;
        if (t.right(2) == "er" && mid(c, 2) != "er") hit[3] = 1;
        if (t.right(3) == "ing" && mid(c, 3) != "ing") hit[3] = 1;
        if (t.size() > 4 && t.right(3) == "ion" && mid(c, 3) != "ion") hit[3] = 1;
        break;
    case 4: {
        // An empty correct word has no last letter and never sets the flag.
        const QString last = c.right(1);
        if ((last == "e" || last == "y") && t.right(1) != last)
            hit[4] = 1;
        break;
    }
    case 5:
        for (qsizetype i = 1; i <= len; ++i) {
            const QString lc = lcase(mid(c, i, 1)), ti = mid(t, i, 1);
            if ((lc == "p" && ti == "q") || (lc == "q" && ti == "p") || (lc == "d" && ti == "b")
                || (lc == "b" && ti == "d"))
                hit[5] = 1;
        }
        break;
    case 6:
        for (qsizetype i = 1; i <= len; ++i) {
            const QString lc = lcase(mid(c, i, 1));
            // Anything but the lower-case letter counts, including a typed word that has already
            // ended.
            if ((lc == "i" || lc == "e") && mid(t, i, 1) != lc)
                hit[6] = 1;
        }
        break;
    case 7: pairRule("sh"); break;
    case 8: pairRule("st"); break;
    case 9: pairRule("th"); break;
    case 10: pairRule("tr"); break;
    case 12:
        // Stops one short of the end, since a pair needs two letters. The "ou" test is wider than
        // the others: whatever is typed in its place counts, not just one particular mistake.
        for (qsizetype i = 1; i <= len - 1; ++i) {
            const QString cp = lcase(mid(c, i, 2)), tp = mid(t, i, 2);
            if ((cp == "ai" && tp == "ia") || (cp == "ee" && tp == "ea")
                || (cp == "oa" && (tp == "ao" || tp == "oo")) || (cp == "ea" && tp == "ee")
                || (cp == "ou" && tp != "ou"))
                hit[12] = 1;
        }
        break;
    case 13:
        for (qsizetype i = 1; i <= len - 1; ++i) {
            const QString cp = lcase(mid(c, i, 2));
            // For example, "bell" typed as "bel" compares "ll" with "l" at position 3 and sets
            // slot 12.
            for (const char* pair : {"cc", "ll", "ss", "nn", "pp"})
                if (cp == QLatin1String(pair) && mid(t, i, 2) != QLatin1String(pair))
                    hit[12] = 1;
        }
        break;
    default: break;
    }
}

// Counts the letters that match in place, then decides in order: right, too far off, or the lowest
// slot that the rule has set. Slot 0 holds 16 whatever the answer.
int model(const QString& c, const QString& t, short rule, short level, Slots& hit)
{
    hit.fill(0);
    hit[0] = 16;
    qsizetype count = 0;
    for (qsizetype i = 1; i <= t.size(); ++i) {
        QString a = mid(t, i, 1), b = mid(c, i, 1);
        // Only level 1 ignores case.
        if (level == 1) {
            a = lcase(a);
            b = lcase(b);
        }
        if (a == b)
            ++count;
    }
    // Letters typed after a complete word do not matter: "ships" for "ship" matches 4 of 4 and
    // returns 0. An empty correct word also returns here, before the division by its length.
    if (count == c.size())
        return 0;
    // "rane" for "rain" matches 2 of 4, and 0.5 is over the limit, so the result is 15. "jumpt"
    // for "jumped" misses 2 of 6, about 0.33, and goes on to the rule.
    if (double(c.size() - count) / double(c.size()) > 0.49) {
        hit[15] = 1;
        return 15;
    }
    modelRule(c, t, rule, hit);
    for (int s = 1; s <= 16; ++s)
        if (hit[s] > 0)
            return s;
    return 99;
}

// ---- random answers ---------------------------------------------------------

// A text in a heap buffer of exactly its length, seen through a QString that
// does not own or copy it.
struct ExactText {
    // The view points into this buffer, so neither it nor a QString assigned from it may be used
    // after the struct is gone.
    std::unique_ptr<char16_t[]> buf;
    QString view;

    explicit ExactText(const QString& s) : buf(new char16_t[size_t(s.size())])
    {
        std::copy(s.utf16(), s.utf16() + s.size(), buf.get());
        view = QString::fromRawData(reinterpret_cast<const QChar*>(buf.get()), s.size());
    }
};

class Answers {
public:
    explicit Answers(quint32 seed) : rng_(seed) {}

    // Gives 0 to n - 1; n must be above zero, which is why the edits below test for empty words.
    int below(int n) { return int(rng_.bounded(quint32(n))); }

    QChar letter()
    {
        static const QString common = QStringLiteral("abcdegiklnopqrstuyhACEIKLOSTBDPQ");
        static const char16_t odd[] = {
            0x00E9, 0x00C9, 0x00DF, 0x0130, 0x0131, 0x212A, 0x03A3, 0x03C3, 0x03C2,
            0xD835, 0xDC00, 0x0000, 0xFFFF, u' ', u'-', u'\''};
        if (below(10) == 0)
            return QChar(odd[below(int(std::size(odd)))]);
        return common.at(below(int(common.size())));
    }

    // Half of the words are strung together from the pieces that the rules
    // look for, so that every rule meets words it applies to.
    QString word()
    {
        static const QStringList pieces = {
            "sh", "st", "th", "tr", "ai", "ee", "oa", "ea", "ou", "cc", "ll", "ss", "nn", "pp",
            "ie", "ei", "ed", "er", "ing", "ion", "ck", "k", "c", "p", "q", "b", "d", "e", "y",
            "a", "o", "u", "i", "SH", "Ai", "E", "I"};
        // Of 100 words about 2 have a length of 900 to 1099, 6 of 0 to 39, and the rest of 0 to
        // 14, so empty words occur too.
        const int roll = below(100);
        const int len = roll < 2 ? 900 + below(200) : roll < 8 ? below(40) : below(15);
        QString w;
        if (below(2) == 0) {
            // Pieces are added whole, so a word can end up to two letters longer than len.
            while (w.size() < len)
                w += below(6) == 0 ? QString(letter()) : pieces.at(below(int(pieces.size())));
        } else {
            for (int i = 0; i < len; ++i)
                w += letter();
        }
        return w;
    }

    // Mostly near misses of the correct word, sometimes anything at all.
    QString typedFor(const QString& correct)
    {
        if (below(8) == 0)
            return word();
        QString t = correct;
        const int edits = 1 + below(3);
        for (int e = 0; e < edits; ++e) {
            // Read again for each edit, because the one before may have changed the length. An
            // edit may also change nothing, so right answers occur as well.
            const qsizetype n = t.size();
            switch (below(7)) {
            case 0: if (n) t[below(int(n))] = letter(); break;
            case 1: if (n > 1) { const int i = below(int(n - 1)); std::swap(t[i], t[i + 1]); } break;
            case 2: if (n) t.remove(below(int(n)), 1); break;
            case 3: t.insert(below(int(n + 1)), letter()); break;
            case 4: if (n) { const int i = below(int(n)); t[i] = t[i].isUpper() ? t[i].toLower() : t[i].toUpper(); } break;
            case 5: t += QStringList{"ed", "er", "ing", "ion", "e", "y"}.at(below(6)); break;
            case 6: t.truncate(below(int(n + 1))); break;
            }
        }
        return t;
    }

private:
    QRandomGenerator rng_;
};

constexpr int kAnswers = 300000;
// A fixed seed repeats the same answers on each run, so the number printed with a failure finds
// the same case again. Adding or reordering draws changes all later answers.
constexpr quint32 kSeed = 20240611;

}  // namespace

class prop_spellcheck : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        SpellCheck::AnalyzeSpelling(QString(), QString(), 0);  // drop views of freed buffers
        talvo::gLevel = 0;
    }

    void randomAnswersAgreeWithModel()
    {
        Answers gen(kSeed);
        Slots expectedHits;
        int spread[4] = {};
        for (int n = 0; n < kAnswers; ++n) {
            const QString correct = gen.word();
            const QString typed = gen.typedFor(correct);
            // Mostly rules 1 to 15 in turn; every sixteenth answer draws from -20 to 19, which
            // brings in rule 0 and numbers that no rule has.
            const short rule = short(n % 16 == 0 ? gen.below(40) - 20 : n % 16);
            const short level = short(1 + gen.below(4));
            // The analyser takes no level argument, so this has to be set before the call.
            talvo::gLevel = level;

            const ExactText c(correct), t(typed);
            const int result = SpellCheck::AnalyzeSpelling(c.view, t.view, rule);
            const int expected = model(correct, typed, rule, level, expectedHits);
            if (result != expected) {
                // The inputs are printed first because QCOMPARE leaves the test at once when it
                // fails.
                qWarning() << "answer" << n << "rule" << rule << "level" << level << correct << typed;
                QCOMPARE(result, expected);
            }
            for (int s = 0; s <= 16; ++s) {
                if (SpellCheck::gRuleHits[s] != expectedHits[s]) {
                    qWarning() << "answer" << n << "rule" << rule << "slot" << s << correct << typed;
                    QCOMPARE(int(SpellCheck::gRuleHits[s]), expectedHits[s]);
                }
            }
            // These are the results the model can give: slots 1 to 7 and 12 are the only ones its
            // rules set.
            QVERIFY(result == 0 || result == 15 || result == 99 || (result >= 1 && result <= 7) || result == 12);
            ++spread[result == 0 ? 0 : result == 15 ? 1 : result == 99 ? 2 : 3];
        }
        qInfo("right %d, too far off %d, no rule broken %d, rule broken %d",
              spread[0], spread[1], spread[2], spread[3]);
    }

    // The checkers are public: they must stay inside the texts whatever
    // length the module state claims.
    void checkersWithAnyLengthStayInside()
    {
        Answers gen(kSeed + 1);
        for (int n = 0; n < kAnswers / 10; ++n) {
            const ExactText c(gen.word()), t(gen.word());
            SpellCheck::gCheckWord = c.view;
            SpellCheck::gTypedWord = t.view;
            // Draws -10 to 49 without regard to the real length, so the claimed length can be
            // negative, too short or too long.
            SpellCheck::gCheckWordLen = qint16(gen.below(60) - 10);
            SpellCheck::ClearRuleHits();
            for (short rule = -1; rule <= 14; ++rule)
                SpellCheck::CheckRule(rule);
            for (int s = 0; s <= 16; ++s)
                QVERIFY(SpellCheck::gRuleHits[s] >= 0);
        }
        // The last pair of buffers is already freed here, so the module must not keep its views of
        // them.
        SpellCheck::gCheckWord.clear();
        SpellCheck::gTypedWord.clear();
    }
};

QTEST_APPLESS_MAIN(prop_spellcheck)
#include "prop_spellcheck.moc"
