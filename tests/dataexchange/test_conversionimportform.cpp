// SPDX-License-Identifier: GPL-3.0-or-later
// The import as a user reaches it: the wizard opened from its navigation item, a SQLite data
// source, the file level of 文书 with a link to its volumes, then 全部导入 and 选择导入 on the
// conversion page; the progress box and the busy window (pictures under PELOR_SCREENSHOT_DIR).
#include "import_fixture.h"
#include "wizard_host.h"

#include "controls/forms/TROVGrid.h"
#include "core/IniFile.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/Query.h"
#include "archive/forms/Tfrm_DataOutProcess.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/TFrmExecProcess.h"
#include "dataexchange/forms/TFrm_SJZC.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace pelor::test {

namespace {

// Without the environment variable nothing is written, so the tests need no picture directory to
// pass.
void Save(const QPixmap& picture, const char* name)
{
    const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// Compares the whole text of one column among the top-level items and gives the first match, or -1
// when there is none.
int RowOf(QTreeWidget* list, int column, const QString& text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(column) == text)
            return i;
    }
    return -1;
}

class ImportForm : public ImportDb {
protected:
    void TearDown() override
    {
        // The wizard works on the fixture's session and database, so it is freed before the base
        // class tears them down. The host itself is a member and lives on after TearDown.
        host.FreeCurrentModule();
        ImportDb::TearDown();
    }
    // Opens the wizard by the registered name, as the navigation item does. The result is null
    // when the current module is not the wizard, so callers must check it before use.
    TFrm_SJZC* open()
    {
        logIn(1);
        ModuleRegistry registry;
        RegisterDataexchangeModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowDataConversion"), s(), host, QStringLiteral("数据转换")));
        auto* w = qobject_cast<TFrm_SJZC*>(host.CurrentModule());
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Through the pages to 数据转换 with TM, ND and AJH mapped and AJH linked to the volume's AJH.
    void reachConversion(TFrm_SJZC* w)
    {
        // Replaces the file question, so no dialog waits for a user. The tests call makeSource
        // first, so that the SQLite file has its table by the time the wizard reads it.
        w->chooseFile = [this] { return odbc->liteFile; };
        const int lite = w->ComboBox1->findText(QStringLiteral("srclite"));
        ASSERT_GE(lite, 0);
        w->ComboBox1->setCurrentIndex(lite);
        // Setting the index from code doesn't emit activated, which Qt keeps for choices made by
        // the user. The signal is sent by hand so that the wizard reacts; the same goes for
        // textActivated below.
        emit w->ComboBox1->activated(lite);
        QTest::mouseClick(w->SbtnDB, Qt::LeftButton);
        w->cmbTable->setCurrentIndex(w->cmbTable->findText(QStringLiteral("src")));
        emit w->cmbTable->textActivated(QStringLiteral("src"));
        // The library is a node below the top of the tree, so the search has to be recursive.
        const auto found = w->TVDA->findItems(QStringLiteral("文书-文件库"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        w->TVDA->setCurrentItem(found.first());
        w->rbAfter->setChecked(true);
        w->rbUnchanged->setChecked(true);
        // The fonds is chosen by the item's data, not by its shown text; the imported rows must
        // then carry QZH 001.
        w->cbb1->setCurrentIndex(w->cbb1->findData(QStringLiteral("001")));
        w->NextClick();
        // A failed ASSERT leaves just this helper, not the test that called it. That is why the
        // callers ask HasFatalFailure() right after it.
        ASSERT_EQ(w->PageControl1->currentWidget(), w->TabSheet4);
        // The fields are dropped through the wizard's own mapping object instead of simulated
        // mouse drags. Target rows are found by their Chinese title, and the parent's row by the
        // field name AJH.
        FieldMapping& m = w->wizard().mapping;
        for (const auto& [source, ch] : {std::pair{"TM", "题名"}, std::pair{"ND", "年度"}, std::pair{"AJH", "案卷号"}})
            m.dropOnTarget(RowOf(w->ListView2, 2, QString::fromUtf8(ch)), QString::fromLatin1(source));
        m.dropOnParent(RowOf(w->ListView3, 2, QStringLiteral("AJH")), QStringLiteral("AJH"));
        w->NextClick();
        ASSERT_EQ(w->PageControl1->currentWidget(), w->TabSheet5);
        ASSERT_TRUE(w->btn_SelectAll->isEnabled());
    }
    WizardHost host;
};

TEST_P(ImportForm, AllRowsFromTheWizardThenLinkedAndRolledUp)
{
    addVolume(101, "001", 0, "1");
    // Sets the rule that a volume's ND takes the largest ND (最大值) of its files.
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(1,'D_FILE3','D_VOL3','ND','ND','最大值')");
    // Two rows carry the AJH of volume 101 and one carries 9, which no volume has. The year 2011
    // of that third row must therefore not reach the volume.
    makeSource(SourceKind::Odbc, {{"甲", "2009", "1"}, {"乙", "2010", "1"}, {"丙", "2011", "9"}});
    TFrm_SJZC* w = open();
    ASSERT_TRUE(w);
    reachConversion(w);
    if (HasFatalFailure())
        return;
    prompter.clear();
    w->btn_SelectAll->trigger();
    // The order shows the steps: first the rows are imported, then they are linked to their
    // volumes, and last the volumes are updated, which needs the links.
    EXPECT_EQ(prompter.texts(), (QStringList{"成功导入 3条数据到 \"D_FILE3\" 表.", "数据关联上级完成!",
                                             "根据字段对应关系设定执行更新完成！"}));
    // Linked rows get the volume's DID and change to ATTR 0, while the row with AJH 9 stays
    // without a parent. Volume 101 then counts 2 files and takes 2010, the larger of 2009 and
    // 2010.
    EXPECT_EQ(count(kFiles, "PID=101 AND ATTR=0 AND QZH='001'"), 2);
    EXPECT_EQ(count(kFiles, "PID=-1 AND AJH='9'"), 1);
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL3 WHERE DID=101"), QStringLiteral("2"));
    EXPECT_EQ(text("SELECT ND FROM D_VOL3 WHERE DID=101"), QStringLiteral("2010"));
    EXPECT_EQ(w->DBGrid1->logic().Adq().recordCount(), 3);
    // AJH was dropped twice, on a target field and on the parent's field, yet the saved mapping
    // holds a single row for it.
    EXPECT_EQ(text("SELECT COUNT(*) FROM S_SHJZHHDY WHERE SRCNAME='AJH'"), QStringLiteral("1"));

    // 选择导入 without a row picked in the plain grid only tells; with two picked imports them.
    prompter.clear();
    w->Act_in->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"请选择源数据中要转入的行."});
    prompter.clear();
    w->DBGrid2->selectRow(0);
    // Select without a clear flag adds row 2 to row 0 already chosen. The two rows are imported a
    // second time, as nothing bars a repeat, so the table goes from 3 to 5.
    w->DBGrid2->selectionModel()->select(w->DBGrid2->model()->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->Act_in->trigger();
    EXPECT_EQ(prompter.texts().value(0), QStringLiteral("成功导入 2条数据到 \"D_FILE3\" 表."));
    EXPECT_EQ(count(kFiles), 5);
    EXPECT_EQ(w->DBGrid1->logic().Adq().recordCount(), 5);
}

TEST_P(ImportForm, LoggedImportIsTheAllRowsImportUnderTheSetting)
{
    markField(kFiles, "TITLE", 1, 0);
    IniFile settings(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")));
    // The setting is saved before the wizard opens. With it at 1 the same 全部导入 action leaves the
    // bad row out and notes it under section 2, where the plain import would undo both rows.
    settings.setValue(QStringLiteral("是否显示提示问题"), QStringLiteral("isShowMess"), QStringLiteral("1"));
    ASSERT_TRUE(settings.save());
    makeSource(SourceKind::Odbc, {{"甲", "2009", "1"}, {QVariant(), "2010", "1"}});
    TFrm_SJZC* w = open();
    ASSERT_TRUE(w);
    reachConversion(w);
    if (HasFatalFailure())
        return;
    prompter.clear();
    w->btn_SelectAll->trigger();
    EXPECT_EQ(prompter.texts().value(0), QStringLiteral("成功导入 1条数据到 \"D_FILE3\" 表."));
    EXPECT_EQ(IniFile(QDir(testDb->programDir()).filePath(DateErrorFileName())).sections(), QStringList{"2"});
}

TEST_P(ImportForm, PicturesOfTheProgressBoxAndTheBusyWindow)
{
    makeSource(SourceKind::Odbc, {{"甲", "2009", "1"}});
    TFrm_SJZC* w = open();
    ASSERT_TRUE(w);
    reachConversion(w);
    if (HasFatalFailure())
        return;
    // Driven by hand, without an import behind it, so the box stands still at 2 of 3 while the
    // picture is taken.
    Tfrm_DataOutProcess box(w);
    box.start(QString(), 3);
    box.setDetail(QStringLiteral("2/3"));
    box.update(2);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.ProgressBar1->value(), 2);
    QPixmap over = w->grab();
    {
        // The box is a window of its own, so it is painted onto the wizard's picture, in the
        // middle. The inner block ends the painter before the pixmap is saved.
        QPainter p(&over);
        const QPixmap b = box.grab();
        p.drawPixmap((over.width() - b.width()) / 2, (over.height() - b.height()) / 2, b);
    }
    Save(over, "import-progress.png");
    box.finish();

    TFrmExecProcess busy(w);
    // A total of 0 means that the length is unknown. A Qt progress bar whose minimum and maximum
    // are both 0 shows a moving busy sign, and finish() sets the maximum to 1 to stop it.
    busy.start(QStringLiteral("正在根据字段对应关系设定执行更新..."), 0);
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.windowTitle(), QStringLiteral("正在执行"));
    EXPECT_TRUE(busy.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(busy.amWait->maximum(), 0);  // running
    // Taken before finish(), which hides the window.
    Save(busy.grab(), "import-busy.png");
    busy.finish();
    EXPECT_FALSE(busy.isVisible());
    EXPECT_EQ(busy.amWait->maximum(), 1);  // stopped
}

}  // namespace

PELOR_BOTH_BACKENDS(ImportForm);

}  // namespace pelor::test
