#include "maintenance/forms.h"

#include "maintenance/frmLogin.h"

#include <QApplication>
#include <QPointer>

namespace forms {
namespace {

QPointer<frmLogin> gLogin;
bool gMainShown = false;
bool gEnded = false;

// The window goes once its current event is done.
void Dispose(QWidget* w)
{
    w->hide();
    w->deleteLater();
}

}  // namespace

frmLogin* Login()
{
    if (!gLogin) {
        gLogin = new frmLogin;
        gLogin->Form_Load();
    }
    return gLogin;
}

bool LoginLoaded() { return !gLogin.isNull(); }

void UnloadLogin()
{
    if (!gLogin) return;
    frmLogin* w = gLogin;
    gLogin = nullptr;
    Dispose(w);
}

void ShowMain()
{
    gMainShown = true;
}

bool MainLoaded() { return gMainShown; }

void EndProgram()
{
    gEnded = true;
    UnloadLogin();
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return gEnded; }

void ResetForTest()
{
    delete gLogin.data();
    gMainShown = false;
    gEnded = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace forms
