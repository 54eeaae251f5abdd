// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the person whose name, department and fonds stamp the rows an import wizard
// converts ("转换用户信息设置"): the chosen person shown read-only, 选择人员 opening the person
// picker, and 确定, which stays disabled until a person has been picked in this dialog.
#pragma once

#include "controls/trees/UserPickers.h"
#include "core/UserState.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace pelor {

struct Session;

class TfrmSetUserInfoCovert : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetUserInfoCovert(Session& session, QWidget* parent = nullptr);
    ~TfrmSetUserInfoCovert() override;

    // At most one entry: the chosen person.
    QList<tUserAndGroupRecord> UserList;
    // The chosen person as the converted rows take it: name, fonds code and name, department
    // (BMID) and its name, user code.
    TCurrentUser UserInfo;

    // The person picker; unset: 人员选择 for a single person, modal. No value on cancel.
    std::function<std::optional<QList<tUserAndGroupRecord>>()> pickPerson;

    QTabWidget* pages = nullptr;
    QLabel* lblInfo = nullptr;
    QLineEdit* edtUserName = nullptr;
    QPlainTextEdit* memUserGroupName = nullptr;
    QLineEdit* edtUserQZName = nullptr;
    QLineEdit* edtUserQZH = nullptr;
    QPushButton* btnSelectUser = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void SelectUserClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRecord(const tUserAndGroupRecord* r);
    Session& m_session;
};

}  // namespace pelor
