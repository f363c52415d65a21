#pragma once
// The data-bound grid: a table over the rows of a record view, read on
// demand, so that a view of tens of thousands of rows shows at once.
//  - Each column shows one field of the view under its caption; a column
//    can be hidden.
//  - A changed cell is written into its row (Edit, the field, Update); a
//    refusal of the database shows its description and the cell shows the
//    row as stored.
//  - Select whole rows (by their row headers) and press Delete: they are
//    deleted from the view's table. No row is ever added.
//  - One column can carry a small button in its current cell; pressing it
//    raises ButtonClick with the column's index.
//  - The grid's current row is the view's current row: moving in the grid
//    moves the view, and followRecordView() moves the grid after the view
//    was moved by other means.
// Values are shown as plain text.
#include <QList>
#include <QString>
#include <QTableView>

namespace platform {

class RecordView;
class DataGridModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field;
        bool visible = true;
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(const QList<Column>& columns);
    QList<Column> columns() const;

    // The rows shown are the view's; the grid does not own it. Null shows no
    // rows. After the view ran its query again, call Refresh().
    void setRecordView(RecordView* view);
    RecordView* recordView() const;
    void Refresh();

    void setAllowUpdate(bool on);
    bool allowUpdate() const;
    void setAllowDelete(bool on);
    bool allowDelete() const;

    // The column whose current cell carries the button (-1: none).
    void setButtonColumn(int column);
    int buttonColumn() const;
    // Where the button of the current cell is drawn, in viewport
    // coordinates; empty when no button shows.
    QRect buttonRect() const;

    // The current cell: its row, its column and its text as shown.
    int Row() const;
    int Col() const;
    QString Text() const;

    // Deletes the rows whose visible cells are all selected; what the
    // Delete key does. Returns false when the database refused one.
    bool DeleteSelectedRows();

    // Makes the view's current row the grid's current row.
    void followRecordView();

signals:
    void ButtonClick(int ColIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyHiddenColumns();
    void moveViewTo(const QModelIndex& index);
    DataGridModel* model_;
    int buttonColumn_ = -1;
    bool buttonDown_ = false;
    bool following_ = false;
};

}  // namespace platform
