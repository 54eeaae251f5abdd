// SPDX-License-Identifier: GPL-3.0-or-later
#include "IncrementFieldWindow.h"

#include "controls/forms/TDALXTreeView.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "settings/forms/FieldDropList.h"
#include "settings/forms/FormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelor {

// Runs a two-page dialog: the first page picks a fonds, a node of the type tree and a field, the
// second sets the grouping fields and the length. The choices live in m_logic; the handlers pass
// each change to it and redraw the lists from its answer, so list rows serve as indexes into the
// logic. build() comes first because it creates the widgets and connects the handlers that the
// loading below sets off.
TfrmDestFieldSet::TfrmDestFieldSet(Session& session, QWidget* parent) : QDialog(parent), m_logic(session)
{
    build();
    m_logic.Load();
    // The first entry added to an empty box becomes current and emits currentIndexChanged, so
    // SelectFonds already runs here. Load() therefore has to come before it.
    cmbFonds->addItems(m_logic.FondsTexts());
    cmbFonds->setCurrentIndex(cmbFonds->count() > 0 ? 0 : -1);
    tvTypes->setConnection(&session);
    // DID is text; one that is not a number is passed as 0.
    tvTypes->Fill(StateOf(session).CurrentUser.DID.toInt());
}

void TfrmDestFieldSet::build()
{
    setObjectName(QStringLiteral("frmDestFieldSet"));
    setWindowTitle(QStringLiteral("目标字段选择"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeading", "设置当前档案类型的自动增加的目标字段"));
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    top->addWidget(pages, 1);

    auto* one = new QWidget(pages);
    auto* o = new QVBoxLayout(one);
    auto* fondsRow = new QHBoxLayout;
    fondsRow->addWidget(NamedLabel(one, "lblFonds", "全宗号选择："));
    cmbFonds = new QComboBox(one);
    cmbFonds->setObjectName(QStringLiteral("cmbFonds"));
    fondsRow->addWidget(cmbFonds, 1);
    o->addLayout(fondsRow);
    auto* lists = new QHBoxLayout;
    tvTypes = new TDALXTreeView(one);
    tvTypes->setObjectName(QStringLiteral("tvTypes"));
    lists->addWidget(tvTypes);
    lstFields = new QListWidget(one);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setAccessibleName(QStringLiteral("字段名称"));
    lists->addWidget(lstFields);
    o->addLayout(lists, 1);
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    o->addLayout(b1);
    QPushButton* next = NamedButton(one, "btnNext", "下一步", b1);
    QPushButton* close1 = NamedButton(one, "btnClose1", "关闭", b1);
    pages->addWidget(one);

    auto* two = new QWidget(pages);
    auto* t = new QVBoxLayout(two);
    auto* lists2 = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(NamedLabel(two, "lblCandidates", "待选字段"));
    lstCandidates = new QListWidget(two);
    lstCandidates->setObjectName(QStringLiteral("lstCandidates"));
    lstCandidates->setDragEnabled(true);
    lstCandidates->setDragDropMode(QAbstractItemView::DragOnly);
    left->addWidget(lstCandidates, 1);
    lists2->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(NamedLabel(two, "lblGroups", "设置分组字段"));
    // FieldDropList passes no data with a drop, so the callback reads the candidate list's current
    // row at that moment. The candidate list must be created first, since it is also the drag
    // source.
    lstGroups = new FieldDropList(lstCandidates, [this] { dropCandidate(lstCandidates->currentRow()); }, two);
    lstGroups->setObjectName(QStringLiteral("lstGroups"));
    right->addWidget(lstGroups, 1);
    lists2->addLayout(right);
    t->addLayout(lists2, 1);
    chkNoGroup = new QCheckBox(QStringLiteral("无分组条件自增"), two);
    chkNoGroup->setObjectName(QStringLiteral("chkNoGroup"));
    t->addWidget(chkNoGroup);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(NamedLabel(two, "lblLength", "自增字段长度"));
    cmbLength = new QComboBox(two);
    cmbLength->setObjectName(QStringLiteral("cmbLength"));
    // The entry at index i reads i + 1, so index 3 is "4". Saving adds the 1 and showPageTwo takes
    // it off again.
    for (int i = 1; i <= 10; ++i)
        cmbLength->addItem(QString::number(i));
    lengthRow->addWidget(cmbLength);
    lengthRow->addWidget(NamedLabel(two, "lblUnit", "位"));
    chkAllData = new QCheckBox(QStringLiteral("全库自增"), two);
    chkAllData->setObjectName(QStringLiteral("chkAllData"));
    lengthRow->addWidget(chkAllData);
    lengthRow->addStretch();
    t->addLayout(lengthRow);
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    t->addLayout(b2);
    QPushButton* back = NamedButton(two, "btnBack", "上一步", b2);
    QPushButton* save = NamedButton(two, "btnSave", "保存", b2);
    QPushButton* close2 = NamedButton(two, "btnClose2", "关闭", b2);
    pages->addWidget(two);

    // Runs for code changes as well as for the user's; the index is -1 when the box has no
    // entries.
    connect(cmbFonds, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logic.SelectFonds(i);
        showFields();
    });
    connect(tvTypes, &TDALXTreeView::OnDALXTreeChange, this, [this](int code, int level, const QString& table) {
        m_logic.ChooseNode(code, level, table);
        showFields();
    });
    connect(lstFields, &QListWidget::itemChanged, this, &TfrmDestFieldSet::tickChanged);
    // currentRow() is -1 when no field is current. The page turns only if the logic agrees.
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_logic.Next(lstFields->currentRow()))
            showPageTwo();
    });
    connect(lstGroups, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The row is read before showGroups, which clears the list and deletes the item.
        m_logic.RemoveGroup(lstGroups->row(item));
        showGroups();
    });
    // Also fires when showPageTwo changes the tick, which keeps both lists enabled or disabled to
    // match.
    connect(chkNoGroup, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.SetNoGrouping(on);
        lstCandidates->setEnabled(!on);
        lstGroups->setEnabled(!on);
    });
    connect(back, &QPushButton::clicked, this, [this] { pages->setCurrentIndex(0); });
    connect(save, &QPushButton::clicked, this, [this] {
        // Length and the whole-library choice reach the logic only here, so changes to them are
        // not in it before saving. Grouping changes were passed on as they were made.
        m_logic.SetLength(cmbLength->currentIndex() + 1);
        m_logic.SetAllData(chkAllData->isChecked());
        if (m_logic.Save())
            close();
    });
    connect(close1, &QPushButton::clicked, this, &QDialog::close);
    connect(close2, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 460);
}

// Redraws the fields with their ticks; row i matches both Fields()[i] and Ticks()[i]. m_filling is
// set because flags and check states emit itemChanged, which would send each tick back to the
// logic as if the user had made it.
void TfrmDestFieldSet::showFields()
{
    m_filling = true;
    lstFields->clear();
    for (int i = 0; i < m_logic.Fields().size(); ++i) {
        auto* item = new QListWidgetItem(m_logic.Fields()[i].ChName, lstFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_logic.Ticks()[i] ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

// The logic has the last word on a tick. If the user ticks a field and SetTicked returns false,
// the box goes back to unchecked. The flag keeps this correction from calling the handler again.
void TfrmDestFieldSet::tickChanged(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    const bool ticked = m_logic.SetTicked(lstFields->row(item), item->checkState() == Qt::Checked);
    m_filling = true;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

// Fills the second page from the logic before turning to it, so coming back after another choice
// on page one shows the new candidates.
void TfrmDestFieldSet::showPageTwo()
{
    lstCandidates->clear();
    for (const TColInfo& f : m_logic.Candidates())
        lstCandidates->addItem(f.ChName);
    showGroups();
    chkNoGroup->setChecked(m_logic.NoGrouping());
    // Length 4 selects index 3. Length 0 gives -1, nothing chosen, which saving turns back into 0.
    cmbLength->setCurrentIndex(m_logic.Length() - 1);
    chkAllData->setChecked(m_logic.AllData());
    pages->setCurrentIndex(1);
}

// Shows each group as its number, a space and the name. The rows keep the order of Groups(), since
// a double click passes the row number to RemoveGroup.
void TfrmDestFieldSet::showGroups()
{
    lstGroups->clear();
    for (const GroupEntry& g : m_logic.Groups())
        lstGroups->addItem(QString::number(g.number) + QLatin1Char(' ') + g.chName);
}

// The number is a row of the candidate list, which was filled in the order of Candidates(). It may
// be -1 and goes to the logic unchecked; the redraw then shows whatever groups the logic holds.
void TfrmDestFieldSet::dropCandidate(int candidate)
{
    m_logic.DropGroup(candidate);
    showGroups();
}

}  // namespace pelor
