// Kestomar, the staff program.
#include "maintenance/forms.h"
#include "maintenance/talvo.h"
#include "platform/app.h"
#include "platform/closesignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.join();
    // The login window's text is in the application's font.
    platform::FontWarmUp fonts({QApplication::font()});
    QApplication::setApplicationName(QStringLiteral("Kestomar"));
    QApplication::setApplicationVersion(QStringLiteral(KESTOMAR_VERSION));
    platform::SetAppTitle(QStringLiteral("Fendaloy"));
    // A signal closes the windows as their close boxes would, so the views
    // write back what was typed, and ends the program.
    platform::CloseOnSignals(forms::EndProgram);

    talvo::Main();
    if (forms::ProgramEnded()) return 0;
    return app.exec();
}
