/*
 * Turns the rule fields of a word row into plain decimal text and guesses rules from the spelling
 * when the row carries none. The guess depends on the numeric reading of the texts, so one stored
 * rule above or below zero is enough to keep all three as they are.
 */
#include "lesson/core/lesson_rules.h"

namespace lesson {

int NumericValue(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 1000000000) break;  // far beyond any rule number
        ++i;
    }
    return int(negative ? -value : value);
}

QString RuleText(const QVariant& field)
{
    if (field.isNull() || !field.isValid()) return QStringLiteral("0");
    const QString text = field.toString().trimmed();
    if (text.isEmpty()) return QStringLiteral("0");
    bool ok = false;
    const qlonglong n = field.toLongLong(&ok);
    // Whole numbers come out in plain form, "03" as "3"; other text is kept, trimmed.
    return ok ? QString::number(n) : text;
}

WordRules InferRules(const QString& word, const WordRules& stored)
{
    if (!RuleIsNone(stored.rule1) || !RuleIsNone(stored.rule2) || !RuleIsNone(stored.rule3))
        return stored;

    WordRules rules = stored;
    const int length = int(word.size());
    // "cat" gets rules 1 and 2, "dog" only 1; words under three letters match neither branch and
    // keep their stored values.
    if (length == 3) {
        rules.rule1 = QStringLiteral("1");
        const QString first = word.left(1).toLower();
        if (first == u"c" || first == u"k") rules.rule2 = QStringLiteral("2");
    } else if (length >= 4) {
        if (word.endsWith(u'e'))
            rules.rule1 = QStringLiteral("4");
        else if (word.endsWith(u"ing") || word.endsWith(u"es") || word.endsWith(u"ed"))
            rules.rule1 = QStringLiteral("3");
    }
    return rules;
}

}  // namespace lesson
