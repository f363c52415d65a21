#pragma once
// The staff program's main window: pick a student by name and see the
// profile, the lesson state kept by the lesson program and every misspelt
// word with its rule comment. Closing it ends the program.
#include "ui_frmMain.h"

#include <QMainWindow>
#include <memory>

class frmMain : public QMainWindow, private Ui::frmMain {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    void Form_Load();
    void Form_Unload();
    void LoadListBox();
    void cmbLastNames_Click();
    void DBGrid1_ButtonClick(int ColIndex);
    void mnuFileExit_Click();
    // The staff windows' menu items; their windows open them.
    void mnuUsers_Click();
    void mnuStudents_Click();
    void mnuCreateList_Click();
    void mnuWords_Click();

    // What tests look at.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        return findChild<T*>(QString::fromLatin1(name));
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool SavePosition();
    void PlaceUnderHeaders();
    bool loaded_ = false;
    int shownItem_ = -1;  // the picker's item whose student is shown
    bool swappingResults_ = false;  // the grid still holds the old results view
};
