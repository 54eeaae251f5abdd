// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the record routines: the logs, the archive types, archive tables of a type with
// volumes (3, with its electronic-file index) and of a type without (5), a logged-in clerk, a grid
// over rows held in memory, and statements that fail on purpose at a chosen row.
#pragma once

#include "core/GridAccess.h"
#include "rights_fixture.h"

#include <QList>
#include <QVariantMap>

namespace pelor::test {

// A grid over rows in memory: each row maps its column names to values.
class MemoryGrid : public GridAccess {
public:
    int addRow(const QVariantMap& row);
    void select(const QList<int>& rows) { m_selected = rows; }
    void setReadOnly(bool on) { m_readOnly = on; }
    void setParent(MemoryGrid* parent) { m_parent = parent; }
    void setCurrent(int row) { m_current = row; }

    int SelectedCount() const override { return int(m_selected.size()); }
    bool GoToSelected(int index) override;
    QVariant CurrentValue(const QString& column) const override;
    bool IsReadOnly() const override { return m_readOnly; }
    GridAccess* ParentGrid() const override { return m_parent; }
    void SuspendDisplay() override { ++suspended; }
    void ResumeDisplay() override { ++resumed; }
    void RecalcVolumeSums(int did) override { recalculated << did; }

    int suspended = 0;
    int resumed = 0;
    QList<int> recalculated;

private:
    QList<QVariantMap> m_rows;
    QList<int> m_selected;
    int m_current = -1;
    bool m_readOnly = false;
    MemoryGrid* m_parent = nullptr;
};

class RecordsDb : public RightsDb {
protected:
    void SetUp() override;

    // An archive table as the schema builder makes it: projects carry PRJCODE and PRJNAME,
    // volumes and files KEYWORD and TITLE, every one the state columns.
    void defineRecordTable(const QString& name);
    void defineIndexTable(const QString& name);
    void addType(int code, const char* name, int hasPrj, int hasVol);

    // A row of a project, volume or file table.
    void addProject(const QString& table, int did, const QString& code, const QString& name,
                    int status = 0, const QString& creator = QStringLiteral("clerk"));
    void addRecord(const QString& table, int did, int pid, const QString& keyword,
                   const QString& title, int status = 0,
                   const QString& creator = QStringLiteral("clerk"));
    void addIndexRow(const QString& table, int did, int pid, const QString& name);

    // Makes every insert or update (op "INSERT" or "UPDATE") of row Did of Table fail.
    void failAt(const QString& table, const char* op, int did);

    // The rows of a table as text, ordered by DID: to compare a table before and after.
    QStringList snapshot(const QString& table);
    QString cell(const QString& table, int did, const QString& column);

    int m_triggers = 0;
};

}  // namespace pelor::test
