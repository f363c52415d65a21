#pragma once
// The two login settings that pre-fill the login window: the default user
// name, an ordinary setting under the XDG config folder, and the default
// password, kept only in the desktop's secret store (Secret Service), never
// in a file.
#include <QObject>
#include <QString>
#include <functional>

namespace loginsettings {

// How long the login window takes an answer of the secret store: one that
// comes later is dropped, so a password never appears in the box long after
// the window opened.
inline constexpr int kSecretStoreWaitMs = 1500;

// Empty when not set.
QString DefaultUserName();
void SetDefaultUserName(const QString& name);

// Asks the secret store for the default password without waiting for it.
// done runs once, on context's thread and only while context lives: with
// the password when the store answers within waitMs, else with an empty
// text (nothing stored, no store, a refusal, or no answer in time). On the
// test clock the wait is measured on it, and done runs only when the store
// answers.
void ReadDefaultPassword(QObject* context, std::function<void(const QString& password)> done,
                         int waitMs = kSecretStoreWaitMs);

// Test hook: the secret store's place is taken by ask, which receives the
// function that gives its answer, at once, later or never (the wait above
// still applies). Empty: the desktop's secret store.
using SecretStoreForTest = std::function<void(std::function<void(const QString& password)> answer)>;
void SetSecretStoreForTest(SecretStoreForTest ask);

// Stores the default password in the secret store (an empty one removes
// it). Returns an error text, empty on success.
QString SetDefaultPassword(const QString& password, int waitMs = 10000);

}  // namespace loginsettings
