#include "platform/app.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <fontconfig/fontconfig.h>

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

// Fontconfig loads its configuration once per process, whoever asks first.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::FontWarmUp(QList<QFont> fonts)
    : thread_([fonts = std::move(fonts)] {
          // Measuring a text loads the font and the fallbacks of its family.
          for (const QFont& f : fonts) QFontMetricsF(f).horizontalAdvance(QStringLiteral("Loading..."));
      })
{
}

FontWarmUp::~FontWarmUp()
{
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
