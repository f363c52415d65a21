#pragma once
// The lesson program's windows, each with one instance at a time, loaded on
// first use and unloaded (destroyed) on demand.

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

}  // namespace forms
