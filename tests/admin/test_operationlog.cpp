// SPDX-License-Identifier: GPL-3.0-or-later
// 日志管理 from its navigation item: the tree of log kinds, the grid's rows per node, the
// deletions, the export that deletes what it wrote, the unlocking of accounts and printing.
#include "admin/forms/AdminModules.h"
#include "admin/forms/TFrm_ManageLog.h"
#include "admin/logs/LogTexts.h"
#include "controls/forms/TROVGrid.h"
#include "core/TDM_Conn.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "log_fixture.h"
#include "platform/FileChoice.h"
#include "platform/exchange/ExchangeFile.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Each test calls open() first and then drives the form by calling its handlers directly, such as
// Delete(), Export() or Unlock(). Results are checked in the grid's record count, in the texts the
// prompter collected and in the S_LOGIN and S_LOG tables, so a change that refreshes the grid
// without writing, or the reverse, is noticed.
class OperationLogForms : public LogDb {
protected:
    // 日志管理 opened as the navigation item opens it.
    TFrm_ManageLog* open(FileChoice* files = nullptr)
    {
        ModuleRegistry registry;
        RegisterAdminModules(registry);
        // Without a file chooser the form is opened by its registered name, which also proves that
        // RegisterAdminModules entered it. A test that needs its own chooser calls
        // ShowOperationLog directly, because that call takes one.
        if (!files) {
            EXPECT_TRUE(registry.Call("ShowOperationLog", s(), host, QStringLiteral("日志管理")));
        } else {
            ModuleCall call{s(), host, QStringLiteral("日志管理")};
            EXPECT_TRUE(ShowOperationLog(call, files));
        }
        // The cast gives null when the current module is of another class or there is none, so
        // every test asserts on the result before using it.
        return qobject_cast<TFrm_ManageLog*>(host.CurrentModule());
    }
    // The node of this path of captions.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QStringList& path)
    {
        // Null stands for the tree itself, so the first caption is looked up among the top-level
        // items and each later one among the children of the node just found. For {"系统日志", "收发文"}
        // the second pass searches below 系统日志.
        QTreeWidgetItem* at = nullptr;
        for (const QString& caption : path) {
            QTreeWidgetItem* found = nullptr;
            const int n = at ? at->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < n && !found; ++i) {
                QTreeWidgetItem* c = at ? at->child(i) : tree->topLevelItem(i);
                if (c->text(0) == caption)
                    found = c;
            }
            // One missing caption ends the walk. children() turns the null into an empty list and
            // click() into a failed assertion.
            if (!found)
                return nullptr;
            at = found;
        }
        return at;
    }
    void click(TFrm_ManageLog* w, const QStringList& path)
    {
        QTreeWidgetItem* n = node(w->tree(), path);
        // ASSERT_NE returns from this helper but not from the test that called it, so after a
        // missing node the following checks still run, against the rows of the node shown before.
        ASSERT_NE(n, nullptr) << qPrintable(path.join('/'));
        w->tree()->setCurrentItem(n);
        // Setting the current item does not emit itemClicked, so the click handler is called by
        // hand, after the selection is already on the same node.
        w->TreeView1Click(n);
    }
    int rows(TFrm_ManageLog* w) { return w->grid()->logic().Adq().recordCount(); }
    static QStringList children(QTreeWidgetItem* n)
    {
        QStringList out;
        for (int i = 0; n && i < n->childCount(); ++i)
            out << n->child(i)->text(0);
        return out;
    }
    // A member, not a local of open(), because the form is used through the returned pointer after
    // open() has ended.
    DockHost host;
};

// Both paths end in the caption 文件 and differ in the type above it. A query built from the last
// caption alone would give the same rows for both, where 12 and 3 are expected.
const QStringList kTypeFiles3{"系统日志", "档案类型", "文书档案", "文件"};
const QStringList kTypeFiles5{"系统日志", "档案类型", "科技档案", "文件"};

}  // namespace

TEST_P(OperationLogForms, TheTreeChoosesTheRowsOfEachNode)
{
    TFrm_ManageLog* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "日志管理");
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join("|"));
    QTreeWidget* tree = w->tree();
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, (QStringList{"登录日志", "网页查询日志", "赋权审批日志", "借阅日志", "推送日志", "管理员操作日志", "系统日志"}));
    EXPECT_EQ(children(node(tree, {"系统日志", "档案类型"})), (QStringList{"文书档案", "科技档案"}));
    EXPECT_EQ(children(node(tree, {"系统日志", "档案类型", "文书档案"})), (QStringList{"案卷", "文件"}));
    EXPECT_EQ(children(node(tree, {"系统日志", "档案类型", "科技档案"})), (QStringList{"项目", "案卷", "文件"}));
    EXPECT_EQ(children(node(tree, {"系统日志", "收发文"})), (QStringList{"收文", "发文"}));
    // The first root is shown at once; the log tables made on showing.
    EXPECT_EQ(w->grid()->logic().Tbname(), "S_LOGIN");
    EXPECT_EQ(rows(w), 4);
    EXPECT_EQ(w->statusText(), "系统登录日志信息库-登录日志: 共 4 条信息");
    EXPECT_TRUE(w->action("actPrint")->isEnabled());
    EXPECT_TRUE(w->action("actUnlock")->isEnabled());

    click(w, kTypeFiles3);
    EXPECT_EQ(rows(w), 12);
    EXPECT_EQ(w->statusText(), "系统操作日志信息库-文件: 共 12 条信息");
    EXPECT_FALSE(w->action("actPrint")->isEnabled());
    EXPECT_FALSE(w->action("actUnlock")->isEnabled());
    // The 文件 node of another type after this one: the other type's rows.
    click(w, kTypeFiles5);
    EXPECT_EQ(rows(w), 3);
    EXPECT_EQ(w->statusText(), "系统操作日志信息库-文件: 共 3 条信息");
    click(w, {"系统日志", "收发文"});
    EXPECT_EQ(rows(w), 0);
    click(w, {"系统日志"});
    // The parent node gathers the rows below it and more: 12 and 3 from the two 文件 nodes leave 2,
    // the number 赋权审批日志 shows next.
    EXPECT_EQ(rows(w), 17);
    click(w, {"赋权审批日志"});
    EXPECT_EQ(rows(w), 2);
    EXPECT_TRUE(w->action("actPrint")->isEnabled());
    for (const char* root : {"网页查询日志", "借阅日志", "推送日志", "管理员操作日志"}) {
        click(w, {QString::fromUtf8(root)});
        // A record count of 0 could also come from a query that failed, so the dataset must be
        // open as well.
        EXPECT_TRUE(w->grid()->logic().Adq().isOpen()) << root;
        EXPECT_EQ(rows(w), 0) << root;
    }
}

TEST_P(OperationLogForms, DeletionsTakeTheMarkedRowsOrTheNodesRows)
{
    TFrm_ManageLog* w = open();
    ASSERT_NE(w, nullptr);
    ArchiveGrid& g = w->grid()->logic();
    // With no mark left, Delete() must stop at the request to choose rows and ask no question.
    g.Marks().clear();
    w->Delete();
    EXPECT_EQ(prompter.texts(), QStringList{logtexts::kChooseRows});
    g.Marks().markOnly(1);
    g.Marks().mark(2);
    // The keys are read before the deletion, since afterwards positions 1 and 2 hold other rows or
    // none.
    const QList<int> keys{int(g.Adq().keyAt(1)), int(g.Adq().keyAt(2))};
    prompter.clear();
    // Answers are used up in order: the first Delete() gets the no, the second the yes. That is
    // why the question appears twice in the expected texts and the confirmation once.
    prompter.queueAnswers({false, true});
    w->Delete();  // no: nothing happens
    EXPECT_EQ(count("S_LOGIN"), 4);
    w->Delete();
    EXPECT_EQ(prompter.texts(), (QStringList{logtexts::kAskDelete, logtexts::kAskDelete, logtexts::kDeleted}));
    EXPECT_EQ(count("S_LOGIN"), 2);
    EXPECT_EQ(count("S_LOGIN", QStringLiteral("DID IN (%1,%2)").arg(keys[0]).arg(keys[1])), 0);
    EXPECT_EQ(w->statusText(), "系统登录日志信息库-登录日志: 共 2 条信息");

    click(w, {"赋权审批日志"});
    prompter.clear();
    prompter.queueAnswers({true});
    // DeleteAll() is bound to the node's rows, not to the table: of the 17 rows in S_LOG the 2 of
    // this node go and 15 stay.
    w->DeleteAll();
    EXPECT_EQ(prompter.texts(), (QStringList{logtexts::kAskDeleteAll, logtexts::kAllDeleted}));
    EXPECT_EQ(count("S_LOG"), 15);
    EXPECT_EQ(count("S_LOG", "OPERATION LIKE '赋权%'"), 0);

    // An empty grid: nothing to select or export.
    prompter.clear();
    w->SelectAll();
    w->Export();
    EXPECT_EQ(prompter.texts(), (QStringList{logtexts::kNothingToSelect, logtexts::kNothingToExport}));
}

TEST_P(OperationLogForms, AnExportThatDeletesTakesOnlyTheRowsItWrote)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("登录.mdb");
    // Another client writes a login row while the file is asked for.
    struct ClientWritesMeanwhile : public ScriptedFileChoice {
        std::function<void()> meanwhile;
        // The hook runs before the queued name is handed back, so the late row is in the table
        // before the export can open its file.
        std::optional<QString> saveFileName(const QString& c, const QString& f) override
        {
            meanwhile();
            return ScriptedFileChoice::saveFileName(c, f);
        }
    } files;
    files.queue(file);
    // A connection of its own makes the insert come from outside the form's session. It is
    // captured by reference below and so has to live until Export() has returned.
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    files.meanwhile = [&] {
        ASSERT_TRUE(other.DBServer.exec("INSERT INTO S_LOGIN(DID,DLLX,USERCODE) VALUES(9,'登录系统','late')"));
    };
    TFrm_ManageLog* w = open(&files);
    ASSERT_NE(w, nullptr);
    w->SelectAll();
    // The handler is set up before Export(), which does not return while its dialog is open.
    // Ticking CheckBox1 is what makes the export delete the rows afterwards.
    whenModal([](QWidget* sure) {
        EXPECT_EQ(sure->windowTitle(), logtexts::kExportTitle);
        sure->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        sure->findChild<QPushButton*>("btnOK")->click();
    });
    prompter.clear();
    w->Export();
    ASSERT_TRUE(QFile::exists(file)) << qPrintable(prompter.texts().join('|'));
    QString error;
    auto reader = OpenExchangeReader(ExchangeFormat::Database, file, QStringLiteral("S_LOGIN"), &error);
    ASSERT_TRUE(reader) << qPrintable(error);
    int written = 0;
    QVariantList row;
    while (reader->next(row))
        ++written;
    EXPECT_EQ(written, 4);
    // Four rows were loaded and marked, a fifth arrived during the export, and four were written:
    // 5 - 4 leaves the late one. Deleting by the node's condition instead of by the written rows
    // would leave 0.
    EXPECT_EQ(count("S_LOGIN"), 1);
    EXPECT_EQ(count("S_LOGIN", "USERCODE='late'"), 1);
}

TEST_P(OperationLogForms, UnlockTakesEffect)
{
    run("DELETE FROM S_LOGIN");
    addLoginUser(21, 12, "u1", "Ab1");
    for (int i = 0; i < 5; ++i) {
        // Every attempt gets a new login object, so the five failures can add up to a lockout only
        // through what is stored outside it.
        auto logic = makeLogic();
        EXPECT_FALSE(tryLogin(*logic, "u1", "wrong"));
    }
    ASSERT_EQ(count("S_LOGIN", "DLLX='锁定帐户'"), 1);
    // Cleared so that the check further down sees the end requested by the refused login, not one
    // left over from the attempts above.
    programEnd.reset();
    // Rows 50 and 51 are controls: one is already unlocked, the other was never a lock. Both get
    // marked by SelectAll(), and Unlock() must leave their DLLX as it is.
    run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE) VALUES(50,'锁定帐户 (解锁)','u9')");
    run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE) VALUES(51,'登录系统','u9')");
    prompter.clear();
    auto locked = makeLogic();
    // The password is right here, so the refusal comes from the lock row alone. The first text
    // shown is kept to prove later that it does not come back.
    EXPECT_FALSE(tryLogin(*locked, "u1", "Ab1"));
    ASSERT_FALSE(prompter.texts().isEmpty());
    const QString lockoutText = prompter.texts().first();
    EXPECT_TRUE(programEnd.requested());
    programEnd.reset();

    TFrm_ManageLog* w = open();
    ASSERT_NE(w, nullptr);
    w->SelectAll();
    w->Unlock();
    EXPECT_EQ(count("S_LOGIN", "DLLX='锁定帐户'"), 0);
    // Unlocking rewrites DLLX and keeps the row, so the log still shows that u1 was locked.
    EXPECT_EQ(count("S_LOGIN", "DLLX='锁定帐户 (解锁)' AND USERCODE='u1'"), 1);
    EXPECT_EQ(count("S_LOGIN", "DID=50 AND DLLX='锁定帐户 (解锁)'"), 1);
    EXPECT_EQ(count("S_LOGIN", "DID=51 AND DLLX='登录系统'"), 1);
    // The five failures also stay in the table. The next login must therefore not count those from
    // before the unlocking, or one more wrong password would lock u1 again.
    EXPECT_EQ(count("S_LOGIN", "DLLX='登录失败'"), 5);

    // A new login window: one mistyped password is one refusal, not a new lockout.
    prompter.clear();
    auto again = makeLogic();
    EXPECT_FALSE(tryLogin(*again, "u1", "wrong"));
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_FALSE(prompter.texts().contains(lockoutText));
    EXPECT_FALSE(programEnd.requested());
    EXPECT_EQ(count("S_LOGIN", "DLLX='锁定帐户'"), 0);
    EXPECT_TRUE(tryLogin(*again, "u1", "Ab1"));
}

TEST_P(OperationLogForms, PrintOpensThePrintDialogOverTheGrid)
{
    TFrm_ManageLog* w = open();
    ASSERT_NE(w, nullptr);
    QString seen;
    // The title is copied out while the dialog is open, because Print() returns after it has
    // closed. If no dialog appears, seen stays empty and the comparison fails.
    whenModal([&](QWidget* dialog) {
        seen = dialog->windowTitle();
        dialog->close();
    });
    w->Print();
    EXPECT_EQ(seen, "选择打印报表");
}

// TEST_P bodies run only for parameters supplied by an instantiation, so a fixture without this
// line would have none of its tests executed.
PELOR_BOTH_BACKENDS(OperationLogForms);
