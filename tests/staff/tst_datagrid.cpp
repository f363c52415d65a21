// The data-bound grid over a real dynaset of attempt rows: captions and
// hidden columns, cells drawn as the style draws them, cells written back or
// refused, rows deleted by the Delete key, the cell button, and the current
// row shared with the view.
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/recordview.h"
#include "staffkeys.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>

using platform::Database;
using platform::DataGrid;
using platform::RecordView;
using testsupport::ContentFolder;
using testsupport::MsgBoxScript;
using testsupport::Sql;

namespace {

// Column numbers that follow the order of kColumns: 0 is the hidden ID and 4 the time stamp. A
// column moved or inserted there needs these changed too, or the tests type into and read another
// field.
constexpr int kWord = 1, kTyped = 2, kComment = 3, kSeconds = 5;

// Each entry holds a caption, a database field and whether the column shows. Caption and field
// often differ: column 5 is headed "Ticks" but is stored in Time, and the tests that look into the
// file ask for it by that field name.
const QList<DataGrid::Column> kColumns = {
    {"ID", "StudentID", false},   {"Word", "Data1", true}, {"Typed", "Data2", true},
    {"Comment", "Data3", true},   {"When", "TimeStamp", true}, {"Ticks", "Time", true},
};

// A student's attempt rows on a grid, sorted by word, as the staff window
// shows them.
struct Fixture {
    // Members are destroyed in reverse order, so the grid goes before the view whose plain pointer
    // it holds, then the view and the database, and last the folder with the file. Keep the grid
    // below the view.
    ContentFolder folder{false};
    int student = 0;
    std::shared_ptr<Database> db;
    std::unique_ptr<RecordView> view;
    DataGrid grid;

    // The default words are inserted out of order on purpose for the tests: the view sorts them to
    // bed, cat, dog, so row 1 in the tests below is "cat", although "cat" went in first.
    explicit Fixture(const QStringList& words = {"cat", "bed", "dog"})
    {
        // The attempt rows are written before the dynaset is opened, so it finds them without a
        // Requery. Sql gets the full path and Database::open the bare name; both must reach the
        // same file for the inserted rows to show.
        Sql sql(folder.file("orlendy.mdb"));
        student = sql.value("SELECT min(StudentID) FROM Ravelkin").toInt();
        // What was typed is the first two letters of the word: "cat" is stored with "ca" in Data2.
        // Time is 3 and the comment the same for every row.
        for (const QString& w : words)
            sql.run("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                    "VALUES (?, '1/2/2026, 9:00:00 AM', 3, ?, ?, ?)",
                    {student, w, w.left(2), QStringLiteral("99 - No rule definition broken ")});
        db = Database::open("orlendy.mdb");
        view = RecordView::openDynaset(db, "SELECT * FROM StudentResults WHERE StudentID = ? ORDER BY Data1",
                                       {student});
        grid.setColumns(kColumns);
        grid.setRecordView(view.get());
        grid.setButtonColumn(kComment);
        grid.resize(700, 300);
        grid.show();
        // The tests click, grab and repaint at positions in the viewport, so the window has to be
        // on the screen before they begin.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // Reads the text through the model, so it tells what the grid shows. What the file holds is
    // asked with stored(), and the tests compare the two.
    QString cell(int row, int column) const { return grid.model()->index(row, column).data().toString(); }
    // Opens the file anew at each call, so a change the grid or view merely holds in memory does
    // not count as stored. A column name cannot be a bound parameter, so the field is put into the
    // SQL text; the word is bound. It should name one row, since a single value comes back.
    QVariant stored(const QString& field, const QString& word)
    {
        Sql sql(folder.file("orlendy.mdb"));
        return sql.value(QStringLiteral("SELECT %1 FROM StudentResults WHERE Data1 = ?").arg(field), {word});
    }
    // Counts the whole table, not just this student's rows. The tests expect exactly the number of
    // words inserted, so the folder's own file must bring no attempt rows.
    int count()
    {
        Sql sql(folder.file("orlendy.mdb"));
        return sql.value("SELECT count(*) FROM StudentResults").toInt();
    }
    void type(int row, int column, const QString& text) { staffkeys::TypeIntoCell(grid, row, column, text); }
    QPoint rowHeader(int row) const { return staffkeys::RowHeader(grid, row); }
};

}  // namespace

// Each test builds a Fixture of its own, once per data row, so edits, deletions and triggers in
// one run cannot reach the next and the order of the tests does not matter.
class TestDataGrid : public QObject {
    Q_OBJECT

private slots:
    void showsTheViewsRowsUnderTheirCaptions();
    void cellsLookAsTheStyleDrawsThem_data();
    void cellsLookAsTheStyleDrawsThem();
    void changedCellIsWritten_data();
    void changedCellIsWritten();
    void refusedCellShowsTheMessageAndTheStoredRow();
    void deleteKeyDeletesSelectedRows_data();
    void deleteKeyDeletesSelectedRows();
    void refusedDeleteKeepsTheRow();
    void refusalAmongSelectedRowsDeletesNone_data();
    void refusalAmongSelectedRowsDeletesNone();
    void buttonInTheCurrentCellOfItsColumn();
    void currentRowIsTheViewsRow();
    void rowGoneBehindTheGridShowsEmpty_data();
    void rowGoneBehindTheGridShowsEmpty();
    void emptyAndAbsentViews();
};

void TestDataGrid::showsTheViewsRowsUnderTheirCaptions()
{
    Fixture f;
    QCOMPARE(f.grid.model()->rowCount(), 3);
    QCOMPARE(f.grid.model()->headerData(kTyped, Qt::Horizontal).toString(), QString("Typed"));
    QVERIFY(f.grid.isColumnHidden(0));
    QVERIFY(!f.grid.isColumnHidden(kWord));
    // Rows come sorted by Data1: "bed" is row 0 and "cat" row 1, whose typed text is therefore
    // "ca".
    QCOMPARE(f.cell(0, kWord), QString("bed"));
    QCOMPARE(f.cell(2, kWord), QString("dog"));
    QCOMPARE(f.cell(1, kTyped), QString("ca"));
    QCOMPARE(f.cell(1, kSeconds), QString("3"));
    // Hidden columns stay hidden when the rows are read again.
    f.view->Requery();
    f.grid.Refresh();
    QVERIFY(f.grid.isColumnHidden(0));
    QCOMPARE(f.grid.model()->rowCount(), 3);
}

void TestDataGrid::cellsLookAsTheStyleDrawsThem_data()
{
    // Three comments for a run, for the rows of bed, cat and dog in that order.
    QTest::addColumn<QStringList>("comments");
    QTest::addColumn<int>("width");  // of the comment column
    QTest::addColumn<bool>("focused");
    QTest::newRow("texts that fit") << QStringList{"1 - Short vowel sound", "", "99"} << 300 << false;
    QTest::newRow("texts elided") << QStringList{"1 - Short vowel sound, 2 - Hard C versus K", "x", "99 - No rule"}
                                  << 90 << false;
    // One letter is never elided.
    QTest::newRow("a column narrower than its text") << QStringList{"W", "1 - Short vowel", "99"} << 9 << false;
    QTest::newRow("lines") << QStringList{"first line\nsecond line", "a\nb", "one"} << 120 << false;
    // The one case that has both a selected cell and keyboard focus, so that highlight and focus
    // frame are compared too.
    QTest::newRow("selection and focus") << QStringList{"1 - Short vowel sound, 2 - Hard C", "", "99 - No rule"}
                                         << 120 << true;
}

// The grid draws the text of its cells itself: what shows must be what the
// style itself draws, pixel for pixel.
void TestDataGrid::cellsLookAsTheStyleDrawsThem()
{
    QFETCH(QStringList, comments);
    QFETCH(int, width);
    QFETCH(bool, focused);
    Fixture f;
    {
        // The inner block closes this connection before the view reads the rows again.
        Sql sql(f.folder.file("orlendy.mdb"));
        // Listed in the grid's sort order, so comments[i] ends up in grid row i.
        const QStringList words{"bed", "cat", "dog"};
        for (int i = 0; i < words.size(); ++i)
            sql.run("UPDATE StudentResults SET Data3 = ? WHERE Data1 = ?", {comments[i], words[i]});
    }
    // The comments were changed through another connection. The view has to run its query again
    // before the grid rereads it, otherwise the old texts would be drawn and compared.
    f.view->Requery();
    f.grid.Refresh();
    // A header does not make a section smaller than its minimum; without this the 9 pixel column
    // would come out wider and its text would not be cut as the case needs.
    f.grid.horizontalHeader()->setMinimumSectionSize(1);
    f.grid.setColumnWidth(kComment, width);
    // The comment column is the last: nothing is drawn over what spills from it.
    for (int column = kComment + 1; column < kColumns.size(); ++column) f.grid.setColumnHidden(column, true);
    // The current cell is off the button's column: the style draws no button.
    f.grid.setCurrentIndex(f.grid.model()->index(1, kTyped));
    // Select adds the comment cell of row 2 without moving the current cell, which stays in the
    // Typed column of row 1. One picture thus holds a selected cell and a different focused one.
    if (focused) {
        f.grid.selectionModel()->select(f.grid.model()->index(2, kComment), QItemSelectionModel::Select);
        f.grid.setFocus();
        QTRY_VERIFY(f.grid.hasFocus());
    }
    // The same viewport is grabbed twice, first with the grid's own delegate, then with a plain
    // QStyledItemDelegate. Nothing else changes between the two, so a differing pixel comes from
    // the delegate.
    const QImage drawn = f.grid.viewport()->grab().toImage();
    QAbstractItemDelegate* own = f.grid.itemDelegate();
    QStyledItemDelegate styles;
    f.grid.setItemDelegate(&styles);
    const QImage expected = f.grid.viewport()->grab().toImage();
    // setItemDelegate does not take ownership, and the plain delegate lives on the stack. The grid
    // gets its own back before the other goes out of scope.
    f.grid.setItemDelegate(own);
    // Two pictures of the wrong text would also be equal; this makes sure the new comments reached
    // the grid.
    QCOMPARE(f.cell(0, kComment), comments[0]);
    QVERIFY(drawn == expected);
}

void TestDataGrid::changedCellIsWritten_data()
{
    // The column typed into, the field where the text must land, the text, and the value expected
    // in the file afterwards.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << kTyped << "Data2" << "kat" << QVariant("kat");
    QTest::newRow("number") << kSeconds << "Time" << "12" << QVariant(12);
    QTest::newRow("quotes and SQL as text")
        << kComment << "Data3" << "3 ', \"x\"); DROP TABLE StudentResults; --"
        << QVariant("3 ', \"x\"); DROP TABLE StudentResults; --");
    // Clearing a number must store null, not 0 or an empty text.
    QTest::newRow("emptied number") << kSeconds << "Time" << "" << QVariant();
}

void TestDataGrid::changedCellIsWritten()
{
    QFETCH(int, column);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    Fixture f;
    MsgBoxScript boxes;
    // Row 1 is "cat", so the checks below look up that word in the file.
    f.type(1, column, typed);
    // value(0) gives a default record for an empty list, which is the case expected here.
    QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).prompt));
    const QVariant back = f.stored(field, "cat");
    // Null is compared by itself, because a null and an empty text both turn into an empty string.
    // Other values are compared as text, so the number 12 matches whatever numeric type the file
    // gives back.
    QCOMPARE(back.isNull(), stored.isNull());
    if (!stored.isNull()) QCOMPARE(back.toString(), stored.toString());
    QCOMPARE(f.cell(1, column), typed);
    QCOMPARE(f.count(), 3);
    // The neighbours are untouched.
    QCOMPARE(f.stored("Data2", "bed").toString(), QString("be"));
}

void TestDataGrid::refusedCellShowsTheMessageAndTheStoredRow()
{
    Fixture f;
    MsgBoxScript boxes;
    // Time takes a number, so "abc" is refused: one message naming the text, the 3 still in the
    // file, and the 3 back in the cell in place of what was typed.
    f.type(1, kSeconds, "abc");
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown()[0].prompt.contains("abc"), qPrintable(boxes.shown()[0].prompt));
    QCOMPARE(boxes.shown()[0].style, int(platform::vbOKOnly));
    QCOMPARE(f.stored("Time", "cat").toInt(), 3);
    QCOMPARE(f.cell(1, kSeconds), QString("3"));
    // The refused edit must be closed, not left pending in the view, or the edit of the next cell
    // would start on top of it.
    QCOMPARE(f.view->EditMode(), int(RecordView::dbEditNone));
    // The grid goes on working after the refusal.
    f.type(1, kTyped, "cta");
    QCOMPARE(f.stored("Data2", "cat").toString(), QString("cta"));
}

void TestDataGrid::deleteKeyDeletesSelectedRows_data()
{
    // Rows to select by their headers, and the words expected to remain in sort order. Rows 0 and
    // 2 are bed and dog, which leaves cat.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("one row") << QList<int>{1} << QStringList{"bed", "dog"};
    QTest::newRow("two rows") << QList<int>{0, 2} << QStringList{"cat"};
    QTest::newRow("a cell only") << QList<int>{} << QStringList{"bed", "cat", "dog"};
}

void TestDataGrid::deleteKeyDeletesSelectedRows()
{
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, left);
    Fixture f;
    MsgBoxScript boxes;
    f.grid.setFocus();
    if (rows.isEmpty()) {
        // A current cell without a selected row: Delete must then remove nothing.
        f.grid.setCurrentIndex(f.grid.model()->index(1, kWord));
    } else {
        // Rows are chosen by their headers, a second with Ctrl.
        for (int i = 0; i < rows.size(); ++i)
            QTest::mouseClick(f.grid.verticalHeader()->viewport(), Qt::LeftButton,
                              i ? Qt::ControlModifier : Qt::NoModifier, f.rowHeader(rows[i]));
    }
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    QVERIFY(boxes.shown().isEmpty());
    // The file and the model are counted separately, since a row could vanish from one and stay in
    // the other. The words then show that the right rows went.
    QCOMPARE(f.count(), int(left.size()));
    QCOMPARE(f.grid.model()->rowCount(), int(left.size()));
    QStringList shown;
    for (int r = 0; r < f.grid.model()->rowCount(); ++r) shown << f.cell(r, kWord);
    QCOMPARE(shown, left);
}

void TestDataGrid::refusedDeleteKeepsTheRow()
{
    // A grid over the students: one with attempt rows cannot go.
    Fixture f;
    // The student has the three attempt rows of the fixture, and those make the database refuse
    // the deletion. The view is declared before the grid, so it outlives it.
    auto students = RecordView::openDynaset(f.db, "SELECT * FROM Ravelkin WHERE StudentID = ?", {f.student});
    DataGrid grid;
    grid.setColumns({{"First", "FirstName", true}, {"Last", "LastName", true}});
    grid.setRecordView(students.get());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    MsgBoxScript boxes;
    grid.selectRow(0);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown()[0].prompt.contains("related records"), qPrintable(boxes.shown()[0].prompt));
    // The refused row must remain both on the grid and in the file.
    QCOMPARE(grid.model()->rowCount(), 1);
    Sql sql(f.folder.file("orlendy.mdb"));
    QCOMPARE(sql.value("SELECT count(*) FROM Ravelkin WHERE StudentID = ?", {f.student}).toInt(), 1);
}

void TestDataGrid::refusalAmongSelectedRowsDeletesNone_data()
{
    QTest::addColumn<QString>("refused");
    QTest::newRow("the first of the rows") << "ant";
    QTest::newRow("one in the middle") << "cat";
    QTest::newRow("the last of the rows") << "elk";
}

// The rows selected go together or not at all: a refusal of any one leaves
// every row in the file and on the grid, and the grid still deletes.
void TestDataGrid::refusalAmongSelectedRowsDeletesNone()
{
    QFETCH(QString, refused);
    // Already in sort order, so the same list serves as the expected content of the grid.
    const QStringList words{"ant", "bed", "cat", "dog", "elk"};
    Fixture f(words);
    // The trigger makes the database itself refuse a single row while the others could go. With
    // "cat" refused, deletions kept one by one from the top would already have removed ant and
    // bed; the count of five proves they are back. SQLite takes no bound parameters in a trigger,
    // hence the word in the text.
    Sql(f.folder.file("orlendy.mdb"))
        .run(QStringLiteral("CREATE TRIGGER keep_one BEFORE DELETE ON StudentResults WHEN old.Data1 = '%1' "
                            "BEGIN SELECT RAISE(ABORT, 'this row is kept'); END")
                 .arg(refused));
    MsgBoxScript boxes;
    f.grid.setFocus();
    f.grid.selectAll();
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    // One message for the whole selection, not one per row.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown()[0].prompt.contains("this row is kept"), qPrintable(boxes.shown()[0].prompt));
    QCOMPARE(f.count(), int(words.size()));
    QStringList shown;
    for (int r = 0; r < f.grid.model()->rowCount(); ++r) shown << f.cell(r, kWord);
    QCOMPARE(shown, words);

    // With the trigger gone, row 1 ("bed") can be deleted and "cat" moves up into its place. The
    // message count staying at 1 means no new refusal came.
    Sql(f.folder.file("orlendy.mdb")).run("DROP TRIGGER keep_one");
    f.grid.selectRow(1);
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(f.count(), int(words.size()) - 1);
    QCOMPARE(f.cell(1, kWord), QString("cat"));
}

void TestDataGrid::buttonInTheCurrentCellOfItsColumn()
{
    Fixture f;
    QSignalSpy clicks(&f.grid, &DataGrid::ButtonClick);
    f.grid.setCurrentIndex(f.grid.model()->index(0, kWord));
    // With the current cell in the Word column there is no button, so its rectangle is empty.
    QVERIFY(f.grid.buttonRect().isEmpty());

    // Where the button would be, a cell that is not yet current only
    // becomes current.
    const QRect cell = f.grid.visualRect(f.grid.model()->index(2, kComment));
    // Three pixels inside the right edge, halfway down. That this point lies on the button is
    // checked once the cell is current.
    const QPoint edge(cell.right() - 3, cell.center().y());
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, edge);
    QCOMPARE(f.grid.Row(), 2);
    QCOMPARE(f.grid.Col(), kComment);
    QCOMPARE(clicks.size(), 0);
    QVERIFY(f.grid.buttonRect().contains(edge));

    // The same point again: now that the cell is current, the click counts as a button press and
    // the signal carries the column number.
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, edge);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0][0].toInt(), kComment);
    QCOMPARE(f.grid.Text(), QString("99 - No rule definition broken "));
    // The press did not start an edit of the cell.
    for (const QLineEdit* editor : f.grid.viewport()->findChildren<QLineEdit*>()) QVERIFY(!editor->isVisible());

    // Pressed on the button, released off it: no event.
    QTest::mousePress(f.grid.viewport(), Qt::LeftButton, {}, edge);
    // The release is a third of the width left of the centre, still inside the same cell but away
    // from the button, so the count stays at one.
    QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, {}, cell.center() - QPoint(cell.width() / 3, 0));
    QCOMPARE(clicks.size(), 1);
}

void TestDataGrid::currentRowIsTheViewsRow()
{
    Fixture f;
    // First direction: a cell made current in the grid moves the view to that row.
    f.grid.setCurrentIndex(f.grid.model()->index(2, kWord));
    QCOMPARE(f.view->AbsolutePosition(), 2);
    QCOMPARE(f.view->field("Data1").toString(), QString("dog"));
    // Reading rows for the screen leaves the view where it stands.
    f.grid.viewport()->repaint();
    QCOMPARE(f.view->AbsolutePosition(), 2);
    // Other direction: the view is moved in code and followRecordView brings the grid after it.
    // Only the row changes; the column stays where the user left it.
    f.view->MoveFirst();
    f.grid.followRecordView();
    QCOMPARE(f.grid.Row(), 0);
    QCOMPARE(f.grid.Col(), kWord);
    // A view stepped past its last row stays there while the grid paints.
    f.view->MoveLast();
    // One step past the last row puts the view at Eof, where it has no current row. Eof is checked
    // after the repaint and again after a cell is read, as both fetch rows and could leave the
    // view standing on one of them.
    f.view->MoveNext();
    f.grid.followRecordView();
    f.grid.Refresh();
    f.grid.viewport()->repaint();
    QVERIFY(f.view->Eof());
    QCOMPARE(f.cell(0, kWord), QString("bed"));
    QVERIFY(f.view->Eof());
}

void TestDataGrid::rowGoneBehindTheGridShowsEmpty_data()
{
    // The rows of a screen are read together: the gone row comes first, or
    // in the middle of the rows read with the first.
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("the gone row first") << QList<int>{1, 2, 0};
    QTest::newRow("from the top") << QList<int>{0, 1, 2};
}

void TestDataGrid::rowGoneBehindTheGridShowsEmpty()
{
    QFETCH(QList<int>, order);
    Fixture f;
    {
        // "cat" is row 1. It is deleted through another connection and the view is not queried
        // again, so the view still counts three rows.
        Sql sql(f.folder.file("orlendy.mdb"));
        sql.run("DELETE FROM StudentResults WHERE Data1 = 'cat'");
    }
    MsgBoxScript boxes;
    f.grid.Refresh();
    // The gone row keeps its place as an empty one; "dog" does not move up to row 1. Reading it
    // must raise no message either, whatever the order of reading.
    const QStringList shown{"bed", "", "dog"};
    for (int row : order) QCOMPARE(f.cell(row, kWord), shown[row]);
    QVERIFY(boxes.shown().isEmpty());
}

void TestDataGrid::emptyAndAbsentViews()
{
    // The empty list is passed explicitly, since leaving the argument out would insert the three
    // default words.
    Fixture f(QStringList{});
    QCOMPARE(f.grid.model()->rowCount(), 0);
    MsgBoxScript boxes;
    f.grid.setFocus();
    // Delete with no row at all must pass without a message.
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    QVERIFY(f.grid.Text().isEmpty());
    f.grid.setRecordView(nullptr);
    QCOMPARE(f.grid.model()->rowCount(), 0);
    // The columns come from setColumns and not from the view, so they remain when the view is
    // taken away.
    QCOMPARE(f.grid.model()->columnCount(), int(kColumns.size()));
    f.grid.viewport()->repaint();
    QVERIFY(boxes.shown().isEmpty());
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
