#pragma once
#include <functional>

namespace platform {

// SIGTERM and SIGINT end the program the way a desktop program ends: the
// signal handler only wakes the event loop, and closeInOrder then runs there
// once, like any other event (closing the windows in order and quitting).
// From the signal on, message boxes are not waited for (an open one closes
// with its safe answer, see SetMsgBoxesUnattended), so the closing cannot
// stop at a question. Further signals while it runs are ignored. Call once,
// after the application object exists. The sound library must be told to
// leave these signals alone (EnsureAudio does), so that nothing else takes
// them.
void CloseOnSignals(std::function<void()> closeInOrder);

}  // namespace platform
