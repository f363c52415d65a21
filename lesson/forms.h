#pragma once
// The lesson program's windows, each with one instance at a time, loaded on
// first use and unloaded (destroyed) on demand.
#include <QHash>
#include <QList>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>

class frmBackdrop;
class frmSplash;
class frmScreen;
class frmSignin;
class frmSpelling;

namespace forms {

frmBackdrop* Backdrop();        // loads it when not loaded
frmSignin* Signin();
frmSpelling* Spelling();

bool BackdropLoaded();
bool SigninLoaded();
bool SpellingLoaded();

void UnloadBackdrop();
void UnloadSignin();
void UnloadSpelling();

// Loading runs the window's Form_Load; unloading runs its Form_Unload, then
// the window goes. The splash's load returns after its 4-second wait.
frmSplash* Splash();
bool SplashLoaded();
void UnloadSplash();
// The sign-in window that the splash built during its wait, once; null
// when the splash is not loaded or built none.
frmSignin* TakePreparedSignin();

// Ends the program at once: no further window is shown, the event loop ends.
void EndProgram();
bool ProgramEnded();
// Ends the program when none of its windows is left on the screen.
void EndIfNoWindowLeft();
// Ends the program as its quit does, for a signal from the system: an open
// question is dismissed, the lesson closes without saving (as when another
// window takes over), then the sign-in window and the backdrop go.
void CloseInOrder();
// Tests start each case afresh: every start-up window unloaded, not ended.
void ResetForTest();

// Registers the start-up windows' compiled-in artwork.
void EnsureArt();  // also maps the forms' font names to installed look-alikes

// The pictures of the backdrop and the splash, decoded on threads of their
// own from the program's start, while the application object connects to
// the display. One lives in main(), made before the application object.
class StartupPictures {
public:
    StartupPictures();
    ~StartupPictures();  // waits for any picture still being decoded
    StartupPictures(const StartupPictures&) = delete;
    StartupPictures& operator=(const StartupPictures&) = delete;

    // The picture at path: decoded ahead where one is alive, else loaded now.
    static QImage image(const QString& path);
    static QPixmap pixmap(const QString& path) { return QPixmap::fromImage(image(path)); }

private:
    QHash<QString, std::shared_future<QImage>> decoding_;
};

// A compiled-in PNG picture decoded by libpng alone, which any thread may
// call before the application object exists; null when it cannot be read.
QImage DecodePicture(const QString& resourcePath);

}  // namespace forms
