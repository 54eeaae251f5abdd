// SPDX-License-Identifier: GPL-3.0-or-later
// "用户查询": finds a user by name or department with incremental search and answers the chain of
// members-tree ids that leads to him.
#pragma once

#include "admin/rights/RuleUserPicker.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedLayout;
class QTreeWidget;

namespace pelor {

struct Session;

class TfrmSelectUser : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectUser(Session& session, QWidget* parent = nullptr);

    // Filled by 确定: fonds number, group DIDs from the top group down, user DID.
    QStringList Result;

    QTreeWidget* VisibleList() const;
    void SearchUsers(const QString& text);
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPlaceholder();
    void ShowFullList();
    void fill(QTreeWidget* list, const QList<int>& users);

    RuleUserPicker m_picker;
    bool m_placeholder = false;
    QLineEdit* m_search = nullptr;
    QRadioButton* m_byName = nullptr;
    QRadioButton* m_byDepartment = nullptr;
    QTreeWidget* m_all = nullptr;
    QTreeWidget* m_found = nullptr;
    QStackedLayout* m_stack = nullptr;
};

}  // namespace pelor
