// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/ReportDialogs.h"

#include "platform/report/forms/TReportDesigner.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Builds the dialogs around report templates and special reports, and wraps the designer window.
// The dialogs collect input, and the caller takes the result after they close, from reference
// parameters, a stored choice or a getter. The properties dialog is kept from one use to the next
// and refilled on each showing, while the template list is filled once, in its constructor. The
// template choice checks its input before it closes; the other dialogs accept at once. The
// designer has to be run before its saved bytes are asked for.
TFrm_ReportEdt::TFrm_ReportEdt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_ReportEdt"));
    setWindowTitle(QStringLiteral("修改报表属性"));
    auto* form = new QFormLayout;
    NameEdt = new QLineEdit(this);
    NameEdt->setObjectName(QStringLiteral("NameEdt"));
    ContentEdt = new QLineEdit(this);
    ContentEdt->setObjectName(QStringLiteral("ContentEdt"));
    form->addRow(QStringLiteral("报表名称："), NameEdt);
    form->addRow(QStringLiteral("报表说明："), ContentEdt);
    okButton = new QPushButton(QStringLiteral("添  加"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取  消"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(360, 130);
}

// A kept dialog still bears the caption of its last use, so the mode has to be set before each
// showing, for adding as well as for editing.
void TFrm_ReportEdt::setMode(bool edit) { okButton->setText(edit ? QStringLiteral("修  改") : QStringLiteral("添  加")); }

TFrm_ReportEdt* ReportPropertiesDialog(QWidget* parent)
{
    // The QPointer becomes null when the dialog is destroyed, for instance along with its parent,
    // and the next call then builds a new one. The parent counts only at that moment: while the
    // dialog lives, a call with another parent gets the existing one.
    static QPointer<TFrm_ReportEdt> kept;
    if (!kept)
        kept = new TFrm_ReportEdt(parent);
    return kept;
}

bool ShowReportProperties(bool edit, QString& name, QString& remark, QWidget* parent)
{
    TFrm_ReportEdt* d = ReportPropertiesDialog(parent);
    d->setMode(edit);
    // Overwrites what the last use left in the kept dialog.
    d->NameEdt->setText(name);
    d->ContentEdt->setText(remark);
    const bool confirmed = d->exec() == QDialog::Accepted;
    // Both strings are written back after a cancel too, so the caller has to look at the result
    // before using them.
    name = d->NameEdt->text();
    remark = d->ContentEdt->text();
    return confirmed;
}

TfrmUseModal::TfrmUseModal(Prompter& prompter, const QList<ReportListRow>& templates, QWidget* parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmUseModal"));
    setWindowTitle(QStringLiteral("选择模板"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("模板名称"), QStringLiteral("备注")});
    for (const ReportListRow& t : templates) {
        auto* item = new QTreeWidgetItem(m_list, {t.name, t.remark});
        // Check boxes let the user tick several rows; the limit of one is enforced in confirm().
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The row carries the template's number, so the choice does not depend on the name and two
        // templates of the same name stay apart.
        item->setData(0, Qt::UserRole, t.did);
    }
    auto* box = new QDialogButtonBox(this);
    auto* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Goes through confirm() and not straight to accept(), since a wrong choice must keep the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &TfrmUseModal::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(box);
    resize(420, 300);
}

// Two or more ticks bring a message and leave the dialog open with the ticks in place. No tick at
// all is accepted as well, so the caller can meet an accepted dialog with an empty choice.
void TfrmUseModal::confirm()
{
    QList<qint64> checked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << m_list->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    if (checked.size() > 1) {
        m_prompter.message(QStringLiteral("详细信息"), QStringLiteral("只能选定一个模板!请修改"), BoxIcon::Information);
        return;
    }
    m_chosen = checked.isEmpty() ? std::nullopt : std::optional<qint64>(checked.first());
    accept();
}

Tfrmtsbb::Tfrmtsbb(Session& session, const QString& statement, const QString& procedure, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmtsbb"));
    setWindowTitle(QStringLiteral("特殊报表"));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent; addTab below hands the page to the tab widget, which then owns it.
    auto* sqlPage = new QWidget;
    sqlBox = new QPlainTextEdit(sqlPage);
    sqlBox->setObjectName(QStringLiteral("Memo1"));
    auto* testButton = new QPushButton(QStringLiteral("测试"), sqlPage);
    testButton->setObjectName(QStringLiteral("btnTest"));
    connect(testButton, &QPushButton::clicked, this, &Tfrmtsbb::test);
    auto* sqlLayout = new QVBoxLayout(sqlPage);
    sqlLayout->addWidget(sqlBox);
    sqlLayout->addWidget(testButton, 0, Qt::AlignRight);
    pages->addTab(sqlPage, QStringLiteral("自定义SQL"));
    auto* procPage = new QWidget;
    procedureEdit = new QLineEdit(procPage);
    procedureEdit->setObjectName(QStringLiteral("Edit1"));
    auto* procLayout = new QFormLayout(procPage);
    procLayout->addRow(QStringLiteral("存储过程名称："), procedureEdit);
    pages->addTab(procPage, QStringLiteral("存储过程"));
    if (!statement.isEmpty())
        sqlBox->setPlainText(statement);
    if (!procedure.isEmpty())
        procedureEdit->setText(procedure);
    auto* box = new QDialogButtonBox(this);
    auto* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Accepts whatever stands on the pages; a successful test is not required first.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(box);
    resize(480, 320);
}

// The page in front decides the kind: index 1 is the stored procedure page because it is added
// second, so changing the order of the tabs would turn the meaning round. Both texts are returned
// whichever page is in front.
SpecialReportChoice Tfrmtsbb::choice() const
{
    return {pages->currentIndex() == 1, sqlBox->toPlainText().trimmed(), procedureEdit->text().trimmed()};
}

// Tests the statement as it stands in the box, whereas choice() trims it. The outcome is only
// shown: the dialog stays open and nothing is remembered.
void Tfrmtsbb::test()
{
    const bool ok = TestReportStatement(m_session, sqlBox->toPlainText());
    m_session.prompter.message(QStringLiteral("信息"), ok ? QStringLiteral("测试连接成功") : QStringLiteral("测试连接失败"),
                               BoxIcon::Information);
}

DesignerWindow::DesignerWindow(Prompter& prompter, QWidget* parent) : m_designer(new TReportDesigner(prompter, parent)) {}

// The wrapper owns the designer, so the saved bytes and field lines have to be fetched before it
// goes.
DesignerWindow::~DesignerWindow() { delete m_designer; }

// Open comes first so that the designer has its template, datasets and field lines before exec
// shows it.
void DesignerWindow::Run(const std::optional<report::ReportTemplate>& t, const QList<report::ReportDataset>& datasets,
                         const QStringList& fieldLines)
{
    m_designer->Open(t, datasets, fieldLines);
    m_designer->exec();
}

// None when the designer has no saved template, which keeps closing without saving apart from a
// saved result.
std::optional<QByteArray> DesignerWindow::SavedBytes() const
{
    if (!m_designer->SavedTemplate())
        return std::nullopt;
    return m_designer->SavedBytes();
}

QStringList DesignerWindow::FieldLines() const { return m_designer->FieldLines(); }

}  // namespace pelor
