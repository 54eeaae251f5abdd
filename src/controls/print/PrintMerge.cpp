// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/PrintMerge.h"

#include "controls/print/SqlScan.h"
#include "core/DbRoutines.h"
#include "core/Dialect.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace pelor {

namespace {

// Rewrites SQL text for printing, working on words found in the statement rather than on a parsed
// query. The two Prepare functions build the window's statement: its order, and where asked its
// marked rows. ParameterLabels and FillParameters handle a report's ##n placeholders.
// MergeReportStatement then cuts condition and order out of the window's statement and attaches
// them to the report's own. Names read from catalogues or sort tables must pass IsPlainIdentifier
// before they are placed in a statement.
const QString kOrder = QStringLiteral("ORDER");
const QString kWhere = QStringLiteral("WHERE");

// The text before a position, or the whole text when there is none.
QString before(const QString& s, qsizetype at) { return at < 0 ? s : s.left(at); }

// Anything other than DESC, an empty text included, becomes ASC, so the stored word itself never
// enters the statement.
QString direction(const QString& pxfs)
{
    return TrimLow(pxfs).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("DESC")
               : QStringLiteral("ASC");
}

// The default sort items of a joined table as the order list takes them: ",T.F ASC " each.
QString sortList(const QString& table, const MergeInput& in)
{
    if (table.isEmpty() || !in.sortItems)
        return {};
    QString out;
    for (const SortItem& item : in.sortItems(table)) {
        // The table as the statement names it (the sort table's name matched without case).
        const QString& t = table;
        const QString f = TrimLow(item.fieldName);
        if (!IsPlainIdentifier(t) || !IsPlainIdentifier(f))
            continue;
        // The leading comma lets the list be appended to an existing order as it is; where it
        // starts the order, the caller cuts that comma off with mid(1).
        out += QLatin1Char(',') + t + QLatin1Char('.') + f + QLatin1Char(' ') +
               direction(item.direction) + QLatin1Char(' ');
    }
    return out;
}

// The table named after the first JOIN of a text from a position on, and where its ON ends.
QString joinedTable(const QString& q, qsizetype from, qsizetype* onEnd)
{
    *onEnd = -1;
    const qsizetype join = FindWord(q, QStringLiteral("JOIN"), from);
    if (join < 0)
        return {};
    static const QRegularExpression name(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)"));
    const auto m = name.match(q.mid(join + 4));
    // The end of ON is reported even when no usable table name was found, so the search for a
    // second join can go on from there. A join to a bracketed subquery gives an empty name.
    const qsizetype on = FindWord(q, QStringLiteral("ON"), join + 4);
    *onEnd = on < 0 ? -1 : on + 2;
    return m.hasMatch() && IsPlainIdentifier(m.captured(1)) ? m.captured(1) : QString();
}

bool mentionsFileTable(const QString& s) { return s.contains(QLatin1String("D_FILE"), Qt::CaseInsensitive); }

}  // namespace

QString SortTextToSql(const QString& sortText, const QString& table,
                      const QList<CatalogueName>& catalogue, const Dialect& dialect)
{
    if (!IsPlainIdentifier(table))
        return {};
    QStringList items;
    for (const QString& raw : sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = TrimLow(raw).split(QRegularExpression(QStringLiteral("\\s+")),
                                               Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString dir = QStringLiteral("ASC");
        // The last word counts as a direction only if another word stands before it, so a field
        // called just "ASC" is still looked up as a name.
        if (words.size() > 1 && (words.last().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
                                 words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0))
            dir = words.takeLast().toUpper();
        const QString name = words.join(QLatin1Char(' '));
        for (const CatalogueName& c : catalogue) {
            const QString field = TrimLow(c.fieldName);
            if (!IsPlainIdentifier(field))
                continue;
            // Matches the display name exactly or the field name without case, and the first hit
            // wins. A name the catalogue does not know is dropped; if none is known the result is
            // empty and the caller keeps its order.
            if (TrimLow(c.chName) == name || field.compare(name, Qt::CaseInsensitive) == 0) {
                const QString column = table + QLatin1Char('.') + field;
                // The direction is added after the dialect's wrapping, so it applies to the whole
                // sort expression.
                items << (c.fieldType == 1 ? dialect.orderText(column) : column) + QLatin1Char(' ') + dir;
                break;
            }
        }
    }
    return items.join(QLatin1Char(','));
}

QString RestrictToKeys(const QString& statement, const QList<qint64>& keys)
{
    if (keys.isEmpty() || keys.size() >= kMarkedRowLimit)
        return statement;
    QStringList numbers;
    numbers.reserve(keys.size());
    for (qint64 k : keys)
        numbers << QString::number(k);
    const qsizetype where = FindWord(statement, kWhere, 0, true);
    const qsizetype order = FindWord(statement, kOrder, 0, true);
    const QString head = where >= 0 ? statement.left(where) : before(statement, order);
    const QString tail = order >= 0 ? statement.mid(order) : QString();
    // The keys replace the old condition instead of narrowing it. With keys 4 and 9, "SELECT *
    // FROM T WHERE A=1 ORDER BY T.DID" selects WHERE DID IN (4,9) and keeps its ORDER BY.
    // Everything between WHERE and ORDER is dropped.
    return TrimLowRight(head) + QStringLiteral("  WHERE DID IN (") + numbers.join(QLatin1Char(',')) +
           QStringLiteral(") ") + tail;
}

QString QualifiedOrder(const QString& order, const QString& table, const QList<CatalogueName>& catalogue)
{
    QStringList items;
    for (const QString& raw : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString item = TrimLow(raw);
        qsizetype end = 0;
        while (end < item.size() && IsNameChar(item[end]))
            ++end;
        const QString name = item.left(end);
        // A name followed by a dot already carries its table and is left alone. For table T with a
        // field F, "f DESC" becomes "T.F DESC": the rest of the item is kept from the end of the
        // name. Names not in the catalogue pass unchanged.
        const bool qualified = end < item.size() && item[end] == QLatin1Char('.');
        if (!qualified && IsPlainIdentifier(table)) {
            for (const CatalogueName& c : catalogue) {
                if (TrimLow(c.fieldName).compare(name, Qt::CaseInsensitive) == 0) {
                    item = table + QLatin1Char('.') + TrimLow(c.fieldName) + item.mid(end);
                    break;
                }
            }
        }
        items << item;
    }
    return items.join(QLatin1Char(','));
}

// Decides the order by precedence: a usable sort text beats the grid's order, which beats the
// query's own ORDER BY, which beats the default by DID. Each later step cuts off the ORDER BY
// before it and writes its own.
QString PrepareGridPrintStatement(const QString& query, const QString& table, const QString& gridOrder,
                                  const QString& sortText, const QList<CatalogueName>& catalogue,
                                  const Dialect& dialect, bool hasDid, bool selectedOnly,
                                  const QList<qint64>& marked)
{
    QString s = TrimLow(query);
    if (FindWord(s, kOrder, 0, true) < 0 && IsPlainIdentifier(table))
        s += QStringLiteral(" ORDER BY ") + table + QStringLiteral(".DID");
    if (!TrimLow(gridOrder).isEmpty())
        s = TrimLow(before(s, FindWord(s, kOrder, 0, true))) + QStringLiteral(" ORDER BY ") +
            QualifiedOrder(gridOrder, table, catalogue);
    if (!TrimLow(sortText).isEmpty()) {
        const QString order = SortTextToSql(sortText, table, catalogue, dialect);
        if (!order.isEmpty())
            s = TrimLow(before(s, FindWord(s, kOrder, 0, true))) + QStringLiteral(" ORDER BY ") + order;
    }
    // Comes last because RestrictToKeys carries the tail from ORDER onward, which must be the
    // final order by then.
    if (selectedOnly && hasDid)
        s = RestrictToKeys(s, marked);
    // Literals keep their case, so the values compared in the condition still match the data.
    return UpperOutsideLiterals(s);
}

QString PrepareSqlPrintStatement(const QString& statement, const QString& table, bool withGrid,
                                 bool hasDid, const QList<qint64>& marked)
{
    if (!withGrid)
        return UpperOutsideLiterals(statement);
    QString s = TrimLow(statement);
    if (FindWord(s, kOrder, 0, true) < 0 && IsPlainIdentifier(table))
        s += QStringLiteral(" ORDER BY ") + table + QStringLiteral(".DID");
    if (hasDid)
        s = RestrictToKeys(s, marked);
    return UpperOutsideLiterals(s);
}

QStringList ParameterLabels(const QString& editor)
{
    QStringList out;
    QString item;
    bool quoted = false;
    // Marks that an item has begun even if it has no characters, so that a quoted empty item "" is
    // still returned as a label.
    bool any = false;
    auto flush = [&] {
        if (any)
            out << item;
        item.clear();
        any = false;
    };
    for (qsizetype i = 0; i < editor.size(); ++i) {
        const QChar c = editor[i];
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one quote character and does not end the
            // item.
            if (quoted && i + 1 < editor.size() && editor[i + 1] == QLatin1Char('"')) {
                item += c;
                ++i;
            } else {
                quoted = !quoted;
                any = true;
            }
        } else if (!quoted && (c == QLatin1Char(',') || c.unicode() <= 0x20)) {
            // "a,,b" gives three items, the middle one empty: the first comma ends a, the second
            // finds no item begun.
            if (c == QLatin1Char(',') && !any)
                out << QString();  // an empty item between two commas
            else
                flush();
        } else {
            item += c;
            any = true;
        }
    }
    flush();
    // At most four labels are returned; further items are dropped.
    return out.mid(0, 4);
}

QString FillParameters(const QString& sql, const QStringList& values, const Dialect& dialect)
{
    QString out;
    qsizetype i = 0;
    bool inside = false;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // A doubled quote inside a literal flips the state twice and so leaves it unchanged.
            inside = !inside;
            out += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('#') && sql.mid(i, 2) == QLatin1String("##") && i + 2 < sql.size()) {
            // A single digit is read, so ##12 is parameter 1 followed by the character 2. ##0 or a
            // number beyond the given values stays in the text as written.
            const int n = sql[i + 2].digitValue();
            if (n >= 1 && n <= values.size()) {
                const QString& v = values[n - 1];
                // Within a literal the value is inserted bare with its quotes doubled: '##1' with
                // a'b gives 'a''b'. Outside one, the dialect writes the complete literal. Inserted
                // text is not scanned again, so a quote or ## in a value cannot affect what
                // follows.
                if (inside) {
                    QString doubled = v;
                    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
                    out += doubled;
                } else {
                    out += dialect.valueLiteral(v);
                }
                i += 3;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

MergeResult MergeReportStatement(const MergeInput& in)
{
    MergeResult r;
    const QString& d = in.windowStatement;
    QString q = in.reportStatement;

    // The window's condition: its whole WHERE part; its order.
    const qsizetype where = FindWord(d, kWhere, 0, true);
    const qsizetype order = FindWord(d, kOrder, 0, true);
    QString w;
    // Takes the text from WHERE up to a following ORDER, or to the end. The blank in front keeps
    // it apart from whatever it is joined to.
    if (where >= 0)
        w = QLatin1Char(' ') + (order > where ? d.mid(where, order - where) : d.mid(where));
    QString o = order >= 0 ? d.mid(order) : QString();

    // Joined tables of the report's statement, and their default sort items.
    qsizetype onEnd = -1;
    r.firstJoined = joinedTable(q, 0, &onEnd);
    QString l1 = sortList(r.firstJoined, in);
    QString l2;
    // The second join is looked for after the ON of the first, so the first cannot be found twice.
    // Without an ON there is no second table.
    if (onEnd >= 0) {
        qsizetype secondOn = -1;
        r.secondJoined = joinedTable(q, onEnd, &secondOn);
        l2 = sortList(r.secondJoined, in);
    }

    // The condition as the report takes it: "AND" and the window's conditions, DID>0 for 1=1.
    if (!w.isEmpty()) {
        w = UpperOutsideLiterals(w);
        w = ReplaceWord(w, QStringLiteral("1=1"), QStringLiteral("DID>0"));
        // The blank after each bracket matters for the qualifying loop below, which looks for a
        // column name with a blank in front: "(F=1)" becomes "( F=1)" and can then become "(
        // T.F=1)".
        w = OutsideLiterals(w, [](const QString& s) {
            QString t = s;
            return t.replace(QLatin1Char('('), QLatin1String("( "));
        });
        const qsizetype kw = FindWord(w, kWhere);
        // WHERE gives way to AND, since the condition is appended to a statement that has a WHERE
        // of its own: "WHERE F='a'" turns into "AND  F='a'".
        w = QStringLiteral("AND ") + w.mid(kw + kWhere.size());
    }

    // The table's columns qualified by the table's name.
    if (IsPlainIdentifier(in.table)) {
        for (const CatalogueName& c : in.catalogue) {
            const QString name = TrimLow(c.fieldName).toUpper();
            if (!IsPlainIdentifier(name))
                continue;
            // The blank belongs to the search: a column already written as T.F has a dot before it
            // and is not qualified a second time.
            const QString n = QLatin1Char(' ') + name;
            if (FindWord(w, n) < 0)
                continue;
            w = ReplaceWord(w, n, QLatin1Char(' ') + in.table + QLatin1Char('.') + name);
            o = ReplaceWord(o, n, QStringLiteral("  ") + in.table + QLatin1Char('.') + name);
        }
    }

    const QString upperQ = UpperOutsideLiterals(q);
    // Gives the condition, which starts with AND, something to follow.
    if (FindWord(upperQ, kWhere) < 0)
        q += QStringLiteral(" WHERE 1=1");
    // Limits the first joined table to its rows with STATUS 0. The second joined table gets no
    // such condition.
    if (FindWord(upperQ, QStringLiteral("JOIN")) >= 0 && !r.firstJoined.isEmpty())
        q += QStringLiteral(" AND  ") + r.firstJoined + QStringLiteral(".STATUS=0");

    // Eight is the length of "ORDER BY"; the keyword is cut off and written again with a blank
    // before it.
    if (!o.isEmpty())
        o = QStringLiteral(" ORDER BY ") + o.mid(8);
    if (!l1.isEmpty()) {
        const bool oFile = mentionsFileTable(o);
        const bool lFile = mentionsFileTable(l1);
        // The first table's items become the whole order when the window has none or when both
        // lists name a D_FILE table. If just one of them does, the items follow the window's
        // order, as with " ORDER BY D_VOL7.F" and ",D_FILE7.G ASC ". If neither does, the window's
        // order stands alone.
        if (o.isEmpty() || (oFile && lFile))
            o = QStringLiteral(" ORDER BY  ") + l1.mid(1);
        else if (oFile != lFile)
            o += l1;
    }
    if (!l2.isEmpty())
        o = o.isEmpty() ? QStringLiteral(" ORDER BY  ") + l2.mid(1) : o + l2;

    // Returned apart from the statement because a procedure report passes the condition as a bound
    // value.
    r.condition = w;
    // A statement with SUM in its text is left without an order, as a total over all rows has no
    // rows to sort by the window's columns.
    if (upperQ.contains(QLatin1String("SUM")))
        r.statement = q + QLatin1Char(' ') + w + QLatin1Char(' ');
    else
        r.statement = q + QLatin1Char(' ') + w + QLatin1Char(' ') + o;
    return r;
}

}  // namespace pelor
