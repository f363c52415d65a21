/*
 * Finds the media root, plays named sounds and waits whole seconds for the lesson program. The
 * search leaves its result in gMediaDrive, which PlayWaveSound hands to the path lookup, so it has
 * to run before a sound that exists only on the media drive.
 */
#include "lesson/talvo.h"

#include "lesson/data/medialookup.h"
#include "lesson/data/schema.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"

namespace talvo {

void SearchMediaDrive()
{
    if (data::SearchMediaMarker(gMediaDrive, data::EmptyDrive::EndsSearch)) return;
    platform::MsgBox(QStringLiteral("MSG003: I Cannot find Quintara program, Did you place it in the CDRom Drive.  "
                                    "Click Ok to continue without it  "),
                     platform::vbOKOnly | platform::vbInformation, QStringLiteral("TALVO"));
}

void PlayWaveSound(const QString& name, long flags, bool /*third*/)
{
    try {
        const QString path = data::LessonSoundPath(name, platform::AppPath(), gMediaDrive);
        if (path.isEmpty()) return;
        platform::WaveOut::sndPlaySound(path, data::WavePlayFlags(flags));
    } catch (...) {
        // A sound that cannot play is never reported.
    }
}

void WaitSeconds(short seconds)
{
    // An absolute deadline: 3 seconds asked at clock reading 10000 ends at 13000.
    platform::WaitUntil(platform::Clock::msecs() + qint64(seconds) * 1000);
}

}  // namespace talvo
