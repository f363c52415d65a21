// The word check: gathers the letters, runs the analyser once per rule
// number, records a misspelt word with its rule comment, answers with praise
// or the correction, keeps the score and moves on to the next word.
#include "lesson/frmSpelling.h"

#include "lesson/core/SpellCheck.h"
#include "lesson/core/lesson_comment.h"
#include "lesson/core/lesson_rules.h"
#include "lesson/core/lesson_score.h"
#include "lesson/core/talvo_state.h"
#include "lesson/data/datetimetext.h"
#include "lesson/data/schema.h"
#include "lesson/talvo.h"
#include "platform/failure.h"
#include "platform/mediaplayer.h"

#include <optional>

using namespace talvo;
namespace SR = data::StudentResults;

namespace {
QString F(const char* name) { return QString::fromLatin1(name); }

// A file still busy after the busy timeout (the staff program may store
// lists for the whole school meanwhile) gets this many tries in all.
constexpr int kAttemptRowTries = 3;
}  // namespace

QString frmSpelling::GatherTypedWord()
{
    // Box L, just after the word's last box, is hidden and empty; empty boxes
    // add nothing, so later letters move one place forward.
    const int length = int(gCurrentWord.size());
    QString typed;
    for (int i = 0; i <= length && i < int(txtLetter.size()); ++i) typed += txtLetter[i]->text();
    txtData2->setText(typed);
    return typed;
}

void frmSpelling::StoreAttemptRow(const QString& typed)
{
    if (!DatStudent) return;
    // Leaves the view ready for the next try or the next row.
    const auto cancel = [this] {
        if (DatStudent->EditMode() != platform::RecordView::dbEditNone) DatStudent->CancelUpdate();
    };
    for (int attempt = 1;; ++attempt) {
        try {
            DatStudent->AddNew();
            DatStudent->setField(F(SR::StudentID), int(gStudentID));
            DatStudent->setField(F(SR::TimeStamp), data::DateTimeText());
            DatStudent->setField(F(SR::Time), qint64(gTickCount));
            DatStudent->setField(F(SR::Data1), gCurrentWord);
            DatStudent->setField(F(SR::Data2), typed);
            DatStudent->setField(F(SR::Data3), txtData3->text());
            DatStudent->Update();
            return;
        } catch (const platform::DbError& e) {
            cancel();
            if (e.number() != platform::DbError::kLocked || attempt >= kAttemptRowTries) throw;
        } catch (...) {
            cancel();
            throw;
        }
    }
}

bool frmSpelling::JudgeAndRecord()
{
    const QString typed = GatherTypedWord();
    bool misspelt = false;
    bool ruleFound = false;
    lesson::RuleComment comment;

    for (int pass = 1; pass <= 3; ++pass) {
        const QString& ruleText = pass == 1 ? gRule1 : pass == 2 ? gRule2 : gRule3;
        if (pass > 1 && lesson::RuleIsNone(ruleText)) continue;
        const short rule = short(lesson::NumericValue(ruleText));
        int result = 0;
        platform::ResumeNext({[&] { result = SpellCheck::AnalyzeSpelling(gCurrentWord, typed, rule); }});
        if (result != 0) misspelt = true;
        if (!lesson::RuleComment::IsRuleResult(result)) continue;

        ruleFound = true;
        if (pass == 1 && result == data::ResultTooFarOff) {
            Say(QStringLiteral("whatareyou"), 0);
            // Passes 2 and 3 could only repeat the 15.
            gRule2 = gRule3 = QStringLiteral("0");
        }
        std::optional<QString> definition;
        platform::ResumeNext({[&] {
            datRules->setIndex(QString::fromLatin1(pass == 1 ? data::kIndexPrimaryKey : data::kIndexRule));
            datRules->Seek(QStringLiteral("="), {result});
            if (!datRules->NoMatch()) definition = datRules->field(QStringLiteral("definition")).toString();
        }});
        comment.addPass(pass, result, definition);
    }
    comment.finish(misspelt, ruleFound);
    txtData3->setText(comment.text());
    if (!misspelt) return false;

    ++gIncorrectCount;
    txtIncorrect->setText(QString::number(gIncorrectCount));
    // A row that cannot be stored is reported; the lesson goes on.
    platform::ResumeNext({[&] { platform::HandlerEdge([&] { StoreAttemptRow(typed); }); }});
    return true;
}

void frmSpelling::imgCheck_Click()
{
    // One check at a time: a click, Enter or a tick during this check's waits
    // would otherwise count the word twice and write a second row.
    if (checkRunning_) return;
    if (gCurrentWord.isEmpty()) return;
    if (gCurrentWord == QLatin1String(data::kEndMarker)) {
        // The list has ended but its save failed: try the save again.
        if (!endSaved_) EndLesson();
        return;
    }
    if (txtLetter[0]->text().isEmpty()) {
        Say(QStringLiteral("whoopstry"), 0);
        return;
    }

    checkRunning_ = true;
    const QPointer<frmSpelling> self(this);
    struct Release {
        const QPointer<frmSpelling>& window;
        ~Release()
        {
            if (window) window->checkRunning_ = false;
        }
    } release{self};

    // From here on a failing step is skipped without a message and the next
    // one runs: a lost attempt row still lets the lesson move on.
    using platform::ResumeNext;
    bool misspelt = false;
    ResumeNext({
        [&] { Image6->setEnabled(false); },
        [&] { txtData2->clear(); },
        [&] { Picture3->hide(); },
        [&] { Timer1->stop(); },
        [&] { misspelt = JudgeAndRecord(); },
    });
    const int length = int(gCurrentWord.size());

    // Every wait below may close the window: nothing after one touches it
    // unless the guard says it is still open.
    if (misspelt) {
        ResumeNext({
            [&] { Say(QStringLiteral("whoops"), 0); },
            [&] { SpellWordAudio(); },
        });
        if (Closed(self)) return;
        ResumeNext({[&] { WaitSeconds(1); }});
    } else if (lesson::HintsAllowCount(gHintClicks, length)) {
        const lesson::Praise praise = lesson::PraiseFor(++gCorrectCount);
        ResumeNext({[&] { WaitSeconds(1); }});
        if (Closed(self)) return;
        ResumeNext({
            [&] { txtCorrect->setText(QString::number(gCorrectCount)); },
            [&] {
                if (!praise.sound.isEmpty()) Say(praise.sound, 0);
            },
            [&] {
                if (praise.then == lesson::PraiseThen::ClockOffAndWait) Timer1->stop();
                if (praise.then == lesson::PraiseThen::ClockOn) EnableTimer1();
            },
            [&] {
                if (praise.then == lesson::PraiseThen::ClockOffAndWait) WaitSeconds(1);
            },
        });
    }
    // A right word with too many hints counts neither right nor wrong.
    if (Closed(self)) return;

    ResumeNext({
        [&] {
            if (const auto score = lesson::Score(gCorrectCount, gIncorrectCount))
                txtScore->setText(QString::number(*score));
        },
        [&] { gHintClicks = 0; },
        [&] {
            if (platform::MediaPlayer* prompts = MediaPlayer2()) prompts->Stop();
        },
        [&] { gTickCount = 0; },
        // Cleared first: ClearTextInput sets the rule numbers to "0".
        [&] { ClearTextInput(); },
    });
    if (Closed(self)) return;
    ResumeNext({[&] { GetWordAndRules(); }});
    if (Closed(self)) return;
    ResumeNext({
        [&] {
            if (ProgressBar1->value() < ProgressBar1->maximum()) SetProgressValue(ProgressBar1->value() + 1);
        },
        [&] { Image6->setEnabled(true); },
    });
    if (gCurrentWord == QLatin1String(data::kEndMarker)) {
        ResumeNext({[&] { EndLesson(); }});
        return;
    }
    ResumeNext({[&] { EnableTimer1(); }});
    // This word is counted; presenting the next one may check that one.
    checkRunning_ = false;
    ResumeNext({[&] { imgWordPicture_Click(); }});
    if (Closed(self)) return;
    ResumeNext({
        [&] {
            platform::MediaPlayer* music = MediaPlayer1();
            if (music && music->PlayState() != platform::MediaPlayer::mpPlaying && gSoundOnOff) {
                music->setFileName(QStringLiteral("sound1.rmi"));
                music->setVolume(-2100);
                music->Play();
            }
        },
    });
}
