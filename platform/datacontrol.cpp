/*
 * Steps through the rows of a RecordView and keeps bound widgets matched to the current row. A
 * binding pairs a function that shows a field with one that reads the widget, and remembers the
 * text read just after showing; a different text later means the user changed it. Before a move,
 * refresh or close, leave emits Validate and stores the changes; afterwards arrive refills the
 * widgets and emits Reposition. Refresh has to create the view before AddNew, Edit, Update,
 * CancelUpdate or Delete is called.
 */
#include "platform/datacontrol.h"

#include "platform/msgbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <cmath>

namespace platform {

namespace {

// The row being shown is gone or was never there: the widgets show nothing.
bool isNoRow(const DbError& e)
{
    // Other database errors are not covered here, and the callers pass them on.
    return e.number() == DbError::kNoCurrentRecord || e.number() == DbError::kRecordDeleted;
}

}  // namespace

DataControl::DataControl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    static const Qt::ArrowType arrows[4] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    static const char* names[4] = {"first", "previous", "next", "last"};
    static const char* marks[4] = {"|<", "<", ">", ">|"};
    // The index is also the button's meaning in arrow(): 0 first, 1 previous, 2 next, 3 last.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        // Clicking an arrow leaves the keyboard focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        if (i == 1 || i == 2) b->setArrowType(arrows[i]);
        else b->setText(QString::fromLatin1(marks[i]));
        b->setAccessibleName(QString::fromLatin1(names[i]));
        connect(b, &QToolButton::clicked, this, [this, i] { arrow(i); });
        buttons_[i] = b;
    }
    caption_ = new QLabel(this);
    // Keeps a caption holding angle brackets from being read as markup.
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::StyledPanel);
    caption_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(buttons_[0]);
    row->addWidget(buttons_[1]);
    row->addWidget(caption_, 1);
    row->addWidget(buttons_[2]);
    row->addWidget(buttons_[3]);
}

DataControl::~DataControl()
{
    if (watched_) watched_->removeEventFilter(this);
}

// --- source ---------------------------------------------------------------

void DataControl::setDatabaseName(const QString& fileName, Database::Mode mode, const QStringList& tables)
{
    dbName_ = fileName;
    dbMode_ = mode;
    dbTables_ = tables;
    // Nothing is opened yet: the next Refresh opens by name because db_ is null. A view already
    // made stays in use until then.
    db_.reset();
}

void DataControl::setDatabase(std::shared_ptr<Database> db)
{
    db_ = std::move(db);
    dbName_.clear();
}

// Takes effect at the next Refresh. The parameters reach query views only; a view opened directly
// on a table does not get them.
void DataControl::setRecordSource(const QString& source, const QVariantList& params)
{
    source_ = source;
    params_ = params;
}

bool DataControl::Refresh()
{
    watchWindow();
    // The old row is settled first, while the old view still exists; a cancelled Validate stops
    // the refresh here.
    if (!leave(ActionRefresh)) return false;
    if (!db_) db_ = Database::open(dbName_, dbMode_, dbTables_);
    const bool readOnly = db_->readOnly();
    const bool isSelect = source_.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
    // The new view is built aside, so if opening it throws, the control keeps its present view and
    // row. A source beginning with "select" is run as it stands; a table name such as Words
    // becomes SELECT * FROM Words unless the table kind is set.
    std::unique_ptr<RecordView> next;
    if (kind_ == RecordView::Table && !isSelect)
        next = RecordView::openTable(db_, source_, readOnly);
    else
        next = RecordView::openDynaset(db_, isSelect ? source_ : QStringLiteral("SELECT * FROM %1").arg(source_),
                                       params_, readOnly);
    rv_ = std::move(next);
    arrive();
    return true;
}

int DataControl::EditMode() const { return rv_ ? rv_->EditMode() : RecordView::dbEditNone; }

void DataControl::setCaption(const QString& caption) { caption_->setText(caption); }
QString DataControl::caption() const { return caption_->text(); }

// --- bindings -------------------------------------------------------------

void DataControl::addBinding(Binding b)
{
    // The functions hold plain pointers to their widgets, so a bound widget must live as long as
    // the control shows or reads rows.
    bindings_.push_back(std::move(b));
}

void DataControl::bind(QLineEdit* box, const QString& field, std::function<QVariant(const QString&)> toField)
{
    Binding b{box, field, [box](const QVariant& v) { box->setText(textOf(v)); },
              [box]() -> QVariant {
                  // An invalid value means "not editable": bindingChanged then reports no change
                  // and the field is not written.
                  if (box->isReadOnly()) return {};
                  return box->text();
              },
              {}, {}, false};
    // The conversion runs only when a changed text is written, not while the user types.
    if (toField) b.toField = [toField](const QVariant& v) { return toField(v.toString()); };
    addBinding(std::move(b));
}

void DataControl::bind(QCheckBox* box, const QString& field)
{
    addBinding({box, field,
                [box](const QVariant& v) {
                    const QString t = textOf(v);
                    // Empty, and so Null, and "0" clear the box; anything else, such as "-1",
                    // checks it. It reads back as 1 or 0, so a Null field left alone counts as
                    // unchanged.
                    box->setChecked(!t.isEmpty() && t != QLatin1String("0"));
                },
                [box]() -> QVariant { return box->isChecked() ? 1 : 0; }, {}, {}, true});
}

void DataControl::bind(QComboBox* list, const QString& field)
{
    addBinding({list, field,
                [list](const QVariant& v) {
                    // This match ignores letter case: a stored "red" selects the item "Red".
                    // Without a match an editable list shows the stored text, and a fixed one
                    // shows no selection.
                    const int i = list->findText(textOf(v), Qt::MatchFixedString);
                    if (i >= 0 || !list->isEditable()) list->setCurrentIndex(i);
                    else list->setEditText(textOf(v));
                },
                [list]() -> QVariant { return list->currentText(); }, {}, {}, false});
}

void DataControl::bind(QListWidget* list, const QString& field)
{
    addBinding({list, field,
                [list](const QVariant& v) {
                    const auto found = list->findItems(textOf(v), Qt::MatchFixedString);
                    // A value not in the list clears the current item, which reads back as an
                    // empty text.
                    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
                },
                [list]() -> QVariant { return list->currentItem() ? list->currentItem()->text() : QString(); },
                {}, {}, false});
}

// Has no read function, so a label is shown but never written back.
void DataControl::bind(QLabel* label, const QString& field)
{
    label->setTextFormat(Qt::PlainText);
    addBinding({label, field, [label](const QVariant& v) { label->setText(textOf(v)); }, {}, {}, {}, false});
}

void DataControl::bind(QWidget* widget, const QString& field, std::function<void(const QVariant&)> show,
                       std::function<QVariant()> read)
{
    addBinding({widget, field, std::move(show), std::move(read), {}, {}, false});
}

// The common form in which shown and present values are compared. Null and empty text both give
// "", so neither counts as a change from the other.
QString DataControl::textOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole numbers lose their fraction, so 3.0 gives "3", while 2.5 goes to the general
        // conversion. Below 1e15 a double holds each whole number exactly and fits qint64.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    }
    return v.toString();
}

bool DataControl::bindingChanged(const Binding& b) const
{
    if (!b.read) return false;
    const QVariant now = b.read();
    if (!now.isValid()) return false;  // a read-only box
    return textOf(now) != b.shown;
}

bool DataControl::DataChanged() const
{
    for (const Binding& b : bindings_)
        if (bindingChanged(b)) return true;
    return false;
}

// The view must already be in edit or add mode. Fields whose widgets did not change are not
// touched.
void DataControl::writeChanged()
{
    for (const Binding& b : bindings_) {
        if (!bindingChanged(b)) continue;
        QVariant value = b.read();
        // An emptied widget stores Null, not an empty text. This comes before toField, so
        // converters are not handed an empty entry.
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) value = QVariant();
        if (b.toField && !value.isNull()) value = b.toField(value);
        rv_->setField(b.field, value);
    }
}

void DataControl::UpdateControls()
{
    const bool adding = rv_ && rv_->EditMode() == RecordView::dbEditAdd;
    // While a row is being added its fields are shown whatever Bof and Eof say, since those may be
    // set when the view has no rows yet.
    const bool none = !rv_ || (!adding && (rv_->Bof() || rv_->Eof()));
    for (Binding& b : bindings_) {
        QVariant v;
        if (!none) {
            try {
                v = rv_->field(b.field);
            } catch (const DbError& e) {
                if (!isNoRow(e)) throw;
            }
        }
        b.show(v);
        // Taken from the widget, not from the field: a list that shows "Red" for a stored "red",
        // or a box that shortens its text, would otherwise look edited at once.
        if (b.read) b.shown = textOf(b.read());
    }
}

// --- leaving and reaching rows -------------------------------------------

bool DataControl::leave(Action action)
{
    if (!rv_) return true;
    bool save = DataChanged();
    int act = action;
    // Handlers may change both arguments: ActionCancel keeps the row, and save decides whether the
    // typed changes are stored. Any other action put in act is not followed, as the step itself is
    // up to the caller.
    emit Validate(act, save);
    if (act == ActionCancel) return false;
    if (rv_->EditMode() != RecordView::dbEditNone) {
        if (!save) {
            rv_->CancelUpdate();
            return true;
        }
        writeChanged();
        rv_->Update();  // a failure keeps the edit, for mending
        return true;
    }
    // No edit is open here, so UpdateRecord opens one itself. It returns early when no widget
    // differs, so a handler that sets save without a change writes nothing.
    if (save && !rv_->Bof() && !rv_->Eof()) UpdateRecord();
    return true;
}

// The widgets are filled before the signal, so its handlers find the new row on display.
void DataControl::arrive()
{
    UpdateControls();
    emit Reposition();
}

// A save that fails throws out of leave before the step is taken, so the view is still on the row
// with the problem. Without a view there is nothing to do, and that counts as success.
bool DataControl::move(Action action, void (RecordView::*step)())
{
    if (!rv_) return true;
    if (!leave(action)) return false;
    (rv_.get()->*step)();
    arrive();
    return true;
}

bool DataControl::MoveFirst() { return move(ActionMoveFirst, &RecordView::MoveFirst); }
bool DataControl::MoveLast() { return move(ActionMoveLast, &RecordView::MoveLast); }
// May run past the last row, and then the widgets go blank. The arrow buttons return to the last
// row instead.
bool DataControl::MoveNext() { return move(ActionMoveNext, &RecordView::MoveNext); }
bool DataControl::MovePrevious() { return move(ActionMovePrevious, &RecordView::MovePrevious); }

// Does not go through leave: no Validate is emitted and the widgets are refilled. A caller who
// wants typed changes kept calls UpdateRecord first.
void DataControl::AddNew()
{
    rv_->AddNew();
    arrive();
}

void DataControl::Edit() { rv_->Edit(); }

bool DataControl::Update()
{
    bool save = true;
    int act = ActionUpdate;
    emit Validate(act, save);
    if (act == ActionCancel) return false;
    if (rv_->EditMode() == RecordView::dbEditNone) {
        rv_->Update();  // "Update without AddNew or Edit"
        return true;
    }
    // Noted now because the update ends the add mode.
    const bool wasAdding = rv_->EditMode() == RecordView::dbEditAdd;
    // With save turned off by a handler the widgets are not read, but values set on the view
    // itself are still stored.
    if (save) writeChanged();
    rv_->Update();
    if (wasAdding) arrive();  // back on the row shown before the new one
    else UpdateControls();
    return true;
}

void DataControl::CancelUpdate()
{
    const bool wasAdding = rv_->EditMode() == RecordView::dbEditAdd;
    rv_->CancelUpdate();
    if (wasAdding) arrive();
    else UpdateControls();
}

// The widgets go on showing the deleted row until a move or UpdateControls refills them.
void DataControl::Delete() { rv_->Delete(); }

// Stores the typed changes without emitting Validate or Reposition. An edit already open is
// finished; otherwise one is opened for this write alone, and only if a widget differs.
void DataControl::UpdateRecord()
{
    if (!rv_) return;
    if (rv_->EditMode() != RecordView::dbEditNone) {
        writeChanged();
        rv_->Update();
        UpdateControls();
        return;
    }
    if (!DataChanged() || rv_->Bof() || rv_->Eof()) return;
    try {
        rv_->Edit();
    } catch (const DbError& e) {
        if (isNoRow(e)) return;  // deleted: nothing to write into
        throw;
    }
    // This edit was opened just above, so a failure has to end it again. In an edit the caller
    // opened, the failure leaves it open.
    try {
        writeChanged();
        rv_->Update();
    } catch (const DbError&) {
        // The widgets keep what was typed; the row stays as stored.
        if (rv_->EditMode() != RecordView::dbEditNone) rv_->CancelUpdate();
        throw;
    }
    UpdateControls();
}

// Saves but does not close the view. A failed save is reported here and becomes false, which the
// event filter uses to keep the window open.
bool DataControl::Close()
{
    try {
        return leave(ActionClose);
    } catch (const DbError& e) {
        report(e);
        return false;
    }
}

// --- what the view does by itself -------------------------------------------

void DataControl::arrow(int which)
{
    if (!rv_) return;
    try {
        switch (which) {
        case 0: MoveFirst(); break;
        case 1:
        case 2:
            // The arrows stay on the rows: before the first is the first,
            // past the last is the last.
            if (!leave(which == 1 ? ActionMovePrevious : ActionMoveNext)) return;
            if (which == 1) {
                rv_->MovePrevious();
                // On an empty view Bof and Eof both hold, and a further move would find no row.
                // Otherwise the position is corrected before arrive, so handlers get one
                // Reposition: pressing next on row 3 of 3 shows row 3 again.
                if (rv_->Bof() && !rv_->Eof()) rv_->MoveFirst();
            } else {
                rv_->MoveNext();
                if (rv_->Eof() && !rv_->Bof()) rv_->MoveLast();
            }
            arrive();
            break;
        default: MoveLast(); break;
        }
    } catch (const DbError& e) {
        report(e);
    }
}

// A handler of Error that sets handled takes over the telling, and no box appears.
void DataControl::report(const DbError& e)
{
    bool handled = false;
    emit Error(e, handled);
    if (!handled) MsgBox(e.description(), vbOKOnly);
}

void DataControl::watchWindow()
{
    QWidget* w = window();
    // Called often, so an unchanged window is left alone. A control without a parent is its own
    // window and is not watched.
    if (w == watched_ || w == this) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = w;
    watched_->installEventFilter(this);
}

bool DataControl::event(QEvent* event)
{
    // The window is not settled at construction: placing the control in a parent changes it, and
    // so does moving an ancestor, which the control notices when it is shown again.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) watchWindow();
    return QWidget::event(event);
}

bool DataControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && event->type() == QEvent::Close) {
        if (!Close()) {
            // Ignoring the event refuses the close, and returning true keeps the window from
            // handling it and accepting after all.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
