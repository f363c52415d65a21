#include "lesson/forms.h"

#include "lesson/frmBackdrop.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSplash.h"

#include "platform/failure.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QPointer>

static void initStartupArt() { Q_INIT_RESOURCE(startup); }

namespace forms {
namespace {

QPointer<frmBackdrop> gBackdrop;
QPointer<frmSignin> gSignin;
QPointer<frmSplash> gSplash;
bool gEnded = false;
// Windows in the middle of their unload: a second unload does nothing.
bool gUnloadingBackdrop = false;
bool gUnloadingSignin = false;

// The window goes once its current event is done.
void Dispose(QWidget* w)
{
    w->hide();
    w->deleteLater();
}

}  // namespace

void EnsureArt()
{
    static bool done = false;
    if (done) return;
    done = true;
    initStartupArt();
    // The forms name the classic desktop fonts; these are their look-alikes.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"));
}

frmBackdrop* Backdrop()
{
    if (!gBackdrop) {
        gBackdrop = new frmBackdrop;
        gBackdrop->Form_Load();
    }
    return gBackdrop;
}

bool BackdropLoaded() { return !gBackdrop.isNull(); }

void UnloadBackdrop()
{
    if (!gBackdrop || gUnloadingBackdrop) return;
    gUnloadingBackdrop = true;
    frmBackdrop* b = gBackdrop;
    b->Form_Unload();
    gUnloadingBackdrop = false;
    if (!b || gBackdrop != b) return;
    b->tmrBounce->stop();
    gBackdrop = nullptr;
    Dispose(b);
    EndIfNoWindowLeft();
}

frmSignin* Signin()
{
    if (!gSignin) {
        gSignin = new frmSignin;
        gSignin->Form_Load();
    }
    return gSignin;
}

bool SigninLoaded() { return !gSignin.isNull(); }

void UnloadSignin()
{
    if (!gSignin || gUnloadingSignin) return;
    gUnloadingSignin = true;
    frmSignin* s = gSignin;
    s->Form_Unload();
    gUnloadingSignin = false;
    gSignin = nullptr;
    Dispose(s);
    EndIfNoWindowLeft();
}

frmSplash* Splash()
{
    if (!gSplash) {
        gSplash = new frmSplash;
        gSplash->Form_Load();
    }
    return gSplash;
}

bool SplashLoaded() { return !gSplash.isNull(); }

void UnloadSplash()
{
    if (!gSplash) return;
    frmSplash* s = gSplash;
    gSplash = nullptr;
    s->Form_Unload();
    Dispose(s);
}

void EndProgram()
{
    gEnded = true;
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return gEnded; }

void CloseInOrder()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isModal()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
    platform::ResumeNext({
        [] { UnloadSplash(); },
        [] { UnloadSpelling(); },
        [] { UnloadSignin(); },
        [] { UnloadBackdrop(); },
        [] { EndProgram(); },
    });
}

void EndIfNoWindowLeft()
{
    // Message boxes and the desktop sprite are not windows of the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus) && !w->inherits("QMessageBox"))
            return;
    EndProgram();
}

void ResetForTest()
{
    for (QWidget* w : {static_cast<QWidget*>(gSplash.data()), static_cast<QWidget*>(gSignin.data()),
                       static_cast<QWidget*>(gBackdrop.data())})
        delete w;
    gEnded = false;
    gUnloadingBackdrop = gUnloadingSignin = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace forms
