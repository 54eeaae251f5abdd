// SPDX-License-Identifier: GPL-3.0-or-later
#include "TForm_SaveFileSetup.h"

#include "settings/forms/FormParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Lets the user edit the folder and file-name rules for storing original files, one archive entry
// at a time. Selecting a row runs choose(), which lists the entry's fields and copies its stored
// rule into the widgets; double-clicking a field extends the rule picked by the radio buttons.
// Nothing goes back to m_logic until the save button hands it the values collected by edited(). A
// row's position in the list is also its index in m_logic.Entries(), so the two must keep the same
// order.
TForm_SaveFileSetup::TForm_SaveFileSetup(Session& session, QWidget* parent)
    : QDialog(parent), m_logic(session)
{
    // Comes first because it creates lvArchives, which the loop below fills.
    build();
    m_logic.Load();
    // Rows are appended in the order of Entries() and the list is not sorted; sorting it would
    // make choose() open the wrong entry.
    for (const TDalx& d : m_logic.Entries()) {
        auto* item = new QTreeWidgetItem(lvArchives, {d.name});
        item->setIcon(0, style()->standardIcon(d.isLibrary ? QStyle::SP_DirIcon
                                                           : QStyle::SP_FileDialogDetailedView));
    }
}

void TForm_SaveFileSetup::build()
{
    setObjectName(QStringLiteral("Form_SaveFileSetup"));
    setWindowTitle(QStringLiteral("原文存储设置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeading", "档案原文保存路径设置"));
    auto* body = new QHBoxLayout;
    top->addLayout(body);

    lvArchives = new QTreeWidget(this);
    lvArchives->setObjectName(QStringLiteral("lvArchives"));
    lvArchives->setAccessibleName(QStringLiteral("档案列表"));
    lvArchives->setHeaderLabels({QStringLiteral("档案名称")});
    lvArchives->setRootIsDecorated(false);
    body->addWidget(lvArchives);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcFields"));
    lstFields = new QListWidget(pages);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setAccessibleName(QStringLiteral("字段列表"));
    lstFields->setToolTip(QStringLiteral("双击加入目录保存结构"));
    pages->addTab(lstFields, QStringLiteral("字段选择"));
    body->addWidget(pages);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto* settings = new QGroupBox(QStringLiteral("设置信息"), this);
    settings->setObjectName(QStringLiteral("gbSettings"));
    auto* s = new QVBoxLayout(settings);
    // Builds one rule row: a check box, then an edit with its clear button. The box and edit
    // pointers are taken by reference so that the lambda can fill the member pointers.
    auto ruleRow = [&](QCheckBox*& box, const char* boxName, const char* boxText, QLineEdit*& edit,
                       const char* editName, const char* clearName) {
        box = new QCheckBox(QString::fromUtf8(boxText), settings);
        box->setObjectName(QLatin1String(boxName));
        s->addWidget(box);
        auto* row = new QHBoxLayout;
        edit = NamedEdit(settings, editName, 1000);
        // Starts disabled to match the unticked new box, since toggled fires on a change and would
        // not set this first state.
        edit->setEnabled(false);
        row->addWidget(edit, 1);
        QLineEdit* target = edit;
        QPushButton* clear = NamedButton(settings, clearName, "清空", row);
        connect(clear, &QPushButton::clicked, target, &QLineEdit::clear);
        connect(box, &QCheckBox::toggled, target, &QLineEdit::setEnabled);
        s->addLayout(row);
    };
    ruleRow(chkFolderRule, "chkFolderRule", "目录存储方式", edFolderRule, "edFolderRule", "btnClearFolder");
    chkMainDir = new QCheckBox(QStringLiteral("将档案名设置为主目录"), settings);
    chkMainDir->setObjectName(QStringLiteral("chkMainDir"));
    s->addWidget(chkMainDir);
    ruleRow(chkFileRule, "chkFileRule", "文件名存储方式", edFileRule, "edFileRule", "btnClearFile");
    // Replaces the limit given in ruleRow. QLineEdit cuts longer text to this length, also when
    // setText() fills it.
    edFileRule->setMaxLength(200);
    right->addWidget(settings);

    auto* targets = new QGroupBox(QStringLiteral("请选择需要设置的存储方式"), this);
    targets->setObjectName(QStringLiteral("gbTarget"));
    auto* t = new QHBoxLayout(targets);
    rbFolderTarget = new QRadioButton(QStringLiteral("目录存储方式设置"), targets);
    rbFolderTarget->setObjectName(QStringLiteral("rbFolderTarget"));
    rbFileTarget = new QRadioButton(QStringLiteral("文件名存储方式设置"), targets);
    rbFileTarget->setObjectName(QStringLiteral("rbFileTarget"));
    // Checked before the toggled handlers below are connected, so the folder target is preselected
    // without ticking chkFolderRule.
    rbFolderTarget->setChecked(true);
    t->addWidget(rbFolderTarget);
    t->addWidget(rbFileTarget);
    right->addWidget(targets);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    btnSave = NamedButton(this, "btnSave", "保存", buttons);
    btnExit = NamedButton(this, "btnExit", "退出", buttons);

    connect(lvArchives, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the list loses its current row; -1 then tells choose() that there
        // is no entry.
        choose(item ? lvArchives->indexOfTopLevelItem(item) : -1);
    });
    connect(lstFields, &QListWidget::itemDoubleClicked, this, &TForm_SaveFileSetup::fieldDoubleClicked);
    // A switch between the radio buttons fires toggled on both of them, so the handlers act just
    // on the one turned on. Ticking the rule's box in turn enables its edit through the connection
    // made in ruleRow.
    connect(rbFolderTarget, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chkFolderRule->setChecked(true);
    });
    connect(rbFileTarget, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chkFileRule->setChecked(true);
    });
    // Saves the values on screen and leaves the window open.
    connect(btnSave, &QPushButton::clicked, this, [this] { m_logic.Save(edited()); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

void TForm_SaveFileSetup::choose(int index)
{
    // The field list is renewed in any case, so an index of -1 does not leave the previous entry's
    // fields standing.
    lstFields->clear();
    lstFields->addItems(m_logic.Choose(index));
    // If the logic did not take the index as its current entry, the rule widgets keep their
    // values. The test for a negative index is needed as well, because Current() could equal -1
    // and Entries()[-1] would be out of range.
    if (m_logic.Current() != index || index < 0)
        return;
    const EFileSaveRule& r = m_logic.Entries()[index].rule;
    // Setting the boxes also enables or disables the edits through toggled; setText() works on a
    // disabled edit too, so the order of these lines is free.
    chkFolderRule->setChecked(r.folderRuleOn);
    edFolderRule->setText(r.folderRule);
    chkMainDir->setChecked(r.mainDirByName);
    chkFileRule->setChecked(r.fileNameRuleOn);
    edFileRule->setText(r.fileNameRule);
}

void TForm_SaveFileSetup::fieldDoubleClicked(QListWidgetItem* item)
{
    // The two radio buttons share one parent and exclude each other, so "not folder" means the
    // file name.
    const bool folder = rbFolderTarget->isChecked();
    QCheckBox* box = folder ? chkFolderRule : chkFileRule;
    QLineEdit* target = folder ? edFolderRule : edFileRule;
    // A field is accepted only while the target's rule is ticked. Right after opening, the folder
    // target is selected but its box is unticked, so a double-click does nothing until the box is
    // ticked or an entry with that rule on is chosen.
    if (!item || !box->isChecked())
        return;
    // ExtendRule gets the whole present text and returns the whole new one, so the result replaces
    // the edit's content instead of being appended to it.
    target->setText(ExtendRule(target->text(), item->text(), folder));
}

EFileSaveRule TForm_SaveFileSetup::edited() const
{
    // The text is read even when its box is unticked, so switching a rule off keeps its wording
    // next to the false flag.
    EFileSaveRule r;
    r.folderRuleOn = chkFolderRule->isChecked();
    r.folderRule = edFolderRule->text();
    r.mainDirByName = chkMainDir->isChecked();
    r.fileNameRuleOn = chkFileRule->isChecked();
    r.fileNameRule = edFileRule->text();
    return r;
}

}  // namespace pelor
