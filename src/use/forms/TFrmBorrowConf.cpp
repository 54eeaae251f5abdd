// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmBorrowConf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds the borrowing settings dialog and moves values between its controls and BorrowSettings.
// The constructor builds both pages before it connects anything, because the connections need
// their radios and spins, then shows default values and loads the first archive type. After that,
// changing the type resets and reloads the controls through ShowValues, and saving reads them back
// through Values under the name of the type currently selected.
QSpinBox* spin(QWidget* parent, const char* name, const SpinRange& r)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(r.min, r.max);
    s->setSingleStep(r.step);
    return s;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A period group: "天" with its spin, "月" with its spin; the radios exclusive within it.
QGroupBox* periodGroup(QWidget* parent, const QString& title, QRadioButton* days, QSpinBox* daySpin,
                       QRadioButton* months, QSpinBox* monthSpin)
{
    auto* box = new QGroupBox(title, parent);
    // The button group ties the two radios together by itself, so the loan pair and the
    // reservation pair cannot uncheck each other. Adding the controls to the form layout below
    // makes them children of the box, although they were created on the page.
    auto* group = new QButtonGroup(box);
    group->addButton(days);
    group->addButton(months);
    auto* grid = new QFormLayout(box);
    grid->addRow(days, daySpin);
    grid->addRow(months, monthSpin);
    return box;
}

}  // namespace

TFrmBorrowConf::TFrmBorrowConf(Session& session, const QString& caption, QWidget* parent)
    : QDialog(parent), m_logic(session)
{
    setObjectName(QStringLiteral("FrmBorrowConf"));
    setWindowTitle(caption);
    setModal(true);

    auto* top = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("档案类型选择"), this));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    m_type->setEditable(false);
    typeRow->addWidget(m_type, 1);
    top->addLayout(typeRow);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PctlConf"));
    // The pages are created without a parent; addTab hands them to the tab widget, which then owns
    // them.
    m_pages->addTab(buildLoanPage(), QStringLiteral("借阅设置"));
    m_pages->addTab(buildReservePage(), QStringLiteral("预约设置"));
    top->addWidget(m_pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("保存"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("关闭"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFrmBorrowConf::SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Connected to clicked, which only a user's action emits and setChecked does not. ShowValues
    // can therefore set the radios without running choosePeriod, which would overwrite the number
    // of the other unit with its minimum.
    connect(m_rbtn1, &QRadioButton::clicked, this, [this] { choosePeriod(m_rbtn1, m_day, m_month, false); });
    connect(m_rbtn2, &QRadioButton::clicked, this, [this] { choosePeriod(m_rbtn2, m_day, m_month, true); });
    connect(m_rbtn3, &QRadioButton::clicked, this, [this] { choosePeriod(m_rbtn3, m_sedt3, m_sedt4, false); });
    connect(m_rbtn4, &QRadioButton::clicked, this, [this] { choosePeriod(m_rbtn4, m_sedt3, m_sedt4, true); });
    // Unticking the limit only disables its number. The number stays in the spin and is still read
    // by Values, unlike the periods, where the unit not chosen loses its value.
    connect(m_limit, &QCheckBox::clicked, this, [this](bool on) { m_limitNum->setEnabled(on); });

    // Defaults go in before any type is loaded, so the enabled states of the spins agree with the
    // radios even when the type list turns out empty.
    ShowValues(BorrowSettingValues{});
    // The list is filled before currentIndexChanged is connected. Adding the first item to an
    // empty combo box already makes it current, so an earlier connection would load the first type
    // an extra time; here TypeChanged runs once, by the direct call.
    m_type->addItems(m_logic.TypeNames());
    if (m_type->count() > 0) {
        m_type->setCurrentIndex(0);
        TypeChanged();
    }
    connect(m_type, &QComboBox::currentIndexChanged, this, &TFrmBorrowConf::TypeChanged);
    m_pages->setCurrentIndex(0);
}

QWidget* TFrmBorrowConf::buildLoanPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    m_gq = check(page, "CboxGQ", QStringLiteral("资料过期未归还者禁止借阅"));
    v->addWidget(m_gq);
    m_rbtn1 = radio(page, "Rbtn1", QStringLiteral("天"));
    m_day = spin(page, "SedtDay", kDaysRange);
    m_rbtn2 = radio(page, "Rbtn2", QStringLiteral("月"));
    m_month = spin(page, "SedtMonth", kMonthsRange);
    v->addWidget(periodGroup(page, QStringLiteral("默认借阅时间"), m_rbtn1, m_day, m_rbtn2, m_month));

    auto* copies = new QGroupBox(QStringLiteral("借阅份数设定"), page);
    auto* cf = new QFormLayout(copies);
    m_copies = spin(copies, "Sedt_MRFS", kCopiesRange);
    m_keep = spin(copies, "spdDefaultKeep", kKeptRange);
    cf->addRow(QStringLiteral("默认借阅份数"), m_copies);
    cf->addRow(QStringLiteral("默认保留份数"), m_keep);
    v->addWidget(copies);

    auto* limit = new QGroupBox(QStringLiteral("借阅及预约份数限制"), page);
    auto* lf = new QFormLayout(limit);
    m_limit = check(limit, "ckbLimit", QStringLiteral("最大份数限制"));
    m_limitNum = spin(limit, "edtLimitNum", kLimitRange);
    lf->addRow(m_limit);
    lf->addRow(QStringLiteral("最大借阅及预约份数"), m_limitNum);
    v->addWidget(limit);
    v->addStretch(1);
    return page;
}

QWidget* TFrmBorrowConf::buildReservePage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* copies = new QFormLayout;
    m_reserveCopies = spin(page, "Sedt_yyfs", kCopiesRange);
    copies->addRow(QStringLiteral("默认预约份数"), m_reserveCopies);
    v->addLayout(copies);
    m_rbtn3 = radio(page, "Rbtn3", QStringLiteral("天"));
    m_sedt3 = spin(page, "Sedt3", kDaysRange);
    m_rbtn4 = radio(page, "Rbtn4", QStringLiteral("月"));
    m_sedt4 = spin(page, "Sedt4", kMonthsRange);
    v->addWidget(periodGroup(page, QStringLiteral("默认预约时间"), m_rbtn3, m_sedt3, m_rbtn4, m_sedt4));

    auto* notice = new QGroupBox(QStringLiteral("默认通知方式"), page);
    auto* nh = new QHBoxLayout(notice);
    m_email = radio(notice, "Rbtn_Email", QStringLiteral("发EMail 邮件"));
    m_phone = radio(notice, "Rbtn_Phone", QStringLiteral("电话通知"));
    nh->addWidget(m_email);
    nh->addWidget(m_phone);
    v->addWidget(notice);
    m_canOrder = check(page, "ckbCanOrder", QStringLiteral("无磁卡号码不能借阅及预约档案"));
    v->addWidget(m_canOrder);
    v->addStretch(1);
    return page;
}

// Switches a period to the unit the user clicked. The number of the other unit is discarded, so
// switching back does not restore it: with 15 days set, a click on months drops the day spin to
// the minimum of kDaysRange, and that minimum is what Values then reports as the days.
void TFrmBorrowConf::choosePeriod(QRadioButton* chosen, QSpinBox* daySpin, QSpinBox* monthSpin, bool months)
{
    chosen->setChecked(true);
    QSpinBox* on = months ? monthSpin : daySpin;
    QSpinBox* off = months ? daySpin : monthSpin;
    off->setValue(off->minimum());
    off->setEnabled(false);
    on->setEnabled(true);
}

// Collects all controls into one value set without checking them; the spins already keep their
// numbers within their ranges. Disabled spins are read too, so both the day and the month number
// are delivered and the unit tells which one counts.
BorrowSettingValues TFrmBorrowConf::Values() const
{
    BorrowSettingValues v;
    v.overdueRefuses = m_gq->isChecked();
    v.copies = m_copies->value();
    // The radios exclude each other, so testing the month radio is enough; anything else counts as
    // days.
    v.loanUnit = m_rbtn2->isChecked() ? BorrowPeriod::Months : BorrowPeriod::Days;
    v.loanDays = m_day->value();
    v.loanMonths = m_month->value();
    v.reserveUnit = m_rbtn4->isChecked() ? BorrowPeriod::Months : BorrowPeriod::Days;
    v.reserveDays = m_sedt3->value();
    v.reserveMonths = m_sedt4->value();
    v.byPhone = m_phone->isChecked();
    v.reserveCopies = m_reserveCopies->value();
    v.keptCopies = m_keep->value();
    v.cardRequired = m_canOrder->isChecked();
    v.limited = m_limit->isChecked();
    v.limit = m_limitNum->value();
    return v;
}

// Puts a value set into the controls and derives the enabled states from it. Both numbers of a
// period are shown as given, and the unused one is merely disabled. A spin clamps a number outside
// its range to the nearest bound, so a later save writes the clamped number rather than the one
// loaded.
void TFrmBorrowConf::ShowValues(const BorrowSettingValues& v)
{
    m_gq->setChecked(v.overdueRefuses);
    m_copies->setValue(v.copies);
    m_day->setValue(v.loanDays);
    m_month->setValue(v.loanMonths);
    const bool loanMonths = v.loanUnit == BorrowPeriod::Months;
    (loanMonths ? m_rbtn2 : m_rbtn1)->setChecked(true);
    m_day->setEnabled(!loanMonths);
    m_month->setEnabled(loanMonths);
    m_sedt3->setValue(v.reserveDays);
    m_sedt4->setValue(v.reserveMonths);
    const bool reserveMonths = v.reserveUnit == BorrowPeriod::Months;
    (reserveMonths ? m_rbtn4 : m_rbtn3)->setChecked(true);
    m_sedt3->setEnabled(!reserveMonths);
    m_sedt4->setEnabled(reserveMonths);
    (v.byPhone ? m_phone : m_email)->setChecked(true);
    m_reserveCopies->setValue(v.reserveCopies);
    m_keep->setValue(v.keptCopies);
    m_canOrder->setChecked(v.cardRequired);
    m_limit->setChecked(v.limited);
    m_limitNum->setValue(v.limit);
    // Set explicitly, because setChecked above does not emit the clicked signal that otherwise
    // enables this spin.
    m_limitNum->setEnabled(v.limited);
}

// Changes the controls over to the newly selected type. The reset values are shown before loading,
// so when Load returns false the dialog keeps them and not the settings of the type shown before.
// Unsaved edits are not asked about.
void TFrmBorrowConf::TypeChanged()
{
    BorrowSettingValues v = ResetBorrowValues(Values());
    ShowValues(v);
    if (m_logic.Load(m_type->currentText(), v))
        ShowValues(v);
}

void TFrmBorrowConf::SaveClick()
{
    // The index is -1 when the type list is empty, and then there is no name to save under. Saving
    // leaves the dialog open, so several types can be edited in turn.
    if (m_type->currentIndex() >= 0)
        m_logic.Save(m_type->currentText(), Values());
}

}  // namespace pelor
