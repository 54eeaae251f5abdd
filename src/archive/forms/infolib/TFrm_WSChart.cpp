// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_WSChart.h"

#include "archive/infolib/Comprehensive.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "platform/FileChoice.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QValueAxis>
#include <QVBoxLayout>

namespace pelor::infolib {

// Draws a library's temperature and humidity as two lines over common axes, in a dialog that can
// widen, save and print the picture. All loading happens in the constructor: each column is read
// once with ClimateSeries(), one pass over the points finds the range of both lines together, and
// m_loaded ends true only if both reads succeed. saveAs() depends on that flag, while a failed
// read still leaves the dialog usable with whatever points arrived. Readings added later do not
// appear until the chart is opened again.
TFrm_WSChart::TFrm_WSChart(Session& s, const QString& table, FileChoice* files, QWidget* parent)
    : QDialog(parent), m_s(s), m_files(files)
{
    setObjectName(QStringLiteral("TFrm_WSChart"));
    setWindowTitle(QStringLiteral("库房温度湿度图表"));
    auto* bar = new QToolBar(this);
    auto add = [bar](const char* name, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add("actExit", QStringLiteral("退出")), &QAction::triggered, this, &QDialog::accept);
    connect(add("actZoomIn", QStringLiteral("放大")), &QAction::triggered, this, [this] { zoom(10); });
    connect(add("actZoomOut", QStringLiteral("缩小")), &QAction::triggered, this, [this] { zoom(-10); });
    QAction* threeD = add("act3D", QStringLiteral("3D效果"));
    threeD->setCheckable(true);
    threeD->setEnabled(false);
    connect(add("actSaveAs", QStringLiteral("另存为")), &QAction::triggered, this, [this] {
        // Without a file chooser the action does nothing, and the same holds when no path comes
        // back.
        if (!m_files)
            return;
        if (const std::optional<QString> path = m_files->saveFileName(QStringLiteral("另存为"), QStringLiteral("*.bmp|*.bmp")))
            saveAs(*path);
    });
    connect(add("actPrint", QStringLiteral("打印")), &QAction::triggered, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QPainter p(&printer);
        m_view->render(&p);
    });

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("库房温度、湿度图表"));
    chart->legend()->setAlignment(Qt::AlignTop);
    auto* axisX = new QDateTimeAxis;
    axisX->setFormat(QStringLiteral("yyyy-MM-dd"));
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    double low = 0, high = 0;
    QDateTime first, last;
    bool any = false;
    m_loaded = true;
    for (const auto& [column, name, colour] :
         {std::tuple{QStringLiteral("WD"), QStringLiteral("温度"), QColor(Qt::red)},
          std::tuple{QStringLiteral("SD"), QStringLiteral("湿度"), QColor(Qt::green)}}) {
        bool ok = false;
        const auto points = ClimateSeries(s, table, column, &ok);
        m_loaded = m_loaded && ok;
        auto* series = new QLineSeries;
        series->setName(name);
        series->setColor(colour);
        series->setPointsVisible(false);
        for (const auto& [when, value] : points) {
            // QDateTimeAxis places points by milliseconds since the epoch, so the time is
            // converted to that number.
            series->append(double(when.toMSecsSinceEpoch()), value);
            // The first point sets both bounds, since starting from the initial 0 would stretch
            // the axis: readings of 18 to 24 must give 18 and 24, not 0 and 24. The flag carries
            // over to the second series, so the bounds cover both.
            low = any ? qMin(low, value) : value;
            high = any ? qMax(high, value) : value;
            first = !first.isValid() || when < first ? when : first;
            last = !last.isValid() || when > last ? when : last;
            any = true;
        }
        // A series can be attached to an axis only once both belong to the chart.
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    if (any) {
        // With a single moment first equals last and the axis would have no width, so it is
        // extended by one day. The value axis gets a margin of 5 on both sides: bounds of 18 and
        // 60 give 13 to 65.
        axisX->setRange(first, last > first ? last : first.addDays(1));
        axisY->setRange(low - 5, high + 5);
    }
    m_view = new QChartView(chart);
    m_view->setObjectName(QStringLiteral("DBChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    resize(800, 500);
}

QAction* TFrm_WSChart::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

// Changes the width only, by pixels and not by a factor, and never asks for less than 10. The
// minimum width is moved along because the view sits in a layout, which otherwise settles its
// width by itself.
void TFrm_WSChart::zoom(int delta)
{
    m_view->setMinimumWidth(qMax(10, m_view->width() + delta));
    m_view->resize(qMax(10, m_view->width() + delta), m_view->height());
}

bool TFrm_WSChart::saveAs(const QString& path)
{
    if (!m_loaded) {
        MsgInfo(m_s.prompter, QStringLiteral("数据集为关闭状态,另存操作终止."));
        return false;
    }
    QString name = path;
    // The test ignores case, so "a.BMP" is kept, while "a.png" becomes "a.png.bmp".
    if (!name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        name += QStringLiteral(".bmp");
    // grab() takes the view as it is displayed, so the zoomed width decides the size of the
    // picture.
    return m_view->grab().save(name, "BMP");
}

void ShowClimateChart(Session& s, const QString& table, FileChoice* files, QWidget* parent)
{
    TFrm_WSChart chart(s, table, files, parent);
    chart.exec();
}

}  // namespace pelor::infolib
