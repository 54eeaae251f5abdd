// SPDX-License-Identifier: GPL-3.0-or-later
#include "RightsRebuild.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

#include <QtDebug>

namespace pelor {

// Recreates the rights tables in list order, after a check of the user and a question. The gesture
// test is a pure function that runs nothing itself. All schema steps go through one SchemaWork,
// whose commit decides between Done and Failed.
const QStringList& RightsRebuildTables()
{
    static const QStringList names = {
        QStringLiteral("S_GZOPER"),   QStringLiteral("S_DAOPER"),   QStringLiteral("S_TMPRIGHT"),
        QStringLiteral("S_MROPER"),   QStringLiteral("S_TBLCODE"),  QStringLiteral("S_ROLE"),
        QStringLiteral("S_USERROLE"), QStringLiteral("S_ROLERIGHT"), QStringLiteral("S_XTGN")};
    return names;
}

bool IsRightsRebuildGesture(bool leftButton, bool ctrl, bool alt, int x, int y)
{
    // The corner is half-open: 0 to 29 counts on both axes, 30 does not.
    return leftButton && ctrl && alt && x >= 0 && y >= 0 && x < kRebuildCorner
           && y < kRebuildCorner;
}

RightsRebuildResult RebuildRightsTables(const Session& session)
{
    if (!StateOf(session).IsRootUser())
        return RightsRebuildResult::NotAllowed;
    // Asked before SchemaWork is created, so a refusal begins no schema work.
    if (!MsgAsk(session.prompter,
                QStringLiteral("是否开始升级库结构(原权限相关设置将被清空)?")))
        return RightsRebuildResult::Declined;

    SchemaWork work(session);
    if (!work.ok()) {
        qWarning().noquote() << "pelor: the rights tables could not be rebuilt:" << work.error();
        return RightsRebuildResult::Failed;
    }
    // The builder and db both come from the work's session, not from the caller's.
    SchemaBuilder builder(work.session());
    Database& db = work.session().db();
    for (const QString& table : RightsRebuildTables()) {
        // A failed table is only logged; the loop goes on and the result can still be Done.
        if (!SchemaStep(db, [&] { return DefineTable(builder, table); }))
            qWarning().noquote() << "pelor: rebuilding" << table << "failed";
    }
    if (!work.commit()) {
        qWarning().noquote() << "pelor: the rebuilt rights tables were not kept:" << work.error();
        return RightsRebuildResult::Failed;
    }
    return RightsRebuildResult::Done;
}

}  // namespace pelor
