// SPDX-License-Identifier: GPL-3.0-or-later
// 加入光盘 of the browser docked by 光盘制作, opened from its navigation item as a user would:
// the records of the chosen node onto DISK1, then a file that cannot be fetched answered in the
// question window.
#include "workspace_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/TfrmConfirmExprot.h"
#include "dataexchange/forms/Tfrm_BuildCD.h"
#include "dataexchange/forms/Tfrm_DAGLMakeCD.h"
#include "dataexchange/forms/Tfrm_cdProgress.h"
#include "copy_fixture.h"
#include "platform/FileChoice.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the add-to-disc action of the docked browser twice against one small set of rows and checks
// what lands in DISK1. The host class keeps the docked form, and the fixture drives the wizard to
// reach it through the navigation table. Modal windows block their caller, so the handler for each
// is registered before the call that opens it. The two runs share the disc folder, the prompter
// and the browser: the second adds to what the first wrote, this time with an electronic file that
// fails.
class Host : public ModuleHost {
public:
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // Deleting the docked form clears the QPointer, so a module that replaces another never
        // leaves two forms alive.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form that is not the docked one is left alone. After the delete the QPointer reads
        // null, and CurrentModule() reports no module.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void shot(QWidget* w, const char* name)
{
    // Without PELOR_SHOT_DIR set nothing is grabbed, so an ordinary run writes no pictures.
    const QString dir = qEnvironmentVariable("PELOR_SHOT_DIR");
    if (!dir.isEmpty() && w)
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

class DiscAddForm : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. This check
        // keeps the code below from using a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(out.isValid());
        // One project 1 with volumes 11 and 12; both files lie in volume 11, so volume 12 stays
        // empty.
        addRow("D_PRJ1", 1, -1, "001", "u1");
        addRow("D_VOL1", 11, 1, "001", "u1");
        addRow("D_VOL1", 12, 1, "001", "u2");
        addRow("D_FILE1", 101, 11, "001", "u1");
        addRow("D_FILE1", 102, 11, "001", "u2");
        run("CREATE TABLE E_FILE1 (DID int, PID int, EXT varchar(20), STATUS int, PZM varchar(20))");
        RegisterDataexchangeModules(registry);
    }
    // 光盘制作 from the navigation, the wizard run into the folder with a custom size.
    Tfrm_DAGLMakeCD* openFromNavigation()
    {
        // Stays null when no item has this caption together with an entry, which the expectation
        // below reports before anything is called.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "光盘制作" && !i.entry.isEmpty())
                    item = &i;
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        // The folder must be queued before the wizard opens, because SpeedButton1 asks the
        // scripted choice for it inside the modal handler.
        files.queue(folder());
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<Tfrm_BuildCD*>(w);
            if (!form) {
                // An unexpected window is closed instead of left open, as the registry call would
                // otherwise not return.
                w->close();
                return;
            }
            form->setFileChoice(&files);
            form->SpeedButton1->click();
            form->RadioButton3->click();
            form->Btn_Privor->click();
        });
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* browser = qobject_cast<Tfrm_DAGLMakeCD*>(host.CurrentModule());
        if (browser)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(browser));
        return browser;
    }
    void choose(Tfrm_DAGLMakeCD* w, const QString& typeName)
    {
        QTreeWidgetItem* fonds = w->tPeLorDicTree1->topLevelItem(0);
        ASSERT_NE(fonds, nullptr);
        fonds->setExpanded(true);
        // A name that matches no child leaves the current item as it was; the assertion after the
        // loop catches that.
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                w->tPeLorDicTree1->setCurrentItem(fonds->child(i));
        ASSERT_EQ(w->tPeLorDicTree1->currentItem()->text(0), typeName);
    }
    QString folder() const { return QDir(out.path()).filePath(QStringLiteral("set")); }
    QString disk1(const QString& rel) const { return QDir(folder()).filePath(QStringLiteral("DISK1/") + rel); }

    ModuleRegistry registry;
    Host host;
    QTemporaryDir out;
    ScriptedFileChoice files;
};

TEST_P(DiscAddForm, AddToDiscCopiesTheNodesRecordsAndAsksAboutMissingFiles)
{
    logIn(kRoot);
    Tfrm_DAGLMakeCD* w = openFromNavigation();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->action("actAddToCD")->isEnabled());
    choose(w, "工程档案");
    ASSERT_EQ(w->showMode(), "11");
    const QString fondsText = w->tPeLorDicTree1->currentItem()->parent()->text(0);

    // Records only, no viewer on every disc.
    prompter.clear();
    // Answers are taken in the order the questions come: the first refuses the electronic files,
    // the second the viewer.
    prompter.queueAnswers({false, false});
    w->action("actAddToCD")->trigger();
    EXPECT_TRUE(prompter.hasShown("是否导出电子文件?"));
    EXPECT_TRUE(prompter.hasShown("数据导出及分盘操作完成。")) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(w->isEnabled());
    {
        // The inner block ends the reader's life before the second run writes to the same
        // data.mdb.
        ExchangeFileReader disc(disk1("mdb/data.mdb"));
        ASSERT_TRUE(disc.ok());
        EXPECT_EQ(disc.rows("SELECT COUNT(*) FROM D_PRJ1").value(0).value(0).toInt(), 1);
        EXPECT_EQ(disc.rows("SELECT DID FROM D_VOL1 ORDER BY DID"), (QList<QVariantList>{{11}, {12}}));
        EXPECT_EQ(disc.rows("SELECT COUNT(*) FROM D_FILE1").value(0).value(0).toInt(), 2);
        EXPECT_EQ(disc.rows("SELECT COUNT(*) FROM S_MLS").value(0).value(0).toInt(), 2);  // the node and its fonds
    }
    const QString ini = readText(disk1("auto.ini"));
    EXPECT_TRUE(ini.contains("全宗名称=" + fondsText)) << qPrintable(ini);
    // The figure is 1 here although two D_VOL1 rows were copied, so it must not be read as the row
    // count of that table.
    EXPECT_TRUE(ini.contains("案卷数=1"));
    EXPECT_TRUE(ini.contains("文件数=2"));
    EXPECT_FALSE(QFile::exists(disk1("ExportLog.txt")));
    EXPECT_TRUE(QFile::exists(w->workFile()));

    // With files: the one file cannot be fetched (no storage is set up); the question is
    // answered with 继续导出并记录问题 and the failure goes into the log.
    run("INSERT INTO E_FILE1 VALUES (501, 101, 'pdf', 0, '')");
    // Clearing the texts matters: the completion message of the first run would otherwise satisfy
    // the check made after the second.
    prompter.clear();
    prompter.queueAnswers({true, false});
    QString title, progressTitle;
    bool progressEnabled = false;
    // The handler may capture locals by reference because it runs inside trigger() below, while
    // they are still alive.
    whenModal([&](QWidget* m) {
        auto* q = qobject_cast<TfrmConfirmExprot*>(m);
        if (!q) {
            m->close();
            return;
        }
        title = q->windowTitle();
        // With no progress window the title stays empty and the flag false, so the checks after
        // the run fail instead of being passed over.
        if (Tfrm_cdProgress* p = Tfrm_cdProgress::Current()) {
            progressTitle = p->windowTitle();
            progressEnabled = p->isEnabled() && !w->ROVGridFile->isEnabled();
            shot(p, "issue-90-progress.png");
        }
        shot(q, "issue-90-confirm.png");
        EXPECT_EQ(q->btnExportOnly->text(), "继续导出");
        EXPECT_EQ(q->btnExit->text(), "退出");
        EXPECT_EQ(q->chkDoSameThing->text(), "相同情况都应用此操作");
        // This button both answers the question and lets the run go on; the handler does nothing
        // further to close the window.
        q->btnExportAndWriteLine->click();
    });
    w->action("actAddToCDMenu")->trigger();
    EXPECT_EQ(title, "导出信息提示");
    EXPECT_EQ(progressTitle, "进度条");
    EXPECT_TRUE(progressEnabled);  // the browser's grids are not usable during the run, its windows are
    EXPECT_TRUE(w->ROVGridFile->isEnabled());
    EXPECT_TRUE(prompter.hasShown("数据导出及分盘操作完成。"));
    const QString log = readText(disk1("ExportLog.txt"));
    EXPECT_TRUE(log.contains("原文名称为： 501.pdf")) << qPrintable(log);
    // The path is made of the type code, the E_FILE1 DID and its extension: type 1, row 501, pdf.
    EXPECT_FALSE(QFile::exists(disk1("file/1/501.pdf")));
    // The counts carry over between runs on one disc: the same node added again takes the figure
    // from 1 to 2.
    EXPECT_TRUE(readText(disk1("auto.ini")).contains("案卷数=2"));
    // The file that failed is still counted: the summary and the S_LOG entry both say 1 although
    // nothing was copied.
    EXPECT_EQ(w->exportState().summary.efiles, 1);
    EXPECT_EQ(count("S_LOG", "BZ='制作光盘' AND DETAIL LIKE '电子文件总数为：1%'"), 1);
}

}  // namespace

PELOR_BOTH_BACKENDS(DiscAddForm);
