/*
 * Lets staff put together a list of words and store it for one student or for every student. The
 * constructor opens the databases, the first show fills the master list and the student boxes, and
 * choosing a student loads that student's stored words into lstPersonal. Edits there stay on
 * screen until a store command writes them; the store and delete commands each run in one
 * transaction. studentListIndex_ ties the steps together: it picks the same row in the name and ID
 * boxes, and -1 means nobody is chosen.
 */
#include "maintenance/frmAssignList.h"

#include "lesson/data/schema.h"
#include "platform/failure.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

using platform::Database;
using platform::DbError;
using platform::RecordView;

namespace {

QString F(const char* name) { return QString::fromLatin1(name); }

// The row a list box has selected, or -1.
int ListIndex(const QListWidget* list)
{
    // A list can have a current item that is not selected, so both are checked before a row counts
    // as chosen.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

// Drops the current item as well as the highlight, since Qt keeps them apart. ListIndex then gives
// -1 until a row is picked again.
void ClearSelection(QListWidget* list)
{
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

// Builds the error without throwing it; callers write "throw NotOpen()" where a database or view
// they need is empty.
DbError NotOpen()
{
    return DbError(91, QStringLiteral("Object variable or With block variable not set"));
}

}  // namespace

// Gives the menu text for rules 1 to 7, and an empty string for any other number.
QString frmAssignList::FilterCaption(int rule)
{
    switch (rule) {
    case 1: return QStringLiteral("1 - Short vowel sound");
    case 2: return QStringLiteral("2 - hard C versus /K/ as in /cat/");
    case 3: return QStringLiteral("3 - Improper use of  ED and ING suffix");
    case 4: return QStringLiteral("4 - Silent E at the end to make long vowel sound. like bike.");
    case 5: return QStringLiteral("5 - letter confusion P vs Q,  D vs B, p vs b");
    // The ellipsis is added by code point, so the caption does not depend on the encoding of the
    // source file.
    case 6: return QStringLiteral("6 - I before E except after C or ") + QChar(0x2026);
    case 7: return QStringLiteral("7 - SH sound as in Shout");
    default: return QString();
    }
}

frmAssignList::frmAssignList(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    // CustomizeWindowHint turns off the default title bar buttons, leaving the title and the close
    // button named here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(size());
    setModal(true);

    menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, width(), 26);
    mnuFilter = menuBar->addMenu(QStringLiteral("Filter"));
    mnuShowOnly = mnuFilter->addMenu(QStringLiteral("Show Only words for Rule"));
    for (int rule = 1; rule <= 7; ++rule) {
        QAction* item = mnuShowOnly->addAction(FilterCaption(rule));
        item->setObjectName(QStringLiteral("mnu0%1").arg(rule));
        // Rules count from 1 and the array from 0: rule 7 sits in slot 6.
        mnuRule[size_t(rule - 1)] = item;
        connect(item, &QAction::triggered, this,
                [this, rule] { platform::HandlerEdge([this, rule] { GetFilterWords(short(rule)); }); });
    }

    // The student box is chosen from its list; typing into it chooses nobody
    // and loads nothing. The box itself would choose the student whose name
    // was typed once the typing ends (Enter, or the focus leaving), and throw
    // the working list away: that is cut off.
    cmbStudentName->setCompleter(nullptr);
    QObject::disconnect(cmbStudentName->lineEdit(), &QLineEdit::returnPressed, cmbStudentName, nullptr);
    QObject::disconnect(cmbStudentName->lineEdit(), &QLineEdit::editingFinished, cmbStudentName, nullptr);
    // activated comes from the user's choice, not from setCurrentIndex, so Form_Activate has to
    // set the index and call the click handler itself. It also comes when the same student is
    // chosen again, which reloads the stored list over unsaved edits.
    connect(cmbStudentName, &QComboBox::activated, this, [this](int index) {
        studentListIndex_ = index;
        platform::HandlerEdge([this] { cmbStudentName_Click(); });
    });
    // textEdited fires for typing but not for text set by code, so choosing a student from the
    // list does not reset the index to -1.
    connect(cmbStudentName->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbStudentName_Change(); });

    // Connects a button to a member function through HandlerEdge, so each button's handler runs
    // inside the same wrapper as the menu and double-click handlers.
    auto on = [this](QPushButton* button, void (frmAssignList::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { platform::HandlerEdge([this, handler] { (this->*handler)(); }); });
    };
    on(cmdPersonal, &frmAssignList::cmdPersonal_Click);
    on(cmdRemovePersonal, &frmAssignList::cmdRemovePersonal_Click);
    on(Command1, &frmAssignList::Command1_Click);
    on(Command2, &frmAssignList::Command2_Click);
    on(Command4, &frmAssignList::Command4_Click);
    on(Command3, &frmAssignList::Command3_Click);
    on(cmdExit, &frmAssignList::cmdExit_Click);
    // Every item of the master list is one line of text: the view need not
    // measure ten thousand of them to lay itself out.
    lstAvailable->setUniformItemSizes(true);
    lstPersonal->setUniformItemSizes(true);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this,
            [this] { platform::HandlerEdge([this] { lstAvailable_DblClick(); }); });
    connect(lstPersonal, &QListWidget::itemDoubleClicked, this,
            [this] { platform::HandlerEdge([this] { lstPersonal_DblClick(); }); });

    // The data views open as the window loads. Only the personal-list view
    // reports a failure; the opening steps then skip what they cannot do.
    platform::ResumeNext({
        [this] {
            wordsDb_ = Database::open(F(data::kWordDatabase), Database::ReadOnly, data::WordDatabaseTables());
            Data1 = RecordView::openDynaset(
                wordsDb_, QStringLiteral("SELECT word FROM words WHERE usable <> 0 ORDER BY word"), {}, true);
        },
        [this] {
            try {
                mainDb_ = Database::open(F(data::kMainDatabase), Database::ReadWrite, data::MainDatabaseTables());
                datPersonalList = RecordView::openTable(mainDb_, F(data::StudentsPersonalList::kTable));
            } catch (const DbError& e) {
                // Passed by reference, so the handler could change it to hold back the plain
                // message below. It leaves the value as set here, so that message follows its own.
                int response = vbDataErrDisplay;
                datPersonalList_Error(e, response);
                if (response == vbDataErrDisplay) platform::MsgBox(e.description(), platform::vbOKOnly);
                // Thrown on so that the step still counts as failed. If the database did not open,
                // mainDb_ is empty and the next two steps get NotOpen from MainDb(); if only the
                // table failed, they can still open their views.
                throw;
            }
        },
        [this] { datRavelkin = RecordView::openTable(MainDb(), F(data::Ravelkin::kTable)); },
        [this] { DatStudentInfo = RecordView::openTable(MainDb(), F(data::StudentSubject::kTable)); },
    });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmAssignList::~frmAssignList() { CloseViews(); }

// Releases the views before the databases they were opened on. Resetting an empty pointer does
// nothing, so the destructor can call this again after Form_QueryUnload.
void frmAssignList::CloseViews()
{
    Data1.reset();
    datRavelkin.reset();
    datPersonalList.reset();
    DatStudentInfo.reset();
    wordsDb_.reset();
    mainDb_.reset();
}

// Throws instead of returning null, so callers can use the result at once. Code that must test for
// a missing database looks at mainDb_ directly.
std::shared_ptr<Database> frmAssignList::MainDb() const
{
    if (!mainDb_) throw NotOpen();
    return mainDb_;
}

void frmAssignList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Modal: it becomes active once per opening.
    if (activated_) return;
    // Set before the filling starts, because Form_Activate appends to the student boxes without
    // clearing them: a second run would list each student twice.
    activated_ = true;
    Form_Activate();
    lstAvailable->setFocus();
}

void frmAssignList::Form_Activate()
{
    platform::ResumeNext({
        [this] {
            // Data1 is still empty if the constructor could not open the word database.
            if (!Data1) throw NotOpen();
            FillMasterList();
        },
        [this] {
            datRavelkin = RecordView::openDynaset(
                MainDb(), QStringLiteral("SELECT * FROM Ravelkin ORDER BY FirstName, LastName"));
            while (!datRavelkin->Eof()) {
                // The name and the ID are added as a pair, so row i of both boxes is the same
                // student. SelectedStudentID relies on this; sorting or filtering just one box
                // would store lists under the wrong student.
                cmbStudentName->addItem(datRavelkin->field(F(data::Ravelkin::FirstName)).toString() +
                                        QLatin1Char(' ') +
                                        datRavelkin->field(F(data::Ravelkin::LastName)).toString());
                cmbStudentID->addItem(QString::number(datRavelkin->field(F(data::Ravelkin::StudentID)).toInt()));
                datRavelkin->MoveNext();
            }
            // Reached only after the last row. A failure halfway leaves it false, and the commands
            // that act on every student then refuse to run.
            studentsRead_ = true;
        },
        [this] {
            if (cmbStudentName->count() == 0) {
                cmbStudentName->setCurrentIndex(-1);
                return;
            }
            // Setting the box from code does not emit activated, so the index and the loading of
            // the first student's words are handled here.
            cmbStudentName->setCurrentIndex(0);
            studentListIndex_ = 0;
            cmbStudentName_Click();
        },
        [this] {
            if (lstPersonal->count() > 0) lstPersonal->setCurrentRow(0);
        },
        [this] {
            // The window's own connection, through which every list is written.
            if (!mainDb_) mainDb_ = Database::open(F(data::kMainDatabase), Database::ReadWrite, data::MainDatabaseTables());
        },
    });
}

// Reads the ID from the row of cmbStudentID that matches the chosen name. Callers check for -1
// first: that row has no text, which would turn into ID 0. IDs must fit in a short.
short frmAssignList::SelectedStudentID() const
{
    return short(cmbStudentID->itemText(studentListIndex_).toInt());
}

// Replaces the working list with the chosen student's stored words; edits not yet stored are lost.
void frmAssignList::cmbStudentName_Click()
{
    if (studentListIndex_ < 0 || studentListIndex_ >= cmbStudentName->count()) return;
    lstPersonal->clear();
    cmbStudentID->setCurrentIndex(studentListIndex_);
    const short id = SelectedStudentID();
    datPersonalList = RecordView::openDynaset(
        MainDb(), QStringLiteral("SELECT * FROM StudentsPersonalList WHERE StudentID = ?"), {int(id)});
    int rows = 0;
    while (!datPersonalList->Eof()) {
        // The query sets no order, so each word is put in its sorted place as it arrives.
        AddPersonalSorted(datPersonalList->field(F(data::StudentsPersonalList::word)).toString());
        ++rows;
        datPersonalList->MoveNext();
    }
    txtTotalStudentWords->setText(QString::number(rows));
}

// Leaves the words on screen: only the link to a student is dropped.
void frmAssignList::cmbStudentName_Change()
{
    // The typed text names nobody: the selected-student buttons do nothing
    // until a student is chosen from the list again.
    studentListIndex_ = -1;
}

void frmAssignList::AddPersonalSorted(const QString& word)
{
    // Ascending without regard to letter case; an entry equal but for case
    // goes after those already there.
    int at = lstPersonal->count();
    // Stops at the first entry greater than the word. With apple, Bat, cat, adding "bat" stops at
    // cat and gives apple, Bat, bat, cat; when nothing is greater, the word goes last. This needs
    // a list already in order, so every insertion has to come through here.
    for (int i = 0; i < lstPersonal->count(); ++i)
        if (QString::compare(lstPersonal->item(i)->text(), word, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    lstPersonal->insertItem(at, word);
}

void frmAssignList::cmdPersonal_Click()
{
    const int row = ListIndex(lstAvailable);
    if (row < 0) return;
    const QString word = lstAvailable->item(row)->text();
    const int n = lstPersonal->count();
    // Compares with the last entry only, case included. With cat, dog in the list, dog is not
    // added again but cat is; StoreListFor drops exact repeats standing side by side.
    if (n > 0 && lstPersonal->item(n - 1)->text() == word) return;
    AddPersonalSorted(word);
    lstPersonal->setFocus();
}

// Adds the word without the button's check against the last entry, and leaves the focus where it
// is.
void frmAssignList::lstAvailable_DblClick()
{
    const int row = ListIndex(lstAvailable);
    if (row < 0) return;
    AddPersonalSorted(lstAvailable->item(row)->text());
}

void frmAssignList::cmdRemovePersonal_Click()
{
    const int row = ListIndex(lstPersonal);
    if (row < 0) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstPersonal->takeItem(row);
    // Without this Qt would make a neighbouring row current, and a second click could remove a
    // word nobody picked.
    ClearSelection(lstPersonal);
}

void frmAssignList::lstPersonal_DblClick() { cmdRemovePersonal_Click(); }

// Adds one row through the caller's open view and tells by its result whether it was written. It
// does not throw for a failed row, so the caller decides whether to go on.
bool frmAssignList::AddListToStudents(const QString& word, short studentid, RecordView& rs)
{
    static const QString wordField = F(data::StudentsPersonalList::word);
    static const QString idField = F(data::StudentsPersonalList::StudentID);
    try {
        rs.AddNew();
        rs.setField(wordField, word);
        rs.setField(idField, int(studentid));
        rs.Update();
        return true;
    } catch (const std::exception&) {
        // That row is left out without a message.
        try {
            // A half-made new row is dropped so that the next AddNew starts afresh. Cancelling may
            // fail too, and that is swallowed so the caller still gets false.
            if (rs.EditMode() != RecordView::dbEditNone) rs.CancelUpdate();
        } catch (const std::exception&) {
        }
        return false;
    }
}

// Writes the working list for one student, dropping side-by-side repeats from the screen as it
// goes. Callers run it inside WriteAtomically, which has already made sure that mainDb_, used
// directly below, is set.
void frmAssignList::StoreListFor(short studentid, RecordView& rs)
{
    QString kept;
    bool anyKept = false;
    // The index moves on only when an entry is kept. With cat, cat, dog, removing row 1 brings dog
    // into row 1, which is looked at next.
    for (int i = 0; i < lstPersonal->count();) {
        const QString entry = lstPersonal->item(i)->text();
        // The comparison is exact, so "Cat" and "cat" are both stored. anyKept keeps the first
        // entry from being compared with a word that was never set.
        if (anyKept && entry == kept) {
            delete lstPersonal->takeItem(i);
            continue;
        }
        kept = entry;
        anyKept = true;
        // A failure that ended the transaction itself (a full disk) stops
        // the action: later rows would otherwise land one by one.
        if (!AddListToStudents(entry, studentid, rs) && !platform::InTransactionNow(*mainDb_))
            throw DbError(DbError::kEngineError, QStringLiteral("The list could not be stored."));
        ++i;
    }
}

// Sets the student's CurrentPosition in the spelling subject back to 0 once the list has been
// replaced. A student without a spelling row is left as is; none is created.
void frmAssignList::UpdateStudentInfo(short studentid)
{
    if (!DatStudentInfo) throw NotOpen();
    // The index is chosen before Seek, whose values follow its key order: subject, then student.
    DatStudentInfo->setIndex(F(data::kIndexPrimaryKey));
    DatStudentInfo->Seek(QStringLiteral("="), {F(data::kSubjectSpelling), int(studentid)});
    if (DatStudentInfo->NoMatch()) return;
    DatStudentInfo->Edit();
    DatStudentInfo->setField(F(data::StudentSubject::CurrentPosition), 0);
    DatStudentInfo->Update();
}

// The word "all" deletes every student's list; any other text means the chosen student, and
// nothing happens when nobody is chosen.
void frmAssignList::DeletePersonalList(const QString& which)
{
    // One statement: a failure deletes nothing, and every list of a whole
    // school goes at once rather than row by row.
    if (which == QLatin1String("all")) {
        MainDb()->Execute(QStringLiteral("DELETE FROM StudentsPersonalList"));
    } else {
        if (studentListIndex_ < 0) return;
        MainDb()->Execute(QStringLiteral("DELETE FROM StudentsPersonalList WHERE StudentID = ?"),
                          {int(SelectedStudentID())});
    }
}

// Runs the body in one transaction and adds to any error text that nothing was changed. The error
// is thrown on, so whatever the caller does after this call, such as clearing the screen list,
// happens only on success.
void frmAssignList::WriteAtomically(const std::function<void()>& body)
{
    // Rolled back on a failure: the message tells the staff so.
    static const QString nothing = QStringLiteral("\n\nNothing was changed.");
    try {
        // MainDb() is called inside the try, so a missing database is reported with the same added
        // text.
        platform::InTransaction(MainDb(), body);
    } catch (const platform::Failure& f) {
        // Caught first so that the failure keeps its own number; other exceptions get
        // kEngineError.
        throw DbError(f.number(), f.description() + nothing);
    } catch (const std::exception& e) {
        throw DbError(DbError::kEngineError, QString::fromUtf8(e.what()) + nothing);
    }
}

// Tells whether the student boxes were filled to the end, and shows a message if not. A table read
// without error but holding no students counts as read.
bool frmAssignList::StudentsRead() const
{
    if (studentsRead_) return true;
    platform::MsgBox(QStringLiteral("The students could not be read when this window opened, so no list was "
                                    "changed. Close the window and open it again."),
                     platform::vbOKOnly | platform::vbExclamation);
    return false;
}

// Stores the working list for the chosen student. An empty list is not stored, so removing every
// word on screen and clicking here leaves the stored list alone; Command4 is the way to delete it.
void frmAssignList::Command1_Click()
{
    if (lstPersonal->count() == 0 || studentListIndex_ < 0) return;
    const short id = SelectedStudentID();
    WriteAtomically([&] {
        // The old rows go first, or the new words would be added beside them. Being in the same
        // transaction, they come back if storing fails.
        DeletePersonalList(QString());
        auto rs = RecordView::openDynaset(MainDb(), QStringLiteral("SELECT * FROM studentspersonallist"));
        StoreListFor(id, *rs);
        rs.reset();
        UpdateStudentInfo(id);
    });
}

// Gives every student the list now on screen. Unlike Command1 it accepts an empty list: the stored
// lists are then deleted and nothing takes their place.
void frmAssignList::Command2_Click()
{
    // Every list is deleted first: not when the box names nobody because it
    // could not be filled.
    if (!StudentsRead()) return;
    WriteAtomically([&] {
        DeletePersonalList(QStringLiteral("all"));
        auto rs = RecordView::openDynaset(MainDb(), QStringLiteral("SELECT * FROM studentspersonallist"));
        for (int i = 0; i < cmbStudentID->count(); ++i) {
            const short id = short(cmbStudentID->itemText(i).toInt());
            StoreListFor(id, *rs);
            UpdateStudentInfo(id);
        }
    });
}

// Deletes the chosen student's stored list, then clears the screen. CurrentPosition is not
// touched.
void frmAssignList::Command4_Click()
{
    if (studentListIndex_ < 0) return;
    WriteAtomically([&] { DeletePersonalList(QString()); });
    lstPersonal->clear();
}

void frmAssignList::Command3_Click()
{
    if (!StudentsRead()) return;
    WriteAtomically([&] { DeletePersonalList(QStringLiteral("all")); });
    // Comes after the transaction, so a failed delete leaves the words on screen.
    lstPersonal->clear();
}

void frmAssignList::GetFilterWords(short iRule)
{
    // Tries again here if the word database did not open with the window.
    if (!wordsDb_) wordsDb_ = Database::open(F(data::kWordDatabase), Database::ReadOnly, data::WordDatabaseTables());
    // The one rule number is bound to all three columns, so a word with rule1 = 2 and rule3 = 5 is
    // listed under both rule 2 and rule 5.
    Data1 = RecordView::openDynaset(
        wordsDb_,
        QStringLiteral("SELECT * FROM words WHERE usable <> 0 AND (rule1 = ? OR rule2 = ? OR rule3 = ?) ORDER BY word"),
        {int(iRule), int(iRule), int(iRule)}, true);
    // A rule without words leaves the earlier master list and its total on screen.
    if (Data1->Eof()) return;
    FillMasterList();
}

// Reads Data1 from its current row to the end, so each call needs a freshly opened view; a second
// call on the same one would list nothing.
void frmAssignList::FillMasterList()
{
    // Walked first, then listed in one insertion: ten thousand words make
    // the list's model and view change once, not at every word.
    QStringList words;
    while (!Data1->Eof()) {
        words.append(Data1->field(F(data::words::word)).toString());
        Data1->MoveNext();
    }
    lstAvailable->clear();
    lstAvailable->addItems(words);
    txtTotalMasterWords->setText(QString::number(Data1->RecordCount()));
}

void frmAssignList::datPersonalList_Error(const DbError& error, int& Response)
{
    platform::MsgBox(error.description() + QLatin1Char(' ') + QString::number(Response), platform::vbOKOnly,
                     QStringLiteral("Fendaloy"));
}

void frmAssignList::cmdExit_Click() { Form_QueryUnload(); }

// Qt calls this when the dialog's close box is used, so that way out goes through the same steps
// as the Exit button.
void frmAssignList::reject() { Form_QueryUnload(); }

void frmAssignList::keyPressEvent(QKeyEvent* event)
{
    // Exit is the cancel button: Esc clicks it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button, rather than calling its handler, keeps the HandlerEdge wrapper
        // around it.
        cmdExit->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The common way out: ends the modal dialog, brings the parent window to the front, then releases
// the views and databases.
void frmAssignList::Form_QueryUnload()
{
    // Closing can be asked for again while it is under way. Nothing here resets the flag, so one
    // window object serves one opening.
    if (unloading_) return;
    unloading_ = true;
    platform::ResumeNext({
        [this] { done(QDialog::Rejected); },
        [this] {
            if (QWidget* main = parentWidget()) {
                main->show();
                main->raise();
                main->activateWindow();
            }
        },
        [this] { CloseViews(); },
    });
}
