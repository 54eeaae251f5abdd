// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TfrmSelectUser.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

QTreeWidget* MakeList(const char* name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("部门")});
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 200);
    list->setRootIsDecorated(false);
    return list;
}

}  // namespace

TfrmSelectUser::TfrmSelectUser(Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectUser"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    auto* grid = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("请输入待查询用户的姓名信息"), page);
    label->setObjectName(QStringLiteral("Label1"));
    m_search = new QLineEdit(page);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    m_search->installEventFilter(this);
    m_byName = new QRadioButton(QStringLiteral("按姓名查询"), page);
    m_byName->setObjectName(QStringLiteral("radUserNameSearch"));
    m_byDepartment = new QRadioButton(QStringLiteral("按部门查询"), page);
    m_byDepartment->setObjectName(QStringLiteral("radDepartmentSearch"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_byName);
    radios->addWidget(m_byDepartment);
    grid->addWidget(label);
    grid->addWidget(m_search);
    grid->addLayout(radios);
    // The search list lies exactly over the full list.
    auto* stack = new QStackedLayout;
    m_stack = stack;
    m_all = MakeList("lstUserNameList", page);
    m_found = MakeList("lstSearchUser", page);
    m_all->installEventFilter(this);
    m_found->installEventFilter(this);
    stack->addWidget(m_all);
    stack->addWidget(m_found);
    grid->addLayout(stack);
    pages->addTab(page, QStringLiteral("简单查询"));
    layout->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancle"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmSelectUser::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, &TfrmSelectUser::SearchUsers);

    m_picker.Load(session);
    fill(m_all, [this] {
        QList<int> all;
        for (int i = 0; i < m_picker.Users().size(); ++i)
            all << i;
        return all;
    }());
}

void TfrmSelectUser::fill(QTreeWidget* list, const QList<int>& users)
{
    list->clear();
    for (int i : users) {
        const PickerUser& u = m_picker.Users()[i];
        auto* item = new QTreeWidgetItem(list, {u.name, u.department});
        item->setData(0, Qt::UserRole, i);
    }
}

void TfrmSelectUser::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("用户查询"));
    m_byName->setChecked(true);
    ShowPlaceholder();
    ShowFullList();
    QDialog::showEvent(event);
}

void TfrmSelectUser::ShowPlaceholder()
{
    const QSignalBlocker block(m_search);
    m_placeholder = true;
    m_search->setText(RuleUserPicker::Placeholder());
    m_search->setStyleSheet(QStringLiteral("color: grey"));
}

void TfrmSelectUser::ShowFullList() { m_stack->setCurrentWidget(m_all); }

QTreeWidget* TfrmSelectUser::VisibleList() const { return m_stack->currentWidget() == m_found ? m_found : m_all; }

void TfrmSelectUser::SearchUsers(const QString& text)
{
    m_placeholder = false;
    bool searched = false;
    const QList<int> found = m_picker.Search(
        text, m_byName->isChecked() ? RuleUserPicker::SearchBy::Name : RuleUserPicker::SearchBy::Department,
        &searched);
    if (!searched) {
        if (text.trimmed().isEmpty())
            ShowFullList();
        return;
    }
    m_search->setStyleSheet(QStringLiteral("color: black"));
    fill(m_found, found);
    m_stack->setCurrentWidget(m_found);
}

bool TfrmSelectUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search) {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) && m_placeholder) {
            const QSignalBlocker block(m_search);
            m_search->clear();
            m_placeholder = false;
            m_search->setStyleSheet(QStringLiteral("color: black"));
        } else if (event->type() == QEvent::FocusOut && m_search->text().isEmpty()) {
            ShowPlaceholder();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            QTreeWidget* list = VisibleList();
            list->setFocus();
            if (list->topLevelItemCount() > 0)
                list->setCurrentItem(list->topLevelItem(0));
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up) {
        auto* list = static_cast<QTreeWidget*>(watched);
        if (list->currentItem() && list->indexOfTopLevelItem(list->currentItem()) == 0) {
            m_search->setFocus();
            m_search->end(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectUser::btnOKClick()
{
    QTreeWidgetItem* item = VisibleList()->currentItem();
    if (!item) {
        reject();
        return;
    }
    Result = m_picker.Ids(item->data(0, Qt::UserRole).toInt());
    accept();
}

}  // namespace pelor
