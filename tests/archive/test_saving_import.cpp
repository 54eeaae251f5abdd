// SPDX-License-Identifier: GPL-3.0-or-later
// 读入快图档文件 and 复制 through the workspace's grids on both databases: a workbook written by
// python3-xlwt with drawings beside it (ImageMagick and img2pdf), the files attached into a
// SQLite store, the new rows linked to their volumes; a copied volume with its files.
#include "archive/import/CopyRecords.h"
#include "archive/import/KtdImport.h"
#include "saving_fixture.h"

#include "MediaFixtures.h"
#include "core/schema/Ensure.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/StoreConnection.h"
#include "platform/Progress.h"
#include "settings/StorageConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Follows an import and a copy from the grid down to the stored file rows, calling both operations
// directly with silent progress objects instead of windows. SetUp makes a SQLite store the default
// and gives files and volumes the key column GJDY, by which imported rows find their volume. The
// seeded volumes share keys across status and fonds, so a link by key alone would go wrong. Each
// import test prepares its own input file, then compares the returned outcome with the tables.
class SavingImport : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(EnsureColumnWidth(s(), "S_FWQPZ", "PASSWD", 400));
        StorageConfig c;
        c.name = QStringLiteral("本地库");
        c.dbType = kStoreSqlite;
        c.dbName = QDir(testDb->programDir()).filePath(QStringLiteral("store.db"));
        // The import is handed no store, so the attachments depend on this row being the default.
        c.isDefault = true;
        ASSERT_EQ(AddStorageRow(s(), c), StorageWrite::Done);
        addField("D_FILE2", "GJDY", "挂接对应字段", 16);
        addField("D_VOL2", "GJDY", "挂接对应字段", 16);
        // Live volumes K1 (7) and K2 (8) of fonds 001; a deleted K2 and a K1 of another fonds.
        struct {
            int did;
            const char *qzh, *key;
            int status;
        } volumes[] = {{7, "001", "K1", 0}, {8, "001", "K2", 0}, {9, "001", "K2", 1}, {10, "0'1", "K1", 0}};
        for (const auto& v : volumes) {
            addRow("D_VOL2", v.did, -1, v.qzh, "ROOT", v.status);
            // Keys are bound as parameters, so they need no quoting in the statement.
            run("UPDATE D_VOL2 SET GJDY=? WHERE DID=?", {v.key, v.did});
        }
    }
    void TearDown() override
    {
        // The store file lies in the test database's program directory, so its connections are
        // closed before the base class tears that database down.
        CloseStoreConnections();
        SavingDb::TearDown();
    }

    // A workbook of rows (cells by column) under the header, through xlwt.
    QString workbook(const QStringList& header, const QList<QStringList>& rows)
    {
        const QString path = dir.filePath(QStringLiteral("ktd.xls"));
        QString script = QStringLiteral("import sys, xlwt\nb = xlwt.Workbook(encoding='utf-8')\ns = b.add_sheet('Sheet1')\n");
        auto line = [&](int r, const QStringList& cells) {
            for (int c = 0; c < cells.size(); ++c) {
                QString v = cells[c];
                // Backslashes are doubled first; the other way round, the backslash put before a
                // quote would be doubled as well and the Python string would end early. A path
                // D:\a becomes D:\\a, and 0'1 becomes 0\'1.
                v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
                // Empty cells are not written, so a row with empty strings and a row that is
                // simply shorter look alike in the workbook.
                if (!v.isEmpty())
                    script += QStringLiteral("s.write(%1, %2, '%3')\n").arg(r).arg(c).arg(v);
            }
        };
        // xlwt counts rows from 0: the header takes row 0 and data row r goes to r + 1.
        line(0, header);
        for (int r = 0; r < rows.size(); ++r)
            line(r + 1, rows[r]);
        script += QStringLiteral("b.save(sys.argv[1])\n");
        QProcess p;
        // No shell is involved, so the script needs no further quoting. The path after it arrives
        // as sys.argv[1].
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return path;
    }

    QTemporaryDir dir;
    SilentUploadProgress upload;
};

}  // namespace

TEST_P(SavingImport, AWorkbookBecomesFileRowsWithTheirDrawingsLinkedToTheirVolumes)
{
    ASSERT_TRUE(dir.isValid());
    const QString drawings = dir.filePath(QStringLiteral("out_1"));
    ASSERT_TRUE(QDir().mkpath(drawings));
    // The TIF and the PDF share the base name of a .dwg that is never created: the import has to
    // find the files beside the named drawing.
    ASSERT_FALSE(MakeTiff(drawings, QStringLiteral("0012_总平面图.TIF"), {}).isEmpty());
    const QString png = Picture(drawings, QStringLiteral("page.png"));
    ASSERT_TRUE(RunTool(QStringLiteral("img2pdf"), {png, QStringLiteral("-o"), QDir(drawings).filePath("0012_总平面图.PDF")}));
    QString windowsPath = QDir(drawings).filePath(QStringLiteral("0012_总平面图.dwg"));
    // Backslashes imitate a path typed on Windows, which the import must still resolve here.
    windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The rows cover a key with drawings, a key whose drawing has no files, a key without a
    // volume, and a row without a title. That last one ends the reading, so the row after it is
    // never imported. The column 无此字段 matches no field and is passed over.
    const QString book = workbook({"题名", "档号", "挂接对应字段", "无此字段", "_FILENAME"},
                                  {{"总平面图", "A-1", "K1", "x", windowsPath},
                                   {"立面图", "A-2", "K2", "y", QDir(drawings).filePath("0013_立面图.dwg")},
                                   {"剖面图", "A-3", "K9", "", ""},
                                   {"", "A-4", "K1"},
                                   {"不读", "A-5", "K1"}});
    // An older row of the same key, and a row another client adds while the import runs.
    addRow("D_FILE2", 100, -1, "001", "ROOT");
    run("UPDATE D_FILE2 SET GJDY='K1' WHERE DID=100");
    // The first message appears after the rows are saved and before they are linked. Row 500 is
    // added in that gap, with a matching key, to show that linking keeps to the imported rows.
    prompter.whileShown = [this](const ShownBox& box) {
        if (box.text == QStringLiteral("导入完成!")) {
            addRow("D_FILE2", 500, -1, "001", "u1");
            run("UPDATE D_FILE2 SET GJDY='K1' WHERE DID=500");
        }
    };
    open("01", "D_VOL2", 2);
    // Makes volume 7 current, so the row with the unmatched key K9 is saved there and stays.
    ASSERT_TRUE(vol->Adq().locate("DID", 7));
    const KtdImportOutcome out = ImportKtdWorkbook(s(), *file, book, upload);
    ASSERT_TRUE(out.read);
    // Three of the five data rows, since reading stops at the fourth.
    EXPECT_EQ(out.rows, 3);
    // Counts files, not rows: both belong to the first row.
    EXPECT_EQ(out.attached, 2);
    EXPECT_TRUE(out.linked);
    EXPECT_EQ(prompter.texts(), (QStringList{"导入完成!", "数据关联上级完成!"}));
    // The reported ids must be exactly the new rows, in order; the two rows added by hand are
    // excluded by id.
    EXPECT_EQ(dids("SELECT DID FROM D_FILE2 WHERE ATTACHED=1 AND GJDY IS NOT NULL AND DID NOT IN (100,500) ORDER BY DID"),
              QList<int>(out.dids.begin(), out.dids.end()));
    ASSERT_EQ(out.dids.size(), 3);
    const int first = int(out.dids[0]);
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE2 WHERE DID=?", {first}), "总平面图");
    EXPECT_EQ(text("SELECT KEYWORD FROM D_FILE2 WHERE DID=?", {first}), "A-1");
    // Linked: K1 to 7, K2 to the live 8, K9 stays where it was saved; other rows untouched.
    EXPECT_EQ(dids("SELECT PID FROM D_FILE2 WHERE DID IN (?,?,?) ORDER BY DID", {out.dids[0], out.dids[1], out.dids[2]}),
              (QList<int>{7, 8, 7}));
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=100"), "-1");
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=500"), "-1");
    // The drawing's files, under their titles.
    EXPECT_EQ(count("E_FILE2", QStringLiteral("PID=%1").arg(first)), 2);
    QStringList titles;
    // Either letter case of the extension is accepted, and each kind must occur once.
    for (const QString& t : {"TIF", "PDF"})
        titles << text(QStringLiteral("SELECT COUNT(*) FROM E_FILE2 WHERE PID=%1 AND EXT IN ('%2','%3')")
                           .arg(first).arg(t, t.toLower()));
    EXPECT_EQ(titles, (QStringList{"1", "1"}));
    // The title is the file name from the underscore on, without the leading 0012. Ordering by DID
    // shows the TIF was stored before the PDF.
    EXPECT_EQ(text(QStringLiteral("SELECT TITLE FROM E_FILE2 WHERE PID=%1 ORDER BY DID").arg(first)), "_总平面图.TIF");
    const QList<KtdAttachment> found = KtdAttachments(windowsPath);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].title, "_总平面图.TIF");
    EXPECT_EQ(found[1].title, "_总平面图.PDF");
    // The total equals the first row's count, so the other rows attached nothing.
    EXPECT_EQ(count("E_FILE2"), 2);
}

TEST_P(SavingImport, AFileThatIsNoWorkbookWritesNothing)
{
    ASSERT_TRUE(dir.isValid());
    const QString fake = dir.filePath(QStringLiteral("text.xls"));
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Tab-separated text under an .xls name, so only the content can give it away.
    f.write("题名\t档号\n这不是工作簿\n");
    f.close();
    open("01", "D_VOL2", 2);
    const KtdImportOutcome out = ImportKtdWorkbook(s(), *file, fake, upload);
    EXPECT_FALSE(out.read);
    // One message reports the failure, and the checks below show that neither file rows nor log
    // rows were written.
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_FALSE(prompter.hasShown("导入完成!"));
    EXPECT_EQ(count("D_FILE2"), 0);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 0);
}

TEST_P(SavingImport, ACopiedVolumeTakesItsFilesAndLeavesTheSourceAsItWas)
{
    run("UPDATE D_VOL2 SET KEYWORD='V-7', TITLE='卷七' WHERE DID=7");
    for (int did : {71, 72}) {
        addRow("D_FILE2", did, 7, "001", "ROOT");
        // Gives each file one stored page, numbered 710 and 720.
        run("INSERT INTO E_FILE2(DID,PID,TITLE,STATUS,ATTR,ATTREX) VALUES(?,?,'页',0,0,0)", {did * 10, did});
    }
    // Two lists in one: the ids of the files under volume 7 come first, then the parents of all
    // stored pages.
    const auto snapshot = [this] {
        return dids("SELECT DID FROM D_FILE2 WHERE PID=7 ORDER BY DID") + dids("SELECT PID FROM E_FILE2 ORDER BY DID");
    };
    const QList<int> before = snapshot();
    open("01", "D_VOL2", 2);
    SilentProgress progress;
    // Nothing selected.
    vol->Marks().clear();
    // With no row marked the copy returns 0 and only asks for a selection.
    EXPECT_EQ(CopySelectedRecords(s(), *vol, progress), 0);
    EXPECT_TRUE(prompter.hasShown("请先选择数据!"));
    ASSERT_TRUE(vol->Adq().locate("DID", 7));
    vol->MarkCurrentOnly();
    prompter.clear();
    // The result counts the selected volumes, not the files that come along.
    EXPECT_EQ(CopySelectedRecords(s(), *vol, progress), 1);
    EXPECT_TRUE(prompter.hasShown("复制完成!"));
    EXPECT_TRUE(progress.finished());
    const int copy = text("SELECT DID FROM D_VOL2 WHERE KEYWORD='复制V-7'").toInt();
    // SetUp uses ids up to 10, so a higher one must be a new row.
    ASSERT_GT(copy, 10);
    EXPECT_EQ(text("SELECT TITLE FROM D_VOL2 WHERE DID=?", {copy}), "卷七");
    EXPECT_EQ(count("D_FILE2", QStringLiteral("PID=%1").arg(copy)), 2);
    // The copied files have pages of their own, reached through their new ids, instead of sharing
    // those of 71 and 72.
    EXPECT_EQ(count("E_FILE2", QStringLiteral("PID IN (SELECT DID FROM D_FILE2 WHERE PID=%1)").arg(copy)), 2);
    // Only the first two entries, files 71 and 72, can be compared: the page part grows by the
    // copied pages.
    EXPECT_EQ(snapshot().mid(0, 2), before.mid(0, 2));
    EXPECT_EQ(count("E_FILE2", "PID IN (71,72)"), 2);
    EXPECT_EQ(text("SELECT KEYWORD FROM D_VOL2 WHERE DID=7"), "V-7");
}

PELOR_BOTH_BACKENDS(SavingImport);
