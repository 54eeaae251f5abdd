// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TfrmPushDialogs.h"

#include "use/push/PushBasket.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// The 确定 and 取消 row under a dialog's page; answers 确定.
QPushButton* addButtons(QDialog* dialog, QVBoxLayout* top)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    // As the default button, 确定 also answers Enter pressed in one of the dialog's edits.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    // The dialog's layout takes over the row, and both buttons are children of the dialog, so no
    // caller has to delete them.
    top->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

// A tab page holding one group box; answers the box's layout.
QVBoxLayout* addPage(QDialog* dialog, QVBoxLayout* top, const QString& tab, const QString& group)
{
    auto* pages = new QTabWidget(dialog);
    auto* page = new QWidget(pages);
    pages->addTab(page, tab);
    auto* pageLayout = new QVBoxLayout(page);
    auto* box = new QGroupBox(group, page);
    pageLayout->addWidget(box);
    top->addWidget(pages, 1);
    // The caller fills the box through this layout, while the tab widget itself is already in the
    // dialog's layout with the stretch, so it takes the spare height above the buttons.
    return new QVBoxLayout(box);
}

}  // namespace

// Both pickers start on the day the caller passes, so confirming without a change gives a period
// whose begin and end are the same day.
TfrmRightSet_time::TfrmRightSet_time(const QDate& today, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRightSet_time"));
    setWindowTitle(QStringLiteral("有效权限时间设置"));
    auto* top = new QVBoxLayout(this);
    auto* box = addPage(this, top, QStringLiteral("权限设置"), QStringLiteral("有效权限时间设置"));
    auto* row = new QHBoxLayout;
    m_begin = new QDateEdit(today, this);
    m_begin->setObjectName(QStringLiteral("dtpBegin"));
    m_begin->setCalendarPopup(true);
    m_end = new QDateEdit(today, this);
    m_end->setObjectName(QStringLiteral("dtpEnd"));
    m_end->setCalendarPopup(true);
    row->addWidget(m_begin);
    row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(m_end);
    box->addLayout(row);
    addButtons(this, top);
}

// Both readers take the picker's present value, so the caller reads them after exec returns and
// while the dialog still exists.
QDate TfrmRightSet_time::begin() const { return m_begin->date(); }
QDate TfrmRightSet_time::end() const { return m_end->date(); }

TfrmRightSet::TfrmRightSet(const QString& rights, const QString& reserve, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRightSet"));
    setWindowTitle(QStringLiteral("有效权限时间设置"));
    auto* top = new QVBoxLayout(this);
    auto* box = addPage(this, top, QStringLiteral("有效权限设置"), QStringLiteral("设置电子文件权限"));
    auto* browse = new QCheckBox(QStringLiteral("电子文件浏览"), this);
    browse->setObjectName(QStringLiteral("CheckBox_ll"));
    browse->setChecked(true);
    // Browsing is shown ticked and greyed out, so the user cannot withdraw it here. No member
    // keeps the box, because rights() is built from the other two alone.
    browse->setEnabled(false);
    m_download = new QCheckBox(QStringLiteral("电子文件下载"), this);
    m_download->setObjectName(QStringLiteral("CheckBox_xz"));
    // The rights arrive as text and a box is ticked when its word occurs in it: a text with 下载 but
    // without 打印 ticks the download box and leaves the print box clear.
    m_download->setChecked(rights.contains(QStringLiteral("下载")));
    m_print = new QCheckBox(QStringLiteral("电子文件打印"), this);
    m_print->setObjectName(QStringLiteral("CheckBox_dy"));
    m_print->setChecked(rights.contains(QStringLiteral("打印")));
    m_reserve = new QCheckBox(QStringLiteral("实物预约权限"), this);
    m_reserve->setObjectName(QStringLiteral("CheckBox_yy"));
    // The reservation right comes in its own text, apart from the file rights, and goes back apart
    // through reserve().
    m_reserve->setChecked(reserve.contains(QStringLiteral("有")));
    for (QCheckBox* b : {browse, m_download, m_print, m_reserve})
        box->addWidget(b);
    addButtons(this, top);
}

// The text is built anew from the two boxes and not edited from the incoming one, so anything else
// that text held is not carried over.
QString TfrmRightSet::rights() const { return RightsText(m_download->isChecked(), m_print->isChecked()); }
QString TfrmRightSet::reserve() const { return ReserveText(m_reserve->isChecked()); }

TfrmSendTopic::TfrmSendTopic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSendTopic"));
    setWindowTitle(QStringLiteral("推送标题设置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("请在下面输入本次的推送标题："), this));
    m_topic = new QLineEdit(this);
    m_topic->setObjectName(QStringLiteral("edtTopic"));
    top->addWidget(m_topic);
    top->addWidget(new QLabel(QStringLiteral("作为本次推送的总标题，将显示在BS端数据的上方"), this));
    m_ok = addButtons(this, top);
    // Every edit of the title decides again whether 确定 can be pressed. Spaces alone do not count:
    // three blanks trim to an empty string and disable it, while " a " enables it.
    connect(m_topic, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_ok->setEnabled(!t.trimmed().isEmpty()); });
    resize(380, 140);
}

// Returned as typed: the trimming above serves the check only, so spaces around the title stay in
// it.
QString TfrmSendTopic::topic() const { return m_topic->text(); }

}  // namespace pelor
