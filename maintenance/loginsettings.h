#pragma once
// The two login settings that pre-fill the login window: the default user
// name, an ordinary setting under the XDG config folder, and the default
// password, kept only in the desktop's secret store (Secret Service), never
// in a file.
#include <QString>

namespace loginsettings {

// How long the login waits for the secret store before it opens without the
// password: a store that does not answer must not hold up the start.
inline constexpr int kSecretStoreWaitMs = 1500;

// Empty when not set.
QString DefaultUserName();
void SetDefaultUserName(const QString& name);

// The stored default password, or empty when none is stored or no secret
// store answers within waitMs. Says nothing either way.
QString DefaultPassword(int waitMs = kSecretStoreWaitMs);

// Stores the default password in the secret store (an empty one removes
// it). Returns an error text, empty on success.
QString SetDefaultPassword(const QString& password, int waitMs = 10000);

}  // namespace loginsettings
