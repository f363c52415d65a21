// Kestomar, the staff program.
#include "maintenance/forms.h"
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
    if (forms::ProgramEnded()) return 0;
    return app.exec();
}
