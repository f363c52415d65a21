#pragma once
// The rule comment stored with a misspelt word. The staff program reads the
// number at its start, so the separators below are fixed as stored rows have
// them: they differ between the three passes on purpose.
#include <QString>
#include <optional>

namespace lesson {

class RuleComment {
public:
    // Adds the piece of one analysis pass (1, 2 or 3) for a result from 1 to
    // 98. definition: the rules row's text (empty when it has none), or
    // nullopt when no rules row has that number.
    void addPass(int pass, int result, const std::optional<QString>& definition);

    // After the passes: a misspelt word without any rule found gets the
    // "no rule" comment.
    void finish(bool misspelt, bool ruleFound);

    const QString& text() const { return text_; }
    void clear() { text_.clear(); }

    static bool IsRuleResult(int result) { return result >= 1 && result <= 98; }

private:
    QString text_;
};

inline constexpr const char* kNoRuleComment = "99 - No rule definition broken ";
inline constexpr const char* kRuleNotSetUp = "Rule definition not setup yet , ";

}  // namespace lesson
