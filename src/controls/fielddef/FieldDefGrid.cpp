// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldDefGrid.h"

#include "controls/fielddef/FdMessages.h"
#include "controls/fielddef/FieldTypes.h"

#include <algorithm>

namespace pelor {

// Keeps the current cell and the definition rows in step while rows are added, removed, moved and
// edited. Operations that change rows or the current cell mostly follow one order: close the
// editor, which writes its text into the old cell, change the model or the position, then open the
// editor at the new place. Rows count from 1, and row 0 is the heading. A new grid starts with one
// row whose field name is "_NIL_"; the row must exist before setCell, which ignores rows outside
// the model.
FieldDefGrid::FieldDefGrid(const Session& session) : m_session(session)
{
    m_model.setDefinitionRows(1);
    m_model.setCell(kColFieldName, 1, QStringLiteral("_NIL_"));
}

FdRow FieldDefGrid::defaultRow() const
{
    FdRow r;
    r.cells[kColFieldName] = QStringLiteral("_NIL_");
    r.cells[kColFcAttr] = QStringLiteral("1");
    r.cells[kColFmAttr] = FieldAttrNames().first();
    return r;
}

void FieldDefGrid::closeEditor()
{
    if (m_host)
        m_host->closeEditor();
}

void FieldDefGrid::openEditor()
{
    if (m_host)
        m_host->openEditor();
}

void FieldDefGrid::commitEditor()
{
    if (m_host)
        m_host->commitEditor();
}

// Positions outside the grid are moved to its nearest cell. The row stays at least 1 even when the
// model has no rows.
void FieldDefGrid::setCurrent(int col, int row)
{
    m_col = qBound(0, col, lastCol());
    m_row = qBound(1, row, qMax(1, m_model.DefinitionRows()));
}

// The editor must close before the position changes, because closing it stores its text in the
// cell it was opened for.
void FieldDefGrid::SelectCell(int col, int row)
{
    closeEditor();
    setCurrent(col, row);
    openEditor();
}

void FieldDefGrid::GoToCell(int col, int row)
{
    if (col == m_col && row == m_row) {
        closeEditor();
        openEditor();
        return;
    }
    SelectCell(col, row);
}

// Row 1 is left wholly empty: no "_NIL_" name, no default attributes and no read-only mask.
void FieldDefGrid::ClearRows()
{
    closeEditor();
    m_model.setDefinitionRows(1);
    m_model.setRow(1, FdRow());
    setCurrent(m_col, 1);
}

void FieldDefGrid::AppendEmptyRow() { m_model.appendRow(defaultRow()); }

// The new row takes the number m_row and pushes the old one down, so the current cell is in the
// new row without a move. InsertRow relies on this.
void FieldDefGrid::InsertEmptyRow()
{
    closeEditor();
    m_model.insertRowAt(m_row, defaultRow());
    openEditor();
}

void FieldDefGrid::AddRow()
{
    AppendEmptyRow();
    SelectCell(kColChName, m_model.DefinitionRows());
}

void FieldDefGrid::InsertRow()
{
    InsertEmptyRow();
    SelectCell(kColChName, m_row);
}

bool FieldDefGrid::DeleteCurrentRow()
{
    // A mask that holds the mark column protects the whole row from deletion.
    const auto& mask = m_model.mask(m_row);
    if (mask && mask->contains(kColMark))
        return false;
    closeEditor();
    // The only row is reset instead of removed, so that the grid keeps a row to stand on.
    if (m_model.DefinitionRows() == 1) {
        FdRow r;
        r.cells[kColFieldName] = QStringLiteral("_NIL_");
        m_model.setRow(1, r);
    } else {
        m_model.removeRowAt(m_row);
        // After the last row is removed m_row points past the end; setCurrent brings it back, from
        // 5 to 4 when row 5 of 5 went.
        setCurrent(m_col, m_row);
    }
    openEditor();
    return true;
}

void FieldDefGrid::DeleteRow()
{
    if (!DeleteCurrentRow())
        FdInfo(m_session.prompter, QStringLiteral("这一行是不能被删除的!"));
}

// Fills the current row and adds none, so a caller with several rows goes to a new one with
// AppendRowAndGo in between. Cells past the shortest of count, the list and the grid's columns
// keep their text.
void FieldDefGrid::AddPresetRow(const TRowParam& mask, int count, const QStringList& cells)
{
    closeEditor();
    m_model.setMask(m_row, mask);
    const int n = std::min({count, int(cells.size()), int(kFdColumnCount)});
    for (int i = 0; i < n; ++i)
        m_model.setCell(i, m_row, cells.at(i));
    openEditor();
}

void FieldDefGrid::AppendRowAndGo()
{
    closeEditor();
    AppendEmptyRow();
    setCurrent(m_col, m_model.DefinitionRows());
    openEditor();
}

void FieldDefGrid::ClearRow(int row)
{
    // RowCount() includes the heading, so the last definition row is RowCount() - 1 and row 0 is
    // refused.
    if (row <= 0 || row >= RowCount())
        return;
    closeEditor();
    m_model.setRow(row, FdRow());
    openEditor();
}

bool FieldDefGrid::MoveDefinitionRow(int from, int to)
{
    closeEditor();
    const bool moved = m_model.moveDefinitionRow(from, to);
    if (moved && m_row == from)
        setCurrent(m_col, to);
    openEditor();
    return moved;
}

FdEditorKind FieldDefGrid::EditorKindAt(int col, int row) const
{
    if (row < 1 || row > m_model.DefinitionRows() || col < 0 || col >= kFdColumnCount
        || IsCellReadOnly(col, row))
        return FdEditorKind::None;
    const QString kind = m_cols.GetColType(col);
    if (kind == QLatin1String("TYPE"))
        return FdEditorKind::Combo;
    if (kind == QLatin1String("STRING") || kind == QLatin1String("INTEGER"))
        return FdEditorKind::Edit;
    // Flag columns ("*") have no editor; ToggleFlag changes them.
    return FdEditorKind::None;
}

// An unknown type name that is not empty also gives the first type, but the row is then left
// unchanged. For an empty one TypeComboChange writes the length cell only.
QString FieldDefGrid::OpenTypeEditor(int row)
{
    const QString current = m_model.cell(kColType, row);
    if (FieldTypeNames().contains(current))
        return current;
    const QString first = FieldTypeNames().first();
    if (current.isEmpty())
        TypeComboChange(row, first);
    return first;
}

void FieldDefGrid::CommitEditorText(int col, int row, const QString& text)
{
    const QString kind = m_cols.GetColType(col);
    if (kind == QLatin1String("INTEGER"))
        m_model.setCell(col, row, QString::number(StrToIntOrZero(text)));
    else if (kind == QLatin1String("TYPE") || kind == QLatin1String("STRING"))
        m_model.setCell(col, row, text);
}

void FieldDefGrid::TypeComboChange(int row, const QString& typeName)
{
    if (IsCellReadOnly(kColType, row) || !FieldTypeNames().contains(typeName))
        return;
    m_model.setCell(kColLength, row,
                    typeName == FieldTypeNames().first() ? QStringLiteral("50")
                                                         : QStringLiteral("0"));
}

void FieldDefGrid::ToggleFlag(int col, int row)
{
    if (col < 0 || col >= kFdColumnCount || m_cols.GetColType(col) != QLatin1String("*")
        || IsCellReadOnly(col, row))
        return;
    m_model.setCell(col, row, FlagText(!IsFlagText(m_model.cell(col, row))));
}

void FieldDefGrid::MoveNext()
{
    if (m_col < lastCol()) {
        GoToCell(m_col + 1, m_row);
        return;
    }
    // The row below must exist before the move, or setCurrent would hold the cell on the last row.
    if (m_row == m_model.DefinitionRows())
        AppendEmptyRow();
    GoToCell(kFdFixedCols, m_row + 1);
}

void FieldDefGrid::MovePrev()
{
    if (m_col > kFdFixedCols)
        GoToCell(m_col - 1, m_row);
    else if (m_row == 1) {
        if (m_host)
            m_host->beep();
    } else
        GoToCell(lastCol(), m_row - 1);
}

void FieldDefGrid::MoveLeft()
{
    if (m_col > kFdFixedCols)
        GoToCell(m_col - 1, m_row);
}

void FieldDefGrid::MoveRight()
{
    if (m_col < lastCol())
        GoToCell(m_col + 1, m_row);
}

void FieldDefGrid::MoveUp()
{
    if (m_row > 1)
        GoToCell(m_col, m_row - 1);
}

// Stops at the last row, where MoveNext would append one.
void FieldDefGrid::MoveDown()
{
    if (m_row < m_model.DefinitionRows())
        GoToCell(m_col, m_row + 1);
}

}  // namespace pelor
