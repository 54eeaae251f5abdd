// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrmtjtsz.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "platform/FileChoice.h"
#include "platform/forms/QtFileChoice.h"

#include <QAction>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>

namespace pelor {

// Runs a dialog that restyles a borrowed chart view, zooms, saves and prints it, and can show the
// same data as 3D bars. The stacked widget holds the scroll area with the 2D chart and, once
// needed, a 3D view. A change of kind, stacking or depth ends in updateThreeDState, which picks
// the page from the chart kind, the OpenGL check, the data and the depth slider. The scroll area
// owns the chart between setChart and takeChart, so a caller that wants the view back must call
// takeChart before the dialog is destroyed.
QString ThreeDUnavailableReason()
{
    // The check runs once, on the first call, and its result is kept for the life of the process.
    static const QString reason = [] {
        QOpenGLContext context;
        if (!context.create())
            return QStringLiteral("无法建立 OpenGL 环境，不能显示3D效果");
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface))
            return QStringLiteral("无法使用 OpenGL 环境，不能显示3D效果");
        context.doneCurrent();
        return QString();
    }();
    return reason;
}

// The bars of the chart in 3D: a row per set, a column per category, each set in its colour.
class ThreeDBars {
public:
    // The graph is a window without a parent. createWindowContainer later takes ownership of it,
    // which is why this class does not delete it.
    ThreeDBars() : graph(new Q3DBars) {}
    void fill(const ChartData& data, const QList<QColor>& colours)
    {
        // removeSeries hands ownership back, so the old series must be deleted here. seriesList
        // returns a copy, so removing while looping does not disturb the loop.
        for (QBar3DSeries* s : graph->seriesList())
            graph->removeSeries(s), delete s;
        QStringList rows;
        for (int i = 0; i < data.series.size(); ++i) {
            auto* array = new QBarDataArray;
            auto* row = new QBarDataRow;
            for (const ChartPoint& p : data.series[i].points)
                row->append(QBarDataItem(float(p.value)));
            array->append(row);
            auto* series = new QBar3DSeries;
            series->dataProxy()->resetArray(array, {data.series[i].title}, data.categories);
            // Colours are matched by position; a set beyond the end of the list turns blue, as
            // happens when the list is empty.
            series->setBaseColor(colours.value(i, Qt::blue));
            graph->addSeries(series);
        }
    }
    Q3DBars* graph;
};

namespace {

QAction* makeAction(QWidget* owner, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The colours the 2D chart gave its sets, so that the 3D bars keep them.
QList<QColor> setColours(QChart* chart)
{
    QList<QColor> out;
    for (QAbstractSeries* s : chart->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
            for (QBarSet* set : bars->barSets())
                out << set->color();
    return out;
}

}  // namespace

Tfrmtjtsz::Tfrmtjtsz(Session& session, const ChartData& data, const ChartStyle& style, QWidget* parent)
    : QDialog(parent), m_session(session), m_data(data), m_style(style)
{
    setObjectName(QStringLiteral("frmtjtsz"));
    setWindowTitle(QStringLiteral("统计图设置"));

    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* pie = makeAction(this, "actpie", QStringLiteral("饼图"));
    QAction* up = makeAction(this, "actzf", QStringLiteral("直方图"));
    QAction* across = makeAction(this, "acthft", QStringLiteral("水平方图"));
    QAction* line = makeAction(this, "actzxt", QStringLiteral("折线图"));
    QAction* big = makeAction(this, "actbig", QStringLiteral("放大"));
    QAction* small = makeAction(this, "actsmall", QStringLiteral("缩小"));
    QAction* save = makeAction(this, "Action1", QStringLiteral("存储"));
    QAction* printIt = makeAction(this, "actprint", QStringLiteral("打印"));
    QAction* leave = makeAction(this, "actexit", QStringLiteral("退出"));
    bar->addActions({pie, up, across, line});
    bar->addSeparator();
    bar->addActions({big, small, save, printIt, leave});

    m_stacking = new QGroupBox(QStringLiteral("叠加方式"));
    m_stacking->setObjectName(QStringLiteral("RadioGroup1"));
    auto* stackLayout = new QHBoxLayout(m_stacking);
    m_behind = new QRadioButton(QStringLiteral("前后"));
    m_side = new QRadioButton(QStringLiteral("相邻"));
    m_stacked = new QRadioButton(QStringLiteral("叠加"));
    for (QRadioButton* b : {m_behind, m_side, m_stacked})
        stackLayout->addWidget(b);
    stackingButton(m_style.stacking)->setChecked(true);

    m_depth = new QScrollBar(Qt::Horizontal);
    m_depth->setObjectName(QStringLiteral("ScrollBar2"));
    m_depth->setRange(1, 100);
    // Starts above the limit of 4 in updateThreeDState, so a bar chart opens in 3D where OpenGL
    // works and there is data.
    m_depth->setValue(30);
    m_rotation = new QScrollBar(Qt::Horizontal);
    m_rotation->setObjectName(QStringLiteral("ScrollBar1"));
    m_rotation->setRange(-360, 360);
    m_rotation->setValue(1);
    auto* sliders = new QGroupBox;
    auto* sl = new QVBoxLayout(sliders);
    sl->addWidget(new QLabel(QStringLiteral("3D效果")));
    sl->addWidget(m_depth);
    sl->addWidget(new QLabel(QStringLiteral("旋转")));
    sl->addWidget(m_rotation);

    m_box = new QScrollArea;
    m_box->setObjectName(QStringLiteral("ScrollBox1"));
    // The chart keeps its own size, so zoom can enlarge it past the viewport and the scroll bars
    // appear.
    m_box->setWidgetResizable(false);
    m_views = new QStackedWidget;
    auto* top = new QHBoxLayout;
    top->addWidget(m_stacking);
    top->addWidget(sliders, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(top);
    m_views->addWidget(m_box);
    layout->addWidget(m_views, 1);
    resize(820, 600);

    connect(pie, &QAction::triggered, this, [this] { restyle(ChartKind::Pie); });
    connect(up, &QAction::triggered, this, [this] { restyle(ChartKind::Bar); });
    connect(across, &QAction::triggered, this, [this] { restyle(ChartKind::HorizontalBar); });
    connect(line, &QAction::triggered, this, [this] { restyle(ChartKind::Line); });
    // clicked is not raised by setChecked, so setStacking can check the button without calling
    // itself.
    connect(m_behind, &QRadioButton::clicked, this, [this] { setStacking(Stacking::Behind); });
    connect(m_side, &QRadioButton::clicked, this, [this] { setStacking(Stacking::Side); });
    connect(m_stacked, &QRadioButton::clicked, this, [this] { setStacking(Stacking::Stacked); });
    connect(m_depth, &QScrollBar::valueChanged, this, &Tfrmtjtsz::depthChanged);
    connect(m_rotation, &QScrollBar::valueChanged, this, &Tfrmtjtsz::rotationChanged);
    connect(big, &QAction::triggered, this, [this] { zoom(1.1); });
    connect(small, &QAction::triggered, this, [this] { zoom(0.9); });
    connect(save, &QAction::triggered, this, [this] { saveBitmap(); });
    connect(printIt, &QAction::triggered, this, [this] { print(); });
    connect(leave, &QAction::triggered, this, &QDialog::accept);
    // Must be set before updateThreeDState, which reads it. No chart is set yet, so the 2D page
    // stays in front.
    m_3dReason = ThreeDUnavailableReason();
    updateThreeDState();
}

Tfrmtjtsz::~Tfrmtjtsz()
{
    // Frees the holder but not the graph, which goes with its container widget, a descendant of
    // the dialog.
    delete m_3d;
}

QAction* Tfrmtjtsz::action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

QRadioButton* Tfrmtjtsz::stackingButton(Stacking s) const
{
    return s == Stacking::Behind ? m_behind : s == Stacking::Side ? m_side : m_stacked;
}

void Tfrmtjtsz::setChart(QChartView* chart)
{
    m_chart = chart;
    m_box->setWidget(chart);
    // A widget put into a scroll area that is already visible stays hidden until it is shown.
    chart->show();
    updateThreeDState();
}

QChartView* Tfrmtjtsz::takeChart()
{
    showThreeD(false);
    // takeWidget passes ownership to the caller; the result is null when no chart was set.
    auto* chart = qobject_cast<QChartView*>(m_box->takeWidget());
    m_chart = nullptr;
    return chart;
}

void Tfrmtjtsz::restyle(ChartKind kind)
{
    m_style.kind = kind;
    // A pie and lines are not stacked.
    m_stacking->setEnabled(kind == ChartKind::Bar || kind == ChartKind::HorizontalBar);
    if (m_chart)
        FillChart(m_chart, m_data, m_style);
    updateThreeDState();
}

void Tfrmtjtsz::setStacking(Stacking stacking)
{
    // The choice is kept even while the group is disabled, and is used when restyle next returns
    // to bars.
    m_style.stacking = stacking;
    stackingButton(stacking)->setChecked(true);
    if (m_chart && m_stacking->isEnabled())
        FillChart(m_chart, m_data, m_style);
    updateThreeDState();
}

void Tfrmtjtsz::zoom(double factor)
{
    if (!m_chart)
        return;
    // Steps are relative to the present size, so they do not cancel out: a width of 400 becomes
    // 440 at 1.1, then 396 at 0.9.
    m_chart->resize(int(std::lround(m_chart->width() * factor)), int(std::lround(m_chart->height() * factor)));
}

bool Tfrmtjtsz::saveBitmap()
{
    if (!m_chart)
        return false;
    std::unique_ptr<FileChoice> own;
    if (!m_files) {
        // Without a chooser from setFileChoice, one is made for this call alone. m_files is
        // cleared again below so that it does not point at a destroyed object.
        own = std::make_unique<QtFileChoice>(this);
        m_files = own.get();
    }
    auto name = m_files->saveFileName(QStringLiteral("存储"), QStringLiteral("位图文件 (*.bmp)"));
    if (own)
        m_files = nullptr;
    if (!name || name->isEmpty())
        return false;
    // Letter case is ignored and other extensions are kept: chart.BMP stays as it is, chart.png
    // becomes chart.png.bmp.
    if (!name->endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        *name += QStringLiteral(".bmp");
    if (!m_chart->grab().save(*name, "BMP")) {
        MsgWarn(m_session.prompter, QStringLiteral("无法保存文件 ") + *name);
        return false;
    }
    return true;
}

bool Tfrmtjtsz::print()
{
    if (!m_chart)
        return false;
    QPrinter printer;
    if (m_choosePrinter) {
        if (!m_choosePrinter(printer))
            return false;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The chart as large as the page allows, its proportions kept.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Example: an 800 by 600 view on a page area of 4000 by 6000 pixels is scaled by 5, the
    // smaller ratio, to 4000 by 3000.
    QRectF target(QPointF(0, 0), QSizeF(m_chart->size()).scaled(page.size(), Qt::KeepAspectRatio));
    m_chart->render(&painter, target, m_chart->rect());
    return painter.end();
}

void Tfrmtjtsz::updateThreeDState()
{
    const bool bars = m_style.kind == ChartKind::Bar || m_style.kind == ChartKind::HorizontalBar;
    const bool possible = bars && m_3dReason.isEmpty() && !m_data.series.isEmpty();
    m_depth->setEnabled(possible);
    m_depth->setToolTip(!m_3dReason.isEmpty() ? m_3dReason
                        : bars                ? QString()
                                              : QStringLiteral("饼图和折线图没有3D效果"));
    m_rotation->setToolTip(m_depth->toolTip());
    // Depth 1 to 4 shows the flat chart, 5 and more the 3D bars. The depth slider itself stays
    // enabled, so the user can move back into 3D.
    const bool on = possible && m_depth->value() > 4;
    // Must come before showThreeD, which calls rotationChanged, and that returns at once while
    // this slider is disabled.
    m_rotation->setEnabled(on);
    showThreeD(on && m_chart);
}

void Tfrmtjtsz::showThreeD(bool on)
{
    if (!on) {
        m_views->setCurrentWidget(m_box);
        return;
    }
    if (!m_3d) {
        m_3d = new ThreeDBars;
        m_3dWidget = QWidget::createWindowContainer(m_3d->graph, m_views);
        m_3dWidget->setObjectName(QStringLiteral("Chart3D"));
        m_views->addWidget(m_3dWidget);
    }
    m_3d->fill(m_data, m_chart ? setColours(m_chart->chart()) : QList<QColor>{});
    // Thickness is the ratio of a bar's width to its depth: slider 5 gives 20, a thin slab, and
    // 100 gives 1, as deep as wide.
    m_3d->graph->setBarThickness(float(100.0 / std::max(1, m_depth->value())));
    // The slider has not moved, so no signal would apply its angle to a newly made graph.
    rotationChanged(m_rotation->value());
    m_views->setCurrentWidget(m_3dWidget);
}

void Tfrmtjtsz::depthChanged(int)
{
    updateThreeDState();
}

void Tfrmtjtsz::rotationChanged(int position)
{
    if (!m_3d || !m_rotation->isEnabled())
        return;
    // Within ±9 the view is orthogonal; beyond, the camera turns by the position.
    const bool turned = std::abs(position) > 9;
    m_3d->graph->setOrthoProjection(!turned);
    Q3DCamera* camera = m_3d->graph->scene()->activeCamera();
    // Position 9 looks straight on at 0 degrees, 10 turns by 10 degrees; the vertical angle is
    // kept.
    camera->setCameraPosition(turned ? float(position) : 0.f, camera->yRotation());
}

}  // namespace pelor
