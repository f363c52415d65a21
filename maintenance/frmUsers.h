#pragma once
// The users window: staff user names and passwords.
#include "maintenance/recordform.h"
#include "ui_frmUsers.h"

class frmUsers : public RecordForm {
    Q_OBJECT
public:
    explicit frmUsers(QWidget* parent = nullptr);

    Ui::frmUsersBoxes ui;

    void txtPassword_KeyPress(int& KeyAscii);
};
