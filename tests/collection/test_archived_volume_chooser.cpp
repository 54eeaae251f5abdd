// SPDX-License-Identifier: GPL-3.0-or-later
// 请选择归档后数据 on both databases, driven as a user would: its components by name, a click on a
// volume and 确认 answer that volume, 确认 without a click or 取消 answer nothing. With PELOR_SHOT
// set, the window with its volumes is also written to $PELOR_SHOT-xzgdsj.png.
#include "collection/forms/TFrm_xzgdsj.h"
#include "controls/forms/GridModel.h"
#include "controls/forms/TROVGrid.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace pelor;
using namespace pelor::test;

namespace {

class ChooserForm : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int did : {1, 2, 3, 5})
            addRow("D_VOL2", did, -1, "001", "ROOT", did == 2 ? 1 : 0, did == 3 ? 1 : 0, 2);
        run("UPDATE D_VOL2 SET AJH='00'||CAST(DID AS varchar(4)), TITLE='案卷 '||CAST(DID AS varchar(4))");
        logIn(kRoot);
    }
    // Opens the chooser as the caller does and lets the user act once it shows.
    QString choose(const std::function<void(TFrm_xzgdsj&)>& user)
    {
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFrm_xzgdsj*>(QApplication::activeModalWidget());
            EXPECT_NE(form, nullptr);
            if (form) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
                user(*form);
                // Never left open by a failed step.
                if (form->isVisible())
                    form->reject();
            }
        });
        return ChooseArchivedVolume(s(), "01", "001", 2);
    }
};

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A click on a shown cell of a row.
void clickRow(TROVGrid* g, int row)
{
    int column = 0;
    while (column < g->model().columnCount() && g->isColumnHidden(column))
        ++column;
    const QRect cell = g->visualRect(g->model().index(row, column));
    EXPECT_TRUE(cell.isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

TEST_P(ChooserForm, AClickedVolumeIsAnsweredOnConfirm)
{
    const QString did = choose([this](TFrm_xzgdsj& f) {
        EXPECT_EQ(f.windowTitle(), "请选择归档后数据");
        for (const char* name : {"PanelPro", "PanelVol", "PanelFile", "PanelRmsy", "ROVGridPro", "ROVGridVol",
                                 "ROVGridFile", "LabelVol", "ListView_FilePreview", "Button1", "Button2", "Button3"})
            EXPECT_NE(f.findChild<QObject*>(name), nullptr) << name;
        EXPECT_TRUE(f.findChild<QWidget*>("PanelVol")->isVisible());
        EXPECT_FALSE(f.findChild<QWidget*>("PanelPro")->isVisible());
        EXPECT_EQ(f.findChild<QLabel*>("LabelVol")->text(), "案卷");
        EXPECT_EQ(rowsOf(f.volumeGrid()->logic()), (QList<int>{1, 5}));
        TROVGrid* g = f.volumeGrid();
        clickRow(g, 1);
        if (const QByteArray shot = qgetenv("PELOR_SHOT"); !shot.isEmpty())
            f.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("-xzgdsj.png"));
        click(f.findChild<QPushButton*>("Button1"));
    });
    EXPECT_EQ(did, "5");
}

TEST_P(ChooserForm, ConfirmWithoutAClickOrCancelAnswerNothing)
{
    EXPECT_EQ(choose([](TFrm_xzgdsj& f) { click(f.findChild<QPushButton*>("Button1")); }), "");
    EXPECT_EQ(choose([](TFrm_xzgdsj& f) {
                  clickRow(f.volumeGrid(), 0);
                  click(f.findChild<QPushButton*>("Button2"));
              }),
              "");
}

PELOR_BOTH_BACKENDS(ChooserForm);
