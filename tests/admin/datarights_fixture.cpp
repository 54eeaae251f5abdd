// SPDX-License-Identifier: GPL-3.0-or-later
#include "datarights_fixture.h"

#include "core/FunctionRights.h"

namespace pelor::test {

namespace {

// Builds the database that the data-rights tests query and offers small helpers to read and
// disturb it. SetUp extends the base fixture: it creates the rights tables and four archive tables
// that share one column list, empties the organisation and catalogue tables, and then inserts rows
// with fixed keys. The file rows combine fonds, department, ATTR and FLH differently, so that a
// filter on one of them can be told from a filter on another.
QList<FieldDef> archiveFields()
{
    return {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"FLH", "分类号", 1, 64, 0, 0, 0, 0, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
        {"BMID", "部门", 1, 64, 0, 0, 1, 21, 0},
        {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
        {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0},
    };
}

}  // namespace

// A fatal assertion only leaves the function it stands in, so SetUp asks after each step whether
// to go on; otherwise the inserts would run against tables that were never created.
void DataRightsDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_MROPER", "S_GZOPER", "S_DAOPER", "S_TMPRIGHT"});
    if (HasFatalFailure())
        return;
    for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3", "D_FILE5"}) {
        defineCatalogedTable(QLatin1String(t), archiveFields());
        if (HasFatalFailure())
            return;
    }
    // Emptied first because the rows below bring their own fixed DIDs, which must not meet rows
    // already present.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER", "S_DALX", "S_XTGN", "S_MROPER"})
        run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    addFonds(1, "001", "总部档案馆");
    addFonds(2, "002", "分部档案馆");
    // SQL text that takes this number in without doubling the quote breaks at it.
    addFonds(3, "0'1", "引号馆");
    addGroup(1, 0, "001", 1, "总部");
    addGroup(3, 1, "001", 3, "办公室");
    addGroup(7, 3, "001", 7, "档案科");
    addGroup(9, 0, "002", 9, "财务部");
    addUser(1, -1, "ROOT");
    addUser(5, 7, "u1");
    addUser(6, 3, "u2");
    addUser(7, 9, "u3");
    addFunction(4, 0, "档案管理", 1);
    addFunction(5, 4, "档案管理-只能看个人数据", 1);
    addFunction(kSeeAllDepartmentsFunction, 0, "查看所有部门数据", 0);

    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书档案',1,1,'1',2,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,5,'科技档案',0,0,'0',2,0)");
    run("INSERT INTO S_MROPER(DID,LIBCODE,QX,DBTYPE) VALUES(1,3,'22222',1)");
    run("INSERT INTO S_MROPER(DID,LIBCODE,QX,DBTYPE) VALUES(2,3,'22222',2)");

    // %1 takes the table name and STATUS is fixed at 0, so nine columns need eight binds. The
    // values are bound, not pasted, so an FLH such as A_%1 keeps its percent sign.
    const QString insert = QStringLiteral(
        "INSERT INTO %1(DID,PID,TITLE,FLH,QZH,BMID,CREATOR,STATUS,ATTR) VALUES(?,?,?,?,?,?,?,0,?)");
    run(insert.arg("D_PRJ3"), {1, -1, "项目后", "A", "001", "001_3_1", "u2", 0});
    run(insert.arg("D_PRJ3"), {2, -1, "项目前", "A", "001", "001_3_1", "u2", 1});
    run(insert.arg("D_VOL3"), {1, 1, "案卷后", "A", "001", "001_3_1", "u2", 0});
    run(insert.arg("D_VOL3"), {2, 2, "案卷前", "A", "001", "001_3_1", "u2", 1});
    struct Row {
        int did;
        const char* qzh;
        int attr;
        const char* bmid;
        const char* flh;
        int pid;
    } rows[] = {{1, "001", 1, "001_7_3_1", "A1", -1},  {2, "001", 0, "001_7_3_1", "A_%1", -1},
                {3, "002", 1, "002_9", "B", -1},        {4, "002", 0, "002_9", "A_%2", -1},
                {5, "001", 1, "001_3_1", "AB1", 2},     {6, "001", 0, "001_3_1", "A_%", 1},
                {7, "0'1", 0, "001_3_1", "A", -1},      {8, "0'1", 1, "001_7_3_1", "AX%", -1},
                {9, "001", 0, "001_3_1", "C", 1},       {10, "001", 1, "002_9", "A_%X", -1}};
    for (const Row& r : rows)
        run(insert.arg("D_FILE3"), {r.did, r.pid, QStringLiteral("文件%1").arg(r.did), r.flh, r.qzh, r.bmid,
                                    "u1", r.attr});
}

// toInt turns text that is not a number into 0, so an empty result counts as none.
int DataRightsDb::count(const QString& sql, const QVariantList& binds)
{
    return text(sql, binds).toInt();
}

// The row is counted first so that a missing default differs from an empty mask: type 3 gives
// 22222, type 5 gives "-".
QString DataRightsDb::defaultMask(int code, int kind)
{
    if (defaultRows(code, kind) == 0)
        return QStringLiteral("-");
    return text("SELECT QX FROM S_MROPER WHERE LIBCODE=? AND DBTYPE=?", {code, kind}).trimmed();
}

int DataRightsDb::defaultRows(int code, int kind)
{
    return count("SELECT COUNT(*) FROM S_MROPER WHERE LIBCODE=? AND DBTYPE=?", {code, kind});
}

// Call it once per database, since the function and trigger names are fixed and a second CREATE is
// refused. Rows already in the table stay.
void DataRightsDb::failInserts(const QString& table)
{
    if (isPostgres()) {
        run("CREATE FUNCTION pelor_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
            "END $$ LANGUAGE plpgsql");
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                           "FUNCTION pelor_refuse()").arg(table));
    } else {
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT "
                           "RAISE(ABORT,'refused'); END").arg(table));
    }
}

}  // namespace pelor::test
