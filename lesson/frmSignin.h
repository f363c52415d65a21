#pragma once
// The sign-in window: the child picks a name or types a new first name,
// is greeted, and chooses level 1, 2 or 3 or the personal list. It owns the
// music and prompt players and the hand pointer that the lesson window uses.
#include "platform/database.h"
#include "platform/recordview.h"
#include "ui_frmSignin.h"

#include <QCursor>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace platform {
class MediaPlayer;
}

class frmSignin : public QWidget, private Ui::frmSignin {
    Q_OBJECT
public:
    explicit frmSignin(QWidget* parent = nullptr);
    ~frmSignin() override;

    // Builds the window while the splash waits anyway, so that its load
    // later only shows it: its controls and native window are made, and its
    // pictures and every text's glyphs are drawn once on a copy of its
    // controls that is never shown. Null when it cannot be built now; the
    // load then builds it as usual.
    static std::unique_ptr<frmSignin> Prepare();
    // For a window built ahead, at its load: a student list that did not
    // open then is opened again, as a window built now would open it.
    void RefreshPrepared();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmbSignin_Click();
    void txtNew_KeyPress(int KeyAscii);
    bool Image2_Click();  // the sign-in routine; false when it found no student
    void UpdateStudentInfoFirstTime();
    void checkforpersonallist();
    void lblLevel1_Click();
    void lblLevel2a_Click();
    void lblLevel3_Click();
    void BeginSpelling();
    void Image6_Click();
    void lblHelp_Click();
    void Image1_Click();

    // Used by the lesson window while this window is hidden.
    platform::MediaPlayer* MediaPlayer1 = nullptr;  // background music
    platform::MediaPlayer* MediaPlayer2 = nullptr;  // spoken prompts
    QCursor pichpointcur;                           // the hand pointer

    QString laststudentname;

    // The student list's data view: "orlendy.mdb", shared and writable.
    struct DataView {
        QString DatabaseName;
        QStringList Tables;  // what the file must hold
        QString RecordSource;
        QVariantList Parameters;
        std::shared_ptr<platform::Database> Database;
        std::unique_ptr<platform::RecordView> Recordset;
        void Refresh();  // opens the file when needed and runs RecordSource
        void Close();
    };
    DataView datRavelkin;
    static const char* const kDesignQuery;

    // What tests and the lesson window look at.
    QWidget* control(const char* name) const { return findChild<QWidget*>(name); }

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLevelsEnabled(bool on);
    void PlayGreeting();
    void NotSetUp();
    void ToDesignQuery();
    void OpenLessonWindow();
    QPixmap background_;
    bool choiceRanInPress_ = false;  // the current mouse press already ran cmbSignin_Click
};
