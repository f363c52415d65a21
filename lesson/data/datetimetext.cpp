#include "lesson/data/datetimetext.h"

#include <QRegularExpression>

#include <functional>

namespace data {
namespace {

// Rewrites the parts of a Qt date or time format that lie outside quotes;
// quoted text is kept as it stands. The rewrite learns whether the part
// starts or ends the whole format.
QString RewriteUnquoted(const QString& format,
                        const std::function<QString(const QString& part, bool atStart, bool atEnd)>& rewrite)
{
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
        out += rewrite(format.mid(i, end - i), i == 0, end == format.size());
        i = end;
    }
    return out;
}

}  // namespace

QString LongTimeFormat(const QLocale& locale)
{
    // Removes the zone token together with the brackets around it and the
    // comma or blanks that part it from the rest ("h:mm:ss AP, t",
    // "H:mm:ss (t)", "t HH:mm:ss").
    static const QRegularExpression zone(QStringLiteral("[\\s,]*[(\\[]?t+[)\\]]?\\s*"));
    return RewriteUnquoted(locale.timeFormat(QLocale::LongFormat), [](const QString& original, bool atStart, bool atEnd) {
               QString part = original;
               QRegularExpressionMatch m;
               while ((m = zone.match(part)).hasMatch()) {
                   const bool inside = m.capturedStart() > 0 && m.capturedEnd() < part.size();
                   part.replace(m.capturedStart(), m.capturedLength(), inside ? QStringLiteral(" ") : QString());
               }
               // A zone between the time and quoted text leaves one blank.
               if (!atStart && !atEnd && part.isEmpty() && original.contains(u' '))
                   part = QStringLiteral(" ");
               return part;
           })
        .trimmed();
}

QString ShortDateFormat(const QLocale& locale)
{
    // Stored times are kept for years: a two-digit year would be ambiguous.
    static const QRegularExpression year(QStringLiteral("y+"));
    return RewriteUnquoted(locale.dateFormat(QLocale::ShortFormat), [](const QString& original, bool, bool) {
        QString part = original;
        return part.replace(year, QStringLiteral("yyyy"));
    });
}

QString DateTimeText(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), ShortDateFormat(locale)) + QStringLiteral(", ")
           + locale.toString(moment.time(), LongTimeFormat(locale));
}

QString DateTimeText()
{
    return DateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace data
