// What the lesson window borrows from the sign-in window: its two players,
// its hand pointer, and showing it again when the lesson closes.
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"

#include "lesson/forms.h"
#include "platform/mediaplayer.h"

platform::MediaPlayer* frmSpelling::MediaPlayer1() { return forms::Signin()->MediaPlayer1; }
platform::MediaPlayer* frmSpelling::MediaPlayer2() { return forms::Signin()->MediaPlayer2; }
QCursor frmSpelling::SigninPointer() { return forms::Signin()->pichpointcur; }
void frmSpelling::ShowSignin() { forms::Signin()->show(); }
