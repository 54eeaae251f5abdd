// SPDX-License-Identifier: GPL-3.0-or-later
// The user dialog "用户": the fields of page "用户基本信息" with the reference grid of every user,
// and the user's role on page "隶属于". The rules are UserRecord's. Closing the window by its
// box is 取消: a new user is written only by 确定.
#pragma once

#include "admin/users/UserRecord.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace pelor {

class Tfrm_adduser : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_adduser(Session& session, QWidget* parent = nullptr);

    // The caller sets UserDid (or GroupDid of a new user) before showing, and reads UserDid and
    // the name edit after OK.
    UserRecord& record() { return m_record; }
    QString UserNameText() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    QWidget* buildFields();
    QWidget* buildRoles();
    void FormShow();
    void showRoles();
    void showReference();
    void addRoles();
    void deleteRole();
    void save();

    Session& m_s;
    UserRecord m_record;
    bool m_shown = false;
    QTabWidget* PageControl1 = nullptr;
    QHash<QString, QLineEdit*> m_edits;  // the text fields by column
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtConfirm = nullptr;
    QComboBox* cmbTemporary = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkMac = nullptr;
    QLineEdit* edtMac = nullptr;
    QCheckBox* chkEmpower = nullptr;
    QTableWidget* grdUsers = nullptr;
    QTreeWidget* lvRoles = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
};

// The dialog over a user (userDid), or a new user of the group when userDid is empty, modal;
// true after a save, with the user's DID and name.
bool ShowUserDialog(Session& session, QString& userDid, const QString& groupDid, QString* userName = nullptr,
                    QWidget* parent = nullptr);

}  // namespace pelor
