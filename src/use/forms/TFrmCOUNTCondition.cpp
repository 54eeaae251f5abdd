// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmCOUNTCondition.h"

#include "controls/forms/TFrmUserList.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds a modal dialog that yields either a condition text on the loans or, from the frequency
// tab, a statistics kind with its period. The constructor adds seven tabs in the order of
// LoanConditionTab and appends one Range to m_ranges for each, so one tab index serves the enum,
// the date pickers and kFrequencyTab. OKBtnClick takes a snapshot of the current tab through
// choiceOfTab; LoanConditionText turns it into the condition, except on the frequency tab, which
// stores m_statType and its bounds instead. ShowLoanConditionDialog returns the results after the
// dialog closes.
constexpr int kFrequencyTab = 4;

QDateEdit* dateEdit(QWidget* parent, const QString& name)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    return e;
}

}  // namespace

TFrmCOUNTCondition::TFrmCOUNTCondition(Session& session, bool statistics, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // One variable serves the addTab calls: each call overwrites both pointers, and the copy
    // appended right after it keeps them. Every tab needs its append, or the later ranges would
    // slip to the wrong index.
    Range r{};
    addTab(QStringLiteral("按借阅人"), &m_borrower, "cmbJYR", true, &r);
    m_ranges << r;
    QWidget* time = addTab(QStringLiteral("按时间"), nullptr, nullptr, false, &r);
    m_ranges << r;
    // addTab gives each page a QFormLayout, so the static cast holds; a page with another layout
    // would break it.
    auto* timeForm = static_cast<QFormLayout*>(time->layout());
    m_timeFrom = new QTimeEdit(QTime(0, 0), time);
    m_timeFrom->setObjectName(QStringLiteral("TimeFrom"));
    // With the defaults 00:00:00 and 23:59:59 a single date on 按时间 covers that whole day.
    m_timeTo = new QTimeEdit(QTime(23, 59, 59), time);
    m_timeTo->setObjectName(QStringLiteral("TimeTo"));
    m_timeFrom->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_timeTo->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    timeForm->addRow(QStringLiteral("起始时刻"), m_timeFrom);
    timeForm->addRow(QStringLiteral("截止时刻"), m_timeTo);

    QWidget* type = addTab(QStringLiteral("按档案"), &m_type, "ComboBox1", false, &r);
    m_ranges << r;
    // Only a listed type may be chosen, unlike the other boxes, which addTab leaves editable.
    m_type->setEditable(false);
    auto* typeForm = static_cast<QFormLayout*>(type->layout());
    m_more = new QCheckBox(QStringLiteral("更多信息"), type);
    m_more->setObjectName(QStringLiteral("chkMore"));
    m_moreField = new QComboBox(type);
    m_moreField->setObjectName(QStringLiteral("cmbMore"));
    m_moreField->addItems({QStringLiteral("档号"), QStringLiteral("标题")});
    m_moreText = new QLineEdit(type);
    m_moreText->setObjectName(QStringLiteral("edtMore"));
    typeForm->addRow(m_more, m_moreField);
    typeForm->addRow(QString(), m_moreText);

    addTab(QStringLiteral("按操作者"), &m_operator, "cmbCZZ", true, &r);
    m_ranges << r;

    // This page is built by hand as it has kinds and time pickers in place of a choice box. It has
    // to be added fifth, after four addTab calls, so that its index is kFrequencyTab.
    auto* frequency = new QWidget(m_tabs);
    auto* freqLayout = new QFormLayout(frequency);
    for (const QString& kind : {QStringLiteral("借阅文件"), QStringLiteral("借阅人员名单"), QStringLiteral("档案类型")}) {
        auto* b = new QRadioButton(kind, frequency);
        // The size is read before the append, so the buttons are rbKind0, rbKind1 and rbKind2. The
        // same position becomes the statistics type, so the order of the kinds must not change.
        b->setObjectName(QStringLiteral("rbKind%1").arg(m_kinds.size()));
        m_kinds << b;
        freqLayout->addRow(b);
    }
    // The period counted: each bound a date with the time of its own time picker.
    m_countRange = {dateEdit(frequency, QStringLiteral("DateFrom%1").arg(kFrequencyTab)),
                    dateEdit(frequency, QStringLiteral("DateTo%1").arg(kFrequencyTab))};
    m_countTimeFrom = new QTimeEdit(QTime(0, 0), frequency);
    m_countTimeFrom->setObjectName(QStringLiteral("TimeFrom%1").arg(kFrequencyTab));
    m_countTimeTo = new QTimeEdit(QTime(23, 59, 59), frequency);
    m_countTimeTo->setObjectName(QStringLiteral("TimeTo%1").arg(kFrequencyTab));
    for (QTimeEdit* t : {m_countTimeFrom, m_countTimeTo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    freqLayout->addRow(QStringLiteral("起始日期"), m_countRange.from);
    freqLayout->addRow(QStringLiteral("起始时刻"), m_countTimeFrom);
    freqLayout->addRow(QStringLiteral("截止日期"), m_countRange.to);
    freqLayout->addRow(QStringLiteral("截止时刻"), m_countTimeTo);
    m_tabs->addTab(frequency, QStringLiteral("按借阅频率"));
    // Without statistics the tab is hidden rather than left out, so it keeps index 4 and the
    // purpose and retention tabs stay at 5 and 6.
    m_tabs->setTabVisible(kFrequencyTab, statistics);
    m_ranges << m_countRange;

    addTab(QStringLiteral("按借阅目的"), &m_purpose, "jymd", false, &r);
    m_ranges << r;
    addTab(QStringLiteral("按保管期限"), &m_period, "bgqxcom", false, &r);
    m_ranges << r;

    // The lists are filled when the dialog is shown; the archive types too (their tab opens on
    // the first item).
    m_borrower->addItems(LoanBorrowerNames(session));
    m_operator->addItems(LoanOperatorNames(session));
    m_period->addItems(RetentionPeriodNames(session));
    m_purpose->addItems(LoanPurposes());
    m_type->addItems(LiveArchiveTypeNames(session));
    // addItems has selected the first entry of each box; these four start with no choice, while
    // m_type keeps its first item.
    for (QComboBox* box : {m_borrower, m_operator, m_period, m_purpose})
        box->setCurrentIndex(-1);
    for (int t = 0; t < m_ranges.size(); ++t)
        resetDates(t);
    // Coming back to one of the first three tabs sets its dates to today again; the later tabs
    // keep the dates entered. The time pickers are not reset.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab <= 2)
            resetDates(tab);
    });

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole keeps the button box from accepting the dialog by itself, so OKBtnClick decides
    // whether it closes.
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &TFrmCOUNTCondition::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    m_tabs->setCurrentIndex(0);
}

// Makes a page with an optional choice box and a date range, adds it as the last tab and returns
// it so the caller can append rows. A null choice means no box, and choiceName is then not read;
// range must not be null. The new box is written to *choice, which has to be a member that
// outlives the call.
QWidget* TFrmCOUNTCondition::addTab(const QString& title, QComboBox** choice, const char* choiceName, bool userPicker,
                                    Range* range)
{
    auto* page = new QWidget(m_tabs);
    auto* form = new QFormLayout(page);
    if (choice) {
        auto* box = new QComboBox(page);
        box->setObjectName(QLatin1String(choiceName));
        box->setEditable(true);
        *choice = box;
        if (userPicker) {
            auto* row = new QHBoxLayout;
            row->addWidget(box, 1);
            auto* pick = new QPushButton(QStringLiteral("..."), page);
            pick->setObjectName(QLatin1String(choiceName) + QStringLiteral("Pick"));
            connect(pick, &QPushButton::clicked, this, [this, box] { pickUser(box); });
            row->addWidget(pick);
            // The row label is the tab title without its leading 按: 按操作者 becomes 操作者.
            form->addRow(title.mid(1), row);
        } else {
            form->addRow(title.mid(1), box);
        }
    }
    // The count before adding is the index of the new tab, so the pickers of the first tab are
    // DateFrom0 and DateTo0.
    const int tab = m_tabs->count();
    range->from = dateEdit(page, QStringLiteral("DateFrom%1").arg(tab));
    range->to = dateEdit(page, QStringLiteral("DateTo%1").arg(tab));
    form->addRow(QStringLiteral("起始日期"), range->from);
    form->addRow(QStringLiteral("截止日期"), range->to);
    m_tabs->addTab(page, title);
    return page;
}

void TFrmCOUNTCondition::pickUser(QComboBox* box)
{
    QString code, name;
    ShowUserList(m_session, code, name, QStringLiteral("用户列表"), this);
    if (!name.isEmpty())
        box->setCurrentText(name);
}

void TFrmCOUNTCondition::resetDates(int tab)
{
    const Range& r = m_ranges.value(tab);
    const QDate today = m_session.clock.now().date();
    // An index outside m_ranges gives a Range of null pointers and is ignored. Both pointers are
    // set together, so testing one is enough.
    if (r.from) {
        r.from->setDate(today);
        r.to->setDate(today);
    }
}

// Copies the state of the tab shown into a plain value, with no checks on missing choices or on
// the order of the dates; those are left to what LoanConditionText returns.
LoanConditionChoice TFrmCOUNTCondition::choiceOfTab() const
{
    const int tab = m_tabs->currentIndex();
    LoanConditionChoice c;
    c.tab = static_cast<LoanConditionTab>(tab);
    const Range& r = m_ranges.value(tab);
    if (!r.from)
        return c;
    // The bounds take the current time of day, but on 按时间, whose own time pickers give theirs.
    const QTime now = m_session.clock.now().time();
    const bool ownTimes = c.tab == LoanConditionTab::Time;
    // With 3 May to 5 May chosen at 14:30, the bounds are 3 May 14:30 and 5 May 14:30 on the
    // borrower tab, but 3 May 00:00:00 and 5 May 23:59:59 on 按时间 with its default times.
    c.from = QDateTime(r.from->date(), ownTimes ? m_timeFrom->time() : now);
    c.to = QDateTime(r.to->date(), ownTimes ? m_timeTo->time() : now);
    // The time and frequency tabs have no choice box, so box is null there and c.value stays
    // empty.
    const QComboBox* box = c.tab == LoanConditionTab::Borrower      ? m_borrower
                           : c.tab == LoanConditionTab::ArchiveType ? m_type
                           : c.tab == LoanConditionTab::Operator    ? m_operator
                           : c.tab == LoanConditionTab::Purpose     ? m_purpose
                           : c.tab == LoanConditionTab::Retention   ? m_period
                                                                    : nullptr;
    if (box)
        c.value = box->currentText().trimmed();
    c.more = m_more->isChecked();
    // Index 1 is 标题 and index 0 is 档号, following the order in which the constructor adds them.
    c.moreOnTitle = m_moreField->currentIndex() == 1;
    c.moreText = m_moreText->text();
    return c;
}

void TFrmCOUNTCondition::OKBtnClick()
{
    const LoanConditionChoice c = choiceOfTab();
    if (c.tab == LoanConditionTab::Frequency) {
        // Cleared first so that an earlier press leaves nothing behind. No kind is checked at the
        // start, and pressing 确定 then keeps the dialog open without a message.
        m_statType = -1;
        for (int i = 0; i < m_kinds.size(); ++i)
            if (m_kinds[i]->isChecked())
                m_statType = i;
        // The statistics select of each kind belongs to the loan statistics, which run it.
        if (m_statType < 0)
            return;
        // The period takes the tab's own time pickers, not the current time of day that
        // choiceOfTab uses. m_condition is left as it is, so a statistics choice returns an empty
        // condition.
        m_countFrom = QDateTime(m_countRange.from->date(), m_countTimeFrom->time());
        m_countTo = QDateTime(m_countRange.to->date(), m_countTimeTo->time());
        accept();
        return;
    }
    QString message;
    // The result goes straight into the member. A failed attempt therefore leaves it empty, and
    // cancelling afterwards returns no condition.
    m_condition = LoanConditionText(m_session.dialect(), c, &message);
    if (m_condition.isEmpty()) {
        if (!message.isEmpty())
            MsgInfo(m_session.prompter, message);
        return;
    }
    accept();
}

QString ShowLoanConditionDialog(Session& session, bool statistics, const QString& caption, QWidget* parent,
                                int* statisticsType)
{
    TFrmCOUNTCondition dialog(session, statistics, caption, parent);
    dialog.exec();
    // The pointer is optional. The type is -1 unless a kind was confirmed on the frequency tab,
    // which lets the caller tell a statistics choice from a cancel when the condition is empty.
    if (statisticsType)
        *statisticsType = dialog.statisticsType();
    return dialog.condition();
}

}  // namespace pelor
