/*
 * Builds one comment text over numbered passes: the first replaces whatever text is there and the
 * later two append, so pass 1 has to come first.
 */
#include "lesson/core/lesson_comment.h"

namespace lesson {

void RuleComment::addPass(int pass, int result, const std::optional<QString>& definition)
{
    if (!IsRuleResult(result)) return;
    const QString number = QString::number(result);
    switch (pass) {
    case 1:
        if (definition)
            text_ = number + QStringLiteral(" - ") + *definition + QStringLiteral(", ");
        else
            text_ = number + QStringLiteral(" - ") + QString::fromLatin1(kRuleNotSetUp);
        break;
    case 2:
        text_ += number + QStringLiteral(" - ") + definition.value_or(QString());
        break;
    case 3:
        text_ += QStringLiteral(" , ") + number + definition.value_or(QString());
        break;
    default:
        break;
    }
}

void RuleComment::finish(bool misspelt, bool ruleFound)
{
    // Discards whatever the passes left, so a call made before them would have its text
    // overwritten or added to.
    if (misspelt && !ruleFound) text_ = QString::fromLatin1(kNoRuleComment);
}

}  // namespace lesson
