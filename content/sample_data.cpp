/*
 * Holds constant tables and two fill functions that write part of them into SQLite databases
 * through prepared inserts. Each table sits in a function-local static, so it is built at the
 * first call and the returned reference stays good until the program ends. FillMainDatabase takes
 * its students from SampleStudents and hangs a progress row and a personal list on the ids the
 * database hands out; FillWordDatabase copies SampleRules and SampleWords. The tables must already
 * exist in the shapes that schema_sql.cpp gives them. The spoken texts and LetterName touch no
 * database. Both fill functions stop at the first failing statement and return its error text.
 */
#include "content/sample_data.h"

#include "lesson/data/datetimetext.h"
#include "lesson/data/schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace content {

namespace {

// A default-constructed QVariant is null, while one made from the number 0 is not, so the word
// table can tell an empty field from rule 0. FillWordDatabase relies on that difference through
// isNull().
const QVariant kEmpty{};  // an empty rule field

// Builds the text a fill function returns on failure, such as "words: " followed by the driver's
// message. It must get the query that failed, because the error is read from that object. The
// label and colon keep the result from being empty even if the driver gives no text, and an empty
// string is what stands for success.
QString Failed(const QSqlQuery& q, const char* what)
{
    // Both values go into one arg() call, which replaces the markers in a single pass, so a
    // percent sign with a digit inside the error text is left alone.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), q.lastError().text());
}

}  // namespace

// The numbers are keys, not positions: 11 and 14 are absent, so a rule must be found by its number
// and not by index. They must also stay unique, since the rules table has a unique index on them
// and a repeat would make FillWordDatabase fail.
const QList<SampleRule>& SampleRules()
{
    static const QList<SampleRule> rules = {
        {1, "Short vowel sound",
         "Rule 1: Short vowel sound\n\nIn a short word with one vowel between consonants, the vowel\n"
         "usually has its short sound: a as in cat, e as in bed, i as in sit,\no as in dog, u as in sun.\n"
         "Children often write the wrong vowel (cot for cat, bid for bed).\n"},
        {2, "Hard C versus K",
         "Rule 2: Hard C versus K\n\nThe hard sound /k/ is usually spelt c before a, o and u (cat, cot,\n"
         "cup) and k before e, i and y (kite, key). At the end of a short word\nafter a short vowel it is ck (duck, clock).\n"},
        {3, "Misused ED or ING ending",
         "Rule 3: ED and ING endings\n\nED tells that something already happened (jumped, painted); ING tells\n"
         "that it is happening (jumping, playing). Keep the whole word before\nthe ending and do not mix the two endings up.\n"},
        {4, "Silent E makes the vowel long",
         "Rule 4: Silent E\n\nAn E at the end of a word is not heard, but it makes the vowel before\n"
         "it say its name: cap becomes cape, kit becomes kite, hop becomes hope.\nChildren often leave the E off.\n"},
        {5, "Letter confusion: p and q, d and b",
         "Rule 5: Letter confusion\n\nThe letters b and d, and p and q, are mirror pictures of each other\n"
         "and are easily swapped (bog for dog, deb for bed). Say the word slowly\nand check the direction of each letter.\n"},
        {6, "I before E except after C",
         "Rule 6: I before E except after C\n\nWhen i and e sound together as /ee/, write ie (field, chief, piece),\n"
         "but after c write ei (receive, ceiling).\n"},
        {7, "The SH sound",
         "Rule 7: The SH sound and other letter pairs\n\nThe sound /sh/ is written with two letters, s and h (ship, fish).\n"
         "Other pairs such as ST, TH and TR are also marked under this rule when\none of the two letters is missing or swapped.\n"},
        {8, "The letter pair ST",
         "Rule 8: The letter pair ST\n\nS and T often stand together at the start or end of a word (stop,\nstar, nest). Both letters must be written, S first.\n"},
        {9, "The letter pair TH",
         "Rule 9: The letter pair TH\n\nThe sounds in this and in bath are written T then H. Children often\nwrite only one of the two letters, or F or D in their place.\n"},
        {10, "The letter pair TR",
         "Rule 10: The letter pair TR\n\nT and R blend at the start of words such as tree, truck and train.\nBoth letters must be written, T first.\n"},
        {12, "Vowel pairs: ai, ee, oa, ea, ou",
         "Rule 12: Vowel pairs\n\nTwo vowels together often make one sound: ai in rain, ee in tree,\n"
         "oa in boat, ea in read, ou in house. Both vowels must be written,\nin the right order.\n"},
        {13, "Double consonants: cc, ll, ss, nn, pp",
         "Rule 13: Double consonants\n\nSome words double a consonant after a short vowel: bell, dress,\n"
         "happy, dinner, soccer. Children often write the letter only once.\n"},
        {15, "Too many letters wrong",
         "Rule 15: Too many letters wrong\n\nMore than half of the letters were wrong, so no single rule could be\n"
         "named. Practise the word again: listen to it, look at its picture and\nspell it slowly letter by letter.\n"},
    };
    return rules;
}

// The columns are word, level, rule1, rule2, rule3 and usable; "stop", for instance, is a level 1
// word with rules 8, 5 and 1. A word may appear once only, even across levels or in other letter
// case, because the words table has a unique index on a column that ignores case. No foreign key
// ties the rule numbers to SampleRules, so the two tables have to be kept in step by hand.
const QList<SampleWord>& SampleWords()
{
    // Rule 0 in all three fields: the lesson infers the rules itself.
    static const QList<SampleWord> words = {
        // level 1
        {"a", 1, 0, 0, 0, true},
        {"cat", 1, 1, 2, 0, true},
        {"hat", 1, 1, 0, 0, true},
        {"sun", 1, 1, kEmpty, kEmpty, true},
        {"pig", 1, 1, 5, 0, true},
        {"bed", 1, 5, 1, 0, true},
        {"dog", 1, 5, 1, 0, true},
        {"cup", 1, 1, 5, 0, true},
        {"bus", 1, 1, 0, 0, true},
        {"fox", 1, 1, kEmpty, 0, true},
        {"hen", 1, 1, 0, 0, true},
        {"red", 1, 1, 5, 0, true},
        {"box", 1, 5, 1, 0, true},
        {"run", 1, 1, 0, 0, true},
        {"big", 1, 5, 1, 0, true},
        {"egg", 1, 1, 0, 0, true},
        {"ship", 1, 7, 1, 0, true},
        {"fish", 1, 7, 1, 0, true},
        {"this", 1, 9, 1, 0, true},
        {"stop", 1, 8, 5, 1, true},
        {"tree", 1, 10, 12, 0, true},
        {"bell", 1, 13, 5, 1, true},
        {"kid", 1, 2, 5, 1, true},
        {"mom", 1, 0, 0, 0, true},
        {"dad", 1, 0, 0, 0, true},
        {"up", 1, 0, 0, 0, true},
        {"cow", 1, 0, 0, 0, true},
        {"zoo", 1, 0, 0, 0, false},
        // level 2
        {"cake", 2, 4, 2, 0, true},
        {"kite", 2, 4, 2, 0, true},
        {"bike", 2, 4, 5, 0, true},
        {"home", 2, 4, 0, 0, true},
        {"rain", 2, 12, 0, 0, true},
        {"boat", 2, 12, 5, 0, true},
        {"seed", 2, 12, 5, 0, true},
        {"read", 2, 12, 5, 0, true},
        {"house", 2, 12, 4, 0, true},
        {"dress", 2, 13, 5, 0, true},
        {"happy", 2, 13, 5, 0, true},
        {"shell", 2, 7, 13, 0, true},
        {"star", 2, 8, 0, 0, true},
        {"nest", 2, 8, 1, 0, true},
        {"bath", 2, 9, 5, 1, true},
        {"three", 2, 9, 12, 0, true},
        {"truck", 2, 10, 2, 0, true},
        {"train", 2, 10, 12, 0, true},
        {"jumped", 2, 3, 5, 1, true},
        {"playing", 2, 3, 5, 0, true},
        {"queen", 2, 5, 12, 0, true},
        {"duck", 2, 2, 5, 1, true},
        {"apple", 2, 13, 5, 0, true},
        {"green", 2, 12, 10, 0, true},
        {"clock", 2, 2, 0, 0, true},
        {"frog", 2, 0, 0, 0, true},
        {"Monday", 2, 0, 0, 0, true},
        {"ghost", 2, 8, 0, 0, false},
        // level 3
        {"field", 3, 6, 5, 0, true},
        {"chief", 3, 6, 0, 0, true},
        {"piece", 3, 6, 4, 5, true},
        {"receive", 3, 6, 4, 0, true},
        {"friend", 3, 6, 5, 0, true},
        {"dinner", 3, 13, 5, 0, true},
        {"soccer", 3, 13, 2, 0, true},
        {"kitchen", 3, 2, 0, 0, true},
        {"jumping", 3, 3, 5, 0, true},
        {"painted", 3, 3, 12, 5, true},
        {"shopping", 3, 7, 13, 3, true},
        {"sheep", 3, 7, 12, 5, true},
        {"stairs", 3, 8, 12, 0, true},
        {"mother", 3, 9, 0, 0, true},
        {"thunder", 3, 9, 5, 0, true},
        {"trumpet", 3, 10, 5, 0, true},
        {"mountain", 3, 12, 0, 0, true},
        {"rainbow", 3, 12, 5, 0, true},
        {"balloon", 3, 13, 12, 5, true},
        {"butterfly", 3, 13, 5, 0, true},
        {"birthday", 3, 9, 5, 0, true},
        {"grandmother", 3, 9, 5, 0, true},
        {"strawberries", 3, 8, 10, 6, true},
        {"thunderstorm", 3, 9, 8, 10, true},
        {"elephant", 3, 0, 0, 0, true},
        {"computer", 3, 0, 0, 0, true},
        {"dinosaur", 3, 0, 0, 0, true},
        {"knight", 3, 0, 0, 0, false},
        {"yacht", 3, 0, 0, 0, false},
    };
    return words;
}

// The order matters: FillMainDatabase gives the personal list to the first entry and the progress
// row to the second, so new students belong at the end. The third entry's middle initial is a
// single space, not an empty string.
const QList<SampleStudent>& SampleStudents()
{
    static const QList<SampleStudent> students = {
        {"Anna", "M", "Smith", 6, "1", "Mrs Green"},
        {"Ben", "T", "Jones", 7, "2", "Mr Brown"},
        {"Carlos", " ", "Garcia", 6, "1", "Mrs Green"},
    };
    return students;
}

// This table has the same shape as the player prompts but is kept apart from them, because the two
// sets of sound files live in different places.
const QList<SpokenText>& SpokenPrompts()
{
    static const QList<SpokenText> prompts = {
        {"notalet", "That is not a letter."},
        {"whoopstry", "Whoops! Start with the first box, and try again."},
        {"whatareyou", "What are you doing? Listen to the word, and try again."},
        {"whoops", "Whoops! That is not quite right. Here is how you spell it."},
        {"defaultg", "Good job!"},
        {"greatspe", "Great spelling!"},
        {"Fantast", "Fantastic!"},
        {"yougotth", "You got that one right!"},
        {"verifyg", "Do you really want to stop?"},
        {"finishl", "You finished the whole list. Well done!"},
    };
    return prompts;
}

const QList<SpokenText>& PlayerPrompts()
{
    static const QList<SpokenText> prompts = {
        {"spellwel", "Welcome to spelling! Please choose your name."},
        {"pleasech", "Please choose a level, or your own word list."},
        {"hurryup", "Hurry up!"},
    };
    return prompts;
}

// The number in a name is the entry's position counted from 1, so "bible1" is at index 0.
const QList<SpokenText>& BibleVerses()
{
    static const QList<SpokenText> verses = {
        {"bible1", "In the beginning God created the heaven and the earth."},
        {"bible2", "Jesus wept."},
        {"bible3", "Be ye kind one to another."},
        {"bible4", "Children, obey your parents in the Lord: for this is right."},
        {"bible5", "This is the day which the Lord hath made; we will rejoice and be glad in it."},
        {"bible6", "Love one another."},
    };
    return verses;
}

// Only lower-case a to z are looked up: 'c' gives index 2 and so "see". Anything else, capitals
// and digits included, comes back as the same single character.
QString LetterName(char letter)
{
    // The entries must stay in alphabetical order and number 26, because the letter's distance
    // from 'a' is the index.
    static const char* const names[26] = {
        "ay", "bee", "see", "dee", "ee", "ef", "jee", "aitch", "eye", "jay", "kay", "el", "em",
        "en", "oh", "pee", "cue", "ar", "ess", "tee", "you", "vee", "double you", "ex", "why", "zee"};
    if (letter < 'a' || letter > 'z')
        return QString(QLatin1Char(letter));
    return QLatin1String(names[letter - 'a']);
}

// Meant for a newly created database: a second run would add the students again under new ids and
// then fail at the unique index on users. The students go in first because the progress and
// personal list rows refer to their ids. No transaction is opened here, so rows written before a
// failure stay unless the caller wraps the call in one. The password hash is stored as it is
// passed in; no hashing happens here.
QString FillMainDatabase(QSqlDatabase& db, const QString& passwordHash)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade, HomeroomTeacher)"
                                  " VALUES (?, ?, ?, ?, ?, ?)")))
        return Failed(q, "students");
    // Ids in the order of SampleStudents, so that a list position leads to the database's own key.
    QList<qint64> ids;
    for (const SampleStudent& s : SampleStudents()) {
        // Values are bound by position, so these calls must follow the column order of the INSERT.
        // Each exec() starts the count again, which lets one prepared query serve every row.
        q.addBindValue(QString::fromLatin1(s.firstName));
        q.addBindValue(QString::fromLatin1(s.middle));
        q.addBindValue(QString::fromLatin1(s.lastName));
        q.addBindValue(s.age);
        q.addBindValue(QString::fromLatin1(s.grade));
        q.addBindValue(QString::fromLatin1(s.teacher));
        if (!q.exec())
            return Failed(q, "students");
        // Has to be read before the next insert replaces it. StudentID is an AUTOINCREMENT key, so
        // the id is taken from the database and not assumed to be 1, 2, 3.
        ids.append(q.lastInsertId().toLongLong());
    }

    // Ben has started level 1 and stopped after two words.
    QSqlQuery p(db);
    // Eight of the eleven values are bound. PreviousLevel and Completed are fixed at 0, and
    // FinishedDateTime gets a single space instead of NULL.
    if (!p.prepare(QStringLiteral(
            "INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition,"
            " CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime)"
            " VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ' ')")))
        return Failed(p, "progress");
    // Taken once, so the start and current times of the row are identical.
    const QString now = data::DateTimeText();
    // Needs at least two entries in SampleStudents, since at() does not accept an index past the
    // end.
    p.addBindValue(ids.at(1));
    p.addBindValue(QLatin1String(data::kSubjectSpelling));
    p.addBindValue(int(data::Level1));
    p.addBindValue(2);
    p.addBindValue(50);
    p.addBindValue(50);
    p.addBindValue(now);
    p.addBindValue(now);
    if (!p.exec())
        return Failed(p, "progress");

    // Anna has a personal list, stored in alphabetical order.
    QSqlQuery l(db);
    if (!l.prepare(QStringLiteral("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, ?)")))
        return Failed(l, "personal list");
    // The table has no position column, so the alphabetical order exists only as the order of
    // these inserts. The words also appear in SampleWords, at levels 1 and 2, but they live in the
    // other database and no constraint links them.
    for (const char* w : {"boat", "cake", "fish", "rain", "tree"}) {
        l.addBindValue(ids.at(0));
        l.addBindValue(QString::fromLatin1(w));
        if (!l.exec())
            return Failed(l, "personal list");
    }

    QSqlQuery u(db);
    if (!u.prepare(QStringLiteral("INSERT INTO users (UserID, Password) VALUES (?, ?)")))
        return Failed(u, "users");
    u.addBindValue(QLatin1String(kStaffUser));
    u.addBindValue(passwordHash);
    if (!u.exec())
        return Failed(u, "users");
    // An empty string tells the caller that every insert succeeded.
    return {};
}

// Expects empty tables, because both rules and words have unique keys that a second run would
// violate. Like the main fill, it opens no transaction of its own.
QString FillWordDatabase(QSqlDatabase& db)
{
    QSqlQuery r(db);
    if (!r.prepare(QStringLiteral("INSERT INTO rules (Rule, Definition) VALUES (?, ?)")))
        return Failed(r, "rules");
    // Only the number and the definition are stored; the longer rule text stays in SampleRules.
    for (const SampleRule& rule : SampleRules()) {
        r.addBindValue(rule.number);
        r.addBindValue(QString::fromLatin1(rule.definition));
        if (!r.exec())
            return Failed(r, "rules");
    }

    QSqlQuery w(db);
    if (!w.prepare(QStringLiteral("INSERT INTO words (word, level, rule1, rule2, rule3, usable)"
                                  " VALUES (?, ?, ?, ?, ?, ?)")))
        return Failed(w, "words");
    for (const SampleWord& word : SampleWords()) {
        w.addBindValue(QString::fromLatin1(word.word));
        w.addBindValue(word.level);
        w.addBindValue(word.rule1);
        // A null field is bound as an explicit integer NULL. The column's DEFAULT 0 applies only
        // when a column is left out of the INSERT, so "sun" keeps NULL in rule2 and rule3 while
        // "hat" gets 0. The first rule is a plain int and needs no such step.
        w.addBindValue(word.rule2.isNull() ? QVariant(QMetaType(QMetaType::Int)) : word.rule2);
        w.addBindValue(word.rule3.isNull() ? QVariant(QMetaType(QMetaType::Int)) : word.rule3);
        // The usable column is an INTEGER, so the flag is written as 1 or 0.
        w.addBindValue(word.usable ? 1 : 0);
        if (!w.exec())
            return Failed(w, "words");
    }
    return {};
}

}  // namespace content
