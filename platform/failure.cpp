/*
 * Carries a failure's description to the user or drops it: one runner shows it in a message box,
 * the other goes on with the next step.
 */
#include "platform/failure.h"

#include "platform/msgbox.h"

namespace platform {

// what_ is built from description_, so description_ must stay declared before it.
Failure::Failure(int number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toUtf8())
{
}

bool HandlerEdge(const std::function<void()>& body)
{
    QString description;
    try {
        body();
        return true;
    } catch (const Failure& f) {
        description = f.description();
    } catch (const std::exception& e) {
        description = QString::fromUtf8(e.what());
    }
    MsgBox(description, vbOKOnly);
    return false;
}

void ResumeNext(std::initializer_list<std::function<void()>> steps)
{
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception&) {
            // skipped on purpose: the next step runs
        }
    }
}

}  // namespace platform
