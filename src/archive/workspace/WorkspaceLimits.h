// SPDX-License-Identifier: GPL-3.0-or-later
// The limit texts a workspace hands to its grids. Each value (fonds, department, user code, class
// code) is written as a literal of the dialect; a LIKE prefix has its "%", "_" and escape
// character escaped, so that a value selects exactly the rows that carry it.
#pragma once

#include <QString>

namespace pelor {

class Dialect;

// The chosen data range.
enum class DataRange { AllDepartments, OwnDepartment, Own };

// "(" stateTerm " AND QZH='<fonds>')".
QString BaseLimitText(const Dialect& d, const QString& stateTerm, const QString& fonds);
// The node condition, "(1=1)" when the node has none.
QString NodeConditionText(const QString& awhere);
// "BMID like '<bmid>%'" for the own department of a user with a department, "CREATOR='<user>'"
// for the own rows, else "1=1".
QString RangeConditionText(const Dialect& d, DataRange range, const QString& bmid, const QString& user);
// The rows of a class and of its sub-classes; "1=1" for the root (empty or "%").
QString ClassConditionText(const Dialect& d, const QString& fullCode, const QString& connector);
// A row filter that names BMID itself leaves the data range out of the top grid's limit.
bool FilterNamesDepartment(const QString& filter);

// The grids of a display mode: which of them show, the top one first.
struct ModeGrids {
    bool project = false;
    bool volume = false;
    bool file = false;
    bool valid = false;
};
ModeGrids GridsOfMode(const QString& mode);

// What the limits are made of.
struct LimitParts {
    QString mode;
    QString base;
    QString range;
    QString node;
    // ClassPart of the re-limit: the base limit, with the class condition while the class tab
    // shows.
    QString classPart;
    QString projectFilter, volumeFilter, fileFilter;
};
struct GridLimits {
    QString project, volume, file;
};
// The top grid's limit: base, range (unless its filter names BMID), node and filter.
QString TopLimitText(const LimitParts& p, const QString& topFilter);
// The limits of a node chosen, and of a re-limit.
GridLimits NodeLimits(const LimitParts& p);
GridLimits Relimits(const LimitParts& p);

}  // namespace pelor
