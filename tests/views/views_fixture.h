// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the table catalogue, S_VFM with its XML column, the file table D_FILE1 of
// archive type 1 (题名, 日期, 备注, 密级 besides its system columns) and the parameter library
// 密级 (P_MJ with 密级代码 and 密级名称), and a view context on it.
#pragma once

#include "core/schema/SchemaBuilder.h"
#include "support/TestDatabase.h"
#include "views/ViewContext.h"
#include "view_compare.h"

#include <memory>

namespace pelor::test {

class ViewsDb : public DbTest {
protected:
    void SetUp() override;

    // Makes a table catalogued under F_<name>, keyed by DID.
    void defineTable(const QString& name, const QList<FieldDef>& fields);
    // Adds a user column to D_FILE1 and its catalogue.
    void addFileField(const QString& field, const QString& chName, int fieldType);
    QByteArray storedVfm(const QString& table = QStringLiteral("D_FILE1"));
    QByteArray storedXml(const QString& table = QStringLiteral("D_FILE1"));
    int boxesShown(const QString& text) const;

    std::unique_ptr<views::ViewContext> ctx;
};

}  // namespace pelor::test
