// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmZhgl.h"

#include "archive/forms/infolib/TFrm_WSChart.h"
#include "archive/forms/infolib/TFrm_xxkgl.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/GridModel.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleHost.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaType>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor::infolib {

namespace {
// Shows the information libraries under their categories and the chosen library's rows in a grid,
// with a second view for climate readings. A selection runs chosen(), which sets m_lib and
// m_hasLib, enables the actions and loads the rows through loadSource(); the slots then rely on
// those two members instead of asking the tree. The climate view has no member of its own: the
// checked state of actClimate is the mode, and the cell colouring, beforePost() and addRow() all
// consult it. m_range, the normal range of the chosen climate library, serves both the colouring
// and the check before a post.
constexpr int kLibRole = Qt::UserRole + 2;
}

TFrmZhgl::TFrmZhgl(Session& s, ModuleHost* host, FileChoice* files, QWidget* parent)
    : QWidget(parent), m_s(s), m_host(host), m_files(files)
{
    setObjectName(QStringLiteral("TFrmZhgl"));
    setWindowTitle(QStringLiteral("综合管理"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ActionToolBar1"));
    auto add = [this](const char* name, const QString& text) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add("actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
    });
    connect(add("actAdd", QStringLiteral("添加")), &QAction::triggered, this, &TFrmZhgl::addRow);
    connect(add("actDelete", QStringLiteral("删除")), &QAction::triggered, this, &TFrmZhgl::deleteRows);
    connect(add("actSearch", QStringLiteral("检索")), &QAction::triggered, this, &TFrmZhgl::search);
    connect(add("actFields", QStringLiteral("显示字段")), &QAction::triggered, this, [this] { m_grid->ShowPersonalSettings(); });
    connect(add("actPrint", QStringLiteral("打印")), &QAction::triggered, this, &TFrmZhgl::print);
    QAction* climate = add("actClimate", QStringLiteral("温湿度管理"));
    climate->setCheckable(true);
    connect(climate, &QAction::toggled, this, &TFrmZhgl::setClimateMode);
    connect(add("actChart", QStringLiteral("温湿度图")), &QAction::triggered, this, [this] {
        if (m_hasLib)
            ShowClimateChart(m_s, m_lib.table, m_files, this);
    });
    QAction* info = new QAction(QStringLiteral("说明"), this);
    info->setObjectName(QStringLiteral("actInfo"));
    connect(info, &QAction::triggered, this, &TFrmZhgl::showInfo);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tree->addAction(climate);
    m_tree->addAction(action("actChart"));
    m_tree->addAction(info);
    m_grid = new TROVGrid(s);
    m_grid->setObjectName(QStringLiteral("ROVGrid1"));
    ArchiveGrid& g = m_grid->logic();
    g.SetCon(&s.db());
    g.Auser = StateOf(s).CurrentUser.UserCode;
    g.Aqzh = StateOf(s).CurrentUser.QZH;
    g.attr = 0;
    g.ShowOnOpen = true;
    g.Ondbbeforepost = [this](ArchiveGrid&) { beforePost(); };
    // Readings outside the range are drawn red.
    m_grid->cellTextColor = [this](int, int column) {
        if (!action("actClimate")->isChecked())
            return QColor();
        // The dataset's own name of the column (the title may carry the sort arrow).
        const QString name = m_grid->logic().Adq().columnName(column);
        const bool wd = name == QStringLiteral("温度"), sd = name == QStringLiteral("湿度");
        if (!wd && !sd)
            return QColor();
        const QVariant v = m_grid->logic().Adq().value(name);
        return OutOfRange(v, wd ? m_range.wdMin : m_range.sdMin, wd ? m_range.wdMax : m_range.sdMax) ? QColor(Qt::red)
                                                                                                      : QColor();
    };
    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_grid);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);
    for (const QString& c : kCategories)
        new QTreeWidgetItem(m_tree, QStringList{c});
    // When the library table cannot be ensured, the category nodes stay in the tree without
    // children.
    if (EnsureInfoLibraryTable(s))
        for (int i = 0; i < kCategories.size(); ++i)
            for (const InfoLibrary& lib : LoadInfoLibraries(s, kCategories[i])) {
                auto* node = new QTreeWidgetItem(m_tree->topLevelItem(i), QStringList{lib.name});
                // The node text holds the library name and the parent's text its category; these
                // three roles hold table, remark and wsd. chosen() rebuilds the InfoLibrary from
                // exactly these places, so both must change together.
                node->setData(0, kLibRole, lib.table);
                node->setData(0, kLibRole + 1, lib.remark);
                node->setData(0, kLibRole + 2, lib.wsd);
            }
    // Connected only after the tree is filled, so that building nodes cannot start a load. The
    // direct call then sets the actions for a tree with nothing selected.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TFrmZhgl::chosen);
    chosen();
}

// Searches the whole form and not just the toolbar, because actInfo is a child of the form and
// appears only in the tree's menu. An unknown name gives null, which the callers here do not
// expect.
QAction* TFrmZhgl::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void TFrmZhgl::loadSource(const GridSource& source)
{
    ArchiveGrid& g = m_grid->logic();
    // Closing comes before the test, so a source that is not ok leaves an empty grid and not the
    // rows of the previous library.
    g.CloseData();
    if (!source.ok)
        return;
    g.SetTbname(source.table);
    g.Alimit = source.limit;
    g.Awhere = source.where;
    // A source without date order clears the string, so the RQ order of an earlier source does not
    // carry over to a table that may lack that column.
    g.TempOrderStr = source.byDateDescending ? QStringLiteral("RQ DESC") : QString();
    g.LoadData();
}

void TFrmZhgl::chosen()
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    // Only library nodes have a parent. A category node, or no selection at all, counts as no
    // library.
    m_hasLib = node && node->parent();
    // Unchecking would otherwise emit toggled and run setClimateMode(), which would load m_lib
    // while it still describes the previously chosen library.
    QSignalBlocker block(action("actClimate"));
    action("actClimate")->setChecked(false);
    if (m_hasLib)
        m_lib = InfoLibrary{node->text(0), node->data(0, kLibRole).toString(), node->data(0, kLibRole + 1).toString(),
                            node->data(0, kLibRole + 2).toInt(), node->parent()->text(0)};
    for (const char* name : {"actAdd", "actDelete", "actSearch", "actFields", "actPrint"})
        action(name)->setEnabled(m_hasLib);
    action("actClimate")->setEnabled(m_hasLib && m_lib.wsd == 1);
    action("actChart")->setEnabled(m_hasLib && m_lib.wsd == 1);
    action("actInfo")->setEnabled(m_hasLib);
    if (!m_hasLib) {
        m_grid->logic().CloseData();
        return;
    }
    loadSource(LibrarySource(m_s, m_lib.table));
    // The range may be read after the rows are loaded, since the colouring ignores it until
    // actClimate is checked, and that was just unchecked.
    if (m_lib.wsd == 1)
        m_range = ChooseRange(m_s, m_lib.table);
}

// Runs when actClimate is toggled and only exchanges the grid's source. Calling it directly would
// show the readings without the red colouring and without the work of beforePost(), as both look
// at the action.
void TFrmZhgl::setClimateMode(bool on)
{
    if (!m_hasLib) {
        m_grid->logic().CloseData();
        return;
    }
    // Leaving the readings shows the library's rows without their fonds condition until the
    // library is chosen again.
    GridSource own;
    own.table = m_lib.table;
    own.ok = true;
    loadSource(on ? ClimateSource(m_s, m_lib.table) : own);
}

// Ties a climate reading to its library by writing the library's table name into the row before it
// is posted. The messages about readings outside the range only inform: nothing here holds back
// the post.
void TFrmZhgl::beforePost()
{
    if (!action("actClimate")->isChecked())
        return;
    GridDataSet& q = m_grid->logic().Adq();
    // The column is hidden from the grid and keeps its field name.
    q.setValue(q.hasColumn(QStringLiteral("TBNAME")) ? QStringLiteral("TBNAME") : QStringLiteral("库房编号"), m_lib.table);
    for (const QString& message : CheckReading(m_range, q.value(QStringLiteral("温度")), q.value(QStringLiteral("湿度"))))
        MsgInfo(m_s.prompter, message);
}

void TFrmZhgl::addRow()
{
    if (!m_hasLib)
        return;
    GridDataSet& q = m_grid->logic().Adq();
    if (!q.append())
        return;
    // A library's columns can be edited in the manager form, so both columns are tested before
    // they are filled. The date is preset only for readings, the fonds number in either view.
    if (action("actClimate")->isChecked() && q.hasColumn(QStringLiteral("日期")))
        q.setValue(QStringLiteral("日期"), m_s.clock.now());
    if (q.hasColumn(QStringLiteral("全宗号")))
        q.setValue(QStringLiteral("全宗号"), StateOf(m_s).CurrentUser.QZH);
}

void TFrmZhgl::deleteRows()
{
    ArchiveGrid& g = m_grid->logic();
    // The question comes last in the condition, so it is not asked when there is no library or no
    // marked row.
    if (!m_hasLib || g.MarkedCount() == 0 || !MsgAsk(m_s.prompter, QStringLiteral("确认要删除所选择的数据吗?")))
        return;
    // The keys are collected first and deleted in one call, so the walk over the marks is finished
    // before any row disappears. The table is the one the grid has loaded, which follows the
    // source of the current view.
    QList<qint64> keys;
    g.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys << key;
        return true;
    });
    if (!DeleteRows(m_s, g.Tbname(), keys)) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return;
    }
    g.RefreshData();
}

void TFrmZhgl::search()
{
    ArchiveGrid& g = m_grid->logic();
    if (!m_hasLib || !g.Adq().isOpen())
        return;
    QString condition;
    QString scope = QStringLiteral("Current");
    if (!ShowSearchDialog(m_s, g.Tbname(), condition, scope, nullptr, this))
        return;
    // The result replaces the grid's condition, so a later search starts from this one. Choosing
    // the library again or toggling the climate view resets it, because loadSource() assigns
    // Awhere anew.
    g.Awhere = SearchWhere(g.Awhere, condition, scope);
    g.LoadData();
}

void TFrmZhgl::print()
{
    ArchiveGrid& g = m_grid->logic();
    if (!m_hasLib || !g.Adq().isOpen())
        return;
    ShowCommonPrint(m_s, g.Tbname(), g, QStringLiteral("0"), true, this);
}

void TFrmZhgl::showInfo()
{
    if (!m_hasLib)
        return;
    TFrm_xxkxx d(m_s, this);
    d.nameEdit()->setText(m_lib.name);
    d.categoryBox()->setCurrentIndex(int(kCategories.indexOf(m_lib.category)));
    d.remarkMemo()->setPlainText(m_lib.remark);
    // This also makes the dialog's OK button accept without checking the input. Nothing is read
    // back after exec(), so the library stays as it is.
    d.setReadOnly();
    d.exec();
}

}  // namespace pelor::infolib
