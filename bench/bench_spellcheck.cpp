// Analyses per second of the spelling-rule analyser on one core, over the
// kind of answers children type: mostly near misses of short words (a vowel
// swapped, c for k, b for d, a lost final e, ie for ei, a letter dropped or
// doubled, capitals), some right answers and some far off. Each answer is
// analysed under the word's rule numbers, as the word check does.
//
//   bench_spellcheck [analyses]      (default 50 000 000)
#include "lesson/core/SpellCheck.h"
#include "lesson/core/talvo_state.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct Word {
    const char* text;
    short rules[3];
};

const Word kWords[] = {
    {"cat", {1, 2, 0}},     {"dog", {1, 0, 0}},     {"bed", {1, 5, 0}},   {"kite", {2, 4, 0}},
    {"cake", {2, 4, 0}},    {"bike", {4, 0, 0}},    {"baby", {4, 5, 0}},  {"happy", {4, 13, 0}},
    {"ship", {7, 1, 0}},    {"fish", {7, 1, 0}},    {"shop", {7, 0, 0}},  {"stop", {8, 1, 0}},
    {"stops", {8, 0, 0}},   {"thin", {9, 1, 0}},    {"that", {9, 0, 0}},  {"tree", {10, 12, 0}},
    {"train", {10, 12, 0}}, {"rain", {12, 0, 0}},   {"boat", {12, 0, 0}}, {"feet", {12, 0, 0}},
    {"meat", {12, 0, 0}},   {"house", {12, 0, 0}},  {"cloud", {12, 0, 0}}, {"bell", {13, 0, 0}},
    {"kiss", {13, 1, 0}},   {"hill", {13, 1, 0}},   {"apple", {13, 4, 0}}, {"dinner", {13, 3, 0}},
    {"piece", {6, 4, 0}},   {"field", {6, 0, 0}},   {"chief", {6, 0, 0}}, {"played", {3, 0, 0}},
    {"jumping", {3, 0, 0}}, {"walked", {3, 0, 0}},  {"paper", {3, 4, 0}}, {"lotion", {3, 0, 0}},
    {"duck", {2, 1, 0}},    {"back", {2, 5, 0}},    {"quit", {5, 0, 0}},  {"pond", {5, 1, 0}},
    {"dig", {5, 1, 0}},     {"bad", {5, 1, 0}},     {"sun", {1, 0, 0}},   {"hop", {1, 0, 0}},
    {"frog", {1, 0, 0}},    {"plant", {1, 0, 0}},   {"school", {11, 0, 0}}, {"yellow", {13, 0, 0}},
    {"elephant", {0, 0, 0}}, {"butterfly", {13, 4, 0}}, {"together", {9, 3, 0}}, {"street", {8, 12, 10}},
};

// One typical slip of a child on `w`.
QString slip(QString w, QRandomGenerator& rng)
{
    const int n = int(w.size());
    const int i = int(rng.bounded(quint32(n)));
    static const QString vowels = "aeiou";
    switch (rng.bounded(10u)) {
    case 0: {  // another vowel
        for (int k = 0; k < n; ++k)
            if (vowels.contains(w[(i + k) % n])) {
                w[(i + k) % n] = vowels[int(rng.bounded(5u))];
                break;
            }
        break;
    }
    case 1: w.replace('c', 'k'); break;
    case 2: w.replace('b', 'd'); break;
    case 3: if (w.endsWith('e') || w.endsWith('y')) w.chop(1); else w[n - 1] = 'e'; break;
    case 4: w.replace("ie", "ei"); w.replace("ai", "ia"); w.replace("ou", "uo"); break;
    case 5: if (n > 3) w.remove(i, 1); break;
    case 6: w.insert(i, w[i]); break;
    case 7: w[0] = w[0].toUpper(); break;
    case 8: if (n > 1) std::swap(w[i], w[(i + 1) % n]); break;
    case 9: w.replace("sh", "ch"); w.replace("st", "sd"); w.replace("ll", "l"); break;
    }
    return w;
}

// A slip that changes the word (some slips do not apply to every word).
QString nearMiss(const QString& w, QRandomGenerator& rng)
{
    QString typed = slip(w, rng);
    while (typed == w)
        typed = slip(w, rng);
    return typed;
}

struct Answer {
    QString correct, typed;
    short rule;
    short level;
};

QList<Answer> makeAnswers(int count)
{
    QRandomGenerator rng(7);
    QList<Answer> answers;
    answers.reserve(count);
    while (answers.size() < count) {
        const Word& w = kWords[rng.bounded(quint32(std::size(kWords)))];
        const QString correct = QString::fromLatin1(w.text);
        const quint32 kind = rng.bounded(10u);
        const QString typed = kind < 2 ? correct                       // right
                            : kind < 3 ? QString::fromLatin1("xqzw")   // far off
                                       : nearMiss(correct, rng);
        const short level = short(1 + rng.bounded(4u));
        for (short rule : w.rules) {
            if (rule == 0 && rule != w.rules[0])
                break;
            answers.append({correct, typed, rule, level});
        }
    }
    return answers;
}

}  // namespace

int main(int argc, char** argv)
{
    const long long total = argc > 1 ? std::atoll(argv[1]) : 50'000'000LL;
    const QList<Answer> answers = makeAnswers(4096);

    int spread[4] = {};
    for (const Answer& a : answers) {
        talvo::gLevel = a.level;
        const int r = SpellCheck::AnalyzeSpelling(a.correct, a.typed, a.rule);
        ++spread[r == 0 ? 0 : r == 15 ? 1 : r == 99 ? 2 : 3];
    }

    const qsizetype n = answers.size();
    long long sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long done = 0; done < total;) {
        for (qsizetype k = 0; k < n && done < total; ++k, ++done) {
            const Answer& a = answers[k];
            talvo::gLevel = a.level;
            sink += SpellCheck::AnalyzeSpelling(a.correct, a.typed, a.rule);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("answer mix: %d right, %d too far off, %d no rule broken, %d rule broken\n",
                spread[0], spread[1], spread[2], spread[3]);
    std::printf("%lld analyses in %.3f s: %.2f million analyses per second (target 5)\n", total,
                seconds, double(total) / seconds / 1e6);
    std::printf("(checksum %lld)\n", sink);
    return 0;
}
