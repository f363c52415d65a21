#pragma once
// The stored date-time text: the short date, ", ", the long time, in the
// machine's regional formats, the year always with four digits. Stored and
// shown unchanged, never parsed back.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace data {

// The current date and time under the system locale.
QString DateTimeText();

// The given moment under the given locale.
QString DateTimeText(const QDateTime& moment, const QLocale& locale);

// The locale's short date format with a four-digit year, in the locale's
// own order and separators ("M/d/yy" gives "M/d/yyyy").
QString ShortDateFormat(const QLocale& locale);

// The locale's long time format without its time-zone part: the regional
// long time is hours, minutes, seconds and the day half only.
QString LongTimeFormat(const QLocale& locale);

}  // namespace data
