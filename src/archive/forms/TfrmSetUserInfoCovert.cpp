// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmSetUserInfoCovert.h"

#include "controls/forms/TfrmUserAndGroupLst.h"
#include "core/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Lets the user pick the person whose name, department and fonds are to be used, and leaves the
// choice in UserList and UserInfo for the caller. Each showing starts with 确定 disabled and
// displays an earlier choice if there is one. SelectUserClick gets a record from the pickPerson
// callback or from the picker dialog, stores it, displays it through showRecord and enables 确定.
// The display fields are read-only, so the values change only through a pick.
QLineEdit* readOnlyLine(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

}  // namespace

TfrmSetUserInfoCovert::TfrmSetUserInfoCovert(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSetUserInfoCovert"));
    setWindowTitle(QStringLiteral("转换用户信息设置"));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(page, QStringLiteral("操作者相关字段"));
    lblInfo = new QLabel(page);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    edtUserName = readOnlyLine(page, "edtUserName");
    memUserGroupName = new QPlainTextEdit(page);
    memUserGroupName->setObjectName(QStringLiteral("memUserGroupName"));
    memUserGroupName->setReadOnly(true);
    memUserGroupName->setMaximumHeight(60);
    edtUserQZName = readOnlyLine(page, "edtUserQZName");
    edtUserQZH = readOnlyLine(page, "edtUserQZH");
    btnSelectUser = new QPushButton(QStringLiteral("选择人员"), page);
    btnSelectUser->setObjectName(QStringLiteral("btnSelectUser"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("人员姓名："), edtUserName);
    form->addRow(QStringLiteral("所在部门："), memUserGroupName);
    form->addRow(QStringLiteral("所属全宗："), edtUserQZName);
    form->addRow(QStringLiteral("全宗编号："), edtUserQZH);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(lblInfo);
    pageLayout->addLayout(form);
    pageLayout->addWidget(btnSelectUser, 0, Qt::AlignRight);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(btnSelectUser, &QPushButton::clicked, this, &TfrmSetUserInfoCovert::SelectUserClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetUserInfoCovert::~TfrmSetUserInfoCovert() = default;

// A null record clears every field and the sentence above them. Otherwise the record is only read
// during the call and its pointer is not kept.
void TfrmSetUserInfoCovert::showRecord(const tUserAndGroupRecord* r)
{
    edtUserName->setText(r ? r->USERNAME : QString());
    memUserGroupName->setPlainText(r ? r->name : QString());
    edtUserQZName->setText(r ? r->QZMC : QString());
    edtUserQZH->setText(r ? r->QZH : QString());
    lblInfo->setText(r ? QStringLiteral("数据将被转入 ") + r->USERNAME + QStringLiteral(" 所在的部门下：") : QString());
}

void TfrmSetUserInfoCovert::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A person chosen before is shown, but must be picked again here before 确定.
    btnOK->setEnabled(false);
    showRecord(UserList.isEmpty() ? nullptr : &UserList.first());
}

void TfrmSetUserInfoCovert::SelectUserClick()
{
    // Stays without a value when the picker is left without a choice, so a cancel and an empty
    // pick take the same way out below.
    std::optional<QList<tUserAndGroupRecord>> picked;
    // A callback, when set, replaces the picker dialog entirely; it may return several records, of
    // which only the first is used.
    if (pickPerson) {
        picked = pickPerson();
    } else {
        TfrmUserAndGroupLst picker(m_session, this);
        picker.setWindowTitle(QStringLiteral("人员选择"));
        picker.MultiSelect = false;
        if (picker.exec() == TfrmUserAndGroupLst::kChosen)
            picked = picker.UserLst;
    }
    // Leaving here keeps the earlier choice, the displayed fields and the state of 确定 as they
    // were.
    if (!picked || picked->isEmpty())
        return;
    // Both members change at the moment of the pick, not on 确定, and 取消 does not restore them. A
    // caller therefore has to check the dialog's result before using them.
    UserList = picked->mid(0, 1);
    // The reference points into UserList rather than into the local result; it stays valid as long
    // as the list is not altered below.
    const tUserAndGroupRecord& r = UserList.first();
    // Starting from a fresh TCurrentUser keeps values of a previously picked person out of the
    // fields that are not assigned here.
    UserInfo = TCurrentUser();
    UserInfo.UserName = r.USERNAME;
    UserInfo.QZH = r.QZH;
    UserInfo.FondsName = r.QZMC;
    // In this record, name is the department, shown under 所在部门, while the person's name is
    // USERNAME; swapping them would mix up the two.
    UserInfo.DeptName = r.name;
    UserInfo.BMID = r.DeptCode;
    UserInfo.UserCode = r.USERCODE;
    showRecord(&r);
    // This is the only place that enables 确定, so it cannot be clicked before a pick in the current
    // showing.
    btnOK->setEnabled(true);
}

}  // namespace pelor
