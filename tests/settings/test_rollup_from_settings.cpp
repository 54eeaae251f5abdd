// SPDX-License-Identifier: GPL-3.0-or-later
// A roll-up rule set up in the field-correspondence wizard is the one the archive grid applies
// when a file row is saved under its volume.
#include "../controls/grid_fixture.h"

#include "core/schema/SystemTables.h"
#include "settings/AddTablePair.h"
#include "settings/FieldCorrespondence.h"

#include <functional>
#include <memory>

using namespace pelor;
using namespace pelor::test;

namespace {

// Follows one page-count rule through the pair dialog, the wizard and two linked grids, all on the
// same database. SetUp builds a volume table and a file table of archive type 3, with volume 42
// starting at 0 pages. The test has the wizard store a sum rule for that pair, then posts files
// under the volume and reads the total from both the table and the volume grid. The session is
// created last in SetUp, and both chosenPair and the wizard work on it.
class RollupFromSettings : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A table that cannot be defined ends SetUp with a fatal failure, and GoogleTest then
        // leaves out the test body, so sess is not used while still null.
        for (const char* t : {"S_ZDDYFZB", "S_DALX", "W_WJKGL", "S_ZTKML"})
            ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
        // Both tables have a 页数 column of the same name, which is what lets the wizard pair them
        // without help.
        makeTable(QStringLiteral("D_VOL3"),
                  archiveColumns({column("QZH", "全宗号", 1, 16), column("TITLE", "题名", 1, 254),
                                  column("PAGES", "页数", 3)},
                                 false));
        makeTable(QStringLiteral("D_FILE3"),
                  archiveColumns({column("QZH", "全宗号", 1, 16), column("TITLE", "题名", 1, 254),
                                  column("PAGES", "页数", 3)},
                                 true));
        // The CODE 3 matches the ending of the two table names and the DAlxdm given to the grids.
        // The type has volumes but no projects.
        run(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                           "VALUES(1,3,'文书',0,1,0,0,0)"));
        run(QStringLiteral("INSERT INTO D_VOL3(DID,PID,STATUS,ATTR,TITLE,PAGES) VALUES(42,0,0,0,'卷',0)"));
        // A deleted file of the volume counts for nothing.
        run(QStringLiteral("INSERT INTO D_FILE3(DID,PID,STATUS,ATTR,TITLE,PAGES) VALUES(1,42,1,0,'gone',99)"));
        sess = std::make_unique<Session>(session());
    }

    // The pair chosen in the add-pair dialog, as the wizard's 增加 receives it.
    TablePair chosenPair()
    {
        AddTablePair d(*sess);
        d.Load();
        const TreeNode* type = nullptr;
        // A lambda held in auto cannot call itself by name, hence std::function. A node with the
        // right caption but no children is searched past, since the levels wanted are children of
        // the type.
        std::function<void(const TreeNodes&)> seek = [&](const TreeNodes& level) {
            for (const TreeNode& n : level) {
                if (n.caption == QStringLiteral("文书") && !n.children.isEmpty())
                    type = &n;
                else
                    seek(n.children);
            }
        };
        seek(d.Tree());
        EXPECT_NE(type, nullptr);
        if (!type)
            return {};
        // The file level is chosen first and the volume level second; the caller expects them back
        // as source and target, so that pages flow from files to volume.
        for (const char* level : {"文件库", "案卷库"}) {
            for (const TreeNode& n : type->children) {
                // Not every node has to carry a TSFWRec; one without it is passed on with an empty
                // table name.
                const auto* rec = std::get_if<TSFWRec>(&n.data);
                if (n.caption == QString::fromUtf8(level)) {
                    EXPECT_TRUE(d.Choose(n.caption, type->caption, rec ? rec->TableName : QString(),
                                         !n.children.isEmpty()))
                        << level;
                }
            }
        }
        // If the dialog yields no pair, the empty one returned here fails the caller's check of
        // the source table.
        return d.Save().value_or(TablePair{});
    }

    std::unique_ptr<Session> sess;
};

}  // namespace

TEST_P(RollupFromSettings, APageSumSavedInTheWizardIsRolledUpIntoTheVolume)
{
    FieldCorrespondence w(*sess);
    w.Load();
    const TablePair pair = chosenPair();
    ASSERT_EQ(pair.sourceTable, QStringLiteral("D_FILE3"));
    ASSERT_EQ(pair.targetTable, QStringLiteral("D_VOL3"));
    w.Add(pair);
    ASSERT_EQ(w.Pairs().size(), 1);
    ASSERT_TRUE(w.Next(0));
    int pages = -1;
    // The wizard pairs other columns by name too. They are cleared so that the sum is the only
    // rule saved, and the index kept in pages relies on the rows staying in place.
    for (int i = 0; i < w.Rules().size(); ++i) {
        if (w.Rules()[i].target == QStringLiteral("页数"))
            pages = i;
        else
            w.ClearRow(i);
    }
    ASSERT_GE(pages, 0);
    // Paired by name as 等于; the drop-down turns it into a sum.
    EXPECT_EQ(w.Rules()[pages].source, QStringLiteral("页数"));
    // The drop-down has to be showing before a rule can be chosen from it, and pressing this
    // column brings it up.
    w.PressColumn(QStringLiteral("对应规则"));
    ASSERT_TRUE(w.RuleBoxShown());
    w.ChooseRule(pages, QStringLiteral("求和"));
    w.Finish();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("保存字段设置数据成功！")});

    auto vol = grid(QStringLiteral("D_VOL3"));
    auto files = grid(QStringLiteral("D_FILE3"));
    for (ArchiveGrid* g : {vol.get(), files.get()}) {
        // The type code is set before the select is built and the rows are loaded.
        g->DAlxdm = 3;
        g->BuildSelect();
        ASSERT_TRUE(g->LoadData());
    }
    // The grids are linked in both directions, and the volume grid is placed on row 42 so that its
    // current value can be compared with the stored one below.
    files->ParentGrid = vol.get();
    vol->SonGrid = files.get();
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    auto volumePages = [&] {
        return db().scalar(QStringLiteral("SELECT PAGES FROM D_VOL3 WHERE DID=42")).toInt();
    };
    for (const int p : {7, 5}) {
        ASSERT_TRUE(files->Adq().append());
        files->Adq().setValue(QStringLiteral("PID"), 42);
        files->Adq().setValue(QStringLiteral("页数"), p);
        ASSERT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    }
    // The posted files give 7 + 5 = 12. Counting the deleted file with its 99 pages would give
    // 111.
    EXPECT_EQ(volumePages(), 12);
    EXPECT_EQ(vol->Adq().value(QStringLiteral("页数")).toInt(), 12);

    // Editing a saved file sums its new value with the others'.
    files->Adq().edit();
    files->Adq().setValue(QStringLiteral("页数"), 1);
    ASSERT_TRUE(files->Adq().post()) << qPrintable(files->Adq().lastError());
    EXPECT_EQ(volumePages(), 8);
}

PELOR_BOTH_BACKENDS(RollupFromSettings);
