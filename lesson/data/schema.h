#pragma once
// Names of the shared data files: files, tables, fields, indexes and codes.
// Both programs use these; the content tool creates the files from them.

namespace data {

inline constexpr const char* kMainDatabase = "orlendy.mdb";
inline constexpr const char* kWordDatabase = "words.mdb";

inline constexpr const char* kIndexPrimaryKey = "PrimaryKey";
inline constexpr const char* kIndexRule = "rule";

namespace Ravelkin {
inline constexpr const char* kTable = "Ravelkin";
inline constexpr const char* StudentID = "StudentID";
inline constexpr const char* FirstName = "FirstName";
inline constexpr const char* Middle = "Middle";
inline constexpr const char* LastName = "LastName";
inline constexpr const char* Age = "Age";
inline constexpr const char* Grade = "Grade";
inline constexpr const char* HomeroomTeacher = "HomeroomTeacher";
}  // namespace Ravelkin

namespace StudentSubject {
inline constexpr const char* kTable = "StudentSubject";
inline constexpr const char* StudentID = "StudentID";
inline constexpr const char* Subject = "Subject";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* PreviousLevel = "PreviousLevel";
inline constexpr const char* CurrentPosition = "CurrentPosition";
inline constexpr const char* CurrentScore = "CurrentScore";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* Completed = "Completed";
inline constexpr const char* StartDateTime = "StartDateTime";
inline constexpr const char* CurrentDateTime = "CurrentDateTime";
inline constexpr const char* FinishedDateTime = "FinishedDateTime";
}  // namespace StudentSubject

namespace StudentResults {
inline constexpr const char* kTable = "StudentResults";
inline constexpr const char* StudentID = "StudentID";
inline constexpr const char* TimeStamp = "TimeStamp";
inline constexpr const char* Time = "Time";
inline constexpr const char* Data1 = "Data1";
inline constexpr const char* Data2 = "Data2";
inline constexpr const char* Data3 = "Data3";
}  // namespace StudentResults

namespace StudentsPersonalList {
inline constexpr const char* kTable = "StudentsPersonalList";
inline constexpr const char* StudentID = "StudentID";
inline constexpr const char* word = "word";
}  // namespace StudentsPersonalList

namespace users {
inline constexpr const char* kTable = "users";
inline constexpr const char* UserID = "UserID";
inline constexpr const char* Password = "Password";
}  // namespace users

namespace words {
inline constexpr const char* kTable = "words";
inline constexpr const char* word = "word";
inline constexpr const char* level = "level";
inline constexpr const char* rule1 = "rule1";
inline constexpr const char* rule2 = "rule2";
inline constexpr const char* rule3 = "rule3";
inline constexpr const char* usable = "usable";
}  // namespace words

namespace rules {
inline constexpr const char* kTable = "rules";
inline constexpr const char* Rule = "Rule";
inline constexpr const char* Definition = "Definition";
}  // namespace rules

// A spelling rule number carried by a word (0 = none).
enum RuleNumber : int {
    RuleNone = 0,
    RuleShortVowel = 1,
    RuleHardCK = 2,
    RuleEdIng = 3,
    RuleSilentE = 4,
    RuleLetterConfusion = 5,
    RuleIBeforeE = 6,
    RuleSH = 7,
    RuleST = 8,
    RuleTH = 9,
    RuleTR = 10,
    RuleVowelPairs = 12,
    RuleDoubleConsonants = 13,
};

// What the analyser answers for one typed word and one rule number.
enum RuleResult : int {
    ResultRight = 0,
    ResultTooFarOff = 15,  // more than 49 % of the letters wrong
    ResultNoRuleBroken = 99,
};

// 1 to 3: a word list by level; 4: the student's personal list.
enum LessonLevel : int { Level1 = 1, Level2 = 2, Level3 = 3, LevelPersonal = 4 };

inline constexpr const char* kSubjectSpelling = "Spelling";
inline constexpr const char* kEndMarker = "END";
inline constexpr const char* kMediaMarker = "dummy.wrd";

// Student ids are held as signed 16-bit numbers by both programs.
inline constexpr int kStudentIdMax = 32767;

}  // namespace data

#include <QStringList>

namespace data {

// The tables that make a file one of ours; a file without them is refused
// before anything writes to it.
QStringList MainDatabaseTables();
QStringList WordDatabaseTables();
// The tables of the file of that name (either database, in any letter
// case); empty for any other name.
QStringList TablesOf(const QString& fileName);

}  // namespace data
