// SPDX-License-Identifier: GPL-3.0-or-later
// "设置用户权限": the members tree beside the list of a node's members (pages of 20), the
// rights panel with one 有/无 pair per right, and the temporary-grant panel. Setting a right
// marks the member changed; 保存 hands the dialog to the workbench, which writes the rows.
#pragma once

#include "admin/rights/MemberTree.h"
#include "admin/rights/RecordRights.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace pelor {

class Tfrm_szyhqx : public QDialog {
    Q_OBJECT
public:
    Tfrm_szyhqx(Session& session, const RecordRightsInput& records, QWidget* parent = nullptr);
    ~Tfrm_szyhqx() override;

    MemberTree& members() { return m_tree; }
    const RecordRightsInput& records() const { return m_records; }
    // 保存 calls this (the workbench's SaveRecordRights).
    std::function<void(Tfrm_szyhqx&)> onSave;

    bool Temporary() const;
    // The panel's grant, read when 属于临时权限 is ticked.
    TempGrantPanel TempPanel() const;
    QAction* action(const char* name) const;

    // Tree and list as the user works them.
    void tv1Change(QTreeWidgetItem* item);
    void tv1Click(QTreeWidgetItem* item);
    void lv1SelectItem();
    void SetRight(int position, int value);
    void chk1Click();
    void lv1DblClick(QTreeWidgetItem* item);
    void btnPrePageClick(int tag);
    void actupExecute();
    // 查看 toggles the list between the report and the icon view; 大图标 and 详细资料 choose one.
    void actckExecute();
    void SetIconView(bool icons);
    bool IconView() const { return m_iconView; }
    int Page() const { return m_page; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel(QWidget* panel);
    void fillList();
    void addTreeItems(QTreeWidgetItem* item);
    void setPair(int index, int state);
    void enablePairs(bool enabled);
    MemberNode* nodeOf(QTreeWidgetItem* item) const;
    std::vector<MemberNode*> selectedMembers() const;

    Session& m_session;
    RecordRightsInput m_records;
    MemberTree m_tree;
    QChar m_focus = QLatin1Char('t');
    int m_page = 1;
    bool m_iconView = false;
    int m_pages = 0;

    QToolBar* m_bar = nullptr;
    QTreeWidget* m_tv1 = nullptr;
    QTreeWidget* m_lv1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_image1 = nullptr;
    QWidget* m_panel5 = nullptr;
    // 电子文件浏览, 电子文件下载, 原文借阅, 原文打印: the 有 and 无 buttons.
    QRadioButton* m_yes[4] = {};
    QRadioButton* m_no[4] = {};
    QCheckBox* m_chk1 = nullptr;
    QGroupBox* m_grp1 = nullptr;
    QRadioButton* m_rb13 = nullptr;
    QRadioButton* m_rb14 = nullptr;
    QDateEdit* m_date1 = nullptr;
    QDateEdit* m_date2 = nullptr;
    QTimeEdit* m_time1 = nullptr;
    QTimeEdit* m_time2 = nullptr;
    QLineEdit* m_edt1 = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};

}  // namespace pelor
