// The student's progress row: found or created when a lesson starts, saved
// when the child stops or reaches the end of the list.
#include "lesson/frmSpelling.h"

#include "lesson/core/lesson_score.h"
#include "lesson/core/talvo_state.h"
#include "lesson/data/datetimetext.h"
#include "lesson/data/schema.h"

using namespace talvo;
namespace SS = data::StudentSubject;

namespace {
QString F(const char* name) { return QString::fromLatin1(name); }
}  // namespace

// Every write to the progress row goes through here. assign runs between AddNew or Edit and
// Update, so it may read the row's stored fields as well as set new ones. If any step throws, the
// pending edit is dropped and the error goes on to the caller, leaving the view ready for another
// try.
void frmSpelling::SaveProgressRow(bool addNew, const std::function<void()>& assign)
{
    if (!datStudentInfo) throw platform::Failure(91, QStringLiteral("The progress record is closed"));
    try {
        if (addNew)
            datStudentInfo->AddNew();
        else
            datStudentInfo->Edit();
        assign();
        datStudentInfo->Update();
    } catch (...) {
        try {
            // The failure may have come from AddNew or Edit itself, with no edit open, so the mode
            // is tested first. An error from the cancel is swallowed so that the throw below still
            // passes on the first one.
            if (datStudentInfo->EditMode() != platform::RecordView::dbEditNone) datStudentInfo->CancelUpdate();
        } catch (...) {
        }
        throw;
    }
}

// Finds the row by subject and student and leaves it current for ResumeList and the later saves,
// which do not seek again.
void frmSpelling::CheckForStudentInfo()
{
    if (!datStudentInfo) throw platform::Failure(91, QStringLiteral("The progress record is closed"));
    datStudentInfo->setIndex(QString::fromLatin1(data::kIndexPrimaryKey));
    datStudentInfo->Seek(QStringLiteral("="), {QString::fromLatin1(data::kSubjectSpelling), int(gStudentID)});
    if (datStudentInfo->NoMatch()) {
        UpdateStudentInfoFirstTime();
        return;
    }
    SaveProgressRow(false, [this] {
        // A position counts words in one level's list and means nothing in another. A row at level
        // 2, position 17, opened at level 3 becomes level 3, position 0; at the same level the 17
        // stays.
        if (datStudentInfo->field(F(SS::CurrentLevel)).toInt() != gLevel) {
            datStudentInfo->setField(F(SS::CurrentPosition), 0);
            datStudentInfo->setField(F(SS::CurrentLevel), int(gLevel));
        }
        datStudentInfo->setField(F(SS::CurrentDateTime), data::DateTimeText());
    });
}

void frmSpelling::UpdateStudentInfoFirstTime()
{
    SaveProgressRow(true, [this] {
        datStudentInfo->setField(F(SS::CurrentPosition), 1);
        datStudentInfo->setField(F(SS::StudentID), int(gStudentID));
        datStudentInfo->setField(F(SS::StartDateTime), data::DateTimeText());
        datStudentInfo->setField(F(SS::CurrentDateTime), data::DateTimeText());
        // A single space stands here until UpdateStudentInfo writes the finishing time.
        datStudentInfo->setField(F(SS::FinishedDateTime), QStringLiteral(" "));
        datStudentInfo->setField(F(SS::CurrentScore), 0);
        datStudentInfo->setField(F(SS::HighScore), 0);
        datStudentInfo->setField(F(SS::CurrentLevel), int(gLevel));
        datStudentInfo->setField(F(SS::PreviousLevel), 0);
        datStudentInfo->setField(F(SS::Completed), false);
        datStudentInfo->setField(F(SS::Subject), QString::fromLatin1(data::kSubjectSpelling));
    });
    // Adding a row does not by itself make it the current one, so it is sought by the key just
    // written; ResumeList reads it next.
    datStudentInfo->setIndex(QString::fromLatin1(data::kIndexPrimaryKey));
    datStudentInfo->Seek(QStringLiteral("="), {QString::fromLatin1(data::kSubjectSpelling), int(gStudentID)});
}

void frmSpelling::UpdateStudentInfo()
{
    // The staff program may have changed the row while the lesson ran: Edit
    // starts from the row as stored now, so the lesson's counts go onto the
    // position it holds now, not the one read at the start.
    if (!datStudentInfo) throw platform::Failure(91, QStringLiteral("The progress record is closed"));
    // A failed save is cancelled whole, so a retry adds the counts to the position once, not
    // twice.
    SaveProgressRow(false, [this] {
        if (gCurrentWord != QLatin1String(data::kEndMarker)) {
            // Stopped part way: the words answered and skipped are done.
            const int stored = datStudentInfo->field(F(SS::CurrentPosition)).toInt();
            datStudentInfo->setField(F(SS::CurrentPosition),
                                     lesson::StoppedPosition(stored, gCorrectCount, gIncorrectCount, gSkipped));
        } else {
            // The list is finished, so the next lesson begins at its start. A stop part way leaves
            // Completed and the finishing time as they are.
            datStudentInfo->setField(F(SS::CurrentPosition), 0);
            datStudentInfo->setField(F(SS::CurrentLevel), int(gLevel));
            datStudentInfo->setField(F(SS::Completed), true);
            datStudentInfo->setField(F(SS::FinishedDateTime), data::DateTimeText());
        }
        datStudentInfo->setField(F(SS::CurrentDateTime), data::DateTimeText());
        // When there is no score to give, 0 is stored.
        const int score = lesson::Score(gCorrectCount, gIncorrectCount).value_or(0);
        datStudentInfo->setField(F(SS::CurrentScore), score);
        // The high score only rises: with 80 stored, a score of 72 leaves it and 90 replaces it.
        if (score > datStudentInfo->field(F(SS::HighScore)).toInt())
            datStudentInfo->setField(F(SS::HighScore), score);
    });
}
