// The staff login window on copies of the sample files: its controls, the
// ways out, the try count, the stored password forms and database failures.
#include "lesson/data/password.h"
#include "lesson/data/schema.h"
#include "maintenance/forms.h"
#include "maintenance/frmLogin.h"
#include "maintenance/frmMain.h"
#include "maintenance/loginsettings.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

// These texts are compared letter for letter with what the boxes showed. login() also uses kExit
// to decide the expected button style: that prompt must offer OK and Cancel, every other one only
// OK.
const QString kTitle = "Fendaloy";
const QString kUnknown = "You are not an authorized user...";
const QString kWrong = "Your password is incorrect. Please Try Again...";
const QString kOut = "Oops---three tries and you're out!";
const QString kExit = "Are you sure you want to exit?";

// The staff rows each case starts with, beside the sample's "teacher",
// whose password "testpass" is stored hashed.
void AddUsers(const QString& mainDb)
{
    Sql sql(mainDb);
    // The stored spelling is "Other" and "SECRET", while the cases also type "other" and "secret",
    // so a login has to ignore letter case in both.
    sql.run("INSERT INTO users (UserID, Password) VALUES ('Other', 'SECRET')");
    sql.run("INSERT INTO users (UserID, Password) VALUES ('small', 'secret')");
    // NULL stands for a user without a stored password, which must not be matched by an empty
    // password box.
    sql.run("INSERT INTO users (UserID, Password) VALUES ('nopass', NULL)");
    // The name has exactly 13 characters and the password exactly 8, the most that the two boxes
    // take, so a longer typed text still matches once it is cut.
    sql.run("INSERT INTO users (UserID, Password) VALUES ('abcdefghijklm', 'SECRETPW')");
}

// Opens its own connection on each call, so it sees what the login has written to the file and not
// a value held by the window.
QString StoredPassword(const QString& mainDb, const QString& user)
{
    Sql sql(mainDb);
    return sql.value("SELECT Password FROM users WHERE UserID = ?", {user}).toString();
}

}  // namespace

// Each test works on a fresh ContentFolder, opens the window through forms::Login(), drives it
// with key and mouse events, then checks the scripted message boxes, the forms state and the
// stored password. login_ is a QPointer because a login or an exit can delete the window during a
// test; it then turns null instead of dangling.
class tst_Login : public QObject {
    Q_OBJECT

    QPointer<frmLogin> login_;

    // Looks a control up by its object name, so the names here must equal those set in the form.
    // Gives null when the window is gone or has no such control of type T.
    template <class T>
    T* child(const char* name) const
    {
        return login_ ? login_->findChild<T*>(name) : nullptr;
    }
    QLineEdit* userBox() const { return child<QLineEdit>("txtUserID"); }
    QLineEdit* passwordBox() const { return child<QLineEdit>("txtPassword"); }

    // Types into a box as a person does: its text replaced key by key.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        // Delete on the selected text empties the box even when text is "", where keyClicks sends
        // nothing. Key events also make the box emit textEdited, which setText would not do.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

private slots:
    // QtTest calls this before each test and before each data row, so every row starts without
    // open forms, a try count or a default user name left by the one before.
    void init()
    {
        forms::ResetForTest();
        loginsettings::SetDefaultUserName(QString());
    }
    // Runs after each row even when a failed check has returned early, so tests may change the
    // busy timeout, the secret store and the clock without restoring them. The store must be reset
    // here: the one set in enterBeforeTheSecretStoreAnswers() refers to local variables of that
    // test, which no longer exist by now.
    void cleanup()
    {
        forms::ResetForTest();
        platform::Database::setBusyTimeout(platform::Database::kDefaultBusyTimeoutMs);
        loginsettings::SetSecretStoreForTest({});
        platform::Clock::useTestClock(false);
    }

    void opensWithItsControls()
    {
        ContentFolder folder;
        // Has to come before forms::Login(), because the window is expected to show this name as
        // soon as it is open.
        loginsettings::SetDefaultUserName("teacher");
        MsgBoxScript boxes;
        login_ = forms::Login();
        QVERIFY(login_->isVisible());
        // The secret store's answer arrives through the event loop, so this keeps events running
        // until the flag is set. Without the wait, the check for an empty password box could pass
        // before any answer had come.
        QTRY_VERIFY(login_->DefaultPasswordRead);
        QCOMPARE(login_->windowTitle(), QString("Quintara Administration Login"));
        QVERIFY(!(login_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(login_->minimumSize(), login_->maximumSize());

        auto* lblUserID = child<QLabel>("lblUserID");
        auto* lblPassword = child<QLabel>("lblPassword");
        QCOMPARE(lblUserID->text(), QString("&User Name:"));
        QCOMPARE(lblPassword->text(), QString("&Password:"));
        // The buddy is the box that gets the focus on the label's shortcut, Alt+U or Alt+P.
        QCOMPARE(lblUserID->buddy(), userBox());
        QCOMPARE(lblPassword->buddy(), passwordBox());

        // Pre-filled from the settings; no secret store answers here, so the
        // password box is empty and nothing is said.
        QCOMPARE(userBox()->text(), QString("teacher"));
        QCOMPARE(passwordBox()->text(), QString());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(login_->focusWidget(), passwordBox());

        // 13 and 8 characters, counted as characters: an emoji last is kept
        // whole, as the users window stores it.
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The emoji takes two QString units. Twelve letters and the emoji are 13 characters but 14
        // units, so a limit of 13 units would cut the emoji in half. Only the "v", the 14th
        // character, may go.
        userBox()->setText(QString(12, 'u') + grin + "v");
        QCOMPARE(userBox()->text(), QString(12, 'u') + grin);
        // The same at the shorter limit: seven letters and the emoji are 8 characters in 9 units,
        // and the "q" is dropped.
        passwordBox()->setText(QString(7, 'p') + grin + "q");
        QCOMPARE(passwordBox()->text(), QString(7, 'p') + grin);
        userBox()->setText("teacher");
        passwordBox()->clear();
        QCOMPARE(passwordBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(passwordBox()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, passwordBox()),
                 int('*'));

        auto* cmdOK = child<QPushButton>("cmdOK");
        auto* cmdCancel = child<QPushButton>("cmdCancel");
        QCOMPARE(cmdOK->text(), QString("OK"));
        QCOMPARE(cmdCancel->text(), QString("Cancel"));
        QVERIFY(cmdOK->isDefault());

        // Focus order: the user name, the password, OK, Cancel.
        QWidget* w = userBox();
        QStringList order;
        // The focus chain is a ring that also holds widgets Tab does not stop at, such as labels.
        // The inner loop skips those, and the step in the for header moves past the widget just
        // noted, so four rounds give the first four Tab stops.
        for (int i = 0; i < 4; ++i, w = w->nextInFocusChain()) {
            while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order, (QStringList{"txtUserID", "txtPassword", "cmdOK", "cmdCancel"}));
    }

    // Each step is "ok|USER|PASSWORD" (typed, then Enter in the password
    // box) or "cancel|ok" / "cancel|cancel" (Cancel, then the answer).
    void login_data()
    {
        // login() fetches these columns by name, but each row fills them by position, so a new
        // column needs a value at the same place in every row.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("end");          // main, ended or open
        QTest::addColumn<QString>("focus");        // for an open window
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("user");         // whose stored password is checked afterwards
        QTest::addColumn<QString>("storedAfter");  // "same", or the password its new hash matches

        QTest::newRow("hashed, typed in small letters")
            << QStringList{"ok|teacher|testpass"} << QStringList{} << "main" << "" << 0 << "teacher" << "same";
        QTest::newRow("hashed, typed in mixed case, user in capitals")
            << QStringList{"ok|TEACHER|TestPass"} << QStringList{} << "main" << "" << 0 << "teacher" << "same";
        // A successful login replaces a plain password with its hash. "SECRET" in the last column
        // is therefore not the stored text but a password that the new hash has to match.
        QTest::newRow("plain, typed in small letters, replaced by its hash")
            << QStringList{"ok|other|secret"} << QStringList{} << "main" << "" << 0 << "Other" << "SECRET";
        QTest::newRow("plain, typed in capitals")
            << QStringList{"ok|Other|SECRET"} << QStringList{} << "main" << "" << 0 << "Other" << "secret";
        // Stored "secret", typed "SECRET" and checked as "Secret": three spellings show that the
        // new hash does not depend on letter case either.
        QTest::newRow("plain stored in small letters, typed in capitals")
            << QStringList{"ok|small|SECRET"} << QStringList{} << "main" << "" << 0 << "small" << "Secret";
        QTest::newRow("one wrong password")
            << QStringList{"ok|teacher|nope"} << QStringList{kWrong} << "open" << "txtPassword" << 1 << "teacher"
            << "same";
        QTest::newRow("two wrong, then the right one")
            << QStringList{"ok|teacher|nope", "ok|teacher|nope2", "ok|teacher|testpass"}
            << QStringList{kWrong, kWrong} << "main" << "" << 2 << "teacher" << "same";
        // The count belongs to the window, not to a user name. The third try uses Other's password
        // for teacher, so it is wrong too, and it shows kOut in place of kWrong. Other's row is
        // checked because a failed try must not turn its plain password into a hash.
        QTest::newRow("three wrong across two user names")
            << QStringList{"ok|teacher|nope", "ok|other|nope", "ok|teacher|secret"}
            << QStringList{kWrong, kWrong, kOut} << "ended" << "" << 3 << "Other" << "same";
        // The first step ends in "|", so its third part is an empty password. It counts as a wrong
        // try like "x", which makes two.
        QTest::newRow("no stored password matches nothing, not even an empty one")
            << QStringList{"ok|nopass|", "ok|nopass|x"} << QStringList{kWrong, kWrong} << "open" << "txtPassword"
            << 2 << "nopass" << "same";
        // An unknown name ends the program at once and is not counted as a try, hence 0 here and
        // still 2 in the next row.
        QTest::newRow("unknown user") << QStringList{"ok|nobody|secret"} << QStringList{kUnknown} << "ended" << ""
                                      << 0 << "Other" << "same";
        QTest::newRow("unknown user after two wrong passwords")
            << QStringList{"ok|teacher|a", "ok|teacher|b", "ok|nobody|secret"} << QStringList{kWrong, kWrong, kUnknown}
            << "ended" << "" << 2 << "teacher" << "same";
        QTest::newRow("empty user name") << QStringList{"ok||testpass"} << QStringList{kUnknown} << "ended" << ""
                                         << 0 << "teacher" << "same";
        // The name is 12 characters long, so it fits the box uncut and reaches the lookup whole.
        // Pasted into the SQL text it would match every row; as a plain value it matches none.
        QTest::newRow("quotes and SQL in the user name are a user name")
            << QStringList{"ok|x' OR '1'='1|secret"} << QStringList{kUnknown} << "ended" << "" << 0 << "Other"
            << "same";
        // The "n" and the "X" do not fit, which leaves "abcdefghijklm" and "secretpw", and these
        // match the stored row.
        QTest::newRow("14-character user name and 9-character password are cut")
            << QStringList{"ok|abcdefghijklmn|secretpwX"} << QStringList{} << "main" << "" << 0 << "abcdefghijklm"
            << "SECRETPW";
        QTest::newRow("Cancel then Cancel keeps the window and the count")
            << QStringList{"ok|teacher|a", "cancel|cancel"} << QStringList{kWrong, kExit} << "open" << "txtUserID"
            << 1 << "teacher" << "same";
        QTest::newRow("the count goes on after Cancel then Cancel")
            << QStringList{"ok|teacher|a", "cancel|cancel", "ok|teacher|b", "ok|teacher|c"}
            << QStringList{kWrong, kExit, kWrong, kOut} << "ended" << "" << 3 << "teacher" << "same";
        QTest::newRow("Cancel then OK ends the program")
            << QStringList{"cancel|ok"} << QStringList{kExit} << "ended" << "" << 0 << "teacher" << "same";
    }
    void login()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, end);
        QFETCH(QString, focus);
        QFETCH(int, tries);
        QFETCH(QString, user);
        QFETCH(QString, storedAfter);

        ContentFolder folder;
        const QString mainDb = folder.file("orlendy.mdb");
        AddUsers(mainDb);
        // Read before the window opens, as a successful login may rewrite the row.
        const QString storedBefore = StoredPassword(mainDb, user);
        MsgBoxScript boxes;
        login_ = forms::Login();
        int lastTries = 0;
        for (const QString& step : steps) {
            // Stops a row whose window closed too early with a readable message, before the
            // helpers would hand a null box to QTest.
            QVERIFY2(login_, qPrintable("the window went before " + step));
            // Empty parts are kept, so "ok||testpass" gives "ok", "" and "testpass", and parts[1]
            // and parts[2] exist for each "ok" step.
            const QStringList parts = step.split('|');
            if (parts[0] == "ok") {
                typeInto(userBox(), parts[1]);
                typeInto(passwordBox(), parts[2]);
                QTest::keyClick(passwordBox(), Qt::Key_Return);
            } else {
                // The answer is set before the click, because the click itself brings up the
                // question and does not return until it is answered.
                boxes.answer(parts[1] == "ok" ? platform::vbOK : platform::vbCancel);
                QTest::mouseClick(child<QPushButton>("cmdCancel"), Qt::LeftButton);
            }
            // Keeps the latest count for when the window has gone. The rows that end after three
            // tries expect 3, so the window must still exist right after the third Enter; deleting
            // it inside the key handler would leave 2 here.
            if (login_) lastTries = login_->LoginTries;
        }

        QStringList shown;
        for (const auto& box : boxes.shown()) {
            shown << box.prompt;
            QCOMPARE(box.title, kTitle);
            QCOMPARE(box.style, box.prompt == kExit ? int(platform::vbOKCancel) : int(platform::vbOKOnly));
        }
        QCOMPARE(shown, messages);
        QCOMPARE(lastTries, tries);
        // end holds one of three words, so these checks together demand that exactly one of the
        // three states is true.
        QCOMPARE(forms::MainLoaded(), end == "main");
        QCOMPARE(forms::ProgramEnded(), end == "ended");
        QCOMPARE(forms::LoginLoaded(), end == "open");
        if (end == "main") {
            QVERIFY(forms::MainWindow()->isVisible());
            QVERIFY(forms::MainWindow()->windowState() & Qt::WindowMaximized);
        }
        if (end == "open") {
            QVERIFY(login_->isVisible());
            QCOMPARE(login_->focusWidget()->objectName(), focus);
            // A wrong password has to be cleared, so that the next try starts from an empty box.
            if (focus == "txtPassword") QCOMPARE(passwordBox()->text(), QString());
        }

        const QString stored = StoredPassword(mainDb, user);
        if (storedAfter == "same") {
            QCOMPARE(stored, storedBefore);
        } else {
            QVERIFY(data::IsHashedPassword(stored));
            QVERIFY(data::PasswordMatches(stored, storedAfter));
            // Makes sure that the stored form does not carry the password in readable form, in
            // whatever letter case.
            QVERIFY(!stored.contains(storedAfter, Qt::CaseInsensitive));
        }
    }

    // Enter while the secret store has not answered yet. The store holds
    // the teacher's password and answers at answerAt on the test clock
    // (-1: never); the login gives it 1.5 s from the window's opening.
    void enterBeforeTheSecretStoreAnswers_data()
    {
        QTest::addColumn<QString>("typed");  // into the password box before Enter
        QTest::addColumn<int>("answerAt");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("enterEndsFrom");  // the clock when Enter's work ends, from ...
        QTest::addColumn<int>("enterEndsBefore");  // ... to before

        // The clock moves 100 ms at each yield, so the answer at 600 is picked up well before the
        // wait would end at 1500.
        QTest::newRow("the answer comes during the wait and logs in") << "" << 600 << true << 600 << 1500;
        // The upper bound of 1700 leaves room for two steps of 100 ms past the end of the wait.
        QTest::newRow("no answer: the empty box, once the wait is over") << "" << -1 << false << 1500 << 1700;
        QTest::newRow("an answer after the wait fills nothing") << "" << 2000 << false << 1500 << 1700;
        // A range from 0 to before 1 means that the clock did not move at all, so Enter did not
        // wait.
        QTest::newRow("typed before the answer: used at once") << "nope" << 600 << false << 0 << 1;
        QTest::newRow("answered before Enter: no wait") << "" << 0 << true << 0 << 1;
    }
    void enterBeforeTheSecretStoreAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(int, answerAt);
        QFETCH(bool, loggedIn);
        QFETCH(int, enterEndsFrom);
        QFETCH(int, enterEndsBefore);

        ContentFolder folder;
        loginsettings::SetDefaultUserName("teacher");
        std::function<void(const QString&)> answer;
        int asked = 0;
        // Stands in for the secret store: it only keeps the callback, and the timer below calls it
        // later. asked shows that the window asks once, even when Enter comes while the answer is
        // still due.
        loginsettings::SetSecretStoreForTest([&](std::function<void(const QString&)> give) {
            ++asked;
            answer = std::move(give);
        });
        // Switched on before the window opens, since the 1.5 s are counted from then. With 100 ms
        // per yield the wait passes in about 15 yields instead of in real time.
        platform::Clock::useTestClock(true);
        platform::Clock::setAdvanceOnYield(100);
        QTimer store;
        // An interval of 0 makes the timer fire whenever the event loop runs, also inside the wait
        // that Enter starts. It is declared after answer and so destroyed before it, which keeps
        // the captured references valid for as long as it can fire.
        store.setInterval(0);
        connect(&store, &QTimer::timeout, [&] {
            // std::exchange empties answer before the call, so the password is given once even if
            // the callback runs events and the timer fires again.
            if (answer && answerAt >= 0 && platform::Clock::msecs() >= answerAt) std::exchange(answer, {})("testpass");
        });
        store.start();

        MsgBoxScript boxes;
        login_ = forms::Login();
        // Only this row lets the answer in before Enter; in the others the key is pressed while
        // the store still owes it.
        if (answerAt == 0) QTRY_VERIFY(login_->DefaultPasswordRead);
        if (!typed.isEmpty()) typeInto(passwordBox(), typed);
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        // keyClick returns only after the key has been handled, including the wait, so the clock
        // now shows when Enter's work ended.
        const qint64 enterEnded = platform::Clock::msecs();
        QVERIFY2(enterEnded >= enterEndsFrom && enterEnded < enterEndsBefore, qPrintable(QString::number(enterEnded)));
        QCOMPARE(asked, 1);
        QCOMPARE(forms::MainLoaded(), loggedIn);
        if (loggedIn) {
            QVERIFY(boxes.shown().isEmpty());
            return;
        }
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].prompt, kWrong);
        QCOMPARE(login_->LoginTries, 1);
        // An answer still to come leaves the emptied box as it is.
        platform::Clock::advance(3000);
        // Moving the clock runs no events. This short real wait lets the timer fire at the new
        // time and deliver the answers due at 600 or 2000, which must neither fill the box nor
        // count as a try.
        QTest::qWait(20);
        QVERIFY(forms::LoginLoaded());
        QCOMPARE(passwordBox()->text(), QString());
        QCOMPARE(login_->LoginTries, 1);
    }

    // A plain password whose row cannot be written now (another program
    // holds the file's write lock) still logs in and stays as it was.
    void loginWhileTheFileIsLocked()
    {
        ContentFolder folder;
        const QString mainDb = folder.file("orlendy.mdb");
        AddUsers(mainDb);
        // Makes the write that cannot succeed give up after 50 ms; cleanup() puts the default
        // back.
        platform::Database::setBusyTimeout(50);
        MsgBoxScript boxes;
        login_ = forms::Login();
        Sql other(mainDb);
        // In SQLite this takes the write lock at once but still lets others read, so the login can
        // check the password and fails only at storing the hash.
        other.run("BEGIN IMMEDIATE");
        typeInto(userBox(), "Other");
        typeInto(passwordBox(), "secret");
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        other.run("ROLLBACK");
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(forms::MainLoaded());
        QCOMPARE(StoredPassword(mainDb, "Other"), QString("SECRET"));
    }

    // A main database that is missing, not a database, or without the
    // users table: its message, the window stays, the file is as it was.
    void databaseFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << "missing" << int(platform::DbError::kFileNotFound);
        QTest::newRow("a text file") << "text" << int(platform::DbError::kUnrecognizedFormat);
        QTest::newRow("no users table") << "nousers" << int(platform::DbError::kTableNotFound);
    }
    void databaseFailure()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        ContentFolder folder;
        const QString mainDb = folder.file("orlendy.mdb");
        QFile::remove(mainDb);
        if (kind == "text") {
            QFile f(mainDb);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database\n");
        } else if (kind == "nousers") {
            // A valid database that lacks the users table, so opening the file as a database works
            // and the missing table is what fails.
            QFile::copy(folder.file("words.mdb"), mainDb);
        }
        // A file that cannot be opened gives an empty digest, so a missing file compares equal to
        // itself, while an empty file created by mistake would have a real hash and differ.
        auto digest = [&] {
            QFile f(mainDb);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                               : QByteArray();
        };
        const QByteArray before = digest();

        // The failure's own description, as opening the file gives it.
        QString expected;
        // Either call may throw, depending on the kind. The digest was taken before this, so the
        // later comparison also shows that this attempt left the file alone. If nothing is thrown,
        // expected stays empty and the check below fails.
        try {
            auto db = platform::Database::open("orlendy.mdb", platform::Database::ReadWrite, data::MainDatabaseTables());
            platform::RecordView::openTable(db, "users");
        } catch (const platform::DbError& e) {
            QCOMPARE(e.number(), number);
            expected = e.description();
        }
        QVERIFY(!expected.isEmpty());

        MsgBoxScript boxes;
        login_ = forms::Login();
        typeInto(userBox(), "teacher");
        typeInto(passwordBox(), "testpass");
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].prompt, expected);
        QCOMPARE(boxes.shown()[0].style, int(platform::vbOKOnly));
        QVERIFY(forms::LoginLoaded());
        QVERIFY(!forms::ProgramEnded());
        // A database failure is not a wrong password, so it uses up none of the three tries.
        QCOMPARE(login_->LoginTries, 0);
        QCOMPARE(QFile::exists(mainDb), kind != "missing");
        QCOMPARE(digest(), before);

        // Once the file is there, the same window logs in.
        QFile::remove(mainDb);
        QVERIFY(QFile::copy(testsupport::SampleDir() + "/orlendy.mdb", mainDb));
        // Only Enter is pressed again, so this also needs the failure to have left the typed name
        // and password in their boxes.
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        QVERIFY(forms::MainLoaded());
    }

    void closeBoxEndsTheProgram()
    {
        ContentFolder folder;
        MsgBoxScript boxes;
        login_ = forms::Login();
        // Closing the window directly ends the program without the question that Cancel asks.
        login_->close();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(forms::ProgramEnded());
        QVERIFY(!forms::LoginLoaded());
        QVERIFY(!forms::MainLoaded());
    }

    // The program runs from the login on in the main window, and ends
    // when that closes.
    void mainWindowCloseEndsTheProgram()
    {
        ContentFolder folder;
        MsgBoxScript boxes;
        login_ = forms::Login();
        typeInto(userBox(), "teacher");
        typeInto(passwordBox(), "testpass");
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        QVERIFY(forms::MainLoaded());
        QVERIFY(!forms::ProgramEnded());
        QPointer<frmMain> main = forms::MainWindow();
        main->close();
        // A deletion by deleteLater waits for the event loop, which is not running here. Sending
        // the deferred deletes by hand carries it out, so that the QPointer can show the window is
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.isNull());
        QVERIFY(forms::ProgramEnded());
        QVERIFY(boxes.shown().isEmpty());
    }

    // Escape is not Cancel: it neither asks nor closes.
    void escapeDoesNothing()
    {
        ContentFolder folder;
        MsgBoxScript boxes;
        login_ = forms::Login();
        // No answer is scripted, as no question is expected; one that came up would be listed in
        // boxes.shown().
        QTest::keyClick(passwordBox(), Qt::Key_Escape);
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(login_->isVisible());
        QVERIFY(!forms::ProgramEnded());
    }
};

// Creates the application object and runs the private slots as tests. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(tst_Login)
#include "tst_login.moc"
