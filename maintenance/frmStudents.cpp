/*
 * Builds the student profile form on the shared record form: the constructor binds each box to its
 * column in the main database, sets the checks, key filter and focus order, and only then opens
 * the view.
 */
#include "maintenance/frmStudents.h"

#include "lesson/data/schema.h"
#include "platform/keyorder.h"

namespace {

const RecordFormValues kStudents{
    "Students", "datStudents", data::kMainDatabase, data::Ravelkin::kTable, "Students Profile", "student record ",
    "Are you sure you want to delete a student record?", "Delete student Record",
};

}  // namespace

frmStudents::frmStudents(QWidget* parent) : RecordForm(kStudents, parent)
{
    auto* boxes = new QWidget;
    ui.setupUi(boxes);
    setInside(boxes);
    namespace f = data::Ravelkin;
    // The id box is read-only: the database assigns the id of a new row.
    data()->bind(ui.txtStudID, QString::fromLatin1(f::StudentID));
    data()->bind(ui.txtFirstName, QString::fromLatin1(f::FirstName));
    data()->bind(ui.txtMI, QString::fromLatin1(f::Middle));
    data()->bind(ui.txtLastName, QString::fromLatin1(f::LastName));
    data()->bind(ui.txtAge, QString::fromLatin1(f::Age));
    data()->bind(ui.txtgradeCode, QString::fromLatin1(f::Grade));
    data()->bind(ui.txtTeacher, QString::fromLatin1(f::HomeroomTeacher));
    // The key code goes on by reference, so what the handler writes into it reaches the code that
    // called the lambda.
    new platform::KeyOrder({ui.txtgradeCode}, [this](int, int& k) { txtgradeCode_KeyPress(k); }, this);

    setChecks({
        {ui.txtFirstName, [this] { return !ui.txtFirstName->text().isEmpty(); },
         QStringLiteral("First Name must be entered")},
        {ui.txtgradeCode, [this] { return !ui.txtgradeCode->text().isEmpty(); },
         QStringLiteral("grade must be entered (K - 12)")},
    });
    setAddFocus(ui.txtFirstName);
    setRowKey(ui.txtFirstName, f::FirstName);
    setFocusOrder({ui.txtStudID, ui.txtFirstName, ui.txtMI, ui.txtLastName, ui.txtAge, ui.txtgradeCode, ui.txtTeacher});
    // Comes last, once the bindings, checks, row key and focus order are in place.
    openView();
}

// Lets only Backspace (8) and the digits (48 to 57) through unchanged: "7" arrives as 55 and stays
// 55, while a space (32) is set to 0.
void frmStudents::txtgradeCode_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 8 && (KeyAscii < 48 || KeyAscii > 57)) KeyAscii = 0;
}
