/*
 * Builds media file names by joining fixed prefixes and suffixes to a name, letter or number;
 * sound names come back without an extension, rule text names with theirs.
 */
#include "lesson/data/catalogue.h"

namespace data {

QString GreetingSoundName(const QString& studentName)
{
    QString name = studentName;
    if (name.endsWith(u' '))
        name.chop(1);
    return name + QLatin1String(kGreetingSuffix);
}

QString LetterSoundName(QChar letter)
{
    return QLatin1String(kLetterSoundPrefix) + letter;
}

QString BibleSoundName(int verse)
{
    return QLatin1String(kBibleSoundPrefix) + QString::number(verse);
}

QString RuleTextFileName(int rule)
{
    return QLatin1String(kRuleTextPrefix) + QString::number(rule) + QLatin1String(kRuleTextExtension);
}

}  // namespace data
