// SPDX-License-Identifier: GPL-3.0-or-later
// The person-name index: index rows filled from selected file records by the field rules, and
// index rows that came in from outside related to the file records they name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

class Database;

inline constexpr int kMaxIndexSelection = 4000;

// The message that refuses a selection, or empty when it is accepted.
QString CheckIndexSelection(int selected, int gridRows);

struct IndexType {
    int code = 0;
    QString chname;
    QString table() const { return QStringLiteral("D_FILE") + QString::number(code); }
};

// The first index type (GLMS 3 or 4) with rules from fileTable to its file table.
std::optional<IndexType> FindIndexType(Database& db, const QString& fileTable);

// A source field and the index field it fills (FIELDNAMEs, both checked in their catalogues).
struct FieldPair {
    QString source, target;
};
// The rules' pairs, then BMID, CREATOR and DID -> PID.
QList<FieldPair> IndexFieldPairs(Database& db, const QString& fileTable, const QString& indexTable);

struct IndexFill {
    bool ok = true;
    int appended = 0;
    int skipped = 0;  // already indexed
    QString error;
};
// Appends an index row for each record of dids not yet indexed (STATUS=0 rows whose PID is its
// DID). Rows go one by one; a failing one stops the run.
IndexFill AddIndexRows(Database& db, const QString& fileTable, const QString& indexTable,
                       const QList<int>& dids);

// The panel grid's limit: the selected DIDs, or the file grid's own condition when every row is
// selected (whereClause without its ORDER BY; empty for none).
QString IndexPanelLimit(const QString& fileTable, const QList<int>& dids, bool allSelected,
                        const QString& whereClause);

// One relation condition: the index field and the other type's field.
struct RelationCondition {
    QString indexChname, otherChname, indexField, otherField;
};

struct RelationResult {
    bool ok = false;        // committed
    QString error;          // the statement that failed, or a refused field
    int related = 0;
    int unrelated = 0;
    QString memo;           // "<first index field>为：", then "\n<n>: <value>" per unrelated row
};
// Relates each index row to the one file record of otherTable its conditions find (STATUS=0);
// none or several leave its PID. One transaction; values bound; fields checked against
// F_<table> (FCATTR<21).
RelationResult RelateIndexRows(Database& db, const QString& indexTable, const QString& otherTable,
                               const QList<RelationCondition>& conditions, const QList<int>& indexDids);

// The question and the messages of 更新档案关系设置.
QString RelationQuestion();
QString RelationOutcomeText(const RelationResult& r);

}  // namespace pelor
