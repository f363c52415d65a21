#include "maintenance/frmLogin.h"

#include "lesson/data/password.h"
#include "lesson/data/schema.h"
#include "maintenance/forms.h"
#include "maintenance/loginsettings.h"
#include "platform/activation.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/textlimit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace platform;

namespace {
const QString kTitle = QStringLiteral("Fendaloy");
constexpr int kAskSecretStoreLatestMs = 200;

// The program's style, but a password box shows "*" for each character.
class PasswordStarStyle : public QProxyStyle {
public:
    PasswordStarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}

void frmLogin::DataView::Refresh()
{
    Recordset.reset();
    try {
        if (!Database) Database = platform::Database::open(DatabaseName, platform::Database::ReadWrite,
                                                                data::TablesOf(DatabaseName));
        Recordset = platform::RecordView::openTable(Database, RecordSource);
    } catch (const platform::Failure&) {
        // The next try opens the file afresh, so a file put right meanwhile is found.
        Database.reset();
        throw;
    }
}

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setupUi(this);
    setFixedSize(size());
    // The boxes hold as many characters as the users window stores.
    CountLimitsInCharacters(this);
    // Every typed character shows as "*".
    auto* stars = new PasswordStarStyle;
    stars->setParent(txtPassword);
    txtPassword->setStyle(stars);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    datUsers.DatabaseName = QString::fromLatin1(data::kMainDatabase);
    datUsers.RecordSource = QString::fromLatin1(data::users::kTable);

    connect(cmdOK, &QPushButton::clicked, this, [this] { HandlerEdge([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { HandlerEdge([this] { cmdCancel_Click(); }); });
    ActivationTracker::track(this, [this] { Form_Activate(); });
}

frmLogin::~frmLogin() { ActivationTracker::untrack(this); }

void frmLogin::Form_Load()
{
    txtUserID->setText(loginsettings::DefaultUserName());
    show();
    ActivationTracker::activateNow(this);
    // The secret store is asked once the window is on the screen, or a
    // moment later at the latest.
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
    QTimer::singleShot(kAskSecretStoreLatestMs, this, [this] { AskSecretStore(); });
}

// The window does not wait for the secret store: its answer fills the
// password box when it comes, unless someone has typed there already or
// OK has gone ahead without it.
void frmLogin::AskSecretStore()
{
    if (secretStoreAsked_) return;
    secretStoreAsked_ = true;
    secretStoreDeadline_ = Clock::msecs() + loginsettings::kSecretStoreWaitMs;
    loginsettings::ReadDefaultPassword(this, [this](const QString& password) {
        if (DefaultPasswordRead) return;
        if (!password.isEmpty() && !txtPassword->isModified() && txtPassword->text().isEmpty())
            txtPassword->setText(password.toUpper());
        DefaultPasswordRead = true;
    });
}

// OK pressed before the secret store answered waits for the answer, as long
// as the store is given, so that a quick Enter does not send an empty
// password and use up a try. What was typed into the password box is used
// at once: the answer would not replace it. Returns false when the window
// went during the wait.
bool frmLogin::WaitForDefaultPassword()
{
    AskSecretStore();
    const auto typed = [this] { return txtPassword->isModified() || !txtPassword->text().isEmpty(); };
    QPointer<frmLogin> self(this);
    // Keys and clicks wait meanwhile; the answer's arrival ends the wait.
    platform::WaitUntil(secretStoreDeadline_, [&] { return !self || DefaultPasswordRead || typed(); },
                        QEventLoop::ExcludeUserInputEvents);
    if (!self) return false;
    // From here the box holds what counts; a later answer is dropped.
    DefaultPasswordRead = true;
    return isVisible();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed() &&
        !secretStoreAsked_)
        QTimer::singleShot(0, this, [this] { AskSecretStore(); });
    return QDialog::eventFilter(watched, e);
}

void frmLogin::Form_Activate() { txtPassword->setFocus(); }

void frmLogin::cmdOK_Click()
{
    if (!WaitForDefaultPassword()) return;
    if (!datUsers.Recordset) datUsers.Refresh();
    RecordView& users = *datUsers.Recordset;
    users.setIndex(QString::fromLatin1(data::kIndexPrimaryKey));
    users.Seek(QStringLiteral("="), {txtUserID->text()});
    if (users.NoMatch()) {
        MsgBox(QStringLiteral("You are not an authorized user..."), vbOKOnly, kTitle);
        forms::UnloadLogin();
        forms::EndProgram();
        return;
    }
    const QString typed = txtPassword->text();
    const QString stored = users.field(QString::fromLatin1(data::users::Password)).toString();
    if (data::PasswordMatches(stored, typed)) {
        if (!data::IsHashedPassword(stored)) MendPlainPassword(typed);
        forms::UnloadLogin();
        forms::ShowMain();
        return;
    }
    ++LoginTries;
    if (LoginTries != 3) {
        txtPassword->clear();
        txtPassword->setFocus();
        MsgBox(QStringLiteral("Your password is incorrect. Please Try Again..."), vbOKOnly, kTitle);
        return;
    }
    MsgBox(QStringLiteral("Oops---three tries and you're out!"), vbOKOnly, kTitle);
    forms::UnloadLogin();
    forms::EndProgram();
}

// A password kept in the clear is replaced by its hash as soon as it is
// known to be right. When the row cannot be written now (the file is
// read-only or locked), the login goes on and the next login tries again.
void frmLogin::MendPlainPassword(const QString& typed)
{
    const QString hashed = data::HashPassword(typed);
    if (hashed.isEmpty()) return;
    RecordView& users = *datUsers.Recordset;
    try {
        users.Edit();
        users.setField(QString::fromLatin1(data::users::Password), hashed);
        users.Update();
    } catch (const Failure&) {
        if (users.EditMode() != RecordView::dbEditNone) users.CancelUpdate();
    }
}

void frmLogin::cmdCancel_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to exit?"), vbOKCancel, kTitle) == vbOK) {
        forms::UnloadLogin();
        forms::EndProgram();
        return;
    }
    txtUserID->setFocus();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The close box ends the program: no other window is open.
    event->ignore();
    forms::UnloadLogin();
    forms::EndProgram();
}

// Escape does not close the window; Cancel asks first.
void frmLogin::reject() {}
