// SPDX-License-Identifier: GPL-3.0-or-later
#include "topic_fixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/schema/ArchiveTypeTables.h"
#include "use/topics/TopicCatalogue.h"

namespace pelor::test {

// Extends the workspace database with what the topic tests need, and supplies the helpers that
// write catalogue rows, library tables, correspondences and archive records. Set-up defines the
// D_VOL3 table through a definition grid, registers it, creates the index E_FILE3 and maps three
// columns into library 1. The helpers mostly write by plain SQL, while makeTopicTable goes through
// the program's own routines. Messages from the preparation are cleared, so a test finds just its
// own.
void TopicDb::SetUp()
{
    WorkspaceDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_ZTKML", "S_TB"});
    if (HasFatalFailure())
        return;
    clock.set(fixedNow());
    run("UPDATE S_DALX SET HASVOL=1 WHERE CODE=3");
    FieldDefGrid g(s());
    g.Connection = &db();
    g.TableName = QStringLiteral("D_VOL3");
    g.HasVolume = true;
    g.HasClassTable = true;
    // Set before LoadDefinition, so that it is in place to fill the grid from the template when
    // the table is new.
    g.OnNewTable = [](FieldDefGrid& grid) { grid.ApplyTemplate(QStringLiteral("VolumeTemplate")); };
    g.ClearRows();
    g.LoadDefinition();
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(prompter.texts().join(" | "));
    SchemaBuilder builder(s());
    ASSERT_TRUE(builder.RegisterCatalogTable("D_VOL3", "D_VOL3", 0, 0, "F_D_VOL3"));
    ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILE3")) << qPrintable(db().lastError());
    for (const char* src : {"D_FILE3", "D_VOL3"})
        for (const char* f : {"TITLE", "KEYWORD", "ND"})
            mapField(src, 1, f, f);
    prompter.clear();
}

void TopicDb::addTopicRow(int did, const QString& name, const QVariant& qzh, const QVariant& library)
{
    // Without a library given, JKRQ is written as a typed null, which marks the row as a library.
    run("INSERT INTO S_ZTKML(DID,ZTKMC,QZH,JKRQ,BZ) VALUES(?,?,?,?,'')",
        {did, name, qzh, library.isValid() ? QVariant(library.toString()) : QVariant(QMetaType(QMetaType::QString))});
}

void TopicDb::makeTopicTable(int did, const QString& name)
{
    FieldDefGrid g(s());
    LoadTopicDefinition(s(), g, did);
    ASSERT_TRUE(CreateTopicTable(s(), g, name)) << qPrintable(prompter.texts().join(" | "));
    prompter.clear();
}

void TopicDb::mapField(const QString& source, int library, const QString& from, const QString& to)
{
    // Numbers follow the row count, which stays unique as long as no correspondence row is
    // deleted.
    const int did = count("S_DAWJKZDDY") + 1;
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(?,?,?,?,?,'')",
        {did, source, QStringLiteral("T_ZTK%1").arg(library), from, to});
}

void TopicDb::addRecord(const QString& table, int did, int pid, const QString& title, const QString& keyword,
                        const QString& nd, int attached)
{
    addRow(table, did, pid, "001", "u1");
    run(QStringLiteral("UPDATE %1 SET TITLE=?,KEYWORD=?,ND=? WHERE DID=?").arg(table), {title, keyword, nd, did});
    // ATTACHED is written for file tables alone; for a volume the argument has no effect.
    if (table.startsWith(QLatin1String("D_FILE")))
        run(QStringLiteral("UPDATE %1 SET ATTACHED=? WHERE DID=?").arg(table), {attached, did});
}

void TopicDb::addEFile(int did, int pid, const QString& title, const QString& ext, int status)
{
    run("INSERT INTO E_FILE3(DID,PID,STATUS,TITLE,EXT,PZM) VALUES(?,?,?,?,?,'')", {did, pid, status, title, ext});
}

std::unique_ptr<ArchiveGrid> TopicDb::loadedGrid(const QString& table)
{
    auto g = std::make_unique<ArchiveGrid>(s());
    g->SetCon(&db());
    // User and fonds are taken from the session's state now, so a test must log in before it asks
    // for a grid.
    g->Auser = state.CurrentUser.UserCode;
    g->Aqzh = state.CurrentUser.QZH;
    g->Alimit = QStringLiteral("STATUS=0");
    g->SetTbname(table);
    EXPECT_TRUE(g->LoadData()) << qPrintable(prompter.texts().join(" | "));
    return g;
}

}  // namespace pelor::test
