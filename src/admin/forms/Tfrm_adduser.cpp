// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_adduser.h"

#include "admin/forms/Tfrm_adduserrol.h"
#include "admin/users/UserTexts.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds the two-page user dialog and keeps its widgets in step with one UserRecord. Handlers copy
// what the user types, picks or ticks into the record at once, while the two password edits are
// read only when saving. Nothing is loaded in the constructor: the first show event runs FormShow,
// so the caller must set UserDid or GroupDid between construction and exec, as ShowUserDialog
// does. Role changes alter the record's Roles list in memory, and the dialog asks the record to
// save only from save().
const QString kStart = QStringLiteral("YXQSRQ");
const QString kEnd = QStringLiteral("YXZZRQ");
const QString kCheckMac = QStringLiteral("CHECKMAC");
const QString kMacInfo = QStringLiteral("MACINFO");
const QString kEmpower = QStringLiteral("ISEMPOWER");

// The flag columns hold text, "1" for ticked and "0" for not. FormShow compares with "1", so an
// empty or any other value shows as unticked.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    // The long date form.
    d->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    return d;
}

}  // namespace

Tfrm_adduser::Tfrm_adduser(Session& session, QWidget* parent) : QDialog(parent), m_s(session), m_record(session)
{
    build();
}

void Tfrm_adduser::build()
{
    setObjectName(QStringLiteral("frm_adduser"));
    setWindowTitle(QStringLiteral("用户"));
    resize(560, 620);
    auto* top = new QVBoxLayout(this);
    // Must exist before the two page builders run, since both use it as the parent of their page.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* ts1 = buildFields();
    QWidget* ts2 = buildRoles();
    PageControl1->addTab(ts1, QStringLiteral("用户基本信息"));
    PageControl1->addTab(ts2, QStringLiteral("隶属于"));
    top->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
    // then press one. It is turned off for both buttons here and for the two on the roles page, so
    // Enter in a field does not save.
    btn1->setAutoDefault(false);
    btn2->setAutoDefault(false);
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    top->addLayout(buttons);
    connect(btn1, &QPushButton::clicked, this, &Tfrm_adduser::save);
    // Nothing is written before 确定, so 取消 and the window's box only close.
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* Tfrm_adduser::buildFields()
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("ts1"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    int row = 0;
    int col = 0;
    // Lays out two label and field pairs per grid row. The first pair takes columns 0 and 1, the
    // second columns 2 and 3, and then col wraps to 0 and row moves on. Both counters are captured
    // by reference, so the order of the calls is the order on screen.
    auto place = [&](const QString& label, QWidget* w) {
        auto* l = new QLabel(label, page);
        l->setBuddy(w);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
        if (++col == 2) {
            col = 0;
            ++row;
        }
    };
    auto edit = [&](const QString& name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        return e;
    };
    // The first text field goes ahead of the code and password edits, and the loop further down
    // continues from index 1. The list must therefore hold at least one entry.
    const UserTextField& nameField = kUserTextFields.first();
    QLineEdit* name = edit(QStringLiteral("edt") + QLatin1String(nameField.column));
    m_edits.insert(QLatin1String(nameField.column), name);
    place(QString::fromUtf8(nameField.label), name);
    edtCode = edit(QStringLiteral("edtCode"));
    place(QStringLiteral("*用户代码："), edtCode);
    edtPassword = edit(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    place(QStringLiteral("*用户密码："), edtPassword);
    edtConfirm = edit(QStringLiteral("edtConfirm"));
    edtConfirm->setEchoMode(QLineEdit::Password);
    place(QStringLiteral("*确认密码："), edtConfirm);
    for (qsizetype i = 1; i < kUserTextFields.size(); ++i) {
        const UserTextField& f = kUserTextFields[i];
        QLineEdit* e = edit(QStringLiteral("edt") + QLatin1String(f.column));
        m_edits.insert(QLatin1String(f.column), e);
        place(QString::fromUtf8(f.label), e);
    }
    cmbTemporary = new QComboBox(page);
    cmbTemporary->setObjectName(QStringLiteral("cmbTemporary"));
    cmbTemporary->addItems({usertexts::kYes, usertexts::kNo});
    place(QStringLiteral("是否临时用户："), cmbTemporary);
    dtpStart = datePicker(page, "dtpStart");
    place(QStringLiteral("起始日期："), dtpStart);
    dtpEnd = datePicker(page, "dtpEnd");
    place(QStringLiteral("终止日期："), dtpEnd);
    chkMac = new QCheckBox(QStringLiteral("绑定Mac地址："), page);
    chkMac->setObjectName(QStringLiteral("chkMac"));
    edtMac = edit(QStringLiteral("edtMac"));
    edtMac->setEnabled(false);
    // Closes a half-filled row so that the check boxes start on a fresh one. The cells placed so
    // far are the text fields plus six: five text fields give 11 cells, which leaves col at 1 and
    // moves on from row 5 to row 6.
    if (col != 0) {
        col = 0;
        ++row;
    }
    // Not placed through the helper, because the check box itself stands in the label column of
    // its edit.
    grid->addWidget(chkMac, row, 0);
    grid->addWidget(edtMac, row, 1);
    chkEmpower = new QCheckBox(QStringLiteral("是否赋权人："), page);
    chkEmpower->setObjectName(QStringLiteral("chkEmpower"));
    grid->addWidget(chkEmpower, row, 2, 1, 2);
    layout->addLayout(grid);

    grdUsers = new QTableWidget(page);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUsers->verticalHeader()->hide();
    grdUsers->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdUsers, 1);

    // textEdited fires for the user's typing but not for setText, so filling the edits in FormShow
    // does not write back to the record. The column name is captured by value, as the loop
    // variable is gone when the handler runs.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const QString column = it.key();
        connect(it.value(), &QLineEdit::textEdited, this, [this, column](const QString& t) { m_record.SetText(column, t); });
    }
    connect(edtCode, &QLineEdit::textEdited, this, [this](const QString& t) { m_record.Code = t; });
    connect(edtMac, &QLineEdit::textEdited, this, [this](const QString& t) { m_record.SetText(kMacInfo, t); });
    // activated reports only a choice made by the user. The text is read back from the record
    // afterwards, so the box shows what the record holds even if that differs from the item
    // picked.
    connect(cmbTemporary, &QComboBox::activated, this, [this](int i) {
        m_record.SetTemporaryText(cmbTemporary->itemText(i));
        cmbTemporary->setCurrentText(m_record.TemporaryText());
    });
    // Unlike textEdited, this signal also fires when setDate changes the value in code. Without
    // the m_shown test, the date of today that stands in for an empty one would be written to the
    // record while FormShow fills the pickers.
    connect(dtpStart, &QDateEdit::userDateChanged, this, [this](QDate d) {
        if (m_shown)
            m_record.SetDate(kStart, d);
    });
    connect(dtpEnd, &QDateEdit::userDateChanged, this, [this](QDate d) {
        if (m_shown)
            m_record.SetDate(kEnd, d);
    });
    connect(chkMac, &QCheckBox::clicked, this, [this](bool on) {
        m_record.SetText(kCheckMac, flag(on));
        edtMac->setEnabled(on);
    });
    connect(chkEmpower, &QCheckBox::clicked, this, [this](bool on) { m_record.SetText(kEmpower, flag(on)); });
    return page;
}

QWidget* Tfrm_adduser::buildRoles()
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("ts2"));
    auto* layout = new QVBoxLayout(page);
    lvRoles = new QTreeWidget(page);
    lvRoles->setObjectName(QStringLiteral("lvRoles"));
    lvRoles->setHeaderLabels({QStringLiteral("所属角色")});
    lvRoles->setRootIsDecorated(false);
    layout->addWidget(lvRoles, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("添加"), page);
    add->setObjectName(QStringLiteral("btnAddRole"));
    auto* del = new QPushButton(QStringLiteral("删除"), page);
    del->setObjectName(QStringLiteral("btnDeleteRole"));
    add->setAutoDefault(false);
    del->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &Tfrm_adduser::addRoles);
    connect(del, &QPushButton::clicked, this, &Tfrm_adduser::deleteRole);
    return page;
}

void Tfrm_adduser::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can get further show events; loading again then would overwrite what the user has
    // entered.
    if (m_shown)
        return;
    FormShow();
    // Set after FormShow, not before, because the date handlers take a false value to mean that
    // the form is still being filled.
    m_shown = true;
}

void Tfrm_adduser::FormShow()
{
    m_record.Load();
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(m_record.Text(it.key()));
    edtCode->setText(m_record.Code);
    // Both edits get the same mask, so they match if the user touches neither.
    edtPassword->setText(m_record.PasswordMask());
    edtConfirm->setText(m_record.PasswordMask());
    // On a box that is not editable this selects the matching item, and a text that matches none
    // leaves the selection as it was.
    cmbTemporary->setCurrentText(m_record.TemporaryText());
    // An empty date shows today; only a changed picker writes its date.
    const QDate today = m_s.clock.now().date();
    const QDateTime start = m_record.Date(kStart);
    const QDateTime end = m_record.Date(kEnd);
    dtpStart->setDate(start.isValid() ? start.date() : today);
    dtpEnd->setDate(end.isValid() ? end.date() : today);
    const bool bound = m_record.Text(kCheckMac) == QLatin1String("1");
    chkMac->setChecked(bound);
    edtMac->setText(m_record.Text(kMacInfo));
    edtMac->setEnabled(bound);
    chkEmpower->setChecked(m_record.Text(kEmpower) == QLatin1String("1"));
    // The box is greyed out when the record has no such column.
    chkEmpower->setEnabled(m_record.HasColumn(kEmpower));
    showRoles();
    showReference();
}

// Rows are created in the order of the record's Roles, so row n shows entry n. deleteRole depends
// on this, and every change to Roles must be followed by a call here.
void Tfrm_adduser::showRoles()
{
    lvRoles->clear();
    for (const UserRole& r : m_record.Roles) {
        auto* item = new QTreeWidgetItem(lvRoles, {r.name});
        item->setData(0, Qt::UserRole, r.did);
    }
}

void Tfrm_adduser::showReference()
{
    QStringList headers;
    QList<QStringList> rows;
    m_record.ReadReference(headers, rows);
    grdUsers->clear();
    // The column count has to be set before the labels, because labels beyond the existing columns
    // are dropped. Likewise the row count comes before the cells, since setItem needs an existing
    // row.
    grdUsers->setColumnCount(int(headers.size()));
    grdUsers->setHorizontalHeaderLabels(headers);
    grdUsers->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grdUsers->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
}

void Tfrm_adduser::addRoles()
{
    Tfrm_adduserrol picker(m_s, this);
    // Two conditions must hold: the picker was closed by its 确定 button, and its rules set
    // Accepted. Otherwise the user's roles stay as they are.
    if (picker.exec() != QDialog::Accepted || !picker.picker().Accepted)
        return;
    // Replaces the whole list; the checked roles are not appended to the earlier ones.
    m_record.Roles = picker.picker().CheckedRoles();
    showRoles();
}

void Tfrm_adduser::deleteRole()
{
    QTreeWidgetItem* item = lvRoles->currentItem();
    // Qt can keep a current item that is not selected, so both are tested and a role is removed
    // only when its row is highlighted.
    if (!item || !item->isSelected())
        return;
    // The row number serves as the list index, so this must come before showRoles rebuilds the
    // rows.
    m_record.Roles.removeAt(lvRoles->indexOfTopLevelItem(item));
    showRoles();
}

void Tfrm_adduser::save()
{
    // The password texts are passed as they stand, which is the mask if they were not edited. Only
    // Saved closes the dialog; differing passwords move the focus to the confirmation, and other
    // results leave the window open with its entries intact.
    switch (m_record.Save(edtPassword->text(), edtConfirm->text())) {
    case UserRecord::SaveResult::Saved:
        done(QDialog::Accepted);
        return;
    case UserRecord::SaveResult::PasswordsDiffer:
        edtConfirm->setFocus();
        return;
    default:
        return;
    }
}

// Looks the edit up without a null test, so USERNAME must stay among the columns of
// kUserTextFields.
QString Tfrm_adduser::UserNameText() const { return m_edits.value(QStringLiteral("USERNAME"))->text(); }

// Both identifiers are set before exec, because showing the dialog loads the record. On cancel the
// caller's userDid and userName are left unchanged. After a save, userDid is read back from the
// record, which matters for a new user, whose userDid came in empty.
bool ShowUserDialog(Session& session, QString& userDid, const QString& groupDid, QString* userName, QWidget* parent)
{
    Tfrm_adduser dialog(session, parent);
    dialog.record().UserDid = userDid;
    dialog.record().GroupDid = groupDid;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    userDid = dialog.record().UserDid;
    if (userName)
        *userName = dialog.UserNameText();
    return true;
}

}  // namespace pelor
