// SPDX-License-Identifier: GPL-3.0-or-later
// 数据统计: a statistics scheme run as a grouped statement, its result grid and chart, the raw
// rows behind it, the cube over the local tables with its pivot, grid and graph, and the
// result's workbook. The rules are in reports/statistics/DataStatistics.h and StatCube.h.
#pragma once

#include "reports/forms/StatChart.h"
#include "reports/statistics/DataStatistics.h"
#include "reports/statistics/StatCube.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace pelor {

class Database;
class FileChoice;
class ModuleHost;
class TActionToolBar;
class TROVGrid;
class Tfrmtjtsz;
struct ModuleCall;

class Tfrm_tj : public QWidget {
    Q_OBJECT
public:
    // The scheme choice: true with the pieces of the statement (SelectStatScheme by default).
    using SchemeChoice = std::function<bool(StatisticsStatement&)>;

    Tfrm_tj(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_tj() override;

    // The table named by the opener (return management names s_borrow, which sets loan mode).
    void setTableName(const QString& table);
    QString tableName() const { return m_st.table; }
    bool loanMode() const { return m_loanMode; }
    const StatisticsStatement& statement() const { return m_st; }

    TActionToolBar* m_wsActionToolBar() const { return m_bar; }
    QAction* action(const char* name) const;
    QTabWidget* PageControl1() const { return m_pages; }
    QLabel* Label1() const { return m_label; }
    QTableView* DBGrid1() const { return m_grid; }
    ResultTable& adqjg() { return m_result; }
    QChartView* Chart1() const { return m_chart; }
    QScrollArea* ScrollBox1() const { return m_chartBox; }
    TROVGrid* DBGrid2() const { return m_raw; }
    QWidget* nodata() const { return m_pivot; }
    QComboBox* dimensionRole(int dimension) const;
    QComboBox* summaryChoice() const { return m_summaryChoice; }
    QTableView* DecisionGrid1() const { return m_cubeGrid; }
    QChartView* DecisionGraph1() const { return m_cubeGraph; }
    CubeModel& DecisionCube1() { return m_cube; }
    QPushButton* btn2() const { return m_btn2; }
    QPushButton* btn3() const { return m_btn3; }
    QRadioButton* rb1() const { return m_rb1; }
    QRadioButton* rb2() const { return m_rb2; }
    // The chart as data, as last drawn.
    const std::optional<ChartData>& chartData() const { return m_chartData; }
    // The chart settings while they show (null otherwise).
    Tfrmtjtsz* settingsDialog() const { return m_settings; }

    // Tests answer the scheme choice and the save dialogs through these; the cube file is the
    // user's work folder's unless set.
    void setSchemeChoice(SchemeChoice choice) { m_choose = std::move(choice); }
    void setFileChoice(FileChoice* files) { m_files = files; }
    void setCubeFile(const QString& file) { m_cubeFile = file; }
    QString cubeFile() const;

    // The actions.
    void StartStatistics();   // 开始统计
    void MakeChart();         // 生成统计图
    void ChartSettings();     // 统计图设置
    void ExportData();        // 转出数据
    void ShowRawRows();       // the 原始数据 tab shown
    void ExtractData();       // 抽取数据
    void CountCube();         // 统计

signals:
    // The window is going (退出 or freed).
    void closing();

private:
    void updateEditActions();
    void rebuildPivotBar();
    void showCubeGraph();
    FileChoice& files();

    Session& m_session;
    ModuleHost* m_host;
    StatisticsStatement m_st;
    bool m_loanMode = false;
    bool m_usedWizard = false;
    SchemeChoice m_choose;
    TActionToolBar* m_bar;
    QTabWidget* m_pages;
    QLabel* m_label;
    QTableView* m_grid;
    ResultTable m_result;
    QScrollArea* m_chartBox;
    QChartView* m_chart;
    std::optional<ChartData> m_chartData;
    TROVGrid* m_raw;
    QWidget* m_pivot;
    QList<QComboBox*> m_roles;
    QComboBox* m_summaryChoice = nullptr;
    QTableView* m_cubeGrid;
    QChartView* m_cubeGraph;
    CubeModel m_cube;
    QPushButton* m_btn2;
    QPushButton* m_btn3;
    QRadioButton* m_rb1;
    QRadioButton* m_rb2;
    Tfrmtjtsz* m_settings = nullptr;
    QString m_cubeFile;
    // The local cube tables' connection, closed with the window.
    std::unique_ptr<Database> m_cubeDb;
    FileChoice* m_files = nullptr;
    std::unique_ptr<FileChoice> m_ownFiles;
};

// 统计: the window docked on the main window itself (the main window takes its caption). False
// when it could not be opened.
bool ShowStatistics(ModuleCall& call);
// The window undocked, for a table (return management opens it on s_borrow); it frees itself when
// closed. Null when it could not be made.
Tfrm_tj* ShowStatisticsWindow(Session& session, ModuleHost& host, const QString& table);

}  // namespace pelor
