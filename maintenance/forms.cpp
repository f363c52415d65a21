#include "maintenance/forms.h"

#include "maintenance/frmLogin.h"
#include "maintenance/frmMain.h"

#include <QApplication>
#include <QPointer>

namespace forms {
namespace {

QPointer<frmLogin> gLogin;
QPointer<frmMain> gMain;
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
    if (!gMain) {
        gMain = new frmMain;
        // Closing the main window ends the program, whatever else is open.
        gMain->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(gMain, &QObject::destroyed, [] { EndProgram(); });
        gMain->Form_Load();
    }
    gMain->showMaximized();
}

bool MainLoaded() { return !gMain.isNull(); }
frmMain* MainWindow() { return gMain; }

void EndProgram()
{
    if (gEnded) return;
    gEnded = true;
    UnloadLogin();
    // Every other window closes as its close box would close it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMessageBox")) w->close();
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return gEnded; }

void ResetForTest()
{
    delete gLogin.data();
    if (gMain) QObject::disconnect(gMain, &QObject::destroyed, nullptr, nullptr);
    delete gMain.data();
    gEnded = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace forms
