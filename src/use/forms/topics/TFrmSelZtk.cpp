// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TFrmSelZtk.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "settings/forms/LibraryParts.h"
#include "use/forms/topics/TopicTree.h"
#include "use/topics/TopicTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace t = topictexts;

// Shows the topic tree in a modal picker and turns the chosen node into a TopicChoice. The confirm
// button goes to Confirm, which closes the dialog only when the current item carries a topic node;
// otherwise it shows a message and leaves the tree open. PickTopic wraps the whole exchange for
// callers that just need the answer.
TFrmSelZtk::TFrmSelZtk(Session& session, QWidget* parent) : QDialog(parent), m_s(session)
{
    setObjectName(QStringLiteral("FrmSelZtk"));
    setWindowTitle(QStringLiteral("选择专题库"));
    auto* label = new QLabel(QStringLiteral("请选择欲加入的专题："), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    QDialogButtonBox* buttons = DialogButtons(this, QStringLiteral("确定"));
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmSelZtk::Confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(320, 400);
    FillTopicTree(m_s, m_tree, t::kPickerRoot);
}

void TFrmSelZtk::Confirm()
{
    const auto node = TopicNodeOf(m_tree->currentItem());
    if (!node) {
        MsgInfo(m_s.prompter, t::kPickNode);
        return;
    }
    m_choice.libraryDid = node->tableDid();
    // A library is marked by -1 and a class by its own did: a class with did 12 gives ztkId 12,
    // beside the libraryDid set above.
    m_choice.ztkId = node->isLibrary() ? -1 : node->did;
    m_choice.text = node->name;
    accept();
}

bool PickTopic(Session& session, TopicChoice& choice, QWidget* parent)
{
    TFrmSelZtk dialog(session, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves the caller's choice as it was.
    choice = dialog.choice();
    return true;
}

}  // namespace pelor
