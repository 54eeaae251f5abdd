// SPDX-License-Identifier: GPL-3.0-or-later
#include "reception_fixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/schema/Ensure.h"

namespace pelor::test {

// Builds the archive types, their record tables and the storage rows on top of the rights
// database, then logs in as user 1. Each record table passes through makeTable, which lets
// FieldDefGrid create it from a template and SchemaBuilder register it. The two add helpers are
// called later by a test and insert settings rows straight into the database, without going
// through a window.
void ReceptionDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_FWQPZ"});
    // An ASSERT that fails inside a helper returns from that helper alone, so the failure is
    // looked for here before the rows below rely on the tables.
    if (HasFatalFailure())
        return;
    // Leaves the two types inserted below as the only ones.
    run("DELETE FROM S_DALX");
    addFonds(1, "001", "一号全宗");
    addFonds(2, "002", "二号全宗");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书档案',0,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,8,'照片档案',0,0,0,0,0)");
    makeTable("D_VOL3", "VolumeTemplate", true);
    makeTable("D_FILE3", "FileTemplate", true);
    makeTable("D_FILE8", "FileTemplate", false);
    run("INSERT INTO S_FWQPZ(DID,PZNAME,CCFS,ISDEFAULT) VALUES(1,'文件服务器',1,1)");
    run("INSERT INTO S_FWQPZ(DID,PZNAME,CCFS,ISDEFAULT) VALUES(2,'存储库',0,0)");
    addUser(1, 0, "ROOT");
    logIn(1);
}

void ReceptionDb::makeTable(const QString& table, const QString& tpl, bool hasVol)
{
    FieldDefGrid g(s());
    g.Connection = &db();
    g.TableName = table;
    g.ManagementMode = 0;
    g.HasProject = false;
    g.HasVolume = hasVol;
    g.HasClassTable = false;
    // This handler is the one place where tpl is used, so it has to be set before the definition
    // is loaded and saved.
    g.OnNewTable = [tpl](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    g.ClearRows();
    g.LoadDefinition();
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(table) << ": " << qPrintable(prompter.texts().join(" | "));
    SchemaBuilder builder(s());
    // The last argument joins the prefix to the table name: D_VOL3 gives F_D_VOL3.
    ASSERT_TRUE(builder.RegisterCatalogTable(table, table, 0, 0, QStringLiteral("F_") + table));
    // Drops texts shown while the table was made, so a test sees those of its own steps.
    prompter.clear();
}

void ReceptionDb::addCorrespondence(int did, const QString& table, const QString& qzh, const QString& field,
                                    int column, int row)
{
    ASSERT_TRUE(EnsureReceptionSettingTables(s()));
    // The bound values follow the column list, not the order of this method's parameters: column
    // and row come before field and table.
    run("INSERT INTO S_TBLIMPORTOUTERDATA(DID,EXCELCOL,EXCELBEGINROW,CORRESPONDFIELD,TBLNAMEARCHIVE,QZH) "
        "VALUES(?,?,?,?,?,?)",
        {did, column, row, field, table, qzh});
}

void ReceptionDb::addMustInput(int did, const QString& table, const QString& qzh, const QString& field)
{
    ASSERT_TRUE(EnsureReceptionSettingTables(s()));
    run("INSERT INTO S_TBLMUSTINPUT(DID,FIELDNAME,TBLNAMEARCHIVE,QZH) VALUES(?,?,?,?)", {did, field, table, qzh});
}

}  // namespace pelor::test
