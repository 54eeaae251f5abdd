// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/CodeLibraryManager.h"

#include "controls/forms/TFD.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/forms/GridListRoutines.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Runs the code-library manager form and the dialog that adds or edits a library entry. A row in
// either library view is an index into m_libs; Choose turns it into a table name, opens that
// table's rows for the data page and loads its field definitions for the structure page. Cell
// edits go to m_rows, and showRows redraws the grid from there after rows are added or removed.
// m_filling mutes the view signals while code fills or moves the views, and UpdateActions matches
// the tool bar to the page on show and to what is open.
const QString kLibrary = QStringLiteral("代码库(&K)");
const QString kData = QStringLiteral("数据(&D)");
const QString kField = QStringLiteral("字段(&Z)");
}  // namespace

TFrm_Dmkgl::TFrm_Dmkgl(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host), m_rows(session)
{
    setObjectName(QStringLiteral("TFrm_Dmkgl"));
    setWindowTitle(QStringLiteral("代码库管理"));
    m_bar = ModuleToolBar(this);
    // A null category gives an action without one. A null run marks the three field actions, which
    // are connected further down because they call m_fd, and that does not exist yet.
    const struct { const char* name; const char* text; const QString* category; void (TFrm_Dmkgl::*run)(); } actions[] = {
        {"actExit", "退出", nullptr, &TFrm_Dmkgl::Exit},
        {"actAddLib", "添加代码库", &kLibrary, &TFrm_Dmkgl::AddLibrary},
        {"actDeleteLib", "删除代码库", &kLibrary, &TFrm_Dmkgl::DeleteLibrary},
        {"actModifyLib", "修改代码库", &kLibrary, &TFrm_Dmkgl::ModifyLibrary},
        {"actAddData", "添加数据", &kData, &TFrm_Dmkgl::AddData},
        {"actDeleteData", "删除数据", &kData, &TFrm_Dmkgl::DeleteData},
        {"actSaveData", "保存数据", &kData, &TFrm_Dmkgl::SaveData},
        {"actAddField", "添加字段", &kField, nullptr},
        {"actInsertField", "插入字段", &kField, nullptr},
        {"actDeleteField", "删除字段", &kField, nullptr},
        {"actCreate", "创建代码库", &kLibrary, &TFrm_Dmkgl::CreateCodeLibrary},
    };
    for (const auto& a : actions) {
        QAction* act = BarAction(m_bar, a.name, QString::fromUtf8(a.text), a.category ? *a.category : QString());
        // The member pointer is captured by value, since the table it comes from is gone once the
        // constructor returns.
        if (a.run)
            connect(act, &QAction::triggered, this, [this, run = a.run] { (this->*run)(); });
    }

    auto* split = new QSplitter(this);
    auto* left = new QGroupBox(QStringLiteral("代码库"), split);
    m_views = new QStackedWidget(left);
    m_list = new QListWidget(m_views);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_details = new QTableWidget(0, 2, m_views);
    m_details->setObjectName(QStringLiteral("ListView1Details"));
    m_details->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("备注")});
    m_details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_details->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_details->setSelectionMode(QAbstractItemView::SingleSelection);
    m_details->verticalHeader()->hide();
    m_views->addWidget(m_list);
    m_views->addWidget(m_details);
    (new QVBoxLayout(left))->addWidget(m_views);
    auto* styles = new QMenu(this);
    styles->setObjectName(QStringLiteral("PopupMenu1"));
    auto* group = new QActionGroup(styles);
    const QStringList styleNames{QStringLiteral("大图标"), QStringLiteral("小图标"), QStringLiteral("列表"),
                                 QStringLiteral("详细资料")};
    for (int i = 0; i < styleNames.size(); ++i) {
        QAction* a = styles->addAction(styleNames[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { SetViewStyle(i); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_list, m_details}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [styles, w](const QPoint& p) { styles->popup(w->mapToGlobal(p)); });
    }
    // Row -1, sent when no row is current, may pass through: Choose treats it as no library and
    // leaves both pages empty.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { if (!m_filling) Choose(row); });
    connect(m_details, &QTableWidget::currentCellChanged, this, [this](int row) { if (!m_filling) Choose(row); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { ModifyLibrary(); });
    connect(m_details, &QTableWidget::cellDoubleClicked, this, [this] { ModifyLibrary(); });

    m_pages = new QTabWidget(split);
    m_data = new QTableWidget(m_pages);
    m_data->setObjectName(QStringLiteral("DBGrid1"));
    m_data->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A view does not take ownership of its delegate; the parent given here is what deletes it.
    m_data->setItemDelegate(new TGridRowDelegate(m_data));
    SkyBlueHeaders(m_data);
    m_pages->addTab(m_data, QStringLiteral("代码库数据"));
    auto* structure = new QWidget(m_pages);
    m_fd = new TFD(session, structure);
    m_fd->setObjectName(QStringLiteral("TFD"));
    SkyBlueHeaders(m_fd);
    (new QVBoxLayout(structure))->addWidget(m_fd);
    m_pages->addTab(structure, QStringLiteral("代码库结构"));
    // Connected only after both tabs and m_fd exist. Adding the first tab already raises
    // currentChanged, and UpdateActions reads m_fd.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    // Grid row and column go to m_rows unchanged, which holds because showRows lays the cells out
    // by the same indexes.
    connect(m_data, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!m_filling)
            m_rows.SetValue(row, col, m_data->item(row, col)->text());
    });
    connect(FindBarAction(m_bar, "actAddField"), &QAction::triggered, this, [this] { m_fd->AddRow(); });
    connect(FindBarAction(m_bar, "actInsertField"), &QAction::triggered, this, [this] { m_fd->InsertRow(); });
    connect(FindBarAction(m_bar, "actDeleteField"), &QAction::triggered, this, [this] { m_fd->DeleteRow(); });

    split->setSizes({220, 780});
    m_status = new QStatusBar(this);
    m_status->addWidget(new QLabel(m_status), 1);
    m_status->addWidget(new QLabel(m_status), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the panes.
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);
    ApplySkin(false, this, m_bar);
    // These two calls come last: FillList ends in UpdateActions, which needs the tool bar actions,
    // the pages and m_fd in place.
    SetViewStyle(0);
    FillList();
}

QAction* TFrm_Dmkgl::action(const char* name) const { return FindBarAction(m_bar, name); }

// Asks the view on show: the details table for style 3, the list for the others. The result is -1
// when nothing is current, so it must be range-checked before it indexes m_libs.
int TFrm_Dmkgl::current() const
{
    return m_style == 3 ? m_details->currentRow() : m_list->currentRow();
}

void TFrm_Dmkgl::SetViewStyle(int style)
{
    // Read before m_style changes, because current() picks its view by m_style. Going from style 0
    // to 3 with row 4 chosen, this takes 4 from the list; read after the assignment, it would be
    // whatever row the details table last had.
    const int row = current();
    m_style = style;
    m_views->setCurrentIndex(style == 3 ? 1 : 0);
    if (style < 3) {
        m_list->setViewMode(style == 2 ? QListView::ListMode : QListView::IconMode);
        m_list->setIconSize(style == 0 ? QSize(32, 32) : QSize(16, 16));
    }
    // The same library stays chosen, so the guard keeps these two calls from closing and reopening
    // it through Choose.
    m_filling = true;
    m_list->setCurrentRow(row);
    m_details->setCurrentCell(row, 0);
    m_filling = false;
}

// Fills the list and the details table in the order of m_libs, so one row number fits all three.
// The guard stops Choose from running against a half-filled view as rows vanish and return.
void TFrm_Dmkgl::FillList()
{
    m_filling = true;
    m_list->clear();
    m_details->setRowCount(0);
    ListCodeLibraries(m_s, m_libs);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    m_details->setRowCount(int(m_libs.size()));
    for (int i = 0; i < m_libs.size(); ++i) {
        m_list->addItem(new QListWidgetItem(icon, m_libs[i].Name));
        m_details->setItem(i, 0, new QTableWidgetItem(m_libs[i].Name));
        m_details->setItem(i, 1, new QTableWidgetItem(m_libs[i].Bz));
    }
    m_filling = false;
    UpdateActions();
}

void TFrm_Dmkgl::UpdateActions()
{
    const bool dataPage = m_pages->currentIndex() == 0;
    action("actAddLib")->setEnabled(true);
    action("actDeleteLib")->setEnabled(!m_libs.isEmpty());
    action("actModifyLib")->setEnabled(!m_libs.isEmpty());
    action("actAddData")->setEnabled(dataPage && m_rows.IsOpen());
    action("actSaveData")->setEnabled(dataPage && m_rows.IsOpen());
    action("actDeleteData")->setEnabled(dataPage && m_rows.IsOpen() && m_rows.RowCount() > 0);
    // TableName is empty until Choose finds a table for the library, so the structure page alone
    // does not enable these actions. With the data page in front all four are off, even when a
    // table is loaded.
    const bool structure = !dataPage && !m_fd->logic().TableName.isEmpty();
    for (const char* name : {"actAddField", "actInsertField", "actDeleteField", "actCreate"})
        action(name)->setEnabled(structure);
}

// Rebuilds the whole grid from m_rows. The guard matters here because setItem raises cellChanged,
// which would otherwise write every displayed string back through SetValue.
void TFrm_Dmkgl::showRows()
{
    m_filling = true;
    m_data->clear();
    m_data->setColumnCount(int(m_rows.Fields().size()));
    // clear() dropped the header texts too, and labels beyond the column count are ignored, so
    // they are set after setColumnCount.
    m_data->setHorizontalHeaderLabels(m_rows.Captions());
    m_data->setRowCount(m_rows.RowCount());
    for (int r = 0; r < m_rows.RowCount(); ++r)
        for (int c = 0; c < m_rows.Fields().size(); ++c)
            m_data->setItem(r, c, new QTableWidgetItem(m_rows.Value(r, c).toString()));
    m_filling = false;
}

// Empties both pages first and then loads the library at index. An index out of range, or a
// library with no table name, therefore ends with no open rows, an empty TableName and the data
// and field actions disabled.
void TFrm_Dmkgl::Choose(int index)
{
    m_rows.Close();
    m_fd->ClearRows();
    m_fd->logic().TableName.clear();
    if (index >= 0 && index < m_libs.size()) {
        // The labels come back in the order the constructor added them: the name first, the remark
        // second.
        const QList<QLabel*> panels = m_status->findChildren<QLabel*>();
        panels.value(0)->setText(m_libs[index].Name);
        panels.value(1)->setText(m_libs[index].Bz);
        const QString table = GetTableEnName(m_s, m_libs[index].Name);
        if (!table.isEmpty()) {
            m_rows.Open(table);
            FieldDefGrid& g = m_fd->logic();
            // The connection, table name and callback are all set before LoadDefinition, so that
            // they are in place while it runs.
            g.Connection = &m_s.db();
            g.TableName = table;
            g.ManagementMode = 200;
            g.OnNewTable = [](FieldDefGrid& grid) { grid.AppendEmptyRow(); };
            m_fd->LoadDefinition();
        }
    }
    showRows();
    UpdateActions();
}

void TFrm_Dmkgl::AddLibrary()
{
    CodeLibrary entry;
    if (ShowCodeLibraryDialog(m_s, QStringLiteral("增加代码库"), 0, entry, this))
        FillList();
}

void TFrm_Dmkgl::ModifyLibrary()
{
    const int row = current();
    if (row < 0 || row >= m_libs.size())
        return;
    CodeLibrary entry = m_libs[row];
    if (ShowCodeLibraryDialog(m_s, QStringLiteral("修改代码库信息对话框"), 1, entry, this)) {
        FillList();
        SetViewStyle(m_style);
    }
}

void TFrm_Dmkgl::DeleteLibrary()
{
    const int row = current();
    if (row < 0 || row >= m_libs.size())
        return;
    // The rows are closed before the delete, so the form does not hold the library's table open.
    // Choose runs whatever the outcome: if the library was not deleted it is opened again, and if
    // it was, the pages follow the refilled list.
    m_rows.Close();
    if (DeleteCodeLibrary(m_s, m_libs[row].Name))
        FillList();
    Choose(current());
}

void TFrm_Dmkgl::AddData()
{
    if (!m_rows.IsOpen())
        return;
    m_rows.Append();
    showRows();
    UpdateActions();
}

void TFrm_Dmkgl::DeleteData()
{
    if (!m_rows.IsOpen() || m_data->currentRow() < 0)
        return;
    m_rows.Remove(m_data->currentRow());
    showRows();
    UpdateActions();
}

void TFrm_Dmkgl::SaveData()
{
    if (m_rows.IsOpen())
        m_rows.Save();
}

void TFrm_Dmkgl::CreateCodeLibrary()
{
    const QString table = m_fd->logic().TableName;
    if (table.isEmpty())
        return;
    // The rows are closed while the definition is saved and opened again after success and failure
    // alike. showRows then rebuilds the columns, so changed fields appear on the data page.
    m_rows.Close();
    if (m_fd->SaveDefinition())
        MsgInfo(m_s.prompter, QStringLiteral("创建库成功!"));
    else
        MsgWarn(m_s.prompter, QStringLiteral("创建库失败!"));
    m_rows.Open(table);
    showRows();
    UpdateActions();
}

void TFrm_Dmkgl::Exit()
{
    CloseModuleForm(m_host, this);
}

TFrm_dmkxx::TFrm_dmkxx(Session& session, const QString& caption, int mode, const CodeLibrary& editing, QWidget* parent)
    : QDialog(parent), m_s(session), m_mode(mode)
{
    setObjectName(QStringLiteral("TFrm_dmkxx"));
    setWindowTitle(caption);
    auto* box = new QGroupBox(QStringLiteral("代码库信息"), this);
    m_mc = NamedEdit(box, "Edit_mc", 64);
    m_bz = NamedEdit(box, "Edit_bz", 64);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("代码库名称："), m_mc);
    form->addRow(QStringLiteral("备注："), m_bz);
    auto* buttons = DialogButtons(this, QStringLiteral("确认"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    // m_oldName keeps the name as it was before editing, because the edit box may change it.
    // Renaming "A" to "B" hands EditCodeLibrary both: "A" as the old name and "B" as the new one.
    if (mode == 1) {
        m_oldName = editing.Name;
        m_mc->setText(editing.Name);
        m_bz->setText(editing.Bz);
    }
}

CodeLibrary TFrm_dmkxx::result() const
{
    return {m_mc->text().trimmed(), m_bz->text().trimmed()};
}

// Saves first and closes only on success. A failed save leaves the dialog open with the typed
// text, so an Accepted result means the entry was stored.
void TFrm_dmkxx::accept()
{
    CodeLibrary added;
    const bool saved = m_mode == 1 ? EditCodeLibrary(m_s, m_oldName, m_mc->text(), m_bz->text())
                                   : AddCodeLibrary(m_s, m_mc->text(), m_bz->text(), added);
    if (saved)
        QDialog::accept();
}

// entry works both ways: in mode 1 it supplies the starting text, and after a save it receives the
// trimmed name and remark. On cancel it is left untouched.
bool ShowCodeLibraryDialog(Session& session, const QString& caption, int mode, CodeLibrary& entry, QWidget* parent)
{
    TFrm_dmkxx dialog(session, caption, mode, entry, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    entry = dialog.result();
    return true;
}

}  // namespace pelor
