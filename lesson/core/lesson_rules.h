#pragma once
// Rule numbers of the word in hand: how they are read from a word row, when
// they count as none, and the rules guessed for a word that carries none.
#include <QString>
#include <QVariant>

namespace lesson {

// The numeric value of a text the way the stored rule numbers are read:
// leading blanks skipped, then an optional sign and digits; anything else
// ends the number, and no digits at all gives 0.
int NumericValue(const QString& text);

// A rule number as the window holds it: decimal text, "0" for an empty field.
QString RuleText(const QVariant& field);

// A rule number counts as none when its numeric value is 0.
inline bool RuleIsNone(const QString& rule) { return NumericValue(rule) == 0; }

struct WordRules {
    QString rule1 = QStringLiteral("0");
    QString rule2 = QStringLiteral("0");
    QString rule3 = QStringLiteral("0");
    bool operator==(const WordRules&) const = default;
};

// The rules a word keeps after loading: its own when it has any, otherwise
// the ones its spelling suggests (3 letters: short vowel, and hard C/K when
// it starts with c or k; 4 or more: silent E, or an ED/ING/ES suffix, matched
// in small letters only).
WordRules InferRules(const QString& word, const WordRules& stored);

}  // namespace lesson
