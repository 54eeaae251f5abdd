// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 统计年报 showing a report and of the two 节点属性 dialogs, for a person to look at
// (not a test): xvfb-run -a build/tests/reports/pelor_customannual_screenshots <folder>
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/ScriptedPrompter.h"
#include "platform/report/bill/BillReport.h"
#include "reports/forms/CustomAnnualDialogs.h"
#include "reports/forms/Tfrm_nb.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;

namespace {

// A small report: a title row merged over the columns, a head row and figures.
QByteArray sampleReport()
{
    bill::TCustomBill b;
    // With no body or tail the head rows are the whole table. Four items from row 2 on end at row
    // 5, so six rows just hold them; another item needs a larger count here.
    b.SetColCount(5);
    b.SetRowCountHead(6);
    b.SetRowCountBody(0);
    b.SetRowCountTail(0);
    const QStringList head = {"项目", "文书", "科技", "会计", "合计"};
    for (int c = 0; c < 5; ++c)
        b.GetCellAt(c, 1)->Text = head[c];
    const QStringList items = {"案卷", "件", "电子文件", "利用人次"};
    for (int r = 0; r < items.size(); ++r) {
        b.GetCellAt(0, r + 2)->Text = items[r];
        // The figures differ from cell to cell, from 107 in the first to 428 in the last, so a
        // misplaced one can be seen in the picture.
        for (int c = 1; c < 5; ++c)
            b.GetCellAt(c, r + 2)->Text = QString::number((r + 1) * 100 + c * 7);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    b.SaveToStream(buffer);
    return bytes;
}

bool shot(QWidget& w, const QDir& out, const char* name)
{
    w.show();
    // Lets the pending show and layout events run, so that the grab takes the window in its final
    // shape.
    QApplication::processEvents();
    return w.grab().save(out.filePath(QLatin1String(name)));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Declared before the connection and so destroyed after it: the folder with the database file
    // goes last.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shots.db"), dir.path()))
        return 1;
    Session session{dm, prompter, clock, end, dir.path(), &state};
    SchemaBuilder builder(session);
    Database& db = dm.DBServer;
    // The chain runs in order and stops at the first failure: catalogue, tables, then rows. Folder
    // 2 lies in folder 1 through its PID, and each report names its folder in the same way.
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")) || !DefineTable(builder, QStringLiteral("S_NBTREE"))
        || !DefineTable(builder, QStringLiteral("S_NB"))
        || !db.exec("INSERT INTO S_NBTREE(DID,PID,JDMC) VALUES(1,0,'年度报表'),(2,1,'馆藏'),(3,0,'利用')")
        || !db.exec("INSERT INTO S_NB(DID,PID,NBMC,NB) VALUES(1,2,'馆藏统计表',?),(2,3,'利用统计表',?)",
                    {sampleReport(), sampleReport()}))
        return 2;

    // Built only now, when the rows are there for its tree to show.
    Tfrm_nb form(session, nullptr);
    form.resize(900, 500);
    form.tv1()->expandAll();
    for (QTreeWidgetItemIterator it(form.tv1()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("B1"))
            form.tv1()->setCurrentItem(*it);
    bool ok = shot(form, out, "customannual.png");

    Tfrm_jd node(QStringLiteral("馆藏"));
    // shot stands before ok, so a failed picture does not keep the later ones from being taken.
    ok = shot(node, out, "customannual_jd.png") && ok;
    Tfrm_addnb add;
    add.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("档案利用统计表"));
    ok = shot(add, out, "customannual_addnb.png") && ok;
    // 3 tells a picture that could not be saved from a failed connection (1) or failed tables and
    // rows (2).
    return ok ? 0 : 3;
}
