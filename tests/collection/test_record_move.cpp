// SPDX-License-Identifier: GPL-3.0-or-later
// 转到其他库 on both databases: projects, volumes and files copied with everything beneath them
// into type 7, the fonds and department of the dialog, the kept spacing of index DIDs, the
// refusals, and a failure part-way that leaves nothing moved.
#include "collection/move/RecordMove.h"
#include "collection/move/TargetTypeChoice.h"
#include "move_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

class RecordMoveTest : public MoveDb {
protected:
    bool move(const QString& table, const QList<qlonglong>& dids, bool deleteSource = false,
              const QString& dept = "001_7", const QString& fonds = "001")
    {
        RecordMove m(s(), "3");
        m.RowByRowIndexCopy = rowByRow;
        return m.Move(table, dids, MoveTarget{"7", dept, fonds, deleteSource});
    }
    QStringList texts(const QString& sql)
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(sql)) << qPrintable(q.lastError());
        for (; !q.eof(); q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
    bool rowByRow = false;
};

TEST_P(RecordMoveTest, AProjectTakesItsVolumesFilesAndIndexRowsChainedToTheCopies)
{
    addProject();
    for (bool deleteSource : {false, true}) {
        SCOPED_TRACE(deleteSource);
        run("DELETE FROM D_PRJ7");
        run("DELETE FROM D_VOL7");
        run("DELETE FROM D_FILE7");
        run("DELETE FROM E_FILE7");
        ASSERT_TRUE(move("D_PRJ3", {1}, deleteSource)) << qPrintable(prompter.texts().join(" | "));
        EXPECT_TRUE(prompter.texts().isEmpty());
        EXPECT_EQ(count("D_PRJ7"), 1);
        EXPECT_EQ(count("D_VOL7"), 2);
        EXPECT_EQ(count("D_FILE7"), 3);
        EXPECT_EQ(count("E_FILE7"), 2);
        const QString prj = text("SELECT DID FROM D_PRJ7");
        // The top copy: a loose row of the dialog's fonds and department, its creator kept.
        EXPECT_EQ(texts("SELECT PRJNAME||'|'||QZH||'|'||BMID||'|'||CREATOR||'|'||CAST(PID AS varchar(8))||'|'||"
                        "CAST(ATTR AS varchar(4)) FROM D_PRJ7"),
                  QStringList{"工程|001|001_7|maker|-1|1"});
        EXPECT_EQ(texts("SELECT TITLE FROM D_VOL7 WHERE PID=" + prj + " ORDER BY DID"), (QStringList{"卷一", "卷二"}));
        const QString v1 = text("SELECT DID FROM D_VOL7 WHERE TITLE='卷一'");
        const QString v2 = text("SELECT DID FROM D_VOL7 WHERE TITLE='卷二'");
        EXPECT_EQ(texts("SELECT TITLE FROM D_FILE7 WHERE PID=" + v1 + " ORDER BY DID"), (QStringList{"件21", "件22"}));
        EXPECT_EQ(texts("SELECT TITLE FROM D_FILE7 WHERE PID=" + v2), QStringList{"件23"});
        // Children keep their state columns and creator; the fonds pair takes the dialog's fonds.
        EXPECT_EQ(count("D_FILE7", "QZH='001' AND CREATOR='maker' AND ATTR=1 AND ATTREX=1"), 3);
        EXPECT_EQ(texts("SELECT CAST(ATTACHED AS varchar(4)) FROM D_FILE7 WHERE TITLE='件21'"), QStringList{"1"});
        const QString f21 = text("SELECT DID FROM D_FILE7 WHERE TITLE='件21'");
        EXPECT_EQ(texts("SELECT EFILENAME FROM E_FILE7 WHERE PID=" + f21 + " ORDER BY EFILENAME"),
                  (QStringList{"a.pdf", "b.pdf"}));
        // Without the box both exist; with it the sources and their index rows are gone.
        EXPECT_EQ(count("D_PRJ3") + count("D_VOL3") + count("D_FILE3") + count("E_FILE3"), deleteSource ? 0 : 8);
    }
}

TEST_P(RecordMoveTest, VolumesAndFilesMoveAtTheirOwnLevel)
{
    addRow("D_VOL3", 31, -1, "空卷");
    addRow("D_FILE3", 32, -1, "散件");
    ASSERT_TRUE(move("D_VOL3", {31}, true, "001_9_7"));
    EXPECT_EQ(texts("SELECT TITLE||'|'||BMID FROM D_VOL7"), QStringList{"空卷|001_9_7"});
    EXPECT_EQ(count("D_FILE7"), 0);
    EXPECT_EQ(count("D_VOL3"), 0);
    ASSERT_TRUE(move("D_FILE3", {32}));
    EXPECT_EQ(texts("SELECT TITLE||'|'||CAST(PID AS varchar(8)) FROM D_FILE7"), QStringList{"散件|-1"});
    EXPECT_EQ(count("D_FILE3"), 1);
}

TEST_P(RecordMoveTest, IndexRowsKeepTheirSpacingAboveTheTargetsLargestNumber)
{
    for (bool byRow : {false, true}) {
        SCOPED_TRACE(byRow);
        rowByRow = byRow;
        run("DELETE FROM E_FILE7");
        run("DELETE FROM D_FILE7");
        run("DELETE FROM D_FILE3");
        run("DELETE FROM E_FILE3");
        addRow("D_FILE3", 32, -1, "散件");
        for (int did : {40, 41, 45})
            addIndexRow("E_FILE3", did, 32, QStringLiteral("e%1.pdf").arg(did), 1);
        addIndexRow("E_FILE7", 99, 500, "old.pdf");
        ASSERT_TRUE(move("D_FILE3", {32}, true));
        const QString copy = text("SELECT DID FROM D_FILE7");
        // The first pass numbers from 100; numbers once handed out are not handed out again
        // (a sequence does not go back after the delete), so the second keeps only the spacing.
        const int b = byRow ? text("SELECT MIN(DID) FROM E_FILE7 WHERE PID=" + copy).toInt() : 100;
        EXPECT_GE(b, 100);
        EXPECT_EQ(texts("SELECT CAST(DID AS varchar(8))||EFILENAME FROM E_FILE7 WHERE PID=" + copy + " ORDER BY DID"),
                  (QStringList{QString::number(b) + "e40.pdf", QString::number(b + 1) + "e41.pdf",
                               QString::number(b + 5) + "e45.pdf"}));
        // The row-by-row form leaves the thumbnail SWT out.
        EXPECT_EQ(count("E_FILE7", "SWT IS NOT NULL"), byRow ? 0 : 3);
        EXPECT_EQ(count("E_FILE3"), 0);
    }
}

TEST_P(RecordMoveTest, RefusalsWriteNothing)
{
    addProject();
    // No fonds at all.
    EXPECT_FALSE(move("D_PRJ3", {1}, true, "", ""));
    EXPECT_EQ(prompter.texts(), QStringList{"请选择全宗！"});
    prompter.clear();
    // No correspondence at the top level: the move does not begin.
    run("DELETE FROM S_DAWJKZDDY WHERE SRCTBL='D_PRJ3'");
    EXPECT_FALSE(move("D_PRJ3", {1}, true));
    EXPECT_EQ(prompter.texts(), QStringList{"未设置字段对应关系，无法进行转入操作"});
    prompter.clear();
    // No volume correspondence: the project row already copied is rolled back.
    addPair("D_PRJ3", "D_PRJ7", "PRJNAME", "PRJNAME");
    run("DELETE FROM S_DAWJKZDDY WHERE SRCTBL='D_VOL3'");
    EXPECT_FALSE(move("D_PRJ3", {1}, true));
    EXPECT_EQ(prompter.texts(), (QStringList{"未设置字段对应关系，无法进行转入操作",
                                             "操作失败，请检查字段对应设置，确定对应字段的类型可以兼容"}));
    EXPECT_EQ(count("D_PRJ7"), 0);
    prompter.clear();
    // No file correspondence.
    addPair("D_VOL3", "D_VOL7", "TITLE", "TITLE");
    run("DELETE FROM S_DAWJKZDDY WHERE SRCTBL='D_FILE3'");
    EXPECT_FALSE(move("D_PRJ3", {1}, true));
    EXPECT_EQ(prompter.texts(), (QStringList{"文件级未设置字段对应关系，无法进行转入操作", "操作失败，无法进行转入操作",
                                             "操作失败，请检查字段对应设置，确定对应字段的类型可以兼容"}));
    prompter.clear();
    // A pair naming a column the target does not have.
    addPair("D_FILE3", "D_FILE7", "TITLE", "NOSUCH");
    EXPECT_FALSE(move("D_PRJ3", {1}, true));
    EXPECT_EQ(count("D_PRJ7") + count("D_VOL7") + count("D_FILE7") + count("E_FILE7"), 0);
    EXPECT_EQ(count("D_PRJ3") + count("D_VOL3") + count("D_FILE3") + count("E_FILE3"), 8);
}

TEST_P(RecordMoveTest, AFailureOnTheThirdFileRollsEverythingBack)
{
    addProject();
    // The third file collides with a unique title of the target.
    run("CREATE UNIQUE INDEX UX_D_FILE7_TITLE ON D_FILE7(TITLE)");
    run("INSERT INTO D_FILE7(DID,PID,TITLE,STATUS,ATTR) VALUES(900,-1,'件23',0,1)");
    EXPECT_FALSE(move("D_PRJ3", {1}, true));
    EXPECT_EQ(prompter.texts(), (QStringList{"操作失败，无法进行转入操作",
                                             "操作失败，请检查字段对应设置，确定对应字段的类型可以兼容"}));
    EXPECT_EQ(count("D_PRJ7") + count("D_VOL7") + count("E_FILE7"), 0);
    EXPECT_EQ(count("D_FILE7"), 1);
    EXPECT_EQ(count("D_PRJ3") + count("D_VOL3") + count("D_FILE3") + count("E_FILE3"), 8);
    // The connection goes on working after the rollback.
    run("DROP INDEX UX_D_FILE7_TITLE");
    run("DELETE FROM D_FILE7");
    prompter.clear();
    EXPECT_TRUE(move("D_PRJ3", {1}, true)) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("D_FILE7"), 3);
}

// The top-level copy is saved as a new row of the target table: the table's default values fill
// what the correspondences leave empty, and its entry checks stop the move.
TEST_P(RecordMoveTest, TheTargetsDefaultsAndEntryChecksApplyToTheTopCopy)
{
    defineTables({"S_DEFAULTVALUEDY"});
    if (HasFatalFailure())
        return;
    run("INSERT INTO S_DEFAULTVALUEDY(DID,SRCTBLNAME,DESTTBLNAME,DESTFIELDNAME,DEFAULTVALUE) "
        "VALUES(1,'','D_VOL7','MJ','内部')");
    run("INSERT INTO S_DEFAULTVALUEDY(DID,SRCTBLNAME,DESTTBLNAME,DESTFIELDNAME,DEFAULTVALUE) "
        "VALUES(2,'','D_VOL7','TITLE','默认题名')");
    run("INSERT INTO S_DEFAULTVALUEDY(DID,SRCTBLNAME,DESTTBLNAME,DESTFIELDNAME,DEFAULTVALUE) "
        "VALUES(3,'','D_FILE7','BZ','文件默认')");
    addProject();
    addRow("D_VOL3", 31, -1, "空卷");
    run("UPDATE D_VOL3 SET ZRZ='张三' WHERE DID=31");
    const QString notNull = s().dialect().sqlName("NOTNULL");

    // A required field the pairs leave empty: refused with the check's text, nothing written.
    run("UPDATE F_D_VOL7 SET " + notNull + "=1 WHERE FIELDNAME='ZRZ'");
    EXPECT_FALSE(move("D_VOL3", {31}, true));
    const QStringList refused = prompter.texts();
    ASSERT_EQ(refused.size(), 2) << qPrintable(refused.join(" | "));
    EXPECT_TRUE(refused[0].contains("责任者")) << qPrintable(refused[0]);
    EXPECT_EQ(refused[1], "操作失败，请检查字段对应设置，确定对应字段的类型可以兼容");
    EXPECT_EQ(count("D_VOL7"), 0);
    EXPECT_EQ(count("D_VOL3", "DID=31"), 1);
    prompter.clear();

    // With the field carried over the check passes; the default fills MJ, the copied title wins
    // over the default title.
    addPair("D_VOL3", "D_VOL7", "ZRZ", "ZRZ");
    ASSERT_TRUE(move("D_VOL3", {31})) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(texts("SELECT TITLE||'|'||MJ||'|'||ZRZ FROM D_VOL7"), QStringList{"空卷|内部|张三"});
    run("DELETE FROM D_VOL7");

    // A unique field whose value a stored row holds already.
    run("UPDATE F_D_VOL7 SET " + notNull + "=0, NOTDUP=1 WHERE FIELDNAME='ZRZ'");
    run("INSERT INTO D_VOL7(DID,PID,TITLE,ZRZ,STATUS,ATTR) VALUES(900,-1,'旧卷','张三',0,1)");
    EXPECT_FALSE(move("D_VOL3", {31}, true));
    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_TRUE(prompter.texts().first().contains("责任者")) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("D_VOL7"), 1);
    EXPECT_EQ(count("D_VOL3", "DID=31"), 1);
    prompter.clear();

    // Children are written by the copy alone: no default of the file table reaches them.
    run("UPDATE F_D_VOL7 SET NOTDUP=0 WHERE FIELDNAME='ZRZ'");
    ASSERT_TRUE(move("D_PRJ3", {1})) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("D_FILE7"), 3);
    EXPECT_EQ(count("D_FILE7", "BZ IS NOT NULL AND BZ<>''"), 0);
}

PELOR_BOTH_BACKENDS(RecordMoveTest);

}  // namespace

namespace {

class TargetChoiceTest : public MoveDb {};

TEST_P(TargetChoiceTest, TheDialogListsLiveTypesAndTheFondsInUseWithTheirGroups)
{
    QStringList types;
    for (const TargetType& t : LoadTargetTypes(s()))
        types << t.code + ":" + t.name;
    EXPECT_EQ(types, (QStringList{"3:基建档案", "7:设备档案"}));

    addGroup(11, 9, "001", 3, "小组");
    const QList<GroupNode> tree = LoadGroupTree(s());
    ASSERT_EQ(tree.size(), 2);
    // Fonds 001 with top group 7, its sub-group 9 and 9's sub-group 11; fonds 002 without groups.
    const GroupNode& f1 = tree[0].record.fondsCode == "001" ? tree[0] : tree[1];
    const GroupNode& f2 = tree[0].record.fondsCode == "001" ? tree[1] : tree[0];
    EXPECT_TRUE(f1.isFonds);
    EXPECT_EQ(f1.record.name, "一号全宗");
    EXPECT_TRUE(f1.record.departmentPath.isEmpty());
    EXPECT_EQ(f2.record.fondsCode, "002");
    EXPECT_FALSE(f2.hasChildren);
    ASSERT_EQ(f1.children.size(), 1);
    const GroupNode& top = f1.children[0];
    EXPECT_EQ(top.record.departmentPath, "001_7");
    EXPECT_EQ(top.record.fondsCode, "001");
    EXPECT_TRUE(top.hasChildren);
    ASSERT_EQ(top.children.size(), 1);
    const GroupNode& sub = top.children[0];
    EXPECT_EQ(sub.record.name, "资料组");
    EXPECT_EQ(sub.record.departmentPath, "001_9_7");
    EXPECT_EQ(sub.record.pid, 7);
    ASSERT_EQ(sub.children.size(), 1);
    EXPECT_EQ(sub.children[0].record.departmentPath, "001_11_9");
    EXPECT_FALSE(sub.children[0].hasChildren);

    EXPECT_EQ(MoveSourceText("工程档案"), "从   工程档案");
    EXPECT_EQ(MoveCountText(3), "转出  3  条数据到：");
}

PELOR_BOTH_BACKENDS(TargetChoiceTest);

}  // namespace

namespace {

using RecordMoveClients = MoveDb;

TEST_P(RecordMoveClients, TwoClientsMovingIntoOneTypeAtOnceShareNoNumber)
{
    constexpr int kVolumes = 24;
    int file = 1000, index = 1;
    for (int v = 1; v <= kVolumes; ++v) {
        addRow("D_VOL3", v, -1, QStringLiteral("卷%1").arg(v));
        for (int f = 0; f < 3; ++f, ++file) {
            addRow("D_FILE3", file, v, QStringLiteral("件%1").arg(file));
            addIndexRow("E_FILE3", index++, file, "a.pdf");
            addIndexRow("E_FILE3", index++, file, "b.pdf");
        }
    }
    QList<QProcess*> workers;
    for (const auto& [first, last] : {std::pair{1, kVolumes / 2}, std::pair{kVolumes / 2 + 1, kVolumes}}) {
        auto* p = new QProcess;
        p->start(PELOR_MOVE_WORKER, {testDb->connString(), testDb->programDir(), QString::number(first), QString::number(last)});
        workers << p;
    }
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        EXPECT_EQ(p->readAllStandardOutput().trimmed(), "finished");
        delete p;
    }
    for (const auto& [table, rows] : {std::pair{"D_VOL7", kVolumes}, std::pair{"D_FILE7", 3 * kVolumes},
                                      std::pair{"E_FILE7", 6 * kVolumes}}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(table), rows);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(DISTINCT DID) FROM ") + table), QString::number(rows));
    }
    // Every copy hangs under a copy of its own parent.
    EXPECT_EQ(count("D_FILE7", "PID NOT IN (SELECT DID FROM D_VOL7)"), 0);
    EXPECT_EQ(count("E_FILE7", "PID NOT IN (SELECT DID FROM D_FILE7)"), 0);
    EXPECT_EQ(count("D_VOL3") + count("D_FILE3") + count("E_FILE3"), 0);
}

PELOR_BOTH_BACKENDS(RecordMoveClients);

}  // namespace
