// SPDX-License-Identifier: GPL-3.0-or-later
// The overdue list "过期未归还名单" that pops up on entering 催还管理: one line per overdue loan
// of the fonds with the borrower's code, name and days overdue; each line keeps its due time.
#pragma once

#include "use/returns/Reminders.h"

#include <QDialog>

class QTreeWidget;

namespace pelor {

struct Session;

class TFrmBorrowGQ : public QDialog {
    Q_OBJECT
public:
    TFrmBorrowGQ(const QList<OverdueEntry>& rows, QWidget* parent = nullptr);

    // The role under which each line keeps its due time.
    static constexpr int kDueRole = Qt::UserRole + 1;

private:
    QTreeWidget* m_list;
};

// Reads the overdue loans of the fonds once; when there are any, shows them modally. True when
// the list was shown.
bool ShowOverdueList(Session& session, const LoanTerms& terms, const QString& fonds, QWidget* parent = nullptr);

}  // namespace pelor
