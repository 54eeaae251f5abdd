// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics/Workload.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/WorkFolder.h"

#include <QFile>
#include <QHash>

namespace pelor {

namespace {

// "?,?,…" for n values.
QString marks(qsizetype n)
{
    // Three values give "?,?,?" and none gives empty text. An empty IN list is not valid standard
    // SQL, so both callers deal with an empty list before they come here.
    QString s;
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

QString padded(const QString& value)
{
    // The width is counted in GBK bytes, where a Chinese character takes two: a name of two
    // characters has 4 bytes and gets 7 blanks. A value of 11 bytes or more is neither cut nor
    // followed by a blank.
    const int bytes = GbkByteLength(value);
    return bytes >= 11 ? value : value + QString(11 - bytes, QLatin1Char(' '));
}

}  // namespace

Period ComputePeriod(PeriodKind kind, int n, const QDate& today, const QDate& d1, const QDate& d2)
{
    switch (kind) {
    // The two dates may come in either order; n and today play no part here.
    case PeriodKind::Between: return {std::min(d1, d2), std::max(d1, d2)};
    // Both ends belong to the period, so n = 7 covers eight days.
    case PeriodKind::Days: return {today.addDays(-n), today};
    case PeriodKind::Months: break;
    }
    // Steps back by month lengths and not by calendar months. From 31 March in a leap year the
    // first step takes off February's 29 days and gives 2 March; the second takes 29 again and
    // gives 2 February. With n = 0 the period is today alone.
    QDate from = today;
    for (int i = 0; i < n; ++i) {
        // The days of the month before the month of from (December's before January).
        const QDate before = QDate(from.year(), from.month(), 1).addMonths(-1);
        from = from.addDays(-before.daysInMonth());
    }
    return {from, today};
}

// Shows the last day itself, not the following midnight that the SQL compares with.
QString WorkloadTitle(const QString& nodeText, const Period& period)
{
    const QString f = QStringLiteral("yyyy-MM-dd");
    return nodeText + QStringLiteral("职工工作量统计表(") + period.from.toString(f) + QStringLiteral("至")
           + period.to.toString(f) + QLatin1Char(')');
}

// The text in groups is used four times, in the user list of each of the three counts and in the
// outer WHERE. Its marks therefore need their binds four times as well, and a change to one must
// be followed in the other.
std::optional<BoundStatement> WorkloadStatement(Session& session, const WorkloadScope& scope, const Period& period)
{
    // The users in scope: a department's groups, or every group of a fonds.
    QString groups;
    QVariantList scopeBinds;
    if (!scope.groupDids.isEmpty()) {
        groups = marks(scope.groupDids.size());
        for (int did : scope.groupDids)
            scopeBinds << did;
    } else {
        Query q(session.db());
        // The fonds is found by its name but its groups by QZH, so the code is looked up first.
        // Should several rows bear the name, the first one read is used. A failed query and an
        // unknown name both give nothing.
        if (!q.open(QStringLiteral("Select QZH from S_QZH where QZMC = ?"), {scope.fondsName}) || q.eof())
            return std::nullopt;
        scopeBinds << q.value(0).toString();
        groups = QStringLiteral("Select G.DID from S_GROUP  G where G.QZH = ?");
    }
    const QString userCodes = QStringLiteral("Select U.USERCODE from S_USER  U where U.PID in (") + groups + QLatin1Char(')');
    // One derived table per kind of operation, with a row for each user who has any. The user code
    // gets a different name in each, which the join conditions refer to. The upper limit is the
    // midnight after the last day, so a row stamped exactly then is counted too.
    auto count = [&](const QString& code, const QString& n, const QString& op, const QString& alias) {
        return QStringLiteral("(Select L.USERCODE AS %1, count(L.DID) AS %2 from S_LOG  L where L.USERCODE in (%3)"
                              " and L.OPERATION = '%4' and L.OPERTIME >= ? and L.OPERTIME <= ? group by L.USERCODE)  %5 ")
            .arg(code, n, userCodes, op, alias);
    };
    // Each user joined with the counts of the three kinds; a user without rows keeps empty counts.
    const Dialect& d = session.dialect();
    BoundStatement out;
    // A sum with a null is null in SQL, so the subtotal turns each missing count into 0 while the
    // three columns keep their nulls. CountWorkload reads the columns by position, so their order
    // must not change.
    out.sql = QStringLiteral("Select tmpUSER.USERNAME as %1,tmpUSER.USERCODE as %2,ADDCOUNT as %3,DELCOUNT as %4,"
                             "EFLCOUNT as %5,(case when (ADDCOUNT IS null) then 0 else ADDCOUNT  end)+(case when "
                             "(DELCOUNT IS null)then 0 else DELCOUNT  end)+(case when (EFLCOUNT IS null) then 0 else "
                             "EFLCOUNT  end) as %6   from S_USER  tmpUSER left outer join ")
                  .arg(d.quoteAlias(QStringLiteral("姓名")), d.quoteAlias(QStringLiteral("用户代码")),
                       d.quoteAlias(QStringLiteral("增加")), d.quoteAlias(QStringLiteral("删除")),
                       d.quoteAlias(QStringLiteral("挂接")), d.quoteAlias(QStringLiteral("小计")))
              + count(QStringLiteral("USERCODEADD"), QStringLiteral("ADDCOUNT"), QStringLiteral("增加"),
                      QStringLiteral("tmpADD"))
              + QStringLiteral("on tmpUSER.USERCODE=tmpADD.USERCODEADD left outer join ")
              + count(QStringLiteral("USERCODEEFL"), QStringLiteral("EFLCOUNT"), QStringLiteral("挂接"),
                      QStringLiteral("tmpEFL"))
              + QStringLiteral("on tmpUSER.USERCODE=tmpEFL.USERCODEEFL left outer join ")
              + count(QStringLiteral("USERCODEDEL"), QStringLiteral("DELCOUNT"), QStringLiteral("删除"),
                      QStringLiteral("tmpDEL"))
              + QStringLiteral("on tmpUSER.USERCODE=tmpDEL.USERCODEDEL where tmpUSER.PID in (") + groups
              + QLatin1Char(')');
    // The binds in the order their marks stand: 增加, 挂接 and 删除, then the users.
    const QVariantList periodBinds{period.lower(), period.upper()};
    // The three counts have the same pattern of marks, scope and then period. With two groups this
    // makes 3 × (2 + 2) binds, and the two for the outer WHERE bring them to 14.
    for (int i = 0; i < 3; ++i)
        out.binds << scopeBinds << periodBinds;
    out.binds << scopeBinds;
    return out;
}

std::optional<QList<WorkloadRow>> CountWorkload(Session& session, const WorkloadScope& scope, const Period& period,
                                                QString* error)
{
    const auto st = WorkloadStatement(session, scope, period);
    if (!st) {
        // An empty error text means that no statement could be built; a statement that failed
        // leaves the database's message instead.
        if (error)
            error->clear();
        return std::nullopt;
    }
    Query q(session.db());
    if (!q.open(st->sql, st->binds)) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<WorkloadRow> rows;
    // Converting a null directly would give 0 and lose the difference between no rows and a count.
    auto count = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toLongLong()); };
    for (; !q.eof(); q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), count(q.value(2)), count(q.value(3)),
                     count(q.value(4)), q.value(5).toLongLong()});
    return rows;
}

// Runs one grouped query per type and level for all users together, keeps the results by creator
// and only then lays them out by user. The number of queries thus does not grow with the number of
// users.
QList<QuantityRow> CountQuantities(Session& session, const QList<WorkloadRow>& users, const Period& period)
{
    struct Type {
        QString name;
        QString code;
        bool hasPrj = false;
        bool hasVol = false;
    };
    QList<Type> types;
    {
        Query q(session.db());
        if (!q.open(QStringLiteral("SELECT * FROM S_DALX  WHERE STATUS=0 ORDER BY DID")))
            return {};
        for (; !q.eof(); q.next())
            types.append({q.text(QStringLiteral("CHNAME")), TrimLow(q.text(QStringLiteral("CODE"))),
                          q.integer(QStringLiteral("HASPRJ")) == 1, q.integer(QStringLiteral("HASVOL")) == 1});
    }
    QVariantList userBinds;
    for (const WorkloadRow& u : users)
        userBinds << u.code;
    if (userBinds.isEmpty())
        return {};
    // The user codes come before the period, as their marks do in each statement below.
    const QVariantList binds = userBinds + QVariantList{period.lower(), period.upper()};

    // Per type, per level (project, volume, file), the counts by creator; a level not counted is
    // absent. A type whose count fails is dropped.
    using Counts = QHash<QString, qint64>;
    struct TypeCounts {
        // Points into types, which must not change any more once the counting has begun.
        const Type* type;
        std::optional<Counts> levels[3];
    };
    QList<TypeCounts> counted;
    for (const Type& t : types) {
        TypeCounts tc{&t, {}};
        const bool levels[3] = {t.hasPrj, t.hasVol, true};
        static const char* const prefixes[3] = {"D_PRJ", "D_VOL", "D_FILE"};
        // The code becomes part of three table names that differ only in their prefix, so one
        // check stands for all. A code that does not pass drops the type before any query runs.
        bool failed = !IsPlainIdentifier(QLatin1String(prefixes[2]) + t.code);
        for (int l = 0; l < 3 && !failed; ++l) {
            // The level stays unset, which later shows as a null count.
            if (!levels[l])
                continue;
            Query q(session.db());
            if (!q.open(QStringLiteral("SELECT CREATOR, COUNT(*) FROM ") + QLatin1String(prefixes[l]) + t.code
                            + QStringLiteral(" WHERE STATUS=0 AND CREATOR IN (") + marks(userBinds.size())
                            + QStringLiteral(") AND CREATETIME >= ? AND CREATETIME <= ? GROUP BY CREATOR"),
                        binds)) {
                failed = true;
                break;
            }
            Counts c;
            for (; !q.eof(); q.next())
                c.insert(q.value(0).toString(), q.value(1).toLongLong());
            tc.levels[l] = c;
        }
        // One failed level discards the whole type, including levels already counted, so no row
        // mixes real counts with missing ones.
        if (!failed)
            counted.append(tc);
    }
    QList<QuantityRow> out;
    // Two users and three counted types give six rows, the types repeating in their order under
    // each user. A user who created nothing still gets the rows.
    for (const WorkloadRow& u : users)
        for (const TypeCounts& tc : counted) {
            QVariant v[3];
            for (int l = 0; l < 3; ++l)
                if (tc.levels[l]) {
                    // A user missing from the result reads as 0 and, like a real 0, leaves the
                    // value null.
                    const qint64 n = tc.levels[l]->value(u.code);
                    if (n)
                        v[l] = n;
                }
            out.append({u.name, u.code, tc.type->name, v[0], v[1], v[2]});
        }
    return out;
}

QByteArray QuantityFileText(const QList<QuantityRow>& rows)
{
    // Each title but the last is 8 bytes and three blanks, the same 11 bytes that padded gives the
    // values below.
    QString text = QStringLiteral("用户姓名   用户代码   档案类型   项目数量   案卷数量   文件数量");
    auto n = [](const QVariant& v) { return QString::number(v.isNull() ? 0 : v.toLongLong()); };
    // The line break stands before each row, so the file does not end with one. The last value
    // needs no padding as nothing follows it.
    for (const QuantityRow& r : rows)
        text += QStringLiteral("\r\n") + padded(r.userName) + padded(r.userCode) + padded(r.typeName)
                + padded(n(r.projects)) + padded(n(r.volumes)) + n(r.files);
    return ToGbk(text);
}

QString WriteQuantityFile(const QList<QuantityRow>& rows)
{
    const QString path = CreateUniqueWorkFile(QStringLiteral("gzl.txt"));
    if (path.isEmpty())
        return {};
    QFile f(path);
    // Nothing is written when the file does not open. After either failure it is closed before it
    // is removed, because Windows does not delete an open file, and no partly written text is left
    // behind.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QuantityFileText(rows)) < 0) {
        f.close();
        QFile::remove(path);
        return {};
    }
    return path;
}

// "a.XLSX" stays as it is, while "a.xls" becomes "a.xls.xlsx".
QString WorkbookSaveName(const QString& chosen)
{
    return chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".xlsx");
}

}  // namespace pelor
