// The lesson helps: hint, erase, skip, stop, the next verse, the music
// switch, presenting the word with its picture, and the spoken spelling.
#include "lesson/frmSpelling.h"

#include "lesson/core/talvo_state.h"
#include "lesson/data/medialookup.h"
#include "lesson/data/schema.h"
#include "lesson/forms.h"
#include "lesson/talvo.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"

#include <QImageReader>

using namespace talvo;

namespace {
bool IsEnd(const QString& word) { return word == QLatin1String(data::kEndMarker); }
}  // namespace

void frmSpelling::Image5_Click()
{
    Say(gCurrentWord, 1);
    // The first box from the right that is empty, a blank, or another letter
    // (case aside) gets the word's letter.
    for (int i = int(gCurrentWord.size()) - 1; i >= 0; --i) {
        if (i >= int(txtLetter.size())) continue;
        const QString text = txtLetter[i]->text();
        const QString letter = gCurrentWord.mid(i, 1);
        if (text.isEmpty() || text == QLatin1String(" ") || text.toUpper() != letter.toUpper()) {
            txtLetter[i]->setText(letter);
            ++gHintClicks;
            return;
        }
    }
}

void frmSpelling::Image4_Click() { ClearTextInput(); }

void frmSpelling::lblSkip_Click()
{
    if (IsEnd(gCurrentWord)) {
        // The list has ended but its save failed: try the save again.
        if (!endSaved_) EndLesson();
        return;
    }
    gTickCount = 0;
    gHintClicks = 0;
    ++gSkipped;
    const QPointer<frmSpelling> self(this);
    ClearTextInput();
    if (Closed(self)) return;
    GetWordAndRules();
    if (Closed(self)) return;
    if (ProgressBar1->maximum() > ProgressBar1->value()) SetProgressValue(ProgressBar1->value() + 1);
    if (IsEnd(gCurrentWord))
        EndLesson();
    else
        imgWordPicture_Click();
}

void frmSpelling::Image6_Click()
{
    if (IsEnd(gCurrentWord)) {
        // Saved when the list ended: close at once. When that save failed it
        // is tried once more first; failing again keeps the lesson open.
        if (!endSaved_) UpdateStudentInfo();
        forms::UnloadSpelling();
        return;
    }
    Say(QStringLiteral("verifyg"), 0);
    const QPointer<frmSpelling> self(this);
    if (platform::MsgBox(QStringLiteral("Do you really want to Stop?"), platform::vbOKCancel) != platform::vbOK)
        return;
    if (Closed(self)) return;
    UpdateStudentInfo();  // a failing save is reported at the handler's edge; the lesson stays open
    forms::UnloadSpelling();
}

void frmSpelling::imgBibleTalk2_Click()
{
    platform::ResumeNext({
        [] { ++gBibleVerse; },
        [] { gBibleMode = true; },
        [this] { Say(QStringLiteral("bible") + QString::number(gBibleVerse), 1); },
    });
}

void frmSpelling::picSpeaker_Click()
{
    gSoundOnOff = !gSoundOnOff;
    platform::MediaPlayer* music = MediaPlayer1();
    if (!music) return;
    if (gSoundOnOff) {
        if (!music->FileName().isEmpty()) music->Play();
    } else {
        music->Stop();
    }
}

void frmSpelling::imgWordPicture_Click()
{
    imgWordPicture->hide();
    Say(gCurrentWord, 1);
    const QPointer<frmSpelling> self(this);
    CheckIfDone();
    if (Closed(self)) return;

    QString failure;
    try {
        const QString path = data::WordPicturePath(gCurrentWord, platform::AppPath(), gMediaDrive);
        if (path.isEmpty()) return;
        QImageReader reader(path);
        // A ".wrd" file is an ordinary picture under another extension.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (image.isNull()) throw platform::Failure(481, QStringLiteral("Invalid picture: ") + reader.errorString());
        imgWordPicture->setPixmap(QPixmap::fromImage(image));
        imgWordPicture->show();
        return;
    } catch (const platform::Failure& f) {
        failure = f.description();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    imgWordPicture->hide();
    platform::MsgBox(failure, platform::vbOKOnly);
}

void frmSpelling::SpellWordAudio()
{
    Say(gCurrentWord, 1);
    const QString word = gCurrentWord;
    const int length = int(word.size());
    const QPointer<frmSpelling> self(this);
    for (int p = 1; p <= length; ++p) {
        const QString letter = word.mid(p - 1, 1);
        Say(QStringLiteral("sound") + letter, 0);
        if (p - 1 < int(txtLetter.size())) txtLetter[p - 1]->setText(letter);
        platform::DoEvents();
        if (Closed(self)) return;
    }
}
