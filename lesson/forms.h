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

}  // namespace forms
