// SPDX-License-Identifier: GPL-3.0-or-later
// "库房温度湿度图表": the temperature (red) and humidity (green) readings of a climate library as
// two line series over the date axis, with zoom, saving as a .bmp picture and printing. Qt Charts
// has no 3D view of line charts, so 3D效果 stays disabled.
#pragma once

#include <QDialog>

class QAction;
class QChartView;

namespace pelor {

class FileChoice;
struct Session;

namespace infolib {

class TFrm_WSChart : public QDialog {
    Q_OBJECT
public:
    TFrm_WSChart(Session& s, const QString& table, FileChoice* files, QWidget* parent = nullptr);
    QChartView* chartView() const { return m_view; }
    QAction* action(const char* name) const;
    // 另存为 to a file: ".bmp" is added when the name lacks it; false when nothing was written.
    bool saveAs(const QString& path);
    void zoom(int delta);

private:
    Session& m_s;
    FileChoice* m_files;
    QChartView* m_view;
    bool m_loaded = false;
};

// Shows the chart of a library's readings modally.
void ShowClimateChart(Session& s, const QString& table, FileChoice* files, QWidget* parent);

}  // namespace infolib
}  // namespace pelor
