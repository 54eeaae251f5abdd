// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the classification window with a three-level tree, its top class open:
//   classtable_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "screenshot_session.h"
#include "core/UserState.h"
#include "platform/FileChoice.h"
#include "settings/ClassificationTables.h"
#include "settings/forms/TFrmFlbwh.h"

#include <QApplication>
#include <QTreeWidget>

using namespace pelor;

// Fills a throwaway archive, then opens the window on it. The tables are defined first, then come
// the archive type and its two S_LJF rows, then the classes through ClassificationTables, and last
// the window. The exit status is 2 without a path, 1 when a table could not be made, and otherwise
// that of the event loop.
int main(int argc, char** argv)
{
    // Qt takes its own options, such as -platform, out of argc and argv here, so the check below
    // counts what is left.
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ScreenshotSession shot;
    // Open creates the builder, and || stops at a failed Open, so the builder is not dereferenced
    // before it exists. The code 2 given here recurs in the S_DALX and S_LJF rows and in
    // ChooseType.
    if (!shot.Open({"S_DALX", "S_LJF", "S_ZDSYFLH"})
        || !DefineTable(*shot.builder, QStringLiteral("D_CLASSIFY{code}"),
                        {{QStringLiteral("code"), QStringLiteral("2")}, {QStringLiteral("typename"), QStringLiteral("文书档案")}}))
        return 1;
    Session& s = *shot.session;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    s.state = &state;
    s.db().exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,STATUS,HASPRJ,HASVOL,HASCATTABLE) "
                               "VALUES(1,2,'文书档案',0,0,0,0,1)"));
    s.db().exec(QStringLiteral("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(1,2,'-')"));
    s.db().exec(QStringLiteral("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(2,2,'.')"));
    ClassificationTables t(s);
    t.ChooseType(2);
    // The returned number is the parent of the next level, and 0 puts a class at the top.
    const int a = t.AddClass(0, QStringLiteral("A"), QStringLiteral("党群工作"), QStringLiteral("党委,党建"));
    const int a1 = t.AddClass(a, QStringLiteral("A1"), QStringLiteral("党委会议"), QStringLiteral("会议纪要"));
    t.AddClass(a1, QStringLiteral("A11"), QStringLiteral("常委会"), {});
    t.AddClass(a1, QStringLiteral("A12"), QStringLiteral("扩大会议"), {});
    t.AddClass(a, QStringLiteral("A2"), QStringLiteral("组织工作"), {});
    t.AddClass(0, QStringLiteral("B"), QStringLiteral("行政管理"), {});
    ScriptedFileChoice files;
    TFrmFlbwh w(s, nullptr, QStringLiteral("分类表管理"), files);
    w.tree()->expandAll();
    w.tree()->setCurrentItem(w.tree()->topLevelItem(0)->child(0));
    w.resize(760, 460);
    return SaveWhenPainted(app, w, argv[1]);
}
