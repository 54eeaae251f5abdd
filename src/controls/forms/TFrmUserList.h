// SPDX-License-Identifier: GPL-3.0-or-later
// The user picker "用户列表": one user's code and name, from the fonds the logged-in user may see.
#pragma once

#include "controls/trees/UserPickers.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct Session;

inline constexpr int UserListRole = Qt::UserRole;

class TFrmUserList : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserList(Session& session, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    void FillTree();
    // 确定: takes the selected user, or tells that a user must be chosen.
    void OKBtnClick();

    bool chosen() const { return m_chosen; }
    const QString& userCode() const { return m_userCode; }
    const QString& userName() const { return m_userName; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    QTreeWidget* m_tree;
    QString m_userCode;
    QString m_userName;
    bool m_chosen = false;
    bool m_filled = false;
};

// Shows "用户列表" under the caption at the mouse; the outputs change only when a user was chosen
// with 确定. Always answers 1.
int ShowUserList(Session& session, QString& userCode, QString& userName, const QString& caption,
                 QWidget* parent = nullptr);

}  // namespace pelor
