// SPDX-License-Identifier: GPL-3.0-or-later
// The user search "用户查询": every user the administrator may look for, with his department,
// searched by name or by department as the text is typed; a double click opens the user dialog.
// The list is UserDirectory's.
#pragma once

#include "admin/users/UserDirectory.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class TfrmSendSelectUser : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSendSelectUser(Session& session, QWidget* parent = nullptr);

    static const QString kPlaceholder;  // "输入查询信息..."
    const UserDirectory& directory() const { return m_directory; }
    // The list on the screen: the full list or the search result.
    QTreeWidget* visibleList() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void openUser(QTreeWidgetItem* item);
    static void fill(QTreeWidget* list, const UserDirectory& d, const QList<int>& which);

    Session& m_s;
    UserDirectory m_directory;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtSearch = nullptr;
    QRadioButton* radUserNameSearch = nullptr;
    QRadioButton* radDepartmentSearch = nullptr;
    QStackedWidget* lists = nullptr;
    QTreeWidget* lstUserNameList = nullptr;
    QTreeWidget* lstSearchUser = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnCancle = nullptr;
};

// Shows the search modally and frees it.
void ShowUserSearch(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
