// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/RelatedModules.h"

#include "archive/forms/TfrmViewEFileSet.h"
#include "archive/forms/Tfrm_wjgl.h"
#include "archive/forms/TfrmsetCorrespondRMSY.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/mainwindow/ModuleRegistry.h"

namespace pelor {

// Registers entries by name in the module registry; each lambda opens one dialog on the session of
// the call. Two of them first unpack a text argument, so the caller and the lambda must agree on
// its separators.
void RegisterRelatedModules(ModuleRegistry& registry)
{
    registry.Register(QStringLiteral("ShowViewerPackageSettings"),
                      [](ModuleCall& call) { ShowViewerPackageSettings(call.session); });
    // "<table>,<DID>": the record's title and library caption are read here.
    registry.Register(QStringLiteral("ShowFileAssociation"), [](ModuleCall& call) {
        const QStringList parts = call.argument.split(QLatin1Char(','));
        // The table name is joined into the SELECT text, since a name cannot be a bound parameter,
        // so it must pass IsPlainIdentifier first; the DID is bound. An argument such as "A,B,3"
        // splits into three parts and is ignored.
        if (parts.size() != 2 || !IsPlainIdentifier(parts[0]))
            return;
        const QString table = parts[0].trimmed();
        const int did = parts[1].toInt();
        // The caption stays empty when no related library has this table; the dialog still opens.
        QString caption;
        for (const RelatedLibrary& l : RelatedLibraries(call.session.db()))
            if (l.table.compare(table, Qt::CaseInsensitive) == 0)
                caption = l.label;
        Query q(call.session.db());
        if (!q.open(QStringLiteral("SELECT TITLE FROM ") + table + QStringLiteral(" WHERE DID=?"), {did}) || q.eof())
            return;
        ShowFileAssociation(call.session, q.value(0).toString(), caption, table, did);
    });
    // "<type code>;<DID>,<DID>…": the workspace's chosen type and its grid's selected rows.
    registry.Register(QStringLiteral("actSetCorrespondRMSYExecute"), [](ModuleCall& call) {
        const QStringList parts = call.argument.split(QLatin1Char(';'));
        QList<int> dids;
        // "2;10,,11" gives type 2 and the DIDs 10 and 11, as empty parts are skipped. Without a
        // semicolon the list is empty and the dialog opens all the same.
        if (parts.size() > 1)
            for (const QString& d : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts))
                dids << d.toInt();
        ShowCorrespondRMSY(call.session, parts.value(0).toInt(), dids);
    });
}

}  // namespace pelor
