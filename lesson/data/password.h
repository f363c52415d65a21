#pragma once
// The stored forms of a staff password (users.Password): plain text, or the
// self-describing Argon2id hash of the password in upper case.
#include <QString>

namespace data {

// The hashed form of password, upper-cased first, with a fresh salt.
// Empty only when hashing itself fails (out of memory).
QString HashPassword(const QString& password);

// Whether stored is a hashed form rather than plain text.
bool IsHashedPassword(const QString& stored);

// Whether typed matches the stored value without regard to letter case:
// a hashed value by the hash of the upper-cased text, a plain one by
// comparing both upper-cased. An empty stored value matches nothing.
bool PasswordMatches(const QString& stored, const QString& typed);

}  // namespace data
