// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlbQuery.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"

#include <algorithm>
#include <optional>

namespace pelor {

namespace {

// Large enough to keep the reads few, small enough for every driver's limit of bound values.
constexpr int kParentsPerRead = 500;

// A table name cannot be a bound value, so the code is read as an integer first and only that
// number enters the SQL. A code that is no integer gives no table, which the callers treat as a
// failure.
std::optional<QString> classTable(const QString& libCode)
{
    const auto code = IntOf(libCode);
    if (!code)
        return std::nullopt;
    return QStringLiteral("D_CLASSIFY%1").arg(*code);
}

// Relies on the column order DID, PID, FLCODE, FLMC of the selects here; column 1, the parent, is
// left to readSubClasses. Code A1 with name X gives the caption A1{X}.
FlbNode nodeOf(const Query& q)
{
    FlbNode n;
    n.rec = {q.value(0).toInt(), q.value(2).toString(), q.value(3).toString()};
    n.caption = n.rec.FLCODE + QLatin1Char('{') + n.rec.FLMC + QLatin1Char('}');
    return n;
}

// Captions compare as text, so A10 comes before A2. The sort is stable: equal captions keep the
// DID order in which they were read.
void sortNodes(FlbNodes& nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const FlbNode& a, const FlbNode& b) { return a.caption < b.caption; });
    for (FlbNode& n : nodes)
        sortNodes(n.children);
}

// Reads the children in batches: 1200 parents take three reads of 500, 500 and 200. The parents
// should be distinct, as one repeated in two batches would get its children twice. Parents without
// children get no entry, an empty list succeeds without a read, and a failure leaves the children
// of earlier batches in the map.
bool readSubClasses(Session& session, const QString& table, const QList<int>& parents,
                    QHash<int, FlbNodes>& children)
{
    Query q(session.db());
    for (qsizetype from = 0; from < parents.size(); from += kParentsPerRead) {
        QVariantList binds;
        QStringList marks;
        for (int did : parents.mid(from, kParentsPerRead)) {
            binds << did;
            marks << QStringLiteral("?");
        }
        if (!q.open(QStringLiteral("select DID,PID,FLCODE,FLMC from %1 where PID IN (%2) ORDER BY DID")
                        .arg(table, marks.join(QLatin1Char(','))),
                    binds))
            return false;
        for (; !q.eof(); q.next())
            children[q.value(1).toInt()].append(nodeOf(q));
    }
    return true;
}

}  // namespace

bool LoadConnectors(Session& session, const QString& libCode, QStringList& connectors)
{
    connectors.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("select * from S_LJF where LIBCODE=? ORDER BY DID"), {IntBind(libCode)})) {
        MsgWarn(session.prompter, QStringLiteral("连接符信息库打开错！"));
        return false;
    }
    for (; !q.eof(); q.next())
        connectors << q.text(QStringLiteral("LJF"));
    return true;
}

// Fills two levels only, the top classes and their direct children; LoadSubClasses reads further
// ones. When the second read fails, nodes already holds the top classes although the answer is
// false.
bool LoadClassTree(Session& session, const QString& libCode, FlbNodes& nodes)
{
    nodes.clear();
    const auto table = classTable(libCode);
    QHash<int, FlbNodes> subs;
    bool ok = false;
    if (table) {
        Query q(session.db());
        ok = q.open(QStringLiteral("select DID,PID,FLCODE,FLMC from %1 where PID=0 ORDER BY DID").arg(*table));
        for (; ok && !q.eof(); q.next())
            nodes.append(nodeOf(q));
    }
    QList<int> tops;
    for (const FlbNode& n : nodes)
        tops << n.rec.DID;
    // ok implies that the table was resolved, so the dereference needs no test of its own.
    if (ok)
        ok = readSubClasses(session, *table, tops, subs);
    if (!ok) {
        MsgWarn(session.prompter, QStringLiteral("分类表库打开错！"));
        return false;
    }
    for (FlbNode& n : nodes) {
        n.children = subs.value(n.rec.DID);
        n.imageIndex = n.children.isEmpty() ? kFlbWithout : kFlbWithSubClasses;
    }
    // Must follow the attaching of the children, since it sorts them along with their parents.
    sortNodes(nodes);
    return true;
}

// Adds to whatever the map already holds, in DID order; unlike LoadClassTree it does not sort by
// caption.
bool LoadSubClasses(Session& session, const QString& libCode, const QList<int>& parents,
                    QHash<int, FlbNodes>& children)
{
    const auto table = classTable(libCode);
    if (!table || !readSubClasses(session, *table, parents, children)) {
        MsgWarn(session.prompter, QStringLiteral("查询结果出错！"));
        return false;
    }
    return true;
}

int FindClassDid(Session& session, const QString& libCode, const QStringList& codesFromTop)
{
    const auto table = classTable(libCode);
    if (!table || codesFromTop.isEmpty())
        return -1;
    Query q(session.db());
    // Top classes have PID 0, so the descent starts there. For the codes A, B it looks for A under
    // 0, then for B under the DID just found. Where siblings share a code, the lowest DID is
    // taken.
    int did = 0;
    for (const QString& code : codesFromTop) {
        if (!q.open(QStringLiteral("SELECT DID FROM %1 WHERE PID=? And FLCODE=? ORDER BY DID").arg(*table),
                    {did, code})
            || q.eof())
            return -1;
        did = q.value(0).toInt();
    }
    return did;
}

// Builds the code from the last level upwards. The codes A, B, C with the connectors "-" and "."
// give B.C first and then A-B.C.
QString JoinClassCode(const QStringList& codesFromTop, const QStringList& connectors)
{
    if (codesFromTop.isEmpty())
        return {};
    QString code = codesFromTop.last();
    for (qsizetype level = codesFromTop.size() - 2; level >= 0; --level) {
        QString connector;
        // A single connector serves every level; otherwise the one at index level stands between
        // that level and the next, and levels beyond the list are joined without any.
        if (connectors.size() == 1)
            connector = connectors.first();
        else if (level < connectors.size())
            connector = connectors[level];
        // A lone blank stands for no connector: "-" and " " turn A, B, C into A-BC.
        if (connector == QLatin1String(" "))
            connector.clear();
        code = codesFromTop[level] + connector + code;
    }
    return code;
}

}  // namespace pelor
