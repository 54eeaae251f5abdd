// SPDX-License-Identifier: GPL-3.0-or-later
// The one evaluator of the roll-up rules from the files of an archive type to its volumes (the
// S_DAWJKZDDY rows D_FILE<c> → D_VOL<c>): every caller that recomputes volume fields from their
// files (the grid's recount after deletions, file migration, volume forming, the data-conversion
// import) writes them through RollUpVolumes, as set statements: one UPDATE per group of up to 500
// volumes gives every rule's destination its value over the volume's live files (STATUS 0).
// Rule fields are checked against F_D_FILE<c> and F_D_VOL<c> before they enter a statement; a rule
// naming no catalogued column is skipped; the volume DIDs are bound.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

class Database;

enum class RollupKind {
    None,     // a word no roll-up knows: writes nothing
    Equal,    // 等于: the value of the volume's file with the lowest DID
    Sum,      // 求和 (numbers only)
    Average,  // 平均, 平均值 (numbers only; whole numbers truncated)
    Maximum,  // 最大值
    Minimum,  // 最小值
    Range,    // 最小值-最大值, 最小值-最大数值: the smallest and the largest value as text, joined
    Count,    // 计数: how many files have a value
    List,     // 罗列: the trimmed values in DID order, joined by one blank
};

// The kind of a stored rule word (trimmed). The settings window stores 平均 and 最小值-最大值,
// rows written for volume forming carry 平均值 and 最小值-最大数值: both spellings are read.
// 总数量 is no roll-up of this evaluator (the volume totals count it).
RollupKind RollupKindOf(const QString& word);

struct VolumeRollupRule {
    QString source{};  // FIELDNAME in F_D_FILE<c>
    QString target{};  // FIELDNAME in F_D_VOL<c>
    RollupKind kind = RollupKind::None;
};

struct VolumeRollupOptions {
    // The kinds this caller applies; rules of other kinds are passed over.
    QList<RollupKind> kinds{RollupKind::Sum, RollupKind::Average, RollupKind::Maximum, RollupKind::Minimum,
                            RollupKind::Range};
    // 求和 as a whole number (truncated) whatever the source field's type.
    bool wholeSums = false;
    // A sum that is not above 0, or no value, leaves the volume's field as it was; otherwise a
    // volume without live files gets 0 for numbers and an empty text.
    bool keepWhenEmpty = false;
    QString rangeSeparator = QStringLiteral("-");
};

// The rules D_FILE<c> → D_VOL<c> in DID order, their words read by RollupKindOf. False when
// S_DAWJKZDDY cannot be read.
bool ReadVolumeRollupRules(Database& db, int typeCode, QList<VolumeRollupRule>& rules);

// Writes the destinations of the rules into the given volumes of type code. Where two rules name
// one destination the later one holds. False when a statement failed (inside the caller's
// transaction the scope is then spoiled); true when there is nothing to do.
bool RollUpVolumes(Database& db, int typeCode, const QList<VolumeRollupRule>& rules, const QList<int>& volumeDids,
                   const VolumeRollupOptions& options = {});

// The same with the type's stored rules.
bool RollUpVolumes(Database& db, int typeCode, const QList<int>& volumeDids, const VolumeRollupOptions& options = {});

}  // namespace pelor
