#include "lesson/data/datetimetext.h"

#include <QRegularExpression>

namespace data {

QString LongTimeFormat(const QLocale& locale)
{
    // Removes the zone token together with the brackets around it and the
    // comma or blanks that part it from the rest ("h:mm:ss AP, t",
    // "H:mm:ss (t)", "t HH:mm:ss"). Quoted text is kept as it stands.
    static const QRegularExpression zone(QStringLiteral("[\\s,]*[(\\[]?t+[)\\]]?\\s*"));
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        if (format.at(i) == u'\'') {
            const qsizetype close = format.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            out += format.mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype end = format.indexOf(u'\'', i);
        if (end < 0)
            end = format.size();
        QString part = format.mid(i, end - i);
        QRegularExpressionMatch m;
        while ((m = zone.match(part)).hasMatch()) {
            const bool inside = m.capturedStart() > 0 && m.capturedEnd() < part.size();
            part.replace(m.capturedStart(), m.capturedLength(), inside ? QStringLiteral(" ") : QString());
        }
        // A zone between the time and quoted text leaves one blank.
        if (i > 0 && end < format.size() && part.isEmpty() && format.mid(i, end - i).contains(u' '))
            part = QStringLiteral(" ");
        out += part;
        i = end;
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
