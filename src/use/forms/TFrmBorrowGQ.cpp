// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmBorrowGQ.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Shows overdue loans in a modal list. ShowOverdueList reads the rows first and builds the dialog
// only when there are some; the constructor turns each entry into one line, with the due time
// stored under kDueRole on column 0 beside the visible text. The rows are not read again while the
// dialog is open.
TFrmBorrowGQ::TFrmBorrowGQ(const QList<OverdueEntry>& rows, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("过期未归还名单"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("借阅人代码"), QStringLiteral("姓名"), QStringLiteral("过期天数")});
    for (const OverdueEntry& r : rows) {
        auto* item = new QTreeWidgetItem(m_list, {r.code, r.name, QString::number(r.days)});
        item->setData(0, kDueRole, r.due);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(420, 300);
}

// The ok flag separates a failed query from an empty result, but both end in false. The dialog
// lives on the stack, so exec blocks until the user closes it and true is returned only
// afterwards.
bool ShowOverdueList(Session& session, const LoanTerms& terms, const QString& fonds, QWidget* parent)
{
    bool ok = false;
    const QList<OverdueEntry> rows = ReadOverdueList(session, terms, fonds, &ok);
    // A failing query and an empty one show nothing.
    if (!ok || rows.isEmpty())
        return false;
    TFrmBorrowGQ dialog(rows, parent);
    dialog.exec();
    return true;
}

}  // namespace pelor
