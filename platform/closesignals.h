#pragma once
#include <functional>

namespace platform {

// SIGTERM and SIGINT end the program the way a desktop program ends: the
// signal handler only wakes the event loop, and closeInOrder then runs there
// once, like any other event (closing the windows in order and quitting).
// Further signals while it runs are ignored. Call once, after the
// application object exists. The sound library is told to leave these
// signals alone (EnsureAudio), so nothing else takes them.
void CloseOnSignals(std::function<void()> closeInOrder);

}  // namespace platform
