#include "lesson/data/medialookup.h"

#include "platform/drivelist.h"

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

// The two programs look in the same places but the first: name.wav in
// firstFolder, the program folder's "sounds" folder, then the media root's.
QString soundPath(const QString& name, const QString& firstFolder, const QString& programFolder,
                  const QString& mediaDrive)
{
    const QString file = name + QStringLiteral(".wav");
    const QString found = firstFound({{firstFolder, file}, {subfolder(programFolder, "sounds"), file}});
    if (!found.isEmpty()) return found;
    requireReadable(mediaDrive);
    return FindFileNoCase(mediaDrive + QStringLiteral("sounds"), file);
}

}  // namespace

QString FindFileNoCase(const QString& folder, const QString& fileName)
{
    return platform::FindNormalFile(folder, fileName);
}

QString LessonSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive)
{
    return soundPath(name, programFolder, programFolder, mediaDrive);
}

QString MaintenanceSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive)
{
    return soundPath(name, QString(), programFolder, mediaDrive);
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
