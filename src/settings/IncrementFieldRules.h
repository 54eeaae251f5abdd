// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-number rules (S_ZZZDSZ): per fonds, table and numbered field, one row per grouping
// field or one row without one; the fonds list of their window; and the index on a numbered field.
#pragma once

#include "controls/grid/Numbering.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct tQZHRec {
    int DID = 0;
    QString QZH{};
    QString QZMC{};
};

struct tCtrlQZHTbl {
    // Appends the fonds that are not the default one, in the order the database gives them.
    static bool Load(Session& session, QList<tQZHRec>& list);
};

// A rule as its window saves it.
struct IncrementRule {
    QString fonds{};
    int libCode = 0;
    QString level{};  // D_PRJ, D_VOL or D_FILE
    QString table{};
    QString destField{};
    QString destChName{};
    int length = 0;  // 1 to 10
    bool allData = false;
    bool noGrouping = false;
    QStringList groupFields{};  // FIELDNAMEs in order
};

// Replaces the rule's rows, all or nothing: one row without a grouping field, one per grouping
// field, or none (the rule is deleted).
bool SaveIncrementRule(Session& session, const IncrementRule& rule);
// Deletes the rows of the fonds, table and numbered field.
bool DeleteIncrementRule(Session& session, const QString& fonds, const QString& table, const QString& field);

// The index "Index_" + table + "_" + field on the numbered field.
QString SpeedIndexName(const QString& table, const QString& field);
bool SpeedIndexExists(Session& session, const QString& table, const QString& field);

struct TdestFieldSet {
    // Drop flag 0 makes the index when it is missing, 1 drops it when it is there; true when a
    // statement ran. Table and field must be in the catalogue.
    static bool SpeedAnalysis(Session& session, int dropFlag, const QString& table, const QString& field);
};

}  // namespace pelor
