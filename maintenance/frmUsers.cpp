#include "maintenance/frmUsers.h"

#include "lesson/data/password.h"
#include "lesson/data/schema.h"
#include "platform/keyorder.h"

namespace {

const RecordFormValues kUsers{
    "Users", "datUsers", data::kMainDatabase, data::users::kTable, "Users", "Users record ",
    "Are you sure you want to delete a User record?", "Delete User Record",
};

// A typed password is stored only in its hashed form.
QVariant storedPassword(const QString& typed)
{
    const QString hash = data::HashPassword(typed);
    if (hash.isEmpty())
        throw platform::DbError(platform::DbError::kEngineError,
                                QStringLiteral("The password cannot be stored: out of memory."));
    return hash;
}

}  // namespace

frmUsers::frmUsers(QWidget* parent) : RecordForm(kUsers, parent)
{
    auto* boxes = new QWidget;
    ui.setupUi(boxes);
    setInside(boxes);
    // One "*" per character, whatever the box holds.
    ui.txtPassword->setEchoMode(QLineEdit::Password);
    ui.txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    data()->bind(ui.txtUserID, QString::fromLatin1(data::users::UserID));
    // Written only when the box differs from what it showed: an untouched
    // plain-text password stays as it is.
    data()->bind(ui.txtPassword, QString::fromLatin1(data::users::Password), storedPassword);
    new platform::KeyOrder({ui.txtPassword}, [this](int, int& k) { txtPassword_KeyPress(k); }, this);

    setChecks({
        {ui.txtUserID, [this] { return !ui.txtUserID->text().isEmpty(); }, QStringLiteral("UserID must be entered")},
        {ui.txtPassword, [this] { return !ui.txtPassword->text().isEmpty(); },
         QStringLiteral("Password must be entered")},
    });
    setAddFocus(ui.txtUserID);
    setRowKey(ui.txtUserID, data::users::UserID);
    setFocusOrder({ui.txtUserID, ui.txtPassword});
    openView();
}

void frmUsers::txtPassword_KeyPress(int& KeyAscii)
{
    if (KeyAscii >= 97 && KeyAscii <= 122) KeyAscii -= 32;
}
