// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPelorDicFrm.h"

#include "TFrm_dicCombQuery.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Lays out a two-page node dialog and carries values between its widgets and the logic object it
// owns. Prepare hands the context to m_logic first, then fills the add page or the edit page from
// what the logic reports. The kind radios fill the fonds or type list and choose the visible
// panel; a pick from either list is copied into the name and code fields. On confirmation, entry()
// gathers the fields of the active page and the logic decides whether the dialog may close.
QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

TPelorDicFrm::TPelorDicFrm(Session& session, QWidget* parent) : QDialog(parent), m_session(session), m_logic(session)
{
    setObjectName(QStringLiteral("PelorDicFrm"));
    setWindowTitle(QStringLiteral("目录树管理"));
    // The lambda captures this, which works because m_logic is a member and so does not outlive
    // the form. The display text is a throwaway local; the logic gets the condition and the
    // result.
    m_logic.conditionBuilder = [this](QString& condition, const QString& table) {
        QString display;
        return ShowNodeConditionBuilder(m_session, condition, display, table, 0, QString());
    };
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* topLayout = new QHBoxLayout(top);
    m_title = new QLabel(top);
    m_title->setObjectName(QStringLiteral("Label10"));
    topLayout->addWidget(m_title);
    layout->addWidget(top);

    m_book = new QStackedWidget(this);
    m_book->setObjectName(QStringLiteral("JDBook"));
    auto* addPage = new QWidget(m_book);
    addPage->setObjectName(QStringLiteral("AddPage"));
    auto* addForm = new QFormLayout(addPage);
    m_name = edit("JDName", addPage);
    m_code = edit("JDDMEDT", addPage);
    m_remark = edit("BZEDT", addPage);
    addForm->addRow(QStringLiteral("节点名称："), m_name);
    addForm->addRow(QStringLiteral("节点代码："), m_code);
    addForm->addRow(QStringLiteral("备    注："), m_remark);
    // A row's position is the node kind: the same index serves m_radios, kindEnabled() and
    // NodeFormEntry::kind, so reordering the rows would change what a choice means.
    static const char* const kRadios[4][2] = {{"FLRadio", "增加分类节点"},
                                              {"DARadio", "增加档案节点"},
                                              {"SJRadio", "增加数据节点"},
                                              {"QzRadio", "增加全宗节点"}};
    auto* radios = new QWidget(addPage);
    auto* radioLayout = new QHBoxLayout(radios);
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(kRadios[i][1]), radios);
        m_radios[i]->setObjectName(QString::fromLatin1(kRadios[i][0]));
        radioLayout->addWidget(m_radios[i]);
        connect(m_radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching kinds emits toggled twice, once for the button going off and once for the
            // one going on. Ignoring the first keeps the lists from being filled for a kind just
            // left.
            if (!on)
                return;
            if (i == kJdsxFonds)
                FillFondsList();
            else if (i == kJdsxArchive)
                FillTypeList();
            panelsByKind();
        });
    }
    addForm->addRow(radios);
    m_sjPanel = new QWidget(addPage);
    m_sjPanel->setObjectName(QStringLiteral("SjPanel"));
    auto* sjLayout = new QVBoxLayout(m_sjPanel);
    m_types = new QListWidget(m_sjPanel);
    m_types->setObjectName(QStringLiteral("DaTypeList"));
    sjLayout->addWidget(m_types);
    addForm->addRow(m_sjPanel);
    m_qzPanel = new QWidget(addPage);
    m_qzPanel->setObjectName(QStringLiteral("QZPanel"));
    auto* qzLayout = new QVBoxLayout(m_qzPanel);
    m_fonds = new QComboBox(m_qzPanel);
    m_fonds->setObjectName(QStringLiteral("QzComb"));
    qzLayout->addWidget(m_fonds);
    addForm->addRow(m_qzPanel);
    m_book->addWidget(addPage);

    auto* editPage = new QWidget(m_book);
    editPage->setObjectName(QStringLiteral("SjEditPage"));
    auto* editForm = new QFormLayout(editPage);
    m_dalxLabel = new QLabel(editPage);
    m_dalxLabel->setObjectName(QStringLiteral("DalxLabel"));
    m_editQzh = edit("Edit1", editPage);
    m_editQzh->setReadOnly(true);
    m_editCode = edit("Edit2", editPage);
    m_editName = edit("NameEdit", editPage);
    m_editRemark = edit("Edit3", editPage);
    m_jdLabel = new QLabel(editPage);
    m_jdLabel->setObjectName(QStringLiteral("JDLabel"));
    editForm->addRow(QStringLiteral("档案类型："), m_dalxLabel);
    editForm->addRow(QStringLiteral("全宗号："), m_editQzh);
    editForm->addRow(QStringLiteral("节点代码："), m_editCode);
    editForm->addRow(m_jdLabel, m_editName);
    editForm->addRow(QStringLiteral("备    注："), m_editRemark);
    m_book->addWidget(editPage);
    layout->addWidget(m_book);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_sure = new QPushButton(QStringLiteral("确  定"), this);
    m_sure->setObjectName(QStringLiteral("SureBtn"));
    m_cancel = new QPushButton(QStringLiteral("取  消"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(m_sure);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_sure, &QPushButton::clicked, this, &TPelorDicFrm::SureBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &TPelorDicFrm::CancelBtnClick);
    // textEdited reports typing but not setText or clear, so Prepare and the list picks can fill
    // the name without running this.
    connect(m_name, &QLineEdit::textEdited, this, [this] { panelsByKind(); });
    connect(m_types, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, for which item(row) would be null.
        if (row < 0)
            return;
        m_code->setText(m_types->item(row)->data(Qt::UserRole).toString());
        m_name->setText(m_types->item(row)->text());
    });
    // activated fires on a user's pick and not on index changes made by code, so refilling the
    // combo leaves the code and name fields alone.
    connect(m_fonds, &QComboBox::activated, this, [this](int index) {
        m_code->setText(m_fonds->itemData(index).toString());
        m_name->setText(m_fonds->itemText(index));
    });
}

// Show must run first: the title, the editing state and the enabled kinds are all read back from
// the logic afterwards.
void TPelorDicFrm::Prepare(const NodeFormContext& context)
{
    m_logic.Show(context);
    m_title->setText(m_logic.title());
    if (!m_logic.editing()) {
        m_book->setCurrentIndex(0);
        for (int i = 0; i < 4; ++i) {
            // An auto-exclusive group refuses to uncheck its checked button, so exclusivity is
            // lifted while the choice of an earlier showing is cleared.
            m_radios[i]->setAutoExclusive(false);
            m_radios[i]->setChecked(false);
            m_radios[i]->setAutoExclusive(true);
            m_radios[i]->setEnabled(m_logic.kindEnabled(i));
        }
        m_name->clear();
        m_code->clear();
        m_remark->clear();
        m_sjPanel->hide();
        m_qzPanel->hide();
        if (context.copyFondsPage) {
            // All the radios have just been cleared, so this is a real change: it emits toggled,
            // which fills the fonds list.
            m_radios[kJdsxFonds]->setChecked(true);
            m_qzPanel->show();
        }
        return;
    }
    m_book->setCurrentIndex(1);
    // Without a node in the context the fields are shown empty.
    const TreeRec n = context.node.value_or(TreeRec{});
    m_dalxLabel->setText(m_logic.typeName());
    m_editQzh->setText(n.QZH);
    m_editCode->setText(n.JDDM);
    m_editName->setText(n.JDMC);
    m_editRemark->setText(n.BZ);
    m_jdLabel->setText(m_logic.kindLabel());
}

void TPelorDicFrm::ShowNodeForm(const NodeFormContext& context)
{
    Prepare(context);
    exec();
}

void TPelorDicFrm::ShowNodeFormCopyFonds(NodeFormContext context)
{
    // The context is taken by value, so these settings stay out of the caller's copy.
    context.mode = 1;
    context.copyFondsPage = true;
    ShowNodeForm(context);
}

void TPelorDicFrm::panelsByKind()
{
    m_qzPanel->setVisible(m_radios[kJdsxFonds]->isChecked());
    m_sjPanel->setVisible(m_radios[kJdsxArchive]->isChecked());
}

void TPelorDicFrm::FillFondsList()
{
    m_fonds->clear();
    for (const CodeItem& item : m_logic.FillFondsList())
        m_fonds->addItem(item.name, item.code);
    // Adding to an empty combo selects its first item. Resetting to -1 makes entry() report a
    // fonds as chosen after a real pick, not by default.
    m_fonds->setCurrentIndex(-1);
}

void TPelorDicFrm::FillTypeList()
{
    m_types->clear();
    for (const CodeItem& item : m_logic.FillTypeList()) {
        auto* it = new QListWidgetItem(item.name, m_types);
        it->setData(Qt::UserRole, item.code);
    }
}

// Collects the fields of the active page. When editing, the kind, type and fonds members keep
// their defaults, because those widgets belong to the add page.
NodeFormEntry TPelorDicFrm::entry() const
{
    NodeFormEntry e;
    if (m_logic.editing()) {
        e.name = m_editName->text();
        e.code = m_editCode->text();
        e.remark = m_editRemark->text();
        return e;
    }
    e.name = m_name->text();
    e.code = m_code->text();
    e.remark = m_remark->text();
    // With no radio checked, kind keeps the default of NodeFormEntry.
    for (int i = 0; i < 4; ++i)
        if (m_radios[i]->isChecked())
            e.kind = i;
    if (QListWidgetItem* t = m_types->currentItem())
        e.typeCode = t->data(Qt::UserRole).toInt();
    if (m_fonds->currentIndex() >= 0) {
        e.fondsChosen = true;
        e.fondsQzh = m_fonds->currentData().toString();
    }
    return e;
}

void TPelorDicFrm::SureBtnClick()
{
    // If the logic returns false the dialog stays open with the input intact.
    if (m_logic.SureBtnClick(entry()))
        accept();
}

// Goes through the override below, so the button, Escape and the window's close share one path and
// the logic is told once.
void TPelorDicFrm::CancelBtnClick() { reject(); }

void TPelorDicFrm::reject()
{
    // Escape and closing the window count as 取消.
    m_logic.CancelBtnClick();
    QDialog::reject();
}

}  // namespace pelor
