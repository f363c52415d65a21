#include "maintenance/talvo.h"

#include "lesson/data/medialookup.h"
#include "maintenance/forms.h"
#include "platform/app.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"

namespace talvo {

void SearchMediaDrive()
{
    // Drives without a disc are passed over, so nothing here fails.
    if (data::SearchMediaMarker(gMediaDrive, data::EmptyDrive::Skipped)) return;
    platform::MsgBox(QStringLiteral("Cannot find Quintara CD, Did you place it in the CDRom Drive ?    "),
                     platform::vbOKOnly, QStringLiteral("Fendaloy"));
}

void PlayWaveSound(const QString& name, long flags, bool play)
{
    try {
        const QString path = data::MaintenanceSoundPath(name, platform::AppPath(), gMediaDrive);
        gSoundFound = !path.isEmpty();
        if (gSoundFound && play) platform::WaveOut::sndPlaySound(path, data::WavePlayFlags(flags));
    } catch (...) {
        // a sound that cannot be looked up or played is never reported
    }
}

void Main()
{
    SearchMediaDrive();
    platform::HandlerEdge([] { forms::Login(); });
}

}  // namespace talvo
