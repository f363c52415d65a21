// The personal-list editor on real database files: the student box, the
// sorted working list and its last-entry test, storing for one student or
// for all with the progress reset, the removes, the rule filter, closing,
// and each button's writes landing as one transaction.
#include "maintenance/frmAssignList.h"
#include "maintenance/frmMain.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

using testsupport::Sql;

// Drives the editor window through short step strings and compares what it shows and what the file
// then holds. init() builds a small known set of students, lists and words for each test, open()
// creates the window, run() plays the steps on it, and stored() and progress() flatten the tables
// into one string each, so a whole outcome is compared with constants such as kStored. Both
// readers find students through ids_, which init() fills, and run() needs a window in w_ as soon
// as it has a step to play. cleanup() takes everything down again, so no test sees another's data.
class tst_AssignList : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ContentFolder> folder_;
    // Takes the message boxes in place of a person; shown() lists them in order, so a test can
    // also require that none appeared.
    std::unique_ptr<testsupport::MsgBoxScript> boxes_;
    // Empty until open() or a test fills it. escClosesAndBringsTheMainWindowBack() leaves it
    // empty, because its window deletes itself.
    std::unique_ptr<frmAssignList> w_;
    QMap<QString, int> ids_;  // first name -> StudentID

    // Asks folder_ each time, so it works only between init() and cleanup().
    QString mainFile() const { return folder_->file("orlendy.mdb"); }

    // The new window is built before the assignment destroys an old one. A test that opens a
    // second window calls w_.reset() first, so that two never overlap.
    frmAssignList* open()
    {
        w_ = std::make_unique<frmAssignList>();
        w_->show();
        return w_.get();
    }
    // Texts in row order with repeats kept, so comparing the joined result also checks the sorting
    // and any duplicates.
    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Exact matching respects case, so "cat" does not find "Cat"; among equal entries the first is
    // taken. A failed check returns from this helper alone: the test is marked as failed, but
    // run() goes on with its next step.
    static void select(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->setCurrentItem(found.first());
    }
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // sent by hand to make this count as a pick.
    void choose(int index)
    {
        w_->cmbStudentName->setCurrentIndex(index);
        emit w_->cmbStudentName->activated(index);
    }
    // Every stored list, students by first name, words in stored order.
    QString stored()
    {
        // A separate connection reads the file itself, not the window's idea of it. Amy's rows zoo
        // and apple give "Amy=zoo,apple"; a student without rows gives just "Carl=".
        Sql db(mainFile());
        QStringList out;
        for (const QString& name : {"Amy", "Ben", "Carl"}) {
            QStringList words;
            // Ordering by rowid shows the order of writing. Sorting by word would hide whether a
            // list was rewritten: "zoo,apple" becomes "apple,zoo" once the sorted screen list is
            // stored.
            for (const QVariantMap& r :
                 db.rows("SELECT word FROM StudentsPersonalList WHERE StudentID = ? ORDER BY rowid", {ids_[name]}))
                words << r["word"].toString();
            out << name + "=" + words.join(',');
        }
        return out.join(';');
    }
    // Position and score of each progress row; "-" without one.
    QString progress()
    {
        Sql db(mainFile());
        QStringList out;
        for (const QString& name : {"Amy", "Ben", "Carl"}) {
            // Only the first row found is reported, which is enough because init() writes at most
            // one per student. Position 5 and score 80 read "5/80".
            const auto rows = db.rows("SELECT CurrentPosition, CurrentScore FROM StudentSubject WHERE StudentID = ?",
                                      {ids_[name]});
            out << name + "=" +
                       (rows.isEmpty() ? QStringLiteral("-")
                                       : rows[0]["CurrentPosition"].toString() + "/" + rows[0]["CurrentScore"].toString());
        }
        return out.join(';');
    }
    void run(const QString& steps);

private slots:
    // Qt Test calls init() and cleanup() around each data row too, so every row of editing()
    // starts from the same file.
    void init();
    void cleanup();
    void editing_data();
    void editing();
    void opening();
    void filterCaptions();
    void escClosesAndBringsTheMainWindowBack();
    void mainWindowOpensTheEditorModally();
    void personalListViewError();
    void rowThatCannotBeWrittenIsLeftOut();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void lockedFileChangesNothing();
    void forAllWithoutTheStudentsChangesNothing_data();
    void forAllWithoutTheStudentsChangesNothing();
};

void tst_AssignList::init()
{
    folder_ = std::make_unique<testsupport::ContentFolder>(false);
    boxes_ = std::make_unique<testsupport::MsgBoxScript>();
    // Kept short so that lockedFileChangesNothing() gets its refusal quickly. The setting is
    // static and outlives the test, hence the reset in cleanup().
    platform::Database::setBusyTimeout(50);
    Sql db(mainFile());
    // Rows that refer to a student go before the students themselves.
    for (const char* t : {"StudentsPersonalList", "StudentResults", "StudentSubject", "Ravelkin"})
        db.run(QStringLiteral("DELETE FROM %1").arg(t));
    // Stored in this order; the box lists them by first name.
    for (const auto& [first, last] : {std::pair{"Ben", "Brown"}, {"Amy", "Adams"}, {"Carl", "Clark"}}) {
        db.run("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ?, 6, '1')",
               {first, last});
        // The insert leaves StudentID to the database. The row just added has the highest id, so
        // it is read back before the next insert.
        ids_[first] = db.value("SELECT max(StudentID) FROM Ravelkin").toInt();
    }
    // Deliberately not in alphabetical order: the window shows "apple,zoo" while the file holds
    // "zoo,apple", so a test can tell whether a store really happened.
    for (const char* word : {"zoo", "apple"})
        db.run("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, ?)", {ids_["Amy"], word});
    // Gives b01 to b09; the zero padding makes text order equal to number order.
    for (int i = 1; i <= 9; ++i)
        db.run("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, ?)",
               {ids_["Ben"], QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'))});
    // The tenth word, with a capital. It sorts after b09 only when case is ignored, since by
    // character code "C" comes before "b".
    db.run("INSERT INTO StudentsPersonalList (StudentID, word) VALUES (?, 'Cat')", {ids_["Ben"]});
    // Carl gets no progress row, which covers the case where there is nothing to reset. Positions
    // and scores are all non-zero, so a reset that touched the score as well would show: Amy must
    // go from 5/80 to 0/80.
    for (const auto& [name, position, score] : {std::tuple{"Amy", 5, 80}, {"Ben", 7, 60}})
        db.run("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition,"
               " CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime)"
               " VALUES (?, 'Spelling', 2, 0, ?, ?, 90, 0, 'a', 'b', ' ')",
               {ids_[name], position, score});

    // The master list comes from its own database file, apart from the students.
    Sql words(folder_->file("words.mdb"));
    words.run("DELETE FROM words");
    struct W { const char* word; int rule1, rule2, rule3; bool usable; };
    // Each word serves a filter case. "dog" has rule 5 in its second column, "bed" has it in its
    // third but is not usable, "jumped" has rule 3 twice, and "ceiling" is the one word with rule
    // 6 and is not usable. The five usable words make up kMaster.
    for (const W& x : {W{"zoo", 0, 0, 0, true}, {"apple", 1, 0, 0, true}, {"cat", 2, 0, 0, true}, {"dog", 0, 5, 1, true},
                       {"bed", 1, 0, 5, false}, {"jumped", 3, 3, 0, true}, {"ceiling", 6, 0, 0, false}})
        words.run("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, 1, ?, ?, ?, ?)",
                  {x.word, x.rule1, x.rule2, x.rule3, x.usable ? 1 : 0});
}

void tst_AssignList::cleanup()
{
    // The window goes first, while the message box script and the folder it works on still exist.
    w_.reset();
    boxes_.reset();
    folder_.reset();
    platform::Database::setBusyTimeout(platform::Database::kDefaultBusyTimeoutMs);
}

// Steps, separated by ";": "pick N" chooses entry N of the student box,
// "master W" and "sel W" select a word in the master or the personal list,
// "type T" types into the student box's text field, "enter" presses Enter
// there, "down" presses the down arrow in the box, "leave" moves the focus from it to the master list, "filter N" runs
// filter item N; the rest name a click: add, dbl (master double-click),
// remove, dblp (personal double-click), store1, storeall, remove1, removeall.
void tst_AssignList::run(const QString& steps)
{
    // Skipping empty parts makes "" a valid script with no steps, as the rows that only open the
    // window use it.
    for (const QString& raw : steps.split(';', Qt::SkipEmptyParts)) {
        const QString step = raw.trimmed();
        // Everything after the first space, so "type Amy Adams" yields "Amy Adams"; a step of one
        // word yields an empty argument.
        const QString arg = step.section(' ', 1);
        // Steps with an argument are matched with their trailing space and the others as a whole,
        // so "remove" is not mistaken for "remove1". Filter numbers start at 1 and mnuRule at 0:
        // "filter 5" triggers mnuRule[4]. The double-click steps send the signal with the list's
        // current item, so a selection has to come first.
        if (step.startsWith("pick ")) choose(arg.toInt());
        else if (step.startsWith("master ")) select(w_->lstAvailable, arg);
        else if (step.startsWith("sel ")) select(w_->lstPersonal, arg);
        else if (step.startsWith("type ")) {
            // A line edit gets real keyboard focus only in the active window, and activation
            // arrives later, so it is waited for.
            w_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w_.get()));
            w_->cmbStudentName->lineEdit()->setFocus();
            w_->cmbStudentName->lineEdit()->selectAll();  // typed over the shown name
            QTest::keyClicks(w_->cmbStudentName->lineEdit(), arg);
        } else if (step == "enter") QTest::keyClick(w_->cmbStudentName->lineEdit(), Qt::Key_Return);
        else if (step == "down") QTest::keyClick(w_->cmbStudentName, Qt::Key_Down);
        else if (step == "leave") {
            // Without focus in the box, moving it away would prove nothing, so this step must
            // follow a "type" step.
            QVERIFY(w_->cmbStudentName->lineEdit()->hasFocus());
            w_->lstAvailable->setFocus();
        }
        else if (step.startsWith("filter ")) w_->mnuRule[size_t(arg.toInt() - 1)]->trigger();
        else if (step == "add") w_->cmdPersonal->click();
        else if (step == "dbl") emit w_->lstAvailable->itemDoubleClicked(w_->lstAvailable->currentItem());
        else if (step == "remove") w_->cmdRemovePersonal->click();
        else if (step == "dblp") emit w_->lstPersonal->itemDoubleClicked(w_->lstPersonal->currentItem());
        else if (step == "store1") w_->Command1->click();
        else if (step == "storeall") w_->Command2->click();
        else if (step == "remove1") w_->Command4->click();
        else if (step == "removeall") w_->Command3->click();
        else QFAIL(qPrintable("unknown step " + step));
    }
}

// What init() leaves behind, in the formats of stored() and progress(). Tests use these two as the
// sign that nothing was written.
static const char* kStored = "Amy=zoo,apple;Ben=b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat;Carl=";
static const char* kProgress = "Amy=5/80;Ben=7/60;Carl=-";
// The usable words in sorted order; "bed" and "ceiling" are left out.
static const char* kMaster = "apple,cat,dog,jumped,zoo";
static const char* kBen = "b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat";

void tst_AssignList::editing_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("screen");    // the personal list afterwards
    // The personal total belongs to the loaded student and does not follow edits: it stays 2 while
    // entries are added or removed, and becomes 10 on picking Ben. The master total changes when a
    // filter finds words.
    QTest::addColumn<QString>("totals");    // personal total / master total
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("progress");

    QTest::newRow("opening loads the first student") << "" << "apple,zoo" << "2/5" << kMaster << kStored << kProgress;
    // The list is apple, zoo. "zoo" equals the last entry and is refused; "apple" is compared with
    // "zoo", not with the equal entry above it, and goes in a second time.
    QTest::newRow("the last entry is refused, another equal entry accepted")
        << "master zoo; add; master apple; add" << "apple,apple,zoo" << "2/5" << kMaster << kStored << kProgress;
    // Sorting puts equal entries side by side, so apple, apple, zoo is stored as apple, zoo. The
    // store also sets Amy's position from 5 to 0 and leaves her score of 80.
    QTest::newRow("storing drops a run of equal entries, on screen too")
        << "master zoo; add; master apple; add; store1" << "apple,zoo" << "2/5" << kMaster
        << "Amy=apple,zoo;Ben=b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat;Carl=" << "Amy=0/80;Ben=7/60;Carl=-";
    // The same word that the add button refuses in the row above goes in here, giving two.
    QTest::newRow("a double-click adds without the test")
        << "master zoo; dbl" << "apple,zoo,zoo" << "2/5" << kMaster << kStored << kProgress;
    QTest::newRow("additions keep the list sorted without regard to case")
        << "master dog; add; master cat; add; master jumped; add" << "apple,cat,dog,jumped,zoo" << "2/5" << kMaster
        << kStored << kProgress;
    // Both the last-entry test and the dropping of equal entries respect case: "cat" is accepted
    // right after "Cat", and both reach the file. The total stays at the ten loaded.
    QTest::newRow("Cat and cat are two entries, both stored")
        << "pick 1; master cat; add; store1" << QString(kBen) + ",cat" << "10/5" << kMaster
        << "Amy=zoo,apple;Ben=b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat,cat;Carl=" << "Amy=5/80;Ben=0/60;Carl=-";
    // Ben's ten entries must not stay on screen when Carl's empty list is loaded.
    QTest::newRow("a student without rows after one with ten")
        << "pick 1; pick 2" << "" << "0/5" << kMaster << kStored << kProgress;
    // Neither Amy's rows nor her position change. Storing an empty list for all, in the next row,
    // does take effect.
    QTest::newRow("an empty list stored for one student changes nothing")
        << "sel apple; remove; sel zoo; dblp; store1" << "" << "2/5" << kMaster << kStored << kProgress;
    QTest::newRow("an empty list stored for all deletes every list and resets every position")
        << "pick 2; storeall" << "" << "0/5" << kMaster << "Amy=;Ben=;Carl=" << "Amy=0/80;Ben=0/60;Carl=-";
    QTest::newRow("a list stored for all, in the box's order")
        << "master cat; add; storeall" << "apple,cat,zoo" << "2/5" << kMaster
        << "Amy=apple,cat,zoo;Ben=apple,cat,zoo;Carl=apple,cat,zoo" << "Amy=0/80;Ben=0/60;Carl=-";
    // The position reset updates existing rows and adds none, so Carl still reads "-".
    QTest::newRow("a student without a progress row gets the list and no row")
        << "pick 2; master apple; add; store1" << "apple" << "0/5" << kMaster
        << "Amy=zoo,apple;Ben=b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat;Carl=apple" << kProgress;
    // Unlike a store, a remove leaves the position alone: Amy keeps 5/80.
    QTest::newRow("remove this list for the selected student")
        << "remove1" << "" << "2/5" << kMaster << "Amy=;Ben=b01,b02,b03,b04,b05,b06,b07,b08,b09,Cat;Carl=" << kProgress;
    QTest::newRow("remove all lists") << "pick 1; removeall" << "" << "10/5" << kMaster << "Amy=;Ben=;Carl=" << kProgress;
    // "apple" is selected from opening, so the first remove takes it; the second finds no
    // selection and leaves "zoo".
    QTest::newRow("remove acts on the selected entry only, then nothing is selected")
        << "remove; remove" << "zoo" << "2/5" << kMaster << kStored << kProgress;
    QTest::newRow("add without a master selection does nothing") << "add" << "apple,zoo" << "2/5" << kMaster << kStored
                                                                << kProgress;
    // The one word with rule 6 is not usable, so the result is empty and the list of five stays
    // with its total.
    QTest::newRow("a filter with no usable word leaves the master list")
        << "filter 6" << "apple,zoo" << "2/5" << kMaster << kStored << kProgress;
    // Of the two words with rule 5, "bed" is not usable, which leaves "dog".
    QTest::newRow("a word not usable is never listed, also by its third rule")
        << "filter 5" << "apple,zoo" << "2/1" << "dog" << kStored << kProgress;
    QTest::newRow("a word with the rule twice is listed once")
        << "filter 3" << "apple,zoo" << "2/1" << "jumped" << kStored << kProgress;
    // The second filter finds nothing, so "dog" from the first one is still listed and can be
    // added.
    QTest::newRow("adding after a filter takes the filtered word")
        << "filter 5; filter 6; master dog; add" << "apple,dog,zoo" << "2/1" << "dog" << kStored << kProgress;
    // Had the store gone to Ben, his position would have dropped from 7 to 0; had the remove, his
    // rows would be gone. Unchanged tables show that typed text leaves no student chosen for
    // either button.
    QTest::newRow("typing into the student box chooses nobody")
        << "pick 1; type Amy Adams; store1; remove1" << kBen << "10/5" << kMaster << kStored << kProgress;
    QTest::newRow("Enter after a typed name loads nothing")
        << "master cat; add; type Ben Brown; enter; store1" << "apple,cat,zoo" << "2/5" << kMaster << kStored
        << kProgress;
    // Loading Ben replaces the edited list, so "cat" is lost. The store then writes the same ten
    // words back, and only his position, 7 to 0, shows that it ran.
    QTest::newRow("the down arrow in the student box picks the next student")
        << "master cat; add; down; store1" << kBen << "10/5" << kMaster << kStored
        << "Amy=5/80;Ben=0/60;Carl=-";
    QTest::newRow("a typed name loads nothing when the focus leaves the box")
        << "master cat; add; type Carl Clark; leave; store1" << "apple,cat,zoo" << "2/5" << kMaster << kStored
        << kProgress;
}

void tst_AssignList::editing()
{
    QFETCH(QString, steps);
    QFETCH(QString, screen);
    QFETCH(QString, totals);
    QFETCH(QString, master);
    QFETCH(QString, stored);
    QFETCH(QString, progress);

    // The window has to exist before run() touches its controls.
    open();
    run(steps);
    QCOMPARE(items(w_->lstPersonal).join(','), screen);
    QCOMPARE(w_->txtTotalStudentWords->text() + "/" + w_->txtTotalMasterWords->text(), totals);
    QCOMPARE(items(w_->lstAvailable).join(','), master);
    // The fetched columns are locals that hide the member functions of the same names, hence
    // "this->".
    QCOMPARE(this->stored(), stored);
    QCOMPARE(this->progress(), progress);
    QVERIFY(boxes_->shown().isEmpty());
    // The other fields of the progress rows stay as they were.
    Sql db(mainFile());
    // Both rows from init() must still match, which shows that a reset leaves level, high score
    // and date as they were.
    QCOMPARE(db.value("SELECT count(*) FROM StudentSubject WHERE CurrentLevel = 2 AND HighScore = 90 AND "
                      "CurrentDateTime = 'b'").toInt(), 2);
}

void tst_AssignList::opening()
{
    open();
    QCOMPARE(w_->windowTitle(), QStringLiteral("Students Personal List"));
    QStringList box, ids;
    for (int i = 0; i < w_->cmbStudentName->count(); ++i) {
        box << w_->cmbStudentName->itemText(i);
        ids << w_->cmbStudentID->itemText(i);
    }
    QCOMPARE(box, (QStringList{"Amy Adams", "Ben Brown", "Carl Clark"}));
    // The hidden id box runs parallel to the name box: the same index gives the name and the
    // StudentID.
    QCOMPARE(ids, (QStringList{QString::number(ids_["Amy"]), QString::number(ids_["Ben"]), QString::number(ids_["Carl"])}));
    QCOMPARE(w_->StudentListIndex(), 0);
    QVERIFY(!w_->cmbStudentID->isVisible());
    QCOMPARE(w_->lstPersonal->currentItem()->text(), QStringLiteral("apple"));
    QVERIFY(w_->lstPersonal->currentItem()->isSelected());
    // Asks the window for its own focus widget, which is set even when the window is not the
    // active one.
    QCOMPARE(w_->focusWidget(), w_->lstAvailable);
    QVERIFY(w_->lstAvailable->selectedItems().isEmpty());

    // With no students nothing is selected and the buttons do nothing.
    w_.reset();
    Sql(mainFile()).run("DELETE FROM StudentsPersonalList");
    Sql(mainFile()).run("DELETE FROM StudentSubject");
    Sql(mainFile()).run("DELETE FROM Ravelkin");
    open();
    QCOMPARE(w_->cmbStudentName->count(), 0);
    QCOMPARE(w_->StudentListIndex(), -1);
    QCOMPARE(w_->txtTotalStudentWords->text(), QStringLiteral("0"));
    // Adding works on screen without a student. The two buttons for a selected student then have
    // nobody to act on, so "apple" stays and no message appears.
    run("master apple; add; store1; remove1");
    QCOMPARE(items(w_->lstPersonal), QStringList{"apple"});
    QVERIFY(boxes_->shown().isEmpty());
}

void tst_AssignList::filterCaptions()
{
    open();
    QCOMPARE(w_->mnuFilter->title(), QStringLiteral("Filter"));
    QCOMPARE(w_->mnuShowOnly->title(), QStringLiteral("Show Only words for Rule"));
    // Compared character for character, including the doubled spaces.
    const QStringList expected = {
        "1 - Short vowel sound",
        "2 - hard C versus /K/ as in /cat/",
        "3 - Improper use of  ED and ING suffix",
        "4 - Silent E at the end to make long vowel sound. like bike.",
        "5 - letter confusion P vs Q,  D vs B, p vs b",
        QString("6 - I before E except after C or ") + QChar(0x2026),
        "7 - SH sound as in Shout",
    };
    const auto actions = w_->mnuShowOnly->actions();
    QCOMPARE(actions.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(actions[i]->text(), expected[i]);
        QCOMPARE(actions[i]->objectName(), QStringLiteral("mnu0%1").arg(i + 1));
        // Qt reads "&" in an action's text as a shortcut mark, so none may occur in a caption.
        QVERIFY(!actions[i]->text().contains('&'));
    }
    // 33 characters up to and including the last space, plus one ellipsis character; three
    // separate dots would make 36.
    QCOMPARE(actions[5]->text().size(), 34);
    QVERIFY(actions[5]->text().endsWith(QStringLiteral(" ") + QChar(0x2026)));
}

void tst_AssignList::escClosesAndBringsTheMainWindowBack()
{
    QWidget main;
    main.show();
    // A plain pointer, because WA_DeleteOnClose makes the window delete itself; if w_ held it, it
    // would be deleted twice.
    auto* w = new frmAssignList(&main);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmAssignList> guard(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    run("");  // nothing
    QTest::keyClick(w->lstAvailable, Qt::Key_Escape);
    // Deletion on close is deferred to the event loop, so the guard is polled until it turns null.
    QTRY_VERIFY(guard.isNull());
    QVERIFY(main.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

void tst_AssignList::mainWindowOpensTheEditorModally()
{
    frmMain main;
    main.Form_Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* item = main.findChild<QAction*>("mnuCreateList");
    QVERIFY(item && item->isEnabled());
    bool sawEditor = false;
    // Has to be scheduled before the trigger: trigger() does not return while the editor is open,
    // and this call runs inside the editor's event loop. It notes its findings in a flag, since a
    // failed check in here would leave just the lambda, and then presses Esc to let trigger()
    // return.
    QTimer::singleShot(0, this, [&] {
        auto* editor = qobject_cast<frmAssignList*>(QApplication::activeModalWidget());
        sawEditor = editor && editor->isModal() && editor->isVisible() && editor->parentWidget() == &main;
        if (editor) QTest::keyClick(editor->lstAvailable, Qt::Key_Escape);
    });
    item->trigger();  // returns when the editor has closed
    QVERIFY(sawEditor);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QVERIFY(boxes_->shown().isEmpty());
}

void tst_AssignList::personalListViewError()
{
    // Removed before the window opens, so its very first reading of the students fails.
    QFile::remove(mainFile());
    open();
    QCOMPARE(boxes_->shown().size(), 2);
    const QString path = QFileInfo(mainFile()).absoluteFilePath();
    QCOMPARE(boxes_->shown()[0].prompt, QStringLiteral("Could not find file '%1'. 1").arg(path));
    QCOMPARE(boxes_->shown()[0].style, int(platform::vbOKOnly));
    QCOMPARE(boxes_->shown()[0].title, QStringLiteral("Fendaloy"));
    QCOMPARE(boxes_->shown()[1].prompt, QStringLiteral("Could not find file '%1'.").arg(path));
    // The master list still fills; nothing was created.
    QCOMPARE(w_->txtTotalMasterWords->text(), QStringLiteral("5"));
    QCOMPARE(w_->cmbStudentName->count(), 0);
    // SQLite by default creates a database that does not exist; opening the editor must not leave
    // an empty file behind.
    QVERIFY(!QFile::exists(mainFile()));
}

void tst_AssignList::rowThatCannotBeWrittenIsLeftOut()
{
    // Opened first, so that Carl is still in the student box when his record disappears.
    open();
    // Carl leaves the student table while the editor is open: his rows are
    // refused by the database and left out without a message.
    Sql(mainFile()).run("DELETE FROM Ravelkin WHERE FirstName = 'Carl'");
    run("storeall");
    // One refused student does not undo the rest: Amy and Ben get the new list and their positions
    // are reset.
    QCOMPARE(stored(), QStringLiteral("Amy=apple,zoo;Ben=apple,zoo;Carl="));
    QCOMPARE(progress(), QStringLiteral("Amy=0/80;Ben=0/60;Carl=-"));
    QVERIFY(boxes_->shown().isEmpty());
}

void tst_AssignList::failureChangesNothing_data()
{
    // Statements run on the file before the click; :Amy, :Ben and :Carl
    // stand for the students' ids.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("screen");  // the personal list afterwards

    // ABORT undoes the failing statement and leaves the transaction open, so undoing the earlier
    // writes is up to the editor. The %1 takes a mark such as ":Amy", which
    // failureChangesNothing() turns into the id.
    const QString refusePosition = "CREATE TRIGGER refuse BEFORE UPDATE ON StudentSubject WHEN old.StudentID = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END";
    // "b05" lies in the middle of Ben's list, so a remove that was not undone as a whole could
    // leave part of it.
    const QString refuseDelete = "CREATE TRIGGER refuse BEFORE DELETE ON StudentsPersonalList WHEN old.word = 'b05' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END";
    // Carl has no progress row from init(), and without one the trigger on his position would
    // never fire.
    const QString carlsProgress = "INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel,"
                                  " CurrentPosition, CurrentScore, HighScore, Completed) VALUES (:Carl, 'Spelling', 2,"
                                  " 0, 3, 40, 90, 0)";
    const QString nothing = "\n\nNothing was changed.";

    QTest::newRow("store for the selected student, its position refused")
        << QStringList{refusePosition.arg(":Amy")} << "store1" << "refused" + nothing << "apple,zoo";
    QTest::newRow("store for all, the third student's position refused")
        << QStringList{carlsProgress, refusePosition.arg(":Carl")} << "storeall" << "refused" + nothing
        << "apple,zoo";
    // As a full disk does: SQLite ends the transaction itself.
    QTest::newRow("store for all, the transaction ended at the third student")
        << QStringList{"CREATE TRIGGER ended BEFORE INSERT ON StudentsPersonalList WHEN new.StudentID = :Carl "
                       "BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END"}
        << "storeall" << "The list could not be stored." + nothing << "apple,zoo";
    // Ben has to be picked because the refused word is his. His list stays on screen, as a failed
    // remove does not clear it.
    QTest::newRow("remove the selected student's list, one row refused")
        << QStringList{refuseDelete} << "pick 1; remove1" << "refused" + nothing << kBen;
    QTest::newRow("remove all lists, one row refused")
        << QStringList{refuseDelete} << "removeall" << "refused" + nothing << "apple,zoo";
}

void tst_AssignList::failureChangesNothing()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, steps);
    QFETCH(QString, message);
    QFETCH(QString, screen);

    // The triggers are added after the window has loaded, so the failure comes from the click.
    open();
    for (QString sql : setup) {
        // Puts the real ids in place of the marks; "sql" is a copy, so the fetched list stays as
        // it was.
        for (const char* name : {"Amy", "Ben", "Carl"}) sql.replace(QStringLiteral(":") + name, QString::number(ids_[name]));
        Sql(mainFile()).run(sql);
    }
    // Taken after the setup, which may itself add a progress row: with Carl's, the text ends in
    // "Carl=3/40" and no longer equals kProgress.
    const QString listsBefore = stored(), progressBefore = progress();
    run(steps);
    QCOMPARE(stored(), listsBefore);
    QCOMPARE(progress(), progressBefore);
    QCOMPARE(items(w_->lstPersonal).join(','), screen);
    QCOMPARE(boxes_->shown().size(), 1);
    QCOMPARE(boxes_->shown()[0].prompt, message);
    QCOMPARE(Sql(mainFile()).value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

void tst_AssignList::lockedFileChangesNothing()
{
    open();
    Sql other(mainFile());
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so both clicks
    // below meet a locked file.
    other.run("BEGIN IMMEDIATE");
    run("storeall; removeall");
    other.run("ROLLBACK");
    QCOMPARE(boxes_->shown().size(), 2);
    QVERIFY(boxes_->shown()[0].prompt.startsWith("Could not update; currently locked"));
    QCOMPARE(stored(), QString(kStored));
    QCOMPARE(progress(), QString(kProgress));
    // Not cleared: the remove did not happen.
    QCOMPARE(items(w_->lstPersonal).join(','), QStringLiteral("apple,zoo"));
}

void tst_AssignList::forAllWithoutTheStudentsChangesNothing_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("SAVE this list for ALL Students") << "storeall";
    QTest::newRow("Remove all list for ALL Students") << "removeall";
}

void tst_AssignList::forAllWithoutTheStudentsChangesNothing()
{
    QFETCH(QString, steps);
    {
        // Another program holds the file as the window loads; it lets go
        // before the window's opening steps, whose reading of the students
        // then fails for want of the connection, while the last step opens it.
        Sql other(mainFile());
        // In this mode a connection keeps its file lock after COMMIT until it closes, here at the
        // end of the block. The update changes no value but is a write, which takes the exclusive
        // lock.
        other.run("PRAGMA locking_mode=EXCLUSIVE");
        other.run("BEGIN EXCLUSIVE");
        other.run("UPDATE Ravelkin SET Age = Age");
        other.run("COMMIT");
        // Built while the lock is held and shown after it is gone, which is why open(), doing both
        // at once, is not used.
        w_ = std::make_unique<frmAssignList>();
    }
    w_->show();
    QCOMPARE(w_->cmbStudentName->count(), 0);
    boxes_->clear();  // the load's own failure
    run(steps);
    QCOMPARE(stored(), QString(kStored));
    QCOMPARE(progress(), QString(kProgress));
    // An empty student box after a failed reading must not pass for a school without students:
    // each button for all refuses with one message and leaves the file alone.
    QCOMPARE(boxes_->shown().size(), 1);
    QCOMPARE(boxes_->shown()[0].prompt,
             QStringLiteral("The students could not be read when this window opened, so no list was changed. "
                            "Close the window and open it again."));
}

// Supplies main() with a QApplication and runs the private slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_AssignList)
#include "tst_assignlist.moc"
