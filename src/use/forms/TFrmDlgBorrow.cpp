// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmDlgBorrow.h"

#include "controls/forms/TFrmUserList.h"
#include "core/Session.h"
#include "core/forms/GridListRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

// Collects who borrows the listed archives, when, for how long and why, and returns it as a
// BorrowDialogResult. The borrower can be typed, picked from the user list or found by card; each
// way keeps the public name, code and department fields in step with the controls. Ways that
// already know the code write the name with signals blocked, as BorrowerNameChanged would
// otherwise look the code up again. ShowBorrowDialog sets the mode and reservation before Prepare,
// runs the dialog and copies the fields only when OKBtnClick has set Confirmed.
const char* const kBorrowPurposes[12] = {"编史修志", "工作考察", "学术研究", "经济建设", "研究目的", "编研目的",
                                         "室内阅读", "复印",     "外借",     "整理",     "查证",     "其他"};

TFrmDlgBorrow::TFrmDlgBorrow(Session& session, const BorrowList& list, QWidget* parent)
    : QDialog(parent), m_session(session), m_list(list), m_checks(session, list)
{
    setObjectName(QStringLiteral("FrmDlgBorrow"));
    auto* form = new QFormLayout;

    auto* when = new QHBoxLayout;
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPK_JY"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("dtp_time"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    when->addWidget(m_date, 1);
    when->addWidget(m_time, 1);
    form->addRow(QStringLiteral("借阅时间"), when);

    m_period = new QSpinBox(this);
    m_period->setObjectName(QStringLiteral("SpinEdit1"));
    // The range also limits values set by code: Prepare cannot put a period below 1 day here.
    m_period->setRange(1, 999999);
    m_period->setValue(1);
    form->addRow(QStringLiteral("借阅期限(天)"), m_period);

    auto* who = new QHBoxLayout;
    m_borrower = new QComboBox(this);
    m_borrower->setObjectName(QStringLiteral("cmbJyr"));
    m_borrower->setEditable(true);
    // Text typed by the user is not added to the list. The entries must stay those of the user
    // query, because BorrowerNameChanged reads a code for the entry it finds.
    m_borrower->setInsertPolicy(QComboBox::NoInsert);
    m_picker = new QToolButton(this);
    m_picker->setObjectName(QStringLiteral("SpeedButton1"));
    m_picker->setText(QStringLiteral(".."));
    m_temporary = new QCheckBox(QStringLiteral("临时借阅用户"), this);
    m_temporary->setObjectName(QStringLiteral("cb_TmpUser"));
    who->addWidget(m_borrower, 1);
    who->addWidget(m_picker);
    who->addWidget(m_temporary);
    form->addRow(QStringLiteral("借阅人"), who);

    m_card = new QLineEdit(this);
    m_card->setObjectName(QStringLiteral("Edit_YGKH"));
    form->addRow(QStringLiteral("员工卡号"), m_card);

    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("cmb_jycs"));
    m_department->setEditable(true);
    m_department->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("借阅处室"), m_department);

    m_purpose = new QComboBox(this);
    m_purpose->setObjectName(QStringLiteral("cbb1"));
    m_purpose->setEditable(true);
    m_purpose->setInsertPolicy(QComboBox::NoInsert);
    for (const char* p : kBorrowPurposes)
        m_purpose->addItem(QString::fromUtf8(p));
    // Adding items has selected the first purpose; the dialog starts with none.
    m_purpose->setCurrentIndex(-1);
    form->addRow(QStringLiteral("借阅目的"), m_purpose);

    m_memo = new QLineEdit(this);
    m_memo->setObjectName(QStringLiteral("edtMemo"));
    form->addRow(QStringLiteral("备注"), m_memo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // With autoDefault off on both buttons, Enter in the card field runs CardEntered without also
    // pressing 确定 or 取消.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    connect(m_borrower, &QComboBox::currentTextChanged, this, [this] { BorrowerNameChanged(); });
    connect(m_picker, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // A temporary borrower is typed by hand, so the user list is closed off while the box is
    // ticked.
    connect(m_temporary, &QCheckBox::toggled, this, [this](bool on) { m_picker->setEnabled(!on); });
    connect(m_card, &QLineEdit::returnPressed, this, [this] { CardEntered(); });
    connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the start values, and for a reservation the stored borrower, over the built controls. It
// reads DialogMode and ReservationDid, so both must be set before it is called.
void TFrmDlgBorrow::Prepare()
{
    const QDateTime now = m_session.clock.now();
    m_date->setDate(now.date());
    m_time->setTime(now.time());
    SettingsTypeCode = m_checks.settingsTypeCode();
    m_period->setValue(m_checks.defaultPeriod());
    {
        // Filling the box and clearing its selection both change the current text, which would run
        // BorrowerNameChanged for a name nobody chose.
        const QSignalBlocker block(m_borrower);
        FillComboBox(m_borrower, m_session.db(), QStringLiteral("SELECT USERNAME,USERCODE FROM S_USER ORDER BY DID"),
                     QStringLiteral("USERNAME"), QStringLiteral("USERCODE"));
        m_borrower->setCurrentIndex(-1);
    }
    // Both conditions are needed, since -1 stands for no reservation. If the reservation is not
    // found, the defaults set above remain.
    if (DialogMode == 1 && ReservationDid != -1) {
        if (const auto r = m_checks.reservation(ReservationDid)) {
            BorrowerName = r->name;
            BorrowerCode = r->code;
            {
                // The name, code and department come from the reservation. Without the block, the
                // name lookup would replace the last two with what it finds in the user list, or
                // clear them for a name not in it.
                const QSignalBlocker block(m_borrower);
                m_borrower->setEditText(r->name);
            }
            m_department->setEditText(r->department);
            BorrowerDepartment = r->department;
            // A negative period keeps the default set above. A stored 0 passes the test but shows
            // as 1, the lowest value of the spin box.
            if (r->periodDays >= 0)
                m_period->setValue(r->periodDays);
            m_purpose->setEditText(r->purpose);
            m_memo->setText(r->memo);
        }
    }
    m_card->setFocus();
}

// Runs on each change of the name text, so a half-typed name clears the code and department until
// it matches an entry. With 临时借阅用户 ticked only the name follows the text and no user is looked up.
void TFrmDlgBorrow::BorrowerNameChanged()
{
    BorrowerName = m_borrower->currentText().trimmed();
    if (m_temporary->isChecked())
        return;
    // The whole name must match, including case. If two users share a name, the first entry is
    // taken, which is the one with the lower DID; the user list or the card can tell them apart.
    const int item = m_borrower->findText(BorrowerName, Qt::MatchExactly);
    if (item < 0) {
        BorrowerCode.clear();
        BorrowerDepartment.clear();
    } else {
        BorrowerCode = ComboValue(m_borrower, item);
        BorrowerDepartment = m_checks.groupOf(BorrowerCode);
    }
    m_department->setEditText(BorrowerDepartment);
}

// Shows a borrower found by other means than typing. BorrowerCode and BorrowerDepartment must be
// set before the call: the department is displayed from the field, and the signal block keeps the
// name change from overwriting both.
void TFrmDlgBorrow::showBorrower(const QString& name)
{
    BorrowerName = name;
    {
        const QSignalBlocker block(m_borrower);
        m_borrower->setEditText(name);
    }
    m_department->setEditText(BorrowerDepartment);
}

void TFrmDlgBorrow::SpeedButton1Click()
{
    QString code = BorrowerCode;
    QString name = BorrowerName;
    ShowUserList(m_session, code, name, QStringLiteral("用户列表"), this);
    // The current borrower goes in as the start value. If the same pair comes back, nothing is
    // written, so a department edited by hand survives.
    if (code == BorrowerCode && name == BorrowerName)
        return;
    BorrowerCode = code;
    BorrowerDepartment = m_checks.groupOf(code, true);
    showBorrower(name);
}

void TFrmDlgBorrow::CardEntered()
{
    if (m_card->text().trimmed().isEmpty())
        return;
    BorrowerEntry e;
    // An unknown card changes nothing: the borrower shown before stays, and the focus returns to
    // the card field for another try.
    if (!m_checks.findByCard(m_card->text(), e)) {
        m_card->setFocus();
        return;
    }
    BorrowerCode = e.code;
    BorrowerDepartment = e.department;
    showBorrower(e.name);
}

void TFrmDlgBorrow::OKBtnClick()
{
    // The code has no control of its own and comes from the field kept up to date by the lookups;
    // the name and department are read from the boxes, so a department typed by hand counts.
    const BorrowerEntry entry{m_borrower->currentText().trimmed(), BorrowerCode, m_department->currentText().trimmed(),
                              m_temporary->isChecked()};
    // A refused entry returns before any result field is written, and the dialog stays open for
    // correction.
    if (!m_checks.confirm(entry))
        return;
    BorrowerName = entry.name;
    BorrowTime = QDateTime(m_date->date(), m_time->time());
    PeriodDays = m_period->value();
    Purpose = m_purpose->currentText().trimmed();
    BorrowerDepartment = entry.department;
    Memo = m_memo->text().trimmed();
    Temporary = entry.temporary;
    // This flag, not the return value of exec(), tells ShowBorrowDialog that the fields are final.
    Confirmed = true;
    accept();
}

BorrowDialogResult ShowBorrowDialog(Session& session, const QString& caption, const BorrowList& list,
                                    qint64 reservationDid, int mode, QWidget* parent)
{
    TFrmDlgBorrow dialog(session, list, parent);
    dialog.setWindowTitle(caption);
    dialog.Confirmed = false;
    dialog.DialogMode = mode;
    dialog.ReservationDid = reservationDid;
    // Comes after the mode and reservation are set, because it reads both, and before exec(), so
    // the dialog opens already filled.
    dialog.Prepare();
    dialog.exec();
    BorrowDialogResult r;
    // The borrower fields change while the user types, so after a cancel they may hold a partial
    // entry. The untouched result is returned instead.
    if (!dialog.Confirmed)
        return r;
    r.confirmed = true;
    r.name = dialog.BorrowerName;
    r.code = dialog.BorrowerCode;
    r.time = dialog.BorrowTime;
    r.purpose = dialog.Purpose;
    r.periodDays = dialog.PeriodDays;
    r.memo = dialog.Memo;
    r.department = dialog.BorrowerDepartment;
    r.temporary = dialog.Temporary;
    return r;
}

}  // namespace pelor
