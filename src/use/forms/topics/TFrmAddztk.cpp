// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TFrmAddztk.h"

#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelor {

// Asks for a topic library's or class's name and remark and stores them through TopicCatalogue, as
// a new entry or a change to the given node. The confirm button runs Save instead of closing the
// dialog, so acceptance means that the catalogue took the data. If it refuses, the dialog stays
// open with the typed text. After an addition m_node is replaced by the stored node, which the
// caller reads through node().
TFrmAddztk::TFrmAddztk(Session& session, Mode mode, const TopicNode& node, QWidget* parent)
    : QDialog(parent), m_s(session), m_mode(mode), m_node(node)
{
    setObjectName(QStringLiteral("FrmAddztk"));
    setWindowTitle(QStringLiteral("专题库信息"));
    m_name = NamedEdit(this, "Edit_chname", 64);
    m_bz = NamedEdit(this, "Edit_bz", 128);
    if (mode == Edit) {
        m_name->setText(node.name);
        m_bz->setText(node.bz);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("专题库名称"), m_name);
    form->addRow(QStringLiteral("备注"), m_bz);
    QDialogButtonBox* buttons = DialogButtons(this, QStringLiteral("确定"));
    // Any direct link to accept() has to go, or one click would close the dialog whether or not
    // Save succeeded.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmAddztk::Save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(360, 140);
}

void TFrmAddztk::Save()
{
    TopicCatalogue cat(m_s);
    if (m_mode == Edit) {
        if (cat.Edit(m_node, m_name->text(), m_bz->text()))
            accept();
        return;
    }
    // Only AddClass passes a parent: under a library with did 7 the third argument is 7, while
    // AddLibrary passes 0.
    const auto added = cat.Add(m_name->text(), m_bz->text(), m_mode == AddClass ? m_node.did : 0);
    if (!added)
        return;
    m_node = *added;
    accept();
}

}  // namespace pelor
