// Kestomar-settings: sets the staff program's two login settings.
//   Kestomar-settings [--user NAME] [--password]
// --user sets the default user name (an empty NAME clears it); --password
// reads the default password, without echo from a terminal or as one line
// from standard input otherwise, and keeps it in the desktop's secret store
// (an empty line removes it).
#include "maintenance/loginsettings.h"
#include "platform/textlimit.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// What the login window's boxes hold.
constexpr int kUserNameWidth = 13;
constexpr int kPasswordWidth = 8;

int Usage()
{
    std::fprintf(stderr, "usage: Kestomar-settings [--user NAME] [--password]\n");
    return 2;
}

void Err(const QString& text) { std::fprintf(stderr, "Kestomar-settings: %s\n", qPrintable(text)); }

// One line from standard input; from a terminal without echo.
bool ReadPassword(QString& password)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Default password: ");
        std::fflush(stderr);
        if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) return false;
    }
    std::string line;
    const bool ok = bool(std::getline(std::cin, line));
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool setUser = false, setPassword = false;
    QString user;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--user") && i + 1 < args.size()) {
            setUser = true;
            user = args.at(++i);
        } else if (a.startsWith(QLatin1String("--user="))) {
            setUser = true;
            user = a.mid(7);
        } else if (a == QLatin1String("--password")) {
            setPassword = true;
        } else {
            return Usage();
        }
    }
    if (!setUser && !setPassword) return Usage();
    if (platform::CharacterCount(user) > kUserNameWidth) {
        Err(QStringLiteral("a user name has at most %1 characters").arg(kUserNameWidth));
        return 2;
    }

    QString password;
    if (setPassword) {
        if (!ReadPassword(password)) {
            Err(QStringLiteral("no password was read"));
            return 1;
        }
        if (platform::CharacterCount(password) > kPasswordWidth) {
            Err(QStringLiteral("a password has at most %1 characters; nothing was changed").arg(kPasswordWidth));
            return 2;
        }
    }
    // The password first: when the store refuses it, nothing is changed.
    if (setPassword) {
        const QString error = loginsettings::SetDefaultPassword(password);
        if (!error.isEmpty()) {
            Err(QStringLiteral("the secret store did not keep the password: %1; nothing was changed").arg(error));
            return 1;
        }
        std::printf(password.isEmpty() ? "Default password removed\n" : "Default password kept in the secret store\n");
    }
    if (setUser) {
        loginsettings::SetDefaultUserName(user);
        std::printf("Default user name set\n");
    }
    return 0;
}
