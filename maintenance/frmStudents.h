#pragma once
// The students window: the student profiles.
#include "maintenance/recordform.h"
#include "ui_frmStudents.h"

class frmStudents : public RecordForm {
    Q_OBJECT
public:
    explicit frmStudents(QWidget* parent = nullptr);

    Ui::frmStudentsBoxes ui;

    void txtgradeCode_KeyPress(int& KeyAscii);
};
