// tutor-recorder FILE: records a sound and saves it as a WAV file into FILE.
#include "maintenance/recorder/recorderwindow.h"
#include "platform/closesignals.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tutor-recorder"));
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args.first().isEmpty()) {
        std::fprintf(stderr, "usage: tutor-recorder FILE\n");
        return 2;
    }
    recorder::RecorderWindow window(args.first());
    // SIGTERM and SIGINT close the window and end the program, as they end
    // the staff program; what was not saved is not written.
    platform::CloseOnSignals([&window] {
        window.close();
        QCoreApplication::exit(0);
    });
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
