// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TFrm_DataPreview.h"

#include "archive/import/DataPreview.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pelor {

// Shows the rows of one statement in a read-only table, through a PreviewRows model that is opened
// on first show and closed when the dialog ends. ShowDataPreview fills in the public
// ConnectionString and Statement before exec(), because showEvent reads them through OpenRows. The
// model and the widgets are children of the dialog and go with it.
TFrm_DataPreview::TFrm_DataPreview(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Frm_DataPreview"));
    resize(720, 480);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_rows = new PreviewRows(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_rows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setAlternatingRowColors(true);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

TFrm_DataPreview::~TFrm_DataPreview() = default;

bool TFrm_DataPreview::OpenRows()
{
    // Set before the attempt, so a failed opening also counts: showing the dialog again neither
    // retries nor repeats the warning.
    m_opened = true;
    if (m_rows->Open(ConnectionString, m_session.programDir, Statement))
        return true;
    MsgWarn(m_session.prompter, QStringLiteral("打开表错误,请检查数据库连接是否正确."));
    return false;
}

void TFrm_DataPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A caller may run OpenRows itself before showing the dialog; the flag then prevents a second
    // opening.
    if (!m_opened)
        OpenRows();
}

// accept(), reject() and the window's close button all end in done(), so closing the rows here
// covers each of them.
void TFrm_DataPreview::done(int result)
{
    m_rows->Close();
    QDialog::done(result);
}

void ShowDataPreview(Session& session, const QString& statement, const QString& connString, const QString& caption,
                     const QString& sourceName, QWidget* parent)
{
    TFrm_DataPreview form(session, parent);
    form.setWindowTitle(caption);
    form.Label1->setText(QStringLiteral("源: ") + sourceName);
    form.ConnectionString = connString;
    form.Statement = statement;
    form.exec();
}

}  // namespace pelor
