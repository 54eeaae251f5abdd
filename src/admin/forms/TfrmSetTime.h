// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "登录时间设置": the daily windows of the desktop client and the browser companion on
// the first page, the windows of single users on the second.
#pragma once

#include "admin/timewin/LoginTimeRows.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace pelor {

class TfrmSetTimeSpecial;
class TfrmUserAndGroupLst;

class TfrmSetTime : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetTime(Session& session, QWidget* parent = nullptr);
    ~TfrmSetTime() override;

    LoginTimeSettings& logic() { return m_logic; }
    QTreeWidget* userList() const { return m_list; }

    void ApplyBasicClick();
    void PickUsersClick();
    void SetTimeClick();
    void ApplySpecialClick();
    void DeleteClick();
    void ClearClick();

private:
    struct KindControls {
        QCheckBox* box = nullptr;
        QDateTimeEdit* begin = nullptr;
        QDateTimeEdit* end = nullptr;
        QSpinBox* remind = nullptr;
        QLineEdit* memo = nullptr;
    };
    QWidget* buildBasicPage();
    QWidget* buildSpecialPage();
    void kindRow(QWidget* page, QGridLayout* grid, int row, const QString& caption,
                 const char* prefix, KindControls& k);
    void showGeneral(const GeneralTimeWindow& w, KindControls& k);
    void readGeneral(const KindControls& k, GeneralTimeWindow& w) const;
    void enableKind(KindControls& k);
    void showItems();
    void updateButtons();
    QList<int> selectedRows() const;

    Session& m_session;
    LoginTimeSettings m_logic;
    KindControls m_cs;
    KindControls m_bs;
    QTabWidget* m_pages = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_pick = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_setTime = nullptr;
    // A picker closed with 取消 is kept for the next 人员选择; the sub-dialog after 取消 likewise.
    QPointer<TfrmUserAndGroupLst> m_picker;
    QPointer<TfrmSetTimeSpecial> m_special;
};

}  // namespace pelor
