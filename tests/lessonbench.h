#pragma once
// The lesson-window test stage; links the lesson program's windows.
#include "testsupport.h"

#include <QStringList>

namespace testsupport {

// The stage for a lesson-window test: a content folder with scripted message
// boxes and the test clock (every yield advances it 1 s), a log of the sounds
// started (base names in lower case), and a new student of that first name
// signed in. The sign-in window is loaded and hidden, as after a level
// choice. Unloads every window again when it goes.
struct LessonBench {
    explicit LessonBench(const QString& firstName);
    ~LessonBench();

    ContentFolder folder;
    MsgBoxScript boxes;
    QStringList sounds;
    int student = 0;
};

}  // namespace testsupport
