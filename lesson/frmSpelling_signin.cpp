// What the lesson window borrows from the sign-in window: its two players,
// its hand pointer, and showing it again when the lesson closes.
#include "lesson/frmSpelling.h"

#include "lesson/forms.h"
#include "platform/mediaplayer.h"

#if __has_include("lesson/frmSignin.h")
#include "lesson/frmSignin.h"

platform::MediaPlayer* frmSpelling::MediaPlayer1() { return forms::Signin()->MediaPlayer1; }
platform::MediaPlayer* frmSpelling::MediaPlayer2() { return forms::Signin()->MediaPlayer2; }
QCursor frmSpelling::SigninPointer() { return forms::Signin()->pichpointcur; }
void frmSpelling::ShowSignin() { forms::Signin()->show(); }
#else
namespace {
platform::MediaPlayer* Player(int which)
{
    static platform::MediaPlayer* players[2] = {new platform::MediaPlayer, new platform::MediaPlayer};
    return players[which];
}
}  // namespace
platform::MediaPlayer* frmSpelling::MediaPlayer1() { return Player(0); }
platform::MediaPlayer* frmSpelling::MediaPlayer2() { return Player(1); }
QCursor frmSpelling::SigninPointer() { return QCursor(Qt::PointingHandCursor); }
void frmSpelling::ShowSignin() {}
#endif
