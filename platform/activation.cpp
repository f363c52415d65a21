#include "platform/activation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QWindow>

namespace platform {
namespace {

struct Entry {
    QPointer<QWidget> widget;
    ActivationTracker::Handler onActivate;
    ActivationTracker::Handler onDeactivate;
};

struct Tracker {
    QList<Entry> entries;
    QPointer<QWidget> current;
    bool connected = false;
    // A window that activated itself while the system's focus had not yet
    // caught up: focus changes queued before it (the window hidden just
    // before it showed handing focus to another one) must not deactivate it.
    // The wait is generous: a slow or busy machine may take more than a
    // second to load the window and deliver the stale changes, and a change
    // that slips through would close the window that just opened.
    static constexpr qint64 kSettleMs = 3000;
    QPointer<QWidget> pending;
    QElapsedTimer pendingSince;

    Entry* find(QWidget* w)
    {
        for (Entry& e : entries)
            if (e.widget == w) return &e;
        return nullptr;
    }
    void prune()
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.widget.isNull(); }),
                      entries.end());
    }
    void moveTo(QWidget* w)
    {
        if (!w || current == w) return;
        Entry* next = find(w);
        if (!next) return;
        // Copy the handlers: a callback may untrack windows.
        ActivationTracker::Handler deactivate;
        if (Entry* old = current ? find(current) : nullptr) deactivate = old->onDeactivate;
        ActivationTracker::Handler activate = next->onActivate;
        current = w;
        if (deactivate) deactivate();
        if (activate && current == w) activate();
    }
    void onFocusWindow(QWindow* window)
    {
        if (!window) return;  // another application took over: nothing counts
        if (pending) {
            const bool settled = pending->windowHandle() == window || !pending->isVisible()
                                 || pendingSince.elapsed() > kSettleMs;
            if (!settled) return;
            pending = nullptr;
        }
        prune();
        // A window hidden since (one unloading, waiting for its deletion)
        // is not activated by a focus change the system queued before.
        for (const Entry& e : entries)
            if (e.widget && e.widget->isVisible() && e.widget->windowHandle() == window) {
                moveTo(e.widget);
                return;
            }
        // An untracked window (a message box): the tracked one stays current.
    }
};

Tracker& tracker()
{
    static Tracker t;
    return t;
}

}  // namespace

void ActivationTracker::track(QWidget* window, Handler onActivate, Handler onDeactivate)
{
    Tracker& t = tracker();
    if (!t.connected && qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
                         [](QWindow* w) { tracker().onFocusWindow(w); });
        t.connected = true;
    }
    t.prune();
    if (Entry* e = t.find(window)) {
        e->onActivate = std::move(onActivate);
        e->onDeactivate = std::move(onDeactivate);
        return;
    }
    t.entries.append({window, std::move(onActivate), std::move(onDeactivate)});
}

void ActivationTracker::untrack(QWidget* window)
{
    Tracker& t = tracker();
    for (Entry& e : t.entries)
        if (e.widget == window) e.widget = nullptr;
    t.prune();
    if (t.current == window) t.current = nullptr;
}

void ActivationTracker::activateNow(QWidget* window)
{
    Tracker& t = tracker();
    // Set before the activation steps run: they may yield to the event loop.
    if (window && (!window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())) {
        t.pending = window;
        t.pendingSince.start();
    }
    t.moveTo(window);
    if (window) window->activateWindow();
}

QWidget* ActivationTracker::active() { return tracker().current; }

}  // namespace platform
