#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>

namespace platform {

// A failure that no handler names: carries a number and a description, and
// is shown to the user at the edge of the handler that met it.
class Failure : public std::exception {
public:
    Failure(int number, QString description);
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

// Runs a handler body; a failure escaping it becomes an OK message box with
// the failure's description, and the program keeps running. Returns false
// when the body failed.
bool HandlerEdge(const std::function<void()>& body);

// Runs the steps in order; a failing step is skipped silently and the next
// one runs.
void ResumeNext(std::initializer_list<std::function<void()>> steps);

}  // namespace platform
