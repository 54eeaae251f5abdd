// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmSetCorrespondField.h"

#include "collection/forms/TfrmMustInputSet.h"
#include "settings/forms/FormParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Edits which sheet row and column feed each field of the volume or file table, and on a second
// page the storage name for the received files. The radio buttons choose the table in m_logic,
// showTable then refills the field box and the entry list, and showEntries redraws the list after
// each change and updates the add button. The widgets must exist before m_logic.Show() results are
// displayed, so build() comes first. The two pages are saved separately, by Save and
// SaveStorageName, and saving does not close the dialog.
TfrmSetCorrespondField::TfrmSetCorrespondField(Session& session, bool hasVolumes, int typeCode,
                                               const QString& fonds, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session, hasVolumes, typeCode, fonds)
{
    build();
    m_logic.Show();
    rbVol->setEnabled(m_logic.HasVolumes());
    (m_logic.VolumeTableChosen() ? rbVol : rbFile)->setChecked(true);
    // Needed when the file table is chosen: rbVol was unchecked from the start, so checking rbFile
    // makes it emit no toggled signal and nothing would fill the page. In the volume case the
    // signal has already filled it, and this repeats the same result.
    showTable();
    const QStringList names = m_logic.StorageNames();
    cmbServerName->addItems(names);
    // A stored name that is no longer among the names gives index -1, so the box shows no choice
    // instead of a wrong one.
    cmbServerName->setCurrentIndex(int(names.indexOf(m_logic.StoredStorageName())));
}

void TfrmSetCorrespondField::build()
{
    setObjectName(QStringLiteral("frmSetCorrespondField"));
    setWindowTitle(QStringLiteral("设置录入项"));
    resize(440, 400);
    auto* top = new QVBoxLayout(this);
    pgcSettings = new QTabWidget(this);
    pgcSettings->setObjectName(QStringLiteral("pgcSettings"));
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
    pgcSettings->addTab(buildVolumePage(), QStringLiteral("案卷录入项设置"));
    pgcSettings->addTab(buildEFilePage(), QStringLiteral("其他设置"));
    top->addWidget(pgcSettings);
}

QWidget* TfrmSetCorrespondField::buildVolumePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabVol"));
    auto* box = new QVBoxLayout(page);
    auto* kinds = new QHBoxLayout;
    box->addLayout(kinds);
    rbVol = new QRadioButton(QStringLiteral("设置案卷"), page);
    rbVol->setObjectName(QStringLiteral("rbVol"));
    rbFile = new QRadioButton(QStringLiteral("设置文件"), page);
    rbFile->setObjectName(QStringLiteral("rbFile"));
    // The group makes the two buttons exclusive, so switching to rbFile also unchecks rbVol.
    auto* group = new QButtonGroup(page);
    group->addButton(rbVol);
    group->addButton(rbFile);
    kinds->addWidget(rbVol);
    kinds->addWidget(rbFile);
    kinds->addStretch();

    auto* entry = new QHBoxLayout;
    box->addLayout(entry);
    entry->addWidget(NamedLabel(page, "lblField", "字段"));
    cmbField = new QComboBox(page);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    entry->addWidget(cmbField, 1);
    entry->addWidget(NamedLabel(page, "lblRow", "行"));
    edtRow = NamedEdit(page, "edtRow", 8);
    edtRow->setMaximumWidth(50);
    entry->addWidget(edtRow);
    entry->addWidget(NamedLabel(page, "lblCol", "列"));
    edtCol = NamedEdit(page, "edtCol", 8);
    edtCol->setMaximumWidth(50);
    entry->addWidget(edtCol);
    btnAdd = NamedButton(page, "btnAdd", "加入", entry);

    lstView = new QTreeWidget(page);
    lstView->setObjectName(QStringLiteral("lstView"));
    lstView->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("数据起始行"), QStringLiteral("列")});
    lstView->setRootIsDecorated(false);
    lstView->header()->setSectionResizeMode(QHeaderView::Stretch);
    box->addWidget(lstView, 1);

    auto* buttons = new QHBoxLayout;
    box->addLayout(buttons);
    QPushButton* remove = NamedButton(page, "btnDelete", "删除", buttons);
    QPushButton* clear = NamedButton(page, "btnClear", "清空", buttons);
    QPushButton* must = NamedButton(page, "btnSetMust", "设置必填项", buttons);
    buttons->addStretch();
    QPushButton* ok = NamedButton(page, "btnOk", "确定", buttons);
    QPushButton* cancel = NamedButton(page, "btnCancel", "取消", buttons);

    // Listening to rbVol alone is enough: it turns on for the volume table and off for the file
    // table, so one switch gives one refill. Listening to rbFile too would refill twice.
    connect(rbVol, &QRadioButton::toggled, this, [this](bool on) {
        m_logic.ChooseVolumeTable(on);
        showTable();
    });
    connect(cmbField, &QComboBox::currentIndexChanged, this, &TfrmSetCorrespondField::updateAdd);
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // The index can stand for the field because showTable fills the box in the order of
        // Fields(). Row and column are passed as typed, without any conversion here.
        if (m_logic.Add(cmbField->currentIndex(), edtRow->text(), edtCol->text()))
            showEntries(int(m_logic.Entries().size()) - 1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = lstView->indexOfTopLevelItem(lstView->currentItem());
        m_logic.Remove(row);
        // Selects the entry that moved up, or the new last one: of four entries, deleting row 1
        // selects row 1, while deleting row 3 selects qMin(3, 2) = 2. Once the list is empty this
        // gives -1, no selection.
        showEntries(qMin(row, int(m_logic.Entries().size()) - 1));
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_logic.Clear();
        showEntries(-1);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!m_logic.Save())
            return;
        // After a successful save the inputs are reset for further work and the dialog stays open.
        // After a failed one the typed values remain.
        edtRow->clear();
        edtCol->clear();
        cmbField->setCurrentIndex(cmbField->count() > 0 ? 0 : -1);
    });
    // Table() is read at the click, so the must-input dialog opens for the table the radio buttons
    // show at that moment.
    connect(must, &QPushButton::clicked, this,
            [this] { ShowMustInputSet(m_session, m_logic.Table(), m_logic.Fonds(), this); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget* TfrmSetCorrespondField::buildEFilePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabEFile"));
    auto* box = new QVBoxLayout(page);
    auto* storage = new QGroupBox(QStringLiteral("电子文件存储设置"), page);
    storage->setObjectName(QStringLiteral("gbEFile"));
    auto* row = new QHBoxLayout(storage);
    row->addWidget(NamedLabel(storage, "lblServerName", "服务名设置"));
    cmbServerName = new QComboBox(storage);
    cmbServerName->setObjectName(QStringLiteral("cmbServerName"));
    row->addWidget(cmbServerName, 1);
    box->addWidget(storage);
    box->addStretch();
    auto* buttons = new QHBoxLayout;
    box->addLayout(buttons);
    buttons->addStretch();
    QPushButton* ok = NamedButton(page, "btnEFileOk", "确定", buttons);
    QPushButton* close = NamedButton(page, "btnClose", "关闭", buttons);
    // Stores the storage name alone; entries changed on the other page still need that page's own
    // button.
    connect(ok, &QPushButton::clicked, this, [this] { m_logic.SaveStorageName(cmbServerName->currentText()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

void TfrmSetCorrespondField::showTable()
{
    // Clearing the box and adding its first item both change the current index, and each change
    // would run updateAdd on a half-filled box. The signals stay blocked until the function
    // returns, and showEntries calls updateAdd once at the end.
    const QSignalBlocker quiet(cmbField);
    cmbField->clear();
    for (const tFieldRecord& f : m_logic.Fields())
        cmbField->addItem(f.CHNAME, f.FIELDNAME);
    cmbField->setCurrentIndex(cmbField->count() > 0 ? 0 : -1);
    showEntries(-1);
}

void TfrmSetCorrespondField::showEntries(int selected)
{
    lstView->clear();
    for (const CorrespondFieldSettings::Entry& e : m_logic.Entries())
        lstView->addTopLevelItem(
            new QTreeWidgetItem({e.chName, QString::number(e.row), QString::number(e.column)}));
    if (selected >= 0 && selected < lstView->topLevelItemCount())
        lstView->setCurrentItem(lstView->topLevelItem(selected));
    // Whether a field can be added may depend on the entries, and adding, deleting, clearing and
    // switching tables all pass through here, so the button is updated in this one place.
    updateAdd();
}

// With no fields the index is -1, and CanAdd has to decide on that value too.
void TfrmSetCorrespondField::updateAdd() { btnAdd->setEnabled(m_logic.CanAdd(cmbField->currentIndex())); }

void ShowSetCorrespondField(Session& session, bool hasVolumes, int typeCode, const QString& fonds, QWidget* parent)
{
    TfrmSetCorrespondField form(session, hasVolumes, typeCode, fonds, parent);
    form.exec();
}

}  // namespace pelor
