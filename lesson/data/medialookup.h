#pragma once
// Where the programs find their media files. File names match without regard
// to case, so "DUMMY.WRD" or "Cat.wav" are found on a case-sensitive disk.
// A name holding a "/" is never found, so a typed name cannot reach other
// folders. The lookups throw platform::Failure when they reach a media root
// on a drive that is not ready.
#include <QString>

namespace data {

// The real path of a normal (not hidden) file named fileName in folder,
// compared without regard to case, or empty. An empty folder means the
// current directory.
QString FindFileNoCase(const QString& folder, const QString& fileName);

// The lesson program's sound: the program folder, its "sounds" folder, then
// the media root's "sounds" folder ("sounds" under the current directory
// when mediaDrive is empty). Empty when none holds it.
QString LessonSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive);

// The maintenance program's sound: the current directory, the program
// folder's "sounds" folder, then the media root's "sounds" folder.
QString MaintenanceSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive);

// The word's picture, in the lesson window's order of places; empty when none.
QString WordPicturePath(const QString& word, const QString& programFolder, const QString& mediaDrive);

}  // namespace data
