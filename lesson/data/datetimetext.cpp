#include "lesson/data/datetimetext.h"

namespace data {

QString LongTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (!quoted && c == u't') {
            // Drop the zone token and the blank that parted it from the rest.
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            while (i + 1 < format.size() && format.at(i + 1) == u't')
                ++i;
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString DateTimeText(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral(", ")
           + locale.toString(moment.time(), LongTimeFormat(locale));
}

QString DateTimeText()
{
    return DateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace data
