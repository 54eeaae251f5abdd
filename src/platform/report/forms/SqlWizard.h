// SPDX-License-Identifier: GPL-3.0-or-later
// What the query wizard of the cell statement offers: the archive tables and document libraries
// as a tree, a table's fields from its field catalogue, and the statement of the chosen
// aggregates. Table and field names come only from the catalogue rows and are checked as plain
// names before they enter a statement.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QList>
#include <QString>

namespace pelor::sqlwizard {

struct TableNode {
    QString caption;
    QString table;  // empty: the node names no table
    QList<TableNode> children;
};

// The archive types of S_DALX (with projects, volumes and files as their levels), 收文库, 发文库,
// 其它文件库 and the other document libraries of W_WJKGL.
QList<TableNode> ListTables(bill::BillConnection& conn);

struct Field {
    QString name;     // FIELDNAME
    QString caption;  // CHNAME
    bool integer = false;
};
// The fields of a table from F_<table>, in their order; empty when there is none.
QList<Field> ListFields(bill::BillConnection& conn, const QString& table);

enum class Aggregate { Sum, Count, Average, Maximum, Minimum };
// The captions of the list's 统计方式 column and of the menu.
QString AggregateCaption(Aggregate a);
// Whether a field may take the aggregate: counting any field, the others integer fields only.
bool Allows(const Field& field, Aggregate a);

struct Choice {
    Field field;
    Aggregate aggregate = Aggregate::Count;
};
// "select <aggregates> from <table> where STATUS=0"; empty when a name is not a plain name or
// nothing is chosen.
QString Statement(const QString& table, const QList<Choice>& choices);

// A name of letters, digits and underscores that does not begin with a digit.
bool IsPlainName(const QString& name);

}  // namespace pelor::sqlwizard
