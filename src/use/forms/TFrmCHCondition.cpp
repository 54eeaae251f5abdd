// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmCHCondition.h"

#include "controls/forms/TFrmUserList.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "use/returns/LoanConditions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace pelor {

namespace {

// Builds a modal dialog whose four tabs each describe one kind of loan to remind about, and turns
// the tab shown into one condition text. The constructor lays the tabs out through addTab, which
// appends one TabControls for each, so a tab's position is both its index in m_controls and its
// ReminderTab value. OKBtnClick reads the controls of the current tab only and closes the dialog
// once ReminderConditionText returns a text. ShowReminderConditionDialog hands back that stored
// text, which stays empty after a cancel.
constexpr int kTypeTab = int(ReminderTab::ArchiveType);

}  // namespace

TFrmCHCondition::TFrmCHCondition(Session& session, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The order of these four calls is fixed: OKBtnClick casts the tab index straight to
    // ReminderTab, so moving a tab without changing the enum would build another kind of
    // condition.
    addTab(QStringLiteral("按借阅人"), "cmbJYR", true);
    addTab(QStringLiteral("按时间"), nullptr, false);
    addTab(QStringLiteral("按档案"), "ComboBox1", false);
    addTab(QStringLiteral("按借阅组"), "cmbJYZ", false);
    // addTab makes each box editable; here only a listed type may be chosen. The index exists only
    // after the addTab calls above.
    m_controls[kTypeTab].choice->setEditable(false);

    // The borrowers and the groups are filled now; the archive types when their tab opens.
    m_controls[0].choice->addItems(LoanBorrowerNames(session));
    m_controls[int(ReminderTab::Group)].choice->addItems(ReminderGroupNames(session));
    // Filling an empty combo box selects its first item, so the index is put back to -1 and the
    // user starts with no borrower or group chosen.
    for (int t : {0, int(ReminderTab::Group)})
        m_controls[t].choice->setCurrentIndex(-1);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The types are loaded once, on the first visit; later visits keep the list and the type
        // already chosen.
        if (tab != kTypeTab || m_typesFilled)
            return;
        m_typesFilled = true;
        QComboBox* box = m_controls[kTypeTab].choice;
        box->addItems(LiveArchiveTypeNames(m_session));
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    });

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole keeps the button box from accepting the dialog by itself, so OKBtnClick can leave
    // it open when a choice is missing.
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &TFrmCHCondition::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    m_tabs->setCurrentIndex(0);
}

void TFrmCHCondition::addTab(const QString& title, const char* choiceName, bool userPicker)
{
    // Taken before the page is added, so the count equals the index the page will get: the third
    // call sees 2 and names its controls rbOverdue2, rbDays2 and SpinEdit2.
    const int tab = m_tabs->count();
    auto* page = new QWidget(m_tabs);
    auto* form = new QFormLayout(page);
    TabControls c;
    if (choiceName) {
        c.choice = new QComboBox(page);
        c.choice->setObjectName(QLatin1String(choiceName));
        c.choice->setEditable(true);
        if (userPicker) {
            auto* row = new QHBoxLayout;
            row->addWidget(c.choice, 1);
            auto* pick = new QPushButton(QStringLiteral("..."), page);
            pick->setObjectName(QLatin1String(choiceName) + QStringLiteral("Pick"));
            QComboBox* box = c.choice;
            connect(pick, &QPushButton::clicked, this, [this, box] { pickUser(box); });
            row->addWidget(pick);
            // mid(1) drops the leading 按 of the tab title, so 按借阅人 gives the row label 借阅人.
            form->addRow(title.mid(1), row);
        } else {
            form->addRow(title.mid(1), c.choice);
        }
    }
    c.overdue = new QRadioButton(QStringLiteral("过期未还档案"), page);
    c.overdue->setObjectName(QStringLiteral("rbOverdue%1").arg(tab));
    // The two radio buttons share the page as parent, which makes them exclusive within this tab
    // and independent of the other tabs.
    c.overdue->setChecked(true);
    c.byDays = new QRadioButton(QStringLiteral("按已借出时间"), page);
    c.byDays->setObjectName(QStringLiteral("rbDays%1").arg(tab));
    c.days = new QSpinBox(page);
    c.days->setObjectName(QStringLiteral("SpinEdit%1").arg(tab));
    // The day count has no bounds of its own.
    c.days->setRange(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
    c.days->setValue(0);
    c.days->setEnabled(false);
    QSpinBox* days = c.days;
    // The day count can be edited only while 按已借出时间 is checked, so it starts disabled like the
    // unchecked button.
    connect(c.byDays, &QRadioButton::toggled, days, &QSpinBox::setEnabled);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(c.byDays);
    daysRow->addWidget(c.days);
    daysRow->addWidget(new QLabel(QStringLiteral("天"), page));
    form->addRow(c.overdue);
    form->addRow(daysRow);
    m_tabs->addTab(page, title);
    m_controls << c;
}

void TFrmCHCondition::pickUser(QComboBox* box)
{
    QString code, name;
    ShowUserList(m_session, code, name, QStringLiteral("用户列表"), this);
    // An empty name means nothing was picked, and the text already in the box is kept. The code is
    // not used, as the condition works on the name.
    if (!name.isEmpty())
        box->setCurrentText(name);
}

void TFrmCHCondition::OKBtnClick()
{
    const int tab = m_tabs->currentIndex();
    // value() gives a TabControls of null pointers for an index outside the list, such as -1,
    // which the pointer tests below rely on together with the missing box on 按时间.
    const TabControls& c = m_controls.value(tab);
    ReminderChoice choice;
    choice.tab = static_cast<ReminderTab>(tab);
    if (c.choice)
        choice.value = c.choice->currentText();
    choice.byDays = c.byDays && c.byDays->isChecked();
    choice.days = c.days ? c.days->value() : 0;
    QString message;
    const QString text = ReminderConditionText(m_session, LoanTerms(m_session), choice, &message);
    // No text means no condition could be made: the dialog stays open with its entries, and
    // m_condition is not touched.
    if (text.isEmpty()) {
        if (!message.isEmpty())
            MsgInfo(m_session.prompter, message);
        return;
    }
    m_condition = text;
    accept();
}

QString ShowReminderConditionDialog(Session& session, const QString& caption, QWidget* parent)
{
    TFrmCHCondition dialog(session, caption, parent);
    // The result of exec() is not needed, because m_condition is set only just before accept().
    dialog.exec();
    return dialog.condition();
}

}  // namespace pelor
