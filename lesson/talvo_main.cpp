// The program's entry point: backdrop, screen test, media search, splash,
// then the sign-in window.
#include "lesson/forms.h"
#include "lesson/frmScreen.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSplash.h"
#include "lesson/talvo.h"
#include "platform/failure.h"

namespace talvo {

void Main()
{
    // Up to the splash, a failure skips the rest of these steps silently.
    try {
        forms::Backdrop();
        if (!modGetSR::ScreenIsLargeEnough()) {
            frmScreen dialog;
            dialog.exec();
            if (forms::ProgramEnded()) return;
        }
        SearchMediaDrive();
    } catch (const std::exception&) {
        // start-up goes on with the splash
    }
    if (forms::ProgramEnded()) return;

    platform::HandlerEdge([] { forms::Splash(); });
    if (forms::ProgramEnded()) return;  // ended by a signal during the splash
    gFirstSignin = true;
    platform::HandlerEdge([] { forms::Signin()->show(); });
}

}  // namespace talvo
