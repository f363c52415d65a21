#include "platform/datagrid.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/recordview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Where a view stands, so that reading rows for the screen can leave it
// where it was.
struct Spot {
    int position;
    bool bof;
    bool eof;
};

Spot spotOf(const RecordView& view)
{
    return {view.AbsolutePosition(), view.Bof(), view.Eof()};
}

void returnTo(RecordView& view, const Spot& spot)
{
    if (spot.position >= 0) {
        if (view.AbsolutePosition() != spot.position) view.setAbsolutePosition(spot.position);
    } else if (spot.eof && !spot.bof) {
        view.MoveLast();
        view.MoveNext();
    } else if (spot.bof && !spot.eof) {
        view.MoveFirst();
        view.MovePrevious();
    }
}

QString shownText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Rows read for the screen are kept, up to this many, until the rows change.
constexpr int kCachedRows = 4096;
// Rows read at once for a paint: more than a screen holds.
constexpr int kRowsReadAhead = 64;

}  // namespace

class DataGridModel : public QAbstractTableModel {
public:
    explicit DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    QList<DataGrid::Column> columns;
    RecordView* view = nullptr;
    bool allowUpdate = true;
    bool allowDelete = true;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns.size())
            return columns[section].caption;
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        const QVector<QVariant>* values = rowValues(index.row());
        if (!values || index.column() >= values->size()) return QString();
        return shownText(values->at(index.column()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (allowUpdate && view && !view->readOnly()) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !view) return false;
        const QString typed = value.toString();
        if (typed == data(index, Qt::EditRole).toString()) return true;  // nothing changed
        const QString& field = columns[index.column()].field;
        try {
            view->setAbsolutePosition(index.row());
            view->Edit();
            // An emptied cell holds no value, also in a number field.
            view->setField(field, typed.isEmpty() ? QVariant() : QVariant(typed));
            view->Update();
        } catch (const Failure& f) {
            try {
                if (view->EditMode() != RecordView::dbEditNone) view->CancelUpdate();
            } catch (const Failure&) {
            }
            // The cell goes back to the row as stored.
            cache_.remove(index.row());
            emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
            MsgBox(f.description(), vbOKOnly);
            return false;
        }
        cache_.remove(index.row());
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }

    // Deletes the rows given (positions in the view) as one transaction:
    // all of them, or none when the database refuses one (shown) or the
    // program ends part way.
    bool deleteRows(std::vector<int> positions)
    {
        if (!view) return false;
        std::sort(positions.begin(), positions.end(), std::greater<int>());
        try {
            Transaction all(view->database());
            for (int row : positions) {
                view->setAbsolutePosition(row);
                view->Delete();
            }
            all.commit();
        } catch (const Failure& f) {
            // The view dropped the rows from its list as it went: it reads
            // them again, as the rollback left them.
            try {
                view->Requery();
            } catch (const Failure&) {
            }
            reload();
            MsgBox(f.description(), vbOKOnly);
            return false;
        }
        // Each run of neighbouring rows leaves the grid in one step, the
        // last run first, so that the positions still to come stay right.
        cache_.clear();
        for (size_t i = 0; i < positions.size();) {
            size_t j = i;
            while (j + 1 < positions.size() && positions[j + 1] == positions[j] - 1) ++j;
            beginRemoveRows({}, positions[j], positions[i]);
            rows_ -= int(j - i + 1);
            endRemoveRows();
            i = j + 1;
        }
        return true;
    }

    void reload()
    {
        beginResetModel();
        cache_.clear();
        rows_ = 0;
        if (view) {
            try {
                rows_ = view->RecordCount();
            } catch (const Failure& f) {
                MsgBox(f.description(), vbOKOnly);
            }
        }
        endResetModel();
    }

    void columnsChanged()
    {
        beginResetModel();
        cache_.clear();
        endResetModel();
    }

private:
    // The values of one row, read once and kept; null when it cannot be
    // read (deleted meanwhile by another program, or the view is busy with
    // an edit that a move would drop). The rows after it are read in the
    // same visit to the view, a screenful of them, as a paint asks for them
    // next: each visit checks the file for changes.
    const QVector<QVariant>* rowValues(int row) const
    {
        const auto it = cache_.constFind(row);
        if (it != cache_.constEnd()) return &it.value();
        if (!view || row < 0 || row >= rows_ || view->EditMode() != RecordView::dbEditNone) return nullptr;
        const int last = std::min(rows_, row + kRowsReadAhead) - 1;
        if (cache_.size() + (last - row + 1) > kCachedRows) cache_.clear();
        try {
            const Spot spot = spotOf(*view);
            try {
                view->setAbsolutePosition(row);
                for (int at = row; at <= last; ++at) {
                    if (at > row) view->MoveNext();
                    if (cache_.contains(at)) continue;
                    QVector<QVariant> values(columns.size());
                    for (int c = 0; c < columns.size(); ++c) values[c] = view->field(columns[c].field);
                    cache_.insert(at, values);
                }
            } catch (const Failure&) {
                // The rows read before the one that failed are kept.
            }
            returnTo(*view, spot);
        } catch (const Failure&) {
        }
        const auto read = cache_.constFind(row);
        return read == cache_.constEnd() ? nullptr : &read.value();
    }

    int rows_ = 0;
    mutable QHash<int, QVector<QVariant>> cache_;
};

namespace {

// Draws each cell, and the button into the current cell of the button
// column.
class ButtonDelegate : public QStyledItemDelegate {
public:
    explicit ButtonDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The style draws the cell without its text, and the text of one line
        // is drawn here as the style would: the style lays a text out three
        // times over to place and elide it, which for a screenful of cells
        // takes milliseconds. The focused cell, which the style marks over
        // its text, and a text of more than one line keep theirs.
        const bool ownText = !(cell.state & QStyle::State_HasFocus) && !cell.text.contains(QChar::LineSeparator);
        const QString text = ownText ? std::exchange(cell.text, QString()) : QString();
        grid_->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, grid_);
        if (!text.isEmpty()) drawLine(painter, cell, text);
        if (index != grid_->currentIndex() || index.column() != grid_->buttonColumn()) return;
        QStyleOptionButton button;
        button.rect = grid_->buttonRect();
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
        grid_->style()->drawControl(QStyle::CE_PushButton, &button, painter, grid_);
    }

    bool pressed = false;

private:
    // The text elided to the cell, placed where the style places a line.
    void drawLine(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text) const
    {
        QStyle* style = grid_->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
        const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
        QTextOption shape;
        shape.setWrapMode(QTextOption::ManualWrap);
        shape.setTextDirection(cell.direction);
        shape.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
        QTextLayout layout(text, cell.font);
        layout.setTextOption(shape);
        QTextLine line;
        const auto layOut = [&] {
            layout.beginLayout();
            line = layout.createLine();
            line.setLineWidth(box.width());
            layout.endLayout();
        };
        layOut();
        // Most texts fit; one that does not is laid out again, elided.
        if (line.naturalTextWidth() > box.width()) {
            layout.setText(cell.fontMetrics.elidedText(text, cell.textElideMode, box.width()));
            layOut();
        }
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment & Qt::AlignVertical_Mask,
                                                 layout.boundingRect().size().toSize(), box);
        QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->save();
        // Even elided, a text can be wider than a very narrow cell.
        if (line.naturalTextWidth() > box.width()) painter->setClipRect(cell.rect, Qt::IntersectClip);
        painter->setPen(cell.palette.color(
            group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(painter, QPointF(box.x(), placed.top()));
        painter->restore();
    }

    DataGrid* grid_;
};

// The row headers, which carry no text: one row's header stands for all.
// The header's own hint measures two hundred of them whenever the rows change.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override { return count() > 0 ? sectionSizeFromContents(0) : QSize(0, 0); }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this))
{
    setVerticalHeader(new RowHeader(this));
    setModel(model_);
    setItemDelegate(new ButtonDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(const QList<Column>& columns)
{
    model_->columns = columns;
    model_->columnsChanged();
    applyHiddenColumns();
}

QList<DataGrid::Column> DataGrid::columns() const { return model_->columns; }

void DataGrid::setRecordView(RecordView* view)
{
    model_->view = view;
    Refresh();
}

RecordView* DataGrid::recordView() const { return model_->view; }

void DataGrid::Refresh()
{
    buttonDown_ = false;
    model_->reload();
    applyHiddenColumns();
    // Laid out now, not by a timer that can run after the next paint and
    // have the grid paint a second time.
    executeDelayedItemsLayout();
}

void DataGrid::applyHiddenColumns()
{
    for (int c = 0; c < model_->columns.size(); ++c) setColumnHidden(c, !model_->columns[c].visible);
}

void DataGrid::setAllowUpdate(bool on) { model_->allowUpdate = on; }
bool DataGrid::allowUpdate() const { return model_->allowUpdate; }
void DataGrid::setAllowDelete(bool on) { model_->allowDelete = on; }
bool DataGrid::allowDelete() const { return model_->allowDelete; }

void DataGrid::setButtonColumn(int column)
{
    buttonColumn_ = column;
    viewport()->update();
}

int DataGrid::buttonColumn() const { return buttonColumn_; }

QRect DataGrid::buttonRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() != buttonColumn_ || isColumnHidden(buttonColumn_)) return {};
    const QRect cell = visualRect(current);
    if (cell.isEmpty()) return {};
    const int side = std::min(cell.height(), 20);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

int DataGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int DataGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

QString DataGrid::Text() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->data(current, Qt::DisplayRole).toString() : QString();
}

bool DataGrid::DeleteSelectedRows()
{
    if (!model_->allowDelete || !model_->view || model_->view->readOnly()) return true;
    // A row counts as selected when every visible cell of it is.
    QHash<int, int> selectedCells;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!isColumnHidden(i.column())) ++selectedCells[i.row()];
    int visibleColumns = 0;
    for (int c = 0; c < model_->columnCount(); ++c) visibleColumns += isColumnHidden(c) ? 0 : 1;
    std::vector<int> rows;
    for (auto it = selectedCells.constBegin(); it != selectedCells.constEnd(); ++it)
        if (it.value() == visibleColumns) rows.push_back(it.key());
    if (rows.empty()) return true;
    const bool done = model_->deleteRows(rows);
    clearSelection();
    // The view stands on the grid's current row again.
    moveViewTo(currentIndex());
    return done;
}

void DataGrid::followRecordView()
{
    RecordView* view = model_->view;
    if (!view) return;
    const int position = view->AbsolutePosition();
    following_ = true;
    if (position < 0) {
        setCurrentIndex(QModelIndex());
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(position, column));
    }
    following_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    buttonDown_ = false;
    if (!following_) moveViewTo(current);
}

void DataGrid::moveViewTo(const QModelIndex& index)
{
    RecordView* view = model_->view;
    if (!view || !index.isValid() || view->EditMode() != RecordView::dbEditNone) return;
    try {
        if (view->AbsolutePosition() != index.row()) view->setAbsolutePosition(index.row());
    } catch (const Failure&) {
        // The row went away meanwhile; the next read shows it empty.
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState &&
        event->modifiers() == Qt::NoModifier) {
        DeleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint())) {
        buttonDown_ = true;
        static_cast<ButtonDelegate*>(itemDelegate())->pressed = true;
        viewport()->update();
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (buttonDown_ && event->button() == Qt::LeftButton) {
        buttonDown_ = false;
        static_cast<ButtonDelegate*>(itemDelegate())->pressed = false;
        viewport()->update();
        event->accept();
        if (buttonRect().contains(event->position().toPoint())) emit ButtonClick(Col());
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second press on the button is a second press, not an edit.
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace platform
