// Marvolin, the lesson program.
#include "lesson/forms.h"
#include "lesson/talvo.h"
#include "platform/app.h"
#include "platform/closesignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::FontConfigWarmUp fonts;
    forms::StartupPictures pictures;
    QApplication app(argc, argv);
    fonts.join();

    QApplication::setApplicationName(QStringLiteral("Marvolin"));
    QApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    // The program ends when its last window unloads, not when one hides.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetAppTitle(QStringLiteral("TALVO"));
    platform::CloseOnSignals(forms::CloseInOrder);

    talvo::Main();
    if (forms::ProgramEnded()) return 0;
    return app.exec();
}
