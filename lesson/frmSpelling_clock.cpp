// The word clock: counts the ticks of the word in hand, says the word again
// every 15 ticks, sends a complete answer to the word check, and warns and
// then times out at the end of the word's budget of 10 ticks per letter.
#include "lesson/frmSpelling.h"

#include "lesson/core/talvo_state.h"
#include "lesson/talvo.h"
#include "platform/clock.h"
#include "platform/mediaplayer.h"

using namespace talvo;

void frmSpelling::Timer1_Timer()
{
    ++gTickCount;
    txtTimer->setText(QString::number(gTickCount));

    // Verse hold: the tick is taken back while the prompt player plays.
    if (gBibleMode) {
        platform::MediaPlayer* prompts = MediaPlayer2();
        if (prompts && prompts->PlayState() == platform::MediaPlayer::mpPlaying) {
            --gTickCount;
            txtTimer->setText(QString::number(gTickCount));
        } else {
            gBibleMode = false;
        }
    }

    if (gTickCount % 15 == 0) Say(gCurrentWord, 1);

    gCheckingWord = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{gCheckingWord};
    const QPointer<frmSpelling> self(this);
    CheckIfDone();
    release.flag = false;
    if (Closed(self)) return;

    // The check may have moved on to the next word: read both again.
    const long budget = long(gCurrentWord.size()) * 10;
    if (gTickCount <= budget) {
        if (Picture3->isHidden() && gTickCount > budget - 10) {
            Picture3->show();
            if (platform::MediaPlayer* prompts = MediaPlayer2()) {
                prompts->setFileName(QStringLiteral("hurryup.wav"));
                if (!prompts->FileName().isEmpty()) {
                    prompts->setVolume(-1100);
                    prompts->Play();
                }
            }
        }
    } else {
        Timer1->stop();
        Picture3->hide();
        imgCheck_Click();
    }
}

void frmSpelling::CheckIfDone()
{
    const int length = int(gCurrentWord.size());
    if (length <= 1) return;
    const QPointer<frmSpelling> self(this);
    platform::DoEvents();
    if (Closed(self)) return;
    for (int i = 0; i < length; ++i) {
        if (i >= int(txtLetter.size())) return;
        txtLetter[i]->repaint();
        // Exact, case and all; an empty box never matches.
        if (txtLetter[i]->text() != gCurrentWord.mid(i, 1)) return;
    }
    imgCheck_Click();
}
