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

// The lesson program's sound: the current directory (the data folder, where
// the staff program records), the program folder, its "sounds" folder, then
// the media root's "sounds" folder ("sounds" under the current directory
// when mediaDrive is empty). Empty when none holds it.
QString LessonSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive);

// The maintenance program's sound: the current directory, the program
// folder's "sounds" folder, then the media root's "sounds" folder.
QString MaintenanceSoundPath(const QString& name, const QString& programFolder, const QString& mediaDrive);

// The flags that both programs' PlayWaveSound hand to the wave player: a
// looping sound always plays asynchronously (8 becomes 9), others unchanged.
unsigned WavePlayFlags(long flags);

// The start-up walk for the media marker over the machine's CD-ROM drives,
// in drive order. Each CD-ROM drive's root is put into mediaDrive before it
// is read; the walk stops at the first drive whose root holds the marker.
// A drive without a disc either ends the walk (the platform::Failure goes
// to the caller, mediaDrive naming that drive) or is passed over. Returns
// whether a drive or else the current directory holds the marker.
enum class EmptyDrive { EndsSearch, Skipped };
bool SearchMediaMarker(QString& mediaDrive, EmptyDrive emptyDrive);

// The word's picture, in the lesson window's order of places; empty when none.
QString WordPicturePath(const QString& word, const QString& programFolder, const QString& mediaDrive);

}  // namespace data
