/*
 * Keeps one backdrop, one sign-in and one splash window in guarded pointers, builds each on first
 * request and destroys it through the event loop on unload. Unloading the backdrop or the sign-in
 * window also ends the program when no other window is on the screen; unloading the splash does
 * not. Start-up pictures are decoded on worker threads and looked up by path, with an ordinary
 * load as the fallback. CloseInOrder chains the unloads for a shutdown.
 */
#include "lesson/forms.h"

#include "lesson/frmBackdrop.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSplash.h"

#include "platform/failure.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <utility>
#include <QResource>
#include <png.h>

// Q_INIT_RESOURCE declares an outside function, so it must stand at global scope; inside namespace
// forms the link would fail.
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
    // An unload can start in the window's own closeEvent, so deleting at once would destroy an
    // object still running a method. Hiding first keeps EndIfNoWindowLeft from counting it
    // meanwhile.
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

namespace {
StartupPictures* gPictures = nullptr;
}

QImage DecodePicture(const QString& resourcePath)
{
    const QByteArray data = QResource(resourcePath).uncompressedData();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (data.isEmpty() || !png_image_begin_read_from_memory(&png, data.constData(), size_t(data.size()))) return {};
    // As Qt's own reader gives them: with alpha where the file has it.
    const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // QImage's 32-bit pixels are native integers 0xAARRGGBB, which lie in memory as B, G, R, A on
    // a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
#else
    png.format = PNG_FORMAT_ARGB;
#endif
    QImage image(int(png.width), int(png.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // When the image could not be allocated, the finishing read never runs, so libpng's state from
    // the header read has to be freed here.
    if (image.isNull() ||
        !png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
}

StartupPictures::StartupPictures()
{
    // The artwork must be registered before the first thread starts, since the threads read it.
    EnsureArt();
    for (const char* name : {"backdrop_picture", "sprite_star", "sprite_star_mask", "splash_picture", "splash_logo1",
                             "splash_logo2", "talvo_icon"}) {
        const QString path = QStringLiteral(":/startup/%1.png").arg(QLatin1String(name));
        decoding_.insert(path, std::async(std::launch::async, [path] {
                                   // In the form pixmaps paint from, so that the main thread
                                   // converts none of them as it makes the windows.
                                   QImage picture = DecodePicture(path);
                                   if (picture.hasAlphaChannel())
                                       picture.convertTo(QImage::Format_ARGB32_Premultiplied);
                                   return picture;
                               }).share());
    }
    gPictures = this;
}

StartupPictures::~StartupPictures()
{
    gPictures = nullptr;
    for (const auto& picture : std::as_const(decoding_)) picture.wait();
}

QImage StartupPictures::image(const QString& path)
{
    if (gPictures) {
        const auto found = gPictures->decoding_.constFind(path);
        if (found != gPictures->decoding_.constEnd()) {
            // Waits if the thread is still decoding. A path not in the table, such as the hand
            // pointer's, or a picture that decoded to null goes to the plain load below.
            const QImage image = found->get();
            if (!image.isNull()) return image;
        }
    }
    return QImage(path);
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
    // If the window was destroyed while Form_Unload ran, gBackdrop is null and b dangles, so
    // nothing below may touch it.
    if (!b || gBackdrop != b) return;
    b->tmrBounce->stop();
    gBackdrop = nullptr;
    Dispose(b);
    EndIfNoWindowLeft();
}

frmSignin* Signin()
{
    if (!gSignin) {
        // The prepared window is taken before Form_Load, which on the first sign-in unloads the
        // splash that holds it.
        if (frmSignin* prepared = TakePreparedSignin()) {
            gSignin = prepared;
            gSignin->RefreshPrepared();
        } else {
            gSignin = new frmSignin;
        }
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
    // Cleared before Form_Unload, so a nested unload returns at once without a flag. No check for
    // a last window follows: the sign-in window, which unloads the splash, is not shown yet.
    gSplash = nullptr;
    s->Form_Unload();
    Dispose(s);
}

frmSignin* TakePreparedSignin()
{
    if (!gSplash) return nullptr;
    return gSplash->preparedSignin.release();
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
    // The sign-in window goes before the backdrop because its Form_Unload calls Backdrop(), which
    // would load a new backdrop if the old one were already gone.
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
    // Deleted directly, without Form_Unload, so that no test sits through the backdrop's 4-second
    // wait. The guarded pointers clear themselves.
    for (QWidget* w : {static_cast<QWidget*>(gSplash.data()), static_cast<QWidget*>(gSignin.data()),
                       static_cast<QWidget*>(gBackdrop.data())})
        delete w;
    gEnded = false;
    gUnloadingBackdrop = gUnloadingSignin = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace forms
