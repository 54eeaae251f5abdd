// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅管理's reminder and statistics pages: choosing 催还管理 or 借阅统计, 催还, 催还查询, 统计 and
// 图表统计.
#include "use/forms/TFrmBorrowManage.h"

#include "controls/forms/TROVGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "use/forms/CountGridModel.h"
#include "use/forms/TFrmBorrowGQ.h"
#include "use/forms/TFrmCHCondition.h"
#include "use/forms/TFrmCOUNTCondition.h"
#include "use/forms/TFrmGHList.h"
#include "use/returns/Reminders.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

namespace pelor {

namespace {

// The same key enables the action and makes the call, so 图表统计 is on only when the registry has
// something to run.
const QString kChartEntry = QStringLiteral("Tfrm_tj");
constexpr int kRemindPage = 1;
constexpr int kCountPage = 2;

}  // namespace

void TFrmBorrowManage::setRegistry(const ModuleRegistry* registry)
{
    m_registry = registry;
    updateChartAction();
}

// Called whenever an input changes. A null registry counts as having no entry, and m_chartWanted
// alone is not enough to turn the action on.
void TFrmBorrowManage::updateChartAction()
{
    action("actTBTJ")->setEnabled(m_chartWanted && m_registry && m_registry->Has(kChartEntry));
}

// Isda is off while the connection and table are set and goes on just before LoadData. The
// condition combines the chosen fonds with m_codeList, so both must be current before this runs.
void TFrmBorrowManage::chooseReminders()
{
    m_notebook->setCurrentIndex(kRemindPage);
    ArchiveGrid& g = m_reminders->logic();
    g.SetCon(&m_session.db());
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    g.Isda = false;
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.BuiltTbname.clear();
    // One time for the list and the pop-up.
    const LoanTerms terms(m_session);
    g.Awhere = ReminderListCondition(m_session, terms, m_fonds, m_codeList);
    g.Isda = true;
    g.LoadData();
    g.ActualReadOnly = true;
    ShowOverdueList(m_session, terms, m_fonds, this);
}

void TFrmBorrowManage::btn_CHExecute()
{
    if (!chosenText().contains(QStringLiteral("催还")))
        return;
    if (!m_returns->logic().Adq().isOpen()) {
        MsgInfo(m_session.prompter, QStringLiteral("借阅库未打开,催还操作失败."));
        return;
    }
    const LoanTerms terms(m_session);
    const QString condition = ShowOverdueNames(m_session, terms, this);
    // An empty condition means no borrower was picked, and the reminder list keeps its present
    // filter.
    if (condition.isEmpty())
        return;
    // The borrower's overdue loans of every fonds and archive type.
    m_reminders->logic().Awhere = condition;
    m_reminders->logic().RefreshData();
}

void TFrmBorrowManage::btn_CHCXExecute()
{
    if (!chosenText().contains(QStringLiteral("催还")))
        return;
    m_notebook->setCurrentIndex(kRemindPage);
    ArchiveGrid& g = m_reminders->logic();
    const QString condition = ShowReminderConditionDialog(m_session, QStringLiteral("催还查询条件选择"), this);
    if (!condition.isEmpty()) {
        // The dialog's condition is narrowed to the chosen fonds and replaces the earlier one. A
        // refresh may leave the data set closed, in which case LoadData opens it.
        g.Awhere = ReminderQueryCondition(m_session.dialect(), condition, m_fonds);
        g.RefreshData();
        if (!g.Adq().isOpen())
            g.LoadData();
    }
    if (g.Adq().isOpen())
        m_status->showMessage(QStringLiteral("催还查询共 %1 条记录.").arg(g.Adq().recordCount()));
}

// The loans grid and the count grid share this page and one of them is shown at a time. Both are
// filled here, so btn_CountExecute has a result to show even when its dialog is left without a
// choice.
void TFrmBorrowManage::chooseStatistics()
{
    m_notebook->setCurrentIndex(kCountPage);
    const QList<CountColumn> columns = LoanListColumns(m_session);
    m_count->hide();
    m_loans->show();
    ArchiveGrid& g = m_loans->logic();
    g.SetCon(&m_session.db());
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    g.Isda = false;
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.Awhere = LoansOfFondsCondition(m_session.dialect(), m_fonds);
    g.ActualReadOnly = true;
    g.LoadData();
    // The count grid stands on the fonds' loans until a count is made.
    m_countRows.openList(LoansOfFondsStatement(m_session.dialect(), m_fonds), columns);
    showCountResult();
}

// The model fetches on demand, so rows are pulled until one is there for the columns to be
// measured on; an empty result ends the loop through canFetchMore. Widths are then held to 20 to
// 120 pixels: a measured 300 becomes 120 and a measured 8 becomes 20.
void TFrmBorrowManage::showCountResult()
{
    m_countModel->reset();
    while (m_countModel->rowCount() < 1 && m_countModel->canFetchMore({}))
        m_countModel->fetchMore({});
    m_count->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_count->resizeColumnsToContents();
    for (int c = 0; c < m_countModel->columnCount(); ++c)
        m_count->setColumnWidth(c, std::clamp(m_count->columnWidth(c), 20, 120));
}

// The result of exec is not looked at; what the dialog holds afterwards decides. A type of 0 or
// more makes a count and wins over a condition, and a condition alone makes a list of loans.
void TFrmBorrowManage::btn_CountExecute()
{
    if (!chosenText().contains(QStringLiteral("统计")))
        return;
    m_notebook->setCurrentIndex(kCountPage);
    TFrmCOUNTCondition dialog(m_session, true, QStringLiteral("统计条件"), this);
    dialog.exec();
    m_loans->hide();
    const int type = dialog.statisticsType();
    const QString condition = dialog.condition();
    // Nothing chosen keeps the result on view.
    if (type >= 0) {
        const auto countType = static_cast<LoanCountType>(type);
        m_countRows.openCount(LoanCountStatement(m_session.dialect(), countType, dialog.statisticsFrom(),
                                                 dialog.statisticsTo(), m_fonds),
                              LoanCountColumns(countType));
        showCountResult();
    } else if (!condition.isEmpty()) {
        m_countRows.openList(LoanListStatement(m_session.dialect(), m_fonds, condition), LoanListColumns(m_session));
        showCountResult();
    }
    m_count->show();
    // The -1 stands for a closed result and empties the label, while an open result without rows
    // still reads as 0 records.
    const int rows = m_countRows.isOpen() ? m_countRows.recordCount() : -1;
    m_countLabel->setText(rows >= 0 ? QStringLiteral("共 %1 条记录.").arg(rows) : QString());
}

void TFrmBorrowManage::actTBTJExecute()
{
    // The tests are repeated here because the method is public and can be run without the action;
    // the host is dereferenced below.
    if (!m_registry || !m_host || !m_registry->Has(kChartEntry))
        return;
    m_registry->Call(kChartEntry, m_session, *m_host, QStringLiteral("s_borrow"));
}

}  // namespace pelor
