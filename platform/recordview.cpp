#include "platform/recordview.h"

#include "platform/recordview_sql.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

using dbdetail::quoteIdent;

namespace {

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// SQLite's rules for the affinity of a declared column type.
Affinity affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return Affinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return Affinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

struct Column {
    QString name;
    Affinity affinity;
    bool rowidAlias;  // INTEGER PRIMARY KEY: its value is the row's rowid
};

// How many rows' values one query reads: moving through a view costs one
// query per page of rows, not one per row.
constexpr int kPageRows = 128;

// The name under which a dynaset's list carries each row's rowid.
const QLatin1String kListRowid("rowid_of_listed_row");

std::function<void(const QString&)>& statementObserver()
{
    static thread_local std::function<void(const QString&)> observer;
    return observer;
}

// Whether a value is held as a whole number of one of Qt's integer types.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return true;
    default: return false;
    }
}

// How a value is bound to a statement, as Qt's driver would bind it.
enum class BindKind { Null, Integer, Real, Blob, Text };
BindKind bindKindOf(const QVariant& v)
{
    if (v.isNull()) return BindKind::Null;
    if (isWholeNumber(v) || v.typeId() == QMetaType::Bool) return BindKind::Integer;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return BindKind::Real;
    case QMetaType::QByteArray: return BindKind::Blob;
    default: return BindKind::Text;
    }
}

// A statement stepped on SQLite's own handle, for the statements that run
// most: a Seek (once per word in a lesson, many times in the staff
// program's searches), the list of rowids, the pages of values and the
// writes. Qt's layer costs several times SQLite's own work for each row and
// each value.
class NativeStatement {
public:
    NativeStatement(const Database& db, sqlite3* handle, const QString& sql) : db_(db), handle_(handle)
    {
        if (const auto& observe = statementObserver()) observe(sql);
        if (sqlite3_prepare16_v2(handle_, sql.utf16(), int(sql.size() * 2), &stmt_, nullptr) != SQLITE_OK) fail();
    }
    ~NativeStatement() { sqlite3_finalize(stmt_); }
    NativeStatement(const NativeStatement&) = delete;
    NativeStatement& operator=(const NativeStatement&) = delete;

    // Binds the value of placeholder i (from 0) as Qt's driver would.
    void bind(int i, const QVariant& v)
    {
        int rc;
        switch (bindKindOf(v)) {
        case BindKind::Null: rc = sqlite3_bind_null(stmt_, i + 1); break;
        case BindKind::Integer: rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong()); break;
        case BindKind::Real: rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble()); break;
        case BindKind::Blob: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // The files hold UTF-8: a key in it compares without conversions.
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) fail();
    }

    // Binds the values and steps to the first row.
    bool first(const QVariantList& values)
    {
        sqlite3_reset(stmt_);
        for (int i = 0; i < values.size(); ++i) bind(i, values[i]);
        return next();
    }

    bool next()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }

    // Runs a write whose values are bound. A failure is handed back rather
    // than thrown, for the caller to name what the database refused.
    std::optional<QSqlError> write()
    {
        std::optional<QSqlError> failure;
        if (sqlite3_step(stmt_) != SQLITE_DONE) failure = error();
        sqlite3_reset(stmt_);
        return failure;
    }

    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }

    QVariant value(int column) const
    {
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                       sqlite3_column_bytes(stmt_, column)));
        case SQLITE_NULL: return QVariant();
        default:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                              sqlite3_column_bytes(stmt_, column)));
        }
    }

    void done() { sqlite3_reset(stmt_); }

private:
    // The connection's last failure, as Qt's driver reports one.
    QSqlError error() const
    {
        const QString text = QString::fromUtf8(sqlite3_errmsg(handle_));
        return QSqlError(text, text, QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle_)));
    }

    [[noreturn]] void fail()
    {
        const QSqlError e = error();
        sqlite3_reset(stmt_);
        dbdetail::fail(db_, e);
    }

    const Database& db_;
    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
};

DbError noCurrentRecord() { return DbError(DbError::kNoCurrentRecord, QStringLiteral("No current record.")); }
DbError readOnlyError()
{
    return DbError(DbError::kReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}
DbError withoutEdit()
{
    return DbError(DbError::kUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
}

}  // namespace

struct RecordView::Impl {
    enum Shape { TableShape, SingleTable, Generic };

    std::shared_ptr<Database> db;
    QSqlDatabase conn;
    sqlite3* handle = nullptr;  // SQLite's own, for the statements stepped natively
    Kind kind = Table;
    Shape shape = TableShape;
    bool readOnly = false;

    // The base table (table views and single-table dynasets).
    QString table;
    QVector<Column> columns;

    QString listSql;  // the rowids in the view's order
    int listRowid = 0;  // the column of listSql that holds them
    QVariantList params;
    QString rowSql;   // one row's values by rowid
    QString pageSql;  // a page of rows' values, then each row's rowid, by kPageRows rowids

    QStringList names;
    QHash<QString, int> byName;  // lower-case name -> field
    QVector<int> baseColumn;     // field -> column of the base table, -1 when not one

    // Seek
    QString indexName;
    QStringList indexColumns;
    std::unique_ptr<NativeStatement> seekQuery;
    int seekKeys = -1;
    bool noMatch = false;

    // Rows. The rowid list is read only when a move or a count needs it.
    bool listLoaded = false;
    std::vector<qint64> rows;
    QVector<QVector<QVariant>> genericRows;  // Generic: the rows themselves; rowid = index
    std::optional<qint64> cur;
    int pos = -1;        // index of cur in rows; -1 while not known
    int deletedAt = -1;  // after Delete: where the deleted row stood
    bool bof = true;
    bool eof = true;

    // The writes, each kept prepared for the columns it wrote last: adding
    // or changing many rows through one view compiles its statement once.
    struct Write {
        std::unique_ptr<NativeStatement> statement;
        QVector<int> columns;
    };
    Write insert, update;
    std::unique_ptr<NativeStatement> deleteQuery;
    std::unique_ptr<NativeStatement> rowQuery;
    std::unique_ptr<NativeStatement> pageQuery;
    // The values of the page of rows last read: the list's rows from
    // pageStart on, names.size() values each (pageHas: the row was found);
    // and of the one row that a Seek or a read outside the known list found.
    int pageStart = -1;
    QVector<QVariant> page;
    std::vector<bool> pageHas;
    // What the file was when the page was read: its data version (changes
    // by other connections) and this connection's count of changed rows.
    qint64 pageVersion = -1;
    qint64 pageChanges = -1;
    std::unique_ptr<NativeStatement> versionQuery;
    std::optional<qint64> singleRow;
    QVector<QVariant> single;

    void forgetValues()
    {
        pageStart = -1;
        singleRow.reset();
    }

    int mode = dbEditNone;
    // The values assigned while editing, by column of the base table.
    std::vector<std::optional<QVariant>> edits;

    // --- SQL helpers -------------------------------------------------------

    static QString pageMarks()
    {
        QStringList marks;
        for (int i = 0; i < kPageRows; ++i) marks.append(QStringLiteral("?"));
        return marks.join(QStringLiteral(", "));
    }

    QSqlQuery query() const
    {
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        return q;
    }

    void prepare(QSqlQuery& q, const QString& sql) const
    {
        if (const auto& observe = statementObserver()) observe(sql);
        if (!q.prepare(sql)) dbdetail::fail(*db, q.lastError());
    }

    void readTable(const QString& requested)
    {
        // The table's name as the schema spells it, with its columns: one
        // statement, as a window opens its views again at every move.
        QSqlQuery q = query();
        prepare(q, QStringLiteral("SELECT t.name, c.name, c.type, c.pk FROM sqlite_master AS t, "
                                  "pragma_table_info(t.name) AS c WHERE t.type = 'table' AND t.name = ? "
                                  "COLLATE NOCASE ORDER BY c.cid"));
        dbdetail::run(*db, q, {requested});
        int pkCount = 0;
        while (q.next()) {
            table = q.value(0).toString();
            const QString type = q.value(2).toString();
            const bool pk = q.value(3).toInt() > 0;
            pkCount += pk ? 1 : 0;
            columns.append({q.value(1).toString(), affinityOf(type),
                            pk && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0});
        }
        q.finish();
        if (columns.isEmpty()) throw dbdetail::tableNotFound(*db, requested);
        if (pkCount != 1)
            for (Column& c : columns) c.rowidAlias = false;
        edits.resize(columns.size());
    }

    int tableColumn(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    void setNames(const QStringList& list)
    {
        names = list;
        byName.clear();
        baseColumn.clear();
        for (int i = 0; i < names.size(); ++i) {
            const QString key = names[i].toLower();
            if (!byName.contains(key)) byName.insert(key, i);
            baseColumn.append(shape == Generic ? -1 : tableColumn(names[i]));
        }
        // Each name as the schema spells it too, so that the usual spelling
        // is found without folding; it means the same field as its lower case.
        for (const QString& name : names)
            if (!byName.contains(name)) byName.insert(name, byName.value(name.toLower()));
    }

    int fieldIndex(const QString& name) const
    {
        auto it = byName.constFind(name);
        if (it == byName.constEnd()) it = byName.constFind(name.toLower());
        if (it == byName.constEnd())
            throw DbError(DbError::kItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
        return it.value();
    }

    // --- rows --------------------------------------------------------------

    void loadGeneric()
    {
        QSqlQuery q = query();
        prepare(q, listSql);
        dbdetail::run(*db, q, params);
        genericRows.clear();
        QStringList fieldList;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) fieldList.append(rec.fieldName(i));
        while (q.next()) {
            QVector<QVariant> values(rec.count());
            for (int i = 0; i < rec.count(); ++i) values[i] = q.value(i);
            genericRows.append(values);
        }
        q.finish();
        setNames(fieldList);
        rows.resize(genericRows.size());
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = qint64(i);
        listLoaded = true;
    }

    // The index of rowid in the loaded list, or -1.
    int positionOf(qint64 rowid) const
    {
        const auto found = std::find(rows.begin(), rows.end(), rowid);
        return found == rows.end() ? -1 : int(found - rows.begin());
    }

    void forgetList()
    {
        listLoaded = false;
        rows.clear();
        pos = -1;
    }

    std::unique_ptr<NativeStatement> native(const QString& sql) const
    {
        return std::make_unique<NativeStatement>(*db, handle, sql);
    }

    void ensureList()
    {
        if (listLoaded) return;
        rows.clear();
        {
            const auto q = native(listSql);
            for (bool more = q->first(params); more; more = q->next()) rows.push_back(q->integer(listRowid));
        }
        listLoaded = true;
        if (cur) {
            const int at = positionOf(*cur);
            if (at >= 0) {
                pos = at;
            } else {
                // Removed meanwhile by another program: treat it as deleted.
                cur.reset();
                pos = -1;
                deletedAt = 0;
            }
        }
    }

    int ensurePos()
    {
        if (cur && pos < 0) ensureList();
        return cur ? pos : -1;
    }

    void discardEdit()
    {
        mode = dbEditNone;
        for (auto& e : edits) e.reset();
    }

    // Stands on the row at index p of the list (which is loaded); p < 0 is
    // before the first row and p >= count past the last.
    void standAt(long long p)
    {
        discardEdit();
        deletedAt = -1;
        const long long n = static_cast<long long>(rows.size());
        if (n == 0) {
            cur.reset();
            pos = -1;
            bof = eof = true;
        } else if (p < 0) {
            cur.reset();
            pos = -1;
            bof = true;
            eof = false;
        } else if (p >= n) {
            cur.reset();
            pos = -1;
            bof = false;
            eof = true;
        } else {
            cur = rows[size_t(p)];
            pos = int(p);
            bof = eof = false;
        }
    }

    void standOnFirst()
    {
        discardEdit();
        deletedAt = -1;
        if (listLoaded) {
            standAt(0);
            return;
        }
        // Only the first rowid: opening a large table stays cheap.
        QSqlQuery q = query();
        prepare(q, QStringLiteral("SELECT * FROM (%1) LIMIT 1").arg(listSql));
        dbdetail::run(*db, q, params);
        if (q.next()) {
            cur = q.value(listRowid).toLongLong();
            pos = 0;
            bof = eof = false;
        } else {
            cur.reset();
            pos = -1;
            bof = eof = true;
        }
        q.finish();
    }

    // Lists only the rowids when SQLite reads them the way it reads the
    // whole statement (the same tables and indexes in the same order; an
    // index may then cover the list). A plan of its own could bring the
    // rows that the statement does not sort in another order.
    void listOnlyRowids()
    {
        const QString rowidsOnly = QStringLiteral("SELECT %1 FROM (%2)").arg(kListRowid, listSql);
        const QStringList plan = planOf(listSql);
        if (plan.isEmpty() || plan != planOf(rowidsOnly)) return;
        listSql = rowidsOnly;
        listRowid = 0;
    }

    // The steps of a statement's plan, an index that covers it named as an
    // index; empty when it cannot be prepared.
    QStringList planOf(const QString& sql) const
    {
        const QString explain = QStringLiteral("EXPLAIN QUERY PLAN ") + sql;
        sqlite3_stmt* stmt = nullptr;
        QStringList steps;
        if (sqlite3_prepare16_v2(handle, explain.utf16(), int(explain.size() * 2), &stmt,
                                 nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                steps.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)))
                                 .replace(QLatin1String(" COVERING INDEX "), QLatin1String(" INDEX ")));
        }
        sqlite3_finalize(stmt);
        return steps;
    }

    qint64 changesHere() const { return sqlite3_total_changes64(handle); }
    qint64 dataVersion()
    {
        if (!versionQuery) versionQuery = native(QStringLiteral("PRAGMA data_version"));
        const qint64 v = versionQuery->first({}) ? versionQuery->integer(0) : -1;
        versionQuery->done();
        return v;
    }

    // A move that jumps (rather than steps to the next or previous row)
    // drops the page when another program or another view has written
    // since it was read: a grid or a list reread at a jump shows the file.
    void checkPage()
    {
        if (pageStart >= 0 && (changesHere() != pageChanges || dataVersion() != pageVersion)) pageStart = -1;
    }

    // Reads the values of the page of the list that holds index p.
    void readPage(int p)
    {
        if (!pageQuery) pageQuery = native(pageSql);
        const int start = p - p % kPageRows;
        QVariantList keys;
        keys.reserve(kPageRows);
        // Past the end the key is NULL, which no rowid equals.
        for (size_t i = size_t(start); i < size_t(start) + kPageRows; ++i)
            keys.append(i < rows.size() ? QVariant(rows[i]) : QVariant());
        forgetValues();
        const int width = int(names.size());
        page.resize(kPageRows * width);
        pageHas.assign(kPageRows, false);
        // Where each of the page's rowids stands in the page.
        std::unordered_map<qint64, int> inPage;
        inPage.reserve(kPageRows);
        for (size_t i = size_t(start); i < size_t(start) + kPageRows && i < rows.size(); ++i)
            inPage.emplace(rows[i], int(i) - start);
        // Taken before the rows are read: a commit in between then makes
        // the page look older than it is, never newer.
        pageVersion = dataVersion();
        pageChanges = changesHere();
        NativeStatement& q = *pageQuery;
        // The rows come in rowid order; each goes to its place in the list.
        for (bool more = q.first(keys); more; more = q.next()) {
            const auto found = inPage.find(q.integer(width));
            if (found == inPage.end()) continue;
            const int at = found->second;
            for (int i = 0; i < width; ++i) page[at * width + i] = q.value(i);
            pageHas[size_t(at)] = true;
        }
        q.done();
        pageStart = start;
    }

    // The current row's values, names.size() of them.
    const QVariant* currentValues()
    {
        if (!cur) throw noCurrentRecord();
        if (shape == Generic) return genericRows[int(*cur)].constData();
        if (singleRow == cur) return single.constData();
        const auto inPage = [this] {
            return pageStart >= 0 && pos >= pageStart && pos < pageStart + kPageRows && pageHas[size_t(pos - pageStart)];
        };
        if (listLoaded && pos >= 0) {
            // A write through another view of this connection shows at once.
            if (pageStart >= 0 && changesHere() != pageChanges) pageStart = -1;
            if (!inPage()) readPage(pos);
            if (!inPage()) throw DbError(DbError::kRecordDeleted, QStringLiteral("Record is deleted."));
            return page.constData() + (pos - pageStart) * names.size();
        }
        if (!rowQuery) rowQuery = native(rowSql);
        NativeStatement& q = *rowQuery;
        const bool found = q.first({*cur});
        if (found) {
            single.resize(names.size());
            for (int i = 0; i < names.size(); ++i) single[i] = q.value(i);
            singleRow = cur;
        }
        q.done();
        if (!found) throw DbError(DbError::kRecordDeleted, QStringLiteral("Record is deleted."));
        return single.constData();
    }

    void checkWritable() const
    {
        if (readOnly) throw readOnlyError();
    }

    // The INSERT of the columns given, prepared again only when they differ
    // from the last ones.
    NativeStatement& insertOf(const QVector<int>& cols)
    {
        if (insert.statement && insert.columns == cols) return *insert.statement;
        QStringList names, marks;
        for (int c : cols) {
            names.append(quoteIdent(columns[c].name));
            marks.append(QStringLiteral("?"));
        }
        return prepareWrite(insert, cols,
                            cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
                                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(quoteIdent(table), names.join(", "), marks.join(", ")));
    }

    // The UPDATE of the columns given (not empty) in the row whose rowid is
    // bound last; likewise prepared again only for other columns.
    NativeStatement& updateOf(const QVector<int>& cols)
    {
        if (update.statement && update.columns == cols) return *update.statement;
        QStringList sets;
        for (int c : cols) sets.append(quoteIdent(columns[c].name) + QStringLiteral(" = ?"));
        return prepareWrite(update, cols,
                            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(table), sets.join(", ")));
    }

    NativeStatement& prepareWrite(Write& write, const QVector<int>& cols, const QString& sql)
    {
        write.statement.reset();
        write.statement = native(sql);
        write.columns = cols;
        return *write.statement;
    }

    // A value converted for its column, or DbError when it cannot be one.
    QVariant convert(int field, const QVariant& value) const
    {
        const Column& c = columns[baseColumn[field]];
        if (value.isNull()) return value;
        if (c.affinity != Affinity::Integer && c.affinity != Affinity::Real && c.affinity != Affinity::Numeric) {
            // A null text is stored as NULL, as Qt's driver stores it.
            if ((value.typeId() == QMetaType::QString && value.toString().isNull()) ||
                (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull()))
                return QVariant();
            return value;
        }
        const auto bad = [&] {
            return DbError(DbError::kConversionError,
                           QStringLiteral("Data type conversion error: '%1' is not a number for the field '%2'.")
                               .arg(value.toString(), c.name));
        };
        switch (value.typeId()) {
        case QMetaType::Bool: return QVariant(value.toBool() ? 1 : 0);
        case QMetaType::Double:
        case QMetaType::Float:
            if (!std::isfinite(value.toDouble())) throw bad();
            return value;
        default:
            if (isWholeNumber(value)) return value;
            break;
        }
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) return QVariant(whole);
        const double real = text.toDouble(&ok);
        if (ok && std::isfinite(real)) return QVariant(real);
        throw bad();
    }

    // --- refusals of the database, named -----------------------------------

    struct ForeignKey {
        QString table;  // the other table
        QStringList from, to;
    };

    QVector<ForeignKey> foreignKeysOf(const QString& child) const
    {
        QVector<ForeignKey> keys;
        QSqlQuery q = query();
        prepare(q, QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?) ORDER BY id, seq"));
        dbdetail::run(*db, q, {child});
        int lastId = -1;
        while (q.next()) {
            if (q.value(0).toInt() != lastId) {
                keys.append({q.value(1).toString(), {}, {}});
                lastId = q.value(0).toInt();
            }
            keys.last().from.append(q.value(2).toString());
            keys.last().to.append(q.value(3).toString());
        }
        q.finish();
        return keys;
    }

    QStringList primaryKeyOf(const QString& t) const
    {
        QSqlQuery q = query();
        prepare(q, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
        dbdetail::run(*db, q, {t});
        QStringList pk;
        while (q.next()) pk.append(q.value(0).toString());
        q.finish();
        return pk;
    }

    // The first table whose rows still refer to the row `rowid` of our table.
    QString tableWithRelatedRows(qint64 rowid) const
    {
        QSqlQuery q = query();
        prepare(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        dbdetail::run(*db, q);
        QStringList tables;
        while (q.next()) tables.append(q.value(0).toString());
        q.finish();
        QString first;
        for (const QString& child : tables)
            for (const ForeignKey& fk : foreignKeysOf(child)) {
                if (fk.table.compare(table, Qt::CaseInsensitive) != 0) continue;
                if (first.isEmpty()) first = child;
                QStringList to = fk.to;
                if (to.isEmpty() || to.first().isEmpty()) to = primaryKeyOf(table);
                if (to.size() != fk.from.size()) continue;
                QStringList terms;
                for (int i = 0; i < to.size(); ++i)
                    terms.append(QStringLiteral("%1 = (SELECT %2 FROM %3 WHERE rowid = ?)")
                                     .arg(quoteIdent(fk.from[i]), quoteIdent(to[i]), quoteIdent(table)));
                QSqlQuery probe = query();
                prepare(probe,
                        QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdent(child), terms.join(" AND ")));
                QVariantList values;
                for (int i = 0; i < to.size(); ++i) values.append(rowid);
                dbdetail::run(*db, probe, values);
                const bool related = probe.next();
                probe.finish();
                if (related) return child;
            }
        return first;
    }

    DbError relatedRecordsExist(qint64 rowid) const
    {
        return DbError(DbError::kRelatedRecordsExist,
                       QStringLiteral("The record cannot be deleted or changed because table '%1' includes related "
                                      "records.")
                           .arg(tableWithRelatedRows(rowid)));
    }

    // An insert or update refused by a foreign key: either a parent row is
    // missing for the new values, or (update) other rows still refer to the
    // old ones.
    DbError foreignKeyRefusal(std::optional<qint64> editedRow) const
    {
        for (const ForeignKey& fk : foreignKeysOf(table)) {
            QStringList to = fk.to;
            if (to.isEmpty() || to.first().isEmpty()) to = primaryKeyOf(fk.table);
            QStringList terms;
            QVariantList values;
            bool allNull = true;
            for (int i = 0; i < fk.from.size() && i < to.size(); ++i) {
                const int col = tableColumn(fk.from[i]);
                const bool known = col >= 0 && edits[size_t(col)];
                QVariant v = known ? *edits[size_t(col)] : QVariant();
                if (!known && editedRow && col >= 0) {
                    QSqlQuery q = query();
                    prepare(q, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(quoteIdent(columns[col].name), quoteIdent(table)));
                    dbdetail::run(*db, q, {*editedRow});
                    if (q.next()) v = q.value(0);
                    q.finish();
                }
                if (!v.isNull()) allNull = false;
                terms.append(QStringLiteral("%1 = ?").arg(quoteIdent(to[i])));
                values.append(v);
            }
            if (allNull || terms.isEmpty()) continue;
            QSqlQuery q = query();
            prepare(q, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdent(fk.table), terms.join(" AND ")));
            dbdetail::run(*db, q, values);
            const bool found = q.next();
            q.finish();
            if (!found)
                return DbError(DbError::kRelatedRecordRequired,
                               QStringLiteral("You cannot add or change a record because a related record is "
                                              "required in table '%1'.")
                                   .arg(fk.table));
        }
        if (editedRow) return relatedRecordsExist(*editedRow);
        return DbError(DbError::kRelatedRecordRequired,
                       QStringLiteral("You cannot add or change a record because a related record is required."));
    }

    [[noreturn]] void failWrite(const QSqlError& e, std::optional<qint64> row, bool deleting) const
    {
        if (dbdetail::sqliteCode(e) == 787) {  // SQLITE_CONSTRAINT_FOREIGNKEY
            if (deleting) throw relatedRecordsExist(*row);
            throw foreignKeyRefusal(row);
        }
        dbdetail::fail(*db, e);
    }
};

// ---------------------------------------------------------------------------

RecordView::RecordView(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
RecordView::~RecordView() = default;

std::unique_ptr<RecordView> RecordView::openTable(std::shared_ptr<Database> db, const QString& table, bool readOnly)
{
    auto impl = std::make_unique<Impl>();
    impl->db = std::move(db);
    impl->conn = impl->db->connection();
    impl->handle = dbdetail::nativeHandle(impl->conn);
    impl->kind = Table;
    impl->shape = Impl::TableShape;
    impl->readOnly = readOnly || impl->db->readOnly();
    impl->readTable(table);
    QStringList fieldList;
    for (const Column& c : impl->columns) fieldList.append(c.name);
    impl->setNames(fieldList);
    impl->listSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoteIdent(impl->table));
    impl->rowSql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdent(impl->table));
    impl->pageSql = QStringLiteral("SELECT *, rowid FROM %1 WHERE rowid IN (%2)")
                        .arg(quoteIdent(impl->table), Impl::pageMarks());
    impl->standOnFirst();
    return std::unique_ptr<RecordView>(new RecordView(std::move(impl)));
}

std::unique_ptr<RecordView> RecordView::openDynaset(std::shared_ptr<Database> db, const QString& select,
                                                    const QVariantList& params, bool readOnly)
{
    auto impl = std::make_unique<Impl>();
    impl->db = std::move(db);
    impl->conn = impl->db->connection();
    impl->handle = dbdetail::nativeHandle(impl->conn);
    impl->kind = Dynaset;
    impl->params = params;
    impl->readOnly = readOnly || impl->db->readOnly();

    const dbdetail::SelectShape shape = dbdetail::analyseSelect(select);
    if (shape.single) {
        impl->shape = Impl::SingleTable;
        impl->readTable(shape.tableName);
        // The statement stays as written (aliases and ORDER BY positions keep
        // working, and SQLite picks the plan, and so the order of rows it
        // does not sort, that the statement itself gets); the rowid rides
        // along as the last column and only it is read.
        impl->listSql = QStringLiteral("SELECT %1, %2.rowid AS %3 FROM %4")
                            .arg(shape.selectList, shape.qualifier, kListRowid, shape.fromRest);
        impl->rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3.rowid = ?")
                           .arg(shape.selectList, shape.tableText, shape.qualifier);
        impl->pageSql = QStringLiteral("SELECT %1, %3.rowid FROM %2 WHERE %3.rowid IN (%4)")
                            .arg(shape.selectList, shape.tableText, shape.qualifier, Impl::pageMarks());
        QSqlQuery q = impl->query();
        impl->prepare(q, impl->rowSql);
        dbdetail::run(*impl->db, q, {QVariant()});
        QStringList fieldList;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) fieldList.append(rec.fieldName(i));
        q.finish();
        impl->setNames(fieldList);
        impl->listRowid = int(fieldList.size());
        impl->listOnlyRowids();
        impl->standOnFirst();
    } else {
        // Joins, groups and the like: read once, read-only.
        impl->shape = Impl::Generic;
        impl->readOnly = true;
        impl->listSql = shape.statement;
        impl->loadGeneric();
        impl->standAt(0);
    }
    return std::unique_ptr<RecordView>(new RecordView(std::move(impl)));
}

RecordView::Kind RecordView::kind() const { return d->kind; }
bool RecordView::readOnly() const { return d->readOnly; }
const std::shared_ptr<Database>& RecordView::database() const { return d->db; }

void RecordView::setIndex(const QString& indexName)
{
    if (d->kind != Table)
        throw DbError(DbError::kNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    // Callers name the index before every Seek: the same one again costs nothing.
    if (!d->indexColumns.isEmpty() && d->indexName.compare(indexName, Qt::CaseInsensitive) == 0) return;
    QSqlQuery q = d->query();
    d->prepare(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                                 "AND name IN (? COLLATE NOCASE, ? COLLATE NOCASE) ORDER BY name = ? COLLATE NOCASE"));
    const QString prefixed = d->table + QLatin1Char('_') + indexName;
    dbdetail::run(*d->db, q, {d->table, prefixed, indexName, prefixed});
    QStringList cols;
    if (q.next()) {
        const QString sqliteIndex = q.value(0).toString();
        q.finish();
        d->prepare(q, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        dbdetail::run(*d->db, q, {sqliteIndex});
        while (q.next()) cols.append(q.value(0).toString());
        q.finish();
    } else {
        q.finish();
        // A table declared with PRIMARY KEY has its key without a named index.
        if (indexName.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) cols = d->primaryKeyOf(d->table);
    }
    if (cols.isEmpty())
        throw DbError(DbError::kIndexNotFound, QStringLiteral("'%1' isn't an index in this table.").arg(indexName));

    d->indexName = indexName;
    d->indexColumns = cols;
    d->seekQuery.reset();
    d->seekKeys = -1;
    // Moves follow the index from now on.
    QStringList order;
    for (const QString& c : cols) order.append(quoteIdent(c));
    order.append(QStringLiteral("rowid"));
    d->listSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(quoteIdent(d->table), order.join(", "));
    d->forgetList();
}

void RecordView::Seek(const QString& comparison, const QVariantList& keys)
{
    if (d->kind != Table)
        throw DbError(DbError::kNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    if (d->indexColumns.isEmpty())
        throw DbError(DbError::kNoCurrentIndex, QStringLiteral("Operation invalid without a current index."));
    if (QStringView(comparison).trimmed() != u"=" || keys.isEmpty() || keys.size() > d->indexColumns.size())
        throw DbError(DbError::kInvalidArgument, QStringLiteral("Invalid argument."));

    if (!d->seekQuery || d->seekKeys != keys.size()) {
        QStringList terms;
        for (int i = 0; i < keys.size(); ++i) {
            const int col = d->tableColumn(d->indexColumns[i]);
            const bool text = col >= 0 && d->columns[col].affinity == Affinity::Text;
            terms.append(QStringLiteral("%1 = ?%2").arg(quoteIdent(d->indexColumns[i]),
                                                       text ? QStringLiteral(" COLLATE NOCASE") : QString()));
        }
        QStringList order;
        for (const QString& c : d->indexColumns) order.append(quoteIdent(c));
        order.append(QStringLiteral("rowid"));
        // The row's values come along, so that reading the found row costs no second query.
        const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                                .arg(quoteIdent(d->table), terms.join(" AND "), order.join(", "));
        d->seekQuery.reset();
        d->seekQuery = d->native(sql);
        d->seekKeys = int(keys.size());
    }
    d->discardEdit();
    d->deletedAt = -1;
    d->singleRow.reset();
    NativeStatement& q = *d->seekQuery;
    const bool found = q.first(keys);
    if (found) {
        d->cur = q.integer(0);
        d->single.resize(d->names.size());
        for (int i = 0; i < d->names.size(); ++i) d->single[i] = q.value(i + 1);
    }
    q.done();
    if (found) {
        d->singleRow = d->cur;
        d->pos = -1;
        if (d->listLoaded) {
            d->pos = d->positionOf(*d->cur);
            if (d->pos < 0) d->forgetList();  // added by another program since the list was read
        }
        d->bof = d->eof = false;
        d->noMatch = false;
    } else {
        d->cur.reset();
        d->pos = -1;
        d->bof = false;
        d->eof = true;
        d->noMatch = true;
    }
}

bool RecordView::NoMatch() const { return d->noMatch; }
bool RecordView::Bof() const { return d->bof; }
bool RecordView::Eof() const { return d->eof; }

int RecordView::RecordCount() const
{
    d->ensureList();
    return int(d->rows.size());
}

int RecordView::AbsolutePosition() const { return d->ensurePos(); }

void RecordView::setAbsolutePosition(int position)
{
    d->ensureList();
    if (position < 0 || size_t(position) >= d->rows.size())
        throw DbError(DbError::kInvalidArgument, QStringLiteral("Invalid argument."));
    d->checkPage();
    d->standAt(position);
}

void RecordView::MoveFirst()
{
    d->ensureList();
    d->checkPage();
    d->standAt(0);
}

void RecordView::MoveLast()
{
    d->ensureList();
    d->checkPage();
    d->standAt(static_cast<long long>(d->rows.size()) - 1);
}

void RecordView::MoveNext() { Move(1); }
void RecordView::MovePrevious() { Move(-1); }

void RecordView::Move(int rows)
{
    d->ensureList();
    if (rows < -1 || rows > 1) d->checkPage();
    if (d->rows.empty()) {
        // An empty view stays before and past its (no) rows.
        d->standAt(0);
        return;
    }
    long long target;
    if (d->cur) {
        if (rows == 0) {
            d->discardEdit();
            return;
        }
        target = static_cast<long long>(d->ensurePos()) + rows;
    } else if (d->deletedAt >= 0) {
        if (rows == 0) throw noCurrentRecord();
        target = rows > 0 ? d->deletedAt + rows - 1 : d->deletedAt + rows;
    } else if (d->bof && rows > 0) {
        target = rows - 1;
    } else if (d->eof && rows < 0) {
        target = static_cast<long long>(d->rows.size()) + rows;
    } else {
        throw noCurrentRecord();
    }
    d->standAt(target);
}

void RecordView::AddNew()
{
    d->checkWritable();
    d->discardEdit();
    d->mode = dbEditAdd;
}

void RecordView::Edit()
{
    d->checkWritable();
    if (!d->cur) throw noCurrentRecord();
    d->discardEdit();
    // Another program may have changed the row since it was read: the edit
    // starts from what is stored now, so a save never writes back old values.
    d->forgetValues();
    d->currentValues();
    d->mode = dbEditInProgress;
}

void RecordView::Update()
{
    if (d->mode == dbEditNone) throw withoutEdit();
    d->checkWritable();
    QVector<int> assigned;  // the columns given values, in the table's order
    for (int c = 0; c < int(d->edits.size()); ++c)
        if (d->edits[size_t(c)]) assigned.append(c);
    const auto bindAssigned = [&](NativeStatement& q) {
        for (int i = 0; i < assigned.size(); ++i) q.bind(i, *d->edits[size_t(assigned[i])]);
    };
    if (d->mode == dbEditAdd) {
        NativeStatement& q = d->insertOf(assigned);
        bindAssigned(q);
        if (const auto failure = q.write()) d->failWrite(*failure, std::nullopt, false);
        const qint64 rowid = sqlite3_last_insert_rowid(d->handle);
        // The view stays on the row it stood on; the new row joins the end.
        if (d->listLoaded) d->rows.push_back(rowid);
    } else {
        if (!d->cur) throw noCurrentRecord();
        if (!assigned.isEmpty()) {
            NativeStatement& q = d->updateOf(assigned);
            bindAssigned(q);
            q.bind(int(assigned.size()), *d->cur);
            if (const auto failure = q.write()) d->failWrite(*failure, d->cur, false);
            if (sqlite3_changes64(d->handle) == 0)
                throw DbError(DbError::kRecordDeleted, QStringLiteral("Record is deleted."));
            d->forgetValues();
            for (int c : assigned) {
                const QVariant& value = *d->edits[size_t(c)];
                if (!d->columns[c].rowidAlias || value.isNull() || value.toLongLong() == *d->cur) continue;
                // The key column is the rowid itself: follow the row.
                const qint64 moved = value.toLongLong();
                if (d->listLoaded && d->pos >= 0) d->rows[size_t(d->pos)] = moved;
                d->cur = moved;
            }
        }
    }
    d->discardEdit();
}

void RecordView::CancelUpdate()
{
    if (d->mode == dbEditNone) throw withoutEdit();
    d->discardEdit();
}

void RecordView::Delete()
{
    d->checkWritable();
    if (d->mode == dbEditAdd || !d->cur) throw noCurrentRecord();
    d->discardEdit();
    // The row list is read lazily; removing from it needs it whole.
    d->ensureList();
    const int at = d->ensurePos();
    if (at < 0) throw noCurrentRecord();
    const qint64 rowid = *d->cur;
    if (!d->deleteQuery) d->deleteQuery = d->native(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(d->table)));
    d->deleteQuery->bind(0, rowid);
    if (const auto failure = d->deleteQuery->write()) d->failWrite(*failure, rowid, true);
    d->rows.erase(d->rows.begin() + at);
    d->forgetValues();
    d->cur.reset();
    d->pos = -1;
    d->deletedAt = at;
    d->bof = d->eof = false;
}

int RecordView::EditMode() const { return d->mode; }

void RecordView::setStatementObserver(std::function<void(const QString& sql)> observer)
{
    statementObserver() = std::move(observer);
}

QVariant RecordView::field(const QString& name) const
{
    const int i = d->fieldIndex(name);
    if (d->mode != dbEditNone) {
        const int base = d->baseColumn[i];
        if (base >= 0 && d->edits[size_t(base)]) return *d->edits[size_t(base)];
        if (d->mode == dbEditAdd) return QVariant();
    }
    return d->currentValues()[i];
}

void RecordView::setField(const QString& name, const QVariant& value)
{
    const int i = d->fieldIndex(name);
    if (d->mode == dbEditNone) throw withoutEdit();
    if (d->baseColumn[i] < 0)
        throw DbError(DbError::kFieldNotUpdatable, QStringLiteral("Field '%1' cannot be updated.").arg(name));
    d->edits[size_t(d->baseColumn[i])] = d->convert(i, value);
}

QStringList RecordView::fieldNames() const { return d->names; }

void RecordView::Requery()
{
    d->discardEdit();
    d->forgetValues();
    d->noMatch = false;
    d->forgetList();
    if (d->shape == Impl::Generic) {
        d->loadGeneric();
        d->standAt(0);
    } else {
        d->standOnFirst();
    }
}

}  // namespace platform
