// SPDX-License-Identifier: GPL-3.0-or-later
// The store's database and work folder with what attaching and clearing read besides: the logs,
// the recycle bin, the function catalogue, a logged-in user, records of library 3 with their
// state columns, and a grid over rows in memory.
#pragma once

#include "core/GridAccess.h"
#include "core/UserState.h"
#include "store_fixture.h"

#include <QVariantMap>

namespace pelor::test {

// A grid over rows in memory: each row maps its column names to values.
class RowsGrid : public GridAccess {
public:
    void addRow(const QVariantMap& row) { m_rows << row; }
    void select(const QList<int>& rows) { m_selected = rows; }
    int SelectedCount() const override { return int(m_selected.size()); }
    bool GoToSelected(int index) override
    {
        if (index < 0 || index >= m_selected.size())
            return false;
        m_current = m_selected[index];
        return true;
    }
    QVariant CurrentValue(const QString& column) const override
    {
        if (m_current < 0 || m_current >= m_rows.size())
            return {};
        for (auto it = m_rows[m_current].begin(); it != m_rows[m_current].end(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }
    bool IsReadOnly() const override { return false; }
    GridAccess* ParentGrid() const override { return nullptr; }
    void SuspendDisplay() override { ++suspended; }
    void ResumeDisplay() override { ++resumed; }
    void RecalcVolumeSums(int) override {}
    int suspended = 0;
    int resumed = 0;

private:
    QList<QVariantMap> m_rows;
    QList<int> m_selected;
    int m_current = -1;
};

class AttachDb : public StoreDb {
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(s());
        for (const char* t : {"S_LOG", "S_HSZ", "S_XTGN"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        run("ALTER TABLE D_FILE3 ADD KEYWORD VARCHAR(64)");
        run("ALTER TABLE D_FILE3 ADD ATTACHED INTEGER");
        state.CurrentUser.UserCode = QStringLiteral("ROOT");
        state.CurrentUser.DID = QStringLiteral("1");
        state.CurrentUser.UserName = QStringLiteral("管理员");
        sess->state = &state;
    }
    void record(int did, const QString& title, const QString& keyword = {}, int attached = 0, int status = 0)
    {
        run("INSERT INTO D_FILE3 (DID, TITLE, KEYWORD, ATTACHED, STATUS) VALUES (?, ?, ?, ?, ?)",
            {did, title, keyword, attached, status});
    }
    // The rows of a table as text, ordered by DID, to compare before and after.
    QStringList snapshot(const QString& table)
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open("SELECT * FROM " + table + " ORDER BY DID"));
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i)
                cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    AppState state;
};

}  // namespace pelor::test
