// SPDX-License-Identifier: GPL-3.0-or-later
// The copy behind the transfer-in wizards: the package's records, level by level and depth first,
// appended as new rows of the target archive type, each numbered anew and hung under the new row
// of its parent, their fields filled by the level's mapping and the field rule of the wizard, and
// the electronic files of each file-level record attached after its top-level record committed.
#pragma once

#include "dataexchange/transferin/TransferInLevels.h"
#include "dataexchange/transferin/TransferInWizard.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace pelor {

class UploadProgress;
struct AttachRequest;
struct Session;

// The batch attach the copy hands each record's files to (AttachEFilesBatch unless told).
using TransferAttach = std::function<bool(Session&, const AttachRequest&, UploadProgress&)>;

enum class TransferFieldRule { Standalone, Disc };

// What the field rule takes besides the mapping and the source row.
struct TransferStamp {
    int attr = 0;  // AttrValue
    bool withUser = false;  // StampWithUser
    QString userCode;
    QString department;
    QString targetFonds;
    QDateTime now;  // the session's clock at the copy
};

// One mapped row of a level: the source field and the target field it is written into.
struct TransferMappedField {
    QString source;
    QString target;
};

// The values one record writes, in the order they are set (a later value of a field replaces an
// earlier one): the source row keyed by upper-case column name, the new number and the parent's.
QList<QPair<QString, QVariant>> TransferFieldValues(TransferFieldRule rule, TransferLevel level,
                                                     const QList<TransferMappedField>& mapping,
                                                     const QVariantMap& sourceRow, qint64 newDid,
                                                     qint64 parentDid, const TransferStamp& stamp);

// The root of a package's electronic files: the folder above the database file's folder when that
// folder is named mdb (any case); empty otherwise.
QString PackageFileRoot(const QString& packageFile);
// The local file of one E_File row: Root/file/<code>/<DID>.<EXT> (folders matched without regard
// to case), or the same under the sibling disc folder PZM names (DISK<n>) when the file is there.
// Empty when DID is no integer, EXT not one to ten letters or digits, or the path leaves
// Root/file (a missing file keeps its path: the attach passes it over).
QString PackageEFilePath(const QString& root, const QString& code, const QString& did, const QString& ext,
                         const QString& pzm);

// The copy with a rule; the upload window is made for each attach (null: a silent one).
TransferCopyOutcome RunTransferCopy(TransferInWizard& wizard, ArchiveGrid& rows, bool allRows, Progress& progress,
                                    const std::function<std::unique_ptr<UploadProgress>()>& uploadWindow = {},
                                    const TransferAttach& attach = {});

// Binds the copy to the wizards' import actions (the rule from TransferInWizard::DiscFieldRule).
void BindTransferCopy(std::function<std::unique_ptr<UploadProgress>()> uploadWindow = {});

}  // namespace pelor
