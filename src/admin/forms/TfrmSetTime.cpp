// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TfrmSetTime.h"

#include "admin/forms/TfrmSetTimeSpecial.h"
#include "admin/timewin/LoginTimeTexts.h"
#include "controls/forms/TfrmUserAndGroupLst.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// The list's columns; the user's DID is the hidden last one.
enum Column { kName, kDept, kBegin, kEnd, kRemind, kMemo, kDid, kColumns };

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmSetTime::TfrmSetTime(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session)
{
    setObjectName(QStringLiteral("frmSetTime"));
    setWindowTitle(timetexts::kTitle);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildBasicPage(), QStringLiteral("基本设置"));
    m_pages->addTab(buildSpecialPage(), QStringLiteral("特殊设置"));
    layout->addWidget(m_pages);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* close = button(QStringLiteral("关闭"), "btnClose", this);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_logic.LoadTimeSettings();
    showGeneral(m_logic.cs, m_cs);
    showGeneral(m_logic.bs, m_bs);
    showItems();
    m_setTime->setEnabled(false);
    m_pages->setCurrentIndex(0);
}

TfrmSetTime::~TfrmSetTime()
{
    delete m_picker;
    delete m_special;
}

void TfrmSetTime::kindRow(QWidget* page, QGridLayout* grid, int row, const QString& caption,
                          const char* prefix, KindControls& k)
{
    const QString p = QLatin1String(prefix);
    k.box = new QCheckBox(caption, page);
    k.box->setObjectName(QStringLiteral("chk") + p);
    k.begin = new QDateTimeEdit(page);
    k.begin->setObjectName(QStringLiteral("dtp") + p + QStringLiteral("Begin"));
    k.end = new QDateTimeEdit(page);
    k.end->setObjectName(QStringLiteral("dtp") + p + QStringLiteral("End"));
    for (QDateTimeEdit* e : {k.begin, k.end})
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    k.remind = new QSpinBox(page);
    k.remind->setObjectName(QStringLiteral("edt") + p + QStringLiteral("Remind"));
    k.remind->setRange(0, 100);
    k.memo = new QLineEdit(page);
    k.memo->setObjectName(QStringLiteral("edt") + p + QStringLiteral("Memo"));
    grid->addWidget(k.box, row, 0, 1, 6);
    grid->addWidget(k.begin, row + 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("至"), page), row + 1, 1);
    grid->addWidget(k.end, row + 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("系统关闭前提前"), page), row + 1, 3);
    grid->addWidget(k.remind, row + 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("分钟提示"), page), row + 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("备注"), page), row + 2, 0);
    grid->addWidget(k.memo, row + 2, 1, 1, 5);
    connect(k.box, &QCheckBox::toggled, this, [this, &k] { enableKind(k); });
    enableKind(k);
}

QWidget* TfrmSetTime::buildBasicPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBasic"));
    auto* v = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    kindRow(page, grid, 0, QStringLiteral("CS登录时间设置"), "CS", m_cs);
    kindRow(page, grid, 3, QStringLiteral("BS登录时间设置"), "BS", m_bs);
    v->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* apply = button(QStringLiteral("应用"), "btnApplyBasic", page);
    buttons->addWidget(apply);
    v->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, &TfrmSetTime::ApplyBasicClick);
    return page;
}

QWidget* TfrmSetTime::buildSpecialPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSpecial"));
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(timetexts::kHint, page), 1);
    m_pick = button(QStringLiteral("人员选择"), "btnPickUsers", page);
    top->addWidget(m_pick);
    v->addLayout(top);
    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("lvUsers"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setColumnCount(kColumns);
    m_list->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("开始时间"),
                             QStringLiteral("结束时间"), QStringLiteral("提醒时间(分)"), QStringLiteral("备注"),
                             QStringLiteral("DID")});
    m_list->setColumnHidden(kDid, true);
    v->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_clear = button(QStringLiteral("清空"), "btnClear", page);
    m_delete = button(QStringLiteral("删除"), "btnDelete", page);
    m_setTime = button(QStringLiteral("设置时间"), "btnSetTime", page);
    QPushButton* apply = button(QStringLiteral("应用"), "btnApplySpecial", page);
    for (QPushButton* b : {m_clear, m_delete, m_setTime, apply})
        buttons->addWidget(b);
    v->addLayout(buttons);
    connect(m_pick, &QPushButton::clicked, this, &TfrmSetTime::PickUsersClick);
    connect(m_clear, &QPushButton::clicked, this, &TfrmSetTime::ClearClick);
    connect(m_delete, &QPushButton::clicked, this, &TfrmSetTime::DeleteClick);
    connect(m_setTime, &QPushButton::clicked, this, &TfrmSetTime::SetTimeClick);
    connect(apply, &QPushButton::clicked, this, &TfrmSetTime::ApplySpecialClick);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_setTime->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_list->selectedItems().isEmpty())
            SetTimeClick();
    });
    return page;
}

void TfrmSetTime::enableKind(KindControls& k)
{
    const bool on = k.box->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{k.begin, k.end, k.remind, k.memo})
        w->setEnabled(on);
}

void TfrmSetTime::showGeneral(const GeneralTimeWindow& w, KindControls& k)
{
    k.box->setChecked(w.on);
    k.begin->setDateTime(w.begin);
    k.end->setDateTime(w.end);
    bool ok = false;
    const int minutes = w.remind.toInt(&ok);
    k.remind->setValue(ok ? minutes : 0);
    k.memo->setText(w.memo);
    enableKind(k);
}

void TfrmSetTime::readGeneral(const KindControls& k, GeneralTimeWindow& w) const
{
    w.on = k.box->isChecked();
    w.begin = k.begin->dateTime();
    w.end = k.end->dateTime();
    w.remind = k.remind->cleanText();
    w.memo = k.memo->text();
}

void TfrmSetTime::ApplyBasicClick()
{
    readGeneral(m_cs, m_logic.cs);
    readGeneral(m_bs, m_logic.bs);
    m_logic.ApplyGeneral();
}

void TfrmSetTime::showItems()
{
    m_list->clear();
    for (const UserTimeItem& item : m_logic.items) {
        auto* line = new QTreeWidgetItem(m_list);
        line->setText(kName, item.name);
        line->setText(kDept, item.dept);
        line->setText(kBegin, item.begin);
        line->setText(kEnd, item.end);
        line->setText(kRemind, item.remind);
        line->setText(kMemo, item.memo);
        line->setText(kDid, QString::number(item.did));
    }
    for (int c = kName; c < kDid; ++c)
        m_list->resizeColumnToContents(c);
    updateButtons();
}

void TfrmSetTime::updateButtons()
{
    const bool any = m_list->topLevelItemCount() > 0;
    m_clear->setEnabled(any);
    m_delete->setEnabled(any);
    if (!any)
        m_setTime->setEnabled(false);
}

QList<int> TfrmSetTime::selectedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->isSelected())
            rows << i;
    }
    return rows;
}

void TfrmSetTime::PickUsersClick()
{
    if (!m_picker) {
        m_picker = new TfrmUserAndGroupLst(m_session, this);
        m_picker->MultiSelect = true;
    }
    if (m_picker->exec() != TfrmUserAndGroupLst::kChosen)
        return;
    QList<LoginTimeSettings::PickedUser> users;
    for (const tUserAndGroupRecord& r : m_picker->UserLst)
        users << LoginTimeSettings::PickedUser{r.DID, r.USERNAME, r.name};
    delete m_picker;
    m_logic.AddUsers(users);
    showItems();
    m_pick->setEnabled(true);
}

void TfrmSetTime::SetTimeClick()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    if (!m_special)
        m_special = new TfrmSetTimeSpecial(m_session, this);
    const SpecialTimes start = m_logic.TimesOf(rows.first());
    m_special->DateTimeCSBegin = start.begin;
    m_special->DateTimeCSEnd = start.end;
    m_special->RemindTime = start.remind;
    m_special->sMemo = start.memo;
    if (m_special->exec() != QDialog::Accepted)
        return;
    SpecialTimes chosen;
    chosen.begin = m_special->DateTimeCSBegin;
    chosen.end = m_special->DateTimeCSEnd;
    chosen.remind = m_special->RemindTime;
    chosen.memo = m_special->sMemo;
    delete m_special;
    m_logic.SetTimes(rows, chosen);
    showItems();
    for (int row : rows)
        m_list->topLevelItem(row)->setSelected(true);
}

void TfrmSetTime::ApplySpecialClick() { m_logic.ApplySpecial(); }

void TfrmSetTime::DeleteClick()
{
    m_logic.DeleteUsers(selectedRows());
    showItems();
}

void TfrmSetTime::ClearClick()
{
    m_logic.ClearUsers();
    showItems();
}

}  // namespace pelor
