// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/workspace/WorkspaceRowMarks.h"

#include "archive/workspace/WorkspaceTexts.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Text.h"

namespace pelor {

namespace t = workspacetexts;

namespace {

// Turns a grid row into what the workspace displays: field texts, a hint and a colour. The row's
// ATTREX is read as text and looked up in the profile's scale, and the mark found there supplies
// the state's hint and colour. Null becomes empty text, date-times get one fixed format and other
// values pass through TrimLow. The hint reads the current row, while the colour is asked by shown
// row number and leaves the current row alone.
QString asText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return TrimLow(v.toString());
}

}  // namespace

QString GridRowText(ArchiveGrid& grid, const QString& fieldName)
{
    GridDataSet& q = grid.Adq();
    // A row being inserted may have no position yet, so a negative currentRow is accepted while
    // the data set is inserting.
    if (!q.isOpen() || (q.currentRow() < 0 && !q.inserting()))
        return {};
    const QString column = grid.ResultName(fieldName);
    return column.isEmpty() ? QString() : asText(q.value(column));
}

bool HasStateHint(const WorkspaceProfile& profile, ArchiveGrid& grid)
{
    const StateMark* mark = profile.markOf(GridRowText(grid, QStringLiteral("ATTREX")));
    return mark && !mark->hint.isEmpty();
}

QString StateHintText(const WorkspaceProfile& profile, ArchiveGrid& grid, const QStringList* eFileTitles)
{
    const StateMark* mark = profile.markOf(GridRowText(grid, QStringLiteral("ATTREX")));
    QString hint;
    // For creator u1 in state 2 of the archive profile the first line reads 作者:u1-未移交; the editor
    // and the edit time follow, each after a carriage return.
    if (mark && !mark->hint.isEmpty()) {
        hint = t::kHintAuthor + GridRowText(grid, QStringLiteral("CREATOR")) + mark->hint + QLatin1Char('\r')
               + t::kHintEditor + GridRowText(grid, QStringLiteral("EDITOR")) + QLatin1Char('\r')
               + t::kHintEditTime + GridRowText(grid, QStringLiteral("EDITTIME"));
        if (eFileTitles) {
            hint += QLatin1Char('\r') + QStringLiteral("电子文件列表:");
            for (const QString& title : *eFileTitles)
                hint += QLatin1Char('\r') + title;
        }
    }
    GridDataSet& q = grid.Adq();
    // The reason is added whenever the result has that column, whatever the state, so the text can
    // be filled even where HasStateHint is false.
    if (q.isOpen() && q.hasColumn(t::kReasonColumn))
        hint += QLatin1Char('\r') + t::kHintReason + asText(q.value(t::kReasonColumn));
    return hint;
}

std::optional<unsigned> StateColour(const WorkspaceProfile& profile, ArchiveGrid& grid, int shownRow)
{
    GridDataSet& q = grid.Adq();
    const QString column = grid.ResultName(QStringLiteral("ATTREX"));
    const int c = column.isEmpty() ? -1 : q.columnIndex(column);
    if (!q.isOpen() || c < 0)
        return std::nullopt;
    const StateMark* mark = profile.markOf(asText(q.valueAt(shownRow, c)));
    // A value can be on the scale and still have no colour, as state 0 of the archive profile; its
    // rgb of 0 must not be taken for black.
    if (!mark || !mark->coloured)
        return std::nullopt;
    return mark->rgb;
}

}  // namespace pelor
