// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/pushdesk/PushWorkbench.h"

#include "core/Database.h"
#include "core/Dialect.h"
#include "core/Session.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace pelor {

// Supplies the push workbench with its pending requests, its grid profile and the SQL limits of
// its tree and grids, and can empty the push store. The profile is built once and shared;
// PushNodeLimits takes its state term from there, so the grids' limits follow the profile. The
// limit and label functions only build values from their arguments, while the others query the
// database through the session.
const WorkspaceProfile& PushProfile()
{
    static const WorkspaceProfile profile = [] {
        WorkspaceProfile p;
        p.moduleText = QStringLiteral("数据推送");
        p.stateTerm = QStringLiteral("STATUS=0 AND ATTR=0");
        p.rowFilterBz = QStringLiteral("0");
        p.rowAttr = 0;
        p.browseOnly = true;
        // Answers true whatever the rights and the row, so no right of the user makes a row
        // editable through this test.
        p.readOnly = [](const WorkspaceRights&, const RowFacts&) { return true; };
        return p;
    }();
    return profile;
}

bool LoadPushRequests(Session& session, const QString& userCode, QList<PushRequestItem>& out)
{
    out.clear();
    Database& db = session.db();
    // RECEIVEUSERCODE must equal the whole code, so this list is narrower than that of
    // LoadPendingRequests, which takes requests to any receiver.
    auto q = db.prepared(QStringLiteral("Select DID, RequestUserName, RequestDate, UrgencyDegree From "
                                        "S_TBLREQUESTINFO Where ISSEND=0 And RECEIVEUSERCODE=? Order by DID"));
    if (!q)
        return false;
    q->addBindValue(userCode);
    if (!q->exec()) {
        // The prepared query runs on its own rather than through db.exec, so its error is handed
        // to the database object here.
        db.noteFailure(q->lastError());
        return false;
    }
    while (q->next()) {
        PushRequestItem it;
        it.did = q->value(0).toInt();
        it.requester = q->value(1).toString();
        const QDateTime when = AsDateTime(q->value(2));
        // A null or unreadable date is shown as an empty text; the request is still listed.
        it.date = when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
        it.urgency = q->value(3).toString();
        out.append(it);
    }
    return true;
}

QString PushTreeFonds(Session& session, const QString& userFonds, const QString& roleText,
                      const QString& userCode)
{
    // Empty means no restriction to one fonds. It is only the starting value, which the role right
    // below can replace.
    QString qzh = roleText.contains(QStringLiteral("(多全宗管理员)")) ? QString() : userFonds;
    const QString bz = session.db()
                           .scalar(QStringLiteral("select BZ from s_roleright where gnid=99998 and jsid in "
                                                  "(select jsid from s_userrole where yhid in (select did "
                                                  "from s_user where usercode=?)) order by jsid"),
                                   {userCode})
                           .toString();
    // A BZ that is not empty wins even over the administrator's empty scope. "1,A01,B02" gives
    // "A01,B02", a text without a comma is taken whole, and "1," gives an empty scope.
    if (!bz.isEmpty()) {
        const int comma = bz.indexOf(QLatin1Char(','));
        qzh = comma >= 0 ? bz.mid(comma + 1) : bz;
    }
    return qzh;
}

QString PushTreeLimit(const Dialect& d, const QString& userFonds)
{
    // A blank fonds drops the QZH term, so the limit then covers every fonds. Trimming is only for
    // this test; the literal below holds the fonds as given. The spaces around the text let it be
    // joined to other SQL.
    if (userFonds.trimmed().isEmpty())
        return QStringLiteral(" STATUS=0 AND ATTR=0 ");
    return QStringLiteral("QZH=") + d.textLiteral(userFonds) + QStringLiteral(" AND STATUS=0 AND ATTR=0 ");
}

GridLimits PushNodeLimits(const Dialect& d, const PushNodeInput& in)
{
    LimitParts p;
    p.mode = in.mode;
    p.base = BaseLimitText(d, PushProfile().stateTerm, in.fonds);
    // The push workbench has no data range: the range term selects every row.
    p.range = QStringLiteral("1=1");
    p.node = NodeConditionText(in.node);
    // The class part is the base alone; the node condition travels separately in p.node, so that
    // NodeLimits can place it by mode.
    p.classPart = p.base;
    p.projectFilter = in.projectFilter;
    p.volumeFilter = in.volumeFilter;
    p.fileFilter = in.fileFilter;
    return NodeLimits(p);
}

PushLabels PushModeLabels(const QString& mode, bool box)
{
    if (mode == QLatin1String("11"))
        return {{}, QStringLiteral("项目内案卷"), QStringLiteral("案卷内文件")};
    if (mode == QLatin1String("10"))
        return {QStringLiteral("项目"), {}, QStringLiteral("项目内文件")};
    // Only this mode looks at box: with it the volume grid is labelled "盒" and the file grid
    // "盒内文件". A mode other than the four gives three empty labels.
    if (mode == QLatin1String("01"))
        return box ? PushLabels{{}, QStringLiteral("盒"), QStringLiteral("盒内文件")}
                   : PushLabels{{}, QStringLiteral("案卷"), QStringLiteral("案卷内文件")};
    if (mode == QLatin1String("00"))
        return {{}, {}, QStringLiteral("文件")};
    return {};
}

bool ClearPushStore(Session& session)
{
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The order matters: requests are found through the item rows, and the item rows through the
    // sets, so each delete needs the rows that the next one removes. With the sets gone first, the
    // other two would match nothing. The chain stops at the first delete that fails.
    const bool done =
        db.exec(QStringLiteral("Delete From S_TBLREQUESTINFO Where DID in (Select TBLREQUESTINFODID From "
                               "S_TBLSENDINFO Where TBLSENDINFOSETDID in (Select DID From S_TBLSENDINFOSET "
                               "Where ISRECEIVE=0))"))
        && db.exec(QStringLiteral("Delete From S_TBLSENDINFO Where TBLSENDINFOSETDID In (Select DID From "
                                  "S_TBLSENDINFOSET Where ISRECEIVE=0)"))
        && db.exec(QStringLiteral("Delete From S_TBLSENDINFOSET Where ISRECEIVE=0"));
    if (!done) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

}  // namespace pelor
