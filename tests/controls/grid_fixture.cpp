// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "core/IniFile.h"
#include "core/schema/SystemTables.h"

#include <QDir>

namespace pelor::test {

// Builds the database that the grid tests run on. SetUp makes the catalogue table first, then the
// system tables, and last D_VOL1 and D_FILE1, whose field lists come from column() and
// archiveColumns(). The tables all go through the one builder, which SetUp must have created
// before makeTable() or defineSaveTables() is called. Tests then add rows with addRow() and take a
// grid from grid(), which has its table set but no data loaded.
FieldDef GridDb::column(const char* name, const char* chName, int type, int length, int fcAttr)
{
    FieldDef f;
    f.fieldName = QString::fromUtf8(name);
    f.chName = QString::fromUtf8(chName);
    f.fieldType = type;
    // Only type 1 keeps its length: a field of type 11 given the length 20 would still be stored
    // with 0.
    f.length = type == 1 ? length : 0;
    f.fcAttr = fcAttr;
    return f;
}

QList<FieldDef> GridDb::archiveColumns(const QList<FieldDef>& user, bool attached)
{
    QList<FieldDef> out = {
        column("CREATOR", "创建者", 1, 38, 21),    column("CREATETIME", "创建时间", 11, 0, 21),
        column("EDITOR", "修改者", 1, 38, 21),     column("EDITTIME", "修改时间", 11, 0, 21),
        column("DELTOR", "删除者", 1, 38, 21),     column("DELTIME", "删除时间", 11, 0, 21),
        column("STATUS", "状态", 3, 0, 21),        column("ATTR", "记录属性", 3, 0, 21),
        column("ATTREX", "扩展属性", 3, 0, 21)};
    // File tables carry this flag and volume tables do not: D_FILE1 is made with true, D_VOL1 with
    // false.
    if (attached)
        out.append(column("ATTACHED", "原文标志", 3, 0, 21));
    out += {column("BMID", "所属部门", 1, 254, 21), column("PID", "父ID", 3, 0, 21),
            column("DID", "ID", 3, 0, 21)};
    return out + user;
}

void GridDb::SetUp()
{
    DbTest::SetUp();
    // A skip or a fatal assertion in the base SetUp returns only from that function, so without
    // this check the code below would go on with a database that is not ready.
    if (IsSkipped() || HasFatalFailure())
        return;
    builder = std::make_unique<SchemaBuilder>(session());
    ASSERT_TRUE(builder->CreateCatalogTable(QStringLiteral("S_ALL")));
    for (const char* t : {"S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"})
        ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
    makeTable(QStringLiteral("D_VOL1"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("KEYWORD", "档号", 1, 24),
                              column("TITLE", "题名", 1, 254), column("AJH", "案卷号", 1, 8),
                              column("BZ", "备注", 1, 64)},
                             false));
    makeTable(QStringLiteral("D_FILE1"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("KEYWORD", "档号", 1, 24),
                              column("TITLE", "题名", 1, 128), column("YS", "页数", 3),
                              column("BZ", "备注", 1, 64)},
                             true));
}

void GridDb::makeTable(const QString& name, const QList<FieldDef>& fields)
{
    // The builder keeps its field list between calls; without clearing it, D_FILE1 would also
    // receive the fields of D_VOL1.
    builder->ClearFieldDefs();
    for (const auto& f : fields)
        ASSERT_TRUE(builder->AddFieldDef(f));
    ASSERT_TRUE(builder->CreateCatalogedTable(name, name, 0, 0, QStringLiteral("F_") + name,
                                              QStringLiteral("DID")))
        << qPrintable(db().lastError());
}

void GridDb::addRow(const QString& table, int did, int pid, const QString& qzh,
                    const QString& title, const QString& keyword, int status)
{
    // A placeholder can stand for a value but not for a table name, so the name is put into the
    // text and the values are bound.
    run(QStringLiteral("INSERT INTO %1(DID,PID,QZH,STATUS,ATTR,TITLE,KEYWORD) VALUES(?,?,?,?,0,?,?)")
            .arg(table),
        {did, pid, qzh, status, title, keyword});
}

// Not part of SetUp, so a test that saves rows has to call it first.
void GridDb::defineSaveTables()
{
    for (const char* t : {"S_ZDDYFZB", "P_MJ", "P_BGQX"})
        ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
}

void GridDb::setting(const QString& section, const QString& key, const QString& value)
{
    ASSERT_TRUE(WriteIniValue(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")), section,
                              key, 1, value, 0, false));
}

std::unique_ptr<ArchiveGrid> GridDb::grid(const QString& table, const QString& user)
{
    auto g = std::make_unique<ArchiveGrid>(session());
    g->SetCon(&db());
    g->Auser = user;
    // ASSERT_TRUE returns without a value and so does not compile here; after a failed expectation
    // the caller still gets the grid.
    EXPECT_TRUE(g->SetTbname(table));
    return g;
}

}  // namespace pelor::test
