/*
 * Lists the tables expected in each database and picks a list by file name. The whole string is
 * compared, so a name with a folder in front matches neither and gives an empty list.
 */
#include "lesson/data/schema.h"

namespace data {

QStringList MainDatabaseTables()
{
    return {QLatin1String(Ravelkin::kTable), QLatin1String(StudentSubject::kTable),
            QLatin1String(StudentResults::kTable), QLatin1String(StudentsPersonalList::kTable),
            QLatin1String(users::kTable)};
}

QStringList WordDatabaseTables() { return {QLatin1String(words::kTable), QLatin1String(rules::kTable)}; }

QStringList TablesOf(const QString& fileName)
{
    if (fileName.compare(QLatin1String(kMainDatabase), Qt::CaseInsensitive) == 0) return MainDatabaseTables();
    if (fileName.compare(QLatin1String(kWordDatabase), Qt::CaseInsensitive) == 0) return WordDatabaseTables();
    return {};
}

}  // namespace data
