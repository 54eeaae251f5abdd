// SPDX-License-Identifier: GPL-3.0-or-later
// Small builders for field-definition grids in tests: a session without a database, rows typed
// as a user would, and a host that records the editor calls.
#pragma once

#include "controls/fielddef/FieldDefGrid.h"
#include "controls/fielddef/FieldTypes.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QStringList>

namespace pelor::test {

struct RecordingHost : FdEditorHost {
    int closes = 0, opens = 0, commits = 0, beeps = 0;
    void closeEditor() override { ++closes; }
    void openEditor() override { ++opens; }
    void commitEditor() override { ++commits; }
    void beep() override { ++beeps; }
};

// Writes a definition row: name, Chinese name, type, length, not null, unique.
inline void TypeRow(FieldDefGrid& g, int row, const QString& name, const QString& chName,
                    const QString& type, const QString& length, bool notNull = false,
                    bool notDup = false)
{
    FieldDefModel& m = g.model();
    while (m.DefinitionRows() < row)
        g.AppendEmptyRow();
    m.setCell(kColFieldName, row, name);
    m.setCell(kColChName, row, chName);
    m.setCell(kColType, row, type);
    m.setCell(kColLength, row, length);
    m.setCell(kColNotNull, row, FlagText(notNull));
    m.setCell(kColNotDup, row, FlagText(notDup));
}

inline QStringList FieldNames(const FieldDefGrid& g)
{
    QStringList out;
    for (int r = 1; r <= g.model().DefinitionRows(); ++r)
        out.append(g.model().cell(kColFieldName, r));
    return out;
}

}  // namespace pelor::test
