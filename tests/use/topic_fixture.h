// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the topic libraries: the archived-data workspace's (fonds 001 and 0'1, users
// ROOT, u1, u2, u3) with archive type 3 given volumes (D_VOL3 over D_FILE3, display mode "01"),
// its electronic-file index E_FILE3, the topic catalogue and the file-type icons, and the
// correspondence D_VOL3/D_FILE3 → T_ZTK1 of TITLE, KEYWORD and ND.
#pragma once

#include "workspace_fixture.h"

#include <QDateTime>

namespace pelor::test {

class TopicDb : public WorkspaceDb {
protected:
    void SetUp() override;

    // A library row (or a class of one) written directly, for the fixtures.
    void addTopicRow(int did, const QString& name, const QVariant& qzh, const QVariant& library = {});
    // The table of library did made from the template through the definition grid.
    void makeTopicTable(int did, const QString& name);
    // A correspondence row source column → topic column.
    void mapField(const QString& source, int library, const QString& from, const QString& to);
    // A volume or file row of type 3 with its texts.
    void addRecord(const QString& table, int did, int pid, const QString& title, const QString& keyword,
                   const QString& nd, int attached = 0);
    // An index row of E_FILE3.
    void addEFile(int did, int pid, const QString& title, const QString& ext, int status = 0);

    // A grid over D_FILE3 (or another table) loaded with every row.
    std::unique_ptr<ArchiveGrid> loadedGrid(const QString& table);

    // The session's time of the fixture's clock.
    QDateTime fixedNow() const { return QDateTime(QDate(2026, 12, 31), QTime(10, 30, 0)); }
};

}  // namespace pelor::test
