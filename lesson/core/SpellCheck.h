#pragma once
// The spelling-rule analyser: judges one typed answer against the correct
// word for one rule number. Reads talvo::gLevel.
#include <QString>

namespace SpellCheck {

// Returns a result code: 0 right, 15 too far off, 1-7 or 12 the rule slot
// broken, 99 no rule broken.
int AnalyzeSpelling(const QString& correctWord, const QString& typedWord, short ruleNumber);

void ClearRuleHits();
void CheckRule(short ruleNumber);

}  // namespace SpellCheck
