// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowRegistrations.h"

#include "core/FunctionRights.h"
#include "core/Session.h"
#include "core/schema/SchemaSigns.h"

namespace pelor {

namespace {

// The schema was created from nothing in this run.
constexpr int kFirstRunTag = 1000;

// Decodes the literals as UTF-8 and keeps their order.
QStringList fromUtf8(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromUtf8(n);
    return out;
}

// The answer of HasFunctionRight is dropped on purpose: the call is made for its side effect of
// registering a missing name.
void registerNames(Session& session, const QStringList& names)
{
    for (const QString& name : names)
        HasFunctionRight(session, QStringLiteral("1"), name, kAnyLibrary);
}

}  // namespace

QStringList ShowFunctionNamesBefore()
{
    return fromUtf8({"收集整编-网页在线收集", "归档库个人电子文件默认浏览", "BS全文检索", "BS模糊检索"});
}

QStringList ShowFunctionNamesAfter()
{
    return fromUtf8({"流程设计", "BS档案审批权限", "BS系统设置", "BS索引管理", "文件收集全部门数据权限"});
}

QStringList FirstRunFunctionNames(const NavigationState& navigation)
{
    QStringList names = fromUtf8({"挂接电子文件", "删除电子文件"});
    for (int p = 0; p < navigation.panelCount(); ++p)
        for (int i = 0; i < navigation.itemCount(p); ++i) {
            const NavItemDef& item = navigation.item(p, i);
            // Takes every level 1 item, hidden or not, such as "借阅登记", but a level 0 item only
            // when it is visible now and has no indent. The header "借阅管理" (level 0, indent 1) is
            // therefore left out. Repeated captions are not filtered.
            if (item.level != 0 || (navigation.isVisible(p, i) && item.indent <= 0))
                names << item.caption.trimmed();
        }
    names << fromUtf8({"收集整编-网页在线收集", "文件收集-数据维护(增、删、改)", "收集整编-数据维护(增、改)",
                       "收集整编-数据维护(个人数据增、改)", "收集整编-打回、接收", "数据管理-数据维护(增、改)",
                       "数据管理-数据维护(个人数据增、改)", "数据管理-自动组卷", "数据管理-归档", "数据管理-加入专题",
                       "数据管理-复制到鉴定库"});
    return names;
}

void RegisterShowFunctions(Session& session, const NavigationState& navigation)
{
    registerNames(session, ShowFunctionNamesBefore());
    const QString approvalFlows = QStringLiteral("BS审批流程管理");
    // The new name is registered here only when the renaming answered true, and before the second
    // list.
    if (RenameFunction(session, QStringLiteral("领导审批"), approvalFlows))
        registerNames(session, {approvalFlows});
    registerNames(session, ShowFunctionNamesAfter());
    // After any first use, whichever process ran it: the sign stays in the database until the
    // names are registered.
    Database& db = session.db();
    // The Tag covers a schema created in this run; the sign covers one created by another process.
    if (session.dm.Tag == kFirstRunTag || HasSchemaSign(db, kSignFirstRunFunctions)) {
        registerNames(session, FirstRunFunctionNames(navigation));
        // Cleared last, so that a run interrupted during the registration leaves the sign for the
        // next show.
        ClearSchemaSign(db, kSignFirstRunFunctions);
    }
}

}  // namespace pelor
