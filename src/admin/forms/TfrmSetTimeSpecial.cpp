// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TfrmSetTimeSpecial.h"

#include "admin/timewin/LoginTimeTexts.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace pelor {

TfrmSetTimeSpecial::TfrmSetTimeSpecial(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSetTimeSpecial"));
    setWindowTitle(timetexts::kSpecialTitle);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget;
    auto* pl = new QVBoxLayout(page);
    auto* times = new QHBoxLayout;
    m_beginDate = new QDateEdit(page);
    m_beginDate->setObjectName(QStringLiteral("dtpBeginDate"));
    m_beginTime = new QTimeEdit(page);
    m_beginTime->setObjectName(QStringLiteral("dtpBeginTime"));
    m_endDate = new QDateEdit(page);
    m_endDate->setObjectName(QStringLiteral("dtpEndDate"));
    m_endTime = new QTimeEdit(page);
    m_endTime->setObjectName(QStringLiteral("dtpEndTime"));
    for (QDateEdit* d : {m_beginDate, m_endDate}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit* t : {m_beginTime, m_endTime})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    times->addWidget(m_beginDate);
    times->addWidget(m_beginTime);
    times->addWidget(new QLabel(QStringLiteral("至"), page));
    times->addWidget(m_endDate);
    times->addWidget(m_endTime);
    pl->addLayout(times);
    auto* remind = new QHBoxLayout;
    remind->addWidget(new QLabel(QStringLiteral("系统关闭前提前"), page));
    m_remind = new QSpinBox(page);
    m_remind->setObjectName(QStringLiteral("edtRemind"));
    m_remind->setRange(0, 100);
    remind->addWidget(m_remind);
    remind->addWidget(new QLabel(QStringLiteral("分钟提示"), page));
    remind->addStretch();
    pl->addLayout(remind);
    auto* memo = new QHBoxLayout;
    memo->addWidget(new QLabel(QStringLiteral("备注"), page));
    m_memo = new QLineEdit(page);
    m_memo->setObjectName(QStringLiteral("edtMemo"));
    memo->addWidget(m_memo);
    pl->addLayout(memo);
    pages->addTab(page, QStringLiteral("时间设置"));
    layout->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmSetTimeSpecial::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSetTimeSpecial::showEvent(QShowEvent* event)
{
    m_beginDate->setDate(DateTimeCSBegin.date());
    m_beginTime->setTime(DateTimeCSBegin.time());
    m_endDate->setDate(DateTimeCSEnd.date());
    m_endTime->setTime(DateTimeCSEnd.time());
    m_remind->setValue(RemindTime);
    m_memo->setText(sMemo);
    QDialog::showEvent(event);
}

void TfrmSetTimeSpecial::OkClick()
{
    const QString typed = m_remind->cleanText().trimmed();
    bool ok = false;
    const int minutes = typed.toInt(&ok);
    if (!ok || minutes < 0 || minutes > 100) {
        MsgWarn(m_session.prompter, QStringLiteral("'%1' is not a valid integer value").arg(typed));
        return;
    }
    const QTime b = m_beginTime->time();
    const QTime e = m_endTime->time();
    DateTimeCSBegin = QDateTime(m_beginDate->date(), QTime(b.hour(), b.minute(), b.second()));
    DateTimeCSEnd = QDateTime(m_endDate->date(), QTime(e.hour(), e.minute(), e.second()));
    RemindTime = minutes;
    sMemo = m_memo->text();
    accept();
}

}  // namespace pelor
