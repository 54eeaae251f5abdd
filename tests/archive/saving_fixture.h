// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace database with what saving rows needs beside it: the per-type tables (archival-code
// rules, electronic-file index), the auto-number rules, a text 件号 column on the file tables of
// types 2 and 3, and the workspace's save steps bound to its grids.
#pragma once

#include "workspace_fixture.h"

#include <QStringList>

namespace pelor::test {

class SavingDb : public WorkspaceDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // A column added to an archive table and its catalogue.
    void addField(const QString& table, const QString& field, const QString& chName, int length = 16);
    // The NOTNULL and NOTDUP marks of a catalogued column.
    void markField(const QString& table, const QString& field, int notNull, int notDup);
    // The archival-code rule of a table: parts "QZH|全部", "-" (a connector), "JIANH|copy,2,3".
    void codeRule(int code, const QString& table, const QStringList& parts);
    // An auto-number rule row.
    void numberRule(const QString& table, const QString& group, const QString& target, const QString& targetCh,
                    int width, int allData = 0);
    // The workspace as ROOT on the node of a table in a fonds, with the save steps bound.
    void open(const QString& mode, const QString& table, int code, const QString& fonds = QStringLiteral("001"));
    // A row appended to the grid with values by column, then saved; the save's answer.
    bool append(ArchiveGrid& g, const QList<std::pair<QString, QVariant>>& values);
};

}  // namespace pelor::test
