#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// One drive of the machine as the media search sees it.
struct Drive {
    enum Type { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CDRom = 4, RamDisk = 5 };
    QString root;  // where the drive's files are (a CD-ROM's mount point)
    int type = Unknown;
    bool ready = false;  // a CD-ROM drive without a mounted disc is not ready
};

class DriveList {
public:
    // The machine's drives (the kernel's CD-ROM drives with their mount
    // points), or the table a test filled in.
    static QList<Drive> drives();
    static void setTestTable(std::optional<QList<Drive>> table);

    // Whether the drive's root holds a normal (not hidden) file of that name,
    // compared without regard to case. Throws Failure on a drive that is not ready.
    static bool hasFile(const Drive& drive, const QString& name);

    // Throws Failure when path lies on a drive that is not ready, as any
    // lookup there does; other paths pass.
    static void checkReady(const QString& path);
};

// The real path of a normal (not hidden) file named fileName in folder, both
// matched without regard to case, or empty. An empty folder means the
// current directory. The exact spelling wins; otherwise, of several names
// that differ only in case, the smallest in character-code order (so
// "ORLENDY.MDB" before "Orlendy.mdb"), whatever order the disk lists them in.
// A folder's names are read once and kept, and read again when the folder
// has changed, so a file another program adds or removes is seen at once.
QString FindNormalFile(const QString& folder, const QString& fileName);

// The same for a path (a bare name lies in the current directory): the file
// itself when it exists as spelt, else the file FindNormalFile finds, else
// empty.
QString FindFilePathNoCase(const QString& path);

}  // namespace platform
