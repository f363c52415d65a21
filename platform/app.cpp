#include "platform/app.h"

#include <QCoreApplication>

namespace platform {
namespace {
QString& testPath() { static QString p; return p; }
QString& title() { static QString t; return t; }
}  // namespace

QString AppPath()
{
    if (!testPath().isEmpty()) return testPath();
    return QCoreApplication::applicationDirPath();
}

void SetAppPathForTest(const QString& folder) { testPath() = folder; }

QString AppTitle()
{
    if (!title().isEmpty()) return title();
    return QCoreApplication::applicationName();
}

void SetAppTitle(const QString& t) { title() = t; }

}  // namespace platform
