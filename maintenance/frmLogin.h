#pragma once
// The staff login: a user name and password checked against the users
// table of the main database before the main window opens.
#include "platform/database.h"
#include "platform/recordview.h"
#include "ui_frmLogin.h"

#include <QDialog>
#include <memory>

class frmLogin : public QDialog, private Ui::frmLogin {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    void Form_Load();
    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Whether the secret store's answer (or the end of the wait for it) has come.
    bool DefaultPasswordRead = false;

    // Wrong passwords typed in this window, whichever user names they were for.
    int LoginTries = 0;

    // The hidden table view of users in the main database, opened at the
    // first OK so that a missing file is reported there and can be mended.
    struct DataView {
        QString DatabaseName;
        QString RecordSource;
        std::shared_ptr<platform::Database> Database;
        std::unique_ptr<platform::RecordView> Recordset;
        void Refresh();
    };
    DataView datUsers;

    // What tests look at.
    QWidget* control(const char* name) const { return findChild<QWidget*>(name); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void MendPlainPassword(const QString& typed);
    void AskSecretStore();
    bool WaitForDefaultPassword();
    bool secretStoreAsked_ = false;
    qint64 secretStoreDeadline_ = 0;  // on the platform clock
};
