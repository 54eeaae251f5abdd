// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/SqlWizard.h"

#include <QRegularExpression>
#include <QStringList>

namespace pelor::sqlwizard {

bool IsPlainName(const QString& name)
{
    // The anchors make the whole name count: D_FILE3 passes, while 3X, "A B" and an empty name
    // fail. The pattern is static, so it is compiled once.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QList<TableNode> ListTables(bill::BillConnection& conn)
{
    QList<TableNode> nodes;
    // A query that fails only leaves its entries out; the fixed entries below are still listed.
    if (const auto types = conn.Select(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0"))) {
        for (int i = 0; i < types->rows.size(); ++i) {
            const QString name = types->value(i, QStringLiteral("CHNAME")).toString().trimmed();
            // The code passes through an integer, so only a number is joined to the table name; a
            // value that is no number becomes 0.
            const QString code = QString::number(types->value(i, QStringLiteral("CODE")).toInt());
            TableNode node{name, {}, {}};
            // HASPRJ is tested first and so wins over HASVOL. Code 3 with HASPRJ=1 gives the
            // children D_PRJ3, D_VOL3 and D_FILE3, and the node itself keeps an empty table.
            if (types->value(i, QStringLiteral("HASPRJ")).toInt() == 1) {
                node.children = {{name + QStringLiteral("(项目)"), QStringLiteral("D_PRJ") + code, {}},
                                 {name + QStringLiteral("(案卷)"), QStringLiteral("D_VOL") + code, {}},
                                 {name + QStringLiteral("(文件)"), QStringLiteral("D_FILE") + code, {}}};
            } else if (types->value(i, QStringLiteral("HASVOL")).toInt() == 1) {
                node.children = {{name + QStringLiteral("(案卷级)"), QStringLiteral("D_VOL") + code, {}},
                                 {name + QStringLiteral("(文件级)"), QStringLiteral("D_FILE") + code, {}}};
            } else {
                node.table = QStringLiteral("D_FILE") + code;
            }
            nodes.append(node);
        }
    }
    nodes.append({QStringLiteral("收文库"), QStringLiteral("W_SW"), {}});
    nodes.append({QStringLiteral("发文库"), QStringLiteral("W_FW"), {}});
    // A heading without a table; the libraries read next follow it as siblings, not as its
    // children.
    nodes.append({QStringLiteral("其它文件库"), {}, {}});
    if (const auto libs = conn.Select(QStringLiteral("SELECT * FROM W_WJKGL WHERE TBLTYPE=2"))) {
        for (int i = 0; i < libs->rows.size(); ++i)
            nodes.append({libs->value(i, QStringLiteral("WJKMC")).toString().trimmed(),
                          QStringLiteral("W_QT") + QString::number(libs->value(i, QStringLiteral("DID")).toInt()),
                          {}});
    }
    return nodes;
}

QList<Field> ListFields(bill::BillConnection& conn, const QString& table)
{
    QList<Field> fields;
    // The name becomes part of the catalogue's name, D_FILE3 giving F_D_FILE3, so it is checked
    // before the query is put together.
    if (!IsPlainName(table))
        return fields;
    const auto rows = conn.Select(QStringLiteral("SELECT FIELDNAME,CHNAME,FIELDTYPE FROM F_") + table
                                  + QStringLiteral(" ORDER BY DID"));
    if (!rows)
        return fields;
    for (int i = 0; i < rows->rows.size(); ++i) {
        Field f;
        f.name = rows->value(i, QStringLiteral("FIELDNAME")).toString().trimmed();
        f.caption = rows->value(i, QStringLiteral("CHNAME")).toString().trimmed();
        f.integer = rows->value(i, QStringLiteral("FIELDTYPE")).toInt() == 3;
        // A catalogue row whose name could not stand in a statement is dropped, and the other rows
        // keep their order.
        if (IsPlainName(f.name))
            fields.append(f);
    }
    return fields;
}

QString AggregateCaption(Aggregate a)
{
    switch (a) {
    case Aggregate::Sum: return QStringLiteral("求和");
    case Aggregate::Count: return QStringLiteral("计数");
    case Aggregate::Average: return QStringLiteral("求平均值");
    case Aggregate::Maximum: return QStringLiteral("求最大值");
    case Aggregate::Minimum: return QStringLiteral("求最小值");
    }
    return {};
}

bool Allows(const Field& field, Aggregate a) { return a == Aggregate::Count || field.integer; }

QString Statement(const QString& table, const QList<Choice>& choices)
{
    if (!IsPlainName(table) || choices.isEmpty())
        return {};
    QStringList parts;
    for (const Choice& c : choices) {
        // One unfit choice empties the whole statement, so a caller never gets one with a column
        // silently left out.
        if (!IsPlainName(c.field.name) || !Allows(c.field, c.aggregate))
            return {};
        // Indexed by the enum's value: the order must stay that of Aggregate.
        static const char* const functions[] = {"sum", "count", "avg", "max", "min"};
        parts.append(QString::fromLatin1(functions[int(c.aggregate)]) + QLatin1Char('(') + c.field.name
                     + QLatin1Char(')'));
    }
    // Sum of A and count of B from D_FILE3 give "select sum(A),count(B) from D_FILE3 where
    // STATUS=0".
    return QStringLiteral("select ") + parts.join(QLatin1Char(',')) + QStringLiteral(" from ") + table
           + QStringLiteral(" where STATUS=0");
}

}  // namespace pelor::sqlwizard
