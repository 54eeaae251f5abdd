// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/logs/LogTree.h"

#include "core/Query.h"
#include "core/Session.h"

namespace pelor {

namespace {

TreeNode node(const QString& caption, const QString& condition)
{
    TreeNode n;
    n.caption = caption;
    n.condition = condition;
    return n;
}

// A whole number read from the catalogue, or nothing (the row is passed over).
bool integerOf(const QVariant& v, qlonglong* out)
{
    bool ok = false;
    *out = v.toString().trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

const QList<LogKind>& LogKinds()
{
    static const QList<LogKind> kinds = {
        {kLoginLogRoot, QStringLiteral("S_LOGIN"), {}, QStringLiteral("系统登录日志信息库-")},
        {QStringLiteral("网页查询日志"), QStringLiteral("S_NETUTILLOG"), {}, QStringLiteral("网页查询日志信息库-")},
        {QStringLiteral("赋权审批日志"), QStringLiteral("s_LOG"), QStringLiteral(" OPERATION in ('赋权通过' , '赋权否决')"),
         QStringLiteral("赋权审批日志信息库-")},
        {QStringLiteral("借阅日志"), QStringLiteral("S_BORROW"), {}, QStringLiteral("已归还借阅日志信息库-")},
        {QStringLiteral("推送日志"), QStringLiteral("S_SetDateInfo"), {}, QStringLiteral("推送日志信息库-")},
        {QStringLiteral("管理员操作日志"), QStringLiteral("S_CREATEAdminLOG"), {}, QStringLiteral("管理员操作日志-")},
        {kSystemLogRoot, QStringLiteral("S_LOG"), {}, QStringLiteral("系统操作日志信息库-")},
    };
    return kinds;
}

const LogKind* LogKindOf(const QString& root)
{
    for (const LogKind& k : LogKinds())
        if (k.root == root)
            return &k;
    return nullptr;
}

bool AddArchiveTypeNodes(Session& session, TreeNode& parent, const QString& typeColumn,
                         const QString& tableColumn)
{
    const QString all = tableColumn + QStringLiteral(" LIKE 'D_%'");
    TreeNode types = node(QStringLiteral("档案类型"), all);
    Query q(session.db());
    const bool ok = q.open(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0 ORDER BY DID"));
    for (; ok && !q.eof(); q.next()) {
        qlonglong code = 0;
        if (!integerOf(q.value(QStringLiteral("CODE")), &code))
            continue;
        const QString c = QString::number(code);
        TreeNode type = node(q.text(QStringLiteral("CHNAME")).trimmed(),
                             typeColumn + QLatin1Char('=') + c + QStringLiteral(" AND ") + all);
        auto level = [&](const char* caption, const char* prefix) {
            type.children << node(QString::fromUtf8(caption),
                                  typeColumn + QLatin1Char('=') + c + QStringLiteral(" AND ") + tableColumn
                                      + QStringLiteral("='") + QLatin1String(prefix) + c + QLatin1Char('\''));
        };
        if (q.integer(QStringLiteral("HASPRJ")) == 1)
            level("项目", "D_PRJ");
        if (q.integer(QStringLiteral("HASVOL")) == 1)
            level("案卷", "D_VOL");
        level("文件", "D_FILE");
        types.children << type;
    }
    parent.children << types;
    return ok;
}

bool AddDocLibraryNodes(Session& session, TreeNode& parent, const QString& typeColumn,
                        const QString& tableColumn)
{
    Q_UNUSED(tableColumn);
    TreeNode libraries = node(QStringLiteral("收发文"), typeColumn + QStringLiteral("<0"));
    Query q(session.db());
    const bool ok = q.open(QStringLiteral("SELECT * FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID"));
    for (; ok && !q.eof(); q.next()) {
        qlonglong did = 0;
        if (!integerOf(q.value(QStringLiteral("DID")), &did))
            continue;
        // Document libraries are logged with the negative library number.
        libraries.children << node(q.text(QStringLiteral("WJKMC")).trimmed(),
                                   typeColumn + QStringLiteral("=-") + QString::number(did));
    }
    parent.children << libraries;
    return ok;
}

TreeNodes BuildLogTree(Session& session)
{
    TreeNodes roots;
    for (const LogKind& k : LogKinds()) {
        TreeNode root;
        root.caption = k.root;
        if (k.root == kSystemLogRoot) {
            AddArchiveTypeNodes(session, root, QStringLiteral("LIBCODE"), QStringLiteral("SRCTENNAME"));
            AddDocLibraryNodes(session, root, QStringLiteral("LIBCODE"), QStringLiteral("SRCTENNAME"));
        }
        roots << root;
    }
    return roots;
}

}  // namespace pelor
