// SPDX-License-Identifier: GPL-3.0-or-later
// Staff workload: per user of a department (or of a whole fonds) the operation-log rows of the
// kinds 增加, 删除 and 挂接 in a period, and on request per user and archive type the projects,
// volumes and files the user created in it. The logic of the workload window.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace pelor {

struct Session;

enum class PeriodKind { Months, Days, Between };

struct Period {
    QDate from;
    QDate to;
    // The bound values of "… >= ? AND … <= ?": the first day at 00:00 and the day after the
    // last at 00:00, so that the whole last day is counted.
    QDateTime lower() const { return from.startOfDay(); }
    QDateTime upper() const { return to.addDays(1).startOfDay(); }
};

// 前 n 月: from today back by the days of each month before; 前 n 天: today minus n days;
// 介于: the earlier and the later of the two dates.
Period ComputePeriod(PeriodKind kind, int n, const QDate& today, const QDate& d1 = {}, const QDate& d2 = {});

// Whose work is counted: the group DIDs of a department's subtree, or a fonds by its name.
struct WorkloadScope {
    QList<int> groupDids;  // a department node: its own group first, then those below it
    QString fondsName;     // a fonds node (no groups)
};

struct WorkloadRow {
    QString name;
    QString code;
    QVariant added;    // null when the user has no such rows
    QVariant deleted;
    QVariant attached;
    qint64 subtotal = 0;
};

// The workload statement with its binds; nothing when a fonds name is not found in S_QZH.
struct BoundStatement {
    QString sql;
    QVariantList binds;
};
std::optional<BoundStatement> WorkloadStatement(Session& session, const WorkloadScope& scope, const Period& period);
// Runs it; nothing when the fonds is not found or the statement failed (error says which).
std::optional<QList<WorkloadRow>> CountWorkload(Session& session, const WorkloadScope& scope, const Period& period,
                                                QString* error = nullptr);

// The title shared by the grid's columns: node text + "职工工作量统计表(" + from + "至" + to + ")".
QString WorkloadTitle(const QString& nodeText, const Period& period);

// One row of 数量汇总; a count is null when it is 0 or was not counted (the level is missing).
struct QuantityRow {
    QString userName;
    QString userCode;
    QString typeName;
    QVariant projects;
    QVariant volumes;
    QVariant files;
};

// For each user (in the given order) and each archive type in use, the rows the user created in
// the period: one GROUP BY CREATOR per archive table. A type whose table fails is left out for
// every user.
QList<QuantityRow> CountQuantities(Session& session, const QList<WorkloadRow>& users, const Period& period);

// The text file of 数量汇总 (GBK): the header line, then per row a line break and the six values,
// the first five padded with blanks to 11 bytes, the counts as numbers (0 when empty).
QByteArray QuantityFileText(const QList<QuantityRow>& rows);
// Writes it into a new work file; its path, empty when it cannot be written.
QString WriteQuantityFile(const QList<QuantityRow>& rows);

// The name a grid export is saved under: ".xlsx" appended unless it already ends so.
QString WorkbookSaveName(const QString& chosen);

}  // namespace pelor
