// SPDX-License-Identifier: GPL-3.0-or-later
#include "Seeds.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"

#include <QRegularExpression>

namespace pelor {

namespace {

// A text of the data as the value its column takes; an empty number is NULL.
QVariant typedValue(const FieldDef& field, const QString& text)
{
    // The null carries its type, so the bound value still matches the column.
    const auto null = [](QMetaType::Type t) { return QVariant(QMetaType(t)); };
    switch (field.fieldType) {
    case 3: return text.isEmpty() ? null(QMetaType::Int) : QVariant(text.toInt());
    case 6: return text.isEmpty() ? null(QMetaType::Double) : QVariant(text.toDouble());
    case 11: return text.isEmpty() ? null(QMetaType::QDateTime) : QVariant(AsDateTime(text));
    // Other field types keep the text as it is, so an empty text stays an empty text and does not
    // become NULL.
    default: return text;
    }
}

bool fillRow(const TableDef& table, const SeedSet& seeds, const QStringList& row,
             const TableParams& params, QVariantList& values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([a-z]+)\\}"));
    for (int i = 0; i < seeds.columns.size(); ++i) {
        // A row shorter than the column list yields empty texts for the rest, which become NULL in
        // number and date columns.
        const QString& raw = row.value(i);
        // Names are checked before filling, so {name} without an entry in params fails the row.
        // Only lower-case letters form a placeholder; {A1} passes as plain text.
        for (auto it = placeholder.globalMatch(raw); it.hasNext();)
            if (!params.contains(it.next().captured(1)))
                return false;
        // The dereference relies on WriteSeedRows having found every seed column in the table
        // definition.
        values.append(typedValue(*table.field(seeds.columns[i]), FillPlaceholders(raw, params)));
    }
    return true;
}

}  // namespace

bool WriteSeedRows(const Session& session, const TableDef& table, const SeedSet& seeds,
                   const TableParams& params)
{
    Database& db = session.db();
    const Dialect& dialect = session.dialect();
    if (!IsPlainIdentifier(table.name))
        return false;
    QStringList columns;
    for (const auto& c : seeds.columns) {
        if (!table.field(c))
            return false;
        columns.append(dialect.sqlName(c));
    }
    const bool report = seeds.onFailure == SeedFailure::Report;
    {
        // Selects no rows, only testing that the table and its columns can be read. The inner
        // block ends the query before the inserts start.
        Query probe(db);
        if (!probe.open(QStringLiteral("SELECT ") + columns.join(QLatin1Char(','))
                        + QStringLiteral(" FROM ") + table.name + QStringLiteral(" WHERE 1=0"))) {
            if (report && !seeds.openMessage.isEmpty())
                MsgInfo(session.prompter, seeds.openMessage);
            return false;
        }
    }
    const QString insert = InsertStatement(table.name, columns);
    bool all = true;
    for (const auto& row : seeds.rows) {
        // Fresh for each row, because fillRow appends and may stop halfway.
        QVariantList values;
        if (fillRow(table, seeds, row, params, values) && db.exec(insert, values))
            continue;
        all = false;
        // With three rows and the second failing, Report still writes the third, while the other
        // mode stops after the first. Both return false, and rows already written are not undone
        // here.
        if (!report)
            break;
        if (!seeds.rowMessage.isEmpty())
            MsgInfo(session.prompter, seeds.rowMessage);
    }
    return all;
}

}  // namespace pelor
