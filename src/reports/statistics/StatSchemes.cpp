// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics/StatSchemes.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/FieldLengths.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QSet>

namespace pelor {

namespace {

// Turns a statistics scheme into one line of text and back, stores it as a row of S_TJPROJECT and
// composes a grouped SELECT from it. The table tree, the field list and AggregatesFor supply the
// choices a StatScheme is made of. InsertStatScheme and UpdateStatScheme write its two texts;
// ReadStatSchemes joins them again and ParseSchemeEntry splits the result, so writer and parser
// must agree on the marks. ComposeSchemeStatement puts table and field names into SQL as plain
// text, which is why it looks them up in the catalogue first. Nothing is kept between calls but
// the database rows.
const QString kTable = QStringLiteral("S_TJPROJECT");
const QString kNewName = QStringLiteral("新建统计方案");
// Two clients naming a new scheme at once take turns.
constexpr qint64 kSchemeNameLock = 7302631;

// Items of one kind from text such as "(a#B$c%2)(d#E$f%3)".
QList<SchemeItem> parseItems(const QString& text, QChar open, QChar close)
{
    // For "(a#B$c%2)(d#E$f%3)" the first round finds the brackets at 0 and 8, takes the body
    // "a#B$c%2" and goes on from 9; its item is caption a, field B, mode c, image 2.
    QList<SchemeItem> out;
    int from = 0;
    while ((from = text.indexOf(open, from)) >= 0) {
        const int end = text.indexOf(close, from + 1);
        // An item that is never closed ends the parsing; those read before it are kept.
        if (end < 0)
            break;
        const QString body = text.mid(from + 1, end - from - 1);
        from = end + 1;
        const int hash = body.indexOf(QLatin1Char('#'));
        // Each search starts behind the mark found before, so the three marks count only in the
        // order # $ %. A missing mark gives -1 and the next search starts again at 0, but the test
        // below still passes the item over.
        const int dollar = body.indexOf(QLatin1Char('$'), hash + 1);
        const int percent = body.indexOf(QLatin1Char('%'), dollar + 1);
        if (hash < 0 || dollar < 0 || percent < 0)
            continue;
        // An image that is not a number becomes 0; the item itself is kept.
        out.append({body.left(hash), body.mid(hash + 1, dollar - hash - 1),
                    body.mid(dollar + 1, percent - dollar - 1), body.mid(percent + 1).toInt()});
    }
    return out;
}

QString itemsText(const QList<SchemeItem>& items, QChar open, QChar close)
{
    // Writes the marks in the order parseItems looks for them. An empty list gives empty text,
    // which reads back as an empty list.
    QString out;
    for (const SchemeItem& i : items)
        out += open + i.caption + QLatin1Char('#') + i.field + QLatin1Char('$') + i.mode + QLatin1Char('%')
               + QString::number(i.image) + close;
    return out;
}

// The ITEMS text fits its column (SQLite would keep a longer one).
bool itemsFit(Session& session, const QString& tableText, const QString& items)
{
    // When the column lengths cannot be read the text counts as not fitting, so the callers store
    // nothing and show their failure box.
    FieldLengths lengths;
    if (!lengths.read(session.db(), kTable))
        return false;
    return !lengths.check({QStringLiteral("TABLENAME"), QStringLiteral("ITEMS")}, {tableText, items});
}

}  // namespace

QString SchemeTableText(const StatScheme& scheme)
{
    return scheme.tableCaption + QLatin1Char('#') + scheme.table;
}

// The groups must come before the statistics, because ParseSchemeEntry takes everything from the
// first "[" on as statistics.
QString SchemeItemsText(const StatScheme& scheme)
{
    return itemsText(scheme.groups, QLatin1Char('('), QLatin1Char(')'))
           + itemsText(scheme.stats, QLatin1Char('['), QLatin1Char(']'));
}

// Cuts twice: the head ends at the first bracket of either kind, the groups end at the first "[".
// In "案卷#d_vol01(年度#ND$升序%3)[页数#YS$求和%2]" the first cut is at 10, which leaves "案卷#d_vol01" as
// head and one item for each list.
StatScheme ParseSchemeEntry(const QString& entry)
{
    StatScheme s;
    int cut = entry.indexOf(QLatin1Char('('));
    const int stats = entry.indexOf(QLatin1Char('['));
    // Without a "(", or with a "[" before it, the head ends at the "["; with neither bracket the
    // whole entry is head and both lists stay empty.
    if (cut < 0 || (stats >= 0 && stats < cut))
        cut = stats < 0 ? entry.size() : stats;
    const QString head = entry.left(cut);
    const int hash = head.indexOf(QLatin1Char('#'));
    s.tableCaption = hash < 0 ? head : head.left(hash);
    // A head without "#" is all caption and the table name stays empty; no error is reported here.
    s.table = hash < 0 ? QString() : head.mid(hash + 1);
    const QString rest = entry.mid(cut);
    const int statStart = rest.indexOf(QLatin1Char('['));
    s.groups = parseItems(statStart < 0 ? rest : rest.left(statStart), QLatin1Char('('), QLatin1Char(')'));
    if (statStart >= 0)
        s.stats = parseItems(rest.mid(statStart), QLatin1Char('['), QLatin1Char(']'));
    return s;
}

QStringList SchemeDescription(const StatScheme& scheme)
{
    const QString indent(4, QLatin1Char(' '));
    QStringList lines{QStringLiteral("统计数据表:"), indent + scheme.tableCaption, QString(), QStringLiteral("分类项:")};
    for (const SchemeItem& g : scheme.groups)
        lines << indent + g.caption + (g.mode == QStringLiteral("升序") ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
    lines << QString() << QStringLiteral("统计项:");
    for (const SchemeItem& i : scheme.stats)
        lines << indent + i.caption + QStringLiteral(" (") + i.mode + QLatin1Char(')');
    return lines;
}

std::optional<SchemeStatement> ComposeSchemeStatement(Session& session, const StatScheme& scheme,
                                                      const QString& condition, QString* badCaption)
{
    // Gives every failed check the same way out. badCaption may be null and is left untouched when
    // the statement is composed.
    auto refuse = [&](const QString& caption) -> std::optional<SchemeStatement> {
        if (badCaption)
            *badCaption = caption;
        return std::nullopt;
    };
    // A table name cannot be a bound value in SQL, so it has to be known before it becomes part of
    // the text. It comes first because the field checks below look inside this table.
    if (!IsCataloguedTable(session, scheme.table))
        return refuse(scheme.tableCaption);
    const Dialect& d = session.dialect();
    QString select, group, order;
    for (const SchemeItem& g : scheme.groups) {
        if (!IsCataloguedField(session, scheme.table, g.field))
            return refuse(g.caption);
        const QString alias = d.quoteAlias(g.caption);
        // The grouping repeats the field name while the sorting uses the alias. A field ND with
        // caption 年度 and mode 降序 adds "ND As" with its alias to select, "ND," to group and the
        // alias with " desc ," to order.
        select += g.field + QStringLiteral(" As ") + alias + QStringLiteral(", ");
        group += g.field + QLatin1Char(',');
        order += alias + (g.mode == QStringLiteral("降序") ? QStringLiteral(" desc ") : QString()) + QLatin1Char(',');
    }
    // Maps a mode to its SQL function and the prefix of its column title: 求和 on field YS with
    // caption 页数 gives sum(YS) under the title 总和_页数.
    static const QList<QPair<QString, QPair<QString, QString>>> aggregates = {
        {QStringLiteral("求和"), {QStringLiteral("sum"), QStringLiteral("总和_")}},
        {QStringLiteral("求平均值"), {QStringLiteral("avg"), QStringLiteral("平均值_")}},
        {QStringLiteral("求最大值"), {QStringLiteral("max"), QStringLiteral("最大值_")}},
        {QStringLiteral("求最小值"), {QStringLiteral("min"), QStringLiteral("最小值_")}},
    };
    for (const SchemeItem& i : scheme.stats) {
        // Counting works on whole rows, so the item's field neither enters the text nor is
        // checked, and the column title is always 计数.
        if (i.mode == QStringLiteral("计数")) {
            select += QStringLiteral("count(*) As ") + d.quoteAlias(QStringLiteral("计数")) + QLatin1Char(',');
            continue;
        }
        if (!IsCataloguedField(session, scheme.table, i.field))
            return refuse(i.caption);
        // A mode that is not in the map adds no column.
        for (const auto& [mode, fn] : aggregates)
            if (i.mode == mode)
                select += fn.first + QLatin1Char('(') + i.field + QStringLiteral(") As ")
                          + d.quoteAlias(fn.second + i.caption) + QLatin1Char(',');
    }
    // Takes the last comma off each list. For select this relies on a statistic item standing
    // last, since its comma has no blank after it.
    select.chop(1);
    group.chop(1);
    order.chop(1);

    SchemeStatement out;
    out.table = scheme.table;
    out.title = scheme.tableCaption;
    // A blank condition becomes 1=1, so that the tests below can always be added with AND.
    const QString where = condition.trimmed().isEmpty() ? QStringLiteral("1=1") : condition;
    out.condition = QStringLiteral(" Where ") + where;
    // The comparisons need one case, as the table tree hands out names such as s_log in lower
    // case; the statement keeps the spelling of the scheme.
    const QString upper = scheme.table.toUpper();
    // With a blank condition s_log gives " Where 1=1", while d_file01 gives " Where 1=1 AND
    // STATUS=0 ".
    static const QSet<QString> withoutStatus = {QStringLiteral("S_BORROW"), QStringLiteral("S_LOG"),
                                                QStringLiteral("S_LOGIN")};
    if (!withoutStatus.contains(upper))
        out.condition += QStringLiteral(" AND STATUS=0 ");
    // The document libraries, which FillStatTableTree names w_qt and a number, get these two tests
    // on top of STATUS=0.
    if (upper.contains(QStringLiteral("W_QT")))
        out.condition += QStringLiteral(" AND SFXYGD=1 AND SFYLJ=0 ");
    // The blanks at the ends of the pieces let them be joined as select, condition, group, order
    // with nothing between.
    out.select = QStringLiteral("Select ") + select + QStringLiteral(" From ") + scheme.table + QLatin1Char(' ');
    out.group = QStringLiteral(" Group by ") + group;
    out.order = QStringLiteral(" Order by ") + order;
    return out;
}

bool ReadStatSchemes(Session& session, QList<StoredScheme>& out)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT NAME,TABLENAME,ITEMS FROM S_TJPROJECT")))
        return false;
    // The two columns joined are the entry text ParseSchemeEntry takes. Rows are added behind
    // whatever out already holds.
    for (; !q.eof(); q.next())
        out.append({q.value(0).toString(), q.value(1).toString() + q.value(2).toString()});
    return true;
}

std::optional<QString> InsertStatScheme(Session& session, const StatScheme& scheme)
{
    Database& db = session.db();
    const QString tableText = SchemeTableText(scheme);
    const QString items = SchemeItemsText(scheme);
    // The lambda ends the scope of tx before the warning below, so the box does not wait for the
    // user with the transaction object still alive.
    const std::optional<QString> name = [&]() -> std::optional<QString> {
        if (!itemsFit(session, tableText, items))
            return std::nullopt;
        Transaction tx(db);
        // The lock has to be held before the names are read; otherwise two clients could see the
        // same names and choose the same number.
        if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kSchemeNameLock, kTable)))
            return std::nullopt;
        Query q(db);
        // The pattern only narrows the rows. Names with something other than a number behind the
        // prefix may come along, but they never equal a candidate below.
        if (!q.open(QStringLiteral("SELECT NAME FROM S_TJPROJECT WHERE NAME LIKE ?"), {kNewName + QLatin1Char('%')}))
            return std::nullopt;
        QSet<QString> taken;
        for (; !q.eof(); q.next())
            taken.insert(q.value(0).toString());
        q.close();
        // With the numbers 1, 2 and 4 taken the result is 3, so the number of a deleted scheme is
        // used again.
        int n = 1;
        while (taken.contains(kNewName + QString::number(n)))
            ++n;
        const QString chosen = kNewName + QString::number(n);
        // The name is handed out only after the commit; a failure of either step ends in the same
        // warning.
        if (!db.exec(QStringLiteral("INSERT INTO S_TJPROJECT(NAME,TABLENAME,ITEMS) VALUES(?,?,?)"),
                     {chosen, tableText, items})
            || !tx.commit())
            return std::nullopt;
        return chosen;
    }();
    if (!name)
        MsgWarn(session.prompter, QStringLiteral("新建统计方案出错"));
    return name;
}

bool UpdateStatScheme(Session& session, const QString& name, const StatScheme& scheme)
{
    const QString tableText = SchemeTableText(scheme);
    const QString items = SchemeItemsText(scheme);
    // The length check comes first, so a text that does not fit never reaches the UPDATE.
    if (!itemsFit(session, tableText, items)
        || !session.db().exec(QStringLiteral("UPDATE S_TJPROJECT SET TABLENAME=?,ITEMS=? WHERE NAME=?"),
                              {tableText, items, name})) {
        MsgWarn(session.prompter, QStringLiteral("修改统计方案出错"));
        return false;
    }
    return true;
}

bool RenameStatScheme(Session& session, const QString& oldName, const QString& newName)
{
    bool ok = false;
    // Leaving out oldName lets a scheme be renamed to its own name: the count is then 0.
    const int others = session.db()
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM S_TJPROJECT WHERE NAME=? AND NAME<>?"),
                                   {newName, oldName}, &ok)
                           .toInt();
    // A failed count would otherwise read as 0 and pass for a free name.
    if (!ok)
        return false;
    if (others > 0) {
        MsgWarn(session.prompter, QStringLiteral("无法重命名，指定的方案与现有方案重复，请指定另一方案名"));
        return false;
    }
    FieldLengths lengths;
    // A name that is too long is refused without a message; only the duplicate above is told to
    // the user.
    if (!lengths.read(session.db(), kTable) || lengths.check({QStringLiteral("NAME")}, {newName}))
        return false;
    return session.db().exec(QStringLiteral("UPDATE S_TJPROJECT SET NAME=? WHERE NAME=?"), {newName, oldName});
}

bool DeleteStatScheme(Session& session, const QString& name)
{
    return session.db().exec(QStringLiteral("DELETE FROM S_TJPROJECT WHERE NAME=?"), {name});
}

// A bracket left in the caption would be taken by ParseSchemeEntry as the start of the items.
// "文书(案卷级)" becomes "文书 案卷级 ", with a blank at the end.
QString SchemeTableCaption(const QString& nodeText)
{
    QString s = nodeText;
    s.replace(QLatin1Char('('), QLatin1Char(' '));
    s.replace(QLatin1Char(')'), QLatin1Char(' '));
    return s;
}

// Nodes are appended as they are read, so after a false result nodes may hold the first part of
// the tree.
bool FillStatTableTree(Session& session, TreeNodes& nodes)
{
    auto leaf = [](const QString& caption, const QString& table) {
        TreeNode n;
        n.caption = caption;
        // Only leaves get a record with a table; the parents built below are left without one.
        n.data = TSFWRec{caption, table};
        return n;
    };
    Query q(session.db());
    if (!q.open(QStringLiteral("select * from s_dalx where status=0 order by DID")))
        return false;
    for (; !q.eof(); q.next()) {
        const QString name = TrimLow(q.text(QStringLiteral("CHNAME")));
        const QString code = TrimLow(q.text(QStringLiteral("CODE")));
        // A type 文书 with code 01 and volumes gives a parent with the leaves d_vol01 and d_file01;
        // without volumes it is itself a leaf for d_file01.
        if (q.integer(QStringLiteral("HASVOL")) == 1) {
            TreeNode type;
            type.caption = name;
            type.children << leaf(name + QStringLiteral("(案卷级)"), QStringLiteral("d_vol") + code)
                          << leaf(name + QStringLiteral("(文件级)"), QStringLiteral("d_file") + code);
            nodes.append(type);
        } else {
            nodes.append(leaf(name, QStringLiteral("d_file") + code));
        }
    }
    TreeNode topics;
    topics.caption = QStringLiteral("专题库");
    if (!q.open(QStringLiteral("select * from S_ZTKML order by DID")))
        return false;
    for (; !q.eof(); q.next())
        topics.children.append(leaf(TrimLow(q.text(QStringLiteral("ZTKMC"))),
                                    QStringLiteral("T_ZTK") + TrimLow(q.text(QStringLiteral("DID")))));
    // The 专题库 node is added even when it has no children.
    nodes.append(topics);
    nodes.append(leaf(QStringLiteral("借阅库"), QStringLiteral("s_borrow")));
    nodes.append(leaf(QStringLiteral("登录库"), QStringLiteral("s_login")));
    nodes.append(leaf(QStringLiteral("日志库"), QStringLiteral("s_log")));
    if (!q.open(QStringLiteral("select * from w_wjkgl where tbltype=0 order by DID")))
        return false;
    for (; !q.eof(); q.next())
        nodes.append(leaf(TrimLow(q.text(QStringLiteral("WJKMC"))),
                          QStringLiteral("w_qt") + TrimLow(q.text(QStringLiteral("DID")))));
    return true;
}

bool ReadSchemeFields(Session& session, const QString& table, QList<SchemeItem>& out)
{
    // The name becomes part of the table name F_ plus table, so it must be catalogued first.
    if (!IsCataloguedTable(session, table))
        return false;
    Query q(session.db());
    if (!q.open(QStringLiteral("select * from F_") + table + QStringLiteral(" where fcattr<>21 order by DID")))
        return false;
    // The mode stays empty because a field has no sort or aggregate yet. The image set here is
    // what AggregatesFor decides by.
    for (; !q.eof(); q.next())
        out.append({TrimLow(q.text(QStringLiteral("CHNAME"))), TrimLow(q.text(QStringLiteral("FIELDNAME"))),
                    QString(), q.integer(QStringLiteral("FIELDTYPE")) == 3 ? 2 : 3});
    return true;
}

// Counting needs no numeric value, so it is the one aggregate offered for every image.
QStringList AggregatesFor(int image)
{
    if (image == 2)
        return {QStringLiteral("求和"), QStringLiteral("计数"), QStringLiteral("求平均值"), QStringLiteral("求最大值"),
                QStringLiteral("求最小值")};
    return {QStringLiteral("计数")};
}

}  // namespace pelor
