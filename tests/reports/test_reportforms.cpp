// SPDX-License-Identifier: GPL-3.0-or-later
// 报表维护 as a user meets it: opened through its navigation entry, reports made, renamed, designed,
// previewed, given a template and deleted through the window's actions and dialogs. With
// PELOR_SCREENSHOT_DIR set, the windows are grabbed into that folder.
#include "report_fixture.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "platform/report/forms/TReportDesigner.h"
#include "platform/report/forms/TReportPreview.h"
#include "reports/forms/ReportDialogs.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/TfrmBBWH.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window. It docks nothing and only records what the module hands over, so
// that a test can compare the form, the tool bar and the docking options.
class DockingHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return current; }
    void FreeCurrentModule() override { delete current.data(); }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& options) override
    {
        current = form;
        toolBar = bar;
        copiedImages = options.copyActionImages;
        target = options.target;
        return true;
    }
    // Deletes the form at once, so a pointer to it held by a test is dangling after this call. The
    // flag stays set as proof that the close went through the host.
    void CloseModule(QObject* form) override
    {
        closed = true;
        if (form == current.data())
            current = nullptr;
        delete form;
    }
    QObject* WindowObject() override { return nullptr; }

    // A QPointer turns null by itself when the form is destroyed, so the host does not keep a
    // stale address, whoever deletes the form.
    QPointer<QObject> current;
    QObject* toolBar = nullptr;
    bool copiedImages = false;
    DockTarget target = DockTarget::MainWindow;
    bool closed = false;
};

// Arms a handler for the next modal window of type W. If a modal of another type appears first, it
// is left untouched and the handler is armed again for the one after it. Call it before triggering
// the action, because a modal dialog blocks the caller until it is closed.
template <class W>
void whenModalIs(std::function<void(W*)> act)
{
    // The handler is captured by value since it runs later, after this function has returned.
    whenModal([act](QWidget* w) {
        if (auto* wanted = qobject_cast<W*>(w))
            act(wanted);
        else
            whenModalIs<W>(act);
    });
}

// Does nothing unless the variable is set, so ordinary runs write no files.
void grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class ReportForms : public ReportDb {
protected:
    // Goes through the registry as the navigation entry does, then takes the form from the host.
    // The result is null if no form of the expected class was docked, so callers assert on it
    // before use.
    TfrmBBWH* open()
    {
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowReportMaintenance"), s(), host, QStringLiteral("报表维护")));
        auto* form = qobject_cast<TfrmBBWH*>(host.current.data());
        if (form) {
            form->resize(900, 560);
            form->show();
        }
        return form;
    }
    // Walks down by node text from the first top-level item, whose own name is not part of the
    // path. A missing step turns the position null, the remaining steps are then skipped, and the
    // expectation reports the path. Among children with the same text the last one wins.
    QTreeWidgetItem* node(TfrmBBWH* form, const QStringList& path)
    {
        QTreeWidgetItem* at = form->tree()->topLevelItem(0);
        for (const QString& step : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; at && i < at->childCount(); ++i)
                if (at->child(i)->text(0) == step)
                    next = at->child(i);
            at = next;
        }
        EXPECT_NE(at, nullptr) << qPrintable(path.join('/'));
        return at;
    }
    static QStringList listNames(TfrmBBWH* form)
    {
        QStringList out;
        for (int i = 0; i < form->list()->topLevelItemCount(); ++i)
            out << form->list()->topLevelItem(i)->text(0);
        return out;
    }
    static QAction* act(TfrmBBWH* form, const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
    // Makes the row both current and selected, so an action finds it whichever of the two it
    // reads.
    void chooseReport(TfrmBBWH* form, int row)
    {
        QTreeWidgetItem* item = form->list()->topLevelItem(row);
        form->list()->setCurrentItem(item);
        item->setSelected(true);
    }

    DockingHost host;
};

TEST_P(ReportForms, OpenedFromItsEntryItMakesRenamesAndDeletesReports)
{
    TfrmBBWH* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(host.copiedImages);
    EXPECT_EQ(host.target, DockTarget::ModuleArea);
    EXPECT_EQ(host.toolBar, form->toolBar());
    EXPECT_EQ(form->toolBar()->objectName(), QStringLiteral("ActionToolBar1"));
    EXPECT_EQ(form->caption(), QStringLiteral("报表维护"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("报表维护"));
    EXPECT_EQ(form->tree()->topLevelItem(0)->childCount(), 9);
    // Nothing is chosen yet, so the actions that need a report must be disabled. The same names
    // are checked again as enabled once a row is chosen.
    for (const char* name : {"actDetail", "actDel", "actEdit", "actDesign", "actInbb"})
        EXPECT_FALSE(act(form, name)->isEnabled()) << name;

    form->tree()->setCurrentItem(node(form, {"档案类型统计项", "文书档案", "文件"}));
    QStringList seen;
    // Capturing by reference works because the dialog opens and closes inside trigger() below,
    // while these locals still exist.
    whenModalIs<TFrm_ReportEdt>([&](TFrm_ReportEdt* d) {
        seen << d->windowTitle() << d->okButton->text() << d->cancelButton->text();
        grab(d, "report_properties");
        d->NameEdt->setText(QStringLiteral("卷内目录"));
        d->ContentEdt->setText(QStringLiteral("按件"));
        d->okButton->click();
    });
    act(form, "actNew")->trigger();
    // The window title says 修改 even when adding, and only the button text tells the two uses
    // apart. The later edit expects 修  改 on the same button.
    EXPECT_EQ(seen, (QStringList{"修改报表属性", "添  加", "取  消"}));
    EXPECT_EQ(listNames(form), QStringList{"卷内目录"});
    EXPECT_EQ(count("S_REPORT", "SRCTBL='D_FILE3' AND RPTNAME='卷内目录' AND BZ='按件'"), 1);

    chooseReport(form, 0);
    for (const char* name : {"actDetail", "actDel", "actNew", "actEdit", "actDesign", "actSTA", "actInbb"})
        EXPECT_TRUE(act(form, name)->isEnabled()) << name;

    // Rename in place, refused against a deleted report's name.
    const qint64 gone = addReport(QStringLiteral("旧表"), QStringLiteral("D_VOL5"));
    // The deleted report belongs to D_VOL5 while the open node lists D_FILE3, so the refusal shows
    // that the name check covers deleted rows and other tables.
    run("UPDATE S_REPORT SET STATUS=1 WHERE DID=?", {gone});
    // Changing the item's text stands for the user's in-place edit, and the form reacts to the
    // change as it happens.
    form->list()->topLevelItem(0)->setText(0, QStringLiteral("旧表"));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("报表名称重复，请更正"));
    // A refused name must also be taken back in the list, or the window would show a name the
    // database does not hold.
    EXPECT_EQ(listNames(form), QStringList{"卷内目录"});
    form->list()->topLevelItem(0)->setText(0, QStringLiteral("卷内目录二"));
    EXPECT_EQ(count("S_REPORT", "RPTNAME='卷内目录二'"), 1);

    chooseReport(form, 0);
    seen.clear();
    whenModalIs<TFrm_ReportEdt>([&](TFrm_ReportEdt* d) {
        seen << d->okButton->text() << d->NameEdt->text() << d->ContentEdt->text();
        d->ContentEdt->setText(QStringLiteral("按卷"));
        d->okButton->click();
    });
    act(form, "actEditBZ")->trigger();
    EXPECT_EQ(seen, (QStringList{"修  改", "卷内目录二", "按件"}));
    EXPECT_EQ(form->list()->topLevelItem(0)->text(1), QStringLiteral("按卷"));

    prompter.clear();
    act(form, "actDetail")->trigger();
    ASSERT_EQ(prompter.shown().size(), 1);
    // The details come as one message with its lines separated by '\r', so five parts mean five
    // lines.
    EXPECT_EQ(prompter.shown()[0].text.split('\r').size(), 5);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("创建者:zhang\r录入时间:2026-01-01")));

    grab(form, "report_maintenance");
    // The answer has to be queued before the deletion is triggered, because the question is asked
    // inside that call.
    prompter.queueChoices({BoxAnswer::Yes});
    chooseReport(form, 0);
    act(form, "actDel")->trigger();
    EXPECT_TRUE(listNames(form).isEmpty());
    // Deleting only marks the row with STATUS=1. The two are the report just deleted and the one
    // marked earlier for the rename check.
    EXPECT_EQ(count("S_REPORT", "STATUS=1"), 2);

    // A grouping node has no reports of its own.
    form->tree()->setCurrentItem(node(form, {"档案类型统计项"}));
    prompter.clear();
    act(form, "actNew")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择新建报表所属详细节点!"});

    act(form, "actExit")->trigger();
    // Lets a close that was posted to the event loop take place before the host is checked. The
    // form pointer must not be used after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.closed);
    EXPECT_EQ(host.current.data(), nullptr);
}

TEST_P(ReportForms, TheTemplatePickerTakesOneTemplate)
{
    const QByteArray layout = report::WriteTemplate(Layout());
    addReport(QStringLiteral("模板一"), QStringLiteral("nil"), 1, layout);
    // The second template uses another field, so its bytes differ and the stored layout shows
    // which of the two was applied.
    addReport(QStringLiteral("模板二"), QStringLiteral("nil"), 1, report::WriteTemplate(Layout(QStringLiteral("文件_档号"))));
    const qint64 did = addReport(QStringLiteral("目录"));
    TfrmBBWH* form = open();
    ASSERT_NE(form, nullptr);
    form->tree()->setCurrentItem(node(form, {"档案类型统计项", "文书档案", "文件"}));
    chooseReport(form, 0);

    QStringList messages;
    bool stayed = false;
    // One dialog goes through both attempts: with two templates ticked, OK is refused and the
    // window stays open, and with one left it is accepted. The messages and the visibility are
    // noted between the clicks, as they could not be told apart afterwards.
    whenModalIs<TfrmUseModal>([&](TfrmUseModal* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("选择模板"));
        EXPECT_EQ(d->list()->topLevelItemCount(), 2);
        d->list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d->list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        grab(d, "template_picker");
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        messages = prompter.texts();
        stayed = d->isVisible();
        d->list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    act(form, "actUserModal")->trigger();
    EXPECT_EQ(messages, QStringList{"只能选定一个模板!请修改"});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("套用模板完成."));
    EXPECT_EQ(report(did, "RPTITEM")[0].toByteArray(), layout);

    prompter.clear();
    // OK with nothing ticked counts as giving up: the message says so, and the layout applied
    // before stays in place.
    whenModalIs<TfrmUseModal>([](TfrmUseModal* d) { d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
    act(form, "actUserModal")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"用户中止了套用模板过程."});
    EXPECT_EQ(report(did, "RPTITEM")[0].toByteArray(), layout);
}

TEST_P(ReportForms, ASpecialReportIsTestedDesignedAndPreviewed)
{
    addFiles(3);
    enableSpecialReports();
    // The report has a layout from the start, so the design opens without asking whether to create
    // a new one.
    const qint64 did = addReport(QStringLiteral("特殊"), QStringLiteral("D_FILE3"), 0, report::WriteTemplate(Layout()));
    TfrmBBWH* form = open();
    ASSERT_NE(form, nullptr);
    ScriptedDesigner* designer = nullptr;
    // Puts the scripted designer in place of the real window, so the special report dialog is the
    // one modal this design has to answer.
    form->makeDesigner = [&](QWidget*) {
        auto d = std::make_unique<ScriptedDesigner>();
        d->layout = Layout();
        designer = d.get();
        return d;
    };
    form->tree()->setCurrentItem(node(form, {"档案类型统计项", "文书档案", "文件"}));
    chooseReport(form, 0);

    QStringList tested;
    whenModalIs<Tfrmtsbb>([&](Tfrmtsbb* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("特殊报表"));
        EXPECT_EQ(d->pages->tabText(0), QStringLiteral("自定义SQL"));
        EXPECT_EQ(d->pages->tabText(1), QStringLiteral("存储过程"));
        // The delete is tested first and must fail, and the select must then succeed in the same
        // dialog. The count of 3 after the design shows that no file was removed.
        d->sqlBox->setPlainText(QStringLiteral("delete from D_FILE3"));
        d->findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        d->sqlBox->setPlainText(QStringLiteral("select TITLE as \"文件_题名\" from D_FILE3 where DID<3 order by DID"));
        d->findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        tested = prompter.texts();
        grab(d, "special_report");
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    act(form, "actDesign")->trigger();
    EXPECT_EQ(tested, (QStringList{"测试连接失败", "测试连接成功"}));
    EXPECT_EQ(count("D_FILE3"), 3);
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->runs, 1);
    EXPECT_EQ(report(did, "SQLSTR")[0].toString(),
              QStringLiteral("select TITLE as \"文件_题名\" from D_FILE3 where DID<3 order by DID"));

    // A flag and not a page count: 1 means the preview showed an image. It stays 0 if no preview
    // opened, so the check also catches that.
    int pages = 0;
    whenModalIs<report::TReportPreview>([&](report::TReportPreview* p) {
        pages = p->pageImage().isNull() ? 0 : 1;
        p->resize(700, 600);
        grab(p, "report_preview");
        // Closes the preview, without which the trigger below would not return.
        p->accept();
    });
    act(form, "actPrintView")->trigger();
    EXPECT_EQ(pages, 1);
}

TEST_P(ReportForms, DesignOpensTheReportDesignerOnTheReportsDatasets)
{
    addFiles(2);
    const qint64 did = addReport(QStringLiteral("目录"));
    TfrmBBWH* form = open();
    ASSERT_NE(form, nullptr);
    form->tree()->setCurrentItem(node(form, {"档案类型统计项", "文书档案", "文件"}));
    chooseReport(form, 0);
    prompter.queueAnswers({true});  // 下面将新建一个报表，继续吗？
    // No designer is injected here, so the action opens the real window, and the handler works it
    // as a user would.
    whenModalIs<TReportDesigner>([](TReportDesigner* d) {
        // A field of the offered dataset into a new text cell of the data band.
        d->setCurrentPanel(d->bandPanel(report::BandKind::MasterData));
        // The new cell goes into the panel made current just before, and the field is then
        // inserted into that cell. Saving has to come before leaving, so that the layout and the
        // field line reach the row.
        d->AddTextCell();
        d->InsertChosenField(QStringLiteral("MYDATAFILE"), QStringLiteral("文件_题名"));
        d->Save();
        d->Exit();
    });
    act(form, "actDesign")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"下面将新建一个报表，继续吗？"});
    const QVariantList r = report(did, "RPTITEM, STAITEM, SQLSTR");
    // Checks that the stored bytes read back as a template. The exact layout is not compared,
    // since the real designer made it.
    ASSERT_TRUE(report::ReadTemplate(r[0].toByteArray()));
    EXPECT_EQ(QString::fromUtf8(r[1].toByteArray()), QStringLiteral("MYDATAFILE.\"文件_题名\""));
    EXPECT_EQ(r[2].toString(), QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
}

// Instantiates the window tests for both backends, and without it none of the TEST_P bodies of
// ReportForms would run.
PELOR_BOTH_BACKENDS(ReportForms);

}  // namespace
