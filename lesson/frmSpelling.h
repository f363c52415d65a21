#pragma once
// The lesson window: the child spells the words of a level list or of the
// personal list, one after another. Loaded afresh for every lesson by the
// sign-in window; its public variables live in lesson::SpellingState().
#include "lesson/core/lesson_state.h"
#include "platform/database.h"
#include "platform/recordview.h"
#include "ui_frmSpelling.h"

#include <QCursor>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace platform {
class MediaPlayer;
}

class frmSpelling : public QWidget, public Ui::frmSpelling {
    Q_OBJECT
public:
    explicit frmSpelling(QWidget* parent = nullptr);
    ~frmSpelling() override;

    // Lifecycle (frmSpelling_load.cpp).
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Unload();

    // Word list (frmSpelling_load.cpp).
    void GetWordAndRules();
    void buildrules();
    void ClearTextInput();
    void checkforpersonallist();
    void getexactword(const QString& word);
    void EndLesson();
    bool BuildLevelList();  // the level list from its resume position; false when the level has no words

    // Progress record (frmSpelling_progress.cpp).
    void CheckForStudentInfo();
    void UpdateStudentInfoFirstTime();
    void UpdateStudentInfo();

    // Word check (frmSpelling_wordcheck.cpp).
    void imgCheck_Click();
    bool CheckRunning() const { return checkRunning_; }
    // The check's middle, from gathering the letters to the attempt row
    // stored; returns whether the word was misspelt.
    QString GatherTypedWord();
    bool JudgeAndRecord();
    // Adds the attempt row of the word in hand; throws the last failure
    // when it cannot be stored.
    void StoreAttemptRow(const QString& typed);

    // Word clock (frmSpelling_clock.cpp).
    void Timer1_Timer();
    void CheckIfDone();

    // Helps (frmSpelling_helps.cpp).
    void Image5_Click();
    void Image4_Click();
    void lblSkip_Click();
    void Image6_Click();
    void imgBibleTalk2_Click();
    void picSpeaker_Click();
    void imgWordPicture_Click();
    void SpellWordAudio();

    // Letter entry (frmSpelling_letters.cpp).
    void Label1_Click(int Index);
    void txtLetter_Click(int Index);
    void txtLetter_KeyPress(int Index, int KeyAscii);
    void Form_KeyPress(int KeyAscii);

    // Flying sprite (frmSpelling_sprite.cpp).
    void SpriteSetup();
    void Timer2_Timer();

    // The sign-in window's players and hand pointer, used while it is hidden.
    static platform::MediaPlayer* MediaPlayer1();
    static platform::MediaPlayer* MediaPlayer2();
    static QCursor SigninPointer();
    // The sign-in window with its music again, as a closing lesson leaves it.
    static void ReturnToSignin();

    // Control arrays.
    std::array<QLineEdit*, 14> txtLetter{};
    std::array<platform::ClickLabel*, 26> Label1{};
    QList<QPixmap> imgLetterList;  // pointer pictures of the 26 letters, in order

    QTimer* Timer1 = nullptr;  // the word clock, 2000 ms
    QTimer* Timer2 = nullptr;  // the flying sprite

    // Data views.
    std::shared_ptr<platform::Database> wordsDb;
    std::shared_ptr<platform::Database> mainDb;
    std::unique_ptr<platform::RecordView> datWords;
    std::unique_ptr<platform::RecordView> datExactWords;
    std::unique_ptr<platform::RecordView> datRules;
    std::unique_ptr<platform::RecordView> datStudentInfo;
    std::unique_ptr<platform::RecordView> DatStudent;

    // The personal list's own connection and view, open for the lesson.
    std::shared_ptr<platform::Database> gDatabase;
    std::unique_ptr<platform::RecordView> gPersonalListRS;

    // The window's public variables, kept across lessons.
    lesson::SpellingVariables& vars;
    bool& usingpersonallist;
    short& gSkipped;
    bool& gCheckingWord;
    short& gHintClicks;
    bool& gSoundOnOff;

    bool spriteFlip = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenDataViews();
    void InstallLetterEntry();  // wires the letter boxes' keys and clicks
    void ResumeList(platform::RecordView& list, int count, bool levelList);
    void SetProgressValue(int value);
    void EnableTimer1();
    // Edits (or adds) the progress row; a failing save is cancelled so the
    // stored row keeps what it held, and the failure goes on to the caller.
    void SaveProgressRow(bool addNew, const std::function<void()>& assign);
    void SetRules(const QVariant& r1, const QVariant& r2, const QVariant& r3);
    void StartMusic();
    void Say(const QString& sound, long flags);
    static void ShowSignin();
    // Whether the window closed during a wait. The close deletes it inside
    // the wait's pass of the event loop, so after every wait the window is
    // reached only through a guard taken before it.
    static bool Closed(const QPointer<frmSpelling>& self) { return !self || self->unloaded_; }

    bool activated_ = false;
    bool unloaded_ = false;
    bool checkRunning_ = false;  // a word check is under way: a second one is ignored
    bool endSaved_ = false;      // the end of the list is saved and shown
    QCursor handPointer_;
};
