#include "platform/drivelist.h"

#include "platform/failure.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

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

// An entry of folder whose name equals name without regard to case; the
// smallest such name when several differ only in case, so the answer does
// not depend on the order the disk lists them in.
QString scanNoCase(const QString& folder, const QString& name, bool wantDir)
{
    const QDir::Filters filter = (wantDir ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot;
    QDirIterator it(folder.isEmpty() ? QStringLiteral(".") : folder, filter);
    QString best;
    while (it.hasNext()) {
        it.next();
        const QString candidate = it.fileName();
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (best.isEmpty() || candidate < best) best = candidate;
    }
    return best;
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
