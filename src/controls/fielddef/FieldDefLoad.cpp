// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the grid: from the field catalogue of the table, or from a template for a new table.
#include "FieldDefGrid.h"

#include "controls/fielddef/FdMessages.h"
#include "controls/fielddef/FieldTypes.h"
#include "controls/fielddef/Templates.h"
#include "core/DbRoutines.h"
#include "core/Text.h"

namespace pelor {

namespace {

// A catalogue value as its cell shows it; false when the value cannot be read.
bool cellText(const Query& q, const QString& field, const QString& kind, QString& out)
{
    // A column the catalogue lacks counts as unreadable, and out keeps what it held.
    if (!q.hasColumn(field))
        return false;
    const QVariant v = q.value(field);
    if (kind == QLatin1String("STRING")) {
        out = TrimLow(v.toString());
        return true;
    }
    // Null counts as 0, so it shows as an unset flag or the number 0 and is no damage; text such
    // as "12a" is.
    int n = 0;
    if (!v.isNull()) {
        bool ok = false;
        n = v.toString().trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    if (kind == QLatin1String("TYPE"))
        out = TypeCodeToName(n);
    else if (kind == QLatin1String("ATTR"))
        out = AttrCodeToName(n);
    else if (kind == QLatin1String("*"))
        out = FlagText(n == 1);
    else
        out = QString::number(n);
    return true;
}

}  // namespace

// An unreadable cell stays empty while the rest of its row is still loaded. The flag damaged is
// only ever set here, so the caller must start it at false.
void FieldDefGrid::readCatalogue(Query& q, QList<FdRow>& rows, bool& damaged) const
{
    for (; !q.eof(); q.next()) {
        FdRow r;
        for (int c = 0; c < kFdColumnCount; ++c) {
            const QString field = m_cols.GetFieldName(c);
            // A grid column without a catalogue field is passed over and is no sign of damage.
            if (field.isEmpty())
                continue;
            if (!cellText(q, field, m_cols.GetColType(c), r.cells[c]))
                damaged = true;
        }
        r.mask = FlagsToMask(TrimLow(q.text(QStringLiteral("READONLYCOLS"))));
        rows.append(r);
    }
}

void FieldDefGrid::LoadDefinition()
{
    // The open editor must store its text before the rows are replaced, or it would write into a
    // row just loaded.
    closeEditor();
    // Tests Connection itself, not db(), which would fall back to the session's database; without
    // a connection of its own the grid keeps its rows.
    if (!Connection || TableName.isEmpty())
        return;
    auto fireNewTable = [this] {
        if (OnNewTable)
            OnNewTable(*this);
        else
            NewTable();
    };
    // The rows are collected here first, so the model is not touched until the read has ended.
    QList<FdRow> rows;
    bool damaged = false;
    // Rows are stored numbered in grid order; the server answers them in any order otherwise. A
    // missing catalogue fails the read, which must not spoil a caller's transaction.
    const bool read = IsPlainIdentifier(TableName) && TryStep(db(), [&] {
        Query q(db());
        if (!q.open(QStringLiteral("Select * from F_") + TableName + QStringLiteral(" ORDER BY DID")))
            return false;
        readCatalogue(q, rows, damaged);
        return true;
    });
    if (!read) {
        m_model.setDefinitionRows(1);
        // The templates write from the current row on, so the position must be back on the one row
        // left.
        setCurrent(m_col, 1);
        fireNewTable();
        return;
    }
    if (rows.isEmpty()) {
        fireNewTable();
        return;
    }
    // The model needs its full size first, since setRow ignores a row that does not exist.
    m_model.setDefinitionRows(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        m_model.setRow(i + 1, rows.at(i));
    setCurrent(kColChName, 1);
    // Told last, when the rows that could be read are already in the grid.
    if (damaged)
        FdError(m_session.prompter,
                QStringLiteral("系统数据表（") + TableName
                    + QStringLiteral("）的格式不正确！它可能已经被损坏了。\r"
                                     "请尽快与供应商联系或重新创建数据库!"));
}

// With a count of 0 no cell changes; the current row just gets a mask made from no bits.
void FieldDefGrid::NewTable() { AddPresetRow(TRowParam::fromBits(0), 0, {}); }

void FieldDefGrid::ApplyTemplate(const QString& name)
{
    // The rows depend on ManagementMode and HasClassTable, so the owner has to set these before a
    // template is applied.
    const QList<PresetRow> rows =
        FieldTemplates::builtIn().rows(name, TemplateInputs{ManagementMode, HasClassTable});
    for (int i = 0; i < rows.size(); ++i) {
        // The first preset row fills the current row and only the later ones append: three preset
        // rows turn a grid of one row into three.
        if (i > 0)
            AppendRowAndGo();
        AddPresetRow(rows.at(i).mask, kFdColumnCount, rows.at(i).cells);
    }
}

void FieldDefGrid::ProjectTemplate() { ApplyTemplate(QStringLiteral("ProjectTemplate")); }
void FieldDefGrid::VolumeTemplate() { ApplyTemplate(QStringLiteral("VolumeTemplate")); }
void FieldDefGrid::BoxTemplate() { ApplyTemplate(QStringLiteral("BoxTemplate")); }
void FieldDefGrid::FileTemplate() { ApplyTemplate(QStringLiteral("FileTemplate")); }
void FieldDefGrid::FileLibraryTemplate() { ApplyTemplate(QStringLiteral("FileLibraryTemplate")); }
void FieldDefGrid::ThemeLibraryTemplate() { ApplyTemplate(QStringLiteral("ThemeLibraryTemplate")); }
void FieldDefGrid::InfoLibraryTemplate() { ApplyTemplate(QStringLiteral("InfoLibraryTemplate")); }

}  // namespace pelor
