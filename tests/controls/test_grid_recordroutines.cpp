// SPDX-License-Identifier: GPL-3.0-or-later
// The logical deletion of a real file grid's marks counts its volume's sums again, whether the
// file grid is the detail of a volume grid or a grid of its own.
#include "test_gridposts_fixture.h"

#include "controls/grid/ArchiveGridAccess.h"
#include "core/LogicalDelete.h"
#include "core/UserState.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Deletes marked files through a real grid and reads the page sum kept in their volume. SetUp
// stores three files and their sum, grid2 opens a grid on a table, and deleteMarked hands the
// grid's access to the deletion. Grids and deletion share the user state held in the fixture.
class GridDeletion : public GridPosts {
protected:
    void SetUp() override
    {
        GridPosts::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before builder is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* t : {"S_LOG", "S_HSZ"})
            ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
        state.CurrentUser.UserCode = QStringLiteral("clerk");
        file(1, "1", 2, "a");
        file(2, "2", 3, "b");
        file(3, "3", 4, "c");
        rule("YS", "YS", "求和");
        // The sum the volume starts from: 2 + 3 + 4 pages.
        run(QStringLiteral("UPDATE D_VOL2 SET YS=9 WHERE DID=42"));
    }

    std::unique_ptr<ArchiveGrid> grid2(const QString& table)
    {
        Session s = session();
        s.state = &state;
        auto g = std::make_unique<ArchiveGrid>(s);
        g->SetCon(&db());
        g->Auser = QStringLiteral("ROOT");
        EXPECT_TRUE(g->SetTbname(table));
        g->DAlxdm = 2;
        // The deletion sets STATUS to 1, so this limit keeps deleted records out of the grid.
        g->Alimit = QStringLiteral("STATUS=0");
        return g;
    }

    bool deleteMarked(ArchiveGrid& g)
    {
        Session s = session();
        s.state = &state;
        return DeleteSelectedRecords(s, &g.Access(), g.Tbname(), QStringLiteral("2"), QString(), false);
    }

    AppState state;
};

}  // namespace

TEST_P(GridDeletion, AFileGridUnderItsVolumeGridCountsTheVolumesSumsAgain)
{
    auto volumes = grid2(QStringLiteral("D_VOL2"));
    auto files = grid2(QStringLiteral("D_FILE2"));
    volumes->SonGrid = files.get();
    files->ParentGrid = volumes.get();
    // Only the volume grid is loaded; moving it to volume 42 fills the linked file grid.
    ASSERT_TRUE(volumes->LoadData());
    ASSERT_TRUE(volumes->Adq().locate(QStringLiteral("DID"), 42));
    ASSERT_EQ(files->Adq().recordCount(), 3);
    // Marks count from 0. The sum becomes 2 + 4 = 6.
    files->Marks().mark(1);  // file 2, 3 pages
    ASSERT_TRUE(deleteMarked(*files)) << qPrintable(db().lastError());
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("STATUS=1")), 1);
    EXPECT_EQ(volume("YS").toInt(), 6);
}

TEST_P(GridDeletion, AFileGridOfItsOwnCountsTheVolumeOfEachDeletedRow)
{
    auto files = grid2(QStringLiteral("D_FILE2"));
    ASSERT_TRUE(files->LoadData());
    // Both ends are included, which leaves 2 pages. With no parent grid, the volume has to be
    // found from the deleted rows.
    files->Marks().markRange(1, 2);  // files 2 and 3
    ASSERT_TRUE(deleteMarked(*files)) << qPrintable(db().lastError());
    EXPECT_EQ(volume("YS").toInt(), 2);
}

PELOR_BOTH_BACKENDS(GridDeletion);
