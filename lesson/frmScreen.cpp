/*
 * Checks the screen size and offers to switch the display mode or leave the program. The Yes
 * button passes a fixed size and depth to ChangeScreenMode, which looks for an exact match among
 * the listed modes and reports the result. The No button unloads the backdrop and ends the
 * program.
 */
#include "lesson/frmScreen.h"

#include "lesson/forms.h"
#include "platform/activation.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/msgbox.h"

#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace modGetSR {

bool ScreenIsLargeEnough()
{
    const QSize screen = DisplayModes::ScreenSize();
    const short width = short(screen.width());
    const short height = short(screen.height());
    // Both sides must reach their limit: 1024 x 600 passes, 1280 x 599 does not.
    return width >= 800 && height >= 600;
}

}  // namespace modGetSR

namespace modDynamicChange {

void ChangeScreenMode(short width, short height, short bitsPerPel)
{
    const QString title = QStringLiteral("TALVO");
    DisplayMode mode;
    bool matched = false;
    int result = 0;
    for (int index = 0; DisplayModes::EnumDisplaySettings(index, mode); ++index) {
        // Size and depth must match exactly, with the depth read from the low 16 bits. The first
        // match is applied and ends the search, even if the change then fails.
        if (mode.dmPelsWidth == width && mode.dmPelsHeight == height
            && short(mode.dmBitsPerPel & 0xffff) == bitsPerPel) {
            result = DisplayModes::ChangeDisplaySettings(mode, CDS_UPDATEREGISTRY);
            matched = true;
            break;
        }
    }
    if (!matched) {
        MsgBox(QStringLiteral("The graphics mode is not supported"), vbOKOnly | vbCritical, title);
        return;
    }
    switch (result) {
    case DISP_CHANGE_BADFLAGS:
        MsgBox(QStringLiteral("An invalid set of flags was passed in"), vbOKOnly | vbCritical, title);
        break;
    case DISP_CHANGE_NOTUPDATED:
        MsgBox(QStringLiteral("Unable to write settings to the registry"), vbOKOnly | vbCritical, title);
        break;
    case DISP_CHANGE_BADMODE:
        MsgBox(QStringLiteral("The graphics mode is not supported"), vbOKOnly | vbCritical, title);
        break;
    case DISP_CHANGE_FAILED:
        MsgBox(QStringLiteral("The display driver failed the specified graphics mode"), vbOKOnly | vbCritical, title);
        break;
    case DISP_CHANGE_SUCCESSFUL:
        MsgBox(QStringLiteral("The display settings change was successful"), vbOKOnly | vbInformation, title);
        break;
    case DISP_CHANGE_RESTART:
        MsgBox(QStringLiteral("The computer must be restarted in order for the graphics mode to work"),
               vbOKOnly | vbQuestion, title);
        break;
    default:
        break;
    }
}

}  // namespace modDynamicChange

frmScreen::frmScreen(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    connect(cmdYes, &QPushButton::clicked, this, [this] { HandlerEdge([this] { cmdYes_Click(); }); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { HandlerEdge([this] { cmdNo_Click(); }); });
    adjustSize();
    // Needs the final size from adjustSize. On a 1024 x 768 screen at the origin, a 400 x 200
    // dialog goes to 511 - 199 = 312 across and 383 - 99 = 284 down.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    ActivationTracker::track(this, {}, {});
}

frmScreen::~frmScreen() { ActivationTracker::untrack(this); }

void frmScreen::cmdYes_Click()
{
    modDynamicChange::ChangeScreenMode(800, 600, 8);
    close();
}

void frmScreen::cmdNo_Click()
{
    // This dialog is still visible here, so UnloadBackdrop does not find the screen empty and end
    // the program; the explicit EndProgram below does, also when no backdrop was loaded.
    forms::UnloadBackdrop();
    close();
    forms::EndProgram();
}
