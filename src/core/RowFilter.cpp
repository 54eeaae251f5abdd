// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowFilter.h"

#include "core/FunctionRights.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <functional>

namespace pelor {

namespace {

const QString& allowAll()
{
    static const QString s = QStringLiteral(" 1=1 ");
    return s;
}

const QString& allowNone()
{
    static const QString s = QStringLiteral(" 1=0 ");
    return s;
}

// The archive-type code of a catalogued archive table, or nothing.
bool archiveCode(Session& session, const QString& table, QString& code)
{
    int level = 0;
    if (!ParseTableName(table, code, level) || level < 1 || level > 3 || !IntOf(code))
        return false;
    return IsCataloguedTable(session, table);
}

// The default row of the archive type for the library kind (DBTYPE 1 for Bz "1", 2 for "0");
// a type without a row of that kind, as older databases keep one row, has its first row read.
// Without a kind the first row. False on error; found tells whether one exists.
bool readDefault(Session& session, const QString& code, const QString* bz, bool& found, QString& qx)
{
    Query q(session.db());
    const bool ok = bz ? q.open(QStringLiteral("select QX from s_mroper where libcode=? "
                                               "ORDER BY CASE WHEN DBTYPE=? THEN 0 ELSE 1 END, DID"),
                                {IntBind(code), *bz == QLatin1String("1") ? 1 : 2})
                       : q.open(QStringLiteral("select QX from s_mroper where libcode=? ORDER BY DID"),
                                {IntBind(code)});
    if (!ok)
        return false;
    found = !q.eof();
    qx = found ? TrimLow(q.text(QStringLiteral("QX"))) : QString();
    return true;
}

// The rules of the user and the user's groups on the table, in the order that decides; each
// with a non-blank condition (a blank one would leave the filter invalid) goes to each(qx, gz).
bool forEachRule(Session& session, const QString& table, const QString* bz,
                 const std::function<void(const QString&, const QString&)>& each)
{
    const TCurrentUser& user = StateOf(session).CurrentUser;
    QVariantList binds{table, IntBind(user.DID)};
    QString sql = QStringLiteral("SELECT * FROM S_GZOPER where ")
                  + session.dialect().equalsIgnoringCase(QStringLiteral("srctbl"))
                  + QStringLiteral(" and (((isuser=1) and (gid=?)) or (isuser=0 and (gid in (")
                  + InPlaceholders(user.GroupPath, binds) + QStringLiteral("))))");
    if (bz) {
        sql += QStringLiteral(" AND BZ=?");
        binds << *bz;
    }
    sql += QStringLiteral(" ORDER BY isuser,GID,DID ");
    Query q(session.db());
    if (!q.open(sql, binds))
        return false;
    for (; !q.eof(); q.next()) {
        const QString gz = TrimLow(q.text(QStringLiteral("GZ")));
        if (!gz.isEmpty())
            each(TrimLow(q.text(QStringLiteral("QX"))), gz);
    }
    return true;
}

}  // namespace

bool BuildRowFilter(Session& session, int, const QString& table, QString& filter,
                    const QString& bz, bool skipDefault)
{
    const AppState& st = StateOf(session);
    if (st.IsRootUser()) {
        filter = allowAll();
        return true;
    }
    QString code;
    if (!archiveCode(session, table, code))
        return false;

    QString base = allowAll();
    if (!skipDefault) {
        bool found = false;
        QString qx;
        if (!readDefault(session, code, &bz, found, qx))
            return false;
        base = found && qx.startsWith(QLatin1Char('1')) ? allowAll() : allowNone();
    }

    QString grants, refusals;
    const bool read = forEachRule(session, table, &bz, [&](const QString& qx, const QString& gz) {
        if (qx.startsWith(QLatin1Char('1')))
            grants += QStringLiteral(" or (") + gz + QStringLiteral(") ");
        else if (qx.startsWith(QLatin1Char('2')))
            refusals += QStringLiteral(" and not (") + gz + QStringLiteral(")  ");
    });
    if (!read)
        return false;

    QString composed;
    if (base == allowNone()) {
        // A user without a department sees no department's rows, only what is granted.
        const QString dept = st.DeptFilter.trimmed().isEmpty() ? allowNone() : st.DeptFilter;
        composed = QStringLiteral("(((") + dept + QStringLiteral(" ) ") + grants + QStringLiteral(" ) ")
                   + refusals + QStringLiteral(" ) ");
    } else {
        composed = QStringLiteral("((") + allowAll() + refusals + QStringLiteral(" ) ") + grants
                   + QStringLiteral(" ) ");
    }

    // The code of the personal-data rights.
    const bool upper = table.toUpper().contains(QLatin1String("D_VOL"))
                       || table.toUpper().contains(QLatin1String("D_PRJ"));
    const auto level = IntOf(table.mid(upper ? 5 : 6));
    if (!level)
        return false;
    const QString& did = st.CurrentUser.DID;
    bool ok = true;
    if (!HasFunctionRight(session, did, QStringLiteral("查看所有部门数据"), *level, &ok)) {
        if (!ok)
            return false;
        const bool collection = bz == QLatin1String("1");
        const QString personal = collection ? QStringLiteral("收集整编-只能看个人数据")
                                            : QStringLiteral("档案管理-只能看个人数据");
        const bool own = HasFunctionRight(session, did, personal, kAnyLibrary, &ok);
        if (!ok)
            return false;
        if (own)
            composed = QStringLiteral(" ((creator=") + session.dialect().textLiteral(st.CurrentUser.UserCode)
                       + QStringLiteral(" ) and (") + composed + QStringLiteral("))");
    }
    filter = composed;
    return true;
}

bool BuildRuleFilter(Session& session, int, const QString& table, QString& filter)
{
    const AppState& st = StateOf(session);
    if (st.IsRootUser()) {
        filter = allowAll();
        return true;
    }
    QString code;
    if (!archiveCode(session, table, code))
        return false;
    bool found = false;
    QString qx;
    if (!readDefault(session, code, nullptr, found, qx))
        return false;
    QString composed = found && qx.startsWith(QLatin1Char('2')) ? QStringLiteral("1=0")
                                                                : QStringLiteral("1=1");
    const bool read = forEachRule(session, table, nullptr, [&](const QString& ruleQx, const QString& gz) {
        if (ruleQx.startsWith(QLatin1Char('1')))
            composed = QStringLiteral("(") + composed + QStringLiteral(" or (") + gz + QStringLiteral(")) ");
        else if (ruleQx.startsWith(QLatin1Char('2')))
            composed = QStringLiteral("(") + composed + QStringLiteral(" and not (") + gz + QStringLiteral(")) ");
    });
    if (!read)
        return false;
    filter = composed;
    return true;
}

}  // namespace pelor
