// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅去向: who has borrowed a record, with the group and the times of every loan.
#pragma once

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace pelor {

struct Session;

class TfrmBorrowDirection : public QDialog {
    Q_OBJECT
public:
    TfrmBorrowDirection(Session& session, const QString& did, const QString& title, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();

    Session& m_session;
    QString m_did;
    QString m_title;
    QLineEdit* m_titleEdit = nullptr;
    QTreeWidget* m_list = nullptr;
    bool m_filled = false;
};

// Shows the window modally for the record.
void ShowBorrowDirection(Session& session, const QString& did, const QString& title, QWidget* parent = nullptr);

}  // namespace pelor
