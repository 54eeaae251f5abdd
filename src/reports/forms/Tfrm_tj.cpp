// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrm_tj.h"

#include "controls/forms/TROVGrid.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/TActionToolBar.h"
#include "core/forms/Tf_process.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/Prompter.h"
#include "platform/forms/QtFileChoice.h"
#include "reports/forms/Tfrm_TjProject.h"
#include "reports/forms/Tfrmtjtsz.h"
#include "reports/statistics/Workload.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs a grouped count over a chosen table and shows it as a grid with a chart, the rows behind
// it, and a cube that can be pivoted. StartStatistics() lets the user choose a statement, keeps it
// in m_st and opens m_result, from which the chart and the export are made. The raw rows page
// reads the same m_st when it is opened. The cube is a separate path: ExtractData() copies data
// into a local file, and CountCube() loads the model from that file, so extraction comes first.
// The window can be docked in the host or stand alone.
constexpr int kResultPage = 0;
// Both indexes follow the order in which the constructor calls page(). A tab added in front would
// shift them, and the raw rows would load on the wrong page.
constexpr int kRawPage = 1;

// The owner becomes the parent and the name the object name, because action() finds the actions by
// searching the window's children.
QAction* makeAction(QWidget* owner, const char* name, const QString& caption, const QString& category)
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setProperty("category", category);
    return a;
}

// The page needs no parent here, since addTab() hands it to the tab widget.
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* p = new QWidget;
    p->setObjectName(QLatin1String(name));
    tabs->addTab(p, caption);
    return p;
}

QChartView* chartView(const char* name, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    // The view takes ownership of the chart, so deleting the view is enough.
    auto* view = new QChartView(chart);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

Tfrm_tj::Tfrm_tj(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_cubeDb(std::make_unique<Database>())
{
    setObjectName(QStringLiteral("frm_tj"));
    setWindowTitle(QStringLiteral("数据统计"));
    // The default way to choose a statement. It notes that the wizard was used, so that the
    // destructor frees it in that case alone.
    m_choose = [this](StatisticsStatement& st) {
        m_usedWizard = true;
        return SelectStatScheme(m_session, st.table, st.title, st.select, st.condition, st.group, st.order);
    };

    const QString ops = QStringLiteral("操作(&O)");
    const QString charts = QStringLiteral("统计图(&P)");
    QAction* start = makeAction(this, "xzsjly", QStringLiteral("开始统计"), ops);
    QAction* chart = makeAction(this, "sctjt", QStringLiteral("生成统计图"), charts);
    QAction* settings = makeAction(this, "acttjsz", QStringLiteral("统计图设置"), charts);
    QAction* exportIt = makeAction(this, "zcsj", QStringLiteral("转出数据"), ops);
    QAction* add = makeAction(this, "zj", QStringLiteral("增加"), ops);
    QAction* insert = makeAction(this, "cr", QStringLiteral("插入"), ops);
    QAction* remove = makeAction(this, "sc", QStringLiteral("删除"), ops);
    QAction* leave = makeAction(this, "tc", QStringLiteral("退出"), ops);
    m_bar = new TActionToolBar(this);
    m_bar->setObjectName(QStringLiteral("m_wsActionToolBar"));
    m_bar->AddActions({start, chart, settings, exportIt, add, insert, remove, leave});
    // Both chart actions stay off until StartStatistics() has a result with fewer than four
    // columns.
    chart->setEnabled(false);
    settings->setEnabled(false);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // 统计: the result and its chart.
    QWidget* results = page(m_pages, "TabSheet1", QStringLiteral("统计"));
    m_label = new QLabel(QStringLiteral("统计结果："));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(&m_result);
    m_grid->verticalHeader()->hide();
    m_chart = chartView("Chart1", QStringLiteral("统计图"));
    m_chart->resize(760, 420);
    m_chartBox = new QScrollArea;
    m_chartBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_chartBox->setWidgetResizable(true);
    m_chartBox->setWidget(m_chart);
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->addWidget(m_label);
    resultLayout->addWidget(m_grid, 2);
    resultLayout->addWidget(m_chartBox, 3);

    // 原始数据: the rows behind the result.
    QWidget* raw = page(m_pages, "TabSheet2", QStringLiteral("原始数据"));
    auto* rawLayout = new QVBoxLayout(raw);
    rawLayout->addWidget(new QLabel(QStringLiteral("原始数据：")));
    m_raw = new TROVGrid(session, raw);
    m_raw->setObjectName(QStringLiteral("DBGrid2"));
    rawLayout->addWidget(m_raw, 1);

    // 数据分析: the cube.
    QWidget* analysis = page(m_pages, "TabSheet3", QStringLiteral("数据分析"));
    m_pivot = new QWidget;
    m_pivot->setObjectName(QStringLiteral("nodata"));
    // The bar starts with an empty layout, which rebuildPivotBar() fetches through layout() and
    // fills. It relies on the layout being there.
    new QHBoxLayout(m_pivot);
    m_cubeGrid = new QTableView;
    m_cubeGrid->setObjectName(QStringLiteral("DecisionGrid1"));
    m_cubeGrid->setModel(&m_cube);
    m_btn2 = new QPushButton(QStringLiteral("统计"));
    m_btn2->setObjectName(QStringLiteral("btn2"));
    m_btn3 = new QPushButton(QStringLiteral("抽取数据"));
    m_btn3->setObjectName(QStringLiteral("btn3"));
    m_rb1 = new QRadioButton(QStringLiteral("案卷"));
    m_rb1->setObjectName(QStringLiteral("rb1"));
    m_rb1->setChecked(true);
    m_rb2 = new QRadioButton(QStringLiteral("文件"));
    m_rb2->setObjectName(QStringLiteral("rb2"));
    // The level choice stays hidden: 统计 reads the volume level.
    m_rb1->hide();
    m_rb2->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_rb1);
    buttons->addWidget(m_rb2);
    buttons->addStretch(1);
    buttons->addWidget(m_btn2);
    buttons->addWidget(m_btn3);
    auto* analysisLayout = new QVBoxLayout(analysis);
    analysisLayout->addWidget(m_pivot);
    analysisLayout->addWidget(m_cubeGrid, 1);
    analysisLayout->addLayout(buttons);

    // 数据分析图: the cube's graph.
    QWidget* graph = page(m_pages, "ts1", QStringLiteral("数据分析图"));
    m_cubeGraph = chartView("DecisionGraph1", QString());
    auto* graphLayout = new QVBoxLayout(graph);
    graphLayout->addWidget(m_cubeGraph);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(start, &QAction::triggered, this, &Tfrm_tj::StartStatistics);
    connect(chart, &QAction::triggered, this, &Tfrm_tj::MakeChart);
    connect(settings, &QAction::triggered, this, &Tfrm_tj::ChartSettings);
    connect(exportIt, &QAction::triggered, this, &Tfrm_tj::ExportData);
    connect(add, &QAction::triggered, this, [this] {
        m_result.appendEmptyRow();
        m_grid->setCurrentIndex(m_result.index(m_result.rowCount() - 1, 0));
    });
    connect(insert, &QAction::triggered, this, [this] {
        // Without a current cell the row is -1, and the new row then goes to the top. With the
        // cell in row 3, the empty row becomes row 3 and the old one moves down.
        const int row = std::max(0, m_grid->currentIndex().row());
        m_result.insertEmptyRow(row);
        m_grid->setCurrentIndex(m_result.index(row, 0));
    });
    connect(remove, &QAction::triggered, this, [this] { m_result.deleteRow(m_grid->currentIndex().row()); });
    // The host closes the form only while it is the host's current module. A free-standing window
    // also has a host but is not docked there, so it deletes itself, later, because its own action
    // is still running.
    connect(leave, &QAction::triggered, this, [this] {
        emit closing();
        if (m_host && m_host->CurrentModule() == this)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
    // Opening or closing the result switches the editing actions. The direct call below sets their
    // first state, before any signal has come.
    connect(&m_result, &ResultTable::openChanged, this, &Tfrm_tj::updateEditActions);
    // The raw rows are loaded each time the page is turned to, so they follow the statement
    // counted last.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kRawPage)
            ShowRawRows();
    });
    connect(m_btn3, &QPushButton::clicked, this, &Tfrm_tj::ExtractData);
    connect(m_btn2, &QPushButton::clicked, this, &Tfrm_tj::CountCube);
    updateEditActions();
    ApplySkin(false, this, m_bar);
}

Tfrm_tj::~Tfrm_tj()
{
    // The chart may be away in the settings dialog when the window goes.
    if (m_settings)
        delete m_settings->takeChart();
    // The scheme wizard lives as long as the window that made it.
    if (m_usedWizard)
        FreeStatSchemeWizard();
    m_cubeDb->close();
}

// Presets the table for the next count. Loan mode is kept as well, because CountCube() picks its
// query by it.
void Tfrm_tj::setTableName(const QString& table)
{
    m_st.table = table;
    m_loanMode = IsLoanTable(table);
    if (m_loanMode) {
        m_rb1->hide();
        m_rb2->hide();
    }
}

// Null for an unknown name. The callers in this class use the result unchecked, so the names they
// pass must match those given in the constructor.
QAction* Tfrm_tj::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

QComboBox* Tfrm_tj::dimensionRole(int dimension) const
{
    // Gives null when the dimension is out of range, as before the first CountCube().
    return m_roles.value(dimension);
}

FileChoice& Tfrm_tj::files()
{
    // The file dialogs are made at first use and kept for later calls. A FileChoice already set is
    // used as it is.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    return *m_files;
}

void Tfrm_tj::updateEditActions()
{
    // 增加, 插入 and 删除 act on the open result only.
    const bool open = m_result.isOpen();
    for (const char* name : {"zj", "cr", "sc"})
        action(name)->setEnabled(open);
}

void Tfrm_tj::StartStatistics()
{
    // Works on a copy, so that a cancelled choice leaves the statement of the current result
    // untouched.
    StatisticsStatement st = m_st;
    if (!m_choose || !m_choose(st)) {
        m_pages->setCurrentIndex(kResultPage);
        return;
    }
    m_result.close();
    st.condition = CompleteCondition(m_session, st.table, st.condition);
    // Stored with the completed condition and before the query runs, because ShowRawRows() builds
    // its own condition from it.
    m_st = st;
    // Loan mode set by setTableName() holds through later choices, and a loan table chosen here
    // turns it on too.
    m_loanMode = m_loanMode || IsLoanTable(st.table);
    QString error;
    if (!m_result.open(m_session, StatisticsQueryText(st), &error)) {
        MsgWarn(m_session.prompter, error);
        m_pages->setCurrentIndex(kResultPage);
        return;
    }
    // Column 1 is the second one, so it needs at least two columns.
    if (m_result.columnCount() > 1)
        m_grid->setColumnWidth(1, 100);
    m_grid->viewport()->update();
    // A result of three columns is still charted. One of four gets a message instead, and both
    // chart actions are switched off.
    if (m_result.columnCount() < 4) {
        m_label->setText(QStringLiteral("统计结果:"));
        action("sctjt")->setEnabled(true);
        action("acttjsz")->setEnabled(true);
        m_chart->chart()->setTitle(st.title);
        MakeChart();
    } else {
        m_session.prompter.message(QStringLiteral("统计图"), QStringLiteral("3维以上的分组无法生成统计图"),
                                   BoxIcon::Information);
        m_label->setText(QStringLiteral("统计结果:(3维以上的分组无法生成统计图)"));
        action("sctjt")->setEnabled(false);
        action("acttjsz")->setEnabled(false);
    }
    m_pages->setCurrentIndex(kResultPage);
}

void Tfrm_tj::MakeChart()
{
    // Kept in the member, because ChartSettings() starts from the same data.
    m_chartData = BuildChartData(m_result.captions(), m_result.rows());
    if (!m_chartData) {
        // Empties the chart, so that the picture of an earlier result does not stay beside the new
        // one.
        FillChart(m_chart, ChartData{}, {});
        m_session.prompter.message(QStringLiteral("错误"), QStringLiteral("不能生成3维以上的统计图"), BoxIcon::Stop);
        return;
    }
    FillChart(m_chart, *m_chartData, InitialChartStyle(*m_chartData));
}

void Tfrm_tj::ChartSettings()
{
    // Without chart data the dialog opens on an empty set.
    const ChartData data = m_chartData.value_or(ChartData{});
    Tfrmtjtsz dialog(m_session, data, InitialChartStyle(data), this);
    // The pie is offered for results of one or two columns. A third column switches it off.
    if (m_result.columnCount() > 2)
        dialog.action("actpie")->setEnabled(false);
    if (m_files)
        dialog.setFileChoice(m_files);
    // The chart goes into the dialog's box at its own size and comes back afterwards.
    const QSize size = m_chart->size();
    // takeWidget() gives up the scroll area's ownership, so that the view can move to the dialog
    // and back.
    m_chartBox->takeWidget();
    dialog.setChart(m_chart);
    m_chart->resize(size);
    // Lets the destructor reach the chart if the window is deleted while the dialog is open.
    m_settings = &dialog;
    dialog.exec();
    m_settings = nullptr;
    // The view has to leave the dialog before that goes out of scope, or it could be destroyed
    // along with it.
    dialog.takeChart();
    m_chartBox->setWidget(m_chart);
    // A widget put into a scroll area that is already visible stays hidden until it is shown
    // explicitly.
    m_chart->show();
}

void Tfrm_tj::ExportData()
{
    const auto chosen = files().saveFileName(QStringLiteral("转出数据"), QStringLiteral("Excel文件 (*.xlsx)"));
    if (!chosen || chosen->isEmpty())
        return;
    // Later steps use this name and not the chosen one, so the closing message gives the file
    // actually written.
    const QString name = WorkbookSaveName(*chosen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = ExportResultWorkbook(m_result.captions(), m_result.rows(), QStringLiteral("统计结果"), name, &error);
    // Restored before any message appears, on failure as well. Override cursors stack, so a missed
    // restore would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // In place of the missing spreadsheet program, the writer's own reason.
        m_session.prompter.message(QStringLiteral("信息提示"), error, BoxIcon::Stop);
        return;
    }
    m_session.prompter.message(QStringLiteral("信息提示"), QStringLiteral("数据成功导出") + name,
                               BoxIcon::Information);
}

void Tfrm_tj::ShowRawRows()
{
    // Before the first count there is no condition, and the page stays empty instead of loading a
    // whole table.
    if (m_st.condition.isEmpty())
        return;
    ArchiveGrid& g = m_raw->logic();
    // A session without state has no current user, and the user fields are then left empty.
    const TCurrentUser* user = m_session.state ? &m_session.state->CurrentUser : nullptr;
    g.SetCon(&m_session.db());
    g.Aqzh = user ? user->QZH : QString();
    g.Auser = user ? user->UserCode : QString();
    g.SetTbname(m_st.table);
    g.BuiltTbname.clear();
    g.Isda = RawRowsAreArchiveRows(m_st.table);
    // All settings are in place before LoadData() at the end, so the grid loads the table and
    // condition of the last count. Both read-only flags are set because this page just displays
    // the rows.
    g.Awhere = RawRowsCondition(m_st.condition);
    g.ActualReadOnly = true;
    g.interfaceReadOnly = true;
    g.LoadData();
}

QString Tfrm_tj::cubeFile() const
{
    // A file name set on the window goes before the default one.
    return m_cubeFile.isEmpty() ? CubeFile() : m_cubeFile;
}

void Tfrm_tj::ExtractData()
{
    const QString file = cubeFile();
    QString error;
    // An empty path skips the opening and leaves error empty, so the fixed text is shown. A failed
    // opening shows its own reason if it gave one.
    if (file.isEmpty() || !OpenCubeFile(*m_cubeDb, file, &error)) {
        MsgWarn(m_session.prompter, error.isEmpty() ? QStringLiteral("无法建立本地数据分析表") : error);
        return;
    }
    // The two parts are joined directly, so ProgramDir has to end with its separator.
    const QString ini = StateOf(m_session).ProgramDir + QStringLiteral("统计.ini");
    Tf_process progress(this);
    progress.start(QStringLiteral("正在抽取数据…"), 0);
    progress.show();
    // The callback passes a running number, which the progress window shows as its detail.
    const bool ok = ExtractCubeData(m_session, *m_cubeDb, ini, &error, [&](qint64 n) {
        progress.setDetail(QString::number(n));
        progress.update(0);
    });
    // Closed before the result is looked at, so no message box comes up behind a running progress
    // window.
    progress.finish();
    if (!ok) {
        MsgWarn(m_session.prompter, error);
        return;
    }
    // Text in error after a success is a warning: it is shown, and the completion message still
    // follows.
    if (!error.isEmpty())
        MsgWarn(m_session.prompter, error);
    m_session.prompter.message(QStringLiteral("提示"), QStringLiteral("抽取数据完成 可以进行统计"),
                               BoxIcon::Information);
}

void Tfrm_tj::CountCube()
{
    const QString file = cubeFile();
    QString error;
    if (file.isEmpty() || !OpenCubeFile(*m_cubeDb, file, &error)) {
        MsgWarn(m_session.prompter, error.isEmpty() ? QStringLiteral("无法建立本地数据分析表") : error);
        return;
    }
    Tf_process progress(this);
    progress.start(QStringLiteral("正在生成数据分析…"), 0);
    progress.show();
    // The query depends on loan mode and on the chosen level. The rows come from the local file,
    // so they are as old as the last ExtractData().
    const bool ok = m_cube.load(*m_cubeDb, CubeQueryText(m_loanMode, m_rb2->isChecked()), &error,
                                [&](qint64) { progress.update(0); });
    progress.finish();
    if (!ok) {
        MsgWarn(m_session.prompter, error);
        return;
    }
    // The selectors are built anew after each load, because number and names of the dimensions
    // come from the loaded model.
    rebuildPivotBar();
    showCubeGraph();
}

void Tfrm_tj::rebuildPivotBar()
{
    QLayout* bar = m_pivot->layout();
    // takeAt() removes an item without deleting it or its widget, so both are deleted here. The
    // old connections go with the selectors.
    while (QLayoutItem* item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pointers refer to the selectors just deleted.
    m_roles.clear();
    // The order must match the values of CubeModel::Role, since the index is cast to a role and
    // back: 行 is 0, 列 is 1, 汇总 is 2.
    static const QStringList roleNames = {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("汇总")};
    for (int i = 0; i < m_cube.dimensions().size(); ++i) {
        bar->addWidget(new QLabel(m_cube.dimensions()[i]));
        auto* role = new QComboBox;
        role->setObjectName(QStringLiteral("dimension%1").arg(i));
        role->addItems(roleNames);
        // Set before the connection is made, so that showing the model's present role does not
        // write it back and redraw the graph.
        role->setCurrentIndex(int(m_cube.role(i)));
        connect(role, &QComboBox::currentIndexChanged, this, [this, i](int r) {
            m_cube.setRole(i, CubeModel::Role(r));
            showCubeGraph();
        });
        bar->addWidget(role);
        m_roles << role;
    }
    m_summaryChoice = new QComboBox;
    m_summaryChoice->setObjectName(QStringLiteral("summary"));
    // Filling an empty box selects its first entry and emits the change signal, so the items go in
    // before the connection.
    m_summaryChoice->addItems(m_cube.summaries());
    connect(m_summaryChoice, &QComboBox::currentIndexChanged, this, [this](int s) {
        m_cube.setSummary(s);
        showCubeGraph();
    });
    bar->addWidget(m_summaryChoice);
}

// Rebuilds the graph from the model as it stands, so it has to be called after every load and
// every change of role or summary.
void Tfrm_tj::showCubeGraph()
{
    // The graph shows the first summary, as the cube grid does until another is chosen.
    FillChart(m_cubeGraph, PivotChartData(m_cube), ChartStyle{ChartKind::Bar, Stacking::Side});
}

bool ShowStatistics(ModuleCall& call)
{
    Tfrm_tj* form = nullptr;
    try {
        form = new Tfrm_tj(call.session, &call.host);
        ModuleDockOptions options;
        options.target = DockTarget::MainWindow;
        if (!call.host.DockModule(form, form->m_wsActionToolBar(), options)) {
            delete form;
            return false;
        }
        if (auto* window = qobject_cast<QWidget*>(call.host.WindowObject()))
            window->setWindowTitle(form->windowTitle());
    } catch (...) {
        // If the failure comes after docking, the form belongs to the host and is freed through
        // it. Before that it is deleted here, which does nothing if the constructor threw.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
        return false;
    }
    return true;
}

// Opens the statistics in a window of its own with the table already set. The window deletes
// itself on closing, so the returned pointer is valid only until then.
Tfrm_tj* ShowStatisticsWindow(Session& session, ModuleHost& host, const QString& table)
{
    auto* form = new Tfrm_tj(session, &host);
    form->setWindowFlag(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setTableName(table);
    // The tool bar goes along with the free-standing window.
    if (auto* layout = qobject_cast<QVBoxLayout*>(form->layout()))
        layout->insertWidget(0, form->m_wsActionToolBar());
    // The tool bar was put in at index 0, above the tabs. A docked form hands it to the host
    // instead.
    form->resize(900, 640);
    form->show();
    return form;
}

}  // namespace pelor
