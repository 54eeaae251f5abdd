// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/RuleRights.h"

#include "core/Database.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "platform/Progress.h"

namespace pelor {

namespace {

// Writes the flags as they stand, one digit each: 1,2,2,2,2 becomes "12222".
QString MaskOf(const MemberFlags& flags)
{
    QString s;
    for (int f : flags)
        s += QString::number(f);
    return s;
}

// True when the text holds a ";" outside its quoted literals and names: a second statement,
// which one driver would run while preparing the first.
bool HoldsSecondStatement(const QString& text)
{
    // A null character means the scan is outside quotes; otherwise it holds the quote that must
    // close. A doubled quote closes and reopens at once, so the scan stays right across it:
    // A='x;y' passes, while A=1; is caught.
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            return true;
        }
    }
    return false;
}

}  // namespace

RuleRights::RuleRights(Session& session, RuleRightsInput input) : m_session(session), m_in(std::move(input)) {}

// Returns false so that callers can store the message and leave in one statement.
bool RuleRights::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool RuleRights::LoadRules(const MemberNode& member, std::vector<RuleItem>& rules)
{
    // Emptied first, so a failure cannot leave another member's rules in the list.
    rules.clear();
    const auto gid = IntOf(member.id);
    if (!gid)
        return fail(QStringLiteral("该节点不能设置规则权限"));
    Query q(m_session.db());
    // The loop below reads the columns by index, so their order here is part of the code: GZ is 0,
    // GZMS is 1, DID is 2.
    if (!q.open(QStringLiteral("SELECT GZ,GZMS,DID FROM S_GZOPER WHERE SRCTBL=? AND GID=? AND ISUSER=? AND BZ=? "
                               "ORDER BY DID"),
                {m_in.table, *gid, member.kind, m_in.kind}))
        return fail(q.lastError());
    for (; !q.eof(); q.next())
        rules.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return true;
}

bool RuleRights::ShowRuleRights(qint64 did, MemberFlags& flags)
{
    // Starts with everything refused, which is also what the caller sees if the query fails.
    flags = {2, 2, 2, 2, 2};
    if (did < 0) {  // a rule not yet saved: 条目浏览 有, the rest 无
        flags[0] = 1;
        return true;
    }
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT QX FROM S_GZOPER WHERE DID=?"), {did}))
        return fail(q.lastError());
    // A missing row is treated as an empty mask. Anything but "1", including "0" and positions
    // past the end, shows as refused: "102" gives 1,2,2,2,2.
    const QString mask = q.eof() ? QString() : q.text(QStringLiteral("QX"));
    for (int i = 0; i < 5; ++i)
        flags[i] = i < mask.size() && mask[i] == QLatin1Char('1') ? 1 : 2;
    return true;
}

bool RuleRights::SaveRule(const std::vector<MemberNode*>& nodes, const RuleItem& rule, qint64* lastDid)
{
    const auto code = IntOf(m_in.typeCode);
    if (!code)
        return fail(QStringLiteral("档案类型代码不是整数"));
    Database& db = m_session.db();
    Transaction tx(db);
    if (!tx.ok())
        return fail(db.lastError());
    // If no node is written, the caller gets back the DID the rule came with.
    qint64 last = rule.did;
    std::vector<MemberNode*> written;
    for (MemberNode* node : nodes) {
        if (!node->changed)
            continue;
        const auto gid = IntOf(node->id);
        if (!gid)  // a fonds whose number is no integer holds no rights
            continue;
        // The member's row with the same condition goes first, so saving a rule again replaces it
        // and does not add a second row.
        if (!db.exec(QStringLiteral("DELETE FROM S_GZOPER WHERE GID=? AND GZ=? AND ISUSER=? AND LIBCODE=? AND BZ=?"),
                     {*gid, rule.condition, node->kind, *code, m_in.kind})) {
            // Read before the rollback, which could replace the connection's message.
            const QString e = db.lastError();
            tx.rollback();
            return fail(e);
        }
        // Shared by both branches below, which differ only in where the DID comes from.
        auto insert = [&](qint64 did) {
            return db.exec(QStringLiteral("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,GZMS,QX,ISUSER,BZ) "
                                          "VALUES(?,?,?,?,?,?,?,?,?)"),
                           {did, m_in.table, *gid, *code, rule.condition, rule.description, MaskOf(node->flags),
                            node->kind, m_in.kind});
        };
        bool ok;
        if (rule.did >= 0) {
            // A stored rule keeps its number, and with it its place in LoadRules, which sorts by
            // DID.
            ok = insert(rule.did);
            last = rule.did;
        } else {
            // A new rule gets its number inside the insert, and a negative result means failure.
            // When several nodes are written, each gets its own row and the last number is
            // reported.
            const int did = InsertNumberedRow(db, QStringLiteral("S_GZOPER"), [&](int n) { return insert(n); });
            ok = did >= 0;
            last = did;
        }
        if (!ok) {
            const QString e = db.lastError();
            tx.rollback();
            return fail(e);
        }
        // Only remembered here. The changed marks are cleared after the commit, so a save that is
        // rolled back leaves them set and the same nodes are written on the next attempt.
        written.push_back(node);
    }
    if (!tx.commit())
        return fail(db.lastError());
    for (MemberNode* node : written)
        node->changed = false;
    if (lastDid)
        *lastDid = last;
    return true;
}

// Changes the condition and its description in place. The row keeps its DID and its mask, so no
// rights have to be passed in.
bool RuleRights::ChangeRule(const MemberNode& member, const QString& oldCondition, const QString& condition,
                            const QString& description)
{
    const auto gid = IntOf(member.id);
    const auto code = IntOf(m_in.typeCode);
    if (!gid || !code)
        return fail(QStringLiteral("该节点不能设置规则权限"));
    Database& db = m_session.db();
    Transaction tx(db);
    // Evaluated left to right: the update runs only in an open transaction and the commit only
    // after a successful update, so all three failures share one exit.
    if (!tx.ok()
        || !db.exec(QStringLiteral("UPDATE S_GZOPER SET GZ=?, GZMS=? WHERE GID=? AND GZ=? AND ISUSER=? AND LIBCODE=?"),
                    {condition, description, *gid, oldCondition, member.kind, *code})
        || !tx.commit()) {
        const QString e = db.lastError();
        tx.rollback();
        return fail(e);
    }
    return true;
}

bool RuleRights::DeleteRule(const std::vector<const MemberNode*>& members, const QString& condition)
{
    const auto code = IntOf(m_in.typeCode);
    if (!code)
        return fail(QStringLiteral("档案类型代码不是整数"));
    Database& db = m_session.db();
    // One transaction covers all members, so the rule disappears from every one of them or from
    // none.
    Transaction tx(db);
    if (!tx.ok())
        return fail(db.lastError());
    for (const MemberNode* m : members) {
        const auto gid = IntOf(m->id);
        // SaveRule writes no rows for such a member, so there is nothing to delete.
        if (!gid)
            continue;
        if (!db.exec(QStringLiteral("DELETE FROM S_GZOPER WHERE GID=? AND GZ=? AND ISUSER=? AND LIBCODE=?"),
                     {*gid, condition, m->kind, *code})) {
            const QString e = db.lastError();
            tx.rollback();
            return fail(e);
        }
    }
    if (!tx.commit())
        return fail(db.lastError());
    return true;
}

std::vector<tRuleRightRecord> RuleRights::CopyRules(int kind, const std::vector<RuleItem>& rules,
                                                    const MemberFlags& shown)
{
    // All copied rules get the one mask on display. Only grants are kept and the rest becomes "0",
    // not "2": 1,2,1,2,2 gives "10100". ShowRuleRights shows both digits as refused.
    QString mask;
    for (int f : shown)
        mask += f == 1 ? QLatin1Char('1') : QLatin1Char('0');
    std::vector<tRuleRightRecord> out;
    for (const RuleItem& r : rules)
        out.push_back({kind, r.condition, r.description, mask});
    return out;
}

bool RuleRights::PasteRules(const MemberNode& member, const std::vector<tRuleRightRecord>& clipboard)
{
    const auto gid = IntOf(member.id);
    const auto code = IntOf(m_in.typeCode);
    if (!gid || !code)
        return fail(QStringLiteral("该节点不能设置规则权限"));
    Database& db = m_session.db();
    Transaction tx(db);
    if (!tx.ok())
        return fail(db.lastError());
    const int n = static_cast<int>(clipboard.size());
    // Reserves a block of numbers for the whole clipboard; rule i gets number+i, so the pasted
    // rules keep their order in LoadRules. Rows are only added, none replaced, and BZ comes from
    // this object's own input, not from the kind stored by CopyRules.
    const int first = InsertNumberedRows(db, QStringLiteral("S_GZOPER"), n, [&](int number) {
        for (int i = 0; i < n; ++i) {
            const tRuleRightRecord& r = clipboard[i];
            if (!db.exec(QStringLiteral("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,GZMS,QX,ISUSER,BZ) "
                                        "VALUES(?,?,?,?,?,?,?,?,?)"),
                         {number + i, m_in.table, *gid, *code, r.condition, r.description, r.mask, member.kind,
                          m_in.kind}))
                return false;
        }
        return true;
    });
    // An empty clipboard skips the first test and succeeds with an empty commit. After a failed
    // insert the commit is not attempted.
    if ((n > 0 && first < 0) || !tx.commit()) {
        const QString e = db.lastError();
        tx.rollback();
        return fail(e);
    }
    return true;
}

bool CheckRuleCondition(Session& session, const QString& table, const QString& condition, QString& bracketed,
                        QString* error)
{
    const QString trimmed = condition.trimmed();
    // The condition that matches everything needs no trial run, so neither the table nor the text
    // is checked for it.
    if (trimmed != QLatin1String("1=1")) {
        // The table name is joined into the statement because a name cannot be bound, so it must
        // be a catalogued one before it gets there.
        if (!IsCataloguedTable(session, table)) {
            if (error)
                *error = QStringLiteral("表名不在目录中：") + table;
            return false;
        }
        // The condition is the builder's own text, run as built over the checked table, as one
        // statement.
        if (HoldsSecondStatement(condition)) {
            if (error)
                *error = QStringLiteral("条件中不能有分号");
            return false;
        }
        Query q(session.db());
        // The count itself is not read; the query only makes the database parse and run the
        // condition, so that a wrong column or bad syntax shows up here with its message.
        if (!q.open(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition)) {
            if (error)
                *error = q.lastError();
            return false;
        }
    }
    // Set only on success. The brackets keep a condition such as A=1 OR B=2 together if it is
    // joined to others with AND. The untrimmed text goes inside them.
    bracketed = trimmed.isEmpty() ? QString() : QLatin1Char('(') + condition + QLatin1Char(')');
    return true;
}

MemberNode* LocateMemberPath(MemberTree& tree, const QStringList& ids, Progress& progress)
{
    progress.start(QString(), static_cast<int>(ids.size()));
    MemberNode* found = nullptr;
    std::size_t from = 0;
    int passed = 0;
    // Follows the path downwards, one id per level. The top level must already be loaded, since
    // the search sees only nodes in the tree.
    for (const QString& id : ids) {
        // The tree grows as nodes are loaded: read its order again for each id.
        const std::vector<MemberNode*> nodes = tree.Nodes();
        // Starts right behind the previous match. In depth-first order that is its first child, so
        // an equal id earlier in the tree is not taken by mistake.
        std::size_t i = from;
        while (i < nodes.size() && nodes[i]->id != id) {
            ++i;
            progress.update(++passed);
        }
        if (i >= nodes.size())
            break;
        found = nodes[i];
        // The node counts as found even if its children cannot be loaded, so the caller gets the
        // deepest match reached, or null when the first id is missing.
        if (!tree.Expand(*found))
            break;
        from = i + 1;
    }
    progress.finish();
    return found;
}

void TrimSearchHistoryByNumber(Session& session)
{
    // Goes by number, not by row count: with a highest DID of 5000, 3999 is deleted and 4000
    // stays, so gaps mean fewer rows are kept. On an empty table MAX is null, the comparison is
    // not true and nothing is deleted. The result is ignored.
    session.db().exec(
        QStringLiteral("DELETE FROM SEARCHHISTORY WHERE DID+1000<(SELECT MAX(DID) FROM SEARCHHISTORY)"));
}

}  // namespace pelor
