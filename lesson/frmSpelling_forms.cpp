// The lesson window's one instance: loaded afresh for every lesson.
#include "lesson/forms.h"

#include "lesson/frmSpelling.h"
#include "platform/failure.h"

namespace {
frmSpelling* current = nullptr;
}  // namespace

namespace forms {

frmSpelling* Spelling()
{
    if (current) return current;
    frmSpelling* window = nullptr;
    try {
        window = new frmSpelling;
    } catch (...) {
        // The lesson cannot open (a database file missing or locked): the
        // child goes back to the sign-in window, and the failure is shown.
        platform::ResumeNext({[] { frmSpelling::ReturnToSignin(); }});
        throw;
    }
    current = window;
    window->Form_Load();
    return window;
}

bool SpellingLoaded() { return current != nullptr; }

void UnloadSpelling()
{
    frmSpelling* window = current;
    if (!window) return;
    current = nullptr;
    window->Form_Unload();
    window->hide();
    window->deleteLater();
}

}  // namespace forms
