// SPDX-License-Identifier: GPL-3.0-or-later
// The roll-up rules of the field correspondence from D_FILE<c> to D_VOL<c> (求和, 平均, 最大值,
// 最小值, 最小值-最大值) evaluated as set statements: one UPDATE per group of up to 500
// volumes gives every destination field its value over the volume's live files. Rule fields are
// checked against the two catalogues; a rule naming no catalogued column is skipped.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

class Database;

// One assignment "DFIELD=(subquery over the files of the volume row)" of a rule, by the source
// field's type (3 integer, 6 real, 1 text, 11 date); empty when the rule writes nothing.
QString RollupAssignment(const QString& rule, int fieldType, const QString& sourceField,
                         const QString& targetField, const QString& fileTable, const QString& volumeTable);

// Recomputes the rule fields of the given volumes of type code. False when a statement failed
// (inside the caller's transaction the scope is then spoiled); true when there is nothing to do.
bool RecomputeVolumeRollups(Database& db, int typeCode, const QList<int>& volumeDids);

}  // namespace pelor
