// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/VolumeNumbers.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/LogicalDelete.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace pelor {

namespace {

// Copies each volume's number into its files with a single joined UPDATE. SyncVolumeNumbers first
// checks that both grids show tables of the same type, then has numberColumn look up the number's
// field name in each table's catalogue. A missing or unusable name comes back empty and ends the
// run before a transaction is opened.
QString numberColumn(Database& db, const QString& table)
{
    const QString name = db.scalar(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" WHERE CHNAME=?"),
                                   {QStringLiteral("案卷号")}).toString().trimmed();
    return IsPlainIdentifier(name) ? name : QString();
}

}  // namespace

bool SyncVolumeNumbers(Session& session, ArchiveWorkspace& workspace)
{
    // Upper case is needed because the prefix tests below are case-sensitive.
    const QString volumes = workspace.volumes().Tbname().toUpper();
    const QString files = workspace.files().Tbname().toUpper();
    if (!volumes.startsWith(QLatin1String("D_VOL")) || !files.startsWith(QLatin1String("D_FILE")))
        return false;
    const QString code = TableCodeAfterPrefix(volumes);
    // D_VOL12 with D_FILE13 is refused: the files' PIDs would be matched against the DIDs of
    // another type's volumes.
    if (code.isEmpty() || code != TableCodeAfterPrefix(files) || !IsPlainIdentifier(volumes) || !IsPlainIdentifier(files))
        return false;
    Database& db = session.db();
    const QString volumeColumn = numberColumn(db, volumes);
    const QString fileColumn = numberColumn(db, files);
    if (volumeColumn.isEmpty() || fileColumn.isEmpty())
        return false;
    bool done = false;
    {
        Transaction tx(db);
        // In the join a is the file table and b the volume table, so a file with PID 7 takes the
        // number of the volume with DID 7.
        done = tx.ok()
               && db.exec(db.dialect().updateFrom(files, fileColumn, QStringLiteral("b.") + volumeColumn, volumes,
                                                  QStringLiteral("a.PID=b.DID")))
               && tx.commit();
        if (!done && tx.ok())
            tx.rollback();
    }
    if (!done) {
        MsgWarn(session.prompter, db.lastError());
        return false;
    }
    MsgInfo(session.prompter, QStringLiteral("同步完成"));
    return true;
}

}  // namespace pelor
