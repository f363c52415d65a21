#include "platform/drivelist.h"

#include "platform/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

namespace platform {
namespace {

std::optional<QList<Drive>>& testTable()
{
    static std::optional<QList<Drive>> table;
    return table;
}

// The error a lookup on an empty drive gives.
[[noreturn]] void throwNotReady() { throw Failure(71, QStringLiteral("Disk not ready")); }

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool isHiddenName(const QString& name) { return name.startsWith(QLatin1Char('.')); }

// The names of one folder, by their case-folded form: of several names that
// differ only in case, the smallest in character-code order, so the answer
// does not depend on the order the disk lists them in. Files (and links to
// files) and folders apart; hidden names are left out.
struct FolderIndex {
    timespec mtime{};
    bool trusted = false;  // read long enough after the folder last changed
    QHash<QString, QString> files;
    QHash<QString, QString> dirs;
};

void keepSmallest(QHash<QString, QString>& names, const QString& name)
{
    QString& kept = names[name.toCaseFolded()];
    if (kept.isEmpty() || name < kept) kept = name;
}

// False when the folder cannot be read; it is then tried again next time.
bool readFolder(const QByteArray& path, FolderIndex& index)
{
    index.files.clear();
    index.dirs.clear();
    DIR* dir = ::opendir(path.constData());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, "." and ".."
        bool isFile = entry->d_type == DT_REG;
        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;  // a broken link
            isFile = S_ISREG(st.st_mode);
            isDir = S_ISDIR(st.st_mode);
        }
        if (isFile) keepSmallest(index.files, QFile::decodeName(entry->d_name));
        else if (isDir) keepSmallest(index.dirs, QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return true;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A folder changed within this time before it was read may change again
// with the same modification time: the file system stamps it from a clock
// that moves in steps of a few milliseconds. Such an index is read again at
// the next lookup.
constexpr qint64 kSameStampNs = 100 * 1000 * 1000;

qint64 nsBetween(const timespec& from, const timespec& to)
{
    return (qint64(to.tv_sec) - qint64(from.tv_sec)) * 1000000000 + (to.tv_nsec - from.tv_nsec);
}

// An entry of folder whose name equals name without regard to case, or
// empty. Each folder's names are read once into an index, and read again
// only when the folder's modification time moved: a lookup that misses the
// exact spelling does not read a folder of thousands of names again.
QString scanNoCase(const QString& folder, const QString& name, bool wantDir)
{
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};

    static QMutex mutex;
    static QHash<QPair<quint64, quint64>, FolderIndex> indexes;  // by device and inode
    const QMutexLocker lock(&mutex);
    const QPair<quint64, quint64> key(quint64(st.st_dev), quint64(st.st_ino));
    auto it = indexes.find(key);
    if (it == indexes.end() || !it->trusted || !sameTime(it->mtime, st.st_mtim)) {
        if (it == indexes.end()) {
            if (indexes.size() >= 64) indexes.clear();  // only a few folders are ever asked
            it = indexes.insert(key, FolderIndex());
        }
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const bool read = readFolder(path, *it);
        it->mtime = st.st_mtim;
        it->trusted = read && nsBetween(st.st_mtim, now) > kSameStampNs;
    }
    return (wantDir ? it->dirs : it->files).value(name.toCaseFolded());
}

// The folder as it is spelt on the disk, each part matched without regard
// to case; empty when there is no such folder.
QString resolveFolder(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir()) return folder;
    QString trimmed = folder;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString parentSpelt = slash < 0 ? QString() : trimmed.left(slash == 0 ? 1 : slash);
    const QString last = slash < 0 ? trimmed : trimmed.mid(slash + 1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return QString();
    const QString parent = slash < 0 ? QString() : resolveFolder(parentSpelt);
    if (slash >= 0 && parent.isEmpty()) return QString();
    const QString found = scanNoCase(parent, last, true);
    if (found.isEmpty()) return QString();
    return joinPath(parent, found);
}

// The kernel's CD-ROM drives, sr0 before sr1 (the kernel lists them newest first).
QStringList kernelCdromNames()
{
    QFile info(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList names;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("drive name:")) continue;
        const QString rest = QString::fromUtf8(line.mid(int(sizeof("drive name:") - 1)));
        names = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        break;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    return names;
}

// /proc/self/mounts writes blanks and a few other bytes as \ooo.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// Mount point of the device node, or empty when nothing is mounted from it.
QString mountPointOf(const QString& device)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString wanted = QFileInfo(device).canonicalFilePath();
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2) continue;
        const QString source = unescapeMountField(fields[0]);
        if (!source.startsWith(QLatin1Char('/'))) continue;
        const QString canonical = QFileInfo(source).canonicalFilePath();
        if (canonical.isEmpty() || canonical != wanted) continue;
        return unescapeMountField(fields[1]);
    }
    return {};
}

}  // namespace

QList<Drive> DriveList::drives()
{
    if (testTable()) return *testTable();
    QList<Drive> result;
    for (const QString& name : kernelCdromNames()) {
        const QString device = QStringLiteral("/dev/") + name;
        Drive drive;
        drive.type = Drive::CDRom;
        const QString mountPoint = mountPointOf(device);
        drive.ready = !mountPoint.isEmpty();
        // An empty drive has no files; its device node stands as a root that
        // holds none, so paths built on it never find anything.
        drive.root = (drive.ready ? mountPoint : device);
        if (!drive.root.endsWith(QLatin1Char('/'))) drive.root += QLatin1Char('/');
        result.append(drive);
    }
    return result;
}

void DriveList::setTestTable(std::optional<QList<Drive>> table) { testTable() = std::move(table); }

bool DriveList::hasFile(const Drive& drive, const QString& name)
{
    if (!drive.ready) throwNotReady();
    return !FindNormalFile(drive.root, name).isEmpty();
}

void DriveList::checkReady(const QString& path)
{
    if (path.isEmpty()) return;
    for (const Drive& drive : drives()) {
        if (drive.ready || drive.root.isEmpty()) continue;
        if (path.startsWith(drive.root)) throwNotReady();
    }
}

QString FindNormalFile(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty() || isHiddenName(fileName) || fileName.contains(QLatin1Char('/'))) return {};
    const QString exact = joinPath(folder, fileName);
    if (QFileInfo(exact).isFile()) return exact;
    const QString spelt = resolveFolder(folder);
    if (spelt.isEmpty() && !folder.isEmpty()) return {};
    const QString found = scanNoCase(spelt, fileName, false);
    if (found.isEmpty()) return {};
    return joinPath(spelt, found);
}

QString FindFilePathNoCase(const QString& path)
{
    if (QFileInfo(path).isFile()) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : path.left(slash == 0 ? 1 : slash);
    return FindNormalFile(folder, path.mid(slash + 1));
}

}  // namespace platform
