// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a drawn flow over the workspace's tables: the rows of its steps and approvers, the
// drawing in INI, the checks and their messages before any transaction, the walk, the failures
// that leave the stored flow as it was, and two clients saving one flow at once.
#include "flowsave_fixture.h"
#include "workspace_fixture.h"

#include "core/Query.h"
#include "core/Text.h"
#include "workflow/flows/FlowRows.h"
#include "workflow/flows/FlowSave.h"

#include <QProcess>
#include <functional>

namespace pelor::test {
namespace {

class FlowSaveTest : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        workspace = shown();
        addFlow(*workspace, kFileKj001, "F", "流程F");
        addFlow(*workspace, kFileKj001, "G", "流程G");
        flowF = text("SELECT GUID FROM FLOWDEF WHERE CODE='F'");
        flowG = text("SELECT GUID FROM FLOWDEF WHERE CODE='G'");
        ASSERT_EQ(flowF.size(), 32);
        prompter.clear();
        prompter.whileShown = [this](const ShownBox&) { openAtBox = openAtBox || db().inTransaction(); };
    }

    bool save(Drawing& d, const QString& key) { return FlowSave(s(), *d.view, key).actSaveAsExecute(); }

    // The flow's steps, each as "GUID|PARENTGUID|NEXTGUID|NAME|KIND|FLOWSTYLE|CANENDFLOW|DATADEPT|USERDEPT"
    // with the keys named by the drawing, sorted.
    QStringList units(const Drawing& d, const QString& key)
    {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT GUID,PARENTGUID,NEXTGUID,NAME,KIND,FLOWSTYLE,CANENDFLOW,DATADEPT,USERDEPT "
                           "FROM FLOWUNITDEF WHERE OWNERGUID=?",
                           {key}))
            << qPrintable(q.lastError());
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << (i < 3 ? d.label(q.value(i).toString()) : q.value(i).toString());
            out << cells.join('|');
        }
        out.sort();
        return out;
    }

    // The flow's approvers as "activity|user code", in the order they were written.
    QStringList users(const Drawing& d, const QString& key)
    {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT TASKGUID,USERCODE FROM FLOWUSERLIST WHERE FLOWGUID=?", {key}));
        QStringList out;
        for (; !q.eof(); q.next())
            out << d.label(q.value(0).toString()) + '|' + q.value(1).toString();
        return out;
    }

    QByteArray ini(const QString& key) { return db().scalar("SELECT INI FROM FLOWDEF WHERE GUID=?", {key}).toByteArray(); }

    // Everything stored of a flow, keys as they are.
    QStringList stored(const QString& key)
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open("SELECT GUID,PARENTGUID,NEXTGUID,NAME,KIND,FLOWSTYLE,CANENDFLOW,DATADEPT,USERDEPT "
                           "FROM FLOWUNITDEF WHERE OWNERGUID=?",
                           {key}));
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << q.value(i).toString();
            out << "unit " + cells.join('|');
        }
        EXPECT_TRUE(q.open("SELECT TASKGUID,USERCODE FROM FLOWUSERLIST WHERE FLOWGUID=?", {key}));
        for (; !q.eof(); q.next())
            out << "user " + q.value(0).toString() + '|' + q.value(1).toString();
        out.sort();
        out << "ini " + QString::fromLatin1(ini(key).toHex());
        return out;
    }

    // S→A1→A2→E: A1 approved by 张三 (zs) and 李四 (ls), all of them; A2 may end the flow.
    static void basicFlow(Drawing& d)
    {
        TdxFcObject* s = d.start();
        TdxFcObject* a1 = d.activity("A1");
        TdxFcObject* a2 = d.activity("A2");
        TdxFcObject* e = d.end();
        a1->SetApprovers({{"张三", "zs"}, {"李四", "ls"}});
        a1->SetFlowStyle(0);
        a2->SetCanEndFlow(true);
        d.link(s, a1);
        d.link(a1, a2);
        d.link(a2, e);
    }

    std::unique_ptr<FlowWorkspace> workspace;
    QString flowF, flowG;
    bool openAtBox = false;
};

TEST_P(FlowSaveTest, SavesTheActivitiesLinksApproversAndDrawingOfAFlow)
{
    Drawing d;
    basicFlow(d);
    ASSERT_TRUE(save(d, flowF)) << prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty());
    const QStringList expected = {
        "A1>A2|A1|A2| |atLink|-1|-1|-1|-1",
        "A1|-1|0|A1|atNormal|0|0|0|0",
        "A2|0|0|A2|atNormal|1|1|0|0",
    };
    EXPECT_EQ(units(d, flowF), expected);
    EXPECT_EQ(count("FLOWUNITDEF"), 3) << "only the flow's own rows";
    EXPECT_EQ(users(d, flowF), (QStringList{"A1|zs", "A1|ls"}));
    EXPECT_EQ(ini(flowF), d.view->SaveToBytes());
    EXPECT_FALSE(db().inTransaction());
    // The checks leave the end object selected alone, as the last one they looked for.
    ASSERT_EQ(d.view->SelectedObject(), d.view->Objects(3));
    EXPECT_EQ(d.view->SelectedCount(), 1);
    // Saving again replaces the rows by the same ones.
    ASSERT_TRUE(save(d, flowF));
    EXPECT_EQ(units(d, flowF), expected);
    EXPECT_EQ(users(d, flowF), (QStringList{"A1|zs", "A1|ls"}));
    EXPECT_EQ(count("FLOWUSERLIST"), 2);
    // G has nothing of F's.
    EXPECT_TRUE(units(d, flowG).isEmpty());
}

TEST_P(FlowSaveTest, TheStoredDrawingReadsBackIntoAFreshViewAndWritesTheSameBytes)
{
    Drawing d;
    basicFlow(d);
    d.view->Objects(1)->SetRemark("备注");
    ASSERT_TRUE(save(d, flowF));
    QByteArray stored = ini(flowF);
    ASSERT_FALSE(stored.isEmpty());
    TWfView fresh;
    ASSERT_TRUE(TransferChart(false, fresh, stored));
    ASSERT_EQ(fresh.ObjectCount(), 4);
    EXPECT_EQ(fresh.Objects(1)->Key(), d.view->Objects(1)->Key());
    EXPECT_EQ(fresh.Objects(1)->ApproverCount(), 2);
    QByteArray back;
    ASSERT_TRUE(TransferChart(true, fresh, back));
    EXPECT_EQ(back, stored);
    // A stream the view cannot read leaves it empty, not half read.
    QByteArray cut = stored.left(stored.size() - 3);
    EXPECT_FALSE(TransferChart(false, fresh, cut));
    EXPECT_EQ(fresh.ObjectCount(), 0);
    EXPECT_EQ(fresh.ConnectionCount(), 0);
}

// The approvers' names of a drawing are encoded by one converter in turn: what it met before
// (a character GBK lacks, half a surrogate pair) never reaches the next text.
TEST(FlowSaveText, EachTextIsEncodedAsIfAlone)
{
    const QByteArray zhangsan = QByteArray::fromHex("d5c5c8fd");
    EXPECT_EQ(ToGbk(QString::fromUtf8("张三")), zhangsan);
    for (const QString& before : {QString::fromUtf8("😀"), QString(QChar(0xD83D)), QString::fromUtf8("ä张")}) {
        ToGbk(before);
        EXPECT_EQ(ToGbk(QString::fromUtf8("张三")), zhangsan);
        EXPECT_EQ(ToGbk("zs"), "zs");
    }
    TWfView view;
    TdxFcObject* obj = view.CreateObject(0, 0, 10, 10, flowchart::fcsRectangle);
    obj->SetApprovers({{QString::fromUtf8("😀"), "x"}, {"张三", "zs"}});
    EXPECT_TRUE(view.SaveToBytes().contains(QByteArray("\x04\x00", 2) + zhangsan + QByteArray("\x02\x00zs", 4)));
}

TEST_P(FlowSaveTest, ATextOfThirtyTwoCharactersIsStoredWhole)
{
    Drawing d;
    d.chain(QString(31, QChar(0x6D41)), 1);  // 31 × 流 and the digit
    ASSERT_TRUE(save(d, flowF)) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(text("SELECT NAME FROM FLOWUNITDEF WHERE OWNERGUID=?", {flowF}), QString(31, QChar(0x6D41)) + "1");
}

// Every failure shows its message, if any, and then the box, with no transaction open, and
// leaves the stored flows as they were.
TEST_P(FlowSaveTest, AFailedSaveShowsItsMessagesAndLeavesTheStoredFlowsAsTheyWere)
{
    {
        Drawing base;
        basicFlow(base);
        ASSERT_TRUE(save(base, flowF));
        Drawing other;
        other.chain("G", 2);
        ASSERT_TRUE(save(other, flowG));
    }
    const QStringList beforeF = stored(flowF);
    const QStringList beforeG = stored(flowG);
    const QString failed = "保存流程设计信息失败，请重新保存！";
    const struct Case {
        const char* name;
        std::function<void(Drawing&)> draw;
        QStringList texts;
    } cases[] = {
        {"no start",
         [](Drawing& d) {
             TdxFcObject* a = d.activity("A1");
             d.link(a, d.end());
         },
         {"未添加开始对象，请添加！", failed}},
        {"neither end nor terminate",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a = d.activity("A1");
             d.link(s, a);
             d.link(a, d.activity("A2"));
         },
         {"未添加结束或者终止对象，请添加结束或者终止对象之一！", failed}},
        {"an object without connections",
         [](Drawing& d) {
             d.chain("A", 2);
             d.activity("A3");
             d.activity("A4");
         },
         {"“A3”活动的连接至少需要一个！", failed}},
        {"start straight to end",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             d.link(s, d.end());
         },
         {failed}},
        {"a text of 33 characters", [](Drawing& d) { d.chain(QString(33, QChar(0x6D41)), 1); }, {failed}},
        {"keys stored for another flow",
         [this](Drawing& d) {
             QByteArray g = ini(flowG);
             ASSERT_TRUE(TransferChart(false, *d.view, g));
         },
         {failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        openAtBox = false;
        Drawing d;
        c.draw(d);
        EXPECT_FALSE(save(d, flowF));
        EXPECT_EQ(prompter.texts(), c.texts);
        ASSERT_FALSE(prompter.shown().isEmpty());
        EXPECT_EQ(prompter.shown().last().caption, "流程错误");
        EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Stop);
        if (c.texts.size() > 1) {
            EXPECT_EQ(prompter.shown().first().caption, "提示");
        }
        EXPECT_FALSE(openAtBox) << "a box was shown inside the transaction";
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(stored(flowF), beforeF);
        EXPECT_EQ(stored(flowG), beforeG);
    }

    // Another client deletes F, with its steps, after the editor loaded it: the save writes none
    // of its rows again.
    SCOPED_TRACE("the flow deleted meanwhile");
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir())) << qPrintable(other.DBServer.lastError());
    ASSERT_EQ(DeleteFlow(other.DBServer, flowF), FlowWrite::Written);
    other.DBServer.close();
    prompter.clear();
    openAtBox = false;
    Drawing d;
    basicFlow(d);
    EXPECT_FALSE(save(d, flowF));
    EXPECT_EQ(prompter.texts(), QStringList{failed});
    EXPECT_FALSE(openAtBox);
    EXPECT_EQ(count("FLOWDEF", "CODE='F'"), 0);
    EXPECT_EQ(count("FLOWUNITDEF", "OWNERGUID='" + flowF + "'"), 0);
    EXPECT_EQ(count("FLOWUSERLIST", "FLOWGUID='" + flowF + "'"), 0);
    EXPECT_EQ(stored(flowG), beforeG);
}

// Which rows the walk writes, for drawings that test its rules.
TEST_P(FlowSaveTest, TheWalkWritesWhatIsReachedFromTheFirstActivityOnce)
{
    const struct Case {
        const char* name;
        std::function<void(Drawing&)> draw;
        QStringList units;  // sorted
        QStringList users;
    } cases[] = {
        {"an activity out of reach is not written, nor its approvers",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a1 = d.activity("A1");
             TdxFcObject* e = d.end();
             TdxFcObject* a2 = d.activity("A2");
             TdxFcObject* a3 = d.activity("A3");
             a1->SetApprovers({{"张三", "zs"}});
             a2->SetApprovers({{"李四", "ls"}});
             d.link(s, a1);
             d.link(a1, e);
             d.link(a2, a3);  // reaches A3, but nothing reaches A2
             d.link(a3, a1);
         },
         {"A1|-1|0|A1|atNormal|1|0|0|0"},
         {"A1|zs"}},
        {"a cycle writes each of its links and activities once",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a1 = d.activity("A1");
             TdxFcObject* a2 = d.activity("A2");
             d.link(s, a1);
             d.link(a1, a2);
             d.link(a2, a1);
             d.link(a2, d.end());
         },
         {"A1>A2|A1|A2| |atLink|-1|-1|-1|-1", "A1|-1|0|A1|atNormal|1|0|0|0", "A2>A1|A2|A1| |atLink|-1|-1|-1|-1",
          "A2|0|0|A2|atNormal|1|0|0|0"},
         {}},
        {"two connections to one activity give two links and one activity",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a1 = d.activity("A1");
             TdxFcObject* a2 = d.activity("A2");
             a2->SetApprovers({{"张三", "zs"}});
             d.link(s, a1);
             d.link(a1, a2);
             d.link(a1, a2);
             d.link(a2, d.end());
         },
         {"A1>A2|A1|A2| |atLink|-1|-1|-1|-1", "A1>A2|A1|A2| |atLink|-1|-1|-1|-1", "A1|-1|0|A1|atNormal|1|0|0|0",
          "A2|0|0|A2|atNormal|1|0|0|0"},
         {"A2|zs"}},
        {"the first connection attached to the start leads to the first activity",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a1 = d.activity("A1");
             TdxFcObject* a2 = d.activity("A2");
             TdxFcObject* e = d.end();
             d.link(s, a2);  // attached first, though A1 comes first in the chart
             d.link(s, a1);
             d.link(a1, e);
             d.link(a2, e);
         },
         {"A2|-1|0|A2|atNormal|1|0|0|0"},
         {}},
        {"a terminate object ends a flow as an end does; the settings go to their columns",
         [](Drawing& d) {
             TdxFcObject* s = d.start();
             TdxFcObject* a1 = d.activity("A1");
             TdxFcObject* a2 = d.activity("A2");
             TdxFcObject* t = d.add(TWfActiG::Terminate, "T");
             a1->SetDataDeptApprover(true);
             a1->SetFlowStyle(0);
             a2->SetUserDeptApprover(true);
             d.link(s, a1);
             d.link(a1, a2);
             d.link(a2, t);
             d.link(a1, s);  // into the start: not written
         },
         {"A1>A2|A1|A2| |atLink|-1|-1|-1|-1", "A1|-1|0|A1|atNormal|0|0|1|0", "A2|0|0|A2|atNormal|1|0|0|1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        Drawing d;
        c.draw(d);
        ASSERT_TRUE(save(d, flowF)) << prompter.texts().join('\n').toStdString();
        EXPECT_EQ(units(d, flowF), c.units);
        EXPECT_EQ(users(d, flowF), c.users);
        EXPECT_EQ(count("FLOWUNITDEF"), c.units.size()) << "the old rows are gone";
    }
}

// Depth first: a branch is walked to its end before the next connection of the activity.
TEST_P(FlowSaveTest, TheWalkFollowsEachBranchToItsEndBeforeTheNextConnection)
{
    Drawing d;
    TdxFcObject* st = d.start();
    TdxFcObject* a1 = d.activity("A1");
    TdxFcObject* a2 = d.activity("A2");
    TdxFcObject* a3 = d.activity("A3");
    TdxFcObject* a4 = d.activity("A4");
    TdxFcObject* e = d.end();
    a3->SetApprovers({{"王五", "ww"}});
    a4->SetApprovers({{"赵六", "zl"}});
    d.link(st, a1);
    d.link(a1, a2);
    d.link(a1, a3);
    d.link(a2, a4);
    d.link(a3, a4);
    d.link(a4, e);
    FlowSave saving(s(), *d.view, flowF);
    ASSERT_TRUE(saving.actSaveAsExecute());
    QStringList order;
    for (const FlowUnitRow& r : saving.units())
        order << d.label(r.guid);
    EXPECT_EQ(order, (QStringList{"A1", "A1>A2", "A2", "A2>A4", "A4", "A1>A3", "A3", "A3>A4"}));
    EXPECT_EQ(users(d, flowF), (QStringList{"A4|zl", "A3|ww"}));
}

TEST_P(FlowSaveTest, AChainOfTenThousandActivitiesSaves)
{
    Drawing d;
    d.chain("A", 10000);
    ASSERT_TRUE(save(d, flowF)) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(count("FLOWUNITDEF", "KIND='atNormal'"), 10000);
    EXPECT_EQ(count("FLOWUNITDEF", "KIND='atLink'"), 9999);
    EXPECT_EQ(text("SELECT NAME FROM FLOWUNITDEF WHERE PARENTGUID='-1'"), "A1");
    EXPECT_EQ(ini(flowF), d.view->SaveToBytes());
}

PELOR_BOTH_BACKENDS(FlowSaveTest);

// Two editors saving one flow 20 times each with drawings of their own: every save succeeds,
// the steps each finds after its save are those of the drawing stored with them, and at the end
// the flow's rows are those of the drawing its INI holds, the last one saved.
TEST_P(FlowSaveTest, TwoClientsSavingOneFlowLeaveTheRowsOfTheLastDrawing)
{
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), flowF, "20"};
    a.start(PELOR_FLOWSAVE_WORKER, args + QStringList{"a"});
    b.start(PELOR_FLOWSAVE_WORKER, args + QStringList{"b"});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    // Both connect, then begin together.
    a.write("go\n");
    b.write("go\n");
    ASSERT_TRUE(a.waitForBytesWritten());
    ASSERT_TRUE(b.waitForBytesWritten());
    a.closeWriteChannel();
    b.closeWriteChannel();
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    // Saves that succeeded, and reads that found the steps apart from the drawing stored with them.
    EXPECT_EQ(a.readAllStandardOutput().trimmed(), "20 0");
    EXPECT_EQ(b.readAllStandardOutput().trimmed(), "20 0");

    Drawing last;
    QByteArray stored = ini(flowF);
    ASSERT_TRUE(TransferChart(false, *last.view, stored));
    ASSERT_GE(last.view->ObjectCount(), 3);
    const QString first = last.view->Objects(1)->Text();
    EXPECT_TRUE(first == "a19-1" || first == "b19-1") << qPrintable(first);
    // The rows the stored drawing makes, and nothing of any other drawing.
    FlowSave plan(s(), *last.view, flowF);
    ASSERT_TRUE(plan.CheckFlow());
    QStringList expected;
    for (const FlowUnitRow& r : plan.units())
        expected << QStringList{last.label(r.guid), last.label(r.parentGuid), last.label(r.nextGuid), r.name, r.kind,
                                QString::number(r.flowStyle), QString::number(r.canEndFlow),
                                QString::number(r.dataDept), QString::number(r.userDept)}
                        .join('|');
    expected.sort();
    EXPECT_EQ(units(last, flowF), expected);
    EXPECT_EQ(count("FLOWUNITDEF"), expected.size());
    QStringList approvers;
    for (const FlowUserRow& r : plan.users())
        approvers << last.label(r.taskGuid) + '|' + r.userCode;
    EXPECT_EQ(users(last, flowF), approvers);
    EXPECT_EQ(count("FLOWUSERLIST"), approvers.size());
}

}  // namespace
}  // namespace pelor::test
