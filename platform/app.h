#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <thread>

namespace platform {

// The running program's folder ("App.Path"); tests may point it elsewhere.
QString AppPath();
void SetAppPathForTest(const QString& folder);  // empty restores the real one

// The program's title: the default title of every message box.
QString AppTitle();
void SetAppTitle(const QString& title);

// Reads the font configuration and the font list on a thread of its own
// while the application object connects to the display: the first window's
// text then finds them read. Made before the application object, joined
// after it (or when it goes).
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { join(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
    void join()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

// Loads the fonts the first windows draw with on a thread of its own, once
// the application object exists: Qt keeps the font list and each family's
// fallbacks for every thread, so the windows' first text finds them ready.
// Made after the application object, so that it is joined before it goes.
class FontWarmUp {
public:
    explicit FontWarmUp(QList<QFont> fonts);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace platform
