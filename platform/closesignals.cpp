#include "platform/closesignals.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

int wakeFds[2] = {-1, -1};

void OnSignal(int signal)
{
    // Only async-signal-safe calls here.
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

void CloseOnSignals(std::function<void()> closeInOrder)
{
    if (wakeFds[0] >= 0) return;
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;

    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, close = std::move(closeInOrder), closing = false]() mutable {
                         char bytes[16];
                         while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
                         }
                         if (closing) return;
                         closing = true;
                         // Nobody answers from now on: open boxes close with
                         // their safe answer and their callers unwind before
                         // the windows close; a box that the closing raises
                         // does not wait.
                         SetMsgBoxesUnattended(true);
                         QMetaObject::invokeMethod(notifier, close, Qt::QueuedConnection);
                     });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform
