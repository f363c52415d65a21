#pragma once
#include "platform/database.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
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

    RecordView(const RecordView&) = delete;
    RecordView& operator=(const RecordView&) = delete;

    struct Impl;

private:
    explicit RecordView(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

}  // namespace platform
