#pragma once
#include "platform/database.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace platform {

// A cursor over a table or a query, with the data-access operations the
// windows use. Every operation that fails throws DbError.
//
// Kinds:
//  - a table view over one table, which can Seek "=" on a named index
//    ("PrimaryKey", "rule"); text keys compare without regard to case;
//  - a dynaset over a SELECT whose values always enter as parameters
//    (positional "?" placeholders). It keeps the rowids of its rows and reads
//    field values on demand.
// A read-only view refuses AddNew, Edit and Delete.
//
// Rows and moves:
//  - a view opens on its first row; only that row's key is read until a move,
//    RecordCount or AbsolutePosition needs the whole key list, so opening a
//    large table and appending to it stays cheap;
//  - a table view moves in rowid order, or in the order of its index once
//    setIndex has named one;
//  - a dynaset over one table (no join, grouping, aggregate or DISTINCT) can
//    be written through its plain columns; any other dynaset is read once
//    and is read-only;
//  - MoveNext past the last row sets Eof, MovePrevious before the first sets
//    Bof; a further move that way is "No current record." (3021). On an empty
//    view every move just leaves Bof and Eof set;
//  - a Seek that finds nothing sets NoMatch and leaves no current row (Eof);
//  - field values are read a page of rows at a time (one query per page), so
//    a pass through the rows costs a few queries. Moving to a row outside
//    the page read last reads its page; a jump (MoveFirst, MoveLast,
//    setAbsolutePosition, Move by more than one row) rereads the page when
//    the file has changed since; stepping row by row shows another
//    program's change from the next page on; Edit always rereads.
// Editing:
//  - AddNew and Edit start an edit mode; setField fills the edit; Update
//    writes it; CancelUpdate drops it. A move, Seek or Requery drops a
//    pending edit. A failed Update keeps the edit, so it can be mended;
//  - after Update of an AddNew the view stays on the row it stood on; the new
//    row joins the end of the rows already read (and counts at once);
//  - after Delete there is no current row; MoveNext reaches the row after the
//    deleted one, MovePrevious the row before it;
//  - a value that a number field cannot hold is refused by setField (3421).
class RecordView {
public:
    enum Kind { Table, Dynaset };
    enum EditModeValue { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    static std::unique_ptr<RecordView> openTable(std::shared_ptr<Database> db, const QString& table,
                                                 bool readOnly = false);
    static std::unique_ptr<RecordView> openDynaset(std::shared_ptr<Database> db, const QString& select,
                                                   const QVariantList& params = {}, bool readOnly = false);
    ~RecordView();

    Kind kind() const;
    bool readOnly() const;
    // The file the view reads, so that a caller can make several of its
    // writes one transaction.
    const std::shared_ptr<Database>& database() const;

    // Seek on a named index of a table view: "=" with one key per index column.
    void setIndex(const QString& indexName);
    void Seek(const QString& comparison, const QVariantList& keys);
    bool NoMatch() const;

    bool Bof() const;  // before the first row (or no rows)
    bool Eof() const;  // past the last row (or no rows)
    int RecordCount() const;
    int AbsolutePosition() const;  // 0-based; -1 when there is no current row
    void setAbsolutePosition(int position);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;

    // Field values by name (without regard to case). An empty field reads as
    // a null QVariant. Assigning works only while editing or adding.
    QVariant field(const QString& name) const;
    void setField(const QString& name, const QVariant& value);
    QStringList fieldNames() const;

    // Runs the query again (dynaset) or rereads the table; moves to the first row.
    void Requery();

    // Test hook: sees the text of every statement a record view prepares
    // (empty: none). Views of this thread only.
    static void setStatementObserver(std::function<void(const QString& sql)> observer);

    RecordView(const RecordView&) = delete;
    RecordView& operator=(const RecordView&) = delete;

    struct Impl;

private:
    explicit RecordView(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

}  // namespace platform
