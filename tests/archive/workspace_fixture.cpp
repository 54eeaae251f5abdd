// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace_fixture.h"

#include "archive/workspace/WorkspaceTexts.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/fielddef/FieldDefGrid.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/UserState.h"

#include <QDir>

namespace pelor::test {

// Builds the database the workspace tests start from and offers helpers to extend it. SetUp goes
// from the rights fixture to the table definitions, the archive types, their tables, the catalogue
// and finally users and rights; later steps use rows written by earlier ones. A test can then add
// rows, rights or settings and call makeWorkspace, which logs a user in and builds the grids and
// the workspace over them. The workspace refers to the grids, so both teardown and rebuilding drop
// it first.
void WorkspaceDb::SetUp()
{
    RightsDb::SetUp();
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to be
    // asked for here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_MLS", "S_MLNODE", "S_LOG", "S_HSZ", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY",
                  "S_UPDATECRRP", "S_UPDATEEXP", "S_GZOPER", "S_MROPER"});
    if (HasFatalFailure())
        return;
    // The rows below use fixed DIDs and codes, so the tables are emptied first to keep them from
    // meeting existing ones.
    run("DELETE FROM S_DALX");
    run("DELETE FROM S_MLS");
    addFonds(1, "001", "一号全宗");
    addFonds(2, "0'1", "引号全宗");
    // HASPRJ, HASVOL and HASCATTABLE must agree with the flags given to makeTable below for the
    // same code.
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,1,'工程档案',1,1,1,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,2,'文书档案',0,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(3,3,'照片档案',0,0,1,0,0)");
    makeTable("D_PRJ1", "ProjectTemplate", 0, true, true, true);
    makeTable("D_VOL1", "VolumeTemplate", 0, true, true, true);
    makeTable("D_FILE1", "FileTemplate", 0, true, true, true);
    makeTable("D_VOL2", "VolumeTemplate", 0, false, true, false);
    makeTable("D_FILE2", "FileTemplate", 0, false, true, false);
    makeTable("D_FILE3", "FileTemplate", 0, false, false, true);
    // The ASSERTs in makeTable leave only makeTable itself; without this check SetUp would go on
    // with tables missing.
    if (HasFatalFailure())
        return;
    // The catalogue: a fonds node per fonds, an archive node per type under each.
    int did = 1;
    for (const char* qzh : {"001", "0'1"}) {
        // The counter runs through both levels: fonds 001 gets DID 1 and its types 2 to 4, the
        // second fonds gets 5 and its types 6 to 8.
        const int fonds = did++;
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(?,0,?,?,?,?,-1,'',0,'')",
            {fonds, QString::fromUtf8(qzh), QStringLiteral("F%1").arg(fonds), QString::fromUtf8(qzh) + "全宗", kJdsxFonds});
        for (int code = 1; code <= 3; ++code) {
            // The caption is read back from S_DALX, so the types must be in place before the
            // catalogue.
            run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(?,?,?,?,?,?,?,'',0,'')",
                {did, fonds, QString::fromUtf8(qzh), QStringLiteral("T%1").arg(did),
                 text("SELECT CHNAME FROM S_DALX WHERE CODE=?", {code}), kJdsxArchive, code});
            ++did;
        }
    }
    addGroup(20, 0, "001", 5, "档案室");
    addUser(kRoot, 20, "ROOT");
    addUser(kU1, 20, "u1");
    addUser(kU2, 20, "u2");
    addUser(kU3, 0, "u3");
    addRole(1, "录入员");
    addRole(2, "查阅员");
    addRole(3, "科室录入员");
    giveRole(kU1, 1);
    giveRole(kU2, 3);
    giveRole(kU3, 2);
    for (int code = 1; code <= 3; ++code) {
        for (int role = 1; role <= 3; ++role)
            addRoleRight(role, kLibraryEditRight, 0, code);
        grant(1, workspacetexts::kSeeAllDepartments, code);
    }
}

void WorkspaceDb::TearDown()
{
    // The workspace goes before the grids it was built over, and the grids before the base fixture
    // is torn down.
    ws.reset();
    file.reset();
    vol.reset();
    pro.reset();
    RightsDb::TearDown();
}

void WorkspaceDb::makeTable(const QString& table, const QString& tpl, int glms, bool hasPrj, bool hasVol,
                            bool hasClass)
{
    FieldDefGrid g(s());
    g.Connection = &db();
    g.TableName = table;
    g.ManagementMode = glms;
    g.HasProject = hasPrj;
    g.HasVolume = hasVol;
    g.HasClassTable = hasClass;
    // The template name is captured by value, and the handler is set before the definition is
    // loaded so that it is in place for a new table.
    g.OnNewTable = [tpl](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    g.ClearRows();
    g.LoadDefinition();
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(table) << ": " << qPrintable(prompter.texts().join(" | "));
    SchemaBuilder builder(s());
    ASSERT_TRUE(builder.RegisterCatalogTable(table, table, 0, 0, QStringLiteral("F_") + table));
    // Prompts from making the table are dropped, so a test that looks at the prompter sees only
    // its own.
    prompter.clear();
}

void WorkspaceDb::grant(int role, const QString& name, int libCode)
{
    ASSERT_TRUE(RegisterFunction(s(), name, libCode)) << qPrintable(name);
    const int function = text("SELECT DID FROM S_XTGN WHERE GNMC=?", {name}).toInt();
    // The flag is 1 for a right over any library and 0 for a right tied to one library code.
    addRoleRight(role, function, libCode == kAnyLibrary ? 1 : 0, libCode);
}

void WorkspaceDb::grantMaintainer(int role)
{
    namespace t = workspacetexts;
    // The right's name starts with the title makeWorkspace passes to Show; the two must stay the
    // same.
    grant(role, "数据管理" + t::kMaintain);
    grant(role, "数据管理" + t::kDelete);
}

void WorkspaceDb::addRow(const QString& table, int did, int pid, const QString& qzh, const QString& creator,
                         int status, int attr, const QVariant& attrex, const QString& bmid)
{
    // A table name cannot be bound as a parameter, so it is put into the text, while the values
    // are bound.
    run(QStringLiteral("INSERT INTO %1(DID,PID,QZH,CREATOR,STATUS,ATTR,ATTREX,BMID) VALUES(?,?,?,?,?,?,?,?)").arg(table),
        {did, pid, qzh, creator, status, attr, attrex, bmid});
}

void WorkspaceDb::addTotalRule(int code, const QString& volumeField)
{
    // The next DID is the row count plus one, which stays unique as long as no rule is deleted in
    // between.
    const int did = count("S_DAWJKZDDY") + 1;
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(?,?,?,'DID',?,'总数量')",
        {did, QStringLiteral("D_FILE%1").arg(code), QStringLiteral("D_VOL%1").arg(code), volumeField});
}

void WorkspaceDb::setting(const QString& section, const QString& key, const QString& value)
{
    ASSERT_TRUE(WriteIniValue(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")), section, key, 1,
                              value, 0, false));
}

void WorkspaceDb::makeWorkspace(int userDid)
{
    logIn(userDid);
    // Replacing the grids below destroys the old ones, so a workspace from an earlier call must be
    // gone by then. This lets a test call the method again for another user.
    ws.reset();
    pro = std::make_unique<ArchiveGrid>(s());
    vol = std::make_unique<ArchiveGrid>(s());
    file = std::make_unique<ArchiveGrid>(s());
    ws = std::make_unique<ArchiveWorkspace>(s(), ArchiveProfile(), *pro, *vol, *file);
    ws->Create();
    ws->Show(QStringLiteral("数据管理"));
}

void WorkspaceDb::fixFilter(const QString& filter)
{
    // The filter is copied into the handler, which outlives this call, and the handler's other
    // arguments are ignored.
    ws->rowFilter = [filter](const QString&, bool, QString& out) {
        out = filter;
        return true;
    };
}

QList<int> WorkspaceDb::rowsOf(ArchiveGrid& g)
{
    QList<int> out;
    GridDataSet& q = g.Adq();
    // A grid whose data set is not open counts as having no rows.
    if (!q.isOpen())
        return out;
    for (int i = 0; i < q.recordCount(); ++i)
        out << int(q.keyAt(i));
    return out;
}

}  // namespace pelor::test
