// SPDX-License-Identifier: GPL-3.0-or-later
// What collection and filing reads of the settings kept here: the archiving serial field of a
// level with its classification fields (D_PATHCONFIG<c>), and the page count, volume rule,
// grouping and sort fields of automatic volume forming (W_PATHCONFIG, D_FZZD<c>, D_PXZD<c>).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;

// The archiving serial numbers of a level (1 file, 2 volume, 3 project) of archive type Code:
// the field of the first "<L>_ZZ" row by DID (empty: nothing is numbered) and the fields of the
// "<L>_FL" rows in DID order.
struct ArchiveSerialSetting {
    QString serialField{};
    QStringList groupFields{};
};
bool ReadArchiveSerialSetting(Session& session, const QString& code, int level, ArchiveSerialSetting& out);

// The PATHVALUE of the first W_PATHCONFIG row of the name for archive type Code (BZ), as stored;
// no value when there is none or it cannot be read.
std::optional<QString> ReadVolumeSetting(Session& session, const QString& code, const QString& name);

struct VolumeField {
    QString fieldName{};
    QString chName{};
    bool descending = false;  // sort fields only
};
// D_FZZD<c> and D_PXZD<c> in DID order.
QList<VolumeField> ReadVolumeGroupFields(Session& session, const QString& code);
QList<VolumeField> ReadVolumeSortFields(Session& session, const QString& code);

struct VolumeFormingSetting {
    int pages = 0;
    int rule = 0;
    QList<VolumeField> groupFields{};
    QList<VolumeField> sortFields{};
};
// The whole setting of archive type Code; false with "没有指定组卷页数" or "没有指定案卷规则" in
// *missing when that row is missing or is not a whole number.
bool ReadVolumeFormingSetting(Session& session, const QString& code, VolumeFormingSetting& out,
                              QString* missing = nullptr);

}  // namespace pelor
