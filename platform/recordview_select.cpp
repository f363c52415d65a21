// Splits a SELECT just far enough to tell whether its rows are rows of one
// table, and where its select list and FROM clause lie.
#include "platform/recordview_sql.h"

#include <QSet>
#include <QVector>

namespace platform::dbdetail {

namespace {

// Cuts a SELECT into tokens that remember where they stand in the text, then decides from them
// whether each result row is a row of one table. tokenize drops spaces and comments; analyseSelect
// scans the tokens for words that rule this out, finds the outer FROM, reads the table and its
// alias, and slices the pieces out of the original text. Each doubtful form returns early with
// single still false. By then only statement is sure to be filled, so single has to be tested
// before the other members are used.
struct Token {
    enum Type { Word, Quoted, String, Number, Param, Punct } type;
    QString text;  // a word as written; a quoted name unquoted
    // Offsets into the tokenized text, end exclusive, so the slice between them is the token as
    // written, quotes included.
    int start;
    int end;
    // Parentheses open around the token. Both brackets of a pair carry the outer depth: in "f(x)"
    // only x has depth 1.
    int depth;
};

// Clears ok for an unclosed quote or for parentheses that do not balance; the tokens found so far
// are still returned.
QVector<Token> tokenize(const QString& s, bool* ok)
{
    QVector<Token> out;
    int depth = 0;
    int i = 0;
    const int n = s.size();
    *ok = true;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int close = s.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar closeCh = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const int start = i++;
            QString text;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == closeCh) {
                    // A doubled quote stands for one quote character, so 'it''s' gives it's.
                    // Square brackets have no such escape and end at the first closing one.
                    if (closeCh != QLatin1Char(']') && i + 1 < n && s.at(i + 1) == closeCh) {
                        text += closeCh;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += s.at(i++);
            }
            if (!closed) *ok = false;
            out.append({c == QLatin1Char('\'') ? Token::String : Token::Quoted, text, start, i, depth});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = i;
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('$')))
                ++i;
            out.append({Token::Word, s.mid(start, i - start), start, i, depth});
        } else if (c.isDigit()) {
            const int start = i;
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('.'))) ++i;
            out.append({Token::Number, s.mid(start, i - start), start, i, depth});
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) {
            const int start = i++;
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_'))) ++i;
            out.append({Token::Param, s.mid(start, i - start), start, i, depth});
        } else {
            // Lowered before the token is stored and raised after it for an opening bracket, which
            // keeps both on the outer level.
            if (c == QLatin1Char(')')) --depth;
            out.append({Token::Punct, QString(c), i, i + 1, depth});
            if (c == QLatin1Char('(')) ++depth;
            ++i;
        }
    }
    if (depth != 0) *ok = false;
    return out;
}

// Matches unquoted words only, so a column quoted as "from" is not taken for the keyword.
bool isWord(const Token& t, const char* word)
{
    return t.type == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

}  // namespace

SelectShape analyseSelect(const QString& sql)
{
    SelectShape shape;
    QString statement = sql.trimmed();
    while (statement.endsWith(QLatin1Char(';'))) statement = statement.left(statement.size() - 1).trimmed();
    shape.statement = statement;

    bool ok = false;
    const QVector<Token> t = tokenize(statement, &ok);
    // The shortest statement that can qualify, SELECT a FROM t, has four tokens.
    if (!ok || t.size() < 4 || !isWord(t[0], "SELECT")) return shape;

    // Looked for at every depth, so a join or union inside a subquery also makes the view not
    // single. Quoted names do not count.
    static const QSet<QString> notSingle = {
        QStringLiteral("union"), QStringLiteral("intersect"), QStringLiteral("except"), QStringLiteral("group"),
        QStringLiteral("having"), QStringLiteral("join"), QStringLiteral("window"), QStringLiteral("natural"),
        QStringLiteral("cross"), QStringLiteral("distinct"), QStringLiteral("indexed"), QStringLiteral("values"),
        QStringLiteral("over")};
    static const QSet<QString> aggregates = {QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("avg"),
                                             QStringLiteral("min"),   QStringLiteral("max"), QStringLiteral("total"),
                                             QStringLiteral("group_concat")};
    static const QSet<QString> clauseStarts = {QStringLiteral("where"), QStringLiteral("order"),
                                               QStringLiteral("limit")};

    int from = -1;
    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.type == Token::Word && notSingle.contains(k.text.toLower())) return shape;
        if (k.depth == 0 && k.type == Token::Punct && k.text == QLatin1String(";")) return shape;  // two statements
        // The first FROM outside parentheses: in SELECT (SELECT x FROM u) FROM t the inner one has
        // depth 1 and is passed over.
        if (from < 0 && k.depth == 0 && isWord(k, "FROM")) from = i;
    }
    if (from < 0 || from + 1 >= t.size()) return shape;

    int listStart = 1;
    if (isWord(t[1], "ALL")) listStart = 2;
    for (int i = listStart; i < from; ++i) {
        // A value in the select list would have to be bound twice.
        if (t[i].type == Token::Param) return shape;
        // An aggregate's name counts only with a bracket after it, so a plain column called total
        // is accepted.
        if (t[i].type == Token::Word && aggregates.contains(t[i].text.toLower()) && i + 1 < from &&
            t[i + 1].text == QLatin1String("("))
            return shape;
    }

    int i = from + 1;
    const Token& table = t[i];
    // A subquery after FROM begins with a bracket, which is a Punct token, and is turned away
    // here.
    if (table.depth != 0 || (table.type != Token::Word && table.type != Token::Quoted)) return shape;
    if (i + 1 < t.size() && t[i + 1].text == QLatin1String(".")) return shape;  // schema.table
    shape.tableName = table.text;
    // Kept with its quotes, unlike tableName, so that it can go back into SQL unchanged.
    QString qualifier = statement.mid(table.start, table.end - table.start);
    int tableEnd = table.end;
    ++i;
    if (i < t.size() && isWord(t[i], "AS")) ++i;
    // An alias may follow without AS, so a word that starts a clause must not be mistaken for one.
    // FROM [My Words] m WHERE id = ? gives tableName My Words, qualifier m and tableText [My
    // Words] m.
    if (i < t.size() && (t[i].type == Token::Quoted || t[i].type == Token::Word) &&
        !clauseStarts.contains(t[i].text.toLower())) {
        qualifier = statement.mid(t[i].start, t[i].end - t[i].start);
        tableEnd = t[i].end;
        ++i;
    }
    // Anything else here (a comma, a join) means more than one table.
    if (i < t.size() && !(t[i].type == Token::Word && clauseStarts.contains(t[i].text.toLower()))) return shape;
    shape.selectList = statement.mid(t[listStart].start, t[from].start - t[listStart].start).trimmed();
    shape.tableText = statement.mid(table.start, tableEnd - table.start);
    shape.qualifier = qualifier;
    shape.fromRest = statement.mid(t[from].end).trimmed();
    // An empty list, as in SELECT FROM t, is no valid query and stays not single.
    shape.single = !shape.selectList.isEmpty();
    return shape;
}

}  // namespace platform::dbdetail
