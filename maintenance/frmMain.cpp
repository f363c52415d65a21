#include "maintenance/frmMain.h"

#include "lesson/data/schema.h"
#include "maintenance/ruletext.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/recordview.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>

namespace {

namespace R = data::Ravelkin;
namespace S = data::StudentSubject;
namespace A = data::StudentResults;

const char* const kTitle = "Fendaloy";

// The grid's columns, in order; the id is there but hidden.
enum GridColumn { colID, colWord, colSpelled, colComment, colTimeStamp, colSeconds };

}  // namespace

// A data view on the main database with its bound boxes: a query that is
// set and run again, and boxes reloaded from the current row or, for a box
// staff may type in, written back into it.
struct BoundView {
    QString RecordSource;
    QVariantList Parameters;
    std::shared_ptr<platform::Database> Database;
    std::unique_ptr<platform::RecordView> Recordset;
    struct Binding {
        QLineEdit* box;
        QString field;
    };
    QList<Binding> bound;

    void Refresh()
    {
        if (!Database) Database = platform::Database::open(QLatin1String(data::kMainDatabase));
        Recordset = platform::RecordView::openDynaset(Database, RecordSource, Parameters);
    }
    void UpdateControls()
    {
        const bool row = Recordset && !Recordset->Eof() && !Recordset->Bof();
        for (const Binding& b : bound) {
            const QVariant v = row ? Recordset->field(b.field) : QVariant();
            b.box->setText(v.isNull() ? QString() : v.toString());
            b.box->setModified(false);
        }
    }
    // Writes the changed boxes into the current row.
    void UpdateRecord()
    {
        const bool row = Recordset && !Recordset->Eof() && !Recordset->Bof();
        if (!row) return;
        bool changed = false;
        for (const Binding& b : bound) changed = changed || b.box->isModified();
        if (!changed) return;
        try {
            Recordset->Edit();
            for (const Binding& b : bound)
                if (b.box->isModified())
                    Recordset->setField(b.field, b.box->text().isEmpty() ? QVariant() : QVariant(b.box->text()));
            Recordset->Update();
        } catch (...) {
            if (Recordset->EditMode() != platform::RecordView::dbEditNone) Recordset->CancelUpdate();
            throw;
        }
        for (const Binding& b : bound) b.box->setModified(false);
    }
};

struct frmMain::Views {
    BoundView datRavelkin;
    BoundView datStudentSubject;
    BoundView datStudents;
};

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), views_(std::make_unique<Views>())
{
    setupUi(this);
    cmbStudentID->hide();
    cmbLastNames->setInsertPolicy(QComboBox::NoInsert);
    mnuFile->setSeparatorsCollapsible(false);
    PlaceUnderHeaders();

    views_->datRavelkin.bound = {{txtAge, R::Age}, {txtGrade, R::Grade}, {txtTeacher, R::HomeroomTeacher}};
    views_->datStudentSubject.bound = {{Text1, S::CurrentLevel}, {Text2, S::CurrentScore}, {Text3, S::HighScore},
                                       {Text4, S::CurrentPosition}, {Text5, S::PreviousLevel}};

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
    const auto placeUnder = [](QLabel* header, const QString& word, QWidget* box) {
        const int at = header->text().indexOf(word);
        if (at < 0) return;
        const int x = header->x() + QFontMetrics(header->font()).horizontalAdvance(header->text().left(at));
        box->move(x, box->y());
    };
    placeUnder(lblAge, QStringLiteral("Age"), txtAge);
    placeUnder(lblAge, QStringLiteral("Grade"), txtGrade);
    placeUnder(lblAge, QStringLiteral("Teacher"), txtTeacher);
    cmbLastNames->resize(txtAge->x() - 8 - cmbLastNames->x(), cmbLastNames->height());
    txtTeacher->resize(Shape2->geometry().right() - 8 - txtTeacher->x(), txtTeacher->height());
    placeUnder(Label2, QStringLiteral("[High Score]"), Text3);
    placeUnder(Label2, QStringLiteral("[position]"), Text4);
    placeUnder(Label2, QStringLiteral("[Previous Level]"), Text5);
}

void frmMain::Form_Load()
{
    loaded_ = true;
    LoadListBox();
}

void frmMain::LoadListBox()
{
    platform::HandlerEdge([&] {
        BoundView& v = views_->datRavelkin;
        v.RecordSource = QStringLiteral("SELECT * FROM ravelkin ORDER BY LastName, FirstName");
        v.Parameters.clear();
        v.Refresh();
        cmbLastNames->clear();
        cmbStudentID->clear();
        platform::RecordView& rs = *v.Recordset;
        while (!rs.Eof()) {
            const QVariant first = rs.field(R::FirstName), last = rs.field(R::LastName);
            cmbLastNames->addItem((first.isNull() ? QString() : first.toString()) + QLatin1Char(' ') +
                                  (last.isNull() ? QString() : last.toString()));
            cmbStudentID->addItem(rs.field(R::StudentID).toString());
            rs.MoveNext();
        }
        shownItem_ = -1;
        // The first student of the sorted list shows first; with none, the
        // boxes and the grid stay empty.
        if (cmbLastNames->count() > 0) {
            cmbLastNames->setCurrentIndex(0);
            cmbLastNames_Click();
        } else {
            cmbLastNames->setCurrentIndex(-1);
            for (BoundView* b : {&views_->datRavelkin, &views_->datStudentSubject}) {
                b->Recordset.reset();
                b->UpdateControls();
            }
            DBGrid1->setRecordView(nullptr);
        }
    });
}

// Writes a typed position into the shown progress row. A refusal is shown
// with the database's message, and the typed text stays for mending.
bool frmMain::SavePosition()
{
    return platform::HandlerEdge([&] { views_->datStudentSubject.UpdateRecord(); });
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
        BoundView& profile = views_->datRavelkin;
        profile.RecordSource = QStringLiteral("SELECT * FROM ravelkin WHERE studentid = ?");
        profile.Parameters = {id};
        profile.Refresh();
        profile.UpdateControls();

        BoundView& results = views_->datStudents;
        results.RecordSource = QStringLiteral("SELECT * FROM Studentresults WHERE studentid = ? ORDER BY Data1");
        results.Parameters = {id};
        DBGrid1->setRecordView(nullptr);
        results.Refresh();
        while (!results.Recordset->Eof()) results.Recordset->MoveNext();
        DBGrid1->setRecordView(results.Recordset.get());

        BoundView& state = views_->datStudentSubject;
        state.RecordSource = QStringLiteral("SELECT * FROM Studentsubject WHERE studentid = ?");
        state.Parameters = {id};
        state.Refresh();
        state.UpdateControls();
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

void frmMain::mnuUsers_Click() {}
void frmMain::mnuStudents_Click() {}
void frmMain::mnuCreateList_Click() {}
void frmMain::mnuWords_Click() {}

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
    DBGrid1->resize(std::max(room.width() - DBGrid1->x() - 8, 600), std::max(room.height() - DBGrid1->y() - 8, 200));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}
