#pragma once
// The spelling-rule analyser: judges one typed answer against the correct
// word for one rule number. Reads talvo::gLevel.
#include <QString>
#include <QtGlobal>

namespace SpellCheck {

// Returns a result code: 0 right, 15 too far off, 1-7 or 12 the rule slot
// broken, 99 no rule broken.
int AnalyzeSpelling(const QString& correctWord, const QString& typedWord, short ruleNumber);

// Slots 0-16 to 0, then 16 (the number of flag slots) into slot 0.
void ClearRuleHits();
// Runs the checker for one rule number on the module state below.
void CheckRule(short ruleNumber);

// The checkers. They read gCheckWord, gTypedWord and gCheckWordLen and only
// ever set their own slot of gRuleHits to 1.
void CheckShortVowel();       // rule 1, slot 1
void CheckHardCK();           // rule 2, slot 2
void CheckSuffix();           // rule 3, slot 3
void CheckFinalE();           // rule 4, slot 4
void CheckLetterReversal();   // rule 5, slot 5
void CheckIE();               // rule 6, slot 6
void CheckSH();               // rule 7, slot 7
void CheckST();               // rule 8, slot 7
void CheckTH();               // rule 9, slot 7
void CheckTR();               // rule 10, slot 7
void CheckVowelPair();        // rule 12, slot 12
void CheckDoubleConsonant();  // rule 13, slot 12

// Module state, rebuilt by every analysis. Slots 1-16 of gRuleHits are the
// rule flags (flagged when > 0); slot 0 holds 16; slots 17-100 are unused.
extern qint16 gRuleHits[101];
extern QString gCheckWord;     // copy of the correct word
extern QString gTypedWord;     // copy of the typed word
extern qint16 gCheckWordLen;   // length of the correct word, at most 32767
extern qint16 gLetterPos;      // position stepped through by most checkers

}  // namespace SpellCheck
