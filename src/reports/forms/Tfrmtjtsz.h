// SPDX-License-Identifier: GPL-3.0-or-later
// 统计图设置: the statistics chart restyled (pie, bars up or across, lines; the stacking), seen in
// 3D, zoomed, saved as a bitmap and printed. The dialog borrows the statistics window's chart view
// for as long as it shows.
#pragma once

#include "reports/forms/StatChart.h"

#include <QDialog>
#include <functional>

class QAction;
class QChartView;
class QGroupBox;
class QPrinter;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QStackedWidget;

namespace pelor {

class FileChoice;
struct Session;

// Why no 3D view can be shown here (no OpenGL context can be made); empty when it can.
QString ThreeDUnavailableReason();

class Tfrmtjtsz : public QDialog {
    Q_OBJECT
public:
    Tfrmtjtsz(Session& session, const ChartData& data, const ChartStyle& style, QWidget* parent = nullptr);
    ~Tfrmtjtsz() override;

    QAction* action(const char* name) const;
    QGroupBox* RadioGroup1() const { return m_stacking; }
    QRadioButton* stackingButton(Stacking s) const;
    QScrollBar* ScrollBar1() const { return m_rotation; }
    QScrollBar* ScrollBar2() const { return m_depth; }
    QScrollArea* ScrollBox1() const { return m_box; }
    // The 3D view (null while no 3D view was made).
    QWidget* threeD() const { return m_3dWidget; }

    // The chart view shown and styled while the dialog is open; given back by takeChart.
    void setChart(QChartView* chart);
    QChartView* takeChart();
    const ChartStyle& style() const { return m_style; }

    // The bitmap save dialog and the printer (tests answer them through these).
    void setFileChoice(FileChoice* files) { m_files = files; }
    void setPrinterChoice(std::function<bool(QPrinter&)> choose) { m_choosePrinter = std::move(choose); }

    void restyle(ChartKind kind);
    void setStacking(Stacking stacking);
    void zoom(double factor);
    bool saveBitmap();
    bool print();

private:
    void depthChanged(int position);
    void rotationChanged(int position);
    void updateThreeDState();
    void showThreeD(bool on);

    Session& m_session;
    ChartData m_data;
    ChartStyle m_style;
    QChartView* m_chart = nullptr;
    QScrollArea* m_box;
    QStackedWidget* m_views;
    QGroupBox* m_stacking;
    QRadioButton* m_behind;
    QRadioButton* m_side;
    QRadioButton* m_stacked;
    QScrollBar* m_depth;
    QScrollBar* m_rotation;
    QWidget* m_3dWidget = nullptr;
    class ThreeDBars* m_3d = nullptr;
    QString m_3dReason;
    FileChoice* m_files = nullptr;
    std::function<bool(QPrinter&)> m_choosePrinter;
};

}  // namespace pelor
