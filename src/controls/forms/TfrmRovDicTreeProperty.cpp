// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmRovDicTreeProperty.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Shows a catalogue node's properties and lets only its name be changed. The constructor builds
// all rows from its own copy of the properties; OK is enabled while the text differs from the
// original name, and it writes the new name through the database, which must outlive the dialog.
// The result of that write decides how the dialog closes.
TfrmRovDicTreeProperty::TfrmRovDicTreeProperty(Database& db, const NodeProperties& p, QWidget* parent)
    : QDialog(parent), m_db(db), m_p(p)
{
    setObjectName(QStringLiteral("frmRovDicTreeProperty"));
    setWindowTitle(p.name + QStringLiteral("  属性"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Builds one labelled row; fields are read-only unless the caller says otherwise. The edit is
    // returned for the two rows needed later, the name and the remark.
    auto field = [&](const char* name, const QString& label, const QString& value, bool readOnly = true) {
        auto* e = new QLineEdit(value, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        form->addRow(label, e);
        return e;
    };
    m_name = field("edtArchivesName", QStringLiteral("名    称："), p.name, false);
    field("edtArchivesProperty", QStringLiteral("属    性："), p.kindName);
    field("edtNodeCode", QStringLiteral("节点代码："), p.code);
    field("edtArchivesFonts", QStringLiteral("全    宗："), p.fondsName);
    field("edtProjNum", QStringLiteral("项 目 数："), CountText(p.counts.project, p.counts));
    field("edtVolNum", QStringLiteral("案 卷 数："), CountText(p.counts.volume, p.counts));
    field("edtFileNum", QStringLiteral("文 件 数："), CountText(p.counts.file, p.counts));
    auto* bz = field("EdtBz", QStringLiteral(" 备    注："), p.bz);
    // The kind is recognised by its display text, so a change of that wording would hide the
    // remark.
    const bool data = p.kindName == QStringLiteral("数据节点");
    bz->setVisible(data);
    // The form layout makes the label a separate widget; hiding only the edit would leave the
    // label standing alone.
    if (QWidget* label = form->labelForField(bz))
        label->setVisible(data);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancle"));
    row->addWidget(m_ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Compares with the original each time: changing A to A1 enables OK, going back to A disables
    // it.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& t) { m_ok->setEnabled(t != m_p.name); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmRovDicTreeProperty::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the edit as it stands, so after a cancel it still gives the typed text; the dialog's
// result tells whether it was stored.
QString TfrmRovDicTreeProperty::name() const { return m_name->text(); }

void TfrmRovDicTreeProperty::btnOKClick()
{
    // A rename that fails closes the dialog as rejected, so accepted means the rename reported
    // success.
    if (RenameCatalogueNode(m_db, m_p.did, m_name->text()))
        accept();
    else
        reject();
}

}  // namespace pelor
