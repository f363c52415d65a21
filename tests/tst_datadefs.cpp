// Shared data definitions: rounding, the stored date-time text, and the
// names built from the media catalogue.
#include "lesson/data/catalogue.h"
#include "lesson/data/datetimetext.h"
#include "lesson/data/password.h"
#include "lesson/data/rounding.h"

#include <QtTest>

// Each function under test gets a table of rows and a slot that runs once for each row. The
// exceptions are the clock reading and the hash form, whose results differ from call to call and
// can only be checked by their properties.
class tst_datadefs : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void dateTimeText_data();
    void dateTimeText();
    void dateTimeTextNow();
    void shortDateHasFourDigitYear_data();
    void shortDateHasFourDigitYear();
    void longTimeHasNoZone_data();
    void longTimeHasNoZone();
    void greetingSoundName_data();
    void greetingSoundName();
    void passwordMatches_data();
    void passwordMatches();
    void passwordHashForm();
};

// The halves used here are exact in binary, so those rows are true ties and test the tie rule
// itself. The values just beside a half show that the rule applies to ties alone: 2.4999 gives 2
// and 2.5001 gives 3.
void tst_datadefs::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("3.5 to even 4") << 3.5 << 4;
    QTest::newRow("57.5 to even 58") << 57.5 << 58;
    QTest::newRow("12.5 to even 12") << 12.5 << 12;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("-2.5 to even -2") << -2.5 << -2;
    QTest::newRow("just below a half") << 2.4999 << 2;
    QTest::newRow("just above a half") << 2.5001 << 3;
    QTest::newRow("negative above a half") << -2.6 << -3;
    QTest::newRow("whole") << 7.0 << 7;
    QTest::newRow("zero") << 0.0 << 0;
    // 66.67 is no tie and goes to the nearest whole number, 67.
    QTest::newRow("two thirds of 100") << 200.0 / 3.0 << 67;
    // 1.5 goes up to 2 and 2.5 in the next row goes down to 2, so words of three and five letters
    // get the same limit. The divisor must be 2.0: whole-number division would give 1 here and
    // hide the tie.
    QTest::newRow("hint limit of 3 letters") << 3 / 2.0 << 2;
    QTest::newRow("hint limit of 5 letters") << 5 / 2.0 << 2;
    QTest::newRow("hundred") << 100.0 << 100;
}

void tst_datadefs::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(data::RoundHalfEven(value), expected);
}

void tst_datadefs::dateTimeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    // One moment before noon and one after, with a day and a month of one digit between them. They
    // show the 12-hour clock and the padding: 21:04:09 is "9:04:09 PM" in the United States and
    // "21:04:09" in Germany, and the day 5 becomes "05" only there.
    const QDateTime morning(QDate(2001, 3, 21), QTime(10, 15, 30));
    const QDateTime evening(QDate(2001, 12, 5), QTime(21, 4, 9));
    QTest::newRow("United States, morning") << "en_US" << morning << "3/21/2001, 10:15:30 AM";
    QTest::newRow("United States, evening") << "en_US" << evening << "12/5/2001, 9:04:09 PM";
    QTest::newRow("Germany, morning") << "de_DE" << morning << "21.03.2001, 10:15:30";
    QTest::newRow("Germany, evening") << "de_DE" << evening << "05.12.2001, 21:04:09";
}

void tst_datadefs::dateTimeText()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    // The locale is passed in, so the result does not depend on the regional settings of the
    // machine running the test.
    QCOMPARE(data::DateTimeText(moment, QLocale(locale)), expected);
}

void tst_datadefs::dateTimeTextNow()
{
    // The no-argument form reads the clock under the system locale; each
    // call is its own reading.
    const QDateTime before = QDateTime::currentDateTime();
    const QString text = data::DateTimeText();
    const QDateTime after = QDateTime::currentDateTime();
    // The text goes down to the second, and the clock may tick between the readings. Accepting a
    // match with either the earlier or the later one keeps the test from failing at such a tick.
    QVERIFY(text == data::DateTimeText(before, QLocale::system())
            || text == data::DateTimeText(after, QLocale::system()));
    QVERIFY(text.contains(QLatin1String(", ")));
}

void tst_datadefs::shortDateHasFourDigitYear_data()
{
    // The locale's own order and separators stay; only the year widens.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("month first") << "en_US" << "M/d/yyyy";
    QTest::newRow("day first with points") << "de_DE" << "dd.MM.yyyy";
    // The quoted letter is literal text and must come through unchanged, with its quotes and the
    // point after it.
    QTest::newRow("quoted letter after the year") << "bg_BG" << "d.MM.yyyy 'г'.";
    // A year that already has four digits must not be widened a second time.
    QTest::newRow("four digits already, year first") << "en_ZA" << "yyyy/MM/dd";
    QTest::newRow("four digits already, trailing point") << "hu_HU" << "yyyy. MM. dd.";
}

void tst_datadefs::shortDateHasFourDigitYear()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(data::ShortDateFormat(QLocale(locale)), expected);
}

void tst_datadefs::longTimeHasNoZone_data()
{
    // The regional long time carries no time zone; the zone's brackets and
    // separators go with it, quoted text stays.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zone after the day half") << "en_US" << "h:mm:ss AP";
    QTest::newRow("zone after a comma") << "sq_AL" << "h:mm:ss AP";
    QTest::newRow("zone in round brackets") << "ca_ES" << "H:mm:ss";
    // Only the bracketed zone goes; the B in front of the hour belongs to the time and stays.
    QTest::newRow("zone in square brackets") << "zh_TW" << "Bh:mm:ss";
    // Here the zone comes before the hour, so the blank after it has to go too, or the format
    // would start with one.
    QTest::newRow("zone first") << "my_MM" << "HH:mm:ss";
    QTest::newRow("quoted words kept") << "fr_CA" << "HH 'h' mm 'min' ss 's'";
}

void tst_datadefs::longTimeHasNoZone()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(data::LongTimeFormat(QLocale(locale)), expected);
}

void tst_datadefs::greetingSoundName_data()
{
    QTest::addColumn<QString>("studentName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed first name") << "Tom" << "Tomhi";
    QTest::newRow("chosen line with a last name") << "Tom Brown" << "Tom Brownhi";
    // Exactly one blank is cut from the end, not all of them: "Tom" with one blank gives "Tomhi",
    // with two it keeps one and gives "Tom hi".
    QTest::newRow("one trailing blank dropped") << "Tom " << "Tomhi";
    QTest::newRow("only one of two blanks dropped") << "Tom  " << "Tom hi";
    QTest::newRow("empty") << "" << "hi";
}

void tst_datadefs::greetingSoundName()
{
    QFETCH(QString, studentName);
    QFETCH(QString, expected);
    QCOMPARE(data::GreetingSoundName(studentName), expected);
}

void tst_datadefs::passwordMatches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    // Computed here because the salt makes each hash different, so no fixed text could stand in
    // the table.
    const QString hashed = data::HashPassword("Secret1");
    QTest::newRow("hashed, as typed") << hashed << "Secret1" << true;
    // Case is ignored for hashed passwords just as for plain ones, so the letters must be brought
    // to one case before they are hashed.
    QTest::newRow("hashed, other case") << hashed << "sECRET1" << true;
    QTest::newRow("hashed, wrong") << hashed << "Secret2" << false;
    QTest::newRow("hashed, empty typed") << hashed << "" << false;
    QTest::newRow("plain, other case") << "abc" << "ABC" << true;
    QTest::newRow("plain, wrong") << "abc" << "abd" << false;
    // A stored value in hash form is checked only as a hash. Were it also compared as plain text,
    // anyone who had read the stored value could type it in as the password.
    QTest::newRow("plain text that is the hash itself") << hashed << hashed << false;
    // An empty stored password matches nothing, not even an empty entry.
    QTest::newRow("no stored password") << "" << "" << false;
}

void tst_datadefs::passwordMatches()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(data::PasswordMatches(stored, typed), matches);
}

void tst_datadefs::passwordHashForm()
{
    // Self-describing, wider than a typed password, salted afresh each time.
    const QString a = data::HashPassword("pass");
    const QString b = data::HashPassword("pass");
    QVERIFY(a.startsWith("$argon2id$"));
    QVERIFY(a.size() > 8 && !a.contains("PASS", Qt::CaseInsensitive));
    // Equal passwords give different texts, so a check has to verify the typed password against
    // the stored hash; hashing it again and comparing the texts would fail.
    QVERIFY(a != b);
    QVERIFY(data::IsHashedPassword(a));
    QVERIFY(!data::IsHashedPassword("pass"));
}

QTEST_GUILESS_MAIN(tst_datadefs)
#include "tst_datadefs.moc"
