// Kestomar, the staff program.
#include "maintenance/talvo.h"
#include "platform/app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestomar"));
    QApplication::setApplicationVersion(QStringLiteral(KESTOMAR_VERSION));
    platform::SetAppTitle(QStringLiteral("Fendaloy"));

    talvo::Main();
    return 0;
}
