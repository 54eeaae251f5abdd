// SPDX-License-Identifier: GPL-3.0-or-later
// A data node's condition handed to an archive grid under the page's base limit.
#include "controls/catalogue/CatalogueNodes.h"
#include "core/schema/SystemTables.h"
#include "grid_fixture.h"

#include <algorithm>

using namespace pelor;
using namespace pelor::test;

namespace {

// Builds the condition of data node 12, hands it to an archive grid together with a base limit and
// compares the rows shown. Node 12 lies under data node 11, which limits it by KEYWORD, and has
// list rows that take out record 40 and add 41 and 44. The records differ from each other in one
// or two of these points, so a wrong bracket shows up as an extra or a missing DID.
class CatalogueGrid : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* t : {"S_MLS", "S_MLNODE"})
            ASSERT_TRUE(DefineTable(*builder, QString::fromLatin1(t))) << qPrintable(db().lastError());
        run("DELETE FROM S_MLS");
        node(10, 0, kJdsxArchive, {});
        node(11, 10, kJdsxData, "D_FILE1.KEYWORD='秘密'");
        node(12, 11, kJdsxData, "D_FILE1.TITLE='2020'");
        run("INSERT INTO S_MLNODE(DID,PID,WIN,WNIN) VALUES(1,12,-1,40)");
        run("INSERT INTO S_MLNODE(DID,PID,WIN,WNIN) VALUES(2,12,41,-1)");
        run("INSERT INTO S_MLNODE(DID,PID,WIN,WNIN) VALUES(3,12,44,-1)");
    }
    void node(int did, int pid, int kind, const QString& aw)
    {
        run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,JDSX,LIBCODE,AW,TYPE) VALUES(?,?,'001','n',?,1,?,0)",
            {did, pid, kind, aw});
    }
};

}  // namespace

TEST_P(CatalogueGrid, NodeConditionShowsNoRowOutsideTheBaseLimitOrTheParent)
{
    addRow("D_FILE1", 1, 0, "001", "2020", "秘密");        // shown
    addRow("D_FILE1", 2, 0, "001", "2019", "秘密");        // not of the year
    addRow("D_FILE1", 40, 0, "001", "2020", "秘密");       // taken out
    addRow("D_FILE1", 41, 0, "001", "2019", "公开");       // added, not of the parent
    addRow("D_FILE1", 44, 0, "001", "2019", "秘密");       // added
    addRow("D_FILE1", 45, 0, "002", "2020", "秘密");       // another fonds
    addRow("D_FILE1", 46, 0, "001", "2020", "秘密", 1);    // deleted
    addRow("D_FILE1", 47, 0, "001", "2020", "公开");       // of the year, not of the parent
    QString cond;
    ASSERT_TRUE(BuildNodeCondition(db(), 12, cond));
    auto g = grid("D_FILE1");
    g->Alimit = "STATUS=0 AND QZH='001'";
    g->Awhere = cond;
    ASSERT_TRUE(g->LoadData()) << qPrintable(prompter.texts().join("|"));
    QList<int> shown;
    // The column is looked up by name, and the check stops the test before a negative index
    // reaches valueAt.
    const int did = g->Adq().columnIndex("DID");
    ASSERT_GE(did, 0);
    for (int i = 0; i < g->Adq().shownRowCount(); ++i)
        shown << g->Adq().valueAt(i, did).toInt();
    // Sorted because the order of the grid's rows is not under test.
    std::sort(shown.begin(), shown.end());
    // Record 41 is listed as added, but fails the parent's KEYWORD; 44 passes it. The base limit
    // removes 45 and 46.
    EXPECT_EQ(shown, (QList<int>{1, 44}));
}

PELOR_BOTH_BACKENDS(CatalogueGrid);
