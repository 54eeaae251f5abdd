// SPDX-License-Identifier: GPL-3.0-or-later
// "规则权限": the members tree and list of one archive type, the rules of the chosen member with
// their description, one 有/无 pair per right of the chosen rule (saved at once), adding,
// changing, deleting, copying and pasting rules, and finding a user with the picker.
#pragma once

#include "admin/rights/MemberTree.h"
#include "admin/rights/RuleRights.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace pelor {

class Tfrm_gzqx : public QDialog {
    Q_OBJECT
public:
    Tfrm_gzqx(Session& session, const RuleRightsInput& input, QWidget* parent = nullptr);
    ~Tfrm_gzqx() override;

    MemberTree& members() { return m_tree; }
    RuleRights& rules() { return m_rules; }
    const std::vector<tRuleRightRecord>& Clipboard() const { return m_clipboard; }
    QChar FocusMarker() const { return m_focus; }

    // Tree and list as the user works them.
    void tv1Change(QTreeWidgetItem* item);
    void tv1Click(QTreeWidgetItem* item);
    void SelectMemberNode(MemberNode* node);
    void lv1SelectItem();
    void LoadRules();
    void lv2SelectItem();
    void ShowRuleRights();
    // One of the ten buttons: position 0-4, 1 有 or 2 无.
    void SetRight(int position, int value);
    void actsaveExecute();
    void actaddgzExecute();
    void Action2Execute();
    void actdelgzExecute();
    void CopyRules();
    void spdPasteRuleRightClick();
    void Action1Execute();
    void LocateMemberPath(const QStringList& ids);
    // The member list's pages (上一页 tag 1, 下一页 tag 2), 向上 and the views.
    void btnPrePageClick(int tag);
    void actupExecute();
    void actckExecute();
    void SetIconView(bool icons);
    bool IconView() const { return m_iconView; }
    int Page() const { return m_page; }
    // True while the list, having lost its selection, waits before listing the rules again.
    bool DeselectPending() const;

    // The condition dialog; tests and the dialog call it through here.
    std::function<bool(QString& condition, QStringList& description)> buildCondition;

private:
    // The node's children on the given page (1-based).
    void fillList(MemberNode* node, int page = 1);
    void addTreeItems(QTreeWidgetItem* item);
    QTreeWidgetItem* itemOf(const MemberNode* node) const;
    MemberNode* nodeOf(QTreeWidgetItem* item) const;
    MemberNode* currentTreeNode() const;
    std::vector<MemberNode*> selectedMembers() const;
    const MemberNode* ruleMember() const;
    RuleItem* chosenRule();
    void setPair(int position, int flag);
    MemberFlags shownFlags() const;
    void enableCopy();

    Session& m_session;
    RuleRightsInput m_input;
    MemberTree m_tree;
    RuleRights m_rules;
    std::vector<RuleItem> m_listed;
    std::vector<tRuleRightRecord> m_clipboard;
    QChar m_focus = QLatin1Char('t');
    MemberNode* m_listNode = nullptr;
    // The member of the tree side: the node clicked or the user found.
    MemberNode* m_tvNode = nullptr;
    int m_page = 1;
    int m_pages = 0;
    bool m_iconView = false;
    QTimer* m_deselectWait = nullptr;

    QToolBar* m_bar = nullptr;
    QTreeWidget* m_tv1 = nullptr;
    QTreeWidget* m_lv1 = nullptr;
    QTreeWidget* m_lv2 = nullptr;
    QPlainTextEdit* m_mmo1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_lbl5 = nullptr;
    QWidget* m_panel = nullptr;
    QRadioButton* m_yes[5] = {};
    QRadioButton* m_no[5] = {};
    QPushButton* m_copy = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};

}  // namespace pelor
