// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TfrmPushTargets.h"

#include "core/Session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Two dialogs for picking whom a push goes to: one chooses a single pending request, the other
// ticks any number of users. Both load their data once in the constructor and store in each row's
// UserRole the index of its entry in the member list, so selection, search and result all go from
// row to index to entry. Those lists must therefore keep their order and size while the dialog
// lives. The two share the page and button helpers below.
const QString kCaption = QStringLiteral("系统提示");

// The page 选择推送目标 with its prompt; answers the page's layout.
QVBoxLayout* addTargetPage(QDialog* dialog, QVBoxLayout* top)
{
    auto* pages = new QTabWidget(dialog);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("选择推送目标"));
    top->addWidget(pages, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("请在下面列表中选择推送目标"), page));
    // Callers add their list under the prompt through this layout; the tab widget is already
    // placed in the dialog.
    return layout;
}

QPushButton* addButtons(QDialog* dialog, QVBoxLayout* top)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    top->addLayout(row);
    // QDialog::accept is virtual, so this connection reaches an override too. TfrmSelectUserInfo
    // relies on that to check its ticks before it closes.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

}  // namespace

TfrmSendDstSelect::TfrmSendDstSelect(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSendDstSelect"));
    setWindowTitle(QStringLiteral("推送目标选择"));
    auto* top = new QVBoxLayout(this);
    auto* page = addTargetPage(this, top);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstSendDst"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("请求人"), QStringLiteral("请求时间"), QStringLiteral("紧急程度")});
    page->addWidget(m_list, 1);
    m_detail = new QPlainTextEdit(this);
    m_detail->setObjectName(QStringLiteral("memDetail"));
    m_detail->setReadOnly(true);
    m_detail->setMaximumHeight(80);
    page->addWidget(m_detail);
    m_ok = addButtons(this, top);
    // Nothing is selected yet; selectionChanged enables the button once a request is.
    m_ok->setEnabled(false);
    LoadPendingRequests(m_session, m_requests);
    for (int i = 0; i < m_requests.size(); ++i) {
        const PushRequest& r = m_requests[i];
        // The row shows only the day of the request: one made on 2024-03-05 at 14:20 reads
        // 2024-03-05.
        auto* item = new QTreeWidgetItem(
            m_list, QStringList{r.name, r.date.date().toString(QStringLiteral("yyyy-MM-dd")), r.urgency});
        item->setData(0, Qt::UserRole, i);
    }
    // Connected after the rows are in, so filling the list does not run the handler.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TfrmSendDstSelect::selectionChanged);
    resize(460, 340);
}

void TfrmSendDstSelect::selectionChanged()
{
    const PushRequest* r = nullptr;
    // In Qt an item can stay current after it was deselected, so both are asked; otherwise a
    // request no longer highlighted could still be taken.
    if (QTreeWidgetItem* item = m_list->currentItem(); item && item->isSelected())
        r = &m_requests[item->data(0, Qt::UserRole).toInt()];
    m_ok->setEnabled(r != nullptr);
    // The detail is fetched at each selection, not with the list; without a selection the memo is
    // emptied.
    m_detail->setPlainText(r ? RequestDetail(m_session, r->did) : QString());
}

// Reads the selection as it stands, so the caller looks at exec's result first. The pointer leads
// into m_requests and ends with the dialog; copy the request if it is needed longer.
const PushRequest* TfrmSendDstSelect::chosen() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return &m_requests[item->data(0, Qt::UserRole).toInt()];
}

TfrmSelectUserInfo::TfrmSelectUserInfo(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSelectUserInfo"));
    setWindowTitle(QStringLiteral("选择推送目标"));
    auto* top = new QVBoxLayout(this);
    auto* page = addTargetPage(this, top);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstUserNameList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("部门")});
    m_list->setColumnWidth(0, 120);
    page->addWidget(m_list, 1);
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(QStringLiteral(" 查找联系人..."), this);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    // The filter lets this dialog see mouse presses on the edit without a subclass of QLineEdit.
    m_search->installEventFilter(this);
    auto* findButton = new QPushButton(QStringLiteral("查找用户"), this);
    findButton->setObjectName(QStringLiteral("btnFind"));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(findButton);
    page->addLayout(searchRow);
    addButtons(this, top);
    connect(findButton, &QPushButton::clicked, this, &TfrmSelectUserInfo::find);
    LoadPushReceivers(m_session, m_users);
    for (int i = 0; i < m_users.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_list, QStringList{m_users[i].name, m_users[i].group});
        item->setData(0, Qt::UserRole, i);
        // An item gets its check box only once a check state is set, so this line is what makes
        // the rows tickable.
        item->setCheckState(0, Qt::Unchecked);
    }
    resize(420, 380);
}

bool TfrmSelectUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The hint goes when the edit is clicked.
    if (watched == m_search && event->type() == QEvent::MouseButtonPress)
        m_search->clear();
    // The press is not swallowed: the base class answers, and the edit still gets the event and
    // places its cursor.
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectUserInfo::find()
{
    // In memory: the list was read once. A hidden row is out of the list, its check with it.
    const QList<int> shown = FindReceivers(m_users, m_search->text());
    // Rows are hidden and not removed, so a tick survives the search and counts again once a later
    // search shows the row.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        item->setHidden(!shown.contains(item->data(0, Qt::UserRole).toInt()));
    }
}

QList<PushReceiver> TfrmSelectUserInfo::checked() const
{
    QList<PushReceiver> users;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // Only visible ticks count. With two users ticked and one of them hidden by a search, the
        // answer holds the other one alone.
        if (!item->isHidden() && item->checkState(0) == Qt::Checked)
            users.append(m_users[item->data(0, Qt::UserRole).toInt()]);
    }
    return users;
}

// Runs for 确定 through the virtual call. Without a visible tick it gives the message and returns
// before the base class closes the dialog, so an accepted dialog has at least one user.
void TfrmSelectUserInfo::accept()
{
    if (checked().isEmpty()) {
        m_session.prompter.message(kCaption, QStringLiteral("对不起，请首先选择推送目标对象的姓名。"),
                                   BoxIcon::Information);
        return;
    }
    QDialog::accept();
}

}  // namespace pelor
