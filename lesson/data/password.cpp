/*
 * Hashes staff passwords with libsodium and checks typed ones against either stored form. Hashing
 * and verifying both upper-case the text and encode it as UTF-8; the two must stay identical, or
 * existing hashes stop matching. Each first makes sure the library is initialised.
 */
#include "lesson/data/password.h"

#include <sodium.h>

namespace data {

namespace {

bool SodiumReady()
{
    // sodium_init gives 1 when it has already run, so only a negative value means failure; the
    // static keeps the first outcome.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString HashPassword(const QString& password)
{
    if (!SodiumReady())
        return {};
    const QByteArray upper = password.toUpper().toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, upper.constData(), static_cast<unsigned long long>(upper.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool IsHashedPassword(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return false;
    if (!IsHashedPassword(stored))
        return stored.toUpper() == typed.toUpper();
    if (!SodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray upper = typed.toUpper().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), upper.constData(),
                                    static_cast<unsigned long long>(upper.size())) == 0;
}

}  // namespace data
