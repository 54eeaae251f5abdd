// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TfrmBorrowDirection.h"

#include "use/borrow/BorrowerChecks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Builds a read-only window that names one record and lists its loans, one row to a loan. The
// constructor only lays out the widgets and keeps the record's id and title; the loans are read at
// the first showEvent, which runs fill once. ShowBorrowDirection puts the window on the stack and
// blocks in exec. The session is held by reference, so it must outlive the window.
TfrmBorrowDirection::TfrmBorrowDirection(Session& session, const QString& did, const QString& title, QWidget* parent)
    : QDialog(parent), m_session(session), m_did(did), m_title(title)
{
    setObjectName(QStringLiteral("frmBorrowDirection"));
    setWindowTitle(QStringLiteral("借阅去向"));
    auto* top = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("档案名称："), this));
    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("edtTitle"));
    m_titleEdit->setReadOnly(true);
    m_titleEdit->setFrame(false);
    titleRow->addWidget(m_titleEdit, 1);
    top->addLayout(titleRow);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstViewBorrowInfo"));
    m_list->setRootIsDecorated(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList headers{QStringLiteral("借阅人姓名"), QStringLiteral("借阅人单位"), QStringLiteral("借阅时间"),
                              QStringLiteral("应归还时间"), QStringLiteral("实际归还时间")};
    m_list->setHeaderLabels(headers);
    const int widths[] = {80, 85, 140, 140, 140};
    // Widths pair with the headers by position, and fill writes its strings in the same order, so
    // a new column has to be added in all three places and to this bound.
    for (int i = 0; i < 5; ++i)
        m_list->setColumnWidth(i, widths[i]);
    top->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(close);
    top->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 300);
}

void TfrmBorrowDirection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send further show events to the same window, for instance after it was hidden; the
    // flag keeps the loans from being read again.
    if (!m_filled)
        fill();
}

void TfrmBorrowDirection::fill()
{
    // Set before the query, so a show event arriving during the read cannot start a second fill.
    m_filled = true;
    m_titleEdit->setText(m_title);
    m_list->clear();
    for (const RecordLoan& l : LoansOfRecord(m_session, m_did, m_title))
        new QTreeWidgetItem(m_list, QStringList{l.borrower, l.group, l.lent, l.due, l.returned});
}

void ShowBorrowDirection(Session& session, const QString& did, const QString& title, QWidget* parent)
{
    TfrmBorrowDirection window(session, did, title, parent);
    window.exec();
}

}  // namespace pelor
