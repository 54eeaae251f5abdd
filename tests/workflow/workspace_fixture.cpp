// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace_fixture.h"

#include "core/Query.h"

namespace pelor::test {

// Fills the rights database with the rows the workspace reads, logs in once they are in place, and
// drives the workspace through its own calls. Tests can look at the outcome from two sides: what
// the scripted view was told to show, and what FLOWDEF holds.
void WorkspaceDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_TBLCODE"});
    if (HasFatalFailure())
        return;
    // Leaves the three types inserted below as the only ones.
    run("DELETE FROM S_DALX");
    addFonds(0, "0", "组织机构");
    addFonds(1, "001", "一分公司");
    addFonds(2, "002", "二分公司");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(1,1,'文书档案',0,0,1,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(2,3,'科技档案',0,0,0,0,0)");
    // STATUS 1 is what sets the retired type apart from the two above.
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(3,5,'停用档案',1,0,1,0,0)");
    addGroup(1, 0, "001", 1, "办公室");
    addUser(20, 1, "ROOT");
    addUser(21, 1, "u1");
    defineCatalogedTable("D_FILE3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"TM", "题名", 1, 254, 0, 0, 0, 0, 0}});
    if (HasFatalFailure())
        return;
    logIn(20);
}

std::unique_ptr<FlowWorkspace> WorkspaceDb::shown()
{
    auto w = std::make_unique<FlowWorkspace>(s(), view);
    w->FormShow();
    return w;
}

void WorkspaceDb::addFlow(FlowWorkspace& w, const QList<int>& path, const QString& code, const QString& name)
{
    choose(w, path);
    // The answer must be queued before the action runs: the view takes the first one waiting, and
    // with none it answers like a cancelled dialog.
    view.nodeAnswers.append(FlowNodeAnswer{code, name});
    w.actAddFlowExecute();
}

QStringList WorkspaceDb::listedCodes() const
{
    QStringList out;
    for (const FlowItem& f : view.list)
        out << f.code;
    return out;
}

QStringList WorkspaceDb::flowRows()
{
    QStringList out;
    Query q(db());
    EXPECT_TRUE(q.open("SELECT CODE,NAME,LIBCODE,SORTID,QZH,KIND FROM FLOWDEF ORDER BY SORTID")) << qPrintable(q.lastError());
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace pelor::test
