// SPDX-License-Identifier: GPL-3.0-or-later
#include "move_fixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/schema/ArchiveTypeTables.h"

namespace pelor::test {

// Prepares two archive types of the same structure and offers calls that put rows into them, so
// that a move from one to the other can be run and checked. SetUp works from the general to the
// particular: shared tables, the list of types, the record and index tables of types 3 and 7, then
// fonds, groups, the logged-in user and the field pairs. It adds no records; addProject() or the
// single-row calls do that.
void MoveDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_MLS", "S_MLNODE", "S_LOG", "S_HSZ", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY",
                  "S_UPDATECRRP", "S_UPDATEEXP", "S_GZOPER", "S_MROPER"});
    if (HasFatalFailure())
        return;
    // Clears whatever types the base set-up stored, so the list holds exactly 3, 7 and 8. Type 8
    // has STATUS 1 and gets no tables in the loop below.
    run("DELETE FROM S_DALX");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'基建档案',1,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,7,'设备档案',1,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(3,8,'停用档案',1,1,0,0,1)");
    for (const char* code : {"3", "7"}) {
        const QString c = QString::fromLatin1(code);
        makeTable("D_PRJ" + c, "ProjectTemplate", true, true);
        makeTable("D_VOL" + c, "VolumeTemplate", true, true);
        makeTable("D_FILE" + c, "FileTemplate", true, true);
        SchemaBuilder builder(s());
        ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILE" + c));
    }
    addFonds(1, "001", "一号全宗");
    addFonds(2, "002", "二号全宗");
    addFonds(3, "003", "停用全宗");
    // Writes ISDEF for every fonds, replacing what was there: 1 for 003, 0 for the others.
    run("UPDATE S_QZH SET ISDEF=CASE WHEN QZH='003' THEN 1 ELSE 0 END");
    addGroup(7, 0, "001", 1, "档案室");
    addGroup(9, 7, "001", 2, " 资料组 ");
    addUser(2, 7, "u1");
    logIn(2);
    for (const char* level : {"D_PRJ", "D_VOL", "D_FILE"}) {
        const QString l = QString::fromLatin1(level);
        // Projects keep their title in PRJNAME, volumes and files in TITLE; addRow makes the same
        // choice.
        const QString title = l == "D_PRJ" ? "PRJNAME" : "TITLE";
        addPair(l + "3", l + "7", title, title);
        addPair(l + "3", l + "7", "QZH", "QZH");
    }
    prompter.clear();
}

void MoveDb::makeTable(const QString& table, const QString& tpl, bool hasPrj, bool hasVol)
{
    FieldDefGrid g(s());
    g.Connection = &db();
    g.TableName = table;
    g.HasProject = hasPrj;
    g.HasVolume = hasVol;
    // Set before LoadDefinition and SaveDefinition, because the template reaches the grid only
    // through this handler.
    g.OnNewTable = [tpl](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    g.ClearRows();
    g.LoadDefinition();
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(table) << ": " << qPrintable(prompter.texts().join(" | "));
    SchemaBuilder builder(s());
    ASSERT_TRUE(builder.RegisterCatalogTable(table, table, 0, 0, QStringLiteral("F_") + table));
}

void MoveDb::addRow(const QString& table, int did, int pid, const QString& title, const QString& qzh, int attached)
{
    const QString titleColumn = table.startsWith("D_PRJ") ? "PRJNAME" : "TITLE";
    run("INSERT INTO " + table + "(DID,PID," + titleColumn + ",QZH,CREATOR,STATUS,ATTR,ATTREX,BMID) VALUES(?,?,?,?,'maker',0,1,1,'001_7')",
        {did, pid, title, qzh});
    // For projects and volumes the attached argument has no effect.
    if (table.startsWith("D_FILE"))
        run("UPDATE " + table + " SET ATTACHED=? WHERE DID=?", {attached, did});
}

void MoveDb::addIndexRow(const QString& table, int did, int pid, const QString& name, int swt)
{
    // With swt 0 the bound value is a null that still has the byte array type, so the driver knows
    // it stands for binary data.
    run("INSERT INTO " + table + "(DID,PID,EFILENAME,PATHNAME,SWT,STATUS,ATTR,ATTREX,CREATOR) VALUES(?,?,?,'p/',?,0,0,0,'maker')",
        {did, pid, name, swt ? QVariant(QByteArray("thumb")) : QVariant(QMetaType(QMetaType::QByteArray))});
}

void MoveDb::addPair(const QString& src, const QString& dst, const QString& sfield, const QString& dfield)
{
    // MAX is NULL on an empty table; COALESCE makes it 0, so the first pair gets DID 1.
    const int did = text("SELECT COALESCE(MAX(DID),0) FROM S_DAWJKZDDY").toInt() + 1;
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD) VALUES(?,?,?,?,?)", {did, src, dst, sfield, dfield});
}

void MoveDb::addProject()
{
    // No DID is used on two levels, so a PID points to one parent only: index row 5 leads to file
    // 21, volume 11 and project 1.
    addRow("D_PRJ3", 1, -1, "工程");
    addRow("D_VOL3", 11, 1, "卷一");
    addRow("D_VOL3", 12, 1, "卷二");
    addRow("D_FILE3", 21, 11, "件21", "009", 1);
    addRow("D_FILE3", 22, 11, "件22");
    addRow("D_FILE3", 23, 12, "件23");
    addIndexRow("E_FILE3", 5, 21, "a.pdf");
    addIndexRow("E_FILE3", 6, 21, "b.pdf");
}

}  // namespace pelor::test
