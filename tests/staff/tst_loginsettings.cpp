// The two login settings as the login window reads them. Run by itself it
// has no secret store (its session bus leads nowhere): the user name comes
// from the config folder, the password box opens empty and nothing is said.
// keyring.sh runs its loginWindowPrefilled again beside a real, unlocked
// Secret Service after Kestomar-settings stored a password, naming what the
// boxes must hold in LOGIN_EXPECT_USER and LOGIN_EXPECT_PASSWORD.
#include "maintenance/forms.h"
#include "maintenance/frmLogin.h"
#include "maintenance/loginsettings.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

class tst_LoginSettings : public QObject {
    Q_OBJECT

    bool withStore() const { return qEnvironmentVariableIsSet("LOGIN_EXPECT_PASSWORD"); }

    // Every file under the config folder, as text.
    static QString ConfigText()
    {
        QString all;
        QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
        }
        return all;
    }

private slots:
    void cleanup() { forms::ResetForTest(); }

    void noStoreAnswers()
    {
        QObject context;
        bool called = false;
        QString got = "unset";
        loginsettings::ReadDefaultPassword(&context, [&](const QString& p) {
            QVERIFY(!called);
            called = true;
            got = p;
        });
        QTRY_VERIFY(called);
        QCOMPARE(got, QString());
        QVERIFY(!loginsettings::SetDefaultPassword("secret").isEmpty());
        // Nothing was written anywhere in its place.
        QVERIFY(!ConfigText().contains("secret", Qt::CaseInsensitive));
    }

    void userNameRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "teacher";
        QTest::newRow("blanks, quotes and an equals sign") << " Mrs O'Neil = x";
        QTest::newRow("empty") << "";
    }
    void userNameRoundTrip()
    {
        QFETCH(QString, name);
        loginsettings::SetDefaultUserName(name);
        QCOMPARE(loginsettings::DefaultUserName(), name);
    }

    void loginWindowPrefilled()
    {
        testsupport::ContentFolder folder;
        testsupport::MsgBoxScript boxes;
        const QString user = withStore() ? qEnvironmentVariable("LOGIN_EXPECT_USER") : QString("teacher");
        const QString password = withStore() ? qEnvironmentVariable("LOGIN_EXPECT_PASSWORD") : QString();
        if (!withStore()) loginsettings::SetDefaultUserName(user);
        frmLogin* login = forms::Login();
        QTRY_VERIFY(login->DefaultPasswordRead);
        QCOMPARE(login->findChild<QLineEdit*>("txtUserID")->text(), user);
        QCOMPARE(login->findChild<QLineEdit*>("txtPassword")->text(), password);
        QVERIFY(boxes.shown().isEmpty());
        // The password is never in a file of the config folder.
        if (!password.isEmpty()) QVERIFY(!ConfigText().contains(password, Qt::CaseInsensitive));
    }

    // The window opens before the store answers; what is typed meanwhile
    // stays.
    void typedBeforeTheAnswerIsKept()
    {
        testsupport::ContentFolder folder;
        testsupport::MsgBoxScript boxes;
        frmLogin* login = forms::Login();
        auto* box = login->findChild<QLineEdit*>("txtPassword");
        QVERIFY(!login->DefaultPasswordRead);
        QTest::keyClicks(box, "abc");
        QTRY_VERIFY(login->DefaultPasswordRead);
        QCOMPARE(box->text(), QString("abc"));
    }

    // An answer later than the wait is dropped: done runs with nothing.
    void lateAnswerDropped()
    {
        QObject context;
        int calls = 0;
        QString got = "unset";
        loginsettings::ReadDefaultPassword(&context, [&](const QString& p) {
            ++calls;
            got = p;
        }, 0);
        QTRY_VERIFY(calls > 0);
        QCOMPARE(got, QString());
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(tst_LoginSettings)
#include "tst_loginsettings.moc"
