#pragma once
// Lesson arithmetic: the score, the hint limit, the praise for a running
// count of right words, the saved position and where a lesson resumes.
#include <QString>
#include <QVariant>
#include <optional>

namespace lesson {

// Percentage right: right / (right + wrong) in double precision first, then
// times 100, then the nearest whole number with halves to the even
// neighbour (23 of 40 gives 57, 109 of 200 gives 55). No answers: no score.
std::optional<int> Score(int right, int wrong);

// The most hints a right word of this length may take and still count:
// half the length, rounded with halves to the even neighbour.
int HintLimit(int wordLength);
inline bool HintsAllowCount(int hints, int wordLength) { return hints <= HintLimit(wordLength); }

// What the word clock does after the praise sound.
enum class PraiseThen { Nothing, ClockOffAndWait, ClockOn };
struct Praise {
    QString sound;  // empty: no praise for this count
    PraiseThen then = PraiseThen::Nothing;
};
// The praise for the new count of right words: the first of 2, 5, 9, 11 that
// divides it chooses the sound.
Praise PraiseFor(int rightCount);

// The saved position after a stop part way: the words answered and skipped
// are added to the position the row holds when the save begins.
inline int StoppedPosition(int stored, int right, int wrong, int skipped)
{
    return stored + right + wrong + skipped;
}

// Where a list of n words resumes for a stored position.
enum class Resume {
    Forward,  // move that many rows on from the first
    Restart,  // the position is at or past the end: store 0, start at the first
    First,    // 0, below 0 or empty: start at the first
};
Resume ResumeFor(const QVariant& storedPosition, int listSize);

}  // namespace lesson
