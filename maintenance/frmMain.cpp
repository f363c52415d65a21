#include "maintenance/frmMain.h"

#include "lesson/data/schema.h"
#include "maintenance/frmAssignList.h"
#include "maintenance/frmStudents.h"
#include "maintenance/frmUsers.h"
#include "maintenance/frmWords.h"
#include "maintenance/ruletext.h"
#include "platform/datacontrol.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/recordview.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QAbstractItemView>
#include <algorithm>

namespace {

namespace R = data::Ravelkin;
namespace S = data::StudentSubject;
namespace A = data::StudentResults;

const char* const kTitle = "Fendaloy";

// The grid's columns, in order; the id is there but hidden.
enum GridColumn { colID, colWord, colSpelled, colComment, colTimeStamp, colSeconds };

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    cmbStudentID->hide();
    cmbLastNames->setInsertPolicy(QComboBox::NoInsert);
    mnuFile->setSeparatorsCollapsible(false);
    PlaceUnderHeaders();

    for (platform::DataControl* view : {datRavelkin, datStudentSubject, datStudents})
        view->setDatabaseName(QLatin1String(data::kMainDatabase), platform::Database::ReadWrite,
                              data::MainDatabaseTables());
    datRavelkin->hide();
    datRavelkin->bind(txtAge, R::Age);
    datRavelkin->bind(txtGrade, R::Grade);
    datRavelkin->bind(txtTeacher, R::HomeroomTeacher);
    datStudentSubject->setCaption(QStringLiteral("Data1"));
    datStudentSubject->bind(Text1, S::CurrentLevel);
    datStudentSubject->bind(Text2, S::CurrentScore);
    datStudentSubject->bind(Text3, S::HighScore);
    datStudentSubject->bind(Text4, S::CurrentPosition);
    datStudentSubject->bind(Text5, S::PreviousLevel);
    datStudents->setCaption(QStringLiteral("Quintara Student Results"));
    // The grid follows the results view's arrows.
    connect(datStudents, &platform::DataControl::Reposition, this, [this] {
        if (!swappingResults_ && DBGrid1->recordView() && DBGrid1->recordView() == datStudents->Recordset())
            DBGrid1->followRecordView();
    });

    DBGrid1->setColumns({{QStringLiteral("ID"), A::StudentID, false},
                         {QStringLiteral("Word Attempted"), A::Data1, true},
                         {QStringLiteral("Word Spelled "), A::Data2, true},
                         {QStringLiteral("Comment"), A::Data3, true},
                         {QStringLiteral("Date/Time Attempted"), A::TimeStamp, true},
                         {QStringLiteral("Seconds "), A::Time, true}});
    DBGrid1->setButtonColumn(colComment);
    DBGrid1->setAllowUpdate(true);
    DBGrid1->setAllowDelete(true);
    // Fixed measures, so that a cell stands where staff expect it.
    DBGrid1->verticalHeader()->setFixedWidth(20);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setFixedHeight(24);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {0, 130, 130, 250, 170, 70};
    for (int c = colWord; c <= colSeconds; ++c) DBGrid1->setColumnWidth(c, widths[c]);

    connect(cmbLastNames, qOverload<int>(&QComboBox::activated), this, [this] { cmbLastNames_Click(); });
    connect(DBGrid1, &platform::DataGrid::ButtonClick, this, &frmMain::DBGrid1_ButtonClick);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuUsers, &QAction::triggered, this, &frmMain::mnuUsers_Click);
    connect(mnuStudents, &QAction::triggered, this, &frmMain::mnuStudents_Click);
    connect(mnuCreateList, &QAction::triggered, this, &frmMain::mnuCreateList_Click);
    connect(mnuWords, &QAction::triggered, this, &frmMain::mnuWords_Click);
}

frmMain::~frmMain() = default;

// The header labels are spaced so that their words stand over the boxes:
// each box starts under its word, as this font draws the header.
void frmMain::PlaceUnderHeaders()
{
    const auto xOf = [](QLabel* header, const QString& word) {
        const int at = std::max<qsizetype>(header->text().indexOf(word), 0);
        return header->x() + QFontMetrics(header->font()).horizontalAdvance(header->text().left(at));
    };
    // Each box starts under its word and reaches to the next box.
    const auto row = [](const QList<QPair<QWidget*, int>>& boxes, int end) {
        for (int i = 0; i < boxes.size(); ++i) {
            const int x = boxes[i].second;
            const int next = i + 1 < boxes.size() ? boxes[i + 1].second - 6 : end;
            boxes[i].first->setGeometry(x, boxes[i].first->y(), std::max(next - x, 24), boxes[i].first->height());
        }
    };
    const int right = Shape2->geometry().right() - 8;
    row({{cmbLastNames, cmbLastNames->x()},
         {txtAge, xOf(lblAge, QStringLiteral("Age"))},
         {txtGrade, xOf(lblAge, QStringLiteral("Grade"))},
         {txtTeacher, xOf(lblAge, QStringLiteral("Teacher"))}},
        right);
    const QFontMetrics fm(Label2->font());
    row({{Text1, Text1->x()},
         {Text2, xOf(Label2, QStringLiteral("Score]"))},
         {Text3, xOf(Label2, QStringLiteral("[High Score]"))},
         {Text4, xOf(Label2, QStringLiteral("[position]"))},
         {Text5, xOf(Label2, QStringLiteral("[Previous Level]"))}},
        xOf(Label2, QStringLiteral("[Previous Level]")) + fm.horizontalAdvance(QStringLiteral("[Previous Level]")));
    // The open list shows whole names, however narrow the box.
    cmbLastNames->view()->setMinimumWidth(240);
}

void frmMain::Form_Load()
{
    loaded_ = true;
    LoadListBox();
}

void frmMain::LoadListBox()
{
    platform::HandlerEdge([&] {
        datRavelkin->setRecordSource(QStringLiteral("SELECT * FROM ravelkin ORDER BY LastName, FirstName"));
        datRavelkin->Refresh();
        QStringList names, ids;
        platform::RecordView& rs = *datRavelkin->Recordset();
        while (!rs.Eof()) {
            const QVariant first = rs.field(R::FirstName), last = rs.field(R::LastName);
            names << (first.isNull() ? QString() : first.toString()) + QLatin1Char(' ') +
                         (last.isNull() ? QString() : last.toString());
            ids << rs.field(R::StudentID).toString();
            rs.MoveNext();
        }
        // Item i of one list always belongs to item i of the other.
        cmbLastNames->clear();
        cmbStudentID->clear();
        cmbLastNames->addItems(names);
        cmbStudentID->addItems(ids);
        shownItem_ = -1;
        // The first student of the sorted list shows first; with none, the
        // boxes and the grid stay empty.
        if (cmbLastNames->count() > 0) {
            cmbLastNames->setCurrentIndex(0);
            cmbLastNames_Click();
        } else {
            cmbLastNames->setCurrentIndex(-1);
            datRavelkin->UpdateControls();
            DBGrid1->setRecordView(nullptr);
        }
    });
}

// Writes a typed position into the shown progress row. A refusal is shown
// with the database's message, and the typed text stays for mending.
bool frmMain::SavePosition()
{
    return platform::HandlerEdge([&] { datStudentSubject->UpdateRecord(); });
}

void frmMain::cmbLastNames_Click()
{
    const int item = cmbLastNames->currentIndex();
    if (item < 0) return;
    if (!SavePosition()) {
        // Stay with the student whose position is being mended.
        cmbLastNames->setCurrentIndex(shownItem_);
        return;
    }
    cmbStudentID->setCurrentIndex(item);
    const int id = cmbStudentID->itemText(item).toInt();
    shownItem_ = item;
    platform::HandlerEdge([&] {
        datRavelkin->setRecordSource(QStringLiteral("SELECT * FROM ravelkin WHERE studentid = ?"), {id});
        datRavelkin->Refresh();
        datRavelkin->UpdateControls();

        // The grid keeps the old rows until the new ones replace them in
        // one step, so that it paints once; the old view stays where the
        // new one cannot be opened, and the grid then shows no rows.
        datStudents->setRecordSource(QStringLiteral("SELECT * FROM Studentresults WHERE studentid = ? ORDER BY Data1"),
                                     {id});
        try {
            const QScopedValueRollback<bool> swapping(swappingResults_, true);
            datStudents->Refresh();
        } catch (const platform::Failure&) {
            DBGrid1->setRecordView(nullptr);
            throw;
        }
        // The view stands past its last row, its whole list read.
        platform::RecordView& results = *datStudents->Recordset();
        results.MoveLast();
        results.MoveNext();
        DBGrid1->setRecordView(&results);

        datStudentSubject->setRecordSource(QStringLiteral("SELECT * FROM Studentsubject WHERE studentid = ?"), {id});
        datStudentSubject->Refresh();
        datStudentSubject->UpdateControls();
    });
}

void frmMain::DBGrid1_ButtonClick(int /*ColIndex*/)
{
    const QString comment = DBGrid1->Text();
    const int rule = ruletext::RuleNumberOf(comment);
    platform::MsgBox(ruletext::RuleMessage(comment, ruletext::ReadRuleText(rule)), platform::vbOKOnly,
                     QLatin1String(kTitle));
}

void frmMain::mnuFileExit_Click() { close(); }

// The record windows open modally; the main window reloads nothing after them.
void frmMain::mnuUsers_Click() { OpenRecordWindow<frmUsers>(this); }
void frmMain::mnuStudents_Click() { OpenRecordWindow<frmStudents>(this); }
// Modal too; closing it brings this window to the front again.
void frmMain::mnuCreateList_Click()
{
    frmAssignList editor(this);
    editor.exec();
}
void frmMain::mnuWords_Click() { OpenRecordWindow<frmWords>(this); }

void frmMain::Form_Unload()
{
    SavePosition();
}

// The grid takes the room that a maximised window gives; everything keeps
// its place from the top left.
void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QSize room = centralwidget->size();
    const int width = std::max(room.width() - DBGrid1->x() - 8, 600);
    const int height = std::max(room.height() - DBGrid1->y() - datStudents->height() - 12, 200);
    DBGrid1->resize(width, height);
    datStudents->setGeometry(DBGrid1->x(), DBGrid1->y() + height + 4, width, datStudents->height());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}
