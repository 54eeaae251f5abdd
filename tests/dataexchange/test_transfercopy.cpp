// SPDX-License-Identifier: GPL-3.0-or-later
// The record copy of the transfer-in wizards over packages written by the table copy, into SQLite
// and PostgreSQL targets: the depth-first order with new numbers and parents, the numbering past
// a table's largest number, the failures each level absorbs, the selection, the cancel, and the
// field rule of both wizards.
#include "transferin_fixture.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "dataexchange/transferin/TransferInCopy.h"
#include "efiles/attach/AttachEFile.h"
#include "platform/Progress.h"

#include <QFile>

namespace pelor::test {

namespace {

// The mapping of a level: (source, target) field names.
using Mapping = QList<QPair<const char*, const char*>>;

// Drives the record copy from end to end: a package is written and edited with SQL, a wizard is
// walked to its data page with a chosen mapping, rows are imported, and the target tables are read
// back as strings. The package path and the grid are members because onDataPage reads the one and
// hands the wizard a bare pointer to the other. Most cases go through importRows and check its
// closing message; those that need counts or watch the attachments call RunTransferCopy directly.
// The two plain tests at the end check the path rule and the field rule without wizard or
// database.
class TransferCopy : public TransferInTest {
protected:
    void SetUp() override
    {
        TransferInTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so without this
        // check the login would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        login("WANG", "6");
        BindTransferCopy();
    }

    // The wizard on its data page over the package, each level mapped as given.
    std::unique_ptr<TransferInWizard> onDataPage(const QString& code, const Mapping& project, const Mapping& volume,
                                                 const Mapping& file, bool disc = false,
                                                 UpdateMode mode = UpdateMode::Unchanged)
    {
        // The one code serves as source and as target type, so both sides have the same levels and
        // the level check of the first page passes.
        auto w = wizardAt(package, code, code, mode);
        w->DiscFieldRule = disc;
        // The wizard gets only a bare pointer, so the grid has to outlive it. A second call in the
        // same test destroys the first grid here, and the first wizard must be gone by then.
        grid = std::make_unique<ArchiveGrid>(*gridSession);
        w->setGrid(grid.get());
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. The
        // prompter's messages are printed because they tell why the step was refused.
        EXPECT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        // The levels of the type decide which mapping pages turn up, so the loop asks for the
        // current page instead of counting steps. HasFailure ends it when a step is refused; the
        // page would then stay the same and the loop would not end.
        while (w->page() != TransferPage::Tab5 && !HasFailure()) {
            const TransferLevel level = w->page() == TransferPage::Tab2   ? TransferLevel::Project
                                        : w->page() == TransferPage::Tab3 ? TransferLevel::Volume
                                                                          : TransferLevel::File;
            // A level whose page is not shown is never looked up here, which is why callers pass
            // an empty mapping for it.
            const Mapping& m = level == TransferLevel::Project ? project : level == TransferLevel::Volume ? volume : file;
            FieldMapping& target = w->lists(level).target;
            for (const auto& [source, field] : m) {
                // Stays -1 when no target row carries the name, and the expectation after the
                // search then reports the field. Names are trimmed before the compare, so padding
                // in the catalogue does not matter.
                int row = -1;
                for (int i = 0; i < target.targetRows().size(); ++i) {
                    if (target.targetRows()[i].fieldName.trimmed() == QLatin1String(field))
                        row = i;
                }
                EXPECT_GE(row, 0) << field;
                target.dropOnTarget(row, QLatin1String(source));
            }
            EXPECT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        }
        // Messages from the way to this page are dropped, so a test can compare the complete list
        // of texts its import produces.
        prompter.clear();
        return w;
    }

    // The rows of a target table as "DID:PID:field" in DID order.
    QStringList rowsOf(const QString& table, const QString& field)
    {
        QStringList out;
        Query q(db());
        // Table and field names cannot be bound as parameters, so they are put into the text.
        // Sorting by DID also shows the order of the copy, because new numbers are handed out
        // upwards.
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID, PID, %1 FROM %2 ORDER BY DID").arg(field, table)));
        // The third column is read by position, since its name changes with the caller.
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.text(QStringLiteral("DID")), q.text(QStringLiteral("PID")), q.value(2).toString());
        return out;
    }

    // A package of type 1 with the project 5, its volumes 11 and 12 of three files each.
    void writeProjectPackage(const QStringList& volumeTitles = {"卷一", "卷二"})
    {
        // Emptying the target also removes what an earlier round of a loop imported, so each round
        // finds only its own rows.
        for (const char* t : {"D_PRJ1", "D_VOL1", "D_FILE1"})
            run(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        package = writePackage();
        changePackage(package, QStringLiteral("DELETE FROM D_PRJ1"));
        // The blanks around the title are intended: the tests expect it in the target without
        // them, which shows that text is trimmed on the way.
        changePackage(package, QStringLiteral("INSERT INTO D_PRJ1 (DID, PID, STATUS, XMMC, XMH) VALUES (5, -1, 0, ' 楼 ', 'X5')"));
        // File numbers run on across the volumes. With two volumes, 11 gets 100 to 102 and 12 gets
        // 103 to 105, so a title such as F104 tells which volume the file came from.
        int file = 100;
        for (int v = 0; v < volumeTitles.size(); ++v) {
            const int vol = 11 + v;
            // The first argument fills both places marked %1: volume 11 gets the DID 11 and the
            // AJH A11.
            changePackage(package, QStringLiteral("INSERT INTO D_VOL1 (DID, PID, STATUS, AJTM, AJH) VALUES (%1, 5, 0, '%2', 'A%1')")
                                       .arg(vol).arg(volumeTitles[v]));
            for (int f = 0; f < 3; ++f, ++file)
                changePackage(package, QStringLiteral("INSERT INTO D_FILE1 (DID, PID, STATUS, TM, ND) VALUES (%1, %2, 0, 'F%1', '2020')")
                                           .arg(file).arg(vol));
        }
        // A deleted volume and a deleted file stay behind.
        changePackage(package, QStringLiteral("INSERT INTO D_VOL1 (DID, PID, STATUS, AJTM) VALUES (19, 5, 1, '删')"));
        // File 199 hangs under the living volume 11, so only its STATUS of 1 can keep it out of
        // the copy.
        changePackage(package, QStringLiteral("INSERT INTO D_FILE1 (DID, PID, STATUS, TM) VALUES (199, 11, 1, '删')"));
    }

    // Has to be set before onDataPage is called, which opens whatever path it holds.
    QString package;
    std::unique_ptr<ArchiveGrid> grid;
};

// The Ids sets map DID and PID as well, the Bare sets just the title. Both must give the same
// result, because the copy assigns number and parent itself: a mapped DID of 5 must not arrive as
// 5.
const Mapping kProjectIds{{"DID", "DID"}, {"PID", "PID"}, {"XMMC", "XMMC"}};
const Mapping kProjectBare{{"XMMC", "XMMC"}};
const Mapping kVolumeIds{{"DID", "DID"}, {"PID", "PID"}, {"AJTM", "AJTM"}};
const Mapping kVolumeBare{{"AJTM", "AJTM"}};
const Mapping kFileIds{{"DID", "DID"}, {"PID", "PID"}, {"TM", "TM"}};
const Mapping kFileBare{{"TM", "TM"}};

}  // namespace

TEST_P(TransferCopy, DepthFirstWithNewNumbersAndParentsWhateverTheMapping)
{
    struct Case {
        bool ids;
        bool disc;
    };
    // The combination with mapped numbers and no disc rule has to stay first, since the check for
    // numbers starting at 1 holds for that round alone.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "ids " << c.ids << " disc " << c.disc);
        writeProjectPackage();
        auto w = onDataPage(QStringLiteral("1"), c.ids ? kProjectIds : kProjectBare, c.ids ? kVolumeIds : kVolumeBare,
                            c.ids ? kFileIds : kFileBare, c.disc);
        w->importRows(true, {});
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入成功！")});
        // Numbers never go back below those a table handed out (the loop reuses the tables).
        const QStringList p = rowsOf(QStringLiteral("D_PRJ1"), QStringLiteral("XMMC"));
        const QStringList v = rowsOf(QStringLiteral("D_VOL1"), QStringLiteral("AJTM"));
        const QStringList f = rowsOf(QStringLiteral("D_FILE1"), QStringLiteral("TM"));
        ASSERT_EQ(p.size(), 1);
        ASSERT_EQ(v.size(), 2);
        ASSERT_EQ(f.size(), 6);
        // Takes the number in front of the first colon, so 12:-1:楼 gives 12.
        const auto did = [](const QString& row) { return row.section(':', 0, 0).toLongLong(); };
        // The first number of each table is the base from which the expected rows are computed, so
        // later rounds pass whatever number they start at.
        const qint64 p0 = did(p[0]), v0 = did(v[0]), f0 = did(f[0]);
        if (c.ids && !c.disc) {
            EXPECT_EQ(p0, 1);  // the first run, into empty tables
            EXPECT_EQ(v0, 1);
            EXPECT_EQ(f0, 1);
        }
        EXPECT_EQ(p, QStringList{QStringLiteral("%1:-1:楼").arg(p0)});
        EXPECT_EQ(v, (QStringList{QStringLiteral("%1:%2:卷一").arg(v0).arg(p0), QStringLiteral("%1:%2:卷二").arg(v0 + 1).arg(p0)}));
        QStringList files;
        // With f0 and v0 both 1, i = 4 gives 5:2:F104, the fifth file under the second volume. The
        // unbroken numbering shows depth-first order: the files of 卷一 are numbered before those of
        // 卷二.
        for (int i = 0; i < 6; ++i)
            files << QStringLiteral("%1:%2:F%3").arg(f0 + i).arg(v0 + i / 3).arg(100 + i);
        EXPECT_EQ(f, files);
        // The wizard goes before the next round replaces the grid it points to.
        w.reset();
    }
}

TEST_P(TransferCopy, NumbersFollowTheLargestAndOnlyMarkedTopRowsAreTaken)
{
    package = writePackage();
    // Added after the package was written, so it exists in the target only. Its 41 becomes the
    // largest number there, and the copied rows must continue with 42.
    run(QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS, TM) VALUES (41, -1, 0, '旧')"));
    auto w = onDataPage(QStringLiteral("2"), {}, {}, kFileBare);
    // Marks are grid positions counted from 0. Positions 1 and 2 are the second and third row, 总结
    // and 工作计划.
    grid->Marks().markRange(1, 2);
    // False restricts the import to marked rows; the cases that pass true mark nothing and still
    // get the whole grid.
    w->importRows(false, {});
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入成功！")});
    QStringList rows = rowsOf(QStringLiteral("D_FILE2"), QStringLiteral("TM"));
    // The table holds older rows of the fixture as well, so only the last three are compared.
    EXPECT_EQ(rows.mid(rows.size() - 3), (QStringList{"41:-1:旧", "42:-1:总结", "43:-1:工作计划"}));
}

// A progress box whose every step lets another client append a row to the same table.
class OtherClientProgress : public SilentProgress {
public:
    std::function<void()> step;
    bool update(int position) override
    {
        // Runs before the base class counts the step, so the foreign insert lands in the middle of
        // a running copy. The answer of the base is passed on unchanged, which leaves the copy's
        // own course alone.
        if (step)
            step();
        return SilentProgress::update(position);
    }
};

TEST_P(TransferCopy, AnotherClientAppendingMeanwhileTakesOtherNumbers)
{
    package = writePackage();
    Database other;
    // A second connection to the same database acts as the other client, so its inserts go through
    // a session the copy knows nothing about.
    ASSERT_TRUE(other.open(db().target())) << qPrintable(other.lastError());
    auto w = onDataPage(QStringLiteral("2"), {}, {}, kFileBare);
    grid->Marks().markAll(5);
    OtherClientProgress progress;
    int appended = 0;
    progress.step = [&] {
        // The callback inserts with the number it is handed and reports whether that worked. A
        // result above 0 is counted as an appended row.
        const int did = InsertNumberedRow(other, QStringLiteral("D_FILE2"), [&](int n) {
            return other.exec(QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS, TM) VALUES (?, -1, 0, '他')"), {n});
        });
        if (did > 0)
            ++appended;
    };
    const TransferCopyOutcome outcome = RunTransferCopy(*w, *grid, false, progress);
    EXPECT_EQ(outcome.written, 5);
    // One progress step per copied row, so five rows give the other client five chances to append.
    EXPECT_EQ(appended, 5);
    // Seven rows were there before, five come from the copy and five from the other client: 7 + 5
    // + 5 = 17.
    EXPECT_EQ(count(QStringLiteral("D_FILE2")), 17);
    // As many distinct numbers as rows means that no number was given out twice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT DID) FROM D_FILE2")).toInt(), 17);
    other.close();
}

TEST_P(TransferCopy, FailuresAreAbsorbedByTheirLevel)
{
    // The second volume collides with a title the target holds: it and the volumes after it are
    // skipped, the first volume keeps its files; a file that collides is skipped, the next copied.
    writeProjectPackage({"卷一", "重", "卷三"});
    run(QStringLiteral("DELETE FROM D_VOL1"));
    run(QStringLiteral("DELETE FROM D_FILE1"));
    // The unique indexes turn a repeated title into a failing insert. They are made after the
    // package was written and concern the target alone.
    run(QStringLiteral("CREATE UNIQUE INDEX vol1_title ON D_VOL1 (AJTM)"));
    run(QStringLiteral("CREATE UNIQUE INDEX file1_title ON D_FILE1 (TM)"));
    // Blocks the second volume by its title, and its number 7 makes the first copied volume number
    // 8.
    run(QStringLiteral("INSERT INTO D_VOL1 (DID, PID, STATUS, AJTM) VALUES (7, -1, 0, '重')"));
    // Blocks the middle file of the first volume, so that there is a file to copy both before and
    // after the failure.
    run(QStringLiteral("INSERT INTO D_FILE1 (DID, PID, STATUS, TM) VALUES (9, -1, 0, 'F101')"));
    auto w = onDataPage(QStringLiteral("1"), kProjectBare, kVolumeBare, kFileBare);
    w->importRows(true, {});
    // The figure is not the number of records missing from the target. Two volumes with three
    // files each and the file F101 stay behind, nine records in all, and the message speaks of 2.
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入完成，2条记录未能导入！")});
    EXPECT_EQ(rowsOf(QStringLiteral("D_PRJ1"), QStringLiteral("XMMC")), QStringList{QStringLiteral("1:-1:楼")});
    QStringList vols = rowsOf(QStringLiteral("D_VOL1"), QStringLiteral("AJTM"));
    // 卷三 has no title conflict of its own; it is absent because the failure of 重 ends the volumes
    // of that project.
    EXPECT_EQ(vols, (QStringList{"7:-1:重", "8:1:卷一"}));
    QStringList files = rowsOf(QStringLiteral("D_FILE1"), QStringLiteral("TM"));
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], QStringLiteral("9:-1:F101"));
    // Only parent and title are compared, so the test does not depend on which number a file gets
    // around the failed insert.
    EXPECT_TRUE(files[1].endsWith(QStringLiteral(":8:F100"))) << qPrintable(files.join(' '));
    EXPECT_TRUE(files[2].endsWith(QStringLiteral(":8:F102"))) << qPrintable(files.join(' '));
}

TEST_P(TransferCopy, OneOfThreeTopVolumesSelectedComesWithItsFiles)
{
    // Without a project level the volumes become the top rows. This is set before the package is
    // written, so that both sides agree; differing levels are refused on the first page.
    run(QStringLiteral("UPDATE S_DALX SET HASPRJ = 0 WHERE CODE = 1"));
    writeProjectPackage({"卷一", "卷二", "卷三"});
    run(QStringLiteral("DELETE FROM D_VOL1"));
    run(QStringLiteral("DELETE FROM D_FILE1"));
    auto w = onDataPage(QStringLiteral("1"), {}, kVolumeBare, kFileBare);
    // The package has four volumes, but number 19 has STATUS 1 and is not listed.
    ASSERT_EQ(grid->Adq().recordCount(), 3);
    grid->Marks().markRange(1, 1);
    // The key is read from the grid, so the test makes no assumption about the order in which the
    // volumes are shown. The expected title and files follow from it.
    const qlonglong chosen = grid->Adq().keyAt(1);
    w->importRows(false, {});
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入成功！")});
    // Volume numbers start at 11, so the key 12 gives index 1 and the title 卷二.
    const QString title = QStringList{"卷一", "卷二", "卷三"}[int(chosen - 11)];
    // In the package the volume has the parent 5. As a top row of this import it gets -1 instead.
    EXPECT_EQ(rowsOf(QStringLiteral("D_VOL1"), QStringLiteral("AJTM")), QStringList{QStringLiteral("1:-1:") + title});
    // Each volume has three files counted from 100: the key 12 gives 103, so F103 to F105 are
    // expected.
    const int first = 100 + 3 * int(chosen - 11);
    EXPECT_EQ(rowsOf(QStringLiteral("D_FILE1"), QStringLiteral("TM")),
              (QStringList{QStringLiteral("1:1:F%1").arg(first), QStringLiteral("2:1:F%1").arg(first + 1),
                           QStringLiteral("3:1:F%1").arg(first + 2)}));
}

TEST_P(TransferCopy, CancelUndoesTheRecordInProgressOnly)
{
    // Two projects of one volume and three files each; the stop comes inside the second.
    run(QStringLiteral("DELETE FROM D_PRJ1"));
    package = writePackage();
    changePackage(package, QStringLiteral("DELETE FROM D_PRJ1"));
    // The second round makes project 2, volume 12 and files 200 to 202, so each title names its
    // origin.
    for (int p = 1; p <= 2; ++p) {
        changePackage(package, QStringLiteral("INSERT INTO D_PRJ1 (DID, PID, STATUS, XMMC) VALUES (%1, -1, 0, 'P%1')").arg(p));
        changePackage(package, QStringLiteral("INSERT INTO D_VOL1 (DID, PID, STATUS, AJTM) VALUES (%1, %2, 0, 'V%1')").arg(10 + p).arg(p));
        for (int f = 0; f < 3; ++f)
            changePackage(package, QStringLiteral("INSERT INTO D_FILE1 (DID, PID, STATUS, TM) VALUES (%1, %2, 0, 'F%1')")
                                       .arg(100 * p + f).arg(10 + p));
    }
    run(QStringLiteral("DELETE FROM D_VOL1"));
    run(QStringLiteral("DELETE FROM D_FILE1"));
    auto w = onDataPage(QStringLiteral("1"), kProjectBare, kVolumeBare, kFileBare);
    SilentProgress* box = nullptr;
    w->importRows(true, [&box] {
        auto p = std::make_unique<SilentProgress>();
        // Steps are counted per record: project 1, its volume and its three files take steps 1 to
        // 5, project 2 is step 6 and its volume step 7. By then project 2 has been reached
        // already, which gives the cancel something to undo.
        p->cancelAt(7);  // the second project's volume
        box = p.get();
        return p;
    });
    // The message reports failure although the first project with its volume and files stays in
    // the target.
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("导入数据失败！")});
    EXPECT_EQ(rowsOf(QStringLiteral("D_PRJ1"), QStringLiteral("XMMC")), QStringList{QStringLiteral("1:-1:P1")});
    EXPECT_EQ(rowsOf(QStringLiteral("D_VOL1"), QStringLiteral("AJTM")), QStringList{QStringLiteral("1:1:V11")});
    EXPECT_EQ(rowsOf(QStringLiteral("D_FILE1"), QStringLiteral("TM")), (QStringList{"1:1:F100", "2:1:F101", "3:1:F102"}));
}

TEST_P(TransferCopy, ProjectsWithoutVolumesBringTheirFiles)
{
    package = writePackage();
    // The PID of these files names a project directly, as type 4 has no volumes between them. File
    // 10 is deleted and must not arrive.
    changePackage(package, QStringLiteral("INSERT INTO D_FILE4 (DID, PID, STATUS, TM) VALUES (7, 1, 0, '桥一'), (8, 1, 0, '桥二'), "
                                          "(9, 2, 0, '路一'), (10, 1, 1, '删')"));
    run(QStringLiteral("DELETE FROM D_PRJ4"));
    auto w = onDataPage(QStringLiteral("4"), kProjectBare, {}, kFileBare);
    w->importRows(true, {});
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入成功！")});
    EXPECT_EQ(rowsOf(QStringLiteral("D_PRJ4"), QStringLiteral("XMMC")), (QStringList{"1:-1:桥", "2:-1:路"}));
    // Numbers run on across projects: the two files of 桥 take 1 and 2, then the one of 路 takes 3
    // with the new project number 2 as its parent.
    EXPECT_EQ(rowsOf(QStringLiteral("D_FILE4"), QStringLiteral("TM")), (QStringList{"1:1:桥一", "2:1:桥二", "3:2:路一"}));
}

TEST_P(TransferCopy, ElectronicFilesFromTheDiscFolderAfterTheRecord)
{
    // The package as a disc set lays it out: DISK1/mdb/data.mdb, DISK1/file/2/…, and DISK2 beside.
    const QString set = QDir(out.path()).filePath(QStringLiteral("set"));
    const QString disc1 = set + QStringLiteral("/DISK1");
    QDir().mkpath(disc1 + QStringLiteral("/mdb"));
    QDir().mkpath(disc1 + QStringLiteral("/file/2"));
    QDir().mkpath(set + QStringLiteral("/DISK2/file/2"));
    package = disc1 + QStringLiteral("/mdb/data.mdb");
    // The package must lie in a folder named mdb, because the root of the electronic files is
    // derived from that folder.
    ASSERT_TRUE(QFile::copy(writePackage(), package));
    // The lambda returns nothing, which allows ASSERT inside it; a failure there leaves the lambda
    // and not the test.
    const auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    touch(disc1 + QStringLiteral("/file/2/17.pdf"));
    // This file exists on the disc, so its absence from the request can only come from STATUS 1 on
    // its row.
    touch(disc1 + QStringLiteral("/file/2/19.pdf"));
    touch(set + QStringLiteral("/DISK2/file/2/22.pdf"));
    changePackage(package, QStringLiteral("DELETE FROM D_FILE2"));
    changePackage(package, QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS, TM) VALUES (21, -1, 0, '有文件'), (23, -1, 0, '别盘')"));
    changePackage(package, QStringLiteral("CREATE TABLE E_File2 (DID int, PID int, EXT varchar(10), TITLE varchar(50), STATUS int, PZM varchar(20))"));
    // Five rows for two records: 18 has no file on the disc, 19 is deleted, 20 has an extension
    // that could lead out of the folder, and 22 lies on the other disc.
    changePackage(package, QStringLiteral("INSERT INTO E_File2 VALUES (17, 21, 'pdf', ' 正文 ', 0, 'DISK1'), (18, 21, 'tif', '附件', 0, 'DISK1'), "
                                          "(19, 21, 'pdf', '删', 1, 'DISK1'), (20, 21, '../x', '出', 0, 'DISK1'), "
                                          "(22, 23, 'pdf', '二盘', 0, 'DISK2')"));
    // The copy sets ATTACHED on records that got files, and the target table has no such column
    // until now.
    run(QStringLiteral("ALTER TABLE D_FILE2 ADD ATTACHED int"));
    auto w = onDataPage(QStringLiteral("2"), {}, {}, kFileBare);
    ASSERT_EQ(grid->Adq().recordCount(), 2);
    grid->Marks().markAll(2);
    QList<AttachRequest> asked;
    SilentProgress progress;
    // The last argument takes the place of the upload. It notes each request and answers true, so
    // the test sees what would be attached without storing anything.
    const TransferCopyOutcome outcome = RunTransferCopy(
        *w, *grid, false, progress, {}, [&asked](Session&, const AttachRequest& r, UploadProgress&) {
            asked << r;
            return true;
        });
    EXPECT_EQ(outcome.written, 2);
    // One request per record, not per file: 21 brings two files in a single request.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].libCode, QStringLiteral("2"));
    EXPECT_EQ(asked[0].configName, QStringLiteral("主库"));
    EXPECT_TRUE(asked[0].writeLog);
    const QString files1 = QDir::cleanPath(disc1 + QStringLiteral("/file/2/"));
    // The list goes in threes: new record number, path, title. Record 21 became 8 because the
    // table already held seven rows. 18.tif is passed on although it does not exist, while 19 and
    // 20 are left out.
    EXPECT_EQ(asked[0].list, (QStringList{"8", files1 + "/17.pdf", "正文", "8", files1 + "/18.tif", "附件"}));
    // The PZM value DISK2 leads to the folder beside the package's own disc.
    EXPECT_EQ(asked[1].list, (QStringList{"9", QDir::cleanPath(set + "/DISK2/file/2/22.pdf"), "二盘"}));
    // The first seven rows are the older ones; both new records must carry 1.
    EXPECT_EQ(rowsOf(QStringLiteral("D_FILE2"), QStringLiteral("ATTACHED")).mid(7), (QStringList{"8:-1:1", "9:-1:1"}));
}

PELOR_BOTH_BACKENDS(TransferCopy);

// Where a package's electronic files are looked for.
TEST(TransferEFilePaths, RootAndFileRules)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    struct RootCase {
        const char* db;
        const char* root;  // relative to the folder; empty: none
    };
    // The folder holding the database has to be called mdb, in upper or lower case, and its parent
    // is the root. A name that merely begins so, like mdbs further up, does not count, and a
    // folder called pack gives no root.
    for (const RootCase& c : {RootCase{"p/DISK1/mdb/data.mdb", "p/DISK1"}, RootCase{"p/MDB/data.mdb", "p"},
                              RootCase{"mdbs/DISK1/mdb/data.mdb", "mdbs/DISK1"}, RootCase{"p/pack/data.mdb", ""}}) {
        SCOPED_TRACE(c.db);
        const QString root = PackageFileRoot(t + QLatin1Char('/') + QLatin1String(c.db));
        EXPECT_EQ(root, *c.root ? QDir::cleanPath(t + QLatin1Char('/') + QLatin1String(c.root)) : QString());
    }
    // The file folder in upper case; the sibling disc holds file 5 only.
    QDir().mkpath(t + QStringLiteral("/set/DISK1/FILE/3"));
    // The folders and files differ in case on purpose: the lookup has to find 4.PDF in FILE when
    // asked for 4 and pdf.
    QDir().mkpath(t + QStringLiteral("/set/DISK2/file/3"));
    QFile(t + QStringLiteral("/set/DISK1/FILE/3/4.PDF")).open(QIODevice::WriteOnly);
    QFile(t + QStringLiteral("/set/DISK2/file/3/5.pdf")).open(QIODevice::WriteOnly);
    const QString root = t + QStringLiteral("/set/DISK1");
    struct FileCase {
        const char* did;
        const char* ext;
        const char* pzm;
        const char* path;  // relative to set; empty: passed over
    };
    // The number is trimmed and must consist of digits, so 5 with blanks passes and 1x does not.
    // An extension with a slash or with eleven letters is refused. A PZM that is not a plain
    // folder name, such as ../DISK2, is ignored and the package's own disc is used.
    const FileCase cases[] = {
        {"4", "pdf", "DISK1", "DISK1/FILE/3/4.PDF"},  // names matched without regard to case
        {" 5 ", "pdf", "disk2", "DISK2/file/3/5.pdf"},
        {"6", "pdf", "DISK2", "DISK1/FILE/3/6.pdf"},  // not on the other disc: its own path, missing
        {"7", "../x", "DISK1", ""},
        {"7", "p/df", "", ""},
        {"1x", "pdf", "", ""},
        {"8", "abcdefghijk", "", ""},
        {"9", "pdf", "../DISK2", "DISK1/FILE/3/9.pdf"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.did + std::string(".") + c.ext);
        const QString path = PackageEFilePath(root, QStringLiteral("3"), QLatin1String(c.did), QLatin1String(c.ext), QLatin1String(c.pzm));
        EXPECT_EQ(path, *c.path ? QDir::cleanPath(t + QStringLiteral("/set/") + QLatin1String(c.path)) : QString());
    }
}

// The field rule of both wizards as one table.
TEST(TransferFieldRule, BothWizards)
{
    const QDateTime now(QDate(2026, 5, 4), QTime(10, 30));
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5));
    // As the cases show, the values are in order: the ATTR to write, whether the user replaces
    // creator data, user code, department, target fonds and time.
    TransferStamp unchanged{1, false, {}, {}, QStringLiteral("12"), now};
    TransferStamp user{0, true, QStringLiteral("WANG"), QStringLiteral("1_2"), QStringLiteral("12"), now};
    // The source values differ from the fixed ones and some are padded, so a result tells whether
    // it was copied, trimmed or replaced.
    const QVariantMap source{{"DID", 77}, {"PID", 5}, {"STATUS", 1}, {"EDITOR", "ZHAO"}, {"EDITTIME", old},
                             {"CREATOR", " LI "}, {"CREATETIME", old}, {"BMID", " 9_1 "}, {"QZH", " 3 "},
                             {"ATTR", 0}, {"ATTREX", 1}, {"TM", " 题 "}};
    const QList<TransferMappedField> all{{"DID", "DID"}, {"PID", "PID"}, {"STATUS", "STATUS"}, {"EDITOR", "EDITOR"},
                                         {"EDITTIME", "EDITTIME"}, {"CREATOR", "CREATOR"}, {"CREATETIME", "CREATETIME"},
                                         {"BMID", "BMID"}, {"QZH", "QZH"}, {"ATTR", "ATTR"}, {"ATTREX", "ATTREX"},
                                         {"TM", "BT"}};
    // TM feeds two targets, one of them QZH. This separates the rules: stand-alone keeps the
    // mapped title in QZH, while the disc rule writes the target fonds 12 over it.
    const QList<TransferMappedField> titleOnly{{"TM", "TM"}, {"TM", "QZH"}};
    struct Case {
        const char* name;
        TransferFieldRule rule;
        TransferLevel level;
        const QList<TransferMappedField>* mapping;
        const TransferStamp* stamp;
        QVariantMap expected;  // the fields checked; an absent field: not written
        QStringList absent;
    };
    const auto S = TransferFieldRule::Standalone;
    const auto D = TransferFieldRule::Disc;
    const QVariant null;
    // Under the stand-alone rule an unchanged project keeps its own QZH 3 and a file gets 12,
    // while the disc rule writes 12 for the project too. Fixed values such as STATUS are written
    // by the stand-alone rule only when mapped, by the disc rule in any case.
    const Case cases[] = {
        {"stand-alone project, unchanged", S, TransferLevel::Project, &all, &unchanged,
         {{"DID", 42}, {"PID", -1}, {"STATUS", 0}, {"EDITOR", null}, {"EDITTIME", null}, {"CREATOR", "LI"},
          {"CREATETIME", old}, {"BMID", "9_1"}, {"QZH", "3"}, {"ATTR", 1}, {"ATTREX", 0}, {"BT", "题"}},
         {}},
        {"stand-alone project, user mode", S, TransferLevel::Project, &all, &user,
         {{"CREATOR", "WANG"}, {"CREATETIME", now}, {"BMID", "1_2"}, {"QZH", "12"}, {"ATTR", 0}},
         {}},
        {"stand-alone file, unchanged", S, TransferLevel::File, &all, &unchanged, {{"PID", 8}, {"QZH", "12"}}, {}},
        {"stand-alone, fixed values only mapped", S, TransferLevel::File, &titleOnly, &unchanged,
         {{"DID", 42}, {"PID", 8}, {"TM", "题"}, {"QZH", "题"}},
         {"STATUS", "ATTR", "ATTREX", "EDITOR"}},
        {"disc project, unchanged", D, TransferLevel::Project, &all, &unchanged,
         {{"DID", 42}, {"PID", -1}, {"STATUS", 0}, {"CREATOR", "LI"}, {"QZH", "12"}, {"ATTR", 1}, {"BT", "题"}},
         {}},
        {"disc project, user mode", D, TransferLevel::Project, &all, &user,
         {{"CREATOR", "WANG"}, {"CREATETIME", now}, {"QZH", "12"}},
         {}},
        {"disc, fixed values without mapping", D, TransferLevel::Volume, &titleOnly, &unchanged,
         {{"DID", 42}, {"PID", 8}, {"STATUS", 0}, {"ATTREX", 0}, {"ATTR", 1}, {"EDITOR", null}, {"QZH", "12"}, {"TM", "题"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 42 is the new number and 8 the parent. Projects are expected with the parent -1 all the
        // same.
        const auto values = TransferFieldValues(c.rule, c.level, *c.mapping, source, 42, 8, *c.stamp);
        QVariantMap got;
        // Inserting into a map replaces an earlier entry, so if a field came twice the later value
        // would be the one compared.
        for (const auto& p : values)
            got.insert(p.first, p.second);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            ASSERT_TRUE(got.contains(it.key())) << qPrintable(it.key());
            const QVariant v = got.value(it.key());
            // A null here means that the field is written as null. A field that is not written at
            // all belongs in the absent list.
            if (it.value().isNull())
                EXPECT_TRUE(v.isNull()) << qPrintable(it.key());
            else
                EXPECT_EQ(v.toString(), it.value().toString()) << qPrintable(it.key());
        }
        for (const QString& a : c.absent)
            EXPECT_FALSE(got.contains(a)) << qPrintable(a);
    }
}

}  // namespace pelor::test
