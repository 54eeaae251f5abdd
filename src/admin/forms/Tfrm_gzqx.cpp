// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_gzqx.h"

#include "admin/forms/MemberListView.h"
#include "admin/forms/TfrmSelectUser.h"
#include "admin/forms/Tfrm_searchgz.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/forms/Tf_process.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

struct PairNames {
    const char* caption;
    const char* yes;
    const char* no;
};
constexpr PairNames kPairs[5] = {{"条目浏览", "rb1", "rb2"},
                                 {"电子文件浏览", "rb4", "rb5"},
                                 {"电子文件下载", "rb10", "rb11"},
                                 {"原文借阅", "rb7", "rb8"},
                                 {"文件打印", "rbPrintRight", "rbprintNoright"}};

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

Tfrm_gzqx::Tfrm_gzqx(Session& session, const RuleRightsInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input), m_tree(session, nullptr), m_rules(session, input)
{
    setObjectName(QStringLiteral("frm_gzqx"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    m_bar = new QToolBar(this);
    auto addAction = [&](const char* name, const QString& text) {
        auto* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(addAction("Tc", QStringLiteral("退出(&Z)")), &QAction::triggered, this, &QDialog::accept);
    connect(addAction("actsave", QStringLiteral("保存(&Y)")), &QAction::triggered, this, &Tfrm_gzqx::actsaveExecute);
    m_bar->addSeparator();
    connect(addAction("actup", QStringLiteral("向上(&X)")), &QAction::triggered, this, &Tfrm_gzqx::actupExecute);
    QAction* ck = addAction("actck", QStringLiteral("查看(&W)"));
    connect(ck, &QAction::triggered, this, &Tfrm_gzqx::actckExecute);
    auto* viewMenu = new QMenu(this);
    QAction* big = viewMenu->addAction(QStringLiteral("大图标"));
    big->setObjectName(QStringLiteral("actbig"));
    QAction* rep = viewMenu->addAction(QStringLiteral("详细资料"));
    rep->setObjectName(QStringLiteral("actrep"));
    ck->setMenu(viewMenu);
    connect(big, &QAction::triggered, this, [this] { SetIconView(true); });
    connect(rep, &QAction::triggered, this, [this] { SetIconView(false); });
    m_bar->addSeparator();
    connect(addAction("Action1", QStringLiteral("用户查找(&V)")), &QAction::triggered, this,
            &Tfrm_gzqx::Action1Execute);
    layout->addWidget(m_bar);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(m_label1);

    auto* body = new QSplitter(this);
    m_tv1 = new QTreeWidget(body);
    m_tv1->setObjectName(QStringLiteral("tv1"));
    m_tv1->setHeaderHidden(true);
    auto* middle = new QWidget(body);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    m_lv1 = new QTreeWidget(middle);
    m_lv1->setObjectName(QStringLiteral("lv1"));
    m_lv1->setRootIsDecorated(false);
    m_lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lv1->setHeaderLabels({QStringLiteral("用户或组名称"), QStringLiteral("条目浏览"), QStringLiteral("电子文件浏览"),
                            QStringLiteral("电子文件下载"), QStringLiteral("原文借阅")});
    m_prev = Button(middle, "btnPrePage", QStringLiteral("上一页"));
    m_next = Button(middle, "btnNextPage", QStringLiteral("下一页"));
    m_prev->hide();
    m_next->hide();
    connect(m_prev, &QPushButton::clicked, this, [this] { btnPrePageClick(1); });
    connect(m_next, &QPushButton::clicked, this, [this] { btnPrePageClick(2); });
    auto* pageRow = new QHBoxLayout;
    pageRow->addStretch(1);
    pageRow->addWidget(m_prev);
    pageRow->addWidget(m_next);
    middleLayout->addWidget(m_lv1, 1);
    middleLayout->addLayout(pageRow);
    // Losing the list's selection waits a moment before the rules follow: a click on another
    // member deselects first and selects just after.
    m_deselectWait = new QTimer(this);
    m_deselectWait->setSingleShot(true);
    m_deselectWait->setInterval(100);
    connect(m_deselectWait, &QTimer::timeout, this, [this] {
        if (m_lv1->selectedItems().isEmpty())
            LoadRules();
    });
    auto* right = new QWidget(body);
    auto* rightLayout = new QVBoxLayout(right);
    m_label2 = new QLabel(right);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lbl5 = new QLabel(QStringLiteral("规则："), right);
    m_lbl5->setObjectName(QStringLiteral("lbl5"));
    m_lv2 = new QTreeWidget(right);
    m_lv2->setObjectName(QStringLiteral("lv2"));
    m_lv2->setRootIsDecorated(false);
    m_lv2->setHeaderLabels({QStringLiteral("规则"), QStringLiteral("描述")});
    m_lv2->setColumnWidth(1, 400);
    auto* memoLabel = new QLabel(QStringLiteral("规则描述："), right);
    m_mmo1 = new QPlainTextEdit(right);
    m_mmo1->setObjectName(QStringLiteral("mmo1"));
    m_mmo1->setReadOnly(true);
    m_mmo1->setMaximumHeight(70);
    auto* ruleButtons = new QHBoxLayout;
    auto* add = Button(right, "btn1", QStringLiteral("添加规则"));
    auto* del = Button(right, "btn2", QStringLiteral("删除规则"));
    auto* change = Button(right, "SpeedButton3", QStringLiteral("修改规则"));
    m_copy = Button(right, "spdCopyRuleRight", QStringLiteral("复制规则"));
    m_paste = Button(right, "spdPasteRuleRight", QStringLiteral("粘贴规则"));
    m_paste->setEnabled(false);
    for (QPushButton* b : {add, del, change, m_copy, m_paste})
        ruleButtons->addWidget(b);
    m_panel = new QWidget(right);
    m_panel->setObjectName(QStringLiteral("Panel5"));
    auto* pairs = new QGridLayout(m_panel);
    for (int i = 0; i < 5; ++i) {
        auto* group = new QButtonGroup(m_panel);
        pairs->addWidget(new QLabel(QString::fromUtf8(kPairs[i].caption), m_panel), i, 0);
        m_yes[i] = new QRadioButton(QStringLiteral("有"), m_panel);
        m_yes[i]->setObjectName(QLatin1String(kPairs[i].yes));
        m_no[i] = new QRadioButton(QStringLiteral("无"), m_panel);
        m_no[i]->setObjectName(QLatin1String(kPairs[i].no));
        group->addButton(m_yes[i]);
        group->addButton(m_no[i]);
        pairs->addWidget(m_yes[i], i, 1);
        pairs->addWidget(m_no[i], i, 2);
        connect(m_yes[i], &QRadioButton::clicked, this, [this, i] { SetRight(i, 1); });
        connect(m_no[i], &QRadioButton::clicked, this, [this, i] { SetRight(i, 2); });
    }
    m_yes[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_label2, m_lbl5, m_lv2, memoLabel, m_mmo1})
        rightLayout->addWidget(w);
    rightLayout->addLayout(ruleButtons);
    rightLayout->addWidget(m_panel);
    layout->addWidget(body, 1);

    connect(m_tv1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { tv1Change(item); });
    connect(m_tv1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tv1Click(item); });
    connect(m_lv1, &QTreeWidget::itemSelectionChanged, this, &Tfrm_gzqx::lv1SelectItem);
    connect(m_lv1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (MemberNode* n = nodeOf(item); n && n->kind != kUserMember)
            SelectMemberNode(n);
    });
    connect(m_lv2, &QTreeWidget::itemSelectionChanged, this, &Tfrm_gzqx::lv2SelectItem);
    connect(add, &QPushButton::clicked, this, &Tfrm_gzqx::actaddgzExecute);
    connect(del, &QPushButton::clicked, this, &Tfrm_gzqx::actdelgzExecute);
    connect(change, &QPushButton::clicked, this, &Tfrm_gzqx::Action2Execute);
    connect(m_copy, &QPushButton::clicked, this, &Tfrm_gzqx::CopyRules);
    connect(m_paste, &QPushButton::clicked, this, &Tfrm_gzqx::spdPasteRuleRightClick);

    buildCondition = [this](QString& condition, QStringList& description) {
        QString scope = QStringLiteral("All");
        return ShowRuleConditionBuilder(m_session, m_input.table, condition, scope, 0, description, this);
    };

    // Caption and Label1 name the type.
    Query q(session.db());
    QString name;
    if (const auto code = IntOf(input.typeCode);
        code && q.open(QStringLiteral("SELECT CHNAME FROM S_DALX WHERE CODE=?"), {*code}) && !q.eof())
        name = q.text(QStringLiteral("CHNAME")).trimmed();
    const QString caption = QStringLiteral("对档案类型<") + name + QStringLiteral(">设置规则权限");
    setWindowTitle(caption);
    m_label1->setText(caption);

    m_tree.LoadMembers(nullptr, QStringLiteral("0"), QStringLiteral("0"));
    addTreeItems(nullptr);
}

Tfrm_gzqx::~Tfrm_gzqx() = default;

MemberNode* Tfrm_gzqx::nodeOf(QTreeWidgetItem* item) const
{
    return item ? static_cast<MemberNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* Tfrm_gzqx::itemOf(const MemberNode* node) const
{
    for (QTreeWidgetItemIterator it(m_tv1); *it; ++it)
        if (nodeOf(*it) == node)
            return *it;
    return nullptr;
}

void Tfrm_gzqx::addTreeItems(QTreeWidgetItem* item)
{
    MemberNode* node = nodeOf(item);
    const auto& children = node ? node->children : m_tree.Roots();
    if (item)
        while (item->childCount() > 0)
            delete item->takeChild(0);
    for (const auto& child : children) {
        if (child->kind == kUserMember)
            continue;  // the tree holds fonds and groups, the list shows users too
        auto* c = item ? new QTreeWidgetItem(item, {child->text}) : new QTreeWidgetItem(m_tv1, {child->text});
        c->setData(0, kNodeRole, QVariant::fromValue<void*>(child.get()));
        c->setChildIndicatorPolicy(child->hasChildren ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicator);
    }
}

void Tfrm_gzqx::fillList(MemberNode* node, int page)
{
    const QSignalBlocker block(m_lv1);
    m_lv1->clear();
    m_page = page;
    m_pages = node ? MemberTree::PageCount(*node) : 0;
    const bool paged = node && node->children.size() > static_cast<size_t>(kMembersPerPage);
    m_prev->setVisible(paged);
    m_next->setVisible(paged);
    m_listNode = node;
    if (!node)
        return;
    for (MemberNode* child : MemberTree::Page(*node, m_page)) {
        QStringList texts{child->text};
        for (int i = 0; i < 4; ++i)
            texts << MemberTree::FlagText(child->flags[i]);
        auto* item = new QTreeWidgetItem(m_lv1, texts);
        item->setIcon(0, style()->standardIcon(child->kind == kUserMember ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
        item->setData(0, kNodeRole, QVariant::fromValue<void*>(child));
    }
    m_focus = QLatin1Char('t');
}

void Tfrm_gzqx::btnPrePageClick(int tag)
{
    if (StepMemberPage(m_session.prompter, m_page, m_pages, tag))
        fillList(m_listNode, m_page);
}

void Tfrm_gzqx::actupExecute()
{
    if (QTreeWidgetItem* parent = ParentOfCurrent(m_tv1))
        SelectMemberNode(nodeOf(parent));
}

void Tfrm_gzqx::actckExecute() { SetIconView(!m_iconView); }

void Tfrm_gzqx::SetIconView(bool icons)
{
    m_iconView = icons;
    SetMemberListIconView(m_lv1, icons, 4);
}

bool Tfrm_gzqx::DeselectPending() const { return m_deselectWait->isActive(); }

void Tfrm_gzqx::tv1Change(QTreeWidgetItem* item)
{
    if (!nodeOf(item))
        return;
    if (m_lv1->selectedItems().isEmpty()) {
        m_label2->setText(QStringLiteral("没有选择用户或组"));
        m_panel->hide();
    }
}

MemberNode* Tfrm_gzqx::currentTreeNode() const { return nodeOf(m_tv1->currentItem()); }

std::vector<MemberNode*> Tfrm_gzqx::selectedMembers() const
{
    std::vector<MemberNode*> out;
    for (QTreeWidgetItem* item : m_lv1->selectedItems())
        out.push_back(nodeOf(item));
    return out;
}

void Tfrm_gzqx::tv1Click(QTreeWidgetItem* item)
{
    m_tv1->setCurrentItem(item);
    SelectMemberNode(nodeOf(item));
}

void Tfrm_gzqx::SelectMemberNode(MemberNode* node)
{
    if (!node)
        return;
    m_tree.Expand(*node);
    if (QTreeWidgetItem* item = itemOf(node)) {
        m_tv1->setCurrentItem(item);
        addTreeItems(item);
        item->setExpanded(true);
    }
    if (node->kind != kUserMember)
        fillList(node);
    m_lbl5->setText(node->text);
    m_focus = QLatin1Char('t');
    m_tvNode = node;
    LoadRules();
}

void Tfrm_gzqx::lv1SelectItem()
{
    const auto selected = selectedMembers();
    m_focus = QLatin1Char('l');
    if (selected.empty()) {
        m_deselectWait->start();
        return;
    }
    m_deselectWait->stop();
    if (selected.size() > 1) {
        const QString n = QString::number(selected.size());
        m_label2->setText(QStringLiteral("选择了") + n + QStringLiteral("个组或者用户"));
        m_lbl5->setText(QStringLiteral("对") + n + QStringLiteral("个组或者用户设置规则权限"));
    } else {
        m_label2->setText(selected[0]->text);
        m_lbl5->setText(QStringLiteral("对") + selected[0]->text + QStringLiteral("设置规则权限"));
    }
    LoadRules();
}

const MemberNode* Tfrm_gzqx::ruleMember() const
{
    if (m_focus == QLatin1Char('t'))
        return m_tvNode;
    const auto selected = selectedMembers();
    return selected.size() == 1 ? selected[0] : nullptr;
}

void Tfrm_gzqx::LoadRules()
{
    m_panel->show();
    const MemberNode* member = ruleMember();
    {
        const QSignalBlocker block(m_lv2);
        m_lv2->clear();
    }
    m_listed.clear();
    if (member && member->CanHoldRights())
        m_rules.LoadRules(*member, m_listed);
    m_panel->setEnabled(!member || member->CanHoldRights());
    m_copy->setEnabled(m_focus == QLatin1Char('t') && member && member->CanHoldRights());
    enableCopy();
    if (m_focus == QLatin1Char('t') && member)
        m_label2->setText(member->text);
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_lv2, {QStringLiteral("规则") + QString::number(i + 1),
                                                 m_listed[i].description});
        item->setData(0, kNodeRole, static_cast<int>(i));
    }
    if (m_listed.empty()) {
        for (int i = 0; i < 5; ++i)
            setPair(i, 0);
        m_mmo1->clear();
        return;
    }
    m_lv2->setCurrentItem(m_lv2->topLevelItem(0));
}

RuleItem* Tfrm_gzqx::chosenRule()
{
    QTreeWidgetItem* item = m_lv2->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(0, kNodeRole).toInt();
    return i >= 0 && i < static_cast<int>(m_listed.size()) ? &m_listed[i] : nullptr;
}

void Tfrm_gzqx::lv2SelectItem()
{
    if (RuleItem* rule = chosenRule()) {
        m_mmo1->setPlainText(rule->description);
        ShowRuleRights();
    }
}

void Tfrm_gzqx::ShowRuleRights()
{
    RuleItem* rule = chosenRule();
    if (!rule)
        return;
    MemberFlags flags;
    if (m_rules.ShowRuleRights(rule->did, flags))
        for (int i = 0; i < 5; ++i)
            setPair(i, flags[i]);
}

void Tfrm_gzqx::setPair(int position, int flag)
{
    for (QRadioButton* b : {m_yes[position], m_no[position]}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (flag == 1)
        m_yes[position]->setChecked(true);
    else if (flag == 2)
        m_no[position]->setChecked(true);
}

MemberFlags Tfrm_gzqx::shownFlags() const
{
    MemberFlags f{};
    for (int i = 0; i < 5; ++i)
        f[i] = m_yes[i]->isChecked() ? 1 : (m_no[i]->isChecked() ? 2 : 0);
    return f;
}

void Tfrm_gzqx::SetRight(int position, int value)
{
    setPair(position, value);
    std::vector<MemberNode*> targets;
    if (m_focus == QLatin1Char('l'))
        targets = selectedMembers();
    else if (m_tvNode)
        targets = {m_tvNode};
    const MemberFlags shown = shownFlags();
    for (MemberNode* n : targets) {
        n->flags = shown;
        n->flags[position] = value;
        for (int& f : n->flags)
            if (f == 0)
                f = 2;
        n->changed = true;
    }
    actsaveExecute();
}

void Tfrm_gzqx::actsaveExecute()
{
    RuleItem* rule = chosenRule();
    if (m_listed.empty() || !rule)
        return;
    qint64 last = rule->did;
    if (!m_rules.SaveRule(m_tree.Nodes(), *rule, &last)) {
        MsgWarn(m_session.prompter, m_rules.LastError());
        return;
    }
    if (rule->did < 0 && (m_focus == QLatin1Char('t') || m_lv1->selectedItems().size() == 1))
        rule->did = last;
}

void Tfrm_gzqx::actaddgzExecute()
{
    QString condition;
    QStringList description;
    if (!buildCondition || !buildCondition(condition, description))
        return;
    std::vector<MemberNode*> targets;
    if (m_focus == QLatin1Char('l'))
        targets = selectedMembers();
    else if (m_tvNode)
        targets = {m_tvNode};
    if (targets.empty())
        return;
    m_mmo1->setPlainText(description.join(QLatin1Char('\n')));
    m_listed.push_back({condition, description.join(QLatin1Char('\n')), -1});
    const int i = static_cast<int>(m_listed.size()) - 1;
    auto* item = new QTreeWidgetItem(m_lv2, {QStringLiteral("规则") + QString::number(i + 1), m_listed.back().description});
    item->setData(0, kNodeRole, i);
    for (MemberNode* n : targets) {
        n->flags = {1, 2, 2, 2, 2};
        n->changed = true;
    }
    m_lv2->setCurrentItem(item);
}

void Tfrm_gzqx::Action2Execute()
{
    RuleItem* rule = chosenRule();
    if (!rule || !m_tvNode || !MsgAsk(m_session.prompter, QStringLiteral("确定修改此规则吗？")))
        return;
    QString condition;
    QStringList description;
    if (!buildCondition || !buildCondition(condition, description) || condition.isEmpty())
        return;
    const QString text = description.join(QLatin1Char('\n'));
    if (!m_rules.ChangeRule(*m_tvNode, rule->condition, condition, text)) {
        MsgWarn(m_session.prompter, m_rules.LastError());
        return;
    }
    rule->condition = condition;
    rule->description = text;
    m_lv2->currentItem()->setText(1, text);
    m_mmo1->setPlainText(text);
}

void Tfrm_gzqx::actdelgzExecute()
{
    RuleItem* rule = chosenRule();
    if (!rule || !MsgAsk(m_session.prompter, QStringLiteral("确定删除此规则吗？")))
        return;
    std::vector<const MemberNode*> members;
    if (m_focus == QLatin1Char('t')) {
        if (m_tvNode)
            members.push_back(m_tvNode);
    } else {
        for (MemberNode* n : selectedMembers())
            members.push_back(n);
    }
    if (!m_rules.DeleteRule(members, rule->condition)) {
        MsgWarn(m_session.prompter, m_rules.LastError());
        return;
    }
    LoadRules();
}

void Tfrm_gzqx::CopyRules()
{
    if (!m_tvNode || !m_tvNode->CanHoldRights())
        return;
    m_clipboard = RuleRights::CopyRules(m_tvNode->kind, m_listed, shownFlags());
    enableCopy();
}

void Tfrm_gzqx::enableCopy()
{
    m_paste->setEnabled(!m_clipboard.empty() && m_tvNode && m_tvNode->CanHoldRights());
}

void Tfrm_gzqx::spdPasteRuleRightClick()
{
    if (!m_tvNode || m_clipboard.empty())
        return;
    if (!m_rules.PasteRules(*m_tvNode, m_clipboard)) {
        MsgWarn(m_session.prompter, m_rules.LastError());
        return;
    }
    m_tvNode->changed = false;
    m_focus = QLatin1Char('t');
    LoadRules();
}

void Tfrm_gzqx::Action1Execute()
{
    TfrmSelectUser picker(m_session, this);
    if (picker.exec() == QDialog::Accepted)
        LocateMemberPath(picker.Result);
}

void Tfrm_gzqx::LocateMemberPath(const QStringList& ids)
{
    Tf_process process(this);
    process.show();
    MemberNode* found = pelor::LocateMemberPath(m_tree, ids, process);
    process.hide();
    // Show the walked branch in the tree and choose the found member.
    for (QTreeWidgetItemIterator it(m_tv1); *it; ++it)
        addTreeItems(*it);
    std::vector<MemberNode*> chain;
    for (MemberNode* n = found; n; n = n->parent)
        chain.insert(chain.begin(), n);
    for (MemberNode* n : chain) {
        if (QTreeWidgetItem* item = itemOf(n)) {
            addTreeItems(item);
            item->setExpanded(true);
            m_tv1->setCurrentItem(item);
        }
    }
    if (!found)
        return;
    if (found->kind == kUserMember) {
        // The page of the parent's list that holds the found user.
        int at = 0;
        if (found->parent) {
            const auto& siblings = found->parent->children;
            while (at < static_cast<int>(siblings.size()) && siblings[at].get() != found)
                ++at;
        }
        fillList(found->parent, at / kMembersPerPage + 1);
        for (int i = 0; i < m_lv1->topLevelItemCount(); ++i)
            if (nodeOf(m_lv1->topLevelItem(i)) == found)
                m_lv1->setCurrentItem(m_lv1->topLevelItem(i));
        m_tvNode = found;
        m_focus = QLatin1Char('t');
        m_lbl5->setText(found->text);
        LoadRules();
    } else {
        SelectMemberNode(found);
    }
}

}  // namespace pelor
