/*
 * Computes a lesson's figures purely from the arguments, keeping no state between calls; fractions
 * are rounded through one shared half-to-even helper.
 */
#include "lesson/core/lesson_score.h"

#include "lesson/data/rounding.h"

namespace lesson {
namespace {
int HalfEven(double value) { return data::RoundHalfEven(value); }
}  // namespace

std::optional<int> Score(int right, int wrong)
{
    const int answered = right + wrong;
    if (answered <= 0) return std::nullopt;
    // The division must come first: 23 / 40 * 100 lands just below 57.5 and gives 57, while 2300 /
    // 40 is exactly 57.5 and would give 58.
    const double quotient = double(right) / double(answered);
    const double percent = quotient * 100.0;
    return HalfEven(percent);
}

int HintLimit(int wordLength) { return HalfEven(double(wordLength) / 2.0); }

Praise PraiseFor(int rightCount)
{
    // Order decides on shared multiples: 10 stops here, and 45 stops at 5 before 9 is tried.
    if (rightCount % 2 == 0) return {QStringLiteral("defaultg"), PraiseThen::ClockOffAndWait};
    if (rightCount % 5 == 0) return {QStringLiteral("greatspe"), PraiseThen::ClockOn};
    if (rightCount % 9 == 0) return {QStringLiteral("Fantast"), PraiseThen::Nothing};
    if (rightCount % 11 == 0) return {QStringLiteral("yougotth"), PraiseThen::Nothing};
    return {};
}

Resume ResumeFor(const QVariant& storedPosition, int listSize)
{
    if (storedPosition.isNull() || !storedPosition.isValid()) return Resume::First;
    bool ok = false;
    const qlonglong cp = storedPosition.toLongLong(&ok);
    if (!ok || cp <= 0) return Resume::First;
    return cp < listSize ? Resume::Forward : Resume::Restart;
}

}  // namespace lesson
