// SPDX-License-Identifier: GPL-3.0-or-later
// The request list of 网上赋权审批: which S_TMPRIGHT rows it shows, and the words its cells are
// painted with. The approver test is the start-up notice's (the user code compared without
// regard to case), so that the notice's count and the pending list agree.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelor {

struct Session;

// "0" pending requests, "1" processed ones.
enum class ListMode { Pending, Processed };

// The grid's base limit: the companion's requests, addressed to the user unless he is ROOT.
QString RequestLimit(Session& session);
// The grid's where text of the mode.
QString RequestWhere(ListMode mode);
// The limit after a query: the base limit, the condition and the result test of the mode.
QString QueryLimit(Session& session, const QString& condition, ListMode mode);

// The archive types in use, in the order read: entry i of codes belongs to entry i of names.
struct TypeLists {
    QStringList codes;
    QStringList names;
};
TypeLists ReadTypeLists(Session& session);

// The text a cell of the request list is painted with, by the column's Chinese name; empty when
// the grid's own text stays.
QString PaintedText(const QString& column, const QVariant& value, const TypeLists& types);

// The kind word of the decision's log detail, by QXLX.
QString KindWord(const QVariant& qxlx);

}  // namespace pelor

namespace pelor {

// The record of a request whose electronic files the list shows: its table must be a catalogued
// archive table (the companion writes SRCTENNAME) and the record must exist. False otherwise.
struct RequestRecord {
    QString table{};
    QString typeCode{};
    qint64 did = 0;
};
bool FindRequestRecord(Session& session, const QString& table, const QVariant& pid, RequestRecord* out);

}  // namespace pelor
