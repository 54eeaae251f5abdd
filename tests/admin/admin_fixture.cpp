// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin_fixture.h"

#include "core/Query.h"

#include <algorithm>

namespace pelor::test {

// Prepares a database for the administration tests on top of the one from LoginDb: fonds, groups,
// users, roles, functions, rights, archive files, log entries and requests, all with fixed keys.
// Later rows refer to earlier ones by number, so changing a key means following it through the
// whole method. Tests then sign in with loginAs and compare stored role rights through roleRows.
void AdminDb::SetUp()
{
    LoginDb::SetUp();
    // A fatal assertion or skip in a called function leaves only that function, so the state is
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_MROPER", "S_GZOPER", "S_LOG", "S_TMPRIGHT"});
    if (HasFatalFailure())
        return;
    defineArchiveTable("D_FILE3");
    defineArchiveTable("D_FILE5");
    // Rows already present are removed, so these tables hold just what is added below.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT", "S_XTGN", "S_DALX"})
        run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));

    addFonds(0, "", "PELOR");
    addFonds(1, "001", "总部档案馆");
    addFonds(2, "002", "分部档案馆");
    // The second number is the parent group: 7 lies under 3, and 3 under 1, while 9 stands alone
    // in fonds 002.
    addGroup(1, 0, "001", 1, "总部");
    addGroup(3, 1, "001", 3, "办公室");
    addGroup(7, 3, "001", 7, "档案科");
    addGroup(9, 0, "002", 9, "财务部");
    // The second number is the user's group, so u1 (5) is in group 7 and u2 (6) in group 3.
    addLoginUser(1, -1, "ROOT", kPassword);
    addLoginUser(5, 7, "u1", kPassword);
    addLoginUser(6, 3, "u2", kPassword);
    addLoginUser(7, 9, "u3", kPassword);
    addLoginUser(8, 1, "a1", kPassword);
    addLoginUser(9, 9, "a2", kPassword);

    addRole(1, "多全宗管理员", 1);
    addRole(3, "单全宗管理员", 1);
    addRole(10, "档案员");
    addRole(11, "财务员");
    // User first, then role. ROOT and u2 get no role here, which leaves users without role rights
    // to test with.
    giveRole(5, 10);
    giveRole(7, 11);
    giveRole(8, 3);
    giveRole(9, 1);

    struct Type {
        int did;
        int code;
        const char* name;
        // Type 8 is the one with status 1, and no archive table is defined for it here.
        int status;
    } types[] = {{1, 3, "文书档案", 0}, {2, 5, "科技档案", 0}, {3, 8, "停用档案", 1}};
    for (const Type& t : types)
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(?,?,?,0,0,1,2,?)",
            {t.did, t.code, t.name, t.status});

    addFunction(kDataManagement, 0, "数据管理", 1);
    addFunction(kDataMaintenance, kDataManagement, kMaintenanceName, 0);
    addFunction(kDataChangeAfterTransfer, kDataManagement, "数据管理-可以修改移交以后数据", 1);
    addFunction(kArchiveManagement, 0, "档案管理", 1);
    addFunction(kOwnDataOnly, kArchiveManagement, "档案管理-只能看个人数据", 1);
    addFunction(kCollection, 0, "收集整编", 1);
    addFunction(kCollectionMaintenance, kCollection, "收集整编-数据维护(个人数据增、改)", 1);
    addFunction(kCollectionChangeAfterTransfer, kCollection, "收集整编-可以修改移交以后数据", 1);
    // This child is added before its parent kLateModule, unlike the others, so code that expects
    // parents first meets the opposite case.
    addFunction(kOrphanFunction, kLateModule, "后来的模块-早来的功能", 1);
    addFunction(kLateModule, 0, "后来的模块", 1);
    addFunction(kLoginTimeSettings, 0, "登录时间设置", 1);
    // Parent and child share one caption, so only the number tells them apart.
    addFunction(99995, 0, "档案类型修改权限", 1);
    addFunction(kLibraryEditRight, 99995, "档案类型修改权限", 0);
    addFunction(kFondsScopeRight, 0, "全宗范围", 1);
    addFunction(kSeeAllDepartmentsFunction, 0, "查看所有部门数据", 0);

    addRoleRight(10, kDataManagement, 1, kAnyLibrary);
    addRoleRight(10, kDataMaintenance, 0, 3);
    addRoleRight(10, kArchiveManagement, 1, kAnyLibrary);
    addRoleRight(10, kOwnDataOnly, 1, kAnyLibrary);
    // The text names fonds 001 for role 10 and 002 for role 11, the fonds of their holders u1 and
    // u3.
    addRoleRight(10, kFondsScopeRight, 0, 99, "asdad,001,");
    addRoleRight(11, kFondsScopeRight, 0, 99, "asdad,002,");

    // Both tables get the same two files. BMID is the fonds followed by the creator's group chain
    // upwards: u1 in group 7 gives 001_7_3_1, u2 in group 3 gives 001_3_1.
    for (const char* t : {"D_FILE3", "D_FILE5"}) {
        run(QStringLiteral("INSERT INTO %1(DID,PID,TITLE,QZH,BMID,CREATOR,STATUS) VALUES(1,-1,'u1 的文件','001','001_7_3_1','u1',0)")
                .arg(QLatin1String(t)));
        run(QStringLiteral("INSERT INTO %1(DID,PID,TITLE,QZH,BMID,CREATOR,STATUS) VALUES(2,-1,'u2 的文件','001','001_3_1','u2',0)")
                .arg(QLatin1String(t)));
    }
    // A fixed time keeps results repeatable; the second log entry falls at 09:40 and the second
    // request at 09:31.
    const QDateTime at(QDate(2026, 12, 1), QTime(9, 30));
    run("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,USERCODE,USERNAME,OPERTIME,OPERATION) "
        "VALUES(1,-99,'S_USER','用户信息库','登录系统','u1','u1名',?,'登录')",
        {at});
    run("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,KEYWORD,TITLE,USERCODE,USERNAME,OPERTIME,OPERATION) "
        "VALUES(2,3,'D_FILE3','文书档案','删除数据','001-1','u1 的文件','u1','u1名',?,'删除')",
        {at.addSecs(600)});
    run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,LIBCODE,TITLE,SQRDM,SQRXM,SQSJ,QXLX,FQFS,FQCS,"
        "ISFQSQ,ISUSER,CLJG,FQZT) VALUES(1,1,'D_FILE3',5,3,'u1 的文件','u1','u1名',?,1,0,3,1,1,0,0)",
        {at});
    run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,LIBCODE,TITLE,SQRDM,SQRXM,SQSJ,QXLX,FQFS,FQCS,"
        "ISFQSQ,ISUSER,CLJG,FQZT) VALUES(2,2,'D_FILE5',6,5,'u2 的文件','u2','u2名',?,2,0,1,1,1,0,0)",
        {at.addSecs(60)});
}

// A failed login reports the prompts shown, but the assertion ends only this helper, so the
// calling test runs on unless it checks for a fatal failure.
void AdminDb::loginAs(const QString& code)
{
    auto logic = makeLogic();
    logic->FormShow();
    ASSERT_TRUE(tryLogin(*logic, code, kPassword)) << qPrintable(prompter.texts().join('|'));
}

QStringList AdminDb::roleRows(int role)
{
    QStringList rows;
    Query q(db());
    EXPECT_TRUE(q.open("SELECT GNLX,LIBCODE,GNID,BZ FROM S_ROLERIGHT WHERE JSID=?", {role}));
    for (; !q.eof(); q.next())
        rows << QStringLiteral("%1/%2/%3/%4").arg(q.text("GNLX"), q.text("LIBCODE"), q.text("GNID"), q.text("BZ"));
    // The query sets no order, so the rows are sorted as text, which puts a row starting with 10
    // before one starting with 2.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace pelor::test
