// SPDX-License-Identifier: GPL-3.0-or-later
#include "rights_fixture.h"

#include "core/Department.h"
#include "core/Query.h"
#include "core/schema/SystemTables.h"

namespace pelor::test {

// Builds a database with users, groups and rights for tests to work on. SetUp makes the catalogue
// S_ALL, then the system tables, and the add methods fill these with plain inserts. logIn reads a
// user's row and its group's row back into the shared state, so both must be inserted before it is
// called.
void RightsDb::SetUp()
{
    DbTest::SetUp();
    // ASSERT leaves only the function it stands in, so a failure inside the base SetUp or
    // defineTables must be asked for here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The tests' session points at this fixture's own state, so what logIn writes there is what
    // routines given s() see.
    m_session = std::make_unique<Session>(session());
    m_session->state = &state;
    SchemaBuilder builder(s());
    ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
    defineTables({"S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT", "S_XTGN"});
    if (HasFatalFailure())
        return;
    // Both tables start empty, so a test may choose its own DIDs and finds just the rows it added.
    run("DELETE FROM S_QZH");
    run("DELETE FROM S_ROLE");
}

void RightsDb::defineTables(const QStringList& names)
{
    SchemaBuilder builder(s());
    for (const QString& name : names)
        ASSERT_TRUE(DefineTable(builder, name)) << qPrintable(name) << ": " << qPrintable(db().lastError());
}

void RightsDb::defineArchiveTable(const QString& name)
{
    defineCatalogedTable(name, {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"TITLE", "题名", 1, 254, 1, 0, 0, 0, 0},
        {"N", "件号", 3, 0, 0, 1, 0, 0, 0},
        {"WEIGHT", "重量", 6, 0, 0, 0, 0, 0, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
        {"BMID", "部门", 1, 64, 0, 0, 1, 21, 0},
        {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
        {"CREATETIME", "创建时间", 11, 0, 0, 0, 1, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
    });
}

void RightsDb::defineCatalogedTable(const QString& name, const QList<FieldDef>& fields)
{
    SchemaBuilder builder(s());
    builder.ClearFieldDefs();
    for (const FieldDef& f : fields)
        builder.AddFieldDef(f);
    // The name serves as table name and caption alike, and the field catalogue follows from it:
    // D_FILE3 gets F_D_FILE3.
    ASSERT_TRUE(builder.CreateCatalogedTable(name, name, 1, 1, QStringLiteral("F_") + name,
                                             QStringLiteral("DID")))
        << qPrintable(db().lastError());
}

void RightsDb::addFonds(int did, const QString& qzh, const QString& name)
{
    run("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(?,?,?)", {did, qzh, name});
}

void RightsDb::addGroup(int did, int pid, const QString& qzh, int gid, const QString& name)
{
    run("INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES(?,?,?,?,?)", {did, pid, qzh, gid, name});
}

void RightsDb::addDepartmentChain()
{
    // Each PID is the DID of the group above: 12 leads to 3, 3 to 1, and 1 to 0, where the chain
    // ends. DIDs and group codes share no number, so mixing them up shows.
    addGroup(1, 0, "1", 7, "总部");
    addGroup(3, 1, "1", 6, "办公室");
    addGroup(12, 3, "1", 5, "档案科");
}

void RightsDb::addUser(int did, int group, const QString& code)
{
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(?,?,?,?)", {did, group, code, code});
}

void RightsDb::addRole(int did, const QString& name, int isDefault)
{
    run("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(?,?,?)", {did, name, isDefault});
}

void RightsDb::giveRole(int user, int role)
{
    // The next number is the row count plus one, which stays unique only while no row is deleted:
    // with 1, 2, 3 and row 1 gone, it would give 3 again.
    const int did = count("S_USERROLE") + 1;
    run("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(?,?,?)", {did, user, role});
}

void RightsDb::addRoleRight(int role, int functionDid, int gnlx, int libCode, const QString& bz)
{
    const int did = count("S_ROLERIGHT") + 1;
    run("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) VALUES(?,?,?,?,?,?)",
        {did, role, gnlx, libCode, functionDid, bz});
}

void RightsDb::addFunction(int did, int pid, const QString& name, int isSystem)
{
    run("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(?,?,?,?)", {did, pid, name, isSystem});
}

void RightsDb::logIn(int userDid, const QString& roleText)
{
    state.ClearLogin();
    Query q(db());
    // A user that does not exist fails the test here, before any field is filled.
    ASSERT_TRUE(q.open(QStringLiteral("SELECT * FROM S_USER WHERE DID=?"), {userDid}) && !q.eof());
    TCurrentUser& u = state.CurrentUser;
    u.DID = q.text(QStringLiteral("DID")).trimmed();
    u.GroupDID = q.text(QStringLiteral("PID")).trimmed();
    u.UserCode = q.text(QStringLiteral("USERCODE")).trimmed();
    u.UserName = q.text(QStringLiteral("USERNAME")).trimmed();
    // The fonds come from the group's row, so GroupDID must be set first.
    u.QZH = text("select QZH from S_GROUP where DID=?", {u.GroupDID.toInt()}).trimmed();
    u.RoleText = roleText;
    // This gets only the session, so the user's fields have to be in the state by now.
    FillUserDepartment(s());
}

QString RightsDb::text(const QString& sql, const QVariantList& binds)
{
    bool ok = false;
    const QVariant v = db().scalar(sql, binds, &ok);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
    return v.toString();
}

QList<int> RightsDb::dids(const QString& sql, const QVariantList& binds)
{
    QList<int> out;
    Query q(db());
    EXPECT_TRUE(q.open(sql, binds)) << qPrintable(sql) << ": " << qPrintable(db().lastError());
    for (; !q.eof(); q.next())
        out << q.value(0).toInt();
    return out;
}

}  // namespace pelor::test
