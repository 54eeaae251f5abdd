// SPDX-License-Identifier: GPL-3.0-or-later
// The data-conversion wizard opened from its navigation item: its pages and their flow, the
// target tree with its checks, and the rights of the import actions with a fake import bound.
#include "conversion_fixture.h"
#include "odbc_fixture.h"
#include "wizard_host.h"
#include "core/Database.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "controls/forms/TROVGrid.h"
#include "dataexchange/forms/TFrm_SJZC.h"
#include "platform/exchange/ExchangeFile.h"

#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace pelor::test {

namespace {

using Host = WizardHost;

QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class ConversionForm : public ConversionTest {
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("CREATE TABLE D_FILE3 (DID int, PID int, TM varchar(50), ND varchar(10), BZ varchar(50), "
                           "XX varchar(50), QZH varchar(20), ATTR int)"));
        run(QStringLiteral("CREATE TABLE W_QT7 (DID int, TM varchar(50))"));
        run(QStringLiteral("CREATE TABLE S_XTGN (DID int, GNMC varchar(100), ISXTGN int, LIBCODE int)"));
        run(QStringLiteral("INSERT INTO S_XTGN (DID, GNMC, ISXTGN) VALUES (500, '数据转换_选择导入', 1), (501, '数据转换_导出', 1)"));
        // WANG's role holds the import right, LI's does not.
        run(QStringLiteral("INSERT INTO S_ROLERIGHT (DID, JSID, GNID, LIBCODE, GNLX) VALUES (9, 21, 500, -99, 1)"));
        run(QStringLiteral("INSERT INTO S_SHJZHHDY VALUES ('title', '题名')"));
    }
    void TearDown() override
    {
        ConversionWizard::BindImport({});
        ConversionTest::TearDown();
    }

    TFrm_SJZC* open(const char* code, const char* did, const char* qzh)
    {
        app.CurrentUser = user(code, did, qzh);
        app.CurrentUser.BMID = QStringLiteral("1_2");
        if (!sess) {
            sess = std::make_unique<Session>(session());
            sess->state = &app;
        }
        ModuleRegistry registry;
        RegisterDataexchangeModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowDataConversion"), *sess, host, QStringLiteral("数据转换")));
        auto* w = qobject_cast<TFrm_SJZC*>(host.CurrentModule());
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    AppState app;
    std::unique_ptr<Session> sess;
    Host host;
};

TEST_P(ConversionForm, OpensOnSourceAndTargetAndStepsBackThere)
{
    TFrm_SJZC* w = open("ROOT", "1", "12");
    ASSERT_TRUE(w);
    EXPECT_EQ(host.docked, w->ActionToolBar1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);
    EXPECT_FALSE(w->PageControl1->isTabVisible(0));
    EXPECT_FALSE(w->btnPrev->isVisible());
    EXPECT_FALSE(w->Act_in->isEnabled());
    EXPECT_EQ(w->btnNext->geometry().right() + 1, w->width() - 10);
    EXPECT_EQ(w->btnNext->x() - (w->btnPrev->geometry().right() + 1), 10);
    EXPECT_EQ(w->cbb1->count(), 3);
    EXPECT_EQ(w->cbb1->currentIndex(), -1);
    EXPECT_GE(w->ComboBox1->count(), 3);  // the three file sources at least

    // No source table yet.
    prompter.clear();
    w->NextClick();
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择源表!"});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);

    // A group node is no table; the file level of 文书 is, and hides nothing of the range.
    w->TVDA->setCurrentItem(FindItem(w->TVDA, "文书"));
    EXPECT_FALSE(w->wizard().target());
    w->TVDA->setCurrentItem(FindItem(w->TVDA, "收文"));
    EXPECT_TRUE(w->RadioGroup1->isHidden());
    w->TVDA->setCurrentItem(FindItem(w->TVDA, "文书-文件库"));
    ASSERT_TRUE(w->wizard().target());
    EXPECT_FALSE(w->RadioGroup1->isHidden());
    EXPECT_EQ(w->wizard().parentTable(), QStringLiteral("D_VOL3"));
    EXPECT_EQ(w->ListView2->topLevelItemCount(), 4);

    // The mapping page, reached with a source table chosen (the fields set by hand here).
    w->wizard().mapping.setSourceFields({"title", "year"});
    StepOneInput in;
    in.sourceTableChosen = true;
    in.targetNodeChosen = true;
    in.target = &*w->wizard().target();
    in.mode = UpdateMode::Unchanged;
    in.fondsCode = QStringLiteral("12");
    in.loginUserCode = QStringLiteral("ROOT");
    ASSERT_TRUE(w->wizard().next(in));
    EXPECT_EQ(w->wizard().mapping.pairs(), (MappingPairs{{"title", "题名"}}));
    w->PrevClick();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);
    EXPECT_FALSE(w->btnPrev->isVisible());

    // The item chosen again keeps the one wizard.
    QPointer<TFrm_SJZC> first = w;
    EXPECT_EQ(open("ROOT", "1", "12"), first.data());
}

TEST_P(ConversionForm, ImportActionsAskTheImportRight)
{
    QList<bool> runs;
    ConversionWizard::BindImport([&](ConversionWizard&, bool selectedOnly) { runs << selectedOnly; });
    TFrm_SJZC* w = open("LI", "5", "12");
    ASSERT_TRUE(w);
    prompter.clear();
    w->wizard().importSelected();
    w->wizard().importAll();
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(prompter.texts(), (QStringList{"您的权限级别不够,请跟系统管理员联系!", "您的权限级别不够,请跟系统管理员联系!"}));
    // LI sees only his role's type and his scope's fonds.
    EXPECT_TRUE(FindItem(w->TVDA, "照片-文件库"));
    EXPECT_FALSE(FindItem(w->TVDA, "文书"));
    EXPECT_EQ(w->cbb1->count(), 2);

    // 退出 frees the wizard; the next opening makes a new one.
    QPointer<TFrm_SJZC> first = w;
    w->btn_exit->trigger();
    EXPECT_TRUE(first.isNull());
    w = open("WANG", "6", "9");
    ASSERT_TRUE(w);
    prompter.clear();
    w->wizard().importSelected();
    w->wizard().importAll();
    EXPECT_EQ(runs, (QList<bool>{true, false}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(w->cbb1->count(), 1);  // no scope row: his own fonds
}

// PELOR_SCREENSHOT_DIR names a folder for the pages' pictures (looked at by hand, not compared).
void Grab(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

TEST_P(ConversionForm, ADbaseFileThroughThePagesToThePlainGrid)
{
    QTemporaryDir out;
    const QString dbf = out.filePath(QStringLiteral("rows.dbf"));
    auto writer = CreateExchangeWriter(ExchangeFormat::Dbase, dbf);
    ASSERT_TRUE(writer && writer->createTable(QStringLiteral("rows"), {{QStringLiteral("title"), ExchangeType::Text, 20}}));
    ASSERT_TRUE(writer->appendRow({QStringLiteral("甲")}) && writer->appendRow({QStringLiteral("乙")}) && writer->close());

    TFrm_SJZC* w = open("ROOT", "1", "12");
    ASSERT_TRUE(w);
    w->chooseFile = [&] { return dbf; };
    const int dbase = w->ComboBox1->findText(QStringLiteral("dBASE Files"));
    ASSERT_GE(dbase, 0);
    w->ComboBox1->setCurrentIndex(dbase);
    emit w->ComboBox1->activated(dbase);
    ASSERT_TRUE(w->SbtnDB->isVisible());
    QTest::mouseClick(w->SbtnDB, Qt::LeftButton);
    // A dBASE file: its folder the database, its name the table, both chosen.
    EXPECT_EQ(w->ComboBox2->currentText(), QDir::cleanPath(out.path()));
    EXPECT_EQ(w->cmbTable->currentText(), QStringLiteral("rows"));
    EXPECT_EQ(w->lblSource->text(), QStringLiteral("源数据 共 2 条"));

    w->TVDA->expandAll();
    w->TVDA->setCurrentItem(FindItem(w->TVDA, "文书-文件库"));
    w->rbBefore->setChecked(true);
    EXPECT_EQ(w->DBGrid1->logic().attr, 1);
    w->rbAfter->setChecked(true);
    EXPECT_EQ(w->DBGrid1->logic().attr, 0);
    EXPECT_EQ(w->DBGrid1->logic().Tbname(), QStringLiteral("D_FILE3"));
    EXPECT_EQ(w->DBGrid1->logic().Awhere, QStringLiteral("1=0"));
    w->rbUnchanged->setChecked(true);
    Grab(w, "conversion-source-target.png");
    prompter.clear();
    w->NextClick();
    EXPECT_EQ(prompter.texts(), QStringList{"您的用户信息不完整，请进行确认。"});
    w->cbb1->setCurrentIndex(0);
    w->NextClick();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->TabSheet4);
    // The remembered title maps onto 题名; the file level shows its volume's fields.
    ASSERT_EQ(w->ListView2->topLevelItemCount(), 4);
    EXPECT_EQ(w->ListView2->topLevelItem(0)->text(0), QStringLiteral("title"));
    EXPECT_TRUE(w->ListView3->isVisible());
    EXPECT_EQ(w->ListView3->topLevelItemCount(), 2);
    Grab(w, "conversion-mapping.png");

    // Carrying names with the mouse: a source field onto 年度, a target field onto the volume's 案卷号.
    const auto centre = [](QTreeWidget* list, int row, int column) {
        QRect r = list->visualItemRect(list->topLevelItem(row));
        return QPoint(list->columnViewportPosition(column) + 5, r.center().y());
    };
    QTest::mousePress(w->ListView1->viewport(), Qt::LeftButton, {}, centre(w->ListView1, 0, 0));
    QTest::mouseRelease(w->ListView2->viewport(), Qt::LeftButton, {}, centre(w->ListView2, 1, 0));
    EXPECT_EQ(w->ListView2->topLevelItem(1)->text(0), QStringLiteral("title"));
    QTest::mousePress(w->ListView2->viewport(), Qt::LeftButton, {}, centre(w->ListView2, 0, 1));
    QTest::mouseRelease(w->ListView3->viewport(), Qt::LeftButton, {}, centre(w->ListView3, 0, 0));
    EXPECT_EQ(w->wizard().mapping.parentLinks(), (MappingPairs{{"TM", "AJH"}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The default value: the box over 字段缺省值 of the picked row; shown, never imported.
    QTest::mousePress(w->ListView2->viewport(), Qt::LeftButton, {}, centre(w->ListView2, 2, 3));
    QTest::mouseRelease(w->ListView2->viewport(), Qt::LeftButton, {}, centre(w->ListView2, 2, 3));
    ASSERT_TRUE(w->edtDefault->isVisible());
    QTest::keyClicks(w->edtDefault, " ");
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("无"));
    QApplication::sendEvent(w->edtDefault, &typed);
    QTest::keyClicks(w->edtDefault, " ");
    EXPECT_EQ(w->wizard().mapping.targetRows()[2].defaultValue, QStringLiteral("无"));
    EXPECT_EQ(w->wizard().mapping.pairs(), (MappingPairs{{"title", "题名"}, {"title", "年度"}}));
    w->NextClick();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->TabSheet5);
    EXPECT_FALSE(w->btnNext->isEnabled());
    EXPECT_TRUE(w->btn_zrFind->isEnabled());
    EXPECT_TRUE(w->Act_in->isEnabled());  // the import is bound by the registration
    EXPECT_TRUE(w->DBGrid2->isVisible());
    ASSERT_TRUE(w->DBGrid2->model());
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 2);
    Grab(w, "conversion-conversion.png");
}

// A SQLite data source: a table named in the source's S_ALL tries the archive grid, which needs
// this system's whole field catalogue; with a partial one it falls back to the plain grid without
// a word, as a plain table does.
TEST_P(ConversionForm, ASqliteDataSourceFallsBackToThePlainGridSilently)
{
    OdbcFiles files;
    {
        Database lite;
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        t.databaseName = files.liteFile;
        ASSERT_TRUE(lite.open(t));
        for (const char* sql :
             {"CREATE TABLE S_ALL (DID int, TBLENNAME varchar(30), TBLCHNAME varchar(60))",
              "INSERT INTO S_ALL VALUES (1, 'D_FILE1', '文件库')", "CREATE TABLE D_FILE1 (DID int, TM varchar(50))",
              "INSERT INTO D_FILE1 VALUES (1, '甲'), (2, '乙')",
              "CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FCATTR int)",
              "INSERT INTO F_D_FILE1 VALUES (1, 'DID', '系统号', 30), (2, 'TM', '题名', 1)",
              "CREATE TABLE plain (x text)", "INSERT INTO plain VALUES ('a')"})
            ASSERT_TRUE(lite.exec(QString::fromUtf8(sql))) << sql;
    }
    TFrm_SJZC* w = open("ROOT", "1", "12");
    ASSERT_TRUE(w);
    w->chooseFile = [&] { return files.liteFile; };
    const int index = w->ComboBox1->findText(QStringLiteral("srclite"));
    ASSERT_GE(index, 0);
    w->ComboBox1->setCurrentIndex(index);
    emit w->ComboBox1->activated(index);
    ASSERT_TRUE(w->SbtnDB->isVisible());
    QTest::mouseClick(w->SbtnDB, Qt::LeftButton);
    const int table = w->cmbTable->findText(QStringLiteral("D_FILE1"));
    ASSERT_GE(table, 0);
    w->cmbTable->setCurrentIndex(table);
    prompter.clear();
    emit w->cmbTable->textActivated(QStringLiteral("D_FILE1"));
    EXPECT_TRUE(w->wizard().source.carriesCatalogue());
    EXPECT_TRUE(w->rovGridSrc->isHidden());
    EXPECT_FALSE(w->DBGrid2->isHidden());
    EXPECT_EQ(w->lblSource->text(), QStringLiteral("源数据 共 2 条"));
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(','));
    emit w->cmbTable->textActivated(QStringLiteral("plain"));
    EXPECT_TRUE(w->rovGridSrc->isHidden());
    EXPECT_FALSE(w->DBGrid2->isHidden());
    EXPECT_EQ(w->lblSource->text(), QStringLiteral("源数据 共 1 条"));
}

PELOR_BOTH_BACKENDS(ConversionForm);

}  // namespace

}  // namespace pelor::test
