// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TfrmSendSelectUser.h"

#include "admin/forms/Tfrm_adduser.h"
#include "core/Text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Hidden beside the visible columns 姓名 and 部门: the code and the DID.
constexpr int kCodeColumn = 2;
constexpr int kDidColumn = 3;

QTreeWidget* makeList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(4);
    list->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("用户代码"), QStringLiteral("DID")});
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 200);
    list->setColumnHidden(kCodeColumn, true);
    list->setColumnHidden(kDidColumn, true);
    return list;
}

}  // namespace

const QString TfrmSendSelectUser::kPlaceholder = QStringLiteral("输入查询信息...");

TfrmSendSelectUser::TfrmSendSelectUser(Session& session, QWidget* parent) : QDialog(parent), m_s(session)
{
    setObjectName(QStringLiteral("frmSendSelectUser"));
    setWindowTitle(QStringLiteral("用户查询"));
    resize(460, 480);
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* simple = new QWidget(PageControl1);
    simple->setObjectName(QStringLiteral("tsSimple"));
    auto* layout = new QVBoxLayout(simple);
    auto* label = new QLabel(QStringLiteral("请输入待查询用户的姓名信息"), simple);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
    edtSearch = new QLineEdit(simple);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    // Grey while empty, gone as soon as something is typed.
    edtSearch->setPlaceholderText(kPlaceholder);
    label->setBuddy(edtSearch);
    layout->addWidget(edtSearch);
    auto* kinds = new QHBoxLayout;
    radUserNameSearch = new QRadioButton(QStringLiteral("按姓名查询"), simple);
    radUserNameSearch->setObjectName(QStringLiteral("radUserNameSearch"));
    radUserNameSearch->setChecked(true);
    radDepartmentSearch = new QRadioButton(QStringLiteral("按部门查询"), simple);
    radDepartmentSearch->setObjectName(QStringLiteral("radDepartmentSearch"));
    kinds->addWidget(radUserNameSearch);
    kinds->addWidget(radDepartmentSearch);
    kinds->addStretch(1);
    layout->addLayout(kinds);
    // The search list lies exactly over the full list; one of them shows.
    lists = new QStackedWidget(simple);
    lstUserNameList = makeList(lists, "lstUserNameList");
    lstSearchUser = makeList(lists, "lstSearchUser");
    lists->addWidget(lstUserNameList);
    lists->addWidget(lstSearchUser);
    layout->addWidget(lists, 1);
    PageControl1->addTab(simple, QStringLiteral("简单查询"));
    // The advanced page is not offered.
    auto* advanced = new QWidget(PageControl1);
    advanced->setObjectName(QStringLiteral("tsAdvanced"));
    PageControl1->addTab(advanced, QStringLiteral("高级查询"));
    PageControl1->setTabVisible(1, false);
    top->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    btnCancle = new QPushButton(QStringLiteral("取消"), this);
    btnCancle->setObjectName(QStringLiteral("btnCancle"));
    btnCancle->hide();
    buttons->addWidget(btnClose);
    buttons->addWidget(btnCancle);
    top->addLayout(buttons);

    m_directory.Load(m_s);
    QList<int> all;
    for (int i = 0; i < m_directory.Users().size(); ++i)
        all.append(i);
    fill(lstUserNameList, m_directory, all);
    lists->setCurrentWidget(lstUserNameList);

    edtSearch->installEventFilter(this);
    lstUserNameList->installEventFilter(this);
    lstSearchUser->installEventFilter(this);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmSendSelectUser::search);
    connect(radUserNameSearch, &QRadioButton::toggled, this, &TfrmSendSelectUser::search);
    connect(lstUserNameList, &QTreeWidget::itemDoubleClicked, this, &TfrmSendSelectUser::openUser);
    connect(lstSearchUser, &QTreeWidget::itemDoubleClicked, this, &TfrmSendSelectUser::openUser);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancle, &QPushButton::clicked, this, &QDialog::reject);
}

QTreeWidget* TfrmSendSelectUser::visibleList() const { return qobject_cast<QTreeWidget*>(lists->currentWidget()); }

void TfrmSendSelectUser::fill(QTreeWidget* list, const UserDirectory& d, const QList<int>& which)
{
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(which.size());
    for (int i : which) {
        const DirectoryUser& u = d.Users()[i];
        items.append(new QTreeWidgetItem({u.name, u.department, u.code, QString::number(u.did)}));
    }
    list->addTopLevelItems(items);
}

void TfrmSendSelectUser::search()
{
    const QString text = edtSearch->text();
    if (TrimLow(text).isEmpty()) {
        lists->setCurrentWidget(lstUserNameList);
        return;
    }
    if (text == kPlaceholder)
        return;
    const auto by = radDepartmentSearch->isChecked() ? UserDirectory::SearchBy::Department : UserDirectory::SearchBy::Name;
    fill(lstSearchUser, m_directory, m_directory.Search(text, by));
    lists->setCurrentWidget(lstSearchUser);
}

void TfrmSendSelectUser::openUser(QTreeWidgetItem* item)
{
    if (!item)
        return;
    QString did = item->text(kDidColumn);
    // The lists stay as they are.
    ShowUserDialog(m_s, did, QString(), nullptr, this);
}

bool TfrmSendSelectUser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == edtSearch && key == Qt::Key_Down && lstSearchUser->topLevelItemCount() > 0) {
        QTreeWidget* list = visibleList();
        if (list->topLevelItemCount() > 0) {
            list->setFocus();
            list->setCurrentItem(list->topLevelItem(0));
            return true;
        }
    }
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (list && key == Qt::Key_Up && list->currentItem() == list->topLevelItem(0)) {
        edtSearch->setFocus();
        edtSearch->end(false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowUserSearch(Session& session, QWidget* parent)
{
    TfrmSendSelectUser dialog(session, parent);
    dialog.exec();
}

}  // namespace pelor
