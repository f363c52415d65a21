#pragma once
// The personal-list editor: staff build a personal spelling list from the
// usable words, narrowed by one spelling rule, store it for the selected
// student or for every student, and delete stored lists. Its data views are
// hidden and only hold rows; its lists and boxes are filled by its own code.
#include "platform/database.h"
#include "platform/recordview.h"
#include "ui_frmAssignList.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

class frmAssignList : public QDialog, public Ui::frmAssignList {
    Q_OBJECT
public:
    explicit frmAssignList(QWidget* parent = nullptr);
    ~frmAssignList() override;

    // The filter menu: "Filter" > "Show Only words for Rule" > mnu01..mnu07.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFilter = nullptr;
    QMenu* mnuShowOnly = nullptr;
    std::array<QAction*, 7> mnuRule{};  // mnuRule[0] is mnu01

    // Handlers.
    void Form_Activate();
    void cmbStudentName_Click();
    void cmbStudentName_Change();
    void cmdPersonal_Click();
    void lstAvailable_DblClick();
    void cmdRemovePersonal_Click();
    void lstPersonal_DblClick();
    void Command1_Click();  // store for the selected student
    void Command2_Click();  // store for every student
    void Command4_Click();  // remove the selected student's list
    void Command3_Click();  // remove every list
    void cmdExit_Click();
    void Form_QueryUnload();
    // The personal-list view's own failure; Response 1 lets the view report
    // it too, as it does by default.
    void datPersonalList_Error(const platform::DbError& error, int& Response);

    // The window's procedures.
    // Returns whether the row was written (callers may ignore it).
    bool AddListToStudents(const QString& word, short studentid, platform::RecordView& rs);
    void UpdateStudentInfo(short studentid);
    void DeletePersonalList(const QString& which);
    void GetFilterWords(short iRule);

    // The student box's selection: -1 once its text field was typed into.
    int StudentListIndex() const { return studentListIndex_; }

    // The caption of filter item n (1 to 7).
    static QString FilterCaption(int rule);

    static constexpr int vbDataErrDisplay = 1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    std::shared_ptr<platform::Database> MainDb() const;
    short SelectedStudentID() const;
    void AddPersonalSorted(const QString& word);
    // The master list and its total from the rows of Data1.
    void FillMasterList();
    // Writes the on-screen list for one student, dropping a run of equal
    // entries from the screen as it goes.
    void StoreListFor(short studentid, platform::RecordView& rs);
    // The whole effect of one button as one transaction: a failure that
    // stops it rolls all of it back, and its message says so.
    void WriteAtomically(const std::function<void()>& body);
    // Whether the student box was filled from the file at opening; if not,
    // says why the "for ALL" buttons do nothing.
    bool StudentsRead() const;
    void CloseViews();

    std::shared_ptr<platform::Database> wordsDb_;
    std::shared_ptr<platform::Database> mainDb_;
    std::unique_ptr<platform::RecordView> Data1;
    std::unique_ptr<platform::RecordView> datRavelkin;
    std::unique_ptr<platform::RecordView> datPersonalList;
    std::unique_ptr<platform::RecordView> DatStudentInfo;

    int studentListIndex_ = -1;
    bool studentsRead_ = false;
    bool activated_ = false;
    bool unloading_ = false;
};
