#include "lesson/data/medialookup.h"

#include "lesson/data/schema.h"
#include "platform/drivelist.h"
#include "platform/failure.h"
#include "platform/waveout.h"

#include <initializer_list>
#include <utility>

namespace data {
namespace {

QString subfolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

// A media root on an empty drive makes the lookup fail, as reading that
// drive does; an empty root is the current directory and always readable.
void requireReadable(const QString& mediaDrive)
{
    if (!mediaDrive.isEmpty()) platform::DriveList::checkReady(mediaDrive);
}

QString firstFound(std::initializer_list<std::pair<QString, QString>> places)
{
    for (const auto& [folder, file] : places) {
        const QString path = FindFileNoCase(folder, file);
        if (!path.isEmpty()) return path;
    }
    return {};
}

// The last place of both programs' sounds: the media root's "sounds" folder.
QString mediaSound(const QString& file, const QString& mediaDrive)
{
    requireReadable(mediaDrive);
    return FindFileNoCase(mediaDrive + QStringLiteral("sounds"), file);
}

}  // namespace

QString FindFileNoCase(const QString& folder, const QString& fileName)
{
    return platform::FindNormalFile(folder, fileName);
}

// Both programs look in the current directory first, since that is where
// the staff program records a word's sound.
QString LessonSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive)
{
    const QString file = name + QStringLiteral(".wav");
    const QString found =
        firstFound({{QString(), file}, {programFolder, file}, {subfolder(programFolder, "sounds"), file}});
    return found.isEmpty() ? mediaSound(file, mediaDrive) : found;
}

QString MaintenanceSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive)
{
    const QString file = name + QStringLiteral(".wav");
    const QString found = firstFound({{QString(), file}, {subfolder(programFolder, "sounds"), file}});
    return found.isEmpty() ? mediaSound(file, mediaDrive) : found;
}

unsigned WavePlayFlags(long flags)
{
    using platform::WaveOut;
    return flags == WaveOut::SND_LOOP ? unsigned(WaveOut::SND_LOOP | WaveOut::SND_ASYNC) : unsigned(flags);
}

bool SearchMediaMarker(QString& mediaDrive, EmptyDrive emptyDrive)
{
    const QString marker = QString::fromLatin1(kMediaMarker);
    for (const platform::Drive& drive : platform::DriveList::drives()) {
        if (drive.type != platform::Drive::CDRom) continue;
        // Set before the drive is read, so an empty drive leaves its root here.
        mediaDrive = drive.root;
        try {
            if (platform::DriveList::hasFile(drive, marker)) return true;
        } catch (const platform::Failure&) {
            if (emptyDrive == EmptyDrive::EndsSearch) throw;
        }
    }
    return !FindFileNoCase(QString(), marker).isEmpty();
}

QString WordPicturePath(const QString& word, const QString& programFolder, const QString& mediaDrive)
{
    const QString bmp = word + QStringLiteral(".bmp");
    const QString gif = word + QStringLiteral(".gif");
    const QString wrd = word + QStringLiteral(".wrd");
    const QString images = subfolder(programFolder, "images");
    const QString found = firstFound({{programFolder, bmp}, {programFolder, gif}, {programFolder, wrd},
                                      {images, bmp}, {images, gif}, {images, wrd}});
    if (!found.isEmpty()) return found;
    requireReadable(mediaDrive);
    return firstFound({{mediaDrive + QStringLiteral("images"), wrd}, {mediaDrive, bmp}, {mediaDrive, gif},
                       {QString(), wrd}});
}

}  // namespace data
