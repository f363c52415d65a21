#pragma once
// The statements that create the two database files' tables and indexes.
#include <QStringList>

namespace content {

// Main database: students, progress, misspellings, personal lists, staff.
QStringList MainDatabaseSchema();

// Word database: the word list and the spelling rules.
QStringList WordDatabaseSchema();

}  // namespace content
