// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "controls/forms/GridModel.h"
#include "controls/forms/TROVGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the archive data grid through its widgets: three grids chained as master and detail, and
// one grid over more rows than it first shows. The fixture stores two projects, six volumes and
// thirty files, linked through PID so that the expected row counts can be worked out by hand. A
// grid gets its connection, user and table first, then its link panel, and LoadData fills it and
// the labels in the panel. Tests read the outcome from the Qt model, the panel's labels and the
// dataset behind the grid.
class GridWidget : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only the project table is created here; the rows below go straight into D_VOL1 and
        // D_FILE1, so the base SetUp has to run first.
        makeTable(QStringLiteral("D_PRJ1"),
                  archiveColumns({column("QZH", "全宗号", 1, 16), column("PRJCODE", "项目代号", 1, 16),
                                  column("PRJNAME", "项目名称", 1, 64), column("BZ", "备注", 1, 64)},
                                 false));
        run(QStringLiteral("INSERT INTO D_PRJ1(DID,PID,QZH,STATUS,PRJCODE,PRJNAME) VALUES(1,-1,'A',0,'P1','水库工程')"));
        run(QStringLiteral("INSERT INTO D_PRJ1(DID,PID,QZH,STATUS,PRJCODE,PRJNAME) VALUES(2,-1,'A',0,'P2','大桥工程')"));
        // One transaction holds the 36 inserts.
        ASSERT_TRUE(db().begin());
        // Volumes 1 to 4 belong to project 1, volumes 5 and 6 to project 2.
        for (int v = 1; v <= 6; ++v)
            addRow(QStringLiteral("D_VOL1"), v, v <= 4 ? 1 : 2, QStringLiteral("A"),
                   QStringLiteral("第%1卷 设计文件").arg(v), QStringLiteral("A-%1").arg(v, 3, 10, QLatin1Char('0')));
        // Five files to a volume by integer division: file 5 gives 4 / 5 + 1 = 1, file 6 gives 5 /
        // 5 + 1 = 2, file 30 gives 6.
        for (int f = 1; f <= 30; ++f)
            addRow(QStringLiteral("D_FILE1"), f, (f - 1) / 5 + 1, QStringLiteral("A"),
                   QStringLiteral("文件%1").arg(f), QStringLiteral("A-%1-%2").arg((f - 1) / 5 + 1).arg(f));
        ASSERT_TRUE(db().commit());
    }

    // Plain pointers to one panel, caption and grid; the window owns the widgets, so a copy of the
    // struct is harmless.
    struct Level {
        QWidget* panel;
        QLabel* caption;
        TROVGrid* grid;
    };
    Level level(QWidget& window, QVBoxLayout& layout, const char* caption, const QString& table,
                const QString& user)
    {
        auto* panel = new QWidget(&window);
        panel->setFixedHeight(24);
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        label->move(5, 3);
        // The caption has no layout, so it must take its text's size here; the count label is
        // later expected to the right of its edge.
        label->adjustSize();
        auto* grid = new TROVGrid(session(), &window);
        grid->setObjectName(table);
        grid->logic().SetCon(&db());
        grid->logic().Auser = user;
        grid->logic().SetTbname(table);
        grid->logic().Alimit = QStringLiteral("STATUS=0");
        grid->setLinkControl(panel);
        grid->setLabelExist(label);
        layout.addWidget(panel);
        layout.addWidget(grid);
        return {panel, label, grid};
    }
};

// Right edge of the link label in panel coordinates. The label must already exist, as the pointer
// is used unchecked.
int linkRight(QWidget& panel)
{
    return panel.findChild<QLabel*>(QStringLiteral("LinkLabel"))->geometry().right();
}

}  // namespace

TEST_P(GridWidget, ThreeChainedGridsFollowTheirMastersRows)
{
    QWidget window;
    window.resize(900, 640);
    auto* layout = new QVBoxLayout(&window);
    const Level projects = level(window, *layout, "项目", QStringLiteral("D_PRJ1"), QStringLiteral("A01"));
    const Level volumes = level(window, *layout, "案卷", QStringLiteral("D_VOL1"), QStringLiteral("A01"));
    const Level files = level(window, *layout, "文件", QStringLiteral("D_FILE1"), QStringLiteral("A01"));
    // The chain is tied before anything loads, so that one LoadData on the projects fills all
    // three grids.
    projects.grid->setSonGrid(volumes.grid);
    volumes.grid->setSonGrid(files.grid);
    window.show();

    ASSERT_TRUE(projects.grid->logic().LoadData());
    // Project 1 is current after the load and has volumes 1 to 4; volume 1 is current in turn and
    // has files 1 to 5.
    EXPECT_EQ(projects.grid->model().rowCount(), 2);
    EXPECT_EQ(volumes.grid->model().rowCount(), 4);
    EXPECT_EQ(files.grid->model().rowCount(), 5);
    auto* count = volumes.panel->findChild<QLabel*>(QStringLiteral("CountLabel"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("共有 4条数据"));
    EXPECT_TRUE(count->isVisible());
    EXPECT_GT(count->x(), volumes.caption->geometry().right());
    EXPECT_EQ(volumes.panel->findChild<QLabel*>(QStringLiteral("RowLabel"))->text(),
              QStringLiteral("当前为第 1 条"));
    EXPECT_NE(volumes.panel->findChild<QLineEdit*>(QStringLiteral("SearchEdit")), nullptr);

    // Choosing the second volume shows its files; the second project its volumes.
    volumes.grid->setCurrentIndex(volumes.grid->model().index(1, 9));
    EXPECT_EQ(volumes.grid->logic().Adq().recNo(), 2);
    EXPECT_EQ(files.grid->model().index(0, files.grid->logic().Adq().columnIndex(QStringLiteral("题名")))
                  .data()
                  .toString(),
              QStringLiteral("文件6"));
    // The change passes through two levels: project 2 shows volumes 5 and 6, and the first of
    // them, 5, becomes the master of the files.
    projects.grid->setCurrentIndex(projects.grid->model().index(1, 9));
    EXPECT_EQ(volumes.grid->model().rowCount(), 2);
    EXPECT_EQ(files.grid->model().rowCount(), 5);
    EXPECT_EQ(files.grid->logic().Adq().value(QStringLiteral("PID")).toInt(), 5);

    // Hidden columns and, for this user, the bookkeeping ones do not show; titles are Chinese.
    GridDataSet& q = volumes.grid->logic().Adq();
    EXPECT_TRUE(volumes.grid->isColumnHidden(q.columnIndex(QStringLiteral("DID"))));
    EXPECT_TRUE(volumes.grid->isColumnHidden(q.columnIndex(QStringLiteral("CREATOR"))));
    const int title = q.columnIndex(QStringLiteral("题名"));
    EXPECT_FALSE(volumes.grid->isColumnHidden(title));
    EXPECT_EQ(volumes.grid->model().headerData(title, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("题名"));
    EXPECT_FALSE(volumes.grid->model().flags(volumes.grid->model().index(0, q.columnIndex(QStringLiteral("CREATOR"))))
                     .testFlag(Qt::ItemIsEditable));

    // An edit in the grid goes into the row buffer and is saved by the dataset.
    ASSERT_TRUE(volumes.grid->model().setData(volumes.grid->model().index(0, title), QStringLiteral("改过的题名")));
    ASSERT_TRUE(q.post());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TITLE FROM D_VOL1 WHERE DID=5")).toString(),
              QStringLiteral("改过的题名"));

    const QString shots = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        // Lets pending layout and painting finish before the picture is taken; the backend in its
        // name keeps one run from overwriting the other.
        QApplication::processEvents();
        window.grab().save(shots + QStringLiteral("/three-chained-grids-%1.png")
                                       .arg(isPostgres() ? QStringLiteral("pg") : QStringLiteral("sqlite")));
    }
}

TEST_P(GridWidget, TheLinkLabelShowsEveryRowAndTheModelReadsRowsByKey)
{
    setting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), QStringLiteral("0"));
    ASSERT_TRUE(db().begin());
    // A thousand more files on top of the fixture's 30 make 1030 in all. No master grid is
    // attached, so their PID of 99 does not keep them out.
    for (int f = 31; f <= 1030; ++f)
        addRow(QStringLiteral("D_FILE1"), f, 99, QStringLiteral("B"), QStringLiteral("批量%1").arg(f));
    ASSERT_TRUE(db().commit());
    QWidget panel;
    TROVGrid grid(session());
    grid.logic().SetCon(&db());
    grid.logic().Auser = QStringLiteral("ROOT");
    grid.logic().SetTbname(QStringLiteral("D_FILE1"));
    // Lower than the 1030 rows stored, so the first load stops at 600 and the link label has
    // something left to show.
    grid.logic().MaxShow = 600;
    grid.setLinkControl(&panel);
    QList<QPixmap> images;
    for (int i = 0; i < 6; ++i) {
        QPixmap p(12, 12);
        p.fill(Qt::red);
        images.append(p);
    }
    grid.setImages(images);
    ASSERT_TRUE(grid.logic().LoadData());
    for (const char* name : {"FirstPageImage", "PriorPageImage", "NextPageImage", "LastPageImage"}) {
        auto* image = panel.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(image, nullptr) << name;
        // The panel is never shown, so isVisible would be false for each label; isHidden tells
        // whether the label itself was hidden.
        EXPECT_FALSE(image->isHidden()) << name;
        EXPECT_GT(image->x(), linkRight(panel)) << name;
    }
    // The view knows the first page until it scrolls past it.
    EXPECT_EQ(grid.model().rowCount(), GridDataSet::kPageSize);
    ASSERT_TRUE(grid.model().canFetchMore({}));
    // One fetch takes the view from the first page to the limit of 600, after which there is
    // nothing more to fetch.
    grid.model().fetchMore({});
    EXPECT_FALSE(grid.model().canFetchMore({}));
    EXPECT_EQ(grid.model().rowCount(), 600);
    auto* link = panel.findChild<QLabel*>(QStringLiteral("LinkLabel"));
    ASSERT_NE(link, nullptr);
    // The last-page button scrolls the view to its end.
    grid.resize(400, 200);
    auto* last = panel.findChild<QLabel*>(QStringLiteral("LastPageImage"));
    // Sent straight to the label, since it is not on screen to be clicked; the release alone has
    // to trigger the scroll.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(last, &click);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(link->text(), QStringLiteral("显示所有数据     "));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &release);
    // After the link click the rows are no longer limited, and a fetch brings the view to all
    // 1030.
    grid.model().fetchMore({});
    EXPECT_EQ(grid.model().rowCount(), 1030);
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("CountLabel"))->text(), QStringLiteral("共有 1030条数据"));
    const int t = grid.logic().Adq().columnIndex(QStringLiteral("题名"));
    // The last row lies far outside the first page, so reading it makes the dataset load another
    // page; the cache must still keep to its bound.
    EXPECT_EQ(grid.model().index(1029, t).data().toString(), QStringLiteral("批量1030"));
    EXPECT_LE(grid.logic().Adq().cachedRows(), GridDataSet::kCachedPages * GridDataSet::kPageSize);
    // ROOT sees the bookkeeping columns under their Chinese titles.
    const int creator = grid.logic().Adq().columnIndex(QStringLiteral("CREATOR"));
    EXPECT_FALSE(grid.isColumnHidden(creator));
    EXPECT_EQ(grid.model().headerData(creator, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("创建者"));
}

PELOR_BOTH_BACKENDS(GridWidget);
