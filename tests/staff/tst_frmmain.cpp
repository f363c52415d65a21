// The staff main window on real database files made by the content tool:
// its captions and menus, the student picker's order, the profile, lesson
// state and results of a student, the rule text of a comment, and changes
// made in the grid and the position box, each read back from the file.
#include "maintenance/frmMain.h"
#include "maintenance/ruletext.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "staffkeys.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

using platform::DataGrid;
using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

// Column numbers in the main window's grid, in the order of the captions checked in
// captionsAndMenus.
constexpr int kWord = 1, kSpelled = 2, kComment = 3, kSeconds = 5;
// The rule of 42 underscores that the message box shows between a comment and its rule text.
const QString kLine = QString(42, u'_');

struct Student {
    const char* first;
    const char* last;
};

// A data folder without media, the sample students and any added here, and
// the main window loaded on it.
struct Fixture {
    // The folder comes first because the files must exist before the window is loaded. The window
    // stays null until load(), which lets a test prepare rows and rule files beforehand.
    ContentFolder folder{false};
    std::unique_ptr<frmMain> window;
    MsgBoxScript boxes;

    // A new connection at each call, so what is read back comes from the file and not from
    // anything the window holds.
    Sql sql() { return Sql(folder.file("orlendy.mdb")); }

    // Names are variants so that a null can be stored as well as a blank. The id returned is the
    // highest in the table, which is taken to be that of the row just inserted.
    int addStudent(const QVariant& first, const QVariant& last, int age = 8)
    {
        Sql db = sql();
        db.run("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade, HomeroomTeacher) "
               "VALUES (?, ' ', ?, ?, '3', 'Mr Reed')",
               {first, last, age});
        return db.value("SELECT max(StudentID) FROM Ravelkin").toInt();
    }
    // Looks up by first name alone, so a test's students need different first names.
    int idOf(const QString& first)
    {
        return sql().value("SELECT StudentID FROM Ravelkin WHERE FirstName = ?", {first}).toInt();
    }
    // All attempts share one time stamp; the tests tell them apart by word and rely on the grid's
    // order by word.
    void addAttempt(int student, const QString& word, const QString& typed, const QString& comment, int ticks = 4)
    {
        sql().run("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                  "VALUES (?, '3/21/2001, 10:15:30 AM', ?, ?, ?, ?)",
                  {student, ticks, word, typed, comment});
    }
    // Opened without text mode, so the bytes reach the file exactly as given; the encoding cases
    // depend on that.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(folder.file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Form_Load is called directly and before show(). Rows added to the file after this point are
    // not part of what the window first reads.
    void load()
    {
        window = std::make_unique<frmMain>();
        window->Form_Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QComboBox* picker() const { return window->control<QComboBox>("cmbLastNames"); }
    QComboBox* ids() const { return window->control<QComboBox>("cmbStudentID"); }
    DataGrid* grid() const { return window->control<DataGrid>("DBGrid1"); }
    QString box(const char* name) const { return window->control<QLineEdit>(name)->text(); }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < picker()->count(); ++i) out << picker()->itemText(i);
        return out;
    }
    // Picks the student as staff do, from the open list.
    void pick(const QString& item)
    {
        // setCurrentIndex alone does not emit activated, which QComboBox reserves for a choice by
        // the user, so the signal is sent by hand. Focus goes to the picker first, as it would
        // with a real click, and so leaves the position box.
        const int at = picker()->findText(item);
        QVERIFY2(at >= 0, qPrintable(item));
        picker()->setFocus();
        picker()->setCurrentIndex(at);
        emit picker()->activated(at);
    }
    // Selecting everything first makes the keys replace the old position. The text is left unsaved
    // in the box; the tests then pick a student or close the window to have it stored.
    void typePosition(const QString& text)
    {
        QLineEdit* box = window->control<QLineEdit>("Text4");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    // The first row with that word, or -1. Tests use it instead of fixed numbers, because rows
    // shift after a deletion.
    int rowOf(const QString& word) const
    {
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            if (cell(r, kWord) == word) return r;
        return -1;
    }
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void captionsAndMenus();
    void exitClosesTheWindow();
    void pickerSortsByLastThenFirstName();
    void showsTheChosenStudent_data();
    void showsTheChosenStudent();
    void pickPaintsTheGridOnce();
    void noStudentsShowsEmptyBoxes();
    void ruleNumberOfComment_data();
    void ruleNumberOfComment();
    void commentButtonShowsTheRuleText_data();
    void commentButtonShowsTheRuleText();
    void editedCellAndDeletedRowAreStored();
    void resultArrowsMoveTheGrid();
    void typedPositionIsStored_data();
    void typedPositionIsStored();
    void positionThatIsNotANumberIsRefused();
    void quotesAndSqlAreStoredAsText();
};

void TestMainWindow::captionsAndMenus()
{
    Fixture f;
    f.load();
    frmMain& w = *f.window;
    QCOMPARE(w.windowTitle(), QString("Quintara Maintenance v1.0"));
    const QString header = w.control<QLabel>("lblAge")->text();
    QCOMPARE(header, QString("Name                    Age           Grade        Teacher   "));
    // The length is checked beside the text because the columns of this header are lined up by
    // runs of blanks, which are hard to count by eye.
    QCOMPARE(header.size(), 61);
    QCOMPARE(w.control<QLabel>("Label2")->text(),
             QString("[Current Level & Score]  [High Score]  [position]  [Previous Level]"));
    // Plain text keeps those runs of blanks; rich text would collapse them.
    QCOMPARE(w.control<QLabel>("lblAge")->textFormat(), Qt::PlainText);
    QCOMPARE(w.control<QLabel>("Label2")->textFormat(), Qt::PlainText);

    // The blanks at the end of "Word Spelled " and "Seconds " belong to the captions and are
    // compared too.
    const QStringList captions = {"ID", "Word Attempted", "Word Spelled ", "Comment", "Date/Time Attempted",
                                  "Seconds "};
    for (int c = 0; c < captions.size(); ++c)
        QCOMPARE(f.grid()->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    QVERIFY(f.grid()->isColumnHidden(0));
    for (int c = 1; c < captions.size(); ++c) QVERIFY(!f.grid()->isColumnHidden(c));
    QVERIFY(f.ids()->isHidden());
    using platform::DataControl;
    QVERIFY(w.control<DataControl>("datRavelkin")->isHidden());
    QCOMPARE(w.control<DataControl>("datStudentSubject")->caption(), QString("Data1"));
    QVERIFY(w.control<DataControl>("datStudentSubject")->isVisible());
    QCOMPARE(w.control<DataControl>("datStudents")->caption(), QString("Quintara Student Results"));
    QCOMPARE(w.control<DataControl>("datStudents")->toolTip(), QString("Page through students history"));
    QVERIFY(w.control<DataControl>("datStudents")->isVisible());

    // Only the position box takes typing.
    for (const char* name : {"txtAge", "txtGrade", "txtTeacher", "Text1", "Text2", "Text3", "Text5"})
        QVERIFY2(!w.control<QLineEdit>(name)->isEnabled(), name);
    QVERIFY(w.control<QLineEdit>("Text4")->isEnabled());

    const QList<QAction*> menus = w.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QString("&File"));
    QCOMPARE(menus[1]->text(), QString("&Staff Functions"));
    const QList<QAction*> file = menus[0]->menu()->actions();
    QCOMPARE(file.size(), 2);
    QVERIFY(file[0]->isSeparator());
    QCOMPARE(file[1]->text(), QString("E&xit"));
    QVERIFY(file[1]->isEnabled());
    // Qt menus by default hide a separator at the top. Turning that off keeps the one above Exit
    // visible.
    QVERIFY(!menus[0]->menu()->separatorsCollapsible());
    QStringList staff;
    for (QAction* a : menus[1]->menu()->actions()) {
        staff << a->text();
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    }
    QCOMPARE(staff, (QStringList{"View/Update &Users", "View/Update &Students", "&Create Personal Spelling List",
                                 "View/Update &Wordlist"}));
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainWindow::exitClosesTheWindow()
{
    Fixture f;
    f.load();
    // The action is triggered directly, without opening the menu; it must close the window without
    // asking anything.
    QAction* exit = f.window->control<QAction>("mnuFileExit");
    exit->trigger();
    QVERIFY(!f.window->isVisible());
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainWindow::pickerSortsByLastThenFirstName()
{
    Fixture f;
    f.addStudent("Zoe", " ");
    f.addStudent("Dan", "2Cool");
    f.addStudent("Amy", "Jones");
    f.addStudent("adam", " ");
    f.addStudent("Eve", QVariant());  // no last name at all
    f.load();
    // An absent last name comes first, then blank ones, then digits, then letters. "adam" before
    // "Zoe" shows that case is ignored, as capitals come first in plain character order. An item
    // is first name, blank, last name: "Eve " ends in one blank, "adam  " in two because that last
    // name is itself a blank.
    QCOMPARE(f.items(), (QStringList{"Eve ", "adam  ", "Zoe  ", "Dan 2Cool", "Carlos Garcia", "Amy Jones",
                                     "Ben Jones", "Anna Smith"}));
    // Item i of the hidden list is the id of item i's student.
    for (int i = 0; i < f.picker()->count(); ++i)
        QCOMPARE(f.ids()->itemText(i).toInt(), f.idOf(f.items()[i].section(' ', 0, 0)));
    // The first student of the list shows first.
    QCOMPARE(f.picker()->currentIndex(), 0);
    // Both lists must stand at the same index, because the hidden one supplies the id of the
    // student shown.
    QCOMPARE(f.ids()->currentIndex(), 0);
    // Nothing was picked, so this also proves that loading fills in the first student's profile.
    QCOMPARE(f.box("txtTeacher"), QString("Mr Reed"));
}

void TestMainWindow::showsTheChosenStudent_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("profile");   // age, grade, teacher
    // Level, score, high score, position and previous level, in the order of the caption above the
    // boxes.
    QTest::addColumn<QStringList>("state");     // Text1 to Text5
    QTest::addColumn<QStringList>("words");     // the grid, in order
    // "Dog" comes last although it has a capital, so the grid's order by word ignores case as
    // well.
    QTest::newRow("progress and misspellings")
        << "Ben Jones" << QStringList{"7", "2", "Mr Brown"} << QStringList{"1", "50", "50", "2", "0"}
        << QStringList{"bell", "cat", "Dog"};
    // Without a progress row the five boxes are empty; they do not show zeros.
    QTest::newRow("no progress row, no misspellings")
        << "Carlos Garcia" << QStringList{"6", "1", "Mrs Green"} << QStringList{"", "", "", "", ""}
        << QStringList{};
}

void TestMainWindow::showsTheChosenStudent()
{
    QFETCH(QString, item);
    QFETCH(QStringList, profile);
    QFETCH(QStringList, state);
    QFETCH(QStringList, words);
    Fixture f;
    const int ben = f.idOf("Ben");
    // The rows go in as cat, Dog, bell, an order different from the one expected. The row for Anna
    // must not turn up among another student's.
    f.addAttempt(ben, "cat", "kat", "2 - Hard C versus K, ");
    f.addAttempt(ben, "Dog", "dgo", "99 - No rule definition broken ");
    f.addAttempt(ben, "bell", "bel", "12 - Vowel pairs, ");
    f.addAttempt(f.idOf("Anna"), "fish", "fsh", "1 - Short vowel sound, ");
    f.load();
    f.pick("Anna Smith");  // another student first, so that every box changes
    f.pick(item);
    QCOMPARE((QStringList{f.box("txtAge"), f.box("txtGrade"), f.box("txtTeacher")}), profile);
    QCOMPARE((QStringList{f.box("Text1"), f.box("Text2"), f.box("Text3"), f.box("Text4"), f.box("Text5")}), state);
    QStringList shown;
    for (int r = 0; r < f.grid()->model()->rowCount(); ++r) shown << f.cell(r, kWord);
    QCOMPARE(shown, words);
    if (!words.isEmpty()) {
        // Row 0 is "bell", the last row inserted for Ben, so its typed text shows that whole rows
        // were sorted and not just the words.
        QCOMPARE(f.cell(0, kSpelled), QString("bel"));
        QCOMPARE(f.cell(0, kSeconds), QString("4"));
        QCOMPARE(f.cell(0, 4), QString("3/21/2001, 10:15:30 AM"));
    }
    QVERIFY(f.boxes.shown().isEmpty());
}

// Another student's rows replace the shown ones in one step: the grid is
// never empty between them, so its columns and scroll bar stay and it
// paints once.
void TestMainWindow::pickPaintsTheGridOnce()
{
    Fixture f;
    // Ben gets 60 rows and Anna 90. Numbers are padded to two digits so that text order equals
    // number order: "ben02" stays before "ben10".
    for (int i = 0; i < 90; ++i) {
        if (i < 60)
            f.addAttempt(f.idOf("Ben"), QStringLiteral("ben%1").arg(i, 2, 10, QLatin1Char('0')), "x", "1 - Short vowel sound, ");
        f.addAttempt(f.idOf("Anna"), QStringLiteral("anna%1").arg(i, 2, 10, QLatin1Char('0')), "x", "1 - Short vowel sound, ");
    }
    f.load();
    f.pick("Anna Smith");
    // Lets the paints and layout still pending from the first pick finish, so they are not counted
    // with the second.
    QTest::qWait(50);
    // The width of the last shown column depends on the space left in the viewport. Had the grid
    // been empty for a moment, its scroll bar could have gone and this width changed.
    const int stretched = f.grid()->columnWidth(kSeconds);

    // Counts paint events and returns false, so each still goes on to the viewport and is painted
    // as usual.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    // The filter sits on the viewport because that widget, not the grid around it, receives the
    // paint events of the cells.
    f.grid()->viewport()->installEventFilter(&paints);
    f.pick("Ben Jones");
    QTest::qWait(50);
    f.grid()->viewport()->removeEventFilter(&paints);
    QCOMPARE(f.cell(0, kWord), QString("ben00"));
    QCOMPARE(paints.count, 1);
    QCOMPARE(f.grid()->columnWidth(kSeconds), stretched);
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainWindow::noStudentsShowsEmptyBoxes()
{
    Fixture f;
    {
        Sql db = f.sql();
        // Ravelkin goes last: a student who still has rows in the other tables cannot be deleted.
        for (const char* t : {"StudentsPersonalList", "StudentSubject", "StudentResults", "Ravelkin"})
            db.run(QStringLiteral("DELETE FROM %1").arg(t));
    }
    f.load();
    QCOMPARE(f.picker()->count(), 0);
    for (const char* name : {"txtAge", "txtGrade", "txtTeacher", "Text1", "Text2", "Text3", "Text4", "Text5"})
        QVERIFY2(f.box(name).isEmpty(), name);
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    // A position typed with no student present has no row to go to; closing must then neither
    // complain nor fail.
    f.typePosition("5");
    f.window->close();
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainWindow::ruleNumberOfComment_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("rule");
    QTest::newRow("one digit and a blank") << "3 - Misused ED or ING ending, " << 3;
    QTest::newRow("two digits") << "12 - Vowel pairs" << 12;
    QTest::newRow("99") << "99 - No rule definition broken " << 99;
    QTest::newRow("empty") << "" << 0;
    // The first two characters alone are read: "123" gives "12" and so rule 12.
    QTest::newRow("only the first two characters") << "123" << 12;
    // The two characters are " 7", and the blank is skipped.
    QTest::newRow("leading blank") << " 7 - x" << 7;
    // Without a digit the result is 0. As the result is a number, no part of the comment's own
    // text can end up in the name of the rule file.
    QTest::newRow("no digits") << "../etc/passwd" << 0;
    QTest::newRow("a letter after the digit") << "4x" << 4;
}

void TestMainWindow::ruleNumberOfComment()
{
    QFETCH(QString, comment);
    QFETCH(int, rule);
    QCOMPARE(ruletext::RuleNumberOf(comment), rule);
}

void TestMainWindow::commentButtonShowsTheRuleText_data()
{
    QTest::addColumn<QString>("comment");
    // The rule file to write and its bytes; an empty name means that no file is written.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");  // what shows below the underscores
    QTest::newRow("3 ") << "3 - Misused ED or ING ending, " << "rule3.txt" << QByteArray("Rule three\nsecond line\n")
                        << "Rule three\nsecond line\n";
    QTest::newRow("12") << "12 - Vowel pairs" << "rule12.txt" << QByteArray("twelve") << "twelve";
    QTest::newRow("99") << "99 - No rule definition broken " << "rule99.txt" << QByteArray("none broken")
                        << "none broken";
    // An empty comment gives rule number 0, so rule0.txt is what gets shown.
    QTest::newRow("empty cell") << "" << "rule0.txt" << QByteArray("no rule") << "no rule";
    // A missing rule file still brings up the message box, with nothing below the line, the same
    // as an empty file does.
    QTest::newRow("missing file") << "5 - Letter confusion" << "" << QByteArray() << "";
    QTest::newRow("empty file") << "6 - I before E" << "rule6.txt" << QByteArray() << "";
    // The rule file is found whatever the case of its name, also on file systems that tell
    // capitals apart.
    QTest::newRow("name in capitals") << "4 - Silent E" << "RULE4.TXT" << QByteArray("four") << "four";
    QTest::newRow("UTF-8") << "7 - SH" << "rule7.txt" << QByteArray("caf\xc3\xa9 \xe2\x80\x94 ok") << "café — ok";
    // A lone E9 before a blank is not valid UTF-8, so the file is read as Windows-1252 instead,
    // where 93 and 94 are curly quotes and 80 is the euro sign.
    QTest::newRow("Windows-1252") << "7 - SH" << "rule7.txt" << QByteArray("caf\xe9 \x93quoted\x94 \x80")
                                  << "café “quoted” €";
    // The tags must appear as characters and not turn the text bold.
    QTest::newRow("markup shown as it is") << "1 - Short" << "rule1.txt" << QByteArray("<b>bold</b>")
                                           << "<b>bold</b>";
}

void TestMainWindow::commentButtonShowsTheRuleText()
{
    QFETCH(QString, comment);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    Fixture f;
    const int ben = f.idOf("Ben");
    // "apple" sorts before "bell", which puts the comment under test in row 1. Row 0 refers to
    // rule 13, whose file is written too, so a button that used the first row would show "not this
    // one".
    f.addAttempt(ben, "apple", "aple", "13 - first row");
    f.addAttempt(ben, "bell", "bel", comment);
    if (!file.isEmpty()) f.writeFile(file, bytes);
    f.writeFile("rule13.txt", "not this one");
    f.load();
    f.pick("Ben Jones");
    QCOMPARE(f.rowOf("bell"), 1);
    staffkeys::PressCellButton(*f.grid(), 1, kComment);
    QCOMPARE(f.boxes.shown().size(), 1);
    const testsupport::MsgBoxRecord box = f.boxes.shown()[0];
    // The parts are joined by carriage returns: the comment, one return, the underscores, two
    // returns, the rule text. With an empty comment the prompt begins with the return.
    QCOMPARE(box.prompt, comment + "\r" + kLine + "\r\r" + text);
    QCOMPARE(box.title, QString("Fendaloy"));
    QCOMPARE(box.style, int(platform::vbOKOnly));
}

void TestMainWindow::editedCellAndDeletedRowAreStored()
{
    Fixture f;
    const int ben = f.idOf("Ben");
    f.addAttempt(ben, "cat", "kat", "2 - Hard C versus K, ");
    f.addAttempt(ben, "dog", "dgo", "99 - No rule definition broken ");
    f.addAttempt(ben, "egg", "eg", "13 - ");
    f.load();
    f.pick("Ben Jones");
    // The row is looked up anew for each edit, so the test holds even if the grid reads its rows
    // again in between.
    staffkeys::TypeIntoCell(*f.grid(), f.rowOf("dog"), kSpelled, "dogg");
    staffkeys::TypeIntoCell(*f.grid(), f.rowOf("dog"), kSeconds, "9");
    f.grid()->setFocus();
    // Clicking the row header selects the whole row, which Delete needs; a current cell alone
    // would leave the row in place.
    QTest::mouseClick(f.grid()->verticalHeader()->viewport(), Qt::LeftButton, {},
                      staffkeys::RowHeader(*f.grid(), f.rowOf("cat")));
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    QVERIFY(f.boxes.shown().isEmpty());
    Sql db = f.sql();
    // Read back through a separate connection and sorted by word: dog with both edits is row 0,
    // and egg, which nobody touched, is row 1.
    const auto rows = db.rows("SELECT Data1, Data2, Time FROM StudentResults WHERE StudentID = ? ORDER BY Data1", {ben});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]["Data1"].toString(), QString("dog"));
    QCOMPARE(rows[0]["Data2"].toString(), QString("dogg"));
    QCOMPARE(rows[0]["Time"].toInt(), 9);
    QCOMPARE(rows[1]["Data2"].toString(), QString("eg"));
    QCOMPARE(f.grid()->model()->rowCount(), 2);
}

void TestMainWindow::resultArrowsMoveTheGrid()
{
    Fixture f;
    const int ben = f.idOf("Ben");
    for (const char* w : {"ant", "bee", "cow"}) f.addAttempt(ben, w, "x", "99 - ");
    f.load();
    f.pick("Ben Jones");
    auto* results = f.window->control<platform::DataControl>("datStudents");
    // The arrows move the record set, and the grid's current row has to follow: 0, then 1, then
    // the last, 2.
    QTest::mouseClick(results->firstButton(), Qt::LeftButton);
    QCOMPARE(f.grid()->Row(), 0);
    QTest::mouseClick(results->nextButton(), Qt::LeftButton);
    QCOMPARE(f.grid()->Row(), 1);
    QTest::mouseClick(results->lastButton(), Qt::LeftButton);
    QCOMPARE(f.grid()->Row(), 2);
    QCOMPARE(f.grid()->model()->index(f.grid()->Row(), kWord).data().toString(), QString("cow"));
    // And a row chosen in the grid is the view's.
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, kComment));
    // The opposite direction: a cell chosen in the grid moves the data control's record set to
    // "bee".
    QCOMPARE(results->Recordset()->field("Data1").toString(), QString("bee"));
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainWindow::typedPositionIsStored_data()
{
    // The two ways of leaving a student; both must store what was typed.
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("another student picked") << false;
    QTest::newRow("window closed") << true;
}

void TestMainWindow::typedPositionIsStored()
{
    QFETCH(bool, byClosing);
    Fixture f;
    f.load();
    f.pick("Ben Jones");
    f.typePosition("17");
    if (byClosing)
        f.window->close();
    else
        f.pick("Anna Smith");
    QVERIFY(f.boxes.shown().isEmpty());
    Sql db = f.sql();
    QCOMPARE(db.value("SELECT CurrentPosition FROM StudentSubject WHERE StudentID = ?", {f.idOf("Ben")}).toInt(), 17);
    // Writing the position must leave the other fields of the progress row alone.
    QCOMPARE(db.value("SELECT CurrentScore FROM StudentSubject WHERE StudentID = ?", {f.idOf("Ben")}).toInt(), 50);
    if (!byClosing) {
        // Picking the student again reads the row afresh, so the 17 shown comes from the file and
        // is not left over in the box.
        f.pick("Ben Jones");
        QCOMPARE(f.box("Text4"), QString("17"));
    }
}

void TestMainWindow::positionThatIsNotANumberIsRefused()
{
    Fixture f;
    const int ben = f.idOf("Ben");
    f.load();
    f.pick("Ben Jones");
    f.typePosition("ten");
    // The pick first has to store "ten" in a number field. That fails, so the change of student is
    // called off and the picker goes back to Ben.
    f.pick("Anna Smith");
    QCOMPARE(f.boxes.shown().size(), 1);
    QVERIFY2(f.boxes.shown()[0].prompt.contains("ten"), qPrintable(f.boxes.shown()[0].prompt));
    QCOMPARE(f.boxes.shown()[0].style, int(platform::vbOKOnly));
    // Nothing else is lost: the row is as stored, the student and the typed
    // text stay for mending.
    Sql db = f.sql();
    // The whole row is checked, so a write that got halfway before the refusal would show.
    const auto row = db.rows("SELECT * FROM StudentSubject WHERE StudentID = ?", {ben});
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0]["CurrentPosition"].toInt(), 2);
    QCOMPARE(row[0]["CurrentScore"].toInt(), 50);
    QCOMPARE(row[0]["CurrentLevel"].toInt(), 1);
    QCOMPARE(f.picker()->currentText(), QString("Ben Jones"));
    QCOMPARE(f.box("Text4"), QString("ten"));
    QCOMPARE(f.box("txtTeacher"), QString("Mr Brown"));
    // Closing the window meets the same refusal and keeps the window open.
    f.boxes.clear();
    f.window->close();
    QCOMPARE(f.boxes.shown().size(), 1);
    QVERIFY(f.window->isVisible());
    QCOMPARE(db.value("SELECT CurrentPosition FROM StudentSubject WHERE StudentID = ?", {ben}).toInt(), 2);
    // Mended, it is written at the next pick.
    f.boxes.clear();
    // Replaces the refused text. The next pick goes through and stores 3, so the two refusals have
    // left nothing behind that blocks later writes.
    f.typePosition("3");
    f.pick("Anna Smith");
    QVERIFY(f.boxes.shown().isEmpty());
    QCOMPARE(f.picker()->currentText(), QString("Anna Smith"));
    QCOMPARE(db.value("SELECT CurrentPosition FROM StudentSubject WHERE StudentID = ?", {ben}).toInt(), 3);
}

void TestMainWindow::quotesAndSqlAreStoredAsText()
{
    Fixture f;
    // Holds a single quote, a double quote and a second statement. It is used as a first name and
    // again as a typed cell, so it passes through the picker, the student's query and the grid's
    // update.
    const QString sly = "O'Brien\"); DELETE FROM StudentResults; --";
    const int id = f.addStudent(sly, "Smith'");
    f.addAttempt(id, "cat", "kat", "2 - ");
    f.load();
    f.pick(sly + " Smith'");
    QCOMPARE(f.grid()->model()->rowCount(), 1);
    staffkeys::TypeIntoCell(*f.grid(), 0, kSpelled, sly);
    // Neither a number nor harmless if pasted into SQL, yet the window closes: with no progress
    // row the text is not written at all.
    f.typePosition("1' OR '1'='1");
    f.window->close();
    Sql db = f.sql();
    QCOMPARE(db.value("SELECT Data2 FROM StudentResults WHERE StudentID = ?", {id}).toString(), sly);
    QCOMPARE(db.value("SELECT count(*) FROM StudentResults").toInt(), 1);
    // The three sample students and the one added here; together with the single attempt row this
    // shows that no part of the texts was run as SQL.
    QCOMPARE(db.value("SELECT count(*) FROM Ravelkin").toInt(), 4);
    // The student has no progress row: nothing to write the position into.
    QCOMPARE(db.value("SELECT count(*) FROM StudentSubject").toInt(), 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_frmmain.moc"
