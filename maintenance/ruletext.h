#pragma once
// The text of the spelling rule behind a misspelt word's comment: the
// comment starts with the number of the rule it names, and each rule's text
// lies in its own file in the current directory.
#include <QByteArray>
#include <QString>

namespace ruletext {

// The numeric value of the comment's first two characters: blanks are
// skipped, reading stops at the first character that cannot continue a
// whole number, and no digits give 0. "3 - ..." gives 3, "12..." 12,
// "" 0.
int RuleNumberOf(const QString& comment);

// The text of a file's bytes: UTF-8 where they are valid UTF-8, else
// Windows-1252, the 8-bit text of older rule files.
QString DecodeText(const QByteArray& bytes);

// The text of rule n's file "rule<n>.txt" in the current directory (its
// name in any letter case); empty when it is missing, empty or unreadable.
QString ReadRuleText(int rule);

// What the comment's message box says: the comment, a carriage return, a
// line of 42 underscores, two carriage returns and the rule's text.
QString RuleMessage(const QString& comment, const QString& text);

}  // namespace ruletext
