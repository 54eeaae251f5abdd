// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmDate.h"

#include "core/Session.h"
#include "use/returns/ReturnManagement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <climits>

namespace pelor {

// Asks for either a return date with an effect text or a renewal term, and gives the answer as one
// ReturnDateChoice. The constructor builds both pages whatever is asked, so all control pointers
// are valid, and shows the renewal page only for page 1. choice() reads the controls of the page
// given by m_page and leaves the fields of the other page unset. It has to be called after exec(),
// since it depends on the dialog's result.
TFrmDate::TFrmDate(const Session& session, int page, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session), m_page(page)
{
    setWindowTitle(caption);
    auto* pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));

    auto* back = new QWidget(pages);
    auto* backForm = new QFormLayout(back);
    m_date = new QDateEdit(session.clock.now().date(), back);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setCalendarPopup(true);
    m_effect = new QPlainTextEdit(back);
    m_effect->setObjectName(QStringLiteral("MemXG"));
    backForm->addRow(QStringLiteral("归还日期"), m_date);
    backForm->addRow(QStringLiteral("借阅效果"), m_effect);
    pages->addWidget(back);

    auto* renew = new QWidget(pages);
    auto* renewForm = new QFormLayout(renew);
    m_term = new QSpinBox(renew);
    m_term->setObjectName(QStringLiteral("SpinEdit1"));
    m_term->setRange(INT_MIN, INT_MAX);  // the term has no bounds of its own
    m_unit = new QComboBox(renew);
    m_unit->setObjectName(QStringLiteral("ComboBox1"));
    // The order matters: choice() takes index 1 as months and index 0, the one selected at the
    // start, as days.
    m_unit->addItems({QStringLiteral("日"), QStringLiteral("月")});
    renewForm->addRow(QStringLiteral("续借期限"), m_term);
    renewForm->addRow(QStringLiteral("单位"), m_unit);
    pages->addWidget(renew);
    // Any page number other than 1 shows the return page, matching the test in choice().
    pages->setCurrentIndex(page == 1 ? 1 : 0);

    auto* buttons = new QDialogButtonBox(this);
    // Unlike a button with ActionRole, AcceptRole makes the button box emit accepted, so 确定 closes
    // the dialog without a check of the entries.
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}

ReturnDateChoice TFrmDate::choice() const
{
    ReturnDateChoice c;
    if (result() != QDialog::Accepted)
        return c;  // a cancelled dialog leaves the zero date
    if (m_page == 1) {
        // The term is counted from today's date on the session clock; a term of 2 with 月 selected
        // passes 2 and true.
        c.renewal = RenewalDate(m_session.clock.now().date(), m_term->value(), m_unit->currentIndex() == 1);
    } else {
        // The time is rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.730
        // becomes 14:05:09.
        const QTime t = m_session.clock.now().time();
        c.when = QDateTime(m_date->date(), QTime(t.hour(), t.minute(), t.second()));
        c.effect = m_effect->toPlainText().trimmed();
    }
    return c;
}

ReturnDateChoice ShowReturnDateDialog(const Session& session, int page, const QString& caption, QWidget* parent)
{
    TFrmDate dialog(session, page, caption, parent);
    dialog.exec();
    return dialog.choice();
}

}  // namespace pelor
