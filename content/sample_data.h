#pragma once
// The sample content: rules, words, students and the texts spoken for them.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace content {

struct SampleRule {
    int number;
    const char* definition;  // copied into rule comments
    const char* text;        // the rule text file for staff
};

struct SampleWord {
    const char* word;
    int level;
    int rule1;
    QVariant rule2;  // null: an empty field, read as 0
    QVariant rule3;
    bool usable;
};

struct SampleStudent {
    const char* firstName;
    const char* middle;
    const char* lastName;
    int age;
    const char* grade;
    const char* teacher;
};

struct SpokenText {
    const char* name;  // sound or file name without ".wav"
    const char* text;
};

const QList<SampleRule>& SampleRules();
const QList<SampleWord>& SampleWords();
const QList<SampleStudent>& SampleStudents();
const QList<SpokenText>& SpokenPrompts();     // played by name from "sounds"
const QList<SpokenText>& PlayerPrompts();     // the players' bare files, in the root
const QList<SpokenText>& BibleVerses();       // bible1, bible2, ...
QString LetterName(char letter);              // how a letter is read aloud

inline constexpr const char* kStaffUser = "teacher";

// Fills the main database with the sample students, a progress row, a
// personal list and the staff user. Returns an error text, empty on success.
QString FillMainDatabase(QSqlDatabase& db, const QString& passwordHash);

// Fills the word database with the rules and the words.
QString FillWordDatabase(QSqlDatabase& db);

}  // namespace content
