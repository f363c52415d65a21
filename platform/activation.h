#pragma once
// Window activation as the program's windows see it: a window is activated
// or deactivated only when the active state moves between two windows of
// this program that take part. Message boxes, other untracked windows and
// other applications do not count: returning from them raises nothing. Nor
// does a hidden window: the system's late word that it has the focus.
//
// Use:
//   platform::ActivationTracker::track(this, [this] { Form_Activate(); },
//                                            [this] { Form_Deactivate(); });
//   ...in the window's load, right after it shows itself:
//   platform::ActivationTracker::activateNow(this);  // its Form_Activate runs now
//   ...in its destructor (or unload):
//   platform::ActivationTracker::untrack(this);
//
// The callbacks run on the window thread. The tracker updates its idea of
// the active window before it calls them, so a callback may show message
// boxes or other windows.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

class ActivationTracker {
public:
    using Handler = std::function<void()>;

    // Takes part: onActivate runs when the window becomes the program's
    // active window, onDeactivate when another tracked window takes over.
    // Either may be empty (a window that only has to count, like a dialog).
    static void track(QWidget* window, Handler onActivate, Handler onDeactivate = {});
    static void untrack(QWidget* window);

    // For a window that shows itself during its own load: it becomes the
    // active window at once (the previous one is deactivated first), so its
    // activation steps run before the rest of its load. The system's later
    // activation of the same window raises nothing more.
    static void activateNow(QWidget* window);

    // The tracked window that is active for the program, or null.
    static QWidget* active();
};

}  // namespace platform
