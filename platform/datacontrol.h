#pragma once
#include "platform/database.h"
#include "platform/recordview.h"

#include <QVariantList>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {

// The bound data view of the staff windows: one RecordView, widgets bound to
// its fields, and a small navigator (first, previous, next and last arrows
// with a caption between them). Hide the widget to keep the view without the
// navigator.
//
// Source: a database file by bare name (or an open Database) and a record
// source, either a table name of the program's own or a SELECT whose values
// enter as parameters. Refresh opens the view, or runs the query again; the
// view stands on its first row.
//
// Writing back. What a bound widget holds is written into the current row
//  - on Update (the save of an added or edited row),
//  - whenever the view leaves the row: a move, a Refresh, and Close (which
//    runs when the window holding the view is closed),
//  - and by UpdateRecord.
// Only the bindings whose widget differs from what it showed when the row was
// loaded are written, so a row left alone is never rewritten, and a value
// that a box could not show whole is not cut short. An empty box writes an
// empty (null) field.
//
// Validate is raised before every leave and before Update; its handler can
// set action to ActionCancel to refuse: nothing is written and the move,
// save or close does not happen. save tells whether any bound widget
// changed; a handler that clears it stops the write (a row being added is
// then dropped). UpdateRecord writes without Validate. Reposition is raised
// after every arrival at a row (a move, Refresh, AddNew, a saved or dropped
// new row), when the widgets already show it.
//
// EditMode is always the record view's own.
//
// Failures. The operations called by code throw DbError as the record view
// does (the handler's edge shows it) and return false only when Validate
// refused. What the view does by itself (the arrows, the window's close) is
// reported instead: the Error signal is raised, and unless a handler sets
// handled, an OK message box shows the description. A row whose writing
// failed stays as typed, so the typed values can be mended: the move or
// close does not happen.
class DataControl : public QWidget {
    Q_OBJECT
public:
    enum Action {
        ActionCancel = 0,
        ActionMoveFirst = 1,
        ActionMovePrevious = 2,
        ActionMoveNext = 3,
        ActionMoveLast = 4,
        ActionUpdate = 6,
        ActionRefresh = 8,
        ActionClose = 10,
    };

    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    // --- source ---------------------------------------------------------
    // tables: what the file must hold before anything writes to it.
    void setDatabaseName(const QString& fileName, Database::Mode mode = Database::ReadWrite,
                         const QStringList& tables = {});
    void setDatabase(std::shared_ptr<Database> db);
    std::shared_ptr<Database> database() const { return db_; }
    // A table name or a SELECT; takes effect at the next Refresh.
    void setRecordSource(const QString& source, const QVariantList& params = {});
    QString recordSource() const { return source_; }
    // Dynaset (the default) or a table view, which can Seek.
    void setRecordsetType(RecordView::Kind kind) { kind_ = kind; }
    // Leaves the current row, then opens the source afresh. Throws DbError
    // when the file or the query cannot be opened; the view open before stays.
    bool Refresh();
    // The view; null before the first successful Refresh.
    RecordView* Recordset() const { return rv_.get(); }
    int EditMode() const;

    // --- caption --------------------------------------------------------
    void setCaption(const QString& caption);
    QString caption() const;

    // --- bindings -------------------------------------------------------
    // A text box writes its text; toField, when given, turns the typed text
    // into the value stored (a read-only box writes nothing).
    void bind(QLineEdit* box, const QString& field, std::function<QVariant(const QString&)> toField = {});
    // A check box: ticked is 1, unticked 0; shows any non-zero value ticked.
    void bind(QCheckBox* box, const QString& field);
    // Lists show the value as the current item (the item with that text)
    // and write the current item's text.
    void bind(QComboBox* list, const QString& field);
    void bind(QListWidget* list, const QString& field);
    // A label only shows the field.
    void bind(QLabel* label, const QString& field);
    // Any other widget: how to show a value, and how to read it back (no
    // reader: shown only). Values compare by their text.
    void bind(QWidget* widget, const QString& field, std::function<void(const QVariant&)> show,
              std::function<QVariant()> read);
    // Whether a bound widget differs from what it showed at the last load.
    bool DataChanged() const;

    // --- record operations, with the bound widgets --------------------------
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    // Begins a new row: the widgets empty, the edit mode adding.
    void AddNew();
    // Starts editing the current row (the widgets keep what they hold).
    void Edit();
    // Validate, then writes the bound widgets into the row being added or
    // edited and saves it. A failed save keeps the edit for mending.
    bool Update();
    // Drops the edit; the widgets show the current row again.
    void CancelUpdate();
    // Deletes the current row; there is no current row until a move.
    void Delete();
    // Writes the bound widgets into the current row without Validate: into
    // the edit in progress, or else in an edit of its own. Nothing to write
    // (no current row, nothing changed) does nothing.
    void UpdateRecord();
    // Reloads the widgets from the current row (empty without one).
    void UpdateControls();
    // Leaves the row as the window closes; false when Validate refused or
    // the write failed (reported), so the window should stay open. The view
    // calls it itself when its window receives a close event.
    bool Close();

    QToolButton* firstButton() const { return buttons_[0]; }
    QToolButton* previousButton() const { return buttons_[1]; }
    QToolButton* nextButton() const { return buttons_[2]; }
    QToolButton* lastButton() const { return buttons_[3]; }

signals:
    void Validate(int& action, bool& save);
    void Reposition();
    void Error(const platform::DbError& error, bool& handled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Binding {
        QWidget* widget;
        QString field;
        std::function<void(const QVariant&)> show;
        std::function<QVariant()> read;       // the widget's value; empty: shown only
        std::function<QVariant(const QVariant&)> toField;  // value as stored
        QString shown;                         // the widget's value after the last load
        bool flag = false;                     // a check box
    };
    void addBinding(Binding b);
    static QString textOf(const QVariant& v);
    bool bindingChanged(const Binding& b) const;
    void writeChanged();
    bool leave(Action action);
    void arrive();
    bool move(Action action, void (RecordView::*step)());
    void arrow(int which);
    void report(const DbError& e);
    void watchWindow();

    QString dbName_;
    Database::Mode dbMode_ = Database::ReadWrite;
    QStringList dbTables_;
    std::shared_ptr<Database> db_;
    QString source_;
    QVariantList params_;
    RecordView::Kind kind_ = RecordView::Dynaset;
    std::unique_ptr<RecordView> rv_;
    std::vector<Binding> bindings_;
    QLabel* caption_;
    QToolButton* buttons_[4];
    QWidget* watched_ = nullptr;
};

}  // namespace platform
