// SPDX-License-Identifier: GPL-3.0-or-later
// 光盘数据转入 opened from its navigation item over a disc's database: the stand-alone wizard's
// pages under its own caption, and its import writing every record with a new number, no parent
// and STATUS 0 although the mapping carries none of them.
#include "transferin_fixture.h"

#include "core/Query.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/TfrmDataDR.h"
#include "platform/FileChoice.h"
#include "platform/Progress.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace pelor::test {

namespace {

// The main window as far as a docked module sees it.
class Host : public ModuleHost {
public:
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        w->resize(1000, 640);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class TransferDiscForm : public TransferInTest {
protected:
    Host host;
    ScriptedFileChoice files;
};

TEST_P(TransferDiscForm, OpensFromItsItemAndCopiesWithTheDiscRule)
{
    login("ROOT", "1");
    // The disc's database in its mdb folder.
    const QString package = writePackage();
    ModuleRegistry registry;
    RegisterDataexchangeModules(registry);
    BindTransferInCopy();
    ASSERT_TRUE(registry.Call(QStringLiteral("ShowDiscImport"), *sess, host, QStringLiteral("光盘数据转入")));
    auto* w = qobject_cast<TfrmDataDR*>(host.CurrentModule());
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->setFileChoice(&files);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("光盘数据转入"));
    EXPECT_EQ(w->wizard().ModuleCaption(), QStringLiteral("光盘数据转入"));
    // Opening it again keeps the one window.
    ASSERT_TRUE(registry.Call(QStringLiteral("ShowDiscImport"), *sess, host, QStringLiteral("光盘数据转入")));
    EXPECT_EQ(host.CurrentModule(), w);

    files.queue(package);
    w->SbtnDB->click();
    w->Button1->click();
    w->ComSourQZ->setCurrentIndex(0);
    w->ComSourType->setCurrentIndex(w->ComSourType->findText(QStringLiteral("照片")));
    w->cbb1->setCurrentIndex(1);  // the fonds 9
    w->TVDA->setCurrentIndex(w->ComSourType->currentIndex());
    w->FAImPZ->setCurrentIndex(0);
    w->RadCovertOrignal->click();
    prompter.clear();
    w->btn_next->click();
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    // Only the title mapped: no DID, PID or STATUS row.
    w->ListView5->setCurrentItem(w->ListView5->topLevelItem(3));
    w->ListView6->setCurrentItem(w->ListView6->topLevelItem(3));
    w->SpeedButton5->click();
    ASSERT_EQ(w->ListView6->topLevelItem(3)->text(0), QStringLiteral("TM"));
    w->btn_next->click();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->Tab5);
    const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(QStringLiteral("issue-92-tab5.png")));

    w->makeProgress = [] { return std::make_unique<SilentProgress>(); };
    prompter.clear();
    w->btn_SelectAll->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入成功！")});
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID, PID, STATUS, TM FROM D_FILE2 WHERE DID > 7 ORDER BY DID")));
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringLiteral("%1:%2:%3:%4").arg(q.text(QStringLiteral("DID")), q.text(QStringLiteral("PID")),
                                                   q.text(QStringLiteral("STATUS")), q.text(QStringLiteral("TM")));
    EXPECT_EQ(rows, (QStringList{"8:-1:0:年度计划", "9:-1:0:总结", "10:-1:0:工作计划", "11:-1:0:通知", "12:-1:0:报告"}));
}

PELOR_BOTH_BACKENDS(TransferDiscForm);

}  // namespace

}  // namespace pelor::test
