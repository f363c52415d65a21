/*
 * Leads from a comment to the message that explains its rule. RuleNumberOf yields the number,
 * ReadRuleText finds and reads that rule's file and passes its bytes through DecodeText, and
 * RuleMessage joins the result to the comment. The functions share no state, and a file that is
 * not found or cannot be opened ends as an empty string.
 */
#include "maintenance/ruletext.h"

#include "lesson/data/catalogue.h"
#include "lesson/data/medialookup.h"

#include <QFile>
#include <QStringDecoder>

namespace ruletext {

int RuleNumberOf(const QString& comment)
{
    const QString head = comment.left(2);
    int i = 0;
    while (i < head.size() && (head[i] == u' ' || head[i] == u'\t')) ++i;
    int sign = 1;
    if (i < head.size() && (head[i] == u'-' || head[i] == u'+')) sign = head[i++] == u'-' ? -1 : 1;
    // Two characters keep the result between -9 and 99, so it cannot overflow: "-7" gives -7, and
    // a lone "-" gives 0.
    int value = 0;
    for (; i < head.size(); ++i) {
        if (head[i] == u' ' || head[i] == u'\t') continue;  // blanks inside a number are skipped too
        if (head[i] < u'0' || head[i] > u'9') break;
        value = value * 10 + (head[i].unicode() - u'0');
    }
    return sign * value;
}

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder notes errors while it decodes, so hasError is asked afterwards; one invalid
    // sequence sends all the bytes to the table below.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // Windows-1252: Latin-1 but for 0x80 to 0x9F; its five unassigned
    // bytes keep their own code points.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, 0x93 would be negative and miss the range test; as unsigned it
        // picks entry 19, 0x201C.
        const unsigned char b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
    }
    return out;
}

QString ReadRuleText(int rule)
{
    // Only ever "rule", a whole number and ".txt", in the current directory.
    const QString path = data::FindFileNoCase(QString(), data::RuleTextFileName(rule));
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DecodeText(file.readAll());
}

QString RuleMessage(const QString& comment, const QString& text)
{
    return comment + QLatin1Char('\r') + QString(42, u'_') + QStringLiteral("\r\r") + text;
}

}  // namespace ruletext
