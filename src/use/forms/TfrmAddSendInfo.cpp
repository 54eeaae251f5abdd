// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TfrmAddSendInfo.h"

#include "controls/forms/CommonPrintEntries.h"
#include "core/Session.h"
#include "use/forms/TfrmPushDialogs.h"
#include "use/forms/TfrmPushTargets.h"
#include "use/push/PushBasket.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace pelor {

namespace {

const QString kCaption = QStringLiteral("系统提示");

}  // namespace

TfrmAddSendInfo::TfrmAddSendInfo(Session& session, PushBasket& basket, QWidget* parent)
    : QDialog(parent), m_session(session), m_basket(basket)
{
    setObjectName(QStringLiteral("frmAddSendInfo"));
    setWindowTitle(QStringLiteral("打包推送"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(bar);
    m_back = addAction("actBack", QStringLiteral("返回(&B)"), nullptr);
    connect(m_back, &QAction::triggered, this, &QDialog::reject);
    m_setRight = addAction("Act_SetRight", QStringLiteral("设置权限"), &TfrmAddSendInfo::Act_SetRightExecute);
    m_setTmpRight = addAction("actSetTmpRight", QStringLiteral("设置权限时间(&T)"),
                              &TfrmAddSendInfo::actSetTmpRightExecute);
    m_sendInfo = addAction("actSendInfo", QStringLiteral("请求推送(&S)"), &TfrmAddSendInfo::actSendInfoExecute);
    m_sendSelf = addAction("actSendSelf", QStringLiteral("主动推送(&M)"), &TfrmAddSendInfo::actSendSelfExecute);
    m_delete = addAction("actDeleteFromSendInfo", QStringLiteral("从推送库中删除(&D)"),
                         &TfrmAddSendInfo::actDeleteFromSendInfoExecute);
    m_clear = addAction("actClear", QStringLiteral("清空推送列表(&C)"), &TfrmAddSendInfo::actClearExecute);
    m_print = addAction("actPrintLstView", QStringLiteral("打印推送清单(&P)"), &TfrmAddSendInfo::actPrintLstViewExecute);
    for (QAction* a : {m_back, m_setRight, m_setTmpRight, m_sendInfo, m_sendSelf, m_delete, m_clear, m_print})
        bar->addAction(a);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstAddSendInfo"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("所属档案/专题"), QStringLiteral("档号"), QStringLiteral("标题"),
                             QStringLiteral("电子文件权限"), QStringLiteral("预约权限")});
    const int widths[] = {120, 140, 220, 100, 70};
    for (int i = 0; i < 5; ++i)
        m_list->setColumnWidth(i, widths[i]);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    top->addWidget(m_list, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (QAction* a : {m_setTmpRight, m_sendInfo, m_sendSelf, m_delete, m_clear, m_back})
        m_popup->addAction(a);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });

    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("panelTmpRight"));
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    top->addWidget(m_panel);
    resize(760, 420);
    refresh();
}

QAction* TfrmAddSendInfo::addAction(const char* name, const QString& caption, void (TfrmAddSendInfo::*slot)())
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

void TfrmAddSendInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_basket.shown();
    refresh();
}

void TfrmAddSendInfo::refresh()
{
    m_list->clear();
    for (const PushItem& i : m_basket.items())
        new QTreeWidgetItem(m_list, QStringList{i.caption, i.keyword, i.title, i.rights, i.reserve});
    m_panel->setText(PeriodPanelText(m_basket.period()));
    updateEnabling();
}

void TfrmAddSendInfo::updateEnabling()
{
    const bool any = !m_basket.isEmpty();
    for (QAction* a : {m_sendInfo, m_sendSelf, m_delete, m_clear})
        a->setEnabled(any);
    m_print->setEnabled(m_basket.attempted());
}

void TfrmAddSendInfo::actSetTmpRightExecute()
{
    TfrmRightSet_time dialog(m_session.clock.now().date(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Begin and end are taken as chosen; the companion compares them with its own dates.
    m_basket.setPeriod(dialog.begin(), dialog.end());
    m_panel->setText(PeriodPanelText(m_basket.period()));
}

void TfrmAddSendInfo::Act_SetRightExecute()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    const PushItem& current = m_basket.items()[row];
    TfrmRightSet dialog(current.rights, current.reserve, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_basket.setRights(row, dialog.rights(), dialog.reserve());
    item->setText(3, dialog.rights());
    item->setText(4, dialog.reserve());
}

bool TfrmAddSendInfo::readyToPush()
{
    if (m_basket.isEmpty()) {
        m_session.prompter.message(kCaption, QStringLiteral("请先选择要进行推送的数据，再进行推送操作。"),
                                   BoxIcon::Information);
        return false;
    }
    if (!m_basket.period().set
        && !m_session.prompter.question(kCaption, QStringLiteral("还未设置临时权限时间，是否继续推送？")))
        return false;
    return true;
}

void TfrmAddSendInfo::pushed(bool ok)
{
    if (ok) {
        m_session.prompter.message(kCaption, QStringLiteral("数据推送成功。"), BoxIcon::Information);
        refresh();
        // The period stays for the next push; the panel is emptied until the window shows again.
        m_panel->clear();
        return;
    }
    {
        m_session.prompter.message(kCaption, QStringLiteral("数据推送失败，请重新尝试或与管理员联系。"),
                                   BoxIcon::Information);
    }
    refresh();
}

void TfrmAddSendInfo::actSendInfoExecute()
{
    if (!readyToPush())
        return;
    TfrmSendDstSelect dialog(m_session, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    const PushRequest request = *dialog.chosen();
    bool ok = false;
    try {
        ok = m_basket.SendBasket(m_session, request.code, RequestDetail(m_session, request.did), 1, request.did);
    } catch (const std::exception&) {
        ok = false;
    }
    pushed(ok);
}

void TfrmAddSendInfo::actSendSelfExecute()
{
    if (!readyToPush())
        return;
    QString topic;
    {
        TfrmSendTopic dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            topic = dialog.topic();
    }
    TfrmSelectUserInfo users(m_session, this);
    if (users.exec() != QDialog::Accepted)
        return;
    const ChosenReceivers chosen = JoinReceivers(users.checked());
    bool ok = false;
    try {
        ok = m_basket.SendBasket(m_session, chosen.codes, topic, 0, -1, chosen.names);
    } catch (const std::exception&) {
        ok = false;
    }
    pushed(ok);
}

void TfrmAddSendInfo::actDeleteFromSendInfoExecute()
{
    QList<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.append(m_list->indexOfTopLevelItem(item));
    m_basket.removeAt(rows);
    refresh();
}

void TfrmAddSendInfo::actClearExecute()
{
    m_basket.clear();
    refresh();
}

void TfrmAddSendInfo::actPrintLstViewExecute()
{
    // The rows of the last push's own set, not every later row of other users.
    ShowCommonPrintSql(m_session, QStringLiteral("S_TBLSENDINFO"), m_basket.printStatement(), QStringLiteral("0"),
                       nullptr, this);
}

void AddToPushBasket(const PushItem& item) { PushBasket::Instance().add(item); }

void ShowPushBasket(Session& session, QWidget* parent)
{
    TfrmAddSendInfo window(session, PushBasket::Instance(), parent);
    window.exec();
}

}  // namespace pelor
