// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCodeWindow.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/forms/ArchiveCodeSelect.h"
#include "settings/forms/FormParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Connects the widgets for composing an archival code rule to m_logic, which holds the rule. The
// constructor builds the widgets, loads the logic and shows its tree; a click on the tree goes to
// choose, a double click on a field to addField, and the buttons clear the rule, add a connector
// or save. These paths end in showState, which copies CodeText into edCode, so the window keeps no
// rule of its own.
TfrmArchiveCodeSet::TfrmArchiveCodeSet(Session& session, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session)
{
    // Runs the column dialog with this window as parent. It is held in a member so that setPicker
    // can replace it before a field is added.
    m_pick = [this](const QString& table, const QString& name) {
        return TfrmCodeSelect::Pick(m_session, table, name, this);
    };
    // The widgets must exist first, as ShowTreeNodes fills tvArchives.
    build();
    setWindowTitle(caption);
    m_logic.Load();
    ShowTreeNodes(tvArchives, m_logic.Nodes());
}

// Runs while tvArchives still exists: Qt deletes child widgets later, in the QWidget base
// destructor.
TfrmArchiveCodeSet::~TfrmArchiveCodeSet() { FreeTreeData(tvArchives); }

void TfrmArchiveCodeSet::build()
{
    setObjectName(QStringLiteral("frmArchiveCodeSet"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeading", "档案的档号组成规则设置"));
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    tvArchives = new QTreeWidget(this);
    tvArchives->setObjectName(QStringLiteral("tvArchives"));
    tvArchives->setAccessibleName(QStringLiteral("档案列表树"));
    tvArchives->setHeaderHidden(true);
    body->addWidget(tvArchives);
    connect(tvArchives, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { choose(i); });

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(NamedLabel(this, "lblCode", "档号"));
    edCode = NamedEdit(this, "edCode", 1000);
    edCode->setAccessibleName(QStringLiteral("档号"));
    // Read-only because the text is derived from the rule; typing here would not reach m_logic.
    edCode->setReadOnly(true);
    codeRow->addWidget(edCode, 1);
    connect(NamedButton(this, "btnClear", "清空", codeRow), &QPushButton::clicked, this, [this] {
        m_logic.Clear();
        showState();
    });
    right->addLayout(codeRow);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcFields"));
    auto* page = new QWidget(pages);
    auto* p = new QHBoxLayout(page);
    lstFields = new QListWidget(page);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setAccessibleName(QStringLiteral("字段列表"));
    p->addWidget(lstFields, 1);
    connect(lstFields, &QListWidget::itemDoubleClicked, this, &TfrmArchiveCodeSet::addField);
    auto* side = new QVBoxLayout;
    p->addLayout(side);
    auto* range = new QGroupBox(QStringLiteral("字段范围"), page);
    range->setObjectName(QStringLiteral("gbRange"));
    auto* r = new QVBoxLayout(range);
    rbWhole = new QRadioButton(QStringLiteral("取全部 "), range);
    rbWhole->setObjectName(QStringLiteral("rbWhole"));
    rbWhole->setChecked(true);
    rbPart = new QRadioButton(QStringLiteral("取部分"), range);
    rbPart->setObjectName(QStringLiteral("rbPart"));
    r->addWidget(rbWhole);
    r->addWidget(rbPart);
    // Builds one labelled box and stores it through the reference, which is how seStart and
    // seLength get set. The label's object name is derived from the box's, such as seStartLabel.
    auto spin = [&](QSpinBox*& box, const char* name, const char* label) {
        r->addWidget(NamedLabel(range, (QByteArray(name) + "Label").constData(), label));
        box = new QSpinBox(range);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 9);  // one digit, as the rule stores it
        box->setValue(1);
        // Hidden to match rbWhole being checked at the start; the toggled signal of rbPart shows
        // or hides the box from then on.
        box->setVisible(false);
        r->addWidget(box);
        connect(rbPart, &QRadioButton::toggled, box, &QSpinBox::setVisible);
    };
    spin(seStart, "seStart", "起始位置");
    spin(seLength, "seLength", "取值长度");
    side->addWidget(range);
    side->addWidget(NamedLabel(page, "lblConnector", "连接符"));
    edConnector = NamedEdit(page, "edConnector", 32);
    edConnector->setAccessibleName(QStringLiteral("连接符"));
    side->addWidget(edConnector);
    connect(NamedButton(page, "btnAdd", "添加", side), &QPushButton::clicked, this, [this] {
        m_logic.AddConnector(edConnector->text());
        showState();
    });
    side->addStretch();
    pages->addTab(page, QStringLiteral("字段选择"));
    right->addWidget(pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    top->addLayout(buttons);
    connect(NamedButton(this, "btnSave", "保存", buttons), &QPushButton::clicked, this, [this] {
        m_logic.Save();
        showState();
    });
    connect(NamedButton(this, "btnExit", "退出", buttons), &QPushButton::clicked, this, &QDialog::close);
    resize(760, 480);
}

void TfrmArchiveCodeSet::choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The depth of the node decides what is passed on: a top node gives -1 and -1, a node below it
    // its own index as type, and one below that both numbers. The first level of the third type
    // gives type 2 and level 0. The tree must keep the order of m_logic.Nodes(), since a position
    // and not a name identifies the node.
    int type = -1;
    int level = -1;
    if (QTreeWidgetItem* parent = item->parent()) {
        if (QTreeWidgetItem* grand = parent->parent()) {
            type = grand->indexOfChild(parent);
            level = parent->indexOfChild(item);
        } else {
            type = parent->indexOfChild(item);
        }
    }
    m_logic.Choose(type, level);
    edConnector->clear();
    lstFields->clear();
    for (const TColInfo& f : m_logic.Fields())
        lstFields->addItem(f.ChName);
    showState();
}

void TfrmArchiveCodeSet::addField(QListWidgetItem* item)
{
    if (!item)
        return;
    // Start and length are passed in either mode; the flag from rbWhole tells the logic whether
    // the whole field is taken.
    m_logic.AddField(item->text(), rbWhole->isChecked(), seStart->value(), seLength->value(), m_pick);
    showState();
}

void TfrmArchiveCodeSet::showState() { edCode->setText(m_logic.CodeText()); }

}  // namespace pelor
