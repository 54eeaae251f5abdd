// SPDX-License-Identifier: GPL-3.0-or-later
// 加入 through the registration's interface with a real archive data grid: the preconditions,
// duplicates, filed and retained copies, the copies out, the copy kind and the master copy, an
// expired reservation, and the rows it appends.
#include "loan_fixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/IniFile.h"
#include "use/borrow/AddToBorrowList.h"
#include "use/borrow/BorrowSettings.h"
#include "use/borrow/CopyAvailability.h"

#include <QDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Each refusal is compared with the whole text, so these literals must match the program's wording
// to the character. This one answers a volume that is listed already or has a file listed; the
// next answers a file that is listed already or lies in a listed volume.
const QString kVolumeMsg = QStringLiteral("借阅列表中已存在此案卷或者此案卷内的文件!");
const QString kFileMsg = QStringLiteral("借阅列表中已存在此文件或者包含此文件的案卷!");
const QString kFewMsg = QStringLiteral("该案卷文件归档份数小于 1 份,借阅操作中止.");
// The break inside the text is \n followed by \r, in that order, and an exact comparison fails if
// the two are swapped.
const QString kKeptMsg = QStringLiteral(
    "该案卷文件现存数量已经到达默认保留份数,无法进行借阅,\n\r若需要修改保留份数,请进入\"借阅设定\"模块进行设置。");
const QString kMasterMsg = QStringLiteral("该正本文件已经借出，请选择副本文件.");

// Stands in for the form: every question AddToBorrowList puts to the registration is answered from
// a plain field, which a test sets before the run. The grid is a real one over the test database.
class Registration : public BorrowRegistration {
public:
    explicit Registration(Session& s) : grid(s) {}
    // A null pointer means that no node is chosen. The reservation tests run that way too, so a
    // node is required only outside the reservation view.
    const TJYRec* ChosenNode() const override { return hasNode ? &node : nullptr; }
    QString ChosenCaption() const override { return caption; }
    ArchiveGrid& Grid() override { return grid; }
    int ReservationView() const override { return view; }
    BorrowList& List() override { return list; }
    // Notes each question as "type level left total", for example "5 file 2 3", and answers with
    // the kind set by the test. An empty optional stands for 取消.
    std::optional<QString> ChooseCopyKind(int typeCode, bool volume, int left, int total) override
    {
        asked << QStringList{QString::number(typeCode), volume ? "volume" : "file", QString::number(left),
                             QString::number(total)}.join(QLatin1Char(' '));
        return kind;
    }

    ArchiveGrid grid;
    TJYRec node;
    bool hasNode = true;
    QString caption = QStringLiteral("文件");
    int view = 0;
    BorrowList list;
    std::optional<QString> kind = QStringLiteral("正本");
    QStringList asked;
};

// Holds one registration per test and the helpers that put it into a given state. A test usually
// calls show() or openGrid(), then add(), and then looks at the list, the prompts and the
// questions asked.
class AddToList : public LoanDb {
protected:
    void SetUp() override
    {
        LoanDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        reg = std::make_unique<Registration>(s());
        // Retained copies 0: no record is held back unless a test says so.
        setSetting(3, "MRBLFS", "0");
        setSetting(5, "MRBLFS", "0");
    }

    // The grid over the level's table of type c with the rows marked (0-based, in DID order).
    void show(int typeCode, bool volume, std::initializer_list<int> marked, int kind = -1)
    {
        // With no kind given, a volume gets 1 and a file 2. A grouping node passes 3 itself, while
        // the fourth value and the caption still tell the level.
        reg->node = TJYRec{1, typeCode, kind >= 0 ? kind : (volume ? 1 : 2), volume ? 1 : 0, 0, {}};
        reg->caption = volume ? QStringLiteral("案卷") : QStringLiteral("文件");
        reg->view = 0;
        openGrid((volume ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE")) + QString::number(typeCode), marked);
    }
    // Opens either an archive table, limited to STATUS=0, or S_BORROW, limited to the rows with
    // ISYY=1. The marks are row indexes into the loaded data, so they are set after LoadData.
    void openGrid(const QString& table, std::initializer_list<int> marked)
    {
        ArchiveGrid& g = reg->grid;
        g.SetCon(&db());
        g.Auser = QStringLiteral("ROOT");
        ASSERT_TRUE(g.SetTbname(table));
        g.Isda = table != QLatin1String("S_BORROW");
        g.Alimit = g.Isda ? QStringLiteral("STATUS=0") : QString();
        g.Awhere = g.Isda ? QString() : QStringLiteral("ISYY=1");
        ASSERT_TRUE(g.LoadData());
        for (int r : marked)
            g.Marks().mark(r);
    }
    // Clears the prompts first, so that the expectations after it see the boxes of this run alone.
    // The list is kept, which lets a test build it up over several runs.
    int add()
    {
        prompter.clear();
        return AddToBorrowList(s(), *reg);
    }
    // Gives level and DID in list order, for example "文件1". An empty list still reports one blank
    // row, so without the isEmpty test the result would hold an empty string.
    QStringList dids() const
    {
        QStringList out;
        if (reg->list.isEmpty())
            return out;
        for (int i = 0; i < reg->list.rowCount(); ++i)
            out << reg->list.row(i)[kLevelText] + reg->list.row(i)[kRecordDid];
        return out;
    }
    // Turns the copy kind question on in the program's ini file. The last assertion proves that
    // the setting is read back, so a test cannot pass merely because the question stayed off.
    void askCopyKind()
    {
        IniFile ini(QDir(s().programDir).filePath(QStringLiteral("设置.ini")));
        ini.setValue(QStringLiteral("显示借阅提示信息"), QStringLiteral("显示借阅提示信息"), QStringLiteral("有效"));
        ASSERT_TRUE(ini.save());
        ASSERT_TRUE(CopyKindAsked(s())) << ini.text().toStdString() << " " << s().programDir.toStdString();
    }
    // A master copy lent to u2 with no return time, so it counts as out. PID is the lent record
    // and DID the row's own number; callers add dates or ISYY to make a reservation of it.
    QVariantMap loan(int did, int pid, int lib, const QString& level)
    {
        return {{"DID", did}, {"PID", pid}, {"LIBCODE", lib}, {"VOLORFILE", level}, {"JYRDM", "u2"}, {"WBX", "正本"}};
    }

    std::unique_ptr<Registration> reg;
};

}  // namespace

TEST_P(AddToList, ThePreconditionsWarnAndAddNothing)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        QString message;
    };
    // The order matters for "no rows": it does not call show(), but reloads the grid that the case
    // before it closed, and relies on the table, node and caption left there. The limit DID<0 then
    // leaves nothing to load.
    const Case cases[] = {
        {"no node", [&] { show(3, false, {0}); reg->hasNode = false; }, "请选择一种档案类型."},
        {"a node without caption", [&] { show(3, false, {0}); reg->caption.clear(); }, "请选择档案数据."},
        {"the grid closed", [&] { show(3, false, {0}); reg->grid.CloseData(); }, "请选择数据."},
        {"no rows", [&] { reg->grid.Alimit = "STATUS=0 AND DID<0"; ASSERT_TRUE(reg->grid.LoadData()); }, "无可供选择的数据."},
        {"nothing marked", [&] { show(3, false, {}); }, "请选择数据."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case takes the node away and show() does not bring it back, so it is restored
        // here for every case.
        reg->hasNode = true;
        c.setUp();
        EXPECT_EQ(add(), 0);
        // This one is fatal because the next lines read the first box, which does not exist if
        // nothing was shown.
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, c.message);
        EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
        EXPECT_TRUE(reg->list.isEmpty());
    }
}

TEST_P(AddToList, TheRowCarriesAllThirteenValues)
{
    // Two runs at different levels and types share one list, so the serial goes on from 1 to 2
    // instead of starting again.
    show(3, true, {0});
    EXPECT_EQ(add(), 1);
    show(5, false, {0});
    EXPECT_EQ(add(), 1);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join(" / ").toStdString();
    ASSERT_EQ(reg->list.rowCount(), 2);
    // The tenth value is 1 for volume 1 itself, but -1 for the file of type 5, which has no
    // volume.
    const BorrowRow volume{"1", "文书档案", "案卷", "001-WS-1", "卷一", "正本", "案卷", "1", "3", "1", "序号", "001", "永久"};
    const BorrowRow file{"2", "照片档案", "文件", "001-ZP-1", "照片一", "正本", "文件", "1", "5", "-1", "序号", "001", "永久"};
    EXPECT_EQ(reg->list.row(0), volume);
    EXPECT_EQ(reg->list.row(1), file);
}

TEST_P(AddToList, FiledAndRetainedCopiesDecide)
{
    struct Case {
        const char* what;
        // The null needs a typed QVariant, so that the same statement can bind both it and the
        // numbers.
        QVariant gdfs;
        QString kept;  // empty: no MRBLFS row
        bool added;
        QString message;
    };
    // With nothing lent, a record is refused when its filed copies equal the retained ones: 3
    // against 3, or 1 against the default of 1. Two against the default passes, and so does 1
    // against 3. NULL and 0 filed copies stop earlier with their own message.
    const Case cases[] = {
        {"GDFS NULL", QVariant(QMetaType(QMetaType::Int)), "0", false, kFewMsg},
        {"GDFS 0", 0, "0", false, kFewMsg},
        {"GDFS 1, MRBLFS missing", 1, "", false, kKeptMsg},
        {"GDFS 2, MRBLFS missing", 2, "", true, {}},
        {"GDFS 1, MRBLFS 3", 1, "3", true, {}},
        {"GDFS 3, MRBLFS 3", 3, "3", false, kKeptMsg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("UPDATE D_FILE5 SET GDFS=? WHERE DID=1", {c.gdfs});
        // SetUp has written a "0" for this type, so the row must go before a case can count as
        // missing it.
        run("DELETE FROM D_PATHCONFIG5 WHERE PATHNAME='MRBLFS'");
        if (!c.kept.isEmpty())
            setSetting(5, "MRBLFS", c.kept);
        // Without this, a file added by an earlier case would be refused as a duplicate before the
        // numbers of the present case could show.
        reg->list.clear();
        show(5, false, {0});
        EXPECT_EQ(add(), c.added ? 1 : 0);
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // A missing retained-copies row is written once, with "1".
        EXPECT_EQ(count("D_PATHCONFIG5", "PATHNAME='MRBLFS'"), 1);
        if (c.kept.isEmpty()) {
            EXPECT_EQ(ReadBorrowSetting(s(), 5, "MRBLFS"), "1");
            // The second run only has to find the row written by the first. Its result is not
            // checked, since after "GDFS 2" the file is already listed and is refused as a
            // duplicate.
            show(5, false, {0});
            add();
            EXPECT_EQ(count("D_PATHCONFIG5", "PATHNAME='MRBLFS'"), 1);
        }
    }
}

TEST_P(AddToList, AVolumeAndItsFilesExcludeEachOther)
{
    show(3, true, {0});
    ASSERT_EQ(add(), 1);
    // File 1 lies in volume 1, which is listed, so the file is refused even though it has no row
    // of its own.
    show(3, false, {0});
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{kFileMsg});

    reg->list.clear();
    show(3, false, {0});
    ASSERT_EQ(add(), 1);
    show(3, true, {0});
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{kVolumeMsg});
    // The same file again; another volume passes.
    show(3, false, {0});
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{kFileMsg});
    // Volume 2 passes while a file of volume 1 is listed: the exclusion looks at the volume
    // concerned and not at the type.
    show(3, true, {1});
    EXPECT_EQ(add(), 1);

    reg->list.clear();
    // Two files of the same volume do not exclude each other; only the volume as a whole stands
    // against them.
    show(3, false, {0, 1});
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(dids(), (QStringList{"文件1", "文件2"}));
}

TEST_P(AddToList, ARefusalEndsTheRunKeepingTheRowsBefore)
{
    // Files 4 and 5 give the run something to reach after the refused row, so that carrying on
    // past it would show in the result.
    run("INSERT INTO D_FILE3(DID,PID,KEYWORD,TITLE,QZH,GDFS,ATTR,STATUS) VALUES"
        "(4,2,'001-WS-2-2','文件四','001',1,0,0),(5,2,'001-WS-2-3','文件五','001',1,0,0)");
    show(3, false, {2});
    ASSERT_EQ(add(), 1);
    // File 3 is listed already. The run adds files 1 and 2, stops at file 3 and never gets to 4
    // and 5, so it returns 2 and the list holds three rows.
    show(3, false, {0, 1, 2, 3, 4});
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(prompter.texts(), QStringList{kFileMsg});
    EXPECT_EQ(dids(), (QStringList{"文件3", "文件1", "文件2"}));
    EXPECT_EQ(reg->list.row(2)[kSerial], "3");
}

TEST_P(AddToList, AGroupingNodeAddsAtTheLevelItHangsUnder)
{
    // The node's kind is 3 here, neither that of a volume nor that of a file, yet the row must
    // come out at volume level.
    show(3, true, {1}, 3);
    ASSERT_EQ(add(), 1);
    EXPECT_EQ(dids(), QStringList{"案卷2"});
}

TEST_P(AddToList, WithoutTheSettingEveryRowIsTheMasterCopyUnchecked)
{
    // The master copy of this file is out. With the question off nobody looks at that, and the row
    // still goes in as 正本.
    addBorrowRow(loan(1, 1, 5, "文件"));
    show(5, false, {0});
    EXPECT_EQ(add(), 1);
    EXPECT_TRUE(reg->asked.isEmpty());
    EXPECT_EQ(reg->list.row(0)[kCopyKind], "正本");
}

TEST_P(AddToList, TheCopyKindDialogShowsTheCopiesAndTheMasterCopyIsLentOnce)
{
    askCopyKind();
    addBorrowRow(loan(1, 1, 5, "文件"));
    show(5, false, {0});
    EXPECT_EQ(add(), 0);
    // Three copies are filed and one is out, so 2 of 3 are left. Copies remain, but the answer 正本
    // is refused because the master copy is the one lent.
    EXPECT_EQ(reg->asked, QStringList{"5 file 2 3"});
    EXPECT_EQ(prompter.texts(), QStringList{kMasterMsg});

    reg->kind = QStringLiteral("副本");
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(reg->list.row(0)[kCopyKind], "副本");

    // 取消 ends quietly.
    reg->list.clear();
    reg->kind.reset();
    EXPECT_EQ(add(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A returned master copy is in again.
    run("UPDATE S_BORROW SET SJGHSJ=?", {serverNow()});
    // The list is still empty after the cancelled run, so the same file can be tried again without
    // counting as a duplicate.
    reg->kind = QStringLiteral("正本");
    EXPECT_EQ(add(), 1);
}

TEST_P(AddToList, ATableWithoutFiledCopiesWarnsWithTheError)
{
    // Both the column and its entry in the field table go, so the grid can still load and the
    // failure comes from reading the filed copies.
    run("ALTER TABLE D_FILE5 DROP COLUMN GDFS");
    run("DELETE FROM F_D_FILE5 WHERE FIELDNAME='GDFS'");
    show(5, false, {0});
    EXPECT_EQ(add(), 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
    // Only the presence of a text is checked, as the test runs on both backends.
    EXPECT_FALSE(prompter.shown()[0].text.isEmpty());
    EXPECT_TRUE(reg->list.isEmpty());
}

TEST_P(AddToList, AnExpiredReservationIsOfferedForVoidingAndNothingAdded)
{
    const QDateTime now = serverNow();
    auto expired = loan(7, 1, 3, "文件");
    // The reservation was valid from five days ago until yesterday, so it has run out by one day.
    expired.insert({{"ISYY", 1}, {"YYSJ", now.addDays(-5)}, {"YYYXSJ", now.addDays(-1)}});
    addBorrowRow(expired);
    reg->view = 1;
    reg->hasNode = false;
    openGrid("S_BORROW", {0});

    prompter.queueAnswers({false});
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{"此预约已过期不能再进行借阅处理,是否作废此预约?"});
    // Answering no leaves the reservation as it was, still with ISYY 1.
    EXPECT_EQ(count("S_BORROW", "ISYY=1"), 1);

    prompter.clear();
    prompter.queueAnswers({true, true});
    // Called directly, because add() would clear the prompter between queueing the two answers and
    // the run that needs them.
    EXPECT_EQ(AddToBorrowList(s(), *reg), 0);
    EXPECT_EQ(prompter.texts(), (QStringList{"此预约已过期不能再进行借阅处理,是否作废此预约?", "是否真的要进行此操作?"}));
    // Voiding sets ISYY to 0 and keeps the row in S_BORROW.
    EXPECT_EQ(count("S_BORROW", "ISYY=0 AND DID=7"), 1);
    EXPECT_TRUE(reg->list.isEmpty());
}

TEST_P(AddToList, AValidReservationIsAddedWithItsId)
{
    const QDateTime now = serverNow();
    auto r = loan(7, 2, 3, "文件");
    r.insert({{"ISYY", 1}, {"YYSJ", now.addDays(-1)}, {"YYYXSJ", now.addDays(3)}});
    addBorrowRow(r);
    askCopyKind();
    reg->view = 1;
    reg->hasNode = false;
    openGrid("S_BORROW", {0});
    EXPECT_EQ(add(), 1);
    ASSERT_FALSE(reg->list.isEmpty());
    EXPECT_EQ(reg->list.row(0)[kReservation], "7");
    // The record comes from the reservation's PID, 2, and not from the DID of the S_BORROW row, 7,
    // which goes into the reservation column.
    EXPECT_EQ(reg->list.row(0)[kRecordDid], "2");
    EXPECT_EQ(reg->list.row(0)[kVolumeDid], "1");
    // Its own reservation is left out of the copies out, and of the master copy.
    EXPECT_EQ(reg->asked, QStringList{"3 file 1 1"});
}

TEST_P(AddToList, CopiesOutCountLoansAndActiveReservationsOfRecordVolumeAndFiles)
{
    const QDateTime now = serverNow();
    // The window is given in days from now: -1 and 1 is active, -3 and -1 is expired. With lent
    // set, JYRQ is filled as well.
    const auto reservation = [&](int did, int pid, int lib, const QString& level, bool lent, int fromDays, int toDays) {
        auto r = loan(did, pid, lib, level);
        r.insert({{"ISYY", 1}, {"YYSJ", now.addDays(fromDays)}, {"YYYXSJ", now.addDays(toDays)}});
        if (lent)
            r.insert("JYRQ", now);
        addBorrowRow(r);
    };
    // Volume 1 of type 3: one loan out and one returned; files 1 and 2: two loans of file 1, one
    // of file 2, an active reservation of file 2 and an expired one of file 1.
    addBorrowRow(loan(1, 1, 3, "案卷"));
    auto back = loan(2, 1, 3, "案卷");
    back.insert("SJGHSJ", now);
    addBorrowRow(back);
    addBorrowRow(loan(3, 1, 3, "文件"));
    addBorrowRow(loan(4, 1, 3, "文件"));
    addBorrowRow(loan(5, 2, 3, "文件"));
    reservation(6, 2, 3, "文件", false, -1, 1);
    reservation(7, 1, 3, "文件", false, -3, -1);
    // An active reservation of volume 1 already lent (JYRQ set) and one not yet.
    reservation(8, 1, 3, "案卷", true, -1, 1);
    reservation(9, 1, 3, "案卷", false, -1, 1);
    // Other types and records.
    addBorrowRow(loan(10, 1, 5, "文件"));
    addBorrowRow(loan(11, 2, 3, "案卷"));

    const CopyAvailability copies(s(), now);
    struct Case {
        const char* what;
        // The values are type, whether it is a volume, record, volume and the reservation being
        // lent, where -1 means none.
        CopyRecord r;
        int hasVolumes;
        int out;
    };
    // Only the busiest file is added to a volume: files 1 and 2 each have 2 out, so the sum is 1 +
    // 1 + 2 = 4 and not 6. Reservation 8, already lent, counts towards a file's total but not
    // towards that of the volume itself.
    const Case cases[] = {
        // 1 loan + reservation 9 + the larger file (file 2: loan and reservation 6).
        {"volume", {3, true, 1, 1, -1}, 1, 4},
        {"volume, reservation 9 being lent", {3, true, 1, 1, 9}, 1, 3},
        {"volume of a type without volumes", {3, true, 1, 1, -1}, 0, 0},
        // Volume: loan 1, reservations 8 and 9; file 1: loans 3 and 4.
        {"file 1", {3, false, 1, 1, -1}, 1, 5},
        // Volume's 3 + loan 5 + reservation 6.
        {"file 2", {3, false, 2, 1, -1}, 1, 5},
        {"file 2, reservation 6 being lent", {3, false, 2, 1, 6}, 1, 4},
        {"file of a type without volumes", {5, false, 1, -1, -1}, 0, 1},
        {"unknown type", {5, false, 1, -1, -1}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copies.copiesOut(c.r, c.hasVolumes), c.out);
    }
    EXPECT_TRUE(copies.masterOut({3, false, 1, 1, -1}));
    // File 9 has no rows of its own, and the loan of its volume 1 must not make its master copy
    // count as out.
    EXPECT_FALSE(copies.masterOut({3, false, 9, 1, -1}));
    // The master copy of a file does not look at its volume.
    run("DELETE FROM S_BORROW WHERE VOLORFILE='文件'");
    EXPECT_FALSE(copies.masterOut({3, false, 1, 1, -1}));
    EXPECT_TRUE(copies.masterOut({3, true, 1, 1, -1}));
}

TEST_P(AddToList, AFailedCountShowsMinusOneAndBlocksNothing)
{
    askCopyKind();
    // The count of copies out reads this column, so its query fails and yields -1. The copies left
    // are then 3 - (-1) = 4, which is the "4 3" expected below.
    run("ALTER TABLE S_BORROW DROP COLUMN YYYXSJ");
    show(5, false, {0});
    reg->kind = QStringLiteral("副本");
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(reg->asked, QStringList{"5 file 4 3"});
}

// TEST_P only defines the tests; none of them would run unless the suite is instantiated.
PELOR_BOTH_BACKENDS(AddToList);
