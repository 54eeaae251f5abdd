// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/RelatedModules.h"

#include "archive/forms/TfrmViewEFileSet.h"
#include "archive/forms/Tfrm_wjgl.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

void RegisterRelatedModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowViewerPackageSettings"),
                      [](ModuleCall& call) { ShowViewerPackageSettings(call.session); });
    // "<table>,<DID>": the record's title and library caption are read here.
    registry.Register(QStringLiteral("ShowFileAssociation"), [](ModuleCall& call) {
        const QStringList parts = call.argument.split(QLatin1Char(','));
        if (parts.size() != 2 || !IsPlainIdentifier(parts[0]))
            return;
        const QString table = parts[0].trimmed();
        const int did = parts[1].toInt();
        QString caption;
        for (const RelatedLibrary& l : RelatedLibraries(call.session.db()))
            if (l.table.compare(table, Qt::CaseInsensitive) == 0)
                caption = l.label;
        Query q(call.session.db());
        if (!q.open(QStringLiteral("SELECT TITLE FROM ") + table + QStringLiteral(" WHERE DID=?"), {did}) || q.eof())
            return;
        ShowFileAssociation(call.session, q.value(0).toString(), caption, table, did);
    });
}

}  // namespace pelor
