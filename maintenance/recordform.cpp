#include "maintenance/recordform.h"

#include "lesson/data/schema.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/textlimit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>


using platform::DataControl;
using platform::DbError;
using platform::MsgBox;
using platform::RecordView;

namespace {

QPushButton* makeButton(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

RecordForm::RecordForm(const RecordFormValues& values, QWidget* parent) : QDialog(parent), values_(values)
{
    setWindowTitle(QString::fromUtf8(values.caption));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    fraOutside = new QGroupBox(this);
    fraOutside->setObjectName(QStringLiteral("fraOutside"));
    fraInside = new QGroupBox(QString::fromUtf8(values.innerFrame), fraOutside);
    fraInside->setObjectName(QStringLiteral("fraInside"));
    dat_ = new DataControl(fraOutside);
    dat_->setObjectName(QString::fromLatin1(values.dataView));
    cmdAdd = makeButton(values.addCaption, "cmdAdd", fraOutside);
    cmdUpdate = makeButton("&Update", "cmdUpdate", fraOutside);
    cmdDelete = makeButton("&Delete", "cmdDelete", fraOutside);
    cmdCancel = makeButton("&Cancel", "cmdCancel", fraOutside);
    cmdExit = makeButton(values.exitCaption, "cmdExit", this);

    auto* outside = new QHBoxLayout(fraOutside);
    buttons_ = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete, cmdCancel}) buttons_->addWidget(b);
    buttons_->addStretch(1);
    auto* record = new QVBoxLayout;
    record->addWidget(fraInside, 1);
    record->addWidget(dat_);
    outside->addLayout(buttons_);
    outside->addLayout(record, 1);
    new QVBoxLayout(fraInside);

    auto* window = new QVBoxLayout(this);
    top_ = new QVBoxLayout;
    side_ = new QVBoxLayout;
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraOutside, 1);
    middle->addLayout(side_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExit);
    window->addLayout(top_);
    window->addLayout(middle, 1);
    window->addLayout(bottom);

    connect(cmdAdd, &QPushButton::clicked, this, &RecordForm::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &RecordForm::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &RecordForm::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &RecordForm::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &RecordForm::cmdExit_Click);
    // Esc presses Exit, with Exit's own refusal, before any box's key
    // handler sees the key.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdExit, &QPushButton::click);
    connect(dat_, &DataControl::Validate, this, &RecordForm::data_Validate);
    connect(dat_, &DataControl::Reposition, this, [this] { data_Reposition(); });
    // A row that the file refuses as the program closes by itself stays
    // unsaved; standard error says so, since no box can.
    connect(dat_, &DataControl::Error, this, [this](const DbError& e, bool& handled) {
        if (!platform::MsgBoxesUnattended()) return;
        logDropped(e.description());
        handled = true;
    });

    // Shared use, a query-type view on the whole table that may be written.
    dat_->setDatabaseName(QString::fromUtf8(values.database), platform::Database::ReadWrite,
                          data::TablesOf(QString::fromUtf8(values.database)));
    dat_->setRecordSource(QString::fromUtf8(values.table));
}

RecordForm::~RecordForm() = default;

void RecordForm::setInside(QWidget* boxes)
{
    boxes->setParent(fraInside);
    fraInside->layout()->addWidget(boxes);
    platform::CountLimitsInCharacters(boxes);
}

void RecordForm::openView() { dat_->Refresh(); }

void RecordForm::setFocusOrder(const QList<QWidget*>& boxes, const QList<QWidget*>& afterButtons)
{
    QList<QWidget*> order = boxes;
    order << cmdAdd << cmdUpdate << cmdDelete << cmdCancel;
    order << afterButtons;
    order << cmdExit;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    firstFocus_ = order.first();
}

// --- handlers -----------------------------------------------------------

void RecordForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    if (firstFocus_) firstFocus_->setFocus(Qt::TabFocusReason);
    Form_Activate();
}

void RecordForm::Form_Activate()
{
    // After this the record count covers every row.
    platform::HandlerEdge([this] {
        dat_->MoveLast();
        dat_->MoveFirst();
    });
}

void RecordForm::showPosition()
{
    const RecordView* rv = dat_->Recordset();
    if (!rv) return;
    dat_->setCaption(QString::fromUtf8(values_.positionPrefix) + QString::number(rv->AbsolutePosition() + 1)
                     + QStringLiteral(" of ") + QString::number(rv->RecordCount()));
}

void RecordForm::data_Reposition() { showPosition(); }

// The one place where the window's checks are made. The view raises it
// before every write of the bound boxes: Update, and every leave of the row
// (the arrows, a re-run of its query, the window's closing by Exit, Esc or
// the close box), and Add raises it through Update. A row being added or
// edited is always checked; the shown row only when its boxes changed, since
// nothing is written otherwise.
void RecordForm::data_Validate(int& action, bool& save)
{
    if (dat_->EditMode() == RecordView::dbEditNone && !save) return;
    for (const RecordCheck& check : checks_) {
        if (check.passes()) continue;
        if (action == DataControl::ActionClose && platform::MsgBoxesUnattended()) {
            // The program is closing by itself and nobody can mend the row:
            // it is dropped, so that the window closes, and standard error
            // names it.
            logDropped(check.message);
            save = false;
            return;
        }
        MsgBox(check.message, platform::vbOKOnly);
        check.box->setFocus();
        action = DataControl::ActionCancel;
        return;
    }
}

QString RecordForm::rowName() const
{
    if (!keyBox_) return {};
    QString key = keyBox_->text();
    if (dat_->EditMode() != RecordView::dbEditAdd) {
        // The row as stored, whatever was typed over its key.
        try {
            key = dat_->Recordset()->field(keyField_).toString();
        } catch (const platform::Failure&) {
        }
    }
    return keyField_ + QStringLiteral(" \"") + key + QLatin1Char('"');
}

void RecordForm::logDropped(const QString& why) const
{
    const QString what = dat_->EditMode() == RecordView::dbEditAdd
                             ? QStringLiteral("dropped the new row %1").arg(rowName())
                             : QStringLiteral("dropped the changes typed into the row %1").arg(rowName());
    platform::WriteStandardErrorLine(windowTitle() + QStringLiteral(": ") + what + QStringLiteral(": ") +
                                     why.simplified());
}

void RecordForm::cmdAdd_Click()
{
    if (dat_->EditMode() != RecordView::dbEditNone) {
        MsgBox(QStringLiteral("Please finish your updates before adding a new record"), platform::vbOKOnly);
        return;
    }
    platform::HandlerEdge([this] {
        RecordView* rv = dat_->Recordset();
        // Changes typed into the shown row are saved first, checked as every
        // write is. A refused check leaves the row as stored and the boxes as
        // typed, for mending, and no new row begins.
        if (!rv->Bof() && !rv->Eof() && dat_->DataChanged()) {
            dat_->Edit();
            if (!dat_->Update()) {
                rv->CancelUpdate();
                return;
            }
        }
        dat_->AddNew();
        if (addFocus_) addFocus_->setFocus();
        afterAdd();
    });
}

void RecordForm::cmdUpdate_Click()
{
    platform::HandlerEdge([this] {
        if (dat_->EditMode() != RecordView::dbEditAdd) dat_->Edit();
        dat_->Update();  // a refused or failed save keeps the row being added or edited
    });
}

void RecordForm::cmdDelete_Click()
{
    if (dat_->EditMode() != RecordView::dbEditNone) {
        MsgBox(QStringLiteral("If you're currently adding a record, please use the Cancel button to cancel the addition"),
               platform::vbOKOnly);
        return;
    }
    // Only a Yes deletes: a box closed unanswered says No.
    if (MsgBox(QString::fromUtf8(values_.deleteQuestion), platform::vbYesNo, QString::fromUtf8(values_.deleteTitle))
        != platform::vbYes)
        return;
    // Each step's failure is shown and the next step runs, except a delete
    // refused because other rows still need this one.
    int refused = 0;
    auto step = [&refused](const std::function<void()>& body) {
        try {
            body();
        } catch (const platform::Failure& e) {
            refused = e.number();
            MsgBox(e.description(), platform::vbOKOnly);
        }
    };
    step([this] { dat_->Delete(); });
    if (refused == DbError::kRelatedRecordsExist) return;
    step([this] { dat_->MoveNext(); });
    step([this] {
        if (dat_->Recordset()->Eof()) dat_->MovePrevious();
    });
}

void RecordForm::cmdCancel_Click()
{
    platform::HandlerEdge([this] {
        if (dat_->EditMode() == RecordView::dbEditNone) dat_->UpdateControls();
        else dat_->CancelUpdate();
    });
}

void RecordForm::cmdExit_Click()
{
    if (dat_->EditMode() != RecordView::dbEditNone) {
        MsgBox(QStringLiteral("Please finish your updates before closing the form"), platform::vbOKOnly);
        return;
    }
    close();
}
