// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_search.h"

#include "TFrm_CombQuery.h"
#include "Tf_FlbQuery.h"

#include "controls/conditions/ConditionFields.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/forms/WindowRoutines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Offers direct rows, combined conditions and special statements on three pages, all run by one
// search object. ShowSearchDialog sets table and scope, and showing the dialog opens the search
// and fills the views. The direct grid is a copy of the search object's rows, so gridToRows runs
// before a query or history step and rowsToGrid after the rows change. The combined page shares
// its builder with the search object, so there only the view needs refreshing.
const QString kGridHint = QStringLiteral(
    "关键字用半角\",\"号分隔表示或者关系,用空格分隔表示并且的关系|输入半角\",\"号表示或者关系,用空格分隔表示并且的关系");
const QString kClassCode = QStringLiteral("分类号");
constexpr int kRowHeight = 19;

// Makes a hidden box outside any layout, so PlaceEditorOverCell is free to set its geometry. The
// parent owns it.
QComboBox* floatingBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

}  // namespace

Tfrm_search::Tfrm_search(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_search(session)
{
    setObjectName(QStringLiteral("frm_search"));
    setWindowTitle(QStringLiteral("查询"));
    resize(800, 460);

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("tlb1"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {{"btn1", "首个查询", "第一条查询"}, {"btn2", "上一查询", "上一次查询"},
                   {"btn3", "下一查询", "下一次查询"}, {"btn4", "末个查询", "最后一次查询"},
                   {"btn5", "清空", "清空"},           {"btn6", "查询", "查询"},
                   {"btn7", "列出所有", "退出"},       {"ToolButton2", "退出", "全部数据"}};
    for (const auto& b : buttons) {
        auto* t = new QToolButton(m_bar);
        t->setObjectName(QString::fromLatin1(b.name));
        t->setText(QString::fromUtf8(b.caption));
        t->setToolTip(QString::fromUtf8(b.hint));
        m_bar->addWidget(t);
    }
    m_bar->addSeparator();
    m_all = new QRadioButton(QStringLiteral("整个库中检索"), m_bar);
    m_all->setObjectName(QStringLiteral("rbALL"));
    m_all->setChecked(true);
    m_current = new QRadioButton(QStringLiteral("当前结果中检索"), m_bar);
    m_current->setObjectName(QStringLiteral("rbCurrent"));
    m_bar->addWidget(m_all);
    m_bar->addWidget(m_current);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc1"));
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { width: 150px; }"));

    m_ts1 = new QWidget;
    m_ts1->setObjectName(QStringLiteral("ts1"));
    m_grid = new QTableWidget(0, 3, m_ts1);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->setColumnWidth(0, 158);
    m_grid->setColumnWidth(1, 80);
    m_grid->setColumnWidth(2, 253);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setToolTip(kGridHint);
    auto* ts1Layout = new QVBoxLayout(m_ts1);
    ts1Layout->addWidget(m_grid);
    m_cbb1 = floatingBox(m_ts1, "cbb1");
    m_cbb1->addItems(DirectOperators());
    m_classify = floatingBox(m_ts1, "cmbClassify");
    m_pages->addTab(m_ts1, QStringLiteral("直接检索"));

    auto* ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    m_pnl1 = new QWidget(ts2);
    m_pnl1->setObjectName(QStringLiteral("pnl1"));
    auto* ts2Layout = new QVBoxLayout(ts2);
    ts2Layout->setContentsMargins(0, 0, 0, 0);
    ts2Layout->addWidget(m_pnl1);
    m_comb = new TFrm_CombQuery(session, m_pnl1);
    // Makes the form a plain child inside pnl1 instead of a window of its own. Changing the flags
    // can hide a widget, so SetContext calls show on it later.
    m_comb->setWindowFlags(Qt::Widget);
    // The toolbar of this dialog takes over these three actions.
    m_comb->queryButton()->hide();
    m_comb->listAllButton()->hide();
    m_comb->cancelButton()->hide();
    auto* pnlLayout = new QVBoxLayout(m_pnl1);
    pnlLayout->setContentsMargins(0, 0, 0, 0);
    pnlLayout->addWidget(m_comb);
    m_pages->addTab(ts2, QStringLiteral("组合检索"));

    auto* ts3 = new QWidget;
    ts3->setObjectName(QStringLiteral("ts3"));
    m_lv1 = new QTreeWidget(ts3);
    m_lv1->setObjectName(QStringLiteral("lv1"));
    m_lv1->setRootIsDecorated(false);
    m_lv1->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("说明"), QString()});
    m_lv1->setColumnWidth(0, 250);
    m_lv1->setColumnWidth(1, 300);
    // The hidden third column carries the statement of the special query.
    m_lv1->setColumnHidden(2, true);
    auto* ts3Layout = new QVBoxLayout(ts3);
    ts3Layout->addWidget(m_lv1);
    m_pages->addTab(ts3, QStringLiteral("特殊检索"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_pages, 1);

    // Buttons are found by object name, so the names here must match the table above; a name that
    // is not found gives null.
    connect(toolButton("btn1"), &QToolButton::clicked, this, [this] { HistoryClick(HistoryButton::First); });
    connect(toolButton("btn2"), &QToolButton::clicked, this, [this] { HistoryClick(HistoryButton::Prior); });
    connect(toolButton("btn3"), &QToolButton::clicked, this, [this] { HistoryClick(HistoryButton::Next); });
    connect(toolButton("btn4"), &QToolButton::clicked, this, [this] { HistoryClick(HistoryButton::Last); });
    connect(toolButton("btn5"), &QToolButton::clicked, this, &Tfrm_search::ClearClick);
    connect(toolButton("btn6"), &QToolButton::clicked, this, &Tfrm_search::QueryClick);
    connect(toolButton("btn7"), &QToolButton::clicked, this, &Tfrm_search::ListAllClick);
    connect(toolButton("ToolButton2"), &QToolButton::clicked, this, &Tfrm_search::ListAllClick);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { CellSelected(row, column); });
    // currentCellChanged is silent when the cell is already current. A double click therefore
    // offers the code picker again, from any column of the classification row.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (m_grid->item(row, 0) && m_grid->item(row, 0)->text() == kClassCode)
            CellSelected(row, 2);
    });
    // The floating boxes belong to the page, not to the grid's viewport, so they do not move with
    // the cells. Scrolling or resizing a column hides them instead.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Tfrm_search::hideEditors);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &Tfrm_search::hideEditors);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &Tfrm_search::hideEditors);
    connect(m_cbb1, &QComboBox::activated, this, [this] { editorChosen(m_cbb1); });
    connect(m_classify, &QComboBox::activated, this, [this] { editorChosen(m_classify); });
}

Tfrm_search::~Tfrm_search() = default;

QToolButton* Tfrm_search::toolButton(const char* name) const
{
    return m_bar->findChild<QToolButton*>(QString::fromLatin1(name));
}

// Must run before the dialog is shown, because showEvent opens the search for this table. The
// source list is copied into a member, so the pointer handed on stays valid after the caller's
// list is gone. A null source is passed on as null.
void Tfrm_search::SetContext(const QString& table, const QList<SearchSourceField>* source)
{
    m_search.TableName = table;
    m_hasSource = source != nullptr;
    if (source)
        m_source = *source;
    m_search.setSource(m_hasSource ? &m_source : nullptr);
    m_search.setCombinedBuilder(&m_comb->builder());
    m_comb->SetContext(table, QStringLiteral(" 1=1 "), true);
    m_comb->show();
    m_pages->setCurrentIndex(m_search.StartPage());
}

void Tfrm_search::ApplyScope(const QString& scope)
{
    // "None" locks both buttons but leaves the choice as it is. With the constructor's default,
    // Scope then answers "All". A text that matches none of the three changes nothing.
    if (scope == QLatin1String("None")) {
        m_all->setEnabled(false);
        m_current->setEnabled(false);
    } else if (scope == QLatin1String("All")) {
        m_all->setChecked(true);
    } else if (scope == QLatin1String("Current")) {
        m_current->setChecked(true);
    }
}

QString Tfrm_search::Scope() const { return m_all->isChecked() ? QStringLiteral("All") : QStringLiteral("Current"); }

void Tfrm_search::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Reopening the search then would discard what was typed.
    if (event->spontaneous())
        return;
    ApplyFormSkin(true, this);
    setResult(QDialog::Rejected);
    m_lv1->clear();
    if (!m_search.Open()) {
        // exec enters its event loop only after show has returned, so a direct reject here would
        // come too early to end it. The zero timer fires once the loop is running.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The list keeps the order of specialQueries, so a row's index can be passed to Query.
    for (const SpecialQuery& q : m_search.specialQueries())
        m_lv1->addTopLevelItem(new QTreeWidgetItem({q.name, q.note, q.statement}));
    rowsToGrid();
}

// With no current tab the index is -1 and is raised to 0. The number is cast straight to
// SearchPage, so the order of the tabs must not change on its own.
SearchPage Tfrm_search::page() const { return SearchPage(qBound(0, m_pages->currentIndex(), 2)); }

void Tfrm_search::rowsToGrid()
{
    hideEditors();
    // Rebuilding the rows can move the current cell, and CellSelected would then open a drop-down
    // or the code picker unasked.
    const QSignalBlocker block(m_grid);
    const QList<DirectRow>& rows = m_search.rows();
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* name = new QTableWidgetItem(rows.at(i).caption);
        // The caption can be neither selected nor edited. The operator below can be selected but
        // not typed over, so it changes through cbb1, while the value keeps the default flags and
        // takes free text.
        name->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(i, 0, name);
        auto* op = new QTableWidgetItem(rows.at(i).op);
        op->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(i, 1, op);
        m_grid->setItem(i, 2, new QTableWidgetItem(rows.at(i).value));
    }
}

void Tfrm_search::gridToRows()
{
    QList<DirectRow>& rows = m_search.rows();
    // Copies operator and value back by row number; captions never change in the grid. A missing
    // cell counts as empty text.
    for (int i = 0; i < rows.size() && i < m_grid->rowCount(); ++i) {
        rows[i].op = m_grid->item(i, 1) ? m_grid->item(i, 1)->text() : QString();
        rows[i].value = m_grid->item(i, 2) ? m_grid->item(i, 2)->text() : QString();
    }
}

void Tfrm_search::QueryClick()
{
    // -1 stands for no special query selected. It is worked out for every page and handed over
    // along with the page.
    const int special = m_lv1->currentItem() ? m_lv1->indexOfTopLevelItem(m_lv1->currentItem()) : -1;
    if (page() == SearchPage::Direct)
        gridToRows();
    // A query that returns false leaves the dialog open, with the input still in place.
    if (m_search.Query(page(), special))
        accept();
}

void Tfrm_search::ClearClick()
{
    m_search.Clear(page());
    // The special page has no input of its own here, so nothing is redrawn for it.
    if (page() == SearchPage::Direct) {
        rowsToGrid();
    } else if (page() == SearchPage::Combined) {
        combinedToView();
    }
}

void Tfrm_search::ListAllClick()
{
    m_search.ListAll();
    accept();
}

void Tfrm_search::HistoryClick(HistoryButton button)
{
    // Saves the typed text first, so that Browse works from what the user sees and not from older
    // rows.
    if (page() == SearchPage::Direct)
        gridToRows();
    // When there is no step to show, the views stay untouched.
    if (!m_search.Browse(page(), button))
        return;
    if (page() == SearchPage::Direct) {
        rowsToGrid();
    } else {
        combinedToView();
    }
}

void Tfrm_search::combinedToView()
{
    // The three input fields are emptied, since they hold a condition still being composed; the
    // list is rebuilt from the builder's rows.
    m_comb->fieldList()->setCurrentIndex(-1);
    m_comb->operatorList()->clear();
    m_comb->valueEdit()->clear();
    QListWidget* list = m_comb->conditionList();
    list->clear();
    list->addItems(m_comb->builder().rows());
    // Comes after addItems, because an empty list has no row to select.
    list->setCurrentRow(m_comb->builder().selected());
    m_comb->FitConditionList();
}

void Tfrm_search::hideEditors()
{
    m_cbb1->hide();
    m_classify->hide();
}

void Tfrm_search::PlaceEditorOverCell(QWidget* editor, int row, int column)
{
    // visualRect answers in viewport coordinates, but the boxes are children of the page, so the
    // corner is mapped. Column 2 starts at 158 + 80 = 238; with a viewport offset of 12 the box is
    // placed at 250.
    QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
    cell.moveTopLeft(m_grid->viewport()->mapTo(m_ts1, cell.topLeft()));
    // visualRect leaves out the grid line, so an 80 pixel column gives 79; the extra pixel covers
    // the line as well.
    cell.setWidth(cell.width() + 1);
    cell.setHeight(cell.height() + 1);
    editor->setGeometry(cell);
    editor->raise();
}

// Decides how the selected cell is edited: the operator column gets a drop-down, a classification
// code its picker, and another value a list if the field has code values. Column 0 gets nothing.
void Tfrm_search::CellSelected(int row, int column)
{
    hideEditors();
    m_editRow = row;
    m_editColumn = column;
    // The signal carries row -1 when the grid loses its current cell.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    if (column == 1) {
        PlaceEditorOverCell(m_cbb1, row, column);
        {
            const QSignalBlocker block(m_cbb1);
            m_cbb1->setCurrentIndex(m_cbb1->findText(m_grid->item(row, 1)->text()));
        }
        m_cbb1->show();
        m_cbb1->showPopup();
    } else if (column == 2) {
        // The row is recognised by its caption, so this depends on the field being titled exactly
        // "分类号".
        if (m_grid->item(row, 0)->text() == kClassCode) {
            m_grid->item(row, 2)->setText(PickClassificationCode());
            return;
        }
        const QStringList values = CodeValuesOfField(row);
        // A field without code values keeps ordinary typing in the cell.
        if (values.isEmpty())
            return;
        {
            const QSignalBlocker block(m_classify);
            m_classify->clear();
            m_classify->addItems(values);
            // A value that is not in the list gives -1, and the box opens with nothing chosen.
            m_classify->setCurrentIndex(m_classify->findText(m_grid->item(row, 2)->text()));
        }
        PlaceEditorOverCell(m_classify, row, column);
        m_classify->show();
    }
}

void Tfrm_search::editorChosen(QComboBox* box)
{
    // The grid may have been refilled since the box was placed, so the stored row is checked
    // again. Column 0 holds the caption and is never written.
    if (m_editRow < 0 || m_editRow >= m_grid->rowCount() || m_editColumn < 1)
        return;
    m_grid->item(m_editRow, m_editColumn)->setText(box->currentText());
    box->hide();
}

QString Tfrm_search::PickClassificationCode()
{
    QString code;
    // A table without a library code yields an empty text, and no picker is opened.
    if (!LibCodeOfTableName(m_search.TableName, code) || code.isEmpty())
        return {};
    Tf_FlbQuery picker(m_session, this);
    // Set before exec, so the picker knows its library when it is shown.
    picker.LibCode = code;
    return picker.exec() == QDialog::Accepted ? picker.ChosenCode : QString();
}

QStringList Tfrm_search::CodeValuesOfField(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return {};
    // The lookup goes by the caption shown in column 0, not by a database field name.
    return CodeValuesOf(m_session, m_search.TableName, m_grid->item(row, 0)->text());
}

bool ShowSearchDialog(Session& session, const QString& table, QString& condition, QString& scope,
                      const QList<SearchSourceField>* source, QWidget* parent)
{
    const QString name = TrimLow(table);
    // Ends before a dialog is made, with condition and scope as the caller passed them.
    if (name.isEmpty()) {
        MsgInfo(session.prompter, QStringLiteral("请先选择档案类型"));
        return false;
    }
    Tfrm_search form(session, parent);
    form.SetContext(name, source);
    form.ApplyScope(scope);
    const bool ok = form.exec() == QDialog::Accepted;
    // Scope and condition are written after a cancel too, so the caller must go by the returned
    // value before using them.
    scope = form.Scope();
    condition = form.search().Condition;
    return ok;
}

}  // namespace pelor
