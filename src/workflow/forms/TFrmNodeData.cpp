// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmNodeData.h"

#include "core/Text.h"
#include "workflow/flows/FlowPublic.h"
#include "workflow/flows/NodeData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelor {

TFrmNodeData::TFrmNodeData(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("FrmNodeData"));
    setWindowTitle(QStringLiteral("节点数据"));
    setFixedSize(330, 150);
    auto* group = new QGroupBox(QStringLiteral("节点信息"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 6, 314, 96);
    auto* codeLabel = new QLabel(QStringLiteral("节点编码"), group);
    codeLabel->setObjectName(QStringLiteral("Label1"));
    codeLabel->setGeometry(14, 28, 60, 20);
    auto* nameLabel = new QLabel(QStringLiteral("节点名称"), group);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    nameLabel->setGeometry(14, 60, 60, 20);
    m_code = new QLineEdit(group);
    m_code->setObjectName(QStringLiteral("EdtCode"));
    m_code->setGeometry(80, 26, 218, 22);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("EdtName"));
    m_name->setGeometry(80, 58, 218, 22);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(150, 112, 80, 26);
    // As the default button, OK is pressed by Enter from either edit. 取消 gives up auto-default
    // below, so it does not take over that role when it gets the focus.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setGeometry(240, 112, 80, 26);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFrmNodeData::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmNodeData::Code() const { return TrimLow(m_code->text()); }

QString TFrmNodeData::Name() const { return TrimLow(m_name->text()); }

// Centres the dialog on the top window that holds the parent, not on the parent widget itself.
// Both rectangles are frame geometries with title bar and borders, and move() also places the
// frame, so the centres match. Without a parent the position is left alone.
void TFrmNodeData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QWidget* parent = parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(parent->window()->frameGeometry().center());
        move(r.topLeft());
    }
}

// Writes the trimmed texts back before checking, so the user sees exactly what is judged: a code
// of blanks becomes empty and is refused.
void TFrmNodeData::BitBtn1Click()
{
    m_code->setText(Code());
    m_name->setText(Name());
    const QString problem = CheckNodeData(m_code->text(), m_name->text());
    // The message itself tells which edit gets the focus after the box: the empty-code text leads
    // to the code, every other text to the name.
    if (!problem.isEmpty()) {
        PlainBox(m_session, problem);
        (problem == kNodeCodeEmpty ? m_code : m_name)->setFocus();
        return;
    }
    accept();
}

}  // namespace pelor
