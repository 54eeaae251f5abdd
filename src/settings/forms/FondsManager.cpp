// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/FondsManager.h"

#include "core/forms/GridListRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

// Shows the fonds in a read-only table and adds, changes and deletes them through the FondsList it
// owns. Grid row i stands for m_list.Rows()[i], and the methods depend on that match: the list
// changes first, then the same index in the grid. TFrmAddQz works on the same list by reference,
// saves into it and hands back the index of its row. The constructor ends with Reload, which needs
// the grid and the tool bar actions to exist.
TFrmQzgl::TFrmQzgl(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_list(session), m_host(host)
{
    setObjectName(QStringLiteral("TFrmQzgl"));
    setWindowTitle(QStringLiteral("全宗管理"));
    m_bar = ModuleToolBar(this);
    connect(BarAction(m_bar, "actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] { Exit(); });
    connect(BarAction(m_bar, "actAdd", QStringLiteral("增加"), QStringLiteral("编辑(&E)")), &QAction::triggered, this, [this] { Add(); });
    connect(BarAction(m_bar, "actDelete", QStringLiteral("删除"), QStringLiteral("编辑(&E)")), &QAction::triggered, this, [this] { Remove(); });
    connect(BarAction(m_bar, "actModify", QStringLiteral("修改"), QStringLiteral("编辑(&E)")), &QAction::triggered, this, [this] { Modify(); });

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("全宗号"), QStringLiteral("全宗名称"), QStringLiteral("备注")});
    m_grid->setColumnWidth(0, 80);
    m_grid->setColumnWidth(1, 320);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new TGridRowDelegate(m_grid));
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Modify(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the grid.
    layout->addWidget(m_bar);
    layout->addWidget(m_grid, 1);
    Reload();
}

QAction* TFrmQzgl::action(const char* name) const
{
    return FindBarAction(m_bar, name);
}

// The row must already exist in both the list and the grid. setItem takes ownership and deletes
// the item it replaces, so a row can be filled again after a change.
void TFrmQzgl::fillRow(int index)
{
    const FondsRow& r = m_list.Rows()[index];
    const QStringList cells{r.Qzh, r.Qzmc, r.Bz};
    for (int c = 0; c < cells.size(); ++c)
        m_grid->setItem(index, c, new QTableWidgetItem(cells[c]));
}

void TFrmQzgl::Reload()
{
    m_list.Open();
    // The rows have to exist before fillRow, because setItem does not create them.
    m_grid->setRowCount(int(m_list.Rows().size()));
    for (int i = 0; i < m_list.Rows().size(); ++i)
        fillRow(i);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    UpdateActions();
}

// Called after loading, adding and deleting, so that the buttons follow what the list allows at
// that moment.
void TFrmQzgl::UpdateActions()
{
    action("actAdd")->setEnabled(m_list.CanAdd());
    action("actDelete")->setEnabled(m_list.CanChange());
    action("actModify")->setEnabled(m_list.CanChange());
}

void TFrmQzgl::Add()
{
    if (!m_list.CanAdd())
        return;
    TFrmAddQz dialog(m_list, -1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the new row is filled; the others keep their items. This relies on the list appending:
    // with three rows, the new one has index 3 and the count becomes 4.
    m_grid->setRowCount(int(m_list.Rows().size()));
    fillRow(dialog.index());
    m_grid->setCurrentCell(dialog.index(), 0);
    UpdateActions();
}

void TFrmQzgl::Modify()
{
    const int row = m_grid->currentRow();
    // Checked here as well as on the button, because a double click in the grid comes straight to
    // this method. The row is -1 when the grid has no current cell.
    if (!m_list.CanChange() || row < 0)
        return;
    TFrmAddQz dialog(m_list, row, this);
    if (dialog.exec() == QDialog::Accepted)
        fillRow(row);
}

void TFrmQzgl::Remove()
{
    const int row = m_grid->currentRow();
    // Delete is asked only with a valid row, and a false result leaves the grid as it is.
    if (row < 0 || !m_list.Delete(row))
        return;
    // The rows below move up by one, which keeps them level with the list after its deletion.
    m_grid->removeRow(row);
    UpdateActions();
}

void TFrmQzgl::Exit()
{
    CloseModuleForm(m_host, this);
}

// An index of 0 or more fills the fields from that row of the list; a negative one leaves them
// empty for a new entry. The list is held by reference and must outlive the dialog.
TFrmAddQz::TFrmAddQz(FondsList& list, int index, QWidget* parent)
    : QDialog(parent), m_list(list), m_index(index)
{
    setObjectName(QStringLiteral("TFrmAddQz"));
    setWindowTitle(QStringLiteral("全宗定义"));
    m_qzh = NamedEdit(this, "Edit_qzh", 16);
    m_qzmc = NamedEdit(this, "Edit_qzmc", 64);
    m_bz = NamedEdit(this, "Edit_bz", 64);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("全宗号："), m_qzh);
    form->addRow(QStringLiteral("单位名称："), m_qzmc);
    form->addRow(QStringLiteral("备注："), m_bz);
    auto* buttons = DialogButtons(this, QStringLiteral("确定"));
    form->addRow(buttons);
    if (index >= 0) {
        const FondsRow& r = list.Rows()[index];
        m_qzh->setText(r.Qzh);
        // The number is fixed once the entry exists: accept() passes Edit only the name and the
        // remark.
        m_qzh->setEnabled(false);
        m_qzmc->setText(r.Qzmc);
        m_bz->setText(r.Bz);
    }
}

// Add gets the address of m_index to report the new row, which TFrmQzgl::Add then reads through
// index(). If saving fails the dialog stays open with its text.
void TFrmAddQz::accept()
{
    const bool saved = m_index >= 0 ? m_list.Edit(m_index, m_qzmc->text(), m_bz->text())
                                    : m_list.Add(m_qzh->text(), m_qzmc->text(), m_bz->text(), &m_index);
    if (saved)
        QDialog::accept();
}

}  // namespace pelor
