// SPDX-License-Identifier: GPL-3.0-or-later
// 批量下载电子文件 and 原文浏览 over the grids of archive type 3, with files stored on pyftpdlib:
// a folder per code, the rows passed over, refusals per file, the failures counted, the preview
// list and the rule that enables it, on both databases.
#include "archive/ordering/WorkspaceEFiles.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Lookups.h"
#include "efile_records_fixture.h"

#include <QDirIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Calls the download and preview functions directly on a loaded ArchiveGrid, with no form
// involved. record() and storeFile() lay down rows and stored files, grid() loads a table, and
// filesUnder() turns the resulting folder tree into a sorted list that can be compared whole.
// Volumes and projects nest their files one and two folders deeper than plain file rows do. Some
// tests change rights or drop the index halfway, so their steps depend on order.
class WorkspaceEFiles : public EFileRecordsDb {
protected:
    void record(int did, const QString& keyword, int attached, int pid = 0, const char* table = "D_FILE3", int status = 0)
    {
        run(QStringLiteral("INSERT INTO %1(DID,PID,TITLE,KEYWORD,ATTACHED,ATTR,STATUS) VALUES(?,?,'t',?,?,0,?)").arg(table),
            {did, pid, keyword, attached, status});
    }
    std::unique_ptr<ArchiveGrid> grid(const QString& table)
    {
        m_gs = std::make_unique<Session>(s());
        auto g = std::make_unique<ArchiveGrid>(*m_gs);
        g->SetCon(&db());
        g->Auser = "clerk";
        // The table name, the user and the condition are all in place before LoadData() fills the
        // grid.
        EXPECT_TRUE(g->SetTbname(table));
        g->Alimit = "STATUS=0";
        EXPECT_TRUE(g->LoadData());
        return g;
    }
    // Paths are relative to the folder and sorted, because directory iteration has no fixed order.
    // A folder that does not exist gives an empty list.
    static QStringList filesUnder(const QString& folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder).relativeFilePath(it.next());
        out.sort();
        return out;
    }
    std::unique_ptr<Session> m_gs;
};

TEST(DownloadTexts, TheOutcomeTellsTheFailures)
{
    // The last number is the failures. One row passed over still counts as success; two failed
    // files do not.
    EXPECT_EQ(DownloadOutcomeText({3, 1, 0}), "下载成功");
    EXPECT_EQ(DownloadOutcomeText({3, 0, 2}), "下载完成，2个电子文件下载失败。");
    // The code is the number that ends a D_ table name, in either case. Another prefix, no digits
    // or trailing text gives 0.
    const struct {
        const char* table;
        int code;
    } cases[] = {{"D_FILE3", 3}, {"d_vol12", 12}, {"D_PRJ1", 1}, {"W_QT5", 0}, {"D_FILE", 0}, {"D_FILE3 x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveTypeCodeOf(c.table), c.code) << c.table;
}

TEST_P(WorkspaceEFiles, SelectedFilesGoIntoAFolderPerCodeAndFailuresAreCounted)
{
    record(1, "A/01", 1);
    record(2, "A-02", 1);
    record(3, "A-03", 0);  // not attached
    record(4, "", 1);      // no code
    storeFile(11, 1, "一", "pdf", "one");
    storeFile(12, 1, "二", "txt", "two");
    storeFile(21, 2, "三", "pdf", "three");
    storeFile(22, 2, "四", "pdf", "four");
    // The index row now points at a file the store does not have, so 四 fails while 三 of the same
    // record is still fetched.
    run("UPDATE E_FILE3 SET EFILENAME='gone.pdf' WHERE DID=22");
    auto g = grid("D_FILE3");
    g->SelectAll();
    ASSERT_EQ(g->MarkedCount(), 4);
    // Parks the grid on a known row, so that the check after the downloads can tell whether
    // walking the selection moved it.
    ASSERT_TRUE(g->Adq().setRecNo(3));
    // The chosen folder with and without its closing separator.
    for (const QString& folder : {programPath("down"), programPath("other") + "/"}) {
        prompter.clear();
        const DownloadOutcome out = DownloadSelectedEFiles(s(), *g, folder);
        // Record 2 counts as a row although one of its files failed. The two skipped are records 3
        // and 4.
        EXPECT_EQ(out.rows, 2);
        EXPECT_EQ(out.skipped, 2);
        EXPECT_EQ(out.failed, 1);
        // The slash of A/01 becomes an underscore. A-02 comes first because '-' sorts before '_'.
        EXPECT_EQ(filesUnder(folder), (QStringList{"A-02/三.pdf", "A_01/一.pdf", "A_01/二.txt"}));
        EXPECT_EQ(readAll(QDir(folder).filePath("A_01/二.txt")), "two");
        EXPECT_EQ(DownloadOutcomeText(out), "下载完成，1个电子文件下载失败。");
    }
    // The current row is where it was.
    EXPECT_EQ(g->Adq().value("DID").toInt(), 3);

    // Without the download right each refused file is told, and the others are not stopped.
    run("DELETE FROM S_MROPER");
    prompter.clear();
    const QString refused = programPath("refused");
    const DownloadOutcome none = DownloadSelectedEFiles(s(), *g, refused);
    // Two messages for the two attached records, although they hold four files between them. A
    // refusal counts neither as a row nor as a failure.
    EXPECT_EQ(prompter.texts().count("您没有权限下载该电子文件"), 2);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.failed, 0);
    EXPECT_TRUE(filesUnder(refused).isEmpty());
}

TEST_P(WorkspaceEFiles, SelectedVolumesGoIntoTheirCodesFoldersWithTheirFiles)
{
    record(10, "V:10", 0, 0, "D_VOL3");
    record(20, "", 0, 0, "D_VOL3");
    record(100, "F-100", 1, 10);
    record(200, "F-200", 1, 20);
    storeFile(1, 100, "一", "pdf", "one");
    storeFile(2, 200, "二", "pdf", "two");
    auto g = grid("D_VOL3");
    g->SelectAll();
    const QString out = programPath("vols");
    const DownloadOutcome o = DownloadSelectedEFiles(s(), *g, out);
    // Volume 20 has no code and is passed over together with its file, even though that file has a
    // code of its own.
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(o.failed, 0);
    EXPECT_EQ(filesUnder(out), QStringList{"V_10/F-100/一.pdf"});
}

TEST_P(WorkspaceEFiles, SelectedProjectsGoIntoTheirProjectCodesFolders)
{
    // The project folder takes its name from XMDH, so the column and its field definition are
    // added first. KEYWORD is filled with "unused" to show that it plays no part.
    run("ALTER TABLE D_PRJ3 ADD XMDH varchar(64)");
    run("INSERT INTO F_D_PRJ3(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,FCATTR) VALUES(99,'XMDH','项目代号',1,64,0)");
    record(1, "unused", 0, 0, "D_PRJ3");
    record(2, "", 0, 0, "D_PRJ3");
    run("UPDATE D_PRJ3 SET XMDH=? WHERE DID=1", {QStringLiteral("..\\P:1")});
    record(10, "V-10", 0, 1, "D_VOL3");
    record(20, "V-20", 0, 2, "D_VOL3");
    record(100, "F-100", 1, 10);
    record(200, "F-200", 1, 20);
    storeFile(1, 100, "一", "pdf", "one");
    storeFile(2, 200, "二", "pdf", "two");
    auto g = grid("D_PRJ3");
    g->SelectAll();
    const QString out = programPath("projects");
    const DownloadOutcome o = DownloadSelectedEFiles(s(), *g, out);
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(o.skipped, 1);
    // The project code is one folder inside the chosen one, whatever it holds.
    EXPECT_EQ(filesUnder(out), QStringList{"___P_1/V-10/F-100/一.pdf"});
}

TEST_P(WorkspaceEFiles, ThePreviewListsTheLiveFilesAndTheRuleFollowsTheCurrentRow)
{
    record(1, "A-01", 1);
    record(2, "A-02", 0);
    // Stored out of DID order, with blanks around one title and a third file of status 1, so the
    // list below proves ordering, trimming and filtering at once.
    storeFile(12, 1, "二", "txt", "two");
    storeFile(11, 1, " 一 ", "pdf", "one");
    storeFile(13, 1, "旧", "pdf", "old", 1);
    auto files = grid("D_FILE3");
    auto volumes = grid("D_VOL3");
    // Two conditions are needed: a grid on a file table, and a current row marked as attached. No
    // grid at all is also a plain false.
    EXPECT_FALSE(FilePreviewEnabled(nullptr));
    EXPECT_FALSE(FilePreviewEnabled(volumes.get()));
    ASSERT_TRUE(files->Adq().setRecNo(1));
    EXPECT_TRUE(FilePreviewEnabled(files.get()));
    ASSERT_TRUE(files->Adq().setRecNo(2));
    EXPECT_FALSE(FilePreviewEnabled(files.get()));

    ASSERT_TRUE(files->Adq().setRecNo(1));
    FilePreview p = ListPreviewFiles(s(), *files);
    ASSERT_TRUE(p.listed);
    EXPECT_EQ(p.code, "3");
    EXPECT_EQ(p.did, "1");
    QStringList shown;
    for (const EFileListItem& i : p.items)
        shown << i.title + "|" + i.ext + "|" + i.pzm + "|" + i.did;
    EXPECT_EQ(shown, (QStringList{"一|pdf|ftp|11", "二|txt|ftp|12"}));
    EXPECT_TRUE(p.browse);
    EXPECT_TRUE(p.download);
    // Browsing without downloading, then neither.
    run("UPDATE S_MROPER SET QX='11211'");
    p = ListPreviewFiles(s(), *files);
    EXPECT_TRUE(p.browse);
    EXPECT_FALSE(p.download);
    // Losing the right to browse does not empty the list: both items are still there, and the
    // rights come back as flags beside them for the caller to act on.
    run("UPDATE S_MROPER SET QX='12111'");
    p = ListPreviewFiles(s(), *files);
    EXPECT_TRUE(p.listed);
    EXPECT_EQ(p.items.size(), 2);
    EXPECT_FALSE(p.browse);

    // An index that cannot be read is told and lists nothing.
    run("DROP TABLE E_FILE3");
    prompter.clear();
    p = ListPreviewFiles(s(), *files);
    EXPECT_FALSE(p.listed);
    EXPECT_TRUE(prompter.hasShown("电子文件索引库打开错!"));
}

}  // namespace

PELOR_BOTH_BACKENDS(WorkspaceEFiles);
