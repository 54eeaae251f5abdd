// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the general search: the file table D_FILE3 (题名, 责任者, 年度 as text, 页数 and
// 归档份数 as integers, 归档日期, 分类号, 密级 with a code table) and the volume table D_VOL3, the
// search history, the operation log and a logged-in clerk.
#pragma once

#include "controls/search/GeneralSearch.h"
#include "rights_fixture.h"

#include <memory>

namespace pelor::test {

class SearchDb : public RightsDb {
protected:
    void SetUp() override;

    // The search of a table as shown.
    std::unique_ptr<GeneralSearch> open(const QString& table = QStringLiteral("D_FILE3"));
    // Sets the operator and value of the grid row of a column (by display name; "任意字段" the
    // any-field row).
    void setRow(GeneralSearch& s, const QString& caption, const QString& op, const QString& value);
    void addFile(int did, const QVariant& title, const QVariant& zrz = {}, const QVariant& nd = {},
                 const QVariant& ys = {}, const QVariant& gdrq = {}, int pid = -1);
    // The DIDs of the table the condition selects, in DID order; a failure when it does not run.
    QList<int> didsWhere(const QString& condition, const QString& table = QStringLiteral("D_FILE3"));
    void writeProgramFile(const QString& name, const QString& text);
};

}  // namespace pelor::test
