// SPDX-License-Identifier: GPL-3.0-or-later
// Linking copied folders to records, the record's file list, and downloads of a record, a
// volume and a project, over files stored on pyftpdlib.
#include "efile_records_fixture.h"
#include "efiles/links/EFileLinks.h"
#include "efiles/links/RecordEFiles.h"
#include "platform/Progress.h"

#include <QDirIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fills the record tables and a folder tree, runs the linking, listing and download calls on them,
// and compares the resulting rows and files with exact expected lists. record() inserts a project,
// volume or file row depending on the table it is given, link() runs the linker over root(), and
// filesUnder() turns a download folder into one comparable list. The download tests store their
// files first and give each run its own output folder, so files of an earlier run cannot satisfy a
// later check. Database state carries on through a test, so its steps depend on their order.
class RecordEFiles : public EFileRecordsDb {
protected:
    QString root() const { return programPath("scans"); }
    // The table name goes in through arg() because SQL cannot bind an identifier; the values are
    // bound. pid is the row one level up: a volume's project or a file record's volume. Status 0
    // is a live row, 1 a recycled one.
    void record(int did, const QString& keyword, const QString& jnsxh = {}, int attached = 0, int pid = 0,
                const char* table = "D_FILE3", int status = 0)
    {
        run(QStringLiteral("INSERT INTO %1(DID,PID,TITLE,KEYWORD,JNSXH,ATTACHED,ATTR,STATUS) VALUES(?,?,'t',?,?,?,0,?)")
                .arg(table),
            {did, pid, keyword, jnsxh, attached, status});
    }
    LinkResult link()
    {
        SilentProgress progress;
        // The table name is lower case here, while the checks read E_FILE3 and D_FILE3, so the
        // linker has to cope with either case.
        return LinkRecordFolders(s(), "d_file3", "ftp", root(), progress);
    }
    // Every file under folder, relative to it, sorted.
    static QStringList filesUnder(const QString& folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder).relativeFilePath(it.next());
        // QDirIterator promises no order. The sort compares code units, not Chinese reading order,
        // so 三 (U+4E09) comes before 二 (U+4E8C) in the expected lists.
        out.sort();
        return out;
    }
};

TEST(LinkRules, SequenceTextAndIndexTable)
{
    // Numbers are padded to three digits and longer ones stay whole; empty or non-numeric text
    // counts as 1, hence "001".
    const struct {
        const char* jnsxh;
        const char* text;
    } cases[] = {{"7", "007"}, {"1234", "1234"}, {"", "001"}, {"x", "001"}, {"42", "042"}};
    for (const auto& c : cases)
        EXPECT_EQ(SequenceText(c.jnsxh), c.text) << c.jnsxh;
    EXPECT_EQ(IndexTableOf("d_file3"), "E_FILE3");
    // The key is the first eight characters, second hyphen included. The paging test below uses
    // codes of exactly eight characters, such as K0000001, which therefore name their folder
    // whole.
    EXPECT_EQ(LinkFolderKey("12-2009-0001-005"), "12-2009-");
    // Characters that cannot stand in a file name become underscores, blanks around the title go,
    // and an extension that already has its dot gets no second one. The extension keeps its case.
    EXPECT_EQ(DownloadFileName("a/b:c", "pdf"), "a_b_c.pdf");
    EXPECT_EQ(DownloadFileName(" 报告 ", ".PDF"), "报告.PDF");
}

TEST_P(RecordEFiles, LinkingMakesIndexRowsFromTheCodedFoldersOnceAndMarksTheRecords)
{
    record(1, "12-2009-0001-005", "7");
    record(2, "12-2010-0002-001");                 // only readme.txt in its folder
    record(3, "13-2011-0003-001", {}, 0, 0, "D_FILE3", 1);  // recycled: not linked
    record(4, "99-9999-0000-000");                 // no folder at all
    writeFile(root() + "/12-2009-/b.pdf", "B");
    writeFile(root() + "/12-2009-/a.TIF", "A");
    writeFile(root() + "/12-2009-/notes.TxT", "N");
    writeFile(root() + "/12-2009-/sub/deeper.pdf", "D");
    writeFile(root() + "/12-2010-/readme.txt", "R");
    writeFile(root() + "/13-2011-/c.pdf", "C");

    LinkResult r = link();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // Of the four files in 12-2009-, a.TIF and b.pdf count. The text file is passed over whatever
    // the case of its extension, and so is the one in the subfolder.
    EXPECT_EQ(r.rowsMade, 2);
    EXPECT_EQ(dids("SELECT DID FROM E_FILE3 ORDER BY DID"), (QList<int>{1, 2}));
    // a.TIF gets number 1 although b.pdf was written first: rows are numbered in name order.
    // trimmed() keeps the comparison independent of blanks padding the column.
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE DID=1").trimmed(), "a.TIF");
    EXPECT_EQ(text("SELECT TITLE FROM E_FILE3 WHERE DID=1").trimmed(), "a.TIF");
    EXPECT_EQ(text("SELECT EXT FROM E_FILE3 WHERE DID=1").trimmed(), "TIF");
    EXPECT_EQ(text("SELECT PATHNAME FROM E_FILE3 WHERE DID=2").trimmed(), "12-2009-\\");
    EXPECT_EQ(text("SELECT PZM FROM E_FILE3 WHERE DID=2").trimmed(), "ftp");
    EXPECT_EQ(text("SELECT PID FROM E_FILE3 WHERE DID=2").toInt(), 1);
    EXPECT_EQ(text("SELECT STATUS+ATTR+ATTREX FROM E_FILE3 WHERE DID=2").toInt(), 0);
    // Record 2 has a folder but nothing linkable in it, so it stays unattached like the recycled
    // record and the one without a folder.
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE ATTACHED=1 ORDER BY DID"), (QList<int>{1}));

    // A second run finds the rows it wrote; a new file in the folder is added alone.
    r = link();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rowsMade, 0);
    writeFile(root() + "/12-2009-/c.pdf", "C");
    r = link();
    EXPECT_EQ(r.rowsMade, 1);
    EXPECT_EQ(text("SELECT EFILENAME FROM E_FILE3 WHERE DID=3").trimmed(), "c.pdf");
    EXPECT_EQ(text("SELECT COUNT(*) FROM E_FILE3").toInt(), 3);
}

TEST_P(RecordEFiles, LinkingPagesThroughManyRecordsAndNumbersAfterTheLargestRow)
{
    // This row belongs to no record of the test; it sets the largest DID to 40, so new rows have
    // to start at 41.
    run("INSERT INTO E_FILE3 (DID, PID, PZM, EFILENAME, PATHNAME, EXT, TITLE, STATUS, ATTR, ATTREX) "
        "VALUES (40, 999, 'ftp', 'x.pdf', 'elsewhere\\', 'pdf', 'x.pdf', 0, 0, 0)");
    // One transaction around the 1203 inserts spares a commit for each of them.
    ASSERT_TRUE(db().begin());
    for (int i = 1; i <= 1203; ++i)
        record(i, QStringLiteral("K%1").arg(i, 7, 10, QLatin1Char('0')));
    ASSERT_TRUE(db().commit());
    // The files sit at the first and last record and on both sides of 500, so a record dropped or
    // read twice between two pages would change the PID list below.
    for (int i : {1, 500, 501, 1203})
        writeFile(root() + QStringLiteral("/K%1/f.pdf").arg(i, 7, 10, QLatin1Char('0')), "F");
    SilentProgress progress;
    const LinkResult r = LinkRecordFolders(s(), "D_FILE3", "ftp", root(), progress);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.rowsMade, 4);
    EXPECT_EQ(dids("SELECT PID FROM E_FILE3 WHERE DID>40 ORDER BY DID"), (QList<int>{1, 500, 501, 1203}));
    EXPECT_EQ(dids("SELECT DID FROM E_FILE3 ORDER BY DID"), (QList<int>{40, 41, 42, 43, 44}));
    // Progress counts records looked at, not rows made: 1203 against 4.
    EXPECT_EQ(progress.position(), 1203);
    EXPECT_EQ(progress.detail(), "1203\\1203");
}

TEST_P(RecordEFiles, TheFileListShowsLiveFilesInOrder)
{
    // Row 5 is inserted before row 3 and padded with blanks; row 4 is recycled and row 6 belongs
    // to another record. The list must come back as 3, 5 with the blanks gone.
    run("INSERT INTO E_FILE3 (DID, PID, PZM, EFILENAME, PATHNAME, EXT, TITLE, STATUS, ATTR, ATTREX) VALUES "
        "(5, 7, 'ftp ', 'b', 'p', 'pdf ', ' 二 ', 0, 0, 0), (3, 7, 'ftp', 'a', 'p', 'tif', '一', 0, 0, 0), "
        "(4, 7, 'ftp', 'c', 'p', 'doc', '回收', 1, 0, 0), (6, 8, 'ftp', 'd', 'p', 'doc', '别的', 0, 0, 0)");
    const QList<EFileListItem> items = ListRecordEFiles(s(), "3", "7");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].did, "3");
    EXPECT_EQ(items[1].title, "二");
    EXPECT_EQ(items[1].ext, "pdf");
    EXPECT_EQ(items[1].pzm, "ftp");
    EXPECT_TRUE(ListRecordEFiles(s(), "", "7").isEmpty());
    // The first argument picks the table, as "3" does E_FILE3, so text that is no plain number
    // yields an empty list instead of a query.
    EXPECT_TRUE(ListRecordEFiles(s(), "3 or 1=1", "7").isEmpty());
}

TEST_P(RecordEFiles, ARecordDownloadsLiveFilesDecryptedUnderTheirTitles)
{
    // Encryption is on for the first file alone and off again when the download runs, so
    // decryption has to follow how the file was stored, not the current setting.
    setEncryption(1);
    storeFile(1, 7, "报告", "pdf", "encrypted once");
    setEncryption(0);
    storeFile(2, 7, "a/b:c", "tif", "plain");
    storeFile(3, 7, "回收", "pdf", "recycled", 1);
    const QString out = programPath("down");
    ASSERT_TRUE(DownloadRecordEFiles(s(), "7", "3", out));
    EXPECT_EQ(filesUnder(out), (QStringList{"a_b_c.tif", "报告.pdf"}));
    EXPECT_EQ(readAll(out + "/报告.pdf"), "encrypted once");
    EXPECT_EQ(readAll(out + "/a_b_c.tif"), "plain");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(RecordEFiles, VolumesAndProjectsDownloadByCodesBehindTheDownloadRight)
{
    record(1, "P-1", {}, 0, 0, "D_PRJ3");
    record(2, "", {}, 0, 0, "D_PRJ3");
    record(10, "V-10", {}, 0, 1, "D_VOL3");
    record(11, "", {}, 0, 1, "D_VOL3");        // no KEYWORD: passed over
    record(100, "F-100", {}, 1, 10);
    record(101, "F-101", {}, 0, 10);           // ATTACHED 0
    record(102, "", {}, 1, 10);                // no KEYWORD
    // This record is complete and attached, yet its volume has no KEYWORD, so the project download
    // below leaves out the whole branch.
    record(103, "F-103", {}, 1, 11);
    storeFile(1, 100, "一", "pdf", "one");
    storeFile(2, 101, "二", "pdf", "two");
    storeFile(3, 102, "三", "pdf", "three");
    storeFile(4, 103, "四", "pdf", "four");

    const QString volumeOut = programPath("vol");
    EXPECT_TRUE(DownloadVolumeEFiles(s(), "10", "3", volumeOut));
    EXPECT_EQ(filesUnder(volumeOut), (QStringList{"F-100/一.pdf"}));
    // File 5 is stored after the volume run, so the project run must deliver two files where the
    // volume run delivered one.
    QDir(volumeOut).removeRecursively();
    storeFile(5, 100, "五", "pdf", "five");
    const QString projectOut = programPath("prj");
    const int connectionsBefore = server.connections();
    EXPECT_TRUE(DownloadProjectEFiles(s(), "1", "3", projectOut));
    // The run keeps one connection to the file server for all its files.
    EXPECT_EQ(server.connections() - connectionsBefore, 1);
    EXPECT_EQ(filesUnder(projectOut), (QStringList{"V-10/F-100/一.pdf", "V-10/F-100/五.pdf"}));
    EXPECT_EQ(readAll(projectOut + "/V-10/F-100/一.pdf"), "one");

    // Files whose rows lack KEYWORD or are not attached write nothing, not even a folder.
    run("UPDATE D_FILE3 SET ATTACHED=0 WHERE DID=100");
    const QString emptyOut = programPath("none");
    EXPECT_TRUE(DownloadVolumeEFiles(s(), "10", "3", emptyOut));
    EXPECT_TRUE(!QDir(emptyOut).exists() || QDir(emptyOut).isEmpty());

    // Refused: the message once per file row, nothing written.
    run("UPDATE D_FILE3 SET ATTACHED=1 WHERE DID=100");
    // Without these rows the download right is gone. Record 100 has two stored files by now but
    // the message comes once, and the call still returns true: a refusal does not count as a
    // failed fetch.
    run("DELETE FROM S_MROPER");
    const QString refusedOut = programPath("refused");
    EXPECT_TRUE(DownloadVolumeEFiles(s(), "10", "3", refusedOut));
    EXPECT_EQ(prompter.texts().count("您没有权限下载该电子文件"), 1);
    EXPECT_TRUE(filesUnder(refusedOut).isEmpty());
}

TEST_P(RecordEFiles, AVolumeDownloadCostsNoStatementPerFile)
{
    record(10, "V-10", {}, 0, 1, "D_VOL3");
    record(100, "F-100", {}, 1, 10);
    storeFile(1, 100, "一", "pdf", "one");
    // Returns the number of statements one download of the volume costs; the output folder differs
    // per call.
    auto statementsOf = [&](const QString& out) {
        const quint64 before = db().statementCount();
        EXPECT_TRUE(DownloadVolumeEFiles(s(), "10", "3", out));
        return db().statementCount() - before;
    };
    const quint64 one = statementsOf(programPath("one"));
    storeFile(2, 100, "二", "pdf", "two");
    storeFile(3, 100, "三", "pdf", "three");
    const quint64 three = statementsOf(programPath("three"));
    record(101, "F-101", {}, 1, 10);
    storeFile(4, 101, "四", "pdf", "four");
    const QString out = programPath("four");
    const quint64 four = statementsOf(out);
    EXPECT_EQ(filesUnder(out), (QStringList{"F-100/一.pdf", "F-100/三.pdf", "F-100/二.pdf", "F-101/四.pdf"}));
    EXPECT_EQ(readAll(out + "/F-101/四.pdf"), "four");
    // More files of a record cost nothing; a second record adds its own download right only
    // (the volume's reads and the storage configuration are not read again).
    EXPECT_EQ(three, one);
    // If the first run took 10 statements, the run with two records may take at most 19. The
    // counts are unsigned, so a total below the first run's would wrap to a huge number and fail
    // too.
    EXPECT_LT(four - one, one);
}

TEST_P(RecordEFiles, AFailedFetchShowsItsMessageAndTheNextFileStillComes)
{
    storeFile(1, 7, "一", "pdf", "one");
    storeFile(2, 7, "二", "pdf", "two");
    // The row now names a file the server does not have, while the second row is untouched. One
    // failed fetch makes the result false but does not end the loop.
    run("UPDATE E_FILE3 SET EFILENAME='gone.pdf' WHERE DID=1");
    const QString out = programPath("down");
    EXPECT_FALSE(DownloadRecordEFiles(s(), "7", "3", out));
    EXPECT_EQ(filesUnder(out), (QStringList{"二.pdf"}));
    EXPECT_FALSE(prompter.texts().isEmpty());
}

}  // namespace

// TEST_P bodies do not run by themselves; the suite has to be instantiated with its parameters.
PELOR_BOTH_BACKENDS(RecordEFiles);
