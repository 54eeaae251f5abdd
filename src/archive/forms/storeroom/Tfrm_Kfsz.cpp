// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_Kfsz.h"

#include "archive/forms/storeroom/StoreroomTree.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleHost.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor::storeroom {

namespace {

// Sets up storerooms: a dialog collects the measures of a new one, and a page lists the existing
// ones with an editable grid and a drawing of their sides. Choosing a tree entry fills grid and
// drawing from the same list, so grid row i and drawing column i are the same side, and a cell
// edit is saved at once and copied to the drawing. New and deleted storerooms change the database
// first and the tree only on success. The two small helpers here build the dialog's number fields
// and labelled rows; the range is set before the value because a spin box clamps its value to the
// range it has at that moment.
QSpinBox* spin(const char* name, int low, int high, int value)
{
    auto* b = new QSpinBox;
    b->setObjectName(QLatin1String(name));
    b->setRange(low, high);
    b->setValue(value);
    return b;
}

// Puts a widget between two labels in one form row. The layout makes w a child of the returned
// box, so the form ends up owning both; an empty text after it adds no label.
QWidget* line(const QString& before, QWidget* w, const QString& after)
{
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(before));
    l->addWidget(w);
    if (!after.isEmpty())
        l->addWidget(new QLabel(after));
    l->addStretch();
    return box;
}

}  // namespace

TFrm_NewKufang::TFrm_NewKufang(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("TFrm_NewKufang"));
    setWindowTitle(QStringLiteral("新建库房"));
    auto* form = new QFormLayout(this);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("cbType"));
    // m_codes and m_hasVol are filled in step with the combo box, so its current index is valid
    // for all three. Skipping an entry in just one of them would shift the types that follow.
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT CODE,CHNAME,HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
        MsgWarn(s.prompter, QStringLiteral("档案类型信息库打开错!"));
    // After a failed open the loop does not run and the dialog still appears, with an empty type
    // list.
    for (; q.isOpen() && !q.eof(); q.next()) {
        m_type->addItem(q.text(QStringLiteral("CHNAME")));
        m_codes << q.integer(QStringLiteral("CODE"));
        m_hasVol << (q.integer(QStringLiteral("HASVOL")) == 1);
    }
    // Adding the first item to an empty combo box makes it current. Clearing that leaves the type
    // unchosen until the user picks one, and collect then reports -1.
    m_type->setCurrentIndex(-1);
    form->addRow(QStringLiteral("档案类型"), m_type);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("库房名称"), m_name);
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("edtCode"));
    m_code->setMaxLength(100);
    form->addRow(QStringLiteral("库房编号"), m_code);
    m_rows = spin("seRows", 1, 9999, 30);
    form->addRow(line(QStringLiteral("密集架排数"), m_rows, QStringLiteral("(左右两侧按一排计算)")));
    m_numbers = new QRadioButton(QStringLiteral("左右两侧取不同编号 (如 左侧 1 右侧 2)"));
    m_numbers->setObjectName(QStringLiteral("rbNumbers"));
    m_letters = new QRadioButton(QStringLiteral("左右两侧取相同编号加左右代码 (如 左侧 1A 右侧 1B)"));
    m_letters->setObjectName(QStringLiteral("rbLetters"));
    // This and the choice of rbLoose are made before the toggled connections exist, so the first
    // enable() call below has to bring the fields into line.
    m_numbers->setChecked(true);
    // The numbering and the box width are two separate choices.
    auto* numbering = new QButtonGroup(this);
    numbering->addButton(m_numbers);
    numbering->addButton(m_letters);
    form->addRow(m_numbers);
    form->addRow(m_letters);
    m_left = new QLineEdit(QStringLiteral("A"));
    m_left->setObjectName(QStringLiteral("edtLeft"));
    m_left->setMaxLength(2);
    m_right = new QLineEdit(QStringLiteral("B"));
    m_right->setObjectName(QStringLiteral("edtRight"));
    m_right->setMaxLength(2);
    form->addRow(QStringLiteral("左侧代码"), m_left);
    form->addRow(QStringLiteral("右侧代码"), m_right);
    m_layers = spin("seLayers", 1, 99, 6);
    form->addRow(line(QStringLiteral("此密集架有"), m_layers, QStringLiteral("层")));
    m_cells = spin("seCells", 1, 99, 8);
    form->addRow(line(QStringLiteral("此密集架每层有"), m_cells, QStringLiteral("阁")));
    m_fixed = new QRadioButton(QStringLiteral("盒宽度固定"));
    m_fixed->setObjectName(QStringLiteral("rbFixed"));
    m_loose = new QRadioButton(QStringLiteral("盒宽度不固定"));
    m_loose->setObjectName(QStringLiteral("rbLoose"));
    m_loose->setChecked(true);
    // The form makes all four radio buttons siblings, and siblings exclude each other unless
    // grouped: choosing rbFixed would otherwise uncheck rbNumbers.
    auto* boxKind = new QButtonGroup(this);
    boxKind->addButton(m_fixed);
    boxKind->addButton(m_loose);
    form->addRow(m_fixed);
    form->addRow(m_loose);
    m_boxes = spin("seBoxes", 1, 999, 10);
    form->addRow(line(QStringLiteral("此密集架每阁可装"), m_boxes, QStringLiteral("盒")));
    m_cellWidth = spin("seCellWidth", 1, 9999, 50);
    form->addRow(line(QStringLiteral("此密集架每阁宽度"), m_cellWidth, QStringLiteral("厘米")));
    m_boxWidth = spin("seBoxWidth", 1, 99, 5);
    form->addRow(line(QStringLiteral("每盒默认宽度"), m_boxWidth, QStringLiteral("厘米")));
    // Side codes matter only for the numbering with letters, and a cell is measured either in
    // boxes or in centimetres. At the start, with rbNumbers and rbLoose chosen, both codes and the
    // box count are disabled and the cell width is enabled.
    auto enable = [this] {
        m_left->setEnabled(m_letters->isChecked());
        m_right->setEnabled(m_letters->isChecked());
        m_boxes->setEnabled(m_fixed->isChecked());
        m_cellWidth->setEnabled(!m_fixed->isChecked());
    };
    // One button of each pair is enough, because in an exclusive group choosing the other one
    // toggles this one too.
    connect(m_letters, &QRadioButton::toggled, this, enable);
    connect(m_fixed, &QRadioButton::toggled, this, enable);
    enable();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrm_NewKufang::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QString TFrm_NewKufang::typeName() const { return m_type->currentText(); }

// With no type chosen the index is -1, for which QList::value returns false instead of failing.
bool TFrm_NewKufang::typeHasVol() const { return m_hasVol.value(m_type->currentIndex()); }

// Copies every field, also the disabled ones, so fixedBox and bhfs tell the reader of the values
// which of them apply.
void TFrm_NewKufang::collect()
{
    NewStoreroom& n = m_values;
    n.title = m_name->text();
    n.code = m_code->text();
    // -1 stands for no chosen type; the combo box index itself is never stored, only the code
    // belonging to it.
    n.libCode = m_type->currentIndex() < 0 ? -1 : m_codes.value(m_type->currentIndex());
    n.rows = m_rows->value();
    n.bhfs = m_letters->isChecked() ? 1 : 0;
    n.left = m_left->text();
    n.right = m_right->text();
    n.layers = m_layers->value();
    n.cells = m_cells->value();
    n.fixedBox = m_fixed->isChecked();
    n.boxesPerCell = m_boxes->value();
    n.cellWidth = m_cellWidth->value();
    n.boxWidth = m_boxWidth->value();
}

// The values are collected afresh on each attempt, and a problem leaves the dialog open with the
// input kept.
void TFrm_NewKufang::confirm()
{
    collect();
    const QString problem = CheckNewStoreroom(m_values);
    if (!problem.isEmpty()) {
        MsgInfo(m_s.prompter, problem);
        return;
    }
    // A type whose table has no location field only brings a message; the dialog is accepted all
    // the same. Whether the type has volumes decides which table is looked at.
    if (LocationFieldOf(m_s, ArchiveTableOf(m_values.libCode, typeHasVol())).isEmpty())
        MsgInfo(m_s.prompter, MissingLocationMessage(typeName(), typeHasVol()));
    accept();
}

Tfrm_Kfsz::Tfrm_Kfsz(Session& s, ModuleHost* host, QWidget* parent) : QWidget(parent), m_s(s), m_host(host)
{
    setObjectName(QStringLiteral("Tfrm_Kfsz"));
    setWindowTitle(QStringLiteral("库房设置"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));
    m_new = m_bar->addAction(QStringLiteral("新建库房(&A)"));
    m_new->setObjectName(QStringLiteral("actNew"));
    m_delete = m_bar->addAction(QStringLiteral("删除库房(&D)"));
    m_delete->setObjectName(QStringLiteral("actDelete"));
    // Deleting is enabled by chooseEntry, and only while a storeroom entry is current.
    m_delete->setEnabled(false);
    m_exit = m_bar->addAction(QStringLiteral("退出"));
    m_exit->setObjectName(QStringLiteral("actExit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    auto* split = new QSplitter(this);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    split->addWidget(m_tree);
    auto* right = new QSplitter(Qt::Vertical);
    m_grid = new QTableWidget(0, 2);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("显示内容")});
    m_grid->setAlternatingRowColors(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(m_grid);
    m_draw = new SideOverview;
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_draw);
    scroll->setWidgetResizable(true);
    right->addWidget(scroll);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    connect(m_new, &QAction::triggered, this, &Tfrm_Kfsz::newStoreroom);
    connect(m_delete, &QAction::triggered, this, &Tfrm_Kfsz::deleteStoreroom);
    connect(m_exit, &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &Tfrm_Kfsz::chooseEntry);
    // Choosing a column selects the grid row, and the grid's current cell in turn sets the
    // drawing's column, so both show the same side whichever was clicked.
    connect(m_draw, &SideOverview::columnChosen, this, [this](int c) { m_grid->selectRow(c); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { m_draw->setCurrent(row); });
    connect(m_draw, &SideOverview::columnOpened, this, [this](int c) {
        // Enter or a double-click opens the side for editing, the code first.
        m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // The cell is made current before the edit starts, so the drawing already marks the side
        // being edited.
        m_grid->setCurrentCell(c, 0);
        m_grid->editItem(m_grid->item(c, 0));
    });
    // The grid starts without edit triggers, so a single click or a key press cannot change a side
    // by accident. The first double click turns them on, and they stay on until chooseEntry runs
    // again.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        m_grid->editItem(m_grid->item(r, c));
    });
    connect(m_grid, &QTableWidget::cellChanged, this, &Tfrm_Kfsz::sideEdited);
    // Loaded last, when the widgets and connections that chooseEntry relies on exist.
    LoadStoreroomTree(*m_tree, s);
}

void Tfrm_Kfsz::chooseEntry()
{
    TKuFangNodeData room;
    // room is filled only for a storeroom entry; for others the grid and the drawing are emptied.
    const bool isRoom = RoomOf(m_tree->currentItem(), room);
    m_delete->setEnabled(isRoom);
    const QList<Side> sides = isRoom ? ReadSides(m_s, room.did) : QList<Side>{};
    // Each setItem emits cellChanged, and without the flag sideEdited would write the rows just
    // read back to the database.
    m_filling = true;
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setRowCount(int(sides.size()));
    for (int i = 0; i < sides.size(); ++i) {
        auto* code = new QTableWidgetItem(sides[i].code);
        // The side's did travels with the code cell as hidden data, and sideEdited reads it there
        // to know which side to update.
        code->setData(Qt::UserRole, sides[i].did);
        m_grid->setItem(i, 0, code);
        m_grid->setItem(i, 1, new QTableWidgetItem(sides[i].title));
    }
    m_filling = false;
    m_draw->setSides(sides);
}

void Tfrm_Kfsz::sideEdited(int row, int)
{
    // A side is saved whole, so both cells must exist. The column does not matter, as code and
    // title are written together.
    if (m_filling || !m_grid->item(row, 0) || !m_grid->item(row, 1))
        return;
    Side side{m_grid->item(row, 0)->data(Qt::UserRole).toInt(), m_grid->item(row, 0)->text(),
              m_grid->item(row, 1)->text()};
    if (!UpdateSide(m_s, side)) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    // The drawing gets a changed copy of its list instead of a new read from the database. The
    // current column is noted before setSides and set again after it, so the marked side is kept.
    QList<Side> sides = m_draw->sides();
    if (row < sides.size())
        sides[row] = side;
    const int current = m_draw->current();
    m_draw->setSides(sides);
    m_draw->setCurrent(current);
}

void Tfrm_Kfsz::newStoreroom()
{
    const AppState& state = StateOf(m_s);
    QString qzh = state.CurrentUser.QZH;
    // A root user types the fonds number for the new storeroom, while others get the one of their
    // account. Cancelling ends quietly; a blank entry, such as three spaces, is trimmed to nothing
    // and gets the message below.
    if (state.IsRootUser()) {
        const std::optional<QString> typed = m_s.prompter.input(QStringLiteral("请输入全宗号！"), QStringLiteral("全宗号"), {});
        if (!typed)
            return;
        qzh = typed->trimmed();
    }
    if (qzh.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("您没有全宗权限请与管理员联系"));
        return;
    }
    TFrm_NewKufang dialog(m_s, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TKuFangNodeData room = CreateStoreroom(m_s, dialog.values(), qzh);
    // A did of 0 or less means the storeroom was not created, so no entry is added to the tree.
    if (room.did <= 0) {
        MsgWarn(m_s.prompter, QStringLiteral("添加对应表的数据出错。"));
        return;
    }
    // Making the new entry current runs chooseEntry, which shows its sides.
    m_tree->setCurrentItem(AddStoreroomEntry(*m_tree, room));
}

void Tfrm_Kfsz::deleteStoreroom()
{
    QTreeWidgetItem* entry = m_tree->currentItem();
    TKuFangNodeData room;
    if (!RoomOf(entry, room))
        return;
    // The question names the side effect: the location field of the archives kept in this
    // storeroom is cleared as well.
    if (!MsgAsk(m_s.prompter, QStringLiteral("删除库房将清空此库房内所有档案的“库房位置”字段，确定要继续吗?")))
        return;
    if (!DeleteStoreroom(m_s, room)) {
        MsgWarn(m_s.prompter, QStringLiteral("删除对应表的数据出错。"));
        return;
    }
    // The parent is fetched first, since the entry cannot be asked once deleted. Deleting an item
    // also takes it out of the tree, so a parent that had one storeroom now has 0 children and
    // goes too, while one that had two stays.
    QTreeWidgetItem* name = entry->parent();
    delete entry;
    if (name && name->childCount() == 0)
        delete name;
    // Called directly, so that grid, drawing and delete action match whatever entry is current
    // now, or none.
    chooseEntry();
}

}  // namespace pelor::storeroom
