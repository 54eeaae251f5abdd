// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TFrm_CheckInVolSelect.h"

#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Lets the user pick one volume from a grid of its own, loaded with the table, connection and
// limits copied from the caller's volume grid. The search callback supplies conditions that narrow
// or replace the grid's Awhere, while the copied Alimit is left alone. accept() stores the DID of
// the current row in m_result, and PickTargetVolume hands it back after the modal run. Changes
// made here to the filter stay in the picker's grid.
TFrm_CheckInVolSelect::TFrm_CheckInVolSelect(Session& session, ArchiveGrid& volumes, Search search, QWidget* parent)
    : QDialog(parent), m_search(std::move(search))
{
    setObjectName(QStringLiteral("Frm_CheckInVolSelect"));
    setWindowTitle(QStringLiteral("文件迁移-迁入案卷选择"));
    m_grid = new TROVGrid(session, this);
    m_grid->setObjectName(QStringLiteral("ROVGrid1"));
    ArchiveGrid& g = m_grid->logic();
    g.SetCon(volumes.Con());
    g.Aqzh = volumes.Aqzh;
    g.Auser = volumes.Auser;
    g.DAlxdm = volumes.DAlxdm;
    g.Alimit = volumes.Alimit;
    g.Awhere = volumes.Awhere;
    g.ActualReadOnly = true;
    g.interfaceReadOnly = true;
    // The connection, limits and read-only flags are set before the table name and the load, so
    // LoadData already runs with them.
    g.SetTbname(volumes.Tbname());
    g.LoadData();
    btnSearch = new QPushButton(QStringLiteral("检索[&S]"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnOk = new QPushButton(QStringLiteral("确定[&Y]"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消[&Q]"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Without a callback there is nothing to ask for a condition, so the button is off; search()
    // tests for it again.
    btnSearch->setEnabled(m_search != nullptr);
    connect(btnSearch, &QPushButton::clicked, this, &TFrm_CheckInVolSelect::search);
    connect(btnOk, &QPushButton::clicked, this, &TFrm_CheckInVolSelect::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSearch);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(720, 420);
}

void TFrm_CheckInVolSelect::search()
{
    ArchiveGrid& g = m_grid->logic();
    QString condition, scope;
    if (!m_search || !m_search(g.Tbname(), condition, scope) || condition.isEmpty())
        return;
    // With Awhere "A=1" and condition "B=2", the scope "All" gives "B=2" and another scope gives
    // "(A=1) AND B=2". The parentheses keep an OR inside the old filter together. Searches add up
    // this way until one with "All" starts afresh.
    g.Awhere = scope != QLatin1String("All") && !g.Awhere.isEmpty()
                   ? QLatin1Char('(') + g.Awhere + QStringLiteral(") AND ") + condition
                   : condition;
    g.CloseData();
    g.LoadData();
}

void TFrm_CheckInVolSelect::accept()
{
    ArchiveGrid& g = m_grid->logic();
    GridDataSet& q = g.Adq();
    // The dialog simply stays open when there is no current row or more than one is marked. A
    // single mark does not decide the result: the current row does.
    if (!q.isOpen() || q.currentRow() < 0 || g.MarkedCount() > 1)
        return;
    const QString did = g.ResultName(QStringLiteral("DID"));
    // A table without a DID column gives 0, which the caller of PickTargetVolume cannot tell from
    // a cancel.
    m_result = did.isEmpty() ? 0 : q.value(did).toInt();
    QDialog::accept();
}

int PickTargetVolume(Session& session, ArchiveGrid& volumes, const TFrm_CheckInVolSelect::Search& search,
                     QWidget* parent)
{
    TFrm_CheckInVolSelect picker(session, volumes, search, parent);
    return picker.exec() == QDialog::Accepted ? picker.Result() : 0;
}

}  // namespace pelor
