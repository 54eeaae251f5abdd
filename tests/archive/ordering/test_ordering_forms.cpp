// SPDX-License-Identifier: GPL-3.0-or-later
// 档案管理 opened from 数据管理 on type 2 ("01"): manual ordering through its actions and a row
// drag in the file grid, 提交排序 through 字段流水字段选择, 临时排序 through 临时排序设置 and
// 排序方式选择 for one load, 批量下载电子文件 into a folder per code and the rule of 原文浏览.
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/TFrm_ly_field_set.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/forms/TfrmOrderType.h"
#include "archive/forms/TfrmSortTemp.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "saving_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QStyle>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the real workspace form from its navigation entry down to the rows it writes. Each test
// calls open() first, then triggers actions by name and checks both the grid's row order and
// D_FILE2. A triggered action that opens a modal window does not return until that window closes,
// so the answers are queued beforehand with whenModal and the prompter. OneFormHost takes the
// place of the main window and owns the docked form, while the fixture keeps the registry and host
// alive for the whole test.
QByteArray PngOf(Qt::GlobalColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into bytes, which therefore holds the whole encoded file
    // afterwards. PNG is lossless, so the fill colour comes back exactly when an icon's pixel is
    // compared with it.
    image.save(&buffer, "PNG");
    return bytes;
}

// QIcon has no equality operator, so icons are rendered at one size and compared as images.
QImage imageOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// Owns at most one form. The QPointer turns null by itself when the form is destroyed, whoever
// destroys it, so CurrentModule() then returns null and a later delete does nothing.
class OneFormHost : public ModuleHost {
public:
    ~OneFormHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 600);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form other than the docked one is left alone.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class OrderingForms : public SavingDb {
protected:
    void TearDown() override
    {
        // The path comes from testDb, so the file has to go before the base class tears down. The
        // pointer is tested because a set-up that stopped early may leave it null.
        if (testDb)
            QFile::remove(QDir(testDb->programDir()).filePath("TEMPORDER.ini"));
        SavingDb::TearDown();
    }
    // The workspace from 数据管理 on 文书档案 of fonds 001, the file grid of volume 21 current.
    Tfrm_DAGL* open(int files)
    {
        addRow("D_VOL2", 21, -1, "001", "u1");
        // With three files this makes DID 201 to 203 with codes W/1 to W/3. The titles step
        // through code points from 甲, not through 甲, 乙, 丙, so they are distinct and rise together
        // with DID, which the descending sort relies on. ATTACHED starts at 0.
        for (int i = 0; i < files; ++i)
            run("INSERT INTO D_FILE2(DID,PID,QZH,CREATOR,STATUS,ATTR,ATTREX,TITLE,KEYWORD,ATTACHED) "
                "VALUES(?,21,'001','u1',0,0,0,?,?,0)",
                {201 + i, QStringLiteral("题%1").arg(QChar(u'甲' + i)), QStringLiteral("W/%1").arg(i + 1)});
        RegisterArchiveModules(registry);
        logIn(kRoot);
        // The entry is found by its caption and called with its own argument, the way navigation
        // would call it. If no item carries the caption nothing is docked, the cast below yields
        // null, and the tests stop at their ASSERT_NE.
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    EXPECT_TRUE(registry.Call(i.entry, s(), host, i.entryArgument()));
        auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
        if (!w)
            return nullptr;
        // The node is expanded before its children are searched, so that children filled in on
        // expansion are found as well.
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        fonds->setExpanded(true);
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == "文书档案")
                w->tree()->setCurrentItem(fonds->child(i));
        // The file grid becomes current before the actions are refreshed, because the tests read
        // isEnabled() straight after open().
        w->logic().EnterGrid(w->gridFile()->logic());
        w->UpdateActions();
        return w;
    }
    // DELTOR carries the ordering key while manual ordering is on: the second row reads "0020",
    // and the key is empty again once the order is submitted.
    QString keyOf(int did) { return text("SELECT DELTOR FROM D_FILE2 WHERE DID=?", {did}); }
    // A row drag in the file grid from one row onto another, as the grid's drag steps run it.
    void drag(Tfrm_DAGL* w, int from, int onto)
    {
        // Row numbers count from 1. The row current at DragEnter() is the one being moved and the
        // row current at DragLeave() is the target, so the two setRecNo calls must stay on either
        // side. A failed ASSERT leaves this helper only; the calling test goes on to its own
        // checks.
        TROVGrid* grid = w->gridFile();
        ArchiveGrid& g = grid->logic();
        ASSERT_TRUE(g.Adq().setRecNo(from));
        ASSERT_TRUE(grid->acceptDrag(grid));
        g.DragEnter();
        ASSERT_TRUE(g.Adq().setRecNo(onto));
        g.DragLeave();
        emit grid->rowsDropped(grid);
    }
    // Declared before host: members are destroyed in reverse order, so a form the host still owns
    // goes before the registry it was opened through.
    ModuleRegistry registry;
    OneFormHost host;
};

TEST_P(OrderingForms, ManualOrderingFromThePopupMenuAndADragNumbersTheRowsInTheirNewOrder)
{
    Tfrm_DAGL* w = open(3);
    ASSERT_NE(w, nullptr);
    ArchiveGrid& g = w->gridFile()->logic();
    ASSERT_EQ(rowsOf(g), (QList<int>{201, 202, 203}));
    ASSERT_TRUE(w->action("actbeginsort")->isEnabled());
    w->action("actbeginsort")->trigger();
    EXPECT_TRUE(w->logic().SortMode);
    EXPECT_EQ(keyOf(202), "0020");
    // The last row dropped on the first one.
    drag(w, 3, 1);
    // Keys are zero-padded text, so "0005" sorts ahead of the second row's "0020" and the dragged
    // row comes first.
    EXPECT_EQ(keyOf(203), "0005");
    EXPECT_EQ(rowsOf(g), (QList<int>{203, 201, 202}));

    // Answers the confirmation of actdosort; it must be queued before the trigger, which blocks
    // until everything is answered.
    prompter.queueChoices({BoxAnswer::Yes});
    QString caption;
    QStringList offered;
    // The callback writes to locals by reference. That works because trigger() returns after the
    // window has closed, while they are still in scope.
    whenModal([&](QWidget* m) {
        auto* d = qobject_cast<TFrm_ly_field_set*>(m);
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle();
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            offered << d->ComboBox1->itemText(i);
        // With 3 and 1 left as offered, the rows come out as 001, 002 and 003: three characters
        // wide, counting from 1.
        EXPECT_EQ(d->Edit1->text(), "3");
        EXPECT_EQ(d->Edit2->text(), "1");
        d->ComboBox1->setCurrentText("卷内顺序号");
        d->btnOk->click();
    });
    w->action("actdosort")->trigger();
    EXPECT_EQ(caption, "字段流水字段选择");
    EXPECT_TRUE(offered.contains("题名"));
    EXPECT_FALSE(offered.contains("删除者"));
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=203"), "001");
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=201"), "002");
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=202"), "003");
    EXPECT_TRUE(keyOf(203).isEmpty());
    EXPECT_FALSE(w->logic().SortMode);
    // 取消排序 after a new 开始排序 leaves the loaded order.
    w->action("actbeginsort")->trigger();
    drag(w, 3, 1);
    w->action("actcaclesort")->trigger();
    EXPECT_FALSE(w->logic().SortMode);
    // Back to DID order, although JNSXH now numbers 203 first: submitting fills the chosen field
    // but does not change how this grid loads.
    EXPECT_EQ(rowsOf(g), (QList<int>{201, 202, 203}));
}

TEST_P(OrderingForms, TemporarySortHoldsForOneLoad)
{
    Tfrm_DAGL* w = open(3);
    ASSERT_NE(w, nullptr);
    ArchiveGrid& g = w->gridFile()->logic();
    ASSERT_TRUE(w->action("Action4")->isEnabled());
    QString caption, label;
    whenModal([&](QWidget* m) {
        auto* d = qobject_cast<TfrmSortTemp*>(m);
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle();
        EXPECT_EQ(d->ComboBox1->itemText(0), "[新建排序设置]");
        EXPECT_FALSE(d->btnSave->isEnabled());
        // Sets the selection state of every entry, so whatever was selected before, 题名 alone
        // remains for btnAdd.
        for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
            d->ListView1->topLevelItem(i)->setSelected(d->ListView1->topLevelItem(i)->text(0) == "题名");
        // Registered inside the outer callback and before btnAdd is clicked, since that click
        // opens the second window and waits for it.
        whenModal([&](QWidget* m2) {
            auto* o = qobject_cast<TfrmOrderType*>(m2);
            ASSERT_NE(o, nullptr);
            label = o->Label1->text();
            o->RadioButton2->setChecked(true);
            o->btnOk->click();
        });
        d->btnAdd->click();
        ASSERT_EQ(d->ListView2->topLevelItemCount(), 1);
        EXPECT_EQ(d->ListView2->topLevelItem(0)->text(1), "降序");
        EXPECT_TRUE(d->btnSave->isEnabled());
        // Written for one of the two databases, so a full run saves the picture once.
        if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres())
            d->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("sorttemp_window.png"));
        d->btnOk->click();
    });
    w->action("Action4")->trigger();
    EXPECT_EQ(caption, "临时排序设置");
    EXPECT_EQ(label, "字段名： 题名");
    // Descending by title gives 203, 202, 201 because the titles rise with DID.
    EXPECT_EQ(rowsOf(g), (QList<int>{203, 202, 201}));
    // The order text is already gone after the load that used it, which is why the refresh below
    // falls back to the usual order.
    EXPECT_TRUE(g.TempOrderStr.isEmpty());
    // The next load (a refresh) is in the usual order again.
    w->action("actRefresh")->trigger();
    EXPECT_EQ(rowsOf(g), (QList<int>{201, 202, 203}));
}

TEST_P(OrderingForms, DownloadsGoIntoAFolderPerCodeAndThePreviewFollowsTheAttachedFlag)
{
    Tfrm_DAGL* w = open(3);
    ASSERT_NE(w, nullptr);
    ArchiveGrid& g = w->gridFile()->logic();
    auto* list = w->findChild<QTreeWidget*>("ListView_FilePreview");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(0), "标题");
    EXPECT_FALSE(w->action("act_FilePreview")->isEnabled());
    // Row 202 keeps ATTACHED 0 for the opposite case. The grid holds the values it loaded, so the
    // change shows after a refresh, and the action's state after UpdateActions() on the row.
    run("UPDATE D_FILE2 SET ATTACHED=1 WHERE DID IN (201,203)");
    w->action("actRefresh")->trigger();
    ASSERT_TRUE(g.Adq().setRecNo(1));
    w->UpdateActions();
    EXPECT_TRUE(w->action("act_FilePreview")->isEnabled());
    // The record has no files: the list stays empty and nothing opens.
    w->action("act_FilePreview")->trigger();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // Its live index rows in DID order with their icons: .txt has its own picture, .pdf neither
    // one nor a .Default one and shows the list's default icon. The fetch fails without a store
    // (its message told), so nothing opens.
    defineTables({"S_TB"});
    // Stored as '.TXT' while the index rows say "txt": the picture has to be found despite the dot
    // and the case.
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(1,'.TXT',?)", {PngOf(Qt::red)});
    // DID 2 is inserted before DID 1, so insertion order cannot pass for DID order. The blanks
    // around 乙 must be gone in the list, and the row with status 1 must not appear.
    for (const auto& [did, title, ext, status] : {std::tuple{2, " 乙 ", "pdf", 0}, {1, "甲", "txt", 0}, {3, "旧", "txt", 1}})
        run("INSERT INTO E_FILE2(DID,PID,PZM,EFILENAME,PATHNAME,EXT,TITLE,STATUS,ATTR,ATTREX) "
            "VALUES(?,201,'none','x','y',?,?,?,0,0)",
            {did, QString::fromUtf8(ext), QString::fromUtf8(title), status});
    w->action("act_FilePreview")->trigger();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QStringList first = {list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1),
                               list->topLevelItem(0)->text(2), list->topLevelItem(0)->text(3)};
    EXPECT_EQ(first, (QStringList{"甲", "txt", "none", "1"}));
    EXPECT_EQ(list->topLevelItem(1)->text(0), "乙");
    // Column 3 carries the DID of the index row: kept with the item, hidden from the user.
    EXPECT_TRUE(list->isColumnHidden(3));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(imageOf(list->topLevelItem(0)->icon(0)).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(imageOf(list->topLevelItem(1)->icon(0)),
              imageOf(QApplication::style()->standardIcon(QStyle::SP_FileIcon)));
    ASSERT_TRUE(g.Adq().setRecNo(2));
    w->UpdateActions();
    EXPECT_FALSE(w->action("act_FilePreview")->isEnabled());

    const QString folder = QDir(testDb->programDir()).filePath("down");
    ASSERT_TRUE(QDir().mkpath(folder));
    g.SelectAll();
    // Drops the messages of the failed preview, so the checks below see those of the download
    // alone.
    prompter.clear();
    whenModal([&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "请选择电子文件存放位置");
        d->setDirectory(folder);
        // QFileDialog::accept() is protected, so it is reached through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    w->action("Action5")->trigger();
    // The two live files of 201 cannot be fetched (no such store): the count is told, not success.
    EXPECT_TRUE(prompter.hasShown("下载完成，2个电子文件下载失败。")) << qPrintable(prompter.texts().join(" | "));
    EXPECT_FALSE(prompter.hasShown("下载成功"));
    // The attached files' codes, each one folder; the unattached row is passed over.
    QStringList made = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    made.sort();
    // The slash in W/1 becomes an underscore, as it cannot stand in a folder name. W_3 exists
    // although 203 has no index rows, and W_1 although both its files failed: a folder does not
    // depend on a successful fetch.
    EXPECT_EQ(made, (QStringList{"W_1", "W_3"}));
}

}  // namespace

PELOR_BOTH_BACKENDS(OrderingForms);
