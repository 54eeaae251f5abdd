// SPDX-License-Identifier: GPL-3.0-or-later
// Whom a push goes to: 推送目标选择 lists the requests not yet answered, 选择推送目标 the users
// with their group paths. Each is made for one use and shown modally.
#pragma once

#include "use/push/PushTargets.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pelor {

struct Session;

class TfrmSendDstSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSendDstSelect(Session& session, QWidget* parent = nullptr);
    // The chosen request; null before 确定.
    const PushRequest* chosen() const;

private:
    void selectionChanged();

    Session& m_session;
    QList<PushRequest> m_requests;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_detail = nullptr;
    QPushButton* m_ok = nullptr;
};

class TfrmSelectUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectUserInfo(Session& session, QWidget* parent = nullptr);
    // The checked users in list order.
    QList<PushReceiver> checked() const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find();

    Session& m_session;
    QList<PushReceiver> m_users;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
};

}  // namespace pelor
