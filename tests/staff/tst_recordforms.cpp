// The record-maintenance pattern over the users, students and words windows
// on copies of the sample files: the buttons' flows and refusals, the
// validate step, the delete question, the position caption, the close box,
// and each window's own boxes and key filters.
#include "lesson/data/password.h"
#include "maintenance/frmMain.h"
#include "maintenance/frmStudents.h"
#include "maintenance/frmUsers.h"
#include "maintenance/frmWords.h"
#include "platform/app.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using platform::RecordView;
using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

// Each name must have an entry in windowNamed's table, which is searched without a check for a
// name it lacks. The names also open the tags of the data rows built over all three windows, such
// as "users: add twice".
const char* const kWindows[] = {"users", "students", "words"};
// These prompts are compared whole, so a change of wording in the windows must be made here too.
// The third one is what Delete says while a new row is being added.
const QString kFinishAdding = "Please finish your updates before adding a new record";
const QString kFinishClosing = "Please finish your updates before closing the form";
const QString kUseCancel = "If you're currently adding a record, please use the Cancel button to cancel the addition";

// What the pattern's flows need to know of one window.
struct Window {
    // A name inside the test's data folder; folder.file() turns it into a path. Users and students
    // share one database file, words have their own.
    QString file;
    QString table;
    QString key;                 // the field that names a row
    QStringList related;         // tables whose rows would keep a row from being deleted
    QString prefix;              // of the position caption
    QString question, title;     // of the delete question
    QString firstCheck;          // the first validate message
    // Returns a new window that is not shown yet, as the common base class, so that one test body
    // can drive all three kinds.
    std::function<std::unique_ptr<RecordForm>()> make;
    // Fills the boxes of a row that passes the validate step.
    std::function<void(RecordForm*, const QString& key)> fill;
    // The box named by the first check, and a box whose emptying the
    // validate step refuses while the database takes it.
    QString firstBox, refusedBox, refusedText;
    // keepRows runs this before it cuts the table, so that a table holding a single row can still
    // supply two.
    QString extraRow;            // SQL adding one more row
};

// Looks a box up by its object name and gives null when the window has no such child. Callers use
// the result at once, so a box renamed in a window must be renamed in these tests as well.
QLineEdit* box(RecordForm* w, const QString& name) { return w->findChild<QLineEdit*>(name); }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid; Opened keeps one. An unknown name would dereference the end of the hash.
const Window& windowNamed(const QString& name)
{
    // The entries are filled by position: their values follow the order of Window's fields, and a
    // field put in the middle needs a value at the same place in all three. Users and students are
    // refused for an emptied box, words for one that is too long: "fourteenletter" has 14 letters.
    static const QHash<QString, Window> windows = {
        {"users",
         {"orlendy.mdb", "users", "UserID", {}, "Users record ", "Are you sure you want to delete a User record?",
          "Delete User Record", "UserID must be entered", [] { return std::make_unique<frmUsers>(); },
          [](RecordForm* w, const QString& key) {
              // setText sends no key events, so a window's key filter takes no part here; the text
              // must already be in a form the validate step accepts.
              box(w, "txtUserID")->setText(key);
              box(w, "txtPassword")->setText("PW");
          },
          "txtUserID", "txtPassword", "", "INSERT INTO users (UserID, Password) VALUES ('zeta', 'ZETA')"}},
        {"students",
         {"orlendy.mdb", "Ravelkin", "FirstName", {"StudentSubject", "StudentResults", "StudentsPersonalList"},
          "student record ", "Are you sure you want to delete a student record?", "Delete student Record",
          "First Name must be entered", [] { return std::make_unique<frmStudents>(); },
          [](RecordForm* w, const QString& key) {
              box(w, "txtFirstName")->setText(key);
              box(w, "txtgradeCode")->setText("3");
          },
          "txtFirstName", "txtgradeCode", "", "INSERT INTO Ravelkin (FirstName, Grade) VALUES ('Zed', '4')"}},
        {"words",
         {"words.mdb", "words", "word", {}, "words record ", "Are you sure you want to delete an words record?",
          "Delete words Record", "Word  must be entered or is too large", [] { return std::make_unique<frmWords>(); },
          [](RecordForm* w, const QString& key) { box(w, "txtWord")->setText(key); }, "txtWord", "txtWord",
          "fourteenletter", "INSERT INTO words (word, level, usable) VALUES ('zebra', 1, 1)"}},
    };
    return *windows.constFind(name);
}

// Leaves exactly `rows` rows in the window's table, the first ones by rowid.
void keepRows(const ContentFolder& folder, const Window& w, int rows)
{
    // The steps depend on their order. The extra row goes in before the cut, so asking for 2 works
    // on a table of 1. The related tables are emptied so that no row of theirs holds a student
    // back from being deleted. With rows at 0 the inner SELECT is empty, NOT IN holds for every
    // row and the table ends up empty.
    Sql sql(folder.file(w.file));
    sql.run(w.extraRow);
    for (const QString& t : w.related) sql.run(QString("DELETE FROM %1").arg(t));
    sql.run(QString("DELETE FROM %1 WHERE rowid NOT IN (SELECT rowid FROM %1 ORDER BY rowid LIMIT ?)").arg(w.table),
            {rows});
}

// Counts in the database file through a connection of its own, so the answer is what was really
// written and not what the window still holds. The condition goes into the SQL as text, its values
// are bound from v, and the default "1" is true for every row.
int countRows(const ContentFolder& folder, const Window& w, const QString& where = "1", const QVariantList& v = {})
{
    Sql sql(folder.file(w.file));
    return sql.value(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(w.table, where), v).toInt();
}

// Shows the window as the menu would, but without waiting in it.
void open(RecordForm* w)
{
    // show() returns at once, where a modal call would wait for the window to close. The wait for
    // activation matters because hasFocus() and focusWidget() answer only for an active window. A
    // failed QVERIFY in a helper leaves just the helper: the failure is recorded, but the calling
    // test runs on.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Steps with the arrows from the first row to the row whose first box shows text.
void goTo(frmUsers& w, const QString& text)
{
    // Goes by the buttons, as a user would, so changes typed into the shown row are written on the
    // way. The limit of 50 steps ends the loop when no row has the text, and the comparison then
    // reports it.
    w.data()->firstButton()->click();
    for (int i = 0; i < 50 && w.ui.txtUserID->text() != text; ++i) w.data()->nextButton()->click();
    QCOMPARE(w.ui.txtUserID->text(), text);
}

// A data folder, scripted message boxes and one window open on it; with
// rows, the window's table is cut to that many rows first.
struct Opened {
    // The order of these members matters twice. They are destroyed in reverse, so the window goes
    // before the scripted boxes and the folder it works on. The tests also unpack them by position
    // with auto& [folder, boxes, win, w], so a member added or moved here must be added or moved
    // in each of those lines.
    ContentFolder folder{false};
    MsgBoxScript boxes;
    const Window& win;
    std::unique_ptr<RecordForm> w;
    // The default of -1 leaves the sample table as it is, while 0 is a real request for an empty
    // one.
    explicit Opened(const QString& name, int rows = -1) : win(windowNamed(name))
    {
        // The cut comes before the window is made, so the window never sees the rows that go.
        if (rows >= 0) keepRows(folder, win, rows);
        w = win.make();
        open(w.get());
    }
};

// One row of cases per window.
void windowRows()
{
    // Tests that need no more than the window's name call this as their whole data function; the
    // matching test fetches the column "window".
    QTest::addColumn<QString>("window");
    for (const char* win : kWindows) QTest::newRow(win) << QString(win);
}

// The text of the box that shows the key field, which is how the tests tell which row is shown. It
// is empty on a new row and when the table has no rows.
QString keyText(RecordForm* w, const Window& win) { return box(w, win.firstBox)->text(); }

// Every row of the window's table, each as one line of its values.
QStringList tableDump(const ContentFolder& folder, const Window& w)
{
    // Two dumps can be compared directly: rows come in rowid order, and a QVariantMap runs through
    // its keys in sorted order. A row with UserID zeta and Password ZETA gives
    // "Password=ZETA|UserID=zeta". NULL is spelled out, so a NULL that turned into an empty text
    // shows up as a change.
    Sql sql(folder.file(w.file));
    QStringList out;
    for (const QVariantMap& row : sql.rows(QString("SELECT * FROM %1 ORDER BY rowid").arg(w.table))) {
        QStringList values;
        for (auto it = row.begin(); it != row.end(); ++it)
            values << it.key() + "=" + (it.value().isNull() ? QString("NULL") : it.value().toString());
        out << values.join('|');
    }
    return out;
}

// Types text into a box as a keyboard does: one key event per character,
// whatever its width in UTF-16.
void typeCharacters(QLineEdit* b, const QString& text)
{
    // toUcs4 yields one number per character, so an emoji, which takes two UTF-16 units, arrives
    // in a single event. QTest::keyClicks goes through a text one QChar at a time and would not
    // keep such a pair together.
    for (const uint c : text.toUcs4()) {
        // The cast is needed because toUcs4 gives uint while fromUcs4 wants char32_t; both are 32
        // bits wide. The length of 1 counts characters, and the resulting string may hold two
        // QChars.
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        // No key code exists for an arbitrary character, so the event carries Key_unknown and the
        // box takes the character from the event's text.
        QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, one, {});
    }
}

// Comparing this list with an expected one checks the wording, the number and the order of the
// boxes in one step: a second, unexpected box fails the test too.
QStringList prompts(const MsgBoxScript& boxes)
{
    QStringList out;
    for (const auto& b : boxes.shown()) out << b.prompt;
    return out;
}

}  // namespace

// QtTest runs the private slots in the order they are declared and calls a slot ending in _data
// first, to supply the rows for the test of the same name. Each test makes its own data folder, so
// what one writes to the database does not reach the next.
class tst_RecordForms : public QObject {
    Q_OBJECT

private slots:
    // The refusal boxes carry this title; the flow "add twice" compares against it, so the two
    // texts must stay equal.
    void initTestCase() { platform::SetAppTitle("Fendaloy"); }
    void captionsAndFrames_data();
    void captionsAndFrames();
    void flows_data();
    void flows();
    void deleteLastAndOnlyRow_data();
    void deleteLastAndOnlyRow();
    void studentWithHistoryIsKept();
    void changedShownRowIsChecked_data();
    void changedShownRowIsChecked();
    void limitsCountCharacters_data();
    void limitsCountCharacters();
    void closeBoxWhileAdding_data();
    void closeBoxWhileAdding();
    void unattendedCloseDropsWhatFailsItsChecks_data();
    void unattendedCloseDropsWhatFailsItsChecks();
    void escapePressesExit();
    void focusOrder_data();
    void focusOrder();
    void keyFilters_data();
    void keyFilters();
    void passwordWrites_data();
    void passwordWrites();
    void studentIdAndBadAge();
    void studentsOnOlderFile();
    void duplicateKeyShowsTheDatabasesMessage_data();
    void duplicateKeyShowsTheDatabasesMessage();
    void emptyTableOpensAndAdds_data();
    void emptyTableOpensAndAdds();
    void menuOpensTheWindowModally_data();
    void menuOpensTheWindowModally();
};

void tst_RecordForms::captionsAndFrames_data()
{
    // The buttons are compared as a whole list, in the order Add, Update, Delete, Cancel, Exit.
    // The labels need only be present, in any order. Both keep their "&", since text() returns the
    // mnemonic marker as well.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("users") << "users" << "Users" << "Users" << "datUsers"
                           << QStringList{"&Add", "&Update", "&Delete", "&Cancel", "E&xit"}
                           << QStringList{"User &ID:", "&Password:"};
    QTest::newRow("students") << "students" << "Students" << "Students Profile" << "datStudents"
                              << QStringList{"&Add", "&Update", "&Delete", "&Cancel", "E&xit"}
                              << QStringList{"StudentID:", "&First Name:", "&MI", "&Last Name:", "&Age:",
                                             "&Grade: K - 12", "&Teacher:"};
    QTest::newRow("words") << "words" << "Quintara Word Maintenance" << "Word Info" << "datWords"
                           << QStringList{"&Add New word", "&Update", "&Delete", "&Cancel", "&Exit"}
                           << QStringList{"Word", "Level  (1,2,3)", "Rule 1", "Rule 2", "Rule 3"};
}

void tst_RecordForms::captionsAndFrames()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, inner);
    QFETCH(QString, view);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, labels);
    // No row count is given here, so the window opens on the full sample table and the expected
    // count is read from the file.
    Opened o(window);
    auto& [folder, boxes, win, w] = o;
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->fraInside->title(), inner);
    QCOMPARE(w->fraOutside->title(), QString());
    QCOMPARE(w->data()->objectName(), view);
    QStringList shown;
    for (QPushButton* b : {w->cmdAdd, w->cmdUpdate, w->cmdDelete, w->cmdCancel, w->cmdExit}) shown << b->text();
    QCOMPARE(shown, buttons);
    // Being inside the frame is part of the layout under test: Add sits within the outer frame,
    // Exit outside it.
    QVERIFY(w->fraOutside->isAncestorOf(w->cmdAdd));
    QVERIFY(!w->fraOutside->isAncestorOf(w->cmdExit));
    QStringList labelTexts;
    // Labels without text are passed over, and labels beyond the expected ones are allowed.
    for (QLabel* l : w->fraInside->findChildren<QLabel*>())
        if (!l->text().isEmpty()) labelTexts << l->text();
    for (const QString& l : labels) QVERIFY2(labelTexts.contains(l), qPrintable(l));
    // Activation went to the last row and back: the count covers every row.
    const int rows = countRows(folder, win);
    QCOMPARE(w->data()->caption(), win.prefix + QString("1 of %1").arg(rows));
    w->data()->nextButton()->click();
    // With three rows the caption must now say 2 of 3. With a single row Next has nowhere to go,
    // and qMin makes the expected text 1 of 1.
    QCOMPARE(w->data()->caption(), win.prefix + QString("%1 of %2").arg(qMin(2, rows)).arg(rows));
}

// One flow of the pattern, over each window.
void tst_RecordForms::flows_data()
{
    // Three windows by eight flows give 24 rows. The flow names must be spelled exactly as flows()
    // compares them, because a name that matches no branch there would run no checks.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("flow");
    for (const char* win : kWindows)
        for (const char* flow : {"add twice", "delete while adding", "exit while adding", "update refused",
                                 "cancel new row", "cancel typed changes", "add then update", "update of a shown row"})
            QTest::newRow(qPrintable(QString("%1: %2").arg(win, flow))) << QString(win) << QString(flow);
}

void tst_RecordForms::flows()
{
    QFETCH(QString, window);
    QFETCH(QString, flow);
    // Two rows are the least that let a flow tell "back on the row shown before" from "on the
    // first row".
    Opened o(window, 2);
    auto& [folder, boxes, win, w] = o;
    // Reads the second row's key by stepping there and back before anything is typed, so the moves
    // have nothing to write and the flow starts on the first row.
    const QString second = [&] {
        w->data()->MoveNext();
        const QString k = keyText(w.get(), win);
        w->data()->MoveFirst();
        return k;
    }();
    const QString first = keyText(w.get(), win);
    auto mode = [&] { return w->data()->EditMode(); };

    if (flow == "add twice") {
        w->cmdAdd->click();
        QCOMPARE(mode(), int(RecordView::dbEditAdd));
        QVERIFY(box(w.get(), win.firstBox)->hasFocus());
        // The second click must be refused and leave the addition begun by the first one running,
        // which is why the mode is compared again after the box.
        w->cmdAdd->click();
        QCOMPARE(prompts(boxes), QStringList{kFinishAdding});
        QCOMPARE(boxes.shown()[0].title, QString("Fendaloy"));
        QCOMPARE(boxes.shown()[0].style, int(platform::vbOKOnly));
        QCOMPARE(mode(), int(RecordView::dbEditAdd));
    } else if (flow == "delete while adding") {
        w->cmdAdd->click();
        w->cmdDelete->click();
        QCOMPARE(prompts(boxes), QStringList{kUseCancel});
        QCOMPARE(countRows(folder, win), 2);
    } else if (flow == "exit while adding") {
        w->cmdAdd->click();
        w->cmdExit->click();
        QCOMPARE(prompts(boxes), QStringList{kFinishClosing});
        QVERIFY(w->isVisible());
    } else if (flow == "update refused") {
        // The new row is still empty, so it fails the very first check. It must stay in add mode
        // with the focus in the box at fault, ready to be filled in and saved below.
        w->cmdAdd->click();
        w->cmdUpdate->click();
        QCOMPARE(prompts(boxes), QStringList{win.firstCheck});
        QCOMPARE(mode(), int(RecordView::dbEditAdd));
        QVERIFY(box(w.get(), win.firstBox)->hasFocus());
        QCOMPARE(countRows(folder, win), 2);
        // Mended, it saves, and the view is back on the row shown before.
        win.fill(w.get(), "Mended");
        w->cmdUpdate->click();
        QCOMPARE(mode(), int(RecordView::dbEditNone));
        QCOMPARE(countRows(folder, win, win.key + " = ?", {"Mended"}), 1);
        // Saving a new row does not leave the view on it: the row shown before Add comes back,
        // while the total in the caption has grown from 2 to 3.
        QCOMPARE(keyText(w.get(), win), first);
        QCOMPARE(w->data()->caption(), win.prefix + "1 of 3");
    } else if (flow == "cancel new row") {
        // Add is started from the second row on purpose: if Cancel simply went to the first row,
        // the comparison with second would fail.
        w->data()->MoveNext();
        w->cmdAdd->click();
        win.fill(w.get(), "Dropped");
        w->cmdCancel->click();
        QCOMPARE(mode(), int(RecordView::dbEditNone));
        QCOMPARE(keyText(w.get(), win), second);
        QCOMPARE(countRows(folder, win), 2);
    } else if (flow == "cancel typed changes") {
        box(w.get(), win.firstBox)->setText("Typed");
        w->cmdCancel->click();
        QCOMPARE(keyText(w.get(), win), first);
        // Moving on writes whatever is still pending in the shown row. Only after this click does
        // a count of 0 prove that Cancel dropped the change instead of merely repainting the box.
        w->data()->nextButton()->click();
        QCOMPARE(countRows(folder, win, win.key + " = ?", {"Typed"}), 0);
    } else if (flow == "add then update") {
        w->cmdAdd->click();
        QCOMPARE(box(w.get(), win.firstBox)->text(), QString());
        // The key holds an apostrophe, a double quote, a semicolon and the SQL comment sign. It
        // must arrive in the file letter for letter, which fails if the text is ever pasted into a
        // statement.
        win.fill(w.get(), "O'B\"; --x");
        w->cmdUpdate->click();
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(countRows(folder, win, win.key + " = ?", {"O'B\"; --x"}), 1);
        w->data()->lastButton()->click();
        QCOMPARE(keyText(w.get(), win), QString("O'B\"; --x"));
        QCOMPARE(w->data()->caption(), win.prefix + "3 of 3");
    } else if (flow == "update of a shown row") {
        // No button starts the editing of a shown row: changing a box and pressing Update is
        // enough, and the mode is back to none after the save.
        box(w.get(), win.firstBox)->setText("Changed");
        w->cmdUpdate->click();
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(mode(), int(RecordView::dbEditNone));
        QCOMPARE(countRows(folder, win, win.key + " = ?", {"Changed"}), 1);
        // Emptied, the validate step refuses it and the row stays being edited.
        box(w.get(), win.firstBox)->clear();
        w->cmdUpdate->click();
        QCOMPARE(prompts(boxes), QStringList{win.firstCheck});
        // A refused Update leaves the row in edit mode, unlike a refused move or close. Cancel
        // then ends the editing and brings back "Changed", the value saved a moment ago, not the
        // one from the sample file.
        QCOMPARE(mode(), int(RecordView::dbEditInProgress));
        w->cmdCancel->click();
        QCOMPARE(keyText(w.get(), win), QString("Changed"));
        QCOMPARE(mode(), int(RecordView::dbEditNone));
    }
}

void tst_RecordForms::deleteLastAndOnlyRow_data()
{
    windowRows();
}

void tst_RecordForms::deleteLastAndOnlyRow()
{
    QFETCH(QString, window);
    Opened o(window, 2);
    auto& [folder, boxes, win, w] = o;
    const QString first = keyText(w.get(), win);

    // No keeps the row.
    boxes.answer(platform::vbNo);
    // The No was set for this question alone. The two deletions further down set no answer, and
    // the falling row counts show that theirs was Yes.
    w->cmdDelete->click();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].prompt, win.question);
    QCOMPARE(boxes.shown()[0].title, win.title);
    QCOMPARE(boxes.shown()[0].style, int(platform::vbYesNo));
    QCOMPARE(countRows(folder, win), 2);

    // The last row: the row before it shows.
    w->data()->lastButton()->click();
    // The view stood on row 2 of 2, so after the deletion there is no next row to show and it has
    // to step back to the first.
    w->cmdDelete->click();
    QCOMPARE(countRows(folder, win), 1);
    QCOMPARE(keyText(w.get(), win), first);
    QCOMPARE(w->data()->caption(), win.prefix + "1 of 1");

    // The only row: the view is empty.
    w->cmdDelete->click();
    QCOMPARE(countRows(folder, win), 0);
    QCOMPARE(keyText(w.get(), win), QString());
    // A record set without rows reports both ends at once; with a row left, at least one of the
    // two would be false.
    QVERIFY(w->data()->Recordset()->Eof() && w->data()->Recordset()->Bof());
    // Three deletions, three questions: neither the refusal by No nor the emptied table brought up
    // a further box.
    QCOMPARE(boxes.shown().size(), 3);
}

// The full sample data is used here, not Opened with a row count, because keepRows would empty the
// related tables and with them the reason for the refusal.
void tst_RecordForms::studentWithHistoryIsKept()
{
    ContentFolder folder(false);
    MsgBoxScript boxes;
    frmStudents w;
    open(&w);
    // Anna has a personal list.
    QCOMPARE(w.ui.txtFirstName->text(), QString("Anna"));
    w.cmdDelete->click();
    // The first box is the delete question, answered Yes; the second is the refusal, which names
    // the table whose rows still refer to the student. The row, the view and the count of 3 must
    // be as before.
    QCOMPARE(boxes.shown().size(), 2);
    QVERIFY(boxes.shown()[1].prompt.contains("StudentsPersonalList"));
    QCOMPARE(boxes.shown()[1].style, int(platform::vbOKOnly));
    QCOMPARE(w.ui.txtFirstName->text(), QString("Anna"));
    QCOMPARE(countRows(folder, windowNamed("students"), "FirstName = 'Anna'"), 1);
    QCOMPARE(w.data()->caption(), QString("student record 1 of 3"));
}

// Every write of boxes changed in the shown row runs the window's checks,
// whatever starts it. A refused check shows its message, puts the focus in
// its box and writes nothing; the move, add or close does not happen and
// the typed text stays for mending. A change that passes is written as
// before.
void tst_RecordForms::changedShownRowIsChecked_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("how");      // "keys" over the whole text, "paste" over it
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: the change passes
    QTest::addColumn<QString>("field");    // of a change that passes
    QTest::addColumn<QString>("way");      // what writes the row
    // A change either has a message and is refused, or has a field and passes; the test branches
    // on whether message is empty and reads field only for a change that passes.
    struct Change {
        const char* name;
        const char* window;
        const char* box;
        const char* how;
        QString text;
        QString message;
        const char* field;
    };
    const Change changes[] = {
        {"password cleared", "users", "txtPassword", "keys", "", "Password must be entered", ""},
        {"grade cleared", "students", "txtgradeCode", "keys", "", "grade must be entered (K - 12)", ""},
        {"10,000 characters pasted", "words", "txtWord", "paste", QString(10000, 'w'),
         "Word  must be entered or is too large", ""},
        {"15 letters typed over a", "words", "txtWord", "keys", "abcdefghijklmno",
         "Word  must be entered or is too large", ""},
        {"user renamed", "users", "txtUserID", "keys", "renamed", "", "UserID"},
        {"teacher typed", "students", "txtTeacher", "keys", "Mr Passing", "", "HomeroomTeacher"},
        {"word typed", "words", "txtWord", "keys", "ant", "", "word"},
    };
    // Seven changes by nine ways make 63 rows. The test compares these names one by one and takes
    // any other as "close", so a new way needs its own branch there.
    const char* const ways[] = {"update", "add", "first", "previous", "next", "last", "esc", "exit", "close"};
    for (const Change& c : changes)
        for (const char* way : ways)
            QTest::newRow(qPrintable(QString("%1: %2, %3").arg(c.window, c.name, way)))
                << QString(c.window) << QString(c.box) << QString(c.how) << c.text << c.message << QString(c.field)
                << QString(way);
}

void tst_RecordForms::changedShownRowIsChecked()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(QString, way);
    Opened o(window, 2);
    auto& [folder, boxes, win, w] = o;
    // The first row: the only teacher, the first student, the word "a".
    const QStringList before = tableDump(folder, win);
    const QString caption = win.prefix + "1 of 2";
    QCOMPARE(w->data()->caption(), caption);

    QLineEdit* typed = box(w.get(), boxName);
    typed->setFocus();
    // With the whole text selected, the first key or the paste replaces it, so the box ends up
    // holding exactly the text of the case.
    typed->selectAll();
    if (how == "paste") {
        QGuiApplication::clipboard()->setText(text);
        typed->paste();
    } else if (text.isEmpty()) {
        // An empty text has no keys to type, so the selection is deleted instead.
        QTest::keyClick(typed, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(typed, text);
    }
    // Makes sure the box itself did not shorten the input. The 10,000 pasted characters must all
    // be there, or the refusal below would not come from the window's check.
    QCOMPARE(typed->text(), text);
    boxes.clear();  // what typing itself said
    // Takes the focus away from the changed box, so that finding it there again later shows the
    // refusal put it back. The Escape key of the "esc" case is sent to this button too.
    w->cmdDelete->setFocus();

    if (way == "update") w->cmdUpdate->click();
    else if (way == "add") w->cmdAdd->click();
    else if (way == "first") w->data()->firstButton()->click();
    else if (way == "previous") w->data()->previousButton()->click();
    else if (way == "next") w->data()->nextButton()->click();
    else if (way == "last") w->data()->lastButton()->click();
    else if (way == "esc") QTest::keyClick(w->cmdDelete, Qt::Key_Escape);
    else if (way == "exit") w->cmdExit->click();
    else QCOMPARE(w->close(), message.isEmpty());

    // These three ways end with the window gone when the change passes; after the others it must
    // still be open.
    const bool closes = way == "esc" || way == "exit" || way == "close";
    if (!message.isEmpty()) {
        QCOMPARE(prompts(boxes), QStringList{message});
        QCOMPARE(boxes.shown()[0].style, int(platform::vbOKOnly));
        QCOMPARE(QApplication::focusWidget(), typed);
        // The whole table is compared, not just the changed field, so a partial write or a stray
        // new row would be noticed as well.
        QCOMPARE(tableDump(folder, win), before);
        QVERIFY(w->isVisible());
        QCOMPARE(w->data()->caption(), caption);
        QCOMPARE(typed->text(), text);
        // A refused Update keeps the row being edited, as the pattern does;
        // every other way leaves it as it was shown.
        QCOMPARE(w->data()->EditMode(),
                 int(way == "update" ? RecordView::dbEditInProgress : RecordView::dbEditNone));
        return;
    }
    QVERIFY(boxes.shown().isEmpty());
    // Still two rows, one of them with the new text: the change went into the shown row and did
    // not become a row of its own.
    QCOMPARE(countRows(folder, win), 2);
    QCOMPARE(countRows(folder, win, field + " = ?", {text}), 1);
    QCOMPARE(w->isVisible(), !closes);
    // After Add the view is on a blank new row, so there is no position to compare, only the mode.
    if (way == "add") QCOMPARE(w->data()->EditMode(), int(RecordView::dbEditAdd));
    else if (!closes) {
        QCOMPARE(w->data()->EditMode(), int(RecordView::dbEditNone));
        // With two rows both Next and Last land on the second. Update, First and Previous have to
        // leave the view on the first.
        const bool second = way == "next" || way == "last";
        QCOMPARE(w->data()->caption(), win.prefix + (second ? "2 of 2" : "1 of 2"));
    }
}

// The boxes' limits count characters: a character beyond one UTF-16 unit
// (an emoji) fits where one character does and is never cut in half, typed
// or pasted; what goes beyond a limit never reaches the file.
void tst_RecordForms::limitsCountCharacters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("field");
    // One character, but four bytes in UTF-8 and two units in UTF-16, so its size() is 2. A limit
    // of one that counted units would refuse it or cut it in half.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("middle initial, emoji typed") << "students" << "txtMI" << "typed" << grin << grin << "Middle";
    QTest::newRow("middle initial, emoji pasted") << "students" << "txtMI" << "pasted" << grin << grin << "Middle";
    QTest::newRow("middle initial, emoji and a letter typed")
        << "students" << "txtMI" << "typed" << grin + "x" << grin << "Middle";
    QTest::newRow("middle initial, letter then emoji pasted")
        << "students" << "txtMI" << "pasted" << "x" + grin << "x" << "Middle";
    // Twenty-four letters and the emoji are 25 characters in 26 units. A limit of 25 units would
    // split the emoji; counted in characters it fits, and only the "b" is dropped.
    QTest::newRow("first name, emoji as 25th of 26 pasted")
        << "students" << "txtFirstName" << "pasted" << QString(24, 'a') + grin + "b" << QString(24, 'a') + grin
        << "FirstName";
    // The same at the limit of 13: twelve letters and the emoji fill it, using 14 units, and the
    // "v" finds no room.
    QTest::newRow("user name, emoji as 13th of 14 typed")
        << "users" << "txtUserID" << "typed" << QString(12, 'u') + grin + "v" << QString(12, 'u') + grin << "UserID";
    QTest::newRow("level, two digits pasted") << "words" << "txtLevel" << "pasted" << "23" << "2" << "level";
    QTest::newRow("rule 3, nine digits pasted")
        << "words" << "txtRule3" << "pasted" << "123456789" << "1234567" << "rule3";
}

void tst_RecordForms::limitsCountCharacters()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QString, field);
    Opened o(window);
    auto& [folder, boxes, win, w] = o;
    QLineEdit* b = box(w.get(), boxName);
    b->setFocus();
    b->selectAll();
    if (how == "pasted") {
        QGuiApplication::clipboard()->setText(input);
        b->paste();
    } else {
        // The emoji has to come as one key event here, which is why keyClicks is not used.
        typeCharacters(b, input);
    }
    QCOMPARE(b->text(), shown);
    w->cmdUpdate->click();
    QVERIFY(boxes.shown().isEmpty());
    Sql sql(folder.file(win.file));
    // The window opened on its first row, which is the one with the lowest rowid, so this reads
    // back the very row that was changed. toString lets the number fields be compared with the
    // text in the box.
    QCOMPARE(sql.value(QString("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(field, win.table)).toString(), shown);
    QCOMPARE(b->text(), shown);
}

void tst_RecordForms::closeBoxWhileAdding_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("filled");
    for (const char* win : kWindows) {
        // Each window is closed twice over: with the new row left blank, which the first check
        // refuses, and with a row that passes.
        QTest::newRow(qPrintable(QString("%1 refused").arg(win))) << QString(win) << false;
        QTest::newRow(qPrintable(QString("%1 saved").arg(win))) << QString(win) << true;
    }
}

void tst_RecordForms::closeBoxWhileAdding()
{
    QFETCH(QString, window);
    QFETCH(bool, filled);
    Opened o(window);
    auto& [folder, boxes, win, w] = o;
    const int before = countRows(folder, win);
    w->cmdAdd->click();
    if (filled) win.fill(w.get(), "Closing");
    // The close box skips Exit's refusal; the row is checked and written.
    QCOMPARE(w->close(), filled);
    QCOMPARE(w->isVisible(), !filled);
    // A blank row must bring the message of the check and not the "finish your updates" text that
    // Exit shows, so the two ways of leaving stay distinct.
    QCOMPARE(prompts(boxes), filled ? QStringList{} : QStringList{win.firstCheck});
    QCOMPARE(countRows(folder, win), before + (filled ? 1 : 0));
}

void tst_RecordForms::unattendedCloseDropsWhatFailsItsChecks_data()
{
    QTest::addColumn<QString>("window");
    // A new row that passes, fails a check, or holds a key the file has; or
    // the shown row typed over so that it fails a check.
    QTest::addColumn<QString>("row");
    // The students window is left out of the duplicate case: its StudentID box is read-only, so no
    // key can be typed there. Three windows by four rows less that one make 11.
    for (const char* win : kWindows)
        for (const char* row : {"passes", "fails a check", "duplicate", "shown row fails a check"})
            if (QString(row) != "duplicate" || QString(win) != "students")
                QTest::addRow("%s, %s", win, row) << QString(win) << QString(row);
}

void tst_RecordForms::unattendedCloseDropsWhatFailsItsChecks()
{
    // As when the program closes on a signal: nobody can mend a refused row,
    // so it is left unsaved with one line on standard error naming it, and
    // no box waits; a row that passes is saved. A row that fails its checks
    // lets the window close.
    QFETCH(QString, window);
    QFETCH(QString, row);
    Opened o(window);
    auto& [folder, boxes, win, w] = o;
    // Opens the file anew on each call, so the second reading shows what is stored after the close
    // and not an earlier result.
    const auto table = [&] { return Sql(folder.file(win.file)).rows("SELECT * FROM " + win.table); };
    const auto before = table();
    const QString shown = keyText(w.get(), win);
    const bool adding = row != "shown row fails a check";
    if (adding) {
        w->cmdAdd->click();
        // The duplicate is the shown key in capitals: the databases must treat "teacher" and
        // "TEACHER" as the same key for this row to be refused.
        win.fill(w.get(), row == "duplicate" ? shown.toUpper() : QString("Half"));
    }
    // Matches two of the cases, the new row and the shown row that fail a check. For the new row
    // it spoils one box of an entry that was otherwise filled to pass.
    if (row.endsWith("fails a check")) box(w.get(), win.refusedBox)->setText(win.refusedText);
    // The name expected in the message is taken before closing. A new row is named by what its key
    // box holds now, which for words is the refused "fourteenletter" and for users "Half". A shown
    // row is named by its stored key, not by what was typed over it.
    const QString named = adding ? keyText(w.get(), win) : shown;
    testsupport::StderrCapture err;
    // The switch applies to the whole program, so it is turned off again before the first QVERIFY:
    // a failing check returns at once and would leave later tests without their boxes. That is
    // also why the result of close() is kept in a variable.
    platform::SetMsgBoxesUnattended(true);
    const bool closed = w->close();
    platform::SetMsgBoxesUnattended(false);
    QVERIFY(boxes.shown().isEmpty());
    if (row == "passes") {
        QVERIFY(closed);
        QCOMPARE(err.text(), QByteArray());
        QCOMPARE(countRows(folder, win, win.key + " = 'Half'"), 1);
        return;
    }
    QCOMPARE(table(), before);
    if (row != "duplicate") QVERIFY(closed);
    // Splitting "text" plus a newline gives two parts, the text and an empty rest. A second line
    // would make it three, and silence only one.
    const QList<QByteArray> lines = err.text().split('\n');
    QCOMPARE(lines.size(), 2);  // one line and its end
    const QString line = QString::fromLocal8Bit(lines[0]);
    const QString what = adding ? ": dropped the new row " : ": dropped the changes typed into the row ";
    // The line starts with the window's caption, so a reader of the program's error output can
    // tell which window lost the row, and it holds the key in double quotes.
    QVERIFY2(line.startsWith(w->windowTitle() + what) && line.contains('"' + named + '"'), qPrintable(line));
}

void tst_RecordForms::escapePressesExit()
{
    ContentFolder folder(false);
    MsgBoxScript boxes;
    frmStudents w;
    open(&w);
    w.cmdAdd->click();
    // Escape works as a click on Exit, so while a row is being added it meets the same refusal and
    // the window stays open.
    QTest::keyClick(w.ui.txtFirstName, Qt::Key_Escape);
    QCOMPARE(prompts(boxes), QStringList{kFinishClosing});
    QVERIFY(w.isVisible());
    w.cmdCancel->click();
    w.ui.txtTeacher->setText("Mr Escape");
    // Also from the grade box, whose key filter swallows every other key.
    w.ui.txtgradeCode->setFocus();
    QTest::keyClick(w.ui.txtgradeCode, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // Closing wrote the typed change of the shown row.
    QCOMPARE(countRows(folder, windowNamed("students"), "HomeroomTeacher = 'Mr Escape'"), 1);
}

void tst_RecordForms::focusOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    // These are object names in the order the Tab key visits them; the first is also the box that
    // must have the focus when the window opens.
    QTest::newRow("users") << "users"
                           << QStringList{"txtUserID", "txtPassword", "cmdAdd", "cmdUpdate", "cmdDelete", "cmdCancel",
                                          "cmdExit"};
    QTest::newRow("students") << "students"
                              << QStringList{"txtStudID", "txtFirstName", "txtMI", "txtLastName", "txtAge",
                                             "txtgradeCode", "txtTeacher", "cmdAdd", "cmdUpdate", "cmdDelete",
                                             "cmdCancel", "cmdExit"};
    QTest::newRow("words") << "words"
                           << QStringList{"txtSearch", "txtWord", "txtLevel", "txtRule1", "txtRule2", "txtRule3",
                                          "chkUsable", "cmdAdd", "cmdUpdate", "cmdDelete", "cmdCancel",
                                          "cmdRecord", "lstRules", "chkVoice", "cmdExit"};
}

void tst_RecordForms::focusOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    ContentFolder folder(false);
    auto w = windowNamed(window).make();
    open(w.get());
    QStringList seen;
    QWidget* at = QApplication::focusWidget();
    QVERIFY(at);
    // Notes the current widget, then follows Qt's focus chain to the next one that accepts Tab.
    // Labels, frames and other widgets without that policy are in the chain too and have to be
    // skipped.
    for (int i = 0; i < order.size(); ++i) {
        seen << at->objectName();
        at = at->nextInFocusChain();
        while (at && !(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
    }
    QCOMPARE(seen, order);
}

void tst_RecordForms::keyFilters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The filters work in two ways: the password box turns letters into capitals, while the grade
    // box drops whatever is not a digit, so "K-1x2" becomes "12". Over-long input loses its end,
    // not its beginning.
    QTest::newRow("password to capitals") << "users" << "txtPassword" << "abZ1-q" << "ABZ1-Q";
    QTest::newRow("password of 9 cut to 8") << "users" << "txtPassword" << "abcdefghi" << "ABCDEFGH";
    QTest::newRow("user name of 14 cut to 13") << "users" << "txtUserID" << "abcdefghijklmn" << "abcdefghijklm";
    QTest::newRow("grade digits only") << "students" << "txtgradeCode" << "K-1x2" << "12";
    QTest::newRow("grade three digits") << "students" << "txtgradeCode" << "123" << "12";
    QTest::newRow("first name unfiltered") << "students" << "txtFirstName" << "ab-K" << "ab-K";
}

void tst_RecordForms::keyFilters()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ContentFolder folder(false);
    auto w = windowNamed(window).make();
    open(w.get());
    // A new row gives an empty box, so the text compared below is only what was typed.
    w->cmdAdd->click();
    QLineEdit* b = box(w.get(), boxName);
    b->setFocus();
    // Real key events are needed, because setText would go past the filter under test.
    QTest::keyClicks(b, typed);
    QCOMPARE(b->text(), shown);
    if (boxName == "txtgradeCode") {
        // Backspace is not a digit, yet the grade filter must let it through: "12" becomes "1".
        QTest::keyClick(b, Qt::Key_Backspace);
        QCOMPARE(b->text(), shown.left(shown.size() - 1));
    }
}

// A new or changed password is stored hashed; an untouched one stays as
// stored, whichever way the row is written.
void tst_RecordForms::passwordWrites_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("update") << "update";
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("add") << "add";
    QTest::newRow("close") << "close";
}

void tst_RecordForms::passwordWrites()
{
    QFETCH(QString, how);
    ContentFolder folder(false);
    {
        Sql sql(folder.file("orlendy.mdb"));
        // A password stored as plain text makes any rewriting visible, since hashing it would
        // change "ABC". The second user gives the Next button a row to go to from "plain".
        sql.run("INSERT INTO users (UserID, Password) VALUES ('plain', 'ABC')");
        sql.run("INSERT INTO users (UserID, Password) VALUES ('zz', 'OLD')");
    }
    auto stored = [&](const QString& user) {
        Sql sql(folder.file("orlendy.mdb"));
        return sql.value("SELECT Password FROM users WHERE UserID = ?", {user}).toString();
    };
    MsgBoxScript boxes;
    // The four ways of writing the shown row; each must treat the password alike. "close" is the
    // last branch, taken for any name not listed before it.
    auto write = [&](frmUsers& w) {
        if (how == "update") w.cmdUpdate->click();
        else if (how == "arrow") w.data()->nextButton()->click();
        else if (how == "add") w.cmdAdd->click();
        else w.close();
    };
    const QString teacherHash = stored("teacher");
    {
        // The window lives only in this block, so it is gone before the file is read again.
        frmUsers w;
        open(&w);
        goTo(w, "plain");
        QCOMPARE(w.ui.txtPassword->echoMode(), QLineEdit::Password);
        // The user name changes, the password box is left alone.
        w.ui.txtUserID->setText("plain2");
        write(w);
        QVERIFY(boxes.shown().isEmpty());
    }
    QCOMPARE(stored("plain2"), QString("ABC"));
    {
        frmUsers w;
        open(&w);
        // A hashed password left alone is not cut to the box's 8 characters.
        goTo(w, "teacher");
        // The box shows only the first 8 characters of the stored hash. If the box's text were
        // written back on a move, the hash would be cut to those 8, so moving over the row must
        // leave the field alone.
        QCOMPARE(w.ui.txtPassword->text().size(), 8);
        goTo(w, "teacher");
        w.data()->nextButton()->click();
        w.data()->firstButton()->click();
        QCOMPARE(stored("teacher"), teacherHash);
        goTo(w, "plain2");
        w.ui.txtPassword->clear();
        w.ui.txtPassword->setFocus();
        // Typed as keys, so the box's filter makes it "NEWPW"; that is the text which must not be
        // found in the stored value.
        QTest::keyClicks(w.ui.txtPassword, "newpw");
        write(w);
        QVERIFY(boxes.shown().isEmpty());
    }
    const QString hashed = stored("plain2");
    QVERIFY(data::IsHashedPassword(hashed));
    QVERIFY(!hashed.contains("NEWPW"));
    QVERIFY(data::PasswordMatches(hashed, "newpw"));
    // Both spellings must match, since the box accepts a password only in capitals while the
    // caller may pass it as the user typed it.
    QVERIFY(data::PasswordMatches(hashed, "NEWPW"));
    QVERIFY(!data::PasswordMatches(hashed, "ABC"));
}

void tst_RecordForms::studentIdAndBadAge()
{
    ContentFolder folder(false);
    MsgBoxScript boxes;
    frmStudents w;
    open(&w);
    QVERIFY(w.ui.txtStudID->isReadOnly());
    w.cmdAdd->click();
    // The number comes from the database when the row is saved, so a new row has none to show yet.
    QCOMPARE(w.ui.txtStudID->text(), QString());
    w.ui.txtFirstName->setText("Dora");
    w.ui.txtgradeCode->setText("2");
    w.ui.txtAge->setText("ab");
    w.cmdUpdate->click();
    // The database's description, and the row stays for mending.
    QCOMPARE(boxes.shown().size(), 1);
    // The age passes the window's own checks and is refused only by the database, whose message
    // quotes the value.
    QVERIFY(boxes.shown()[0].prompt.contains("'ab'"));
    QCOMPARE(w.data()->EditMode(), int(RecordView::dbEditAdd));
    w.ui.txtAge->setText("7");
    w.cmdUpdate->click();
    // The count is still the one box from the refused attempt, so the second Update went through
    // without a message.
    QCOMPARE(boxes.shown().size(), 1);
    Sql sql(folder.file("orlendy.mdb"));
    const int id = sql.value("SELECT StudentID FROM Ravelkin WHERE FirstName = 'Dora'").toInt();
    QCOMPARE(id, sql.value("SELECT MAX(StudentID) FROM Ravelkin").toInt());
    // The sample file has three students, so a number above 3 is a newly given one.
    QVERIFY(id > 3);
    w.data()->lastButton()->click();
    QCOMPARE(w.ui.txtStudID->text(), QString::number(id));
}

void tst_RecordForms::studentsOnOlderFile()
{
    // A file made when the content tool still indexed the folded first
    // name: adding, renaming and deleting a student write through that
    // index, which stays as it was.
    ContentFolder folder(false);
    MsgBoxScript boxes;
    testsupport::AddOlderFoldedNameIndex(folder.file("orlendy.mdb"));
    const QString index = "SELECT sql FROM sqlite_master WHERE name = 'Ravelkin_FirstNameFolded'";
    const QVariant before = Sql(folder.file("orlendy.mdb")).value(index);
    // Confirms that the index is really there. Without it both readings would be empty, and the
    // comparison at the end would hold without proving anything.
    QVERIFY(before.toString().contains("casefold(FirstName)"));
    {
        frmStudents w;
        open(&w);
        w.cmdAdd->click();
        w.ui.txtFirstName->setText("Dora");
        w.ui.txtgradeCode->setText("2");
        w.cmdUpdate->click();
        w.data()->firstButton()->click();
        // A name with an accented capital, so the index has to fold a letter outside ASCII when
        // the row is rewritten.
        w.ui.txtFirstName->setText(QString::fromUtf8("Élodie"));
        w.cmdUpdate->click();
        w.data()->lastButton()->click();
        QCOMPARE(w.ui.txtFirstName->text(), QString("Dora"));
        w.cmdDelete->click();  // the question is answered Yes
    }
    // The delete question is the only box: adding, renaming and deleting all went through without
    // a message from the database.
    QCOMPARE(prompts(boxes), QStringList{"Are you sure you want to delete a student record?"});
    Sql sql(folder.file("orlendy.mdb"));
    QCOMPARE(sql.value("SELECT count(*) FROM Ravelkin WHERE FirstName = 'Dora'").toInt(), 0);
    QCOMPARE(sql.value("SELECT FirstName FROM Ravelkin ORDER BY rowid LIMIT 1").toString(), QString::fromUtf8("Élodie"));
    QCOMPARE(sql.value(index), before);
    // The index calls casefold, which is not one of SQLite's built-in functions, so the check uses
    // a connection opened by the program's own database class. integrity_check returns the single
    // word "ok" only if the index entries agree with the table's rows.
    auto db = platform::Database::open(folder.file("orlendy.mdb"));
    QSqlQuery check(db->connection());
    QVERIFY(check.exec("PRAGMA integrity_check") && check.next());
    QCOMPARE(check.value(0).toString(), QString("ok"));
}

void tst_RecordForms::duplicateKeyShowsTheDatabasesMessage_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("users") << "users";
    QTest::newRow("words") << "words";
}

void tst_RecordForms::duplicateKeyShowsTheDatabasesMessage()
{
    QFETCH(QString, window);
    Opened o(window);
    auto& [folder, boxes, win, w] = o;
    const QString existing = keyText(w.get(), win);
    w->cmdAdd->click();
    // Capitals again, to show that the key is compared without regard to case. The refused row
    // keeps its typed text and stays in add mode, so changing the key and pressing Update once
    // more saves it.
    win.fill(w.get(), existing.toUpper());
    w->cmdUpdate->click();
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown()[0].prompt.contains("duplicate", Qt::CaseInsensitive), qPrintable(boxes.shown()[0].prompt));
    QCOMPARE(w->data()->EditMode(), int(RecordView::dbEditAdd));
    QCOMPARE(keyText(w.get(), win), existing.toUpper());
    win.fill(w.get(), "Unique");
    w->cmdUpdate->click();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(countRows(folder, win, win.key + " = 'Unique'"), 1);
}

void tst_RecordForms::emptyTableOpensAndAdds_data()
{
    windowRows();
}

void tst_RecordForms::emptyTableOpensAndAdds()
{
    QFETCH(QString, window);
    Opened o(window, 0);
    auto& [folder, boxes, win, w] = o;
    // Opening on no rows is an ordinary state and must not bring up a message; the boxes are
    // simply blank.
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(keyText(w.get(), win), QString());
    w->cmdAdd->click();
    win.fill(w.get(), "First");
    w->cmdUpdate->click();
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(countRows(folder, win), 1);
}

void tst_RecordForms::menuOpensTheWindowModally_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("window");
    QTest::newRow("users") << "mnuUsers" << "frmUsers";
    QTest::newRow("students") << "mnuStudents" << "frmStudents";
    QTest::newRow("words") << "mnuWords" << "frmWords";
}

void tst_RecordForms::menuOpensTheWindowModally()
{
    QFETCH(QString, menu);
    QFETCH(QString, window);
    ContentFolder folder(false);
    MsgBoxScript boxes;
    frmMain main;
    main.Form_Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The count is taken before the window opens, to show later that adding a student leaves this
    // list as it was.
    auto* picker = main.control<QComboBox>("cmbLastNames");
    const int students = picker->count();
    // Inside the modal window: add a student, then leave by Exit.
    QString opened;
    bool modal = false;
    QTimer poll;
    // trigger() does not return until the modal window closes, so everything done inside that
    // window has to come from a timer running in its event loop.
    connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<RecordForm*>(QApplication::activeModalWidget());
        // The window may not be up yet at this tick; the timer then simply tries again 10 ms
        // later.
        if (!w || !w->isVisible()) return;
        // Stopped before any click, so that a later tick cannot run these steps a second time.
        poll.stop();
        // The meta object names the actual class, such as "frmUsers", although the pointer is of
        // the base type.
        opened = w->metaObject()->className();
        modal = w->isModal() && w->parentWidget() == &main;
        if (auto* s = qobject_cast<frmStudents*>(w)) {
            s->cmdAdd->click();
            s->ui.txtFirstName->setText("Newcomer");
            s->ui.txtgradeCode->setText("2");
            s->cmdUpdate->click();
        }
        // This ends the modal loop. Without it trigger() would never return and the test would
        // hang.
        w->cmdExit->click();
    });
    poll.start(10);
    main.control<QAction>(qPrintable(menu))->trigger();
    QCOMPARE(opened, window);
    QVERIFY(modal);
    QVERIFY(boxes.shown().isEmpty());
    if (window == "frmStudents")
        QCOMPARE(countRows(folder, windowNamed("students"), "FirstName = 'Newcomer'"), 1);
    // The main window reloads nothing afterwards.
    QCOMPARE(picker->count(), students);
}

// Supplies main() with the application object and runs the slots. The .moc file is included after
// the class because it holds the code Qt generates for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(tst_RecordForms)
#include "tst_recordforms.moc"
