// SPDX-License-Identifier: GPL-3.0-or-later
// The group dialog "组信息": name, institutional history and integer group code of one group.
// It has no title-bar buttons and closes only through 确定 or 取消. The rules are GroupRecord's.
#pragma once

#include "admin/users/GroupRecord.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelor {

class Tfrm_editgrp : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_editgrp(Session& session, QWidget* parent = nullptr);

    // The caller sets GroupDid, or FondsCode and ParentDid, and reads GroupName and GroupDid
    // after OK.
    GroupRecord& record() { return m_record; }
    QString NameText() const;

    // Escape does not close it: only 取消 does.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;

private:
    void updateOk();

    Session& m_s;
    GroupRecord m_record;
    bool m_shown = false;
    QLineEdit* edtName = nullptr;
    QPlainTextEdit* memBZ = nullptr;
    QLineEdit* edtCode = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The dialog over an existing group (groupDid) or a new one of the fonds under the parent ("0"
// for a top group), modal; true after a save, with the group's DID and name.
bool ShowGroupDialog(Session& session, QString& groupDid, const QString& fondsCode, const QString& parentDid,
                     QString* groupName, QWidget* parent = nullptr);

}  // namespace pelor
