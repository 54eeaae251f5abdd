// SPDX-License-Identifier: GPL-3.0-or-later
#include "RequestList.h"

#include "core/Database.h"
#include "core/Dialect.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QHash>

namespace pelor {

// Both the list itself and QueryLimit build on this text, so a query can never show a user more
// than his base list does. ROOT is recognised in any letter case and gets no FQR test.
QString RequestLimit(Session& session)
{
    const QString code = StateOf(session).CurrentUser.UserCode;
    QString limit = QStringLiteral(" ISFQSQ=1 ");
    if (code.toUpper() != QLatin1String("ROOT")) {
        // The grid takes its limit as text: the code goes in as a literal of the dialect.
        QString test = session.dialect().equalsIgnoringCase(QStringLiteral("FQR"));
        // The dialect's comparison comes with a "?" for the value; it is filled in here because
        // the text is not run with binds of its own.
        test.replace(QLatin1Char('?'), session.dialect().textLiteral(code));
        limit += QStringLiteral(" AND ") + test;
    }
    return limit;
}

// CLSJ is the column DecideRequests fills, so a decided request leaves the pending list and
// appears in the processed one without any further mark.
QString RequestWhere(ListMode mode)
{
    return mode == ListMode::Pending ? QStringLiteral(" ( CLSJ is null  ) ")
                                     : QStringLiteral(" ( CLSJ IS NOT NULL ) ");
}

// The condition must not be empty, or two ANDs would meet and the statement would not parse. It
// goes in without parentheses, so it must not contain an OR at its top level; TmpRightCondition
// builds only comparisons and ANDs.
QString QueryLimit(Session& session, const QString& condition, ListMode mode)
{
    return RequestLimit(session) + QStringLiteral(" AND ") + condition
           + (mode == ListMode::Pending ? QStringLiteral(" And cljg=0")
                                        : QStringLiteral(" And ((cljg=1) or (cljg=2)) "));
}

// Both lists grow together in each row, which keeps their indexes in step. A failed read gives two
// empty lists, and PaintedText then paints no type.
TypeLists ReadTypeLists(Session& session)
{
    TypeLists t;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0")))
        return t;
    for (; !q.eof(); q.next()) {
        t.codes << q.text(QStringLiteral("CODE"));
        t.names << q.text(QStringLiteral("CHNAME"));
    }
    return t;
}

QString PaintedText(const QString& column, const QVariant& value, const TypeLists& types)
{
    const QString v = value.toString().trimmed();
    // Code "3" with the name 工程档案 is painted as "3(工程档案)". A code that is not among the types in
    // use gives an empty text.
    if (column == QStringLiteral("档案类型序号")) {
        const int i = v.isEmpty() ? -1 : types.codes.indexOf(v);
        return i < 0 ? QString() : v + QLatin1Char('(') + types.names.value(i) + QLatin1Char(')');
    }
    // The position in each list is the stored code. 权限类型 begins with an empty entry because its
    // words start at code 1.
    static const QHash<QString, QStringList> words{
        {QStringLiteral("赋权方式"), {QStringLiteral("按次数"), QStringLiteral("按时间")}},
        {QStringLiteral("权限类型"),
         {QString(), QStringLiteral("电子文件浏览"), QStringLiteral("电子文件下载"),
          QStringLiteral("原文借阅"), QStringLiteral("文件打印")}},
        {QStringLiteral("赋权申请处理结果"),
         {QStringLiteral("未审批"), QStringLiteral("批准"), QStringLiteral("否决")}},
        {QStringLiteral("本赋权是否有效"), {QStringLiteral("无效"), QStringLiteral("有效")}},
        {QStringLiteral("是否用户"), {QStringLiteral("否"), QStringLiteral("是")}},
    };
    const auto it = words.constFind(column);
    if (it == words.constEnd())
        return {};
    // Text that is no number gives an empty result, and value() does the same for a number outside
    // the list, so no code can read past the end.
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? it->value(n) : QString();
}

// These words differ from the painted ones and start at code 0: 2 is 下载 here but 电子文件下载 in the
// list. Null, text and unknown codes give an empty word.
QString KindWord(const QVariant& qxlx)
{
    static const QStringList words{QStringLiteral("浏览条目"), QStringLiteral("浏览"),
                                   QStringLiteral("下载"), QStringLiteral("借阅"),
                                   QStringLiteral("文件打印")};
    bool ok = false;
    const int n = qxlx.toString().trimmed().toInt(&ok);
    return ok ? words.value(n) : QString();
}

}  // namespace pelor

#include "core/Lookups.h"

namespace pelor {

// A table name cannot be bound as a parameter, so it is put into the statement only after the
// catalogue and ParseTableName have accepted it; the record number is bound. A pid that is not a
// whole number is refused before any query.
bool FindRequestRecord(Session& session, const QString& table, const QVariant& pid, RequestRecord* out)
{
    bool ok = false;
    const qint64 did = pid.toString().trimmed().toLongLong(&ok);
    QString code;
    int level = 0;
    const QString name = table.trimmed();
    if (!ok || !IsCataloguedTable(session, name) || !ParseTableName(name, code, level))
        return false;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select ATTACHED From ") + name + QStringLiteral(" Where DID=?"), {did}) || q.eof())
        return false;
    // Callers that only want to know whether the record exists may pass null. The target is
    // written only on success and otherwise keeps its old content.
    if (out)
        *out = {name, code, did};
    return true;
}

}  // namespace pelor
