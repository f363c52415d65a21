#include "content/schema_sql.h"

// Text columns compare without regard to case, as the programs expect of
// every text key. An index named "PrimaryKey" or "rule" in the programs is
// the SQLite index "<table>_<name>", since SQLite index names are global
// within one file. Students are referred to by id; a student with related
// rows cannot be deleted (the referring tables use NO ACTION).
//
// The other indexes serve the programs' queries, so that none reads a whole
// table that grows with the school where it wants a few rows; they also keep
// the check of a student's delete from reading every referring row.
//
// No index, check or default names a function that plain SQLite lacks, so
// that any SQLite client can write and check the files. The typed-name
// lookup folds the case of letters beyond A-Z in its query instead, over
// the few thousand students a school has.

namespace content {

QStringList MainDatabaseSchema()
{
    return {
        QStringLiteral(
            "CREATE TABLE Ravelkin ("
            " StudentID INTEGER PRIMARY KEY AUTOINCREMENT CHECK (StudentID BETWEEN 1 AND 32767),"
            " FirstName VARCHAR(25) COLLATE NOCASE,"
            " Middle VARCHAR(1) COLLATE NOCASE,"
            " LastName VARCHAR(25) COLLATE NOCASE,"
            " Age INTEGER,"
            " Grade VARCHAR(2) COLLATE NOCASE,"
            " HomeroomTeacher VARCHAR(25) COLLATE NOCASE)"),
        // The sign-in list's order.
        QStringLiteral("CREATE INDEX Ravelkin_FirstName ON Ravelkin (FirstName)"),
        // The staff program's student list.
        QStringLiteral("CREATE INDEX Ravelkin_LastName ON Ravelkin (LastName, FirstName)"),
        QStringLiteral(
            "CREATE TABLE StudentSubject ("
            " StudentID INTEGER NOT NULL REFERENCES Ravelkin (StudentID),"
            " Subject VARCHAR(50) COLLATE NOCASE NOT NULL,"
            " CurrentLevel INTEGER,"
            " PreviousLevel INTEGER,"
            " CurrentPosition INTEGER,"
            " CurrentScore INTEGER,"
            " HighScore INTEGER,"
            " Completed INTEGER NOT NULL DEFAULT 0,"
            " StartDateTime VARCHAR(50) COLLATE NOCASE,"
            " CurrentDateTime VARCHAR(50) COLLATE NOCASE,"
            " FinishedDateTime VARCHAR(50) COLLATE NOCASE)"),
        QStringLiteral("CREATE UNIQUE INDEX StudentSubject_PrimaryKey ON StudentSubject (Subject, StudentID)"),
        QStringLiteral("CREATE INDEX StudentSubject_StudentID ON StudentSubject (StudentID)"),
        QStringLiteral(
            "CREATE TABLE StudentResults ("
            " StudentID INTEGER NOT NULL REFERENCES Ravelkin (StudentID),"
            " TimeStamp VARCHAR(50) COLLATE NOCASE,"
            " Time INTEGER,"
            " Data1 VARCHAR(50) COLLATE NOCASE,"
            " Data2 VARCHAR(50) COLLATE NOCASE,"
            " Data3 TEXT COLLATE NOCASE)"),
        // One student's rows come in the order they were written.
        QStringLiteral("CREATE INDEX StudentResults_StudentID ON StudentResults (StudentID)"),
        // The staff window's grid shows them by word without sorting them;
        // a separate index, so that the rows read unsorted keep their order.
        QStringLiteral("CREATE INDEX StudentResults_StudentIDData1 ON StudentResults (StudentID, Data1)"),
        QStringLiteral(
            "CREATE TABLE StudentsPersonalList ("
            " StudentID INTEGER NOT NULL REFERENCES Ravelkin (StudentID),"
            " word VARCHAR(13) COLLATE NOCASE)"),
        QStringLiteral("CREATE INDEX StudentsPersonalList_StudentID ON StudentsPersonalList (StudentID)"),
        QStringLiteral(
            "CREATE TABLE users ("
            " UserID VARCHAR(13) COLLATE NOCASE NOT NULL,"
            " Password VARCHAR(255))"),
        QStringLiteral("CREATE UNIQUE INDEX users_PrimaryKey ON users (UserID)"),
    };
}

QStringList WordDatabaseSchema()
{
    return {
        QStringLiteral(
            "CREATE TABLE words ("
            " word VARCHAR(13) COLLATE NOCASE NOT NULL,"
            " level INTEGER,"
            " rule1 INTEGER DEFAULT 0,"
            " rule2 INTEGER DEFAULT 0,"
            " rule3 INTEGER DEFAULT 0,"
            " usable INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE UNIQUE INDEX words_PrimaryKey ON words (word)"),
        // A level's list in its order, without a sort.
        QStringLiteral("CREATE INDEX words_level ON words (level, word)"),
        // The staff program's words of one rule.
        QStringLiteral("CREATE INDEX words_rule1 ON words (rule1)"),
        QStringLiteral("CREATE INDEX words_rule2 ON words (rule2)"),
        QStringLiteral("CREATE INDEX words_rule3 ON words (rule3)"),
        QStringLiteral(
            "CREATE TABLE rules ("
            " Rule INTEGER NOT NULL,"
            " Definition VARCHAR(255) COLLATE NOCASE)"),
        QStringLiteral("CREATE UNIQUE INDEX rules_PrimaryKey ON rules (Rule)"),
        QStringLiteral("CREATE UNIQUE INDEX rules_rule ON rules (Rule)"),
    };
}

}  // namespace content
