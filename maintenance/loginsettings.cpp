#include "maintenance/loginsettings.h"

#include "platform/clock.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <functional>
#include <memory>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace loginsettings {
namespace {

// One place for both settings, whichever program reads or writes them.
const QString kOrganisation = QStringLiteral("Kestomar");
const QString kApplication = QStringLiteral("Kestomar");
const QString kUserNameKey = QStringLiteral("login/defaultUserName");
const QString kSecretService = QStringLiteral("Kestomar");
const QString kSecretKey = QStringLiteral("default login password");

// Runs the job and waits for it at most waitMs; onFinished sees the job as
// it finishes in time. The job deletes itself when it finishes, also after
// the wait gave up on it. Returns whether it finished in time.
bool RunBounded(QKeychain::Job* job, int waitMs, const std::function<void(QKeychain::Job*)>& onFinished)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        finished = true;
        onFinished(j);
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(job, nullptr, &loop, nullptr);
    return finished;
}

SecretStoreForTest& testStore()
{
    static SecretStoreForTest store;
    return store;
}

}  // namespace

void SetSecretStoreForTest(SecretStoreForTest ask) { testStore() = std::move(ask); }

QString DefaultUserName()
{
    return QSettings(kOrganisation, kApplication).value(kUserNameKey).toString();
}

void SetDefaultUserName(const QString& name)
{
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kUserNameKey, name);
    settings.sync();
}

void ReadDefaultPassword(QObject* context, std::function<void(const QString& password)> done, int waitMs)
{
    // Whichever comes first, the answer or the end of the wait, calls done.
    auto pending = std::make_shared<std::function<void(const QString&)>>(std::move(done));
    auto finish = [pending](const QString& password) {
        if (!*pending) return;
        const auto call = std::move(*pending);
        *pending = nullptr;
        call(password);
    };
    // On the test clock the wait is measured on it: an answer that comes
    // later counts as none.
    const qint64 asked = platform::Clock::msecs();
    const auto answer = [finish, asked, waitMs](const QString& password) {
        const bool late = platform::Clock::isTestClock() && platform::Clock::msecs() - asked > waitMs;
        finish(late ? QString() : password);
    };
    if (!platform::Clock::isTestClock()) QTimer::singleShot(waitMs, context, [finish] { finish(QString()); });
    if (testStore()) {
        testStore()([answer, alive = QPointer<QObject>(context)](const QString& password) {
            if (alive) answer(password);
        });
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(kSecretService);
    job->setKey(kSecretKey);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, context, [answer](QKeychain::Job* j) {
        answer(j->error() == QKeychain::NoError ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData() : QString());
    });
    job->start();
}

QString SetDefaultPassword(const QString& password, int waitMs)
{
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(kSecretService);
    } else {
        auto* write = new QKeychain::WritePasswordJob(kSecretService);
        write->setTextData(password);
        job = write;
    }
    job->setKey(kSecretKey);
    QString error;
    const bool answered = RunBounded(job, waitMs, [&](QKeychain::Job* j) {
        const bool nothingToRemove = password.isEmpty() && j->error() == QKeychain::EntryNotFound;
        if (j->error() != QKeychain::NoError && !nothingToRemove) error = j->errorString();
    });
    if (!answered) return QStringLiteral("the secret store did not answer");
    return error;
}

}  // namespace loginsettings
