#pragma once
#include <QString>

namespace platform {

// The running program's folder ("App.Path"); tests may point it elsewhere.
QString AppPath();
void SetAppPathForTest(const QString& folder);  // empty restores the real one

// The program's title: the default title of every message box.
QString AppTitle();
void SetAppTitle(const QString& title);

}  // namespace platform
