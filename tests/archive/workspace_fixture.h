// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the archived-data workspace: two fonds ("001" and "0'1"), three archive types
// made through the templates as the archive-library window makes them (type 1 with projects,
// volumes and files, display mode "11"; type 2 with volumes and files, "01"; type 3 with files
// only, "00"), the catalogue tree's nodes over them, users with roles and the log and recycle
// tables. The three grids and the workspace over them are made per test.
#pragma once

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "rights_fixture.h"

#include <memory>

namespace pelor::test {

class WorkspaceDb : public RightsDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // User 1 ROOT; user 2 u1 and user 3 u2 in group 20 of fonds 001; user 4 u3 without a group.
    // Roles 1 (u1), 3 (u2) and 2 (u3) hold the edit right of every type; role 1 also sees
    // every department's rows.
    static constexpr int kRoot = 1, kU1 = 2, kU2 = 3, kU3 = 4;
    // A function right of a role: registered as the program registers it, then granted.
    void grant(int role, const QString& name, int libCode = -99);
    // The usual rights of the archived-data workspace's maintainers (增、改 and 删除).
    void grantMaintainer(int role);
    // A row of an archive table with the state columns.
    void addRow(const QString& table, int did, int pid, const QString& qzh, const QString& creator,
                int status = 0, int attr = 0, const QVariant& attrex = 0, const QString& bmid = {});
    // A 总数量 rule from the file table into a volume field.
    void addTotalRule(int code, const QString& volumeField);
    // A switch in 设置.ini.
    void setting(const QString& section, const QString& key, const QString& value);

    // Three grids and the workspace with the archive's profile, shown under 数据管理.
    void makeWorkspace(int userDid);
    // The workspace's row filter replaced by a fixed one.
    void fixFilter(const QString& filter);
    // The DIDs of a grid's rows, in its order.
    QList<int> rowsOf(ArchiveGrid& g);

    std::unique_ptr<ArchiveGrid> pro, vol, file;
    std::unique_ptr<ArchiveWorkspace> ws;

private:
    void makeTable(const QString& table, const QString& tpl, int glms, bool hasPrj, bool hasVol, bool hasClass);
};

}  // namespace pelor::test
