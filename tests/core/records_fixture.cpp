// SPDX-License-Identifier: GPL-3.0-or-later
#include "records_fixture.h"

#include "core/Query.h"
#include "core/schema/SystemTables.h"

namespace pelor::test {

// Keeps an in-memory grid and builds a database of project, volume, file and index tables for
// record tests. SetUp defines the tables first, then adds the types, groups and users, and logs
// user 7 in. The add helpers insert rows with fixed defaults, failAt plants a trigger that breaks
// an operation on one chosen row, and snapshot and cell read the outcome back, so a test can
// compare a table before and after.
int MemoryGrid::addRow(const QVariantMap& row)
{
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

// The index counts within the selection, not the rows: with rows 4 and 2 selected, index 1 moves
// to row 2. An index out of range leaves the current row as it was.
bool MemoryGrid::GoToSelected(int index)
{
    if (index < 0 || index >= m_selected.size())
        return false;
    m_current = m_selected[index];
    return true;
}

QVariant MemoryGrid::CurrentValue(const QString& column) const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    const QVariantMap& row = m_rows[m_current];
    // QVariantMap keys are case-sensitive, so a direct lookup would miss a column asked for in
    // other letter case; an unknown column gives an invalid QVariant.
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

void RecordsDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_LOG", "S_HSZ", "S_DALX"});
    // A failed ASSERT in a helper leaves just that helper, so SetUp has to check for itself before
    // going on.
    if (HasFatalFailure())
        return;
    for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3", "D_PRJ5", "D_FILE5"})
        defineRecordTable(t);
    defineIndexTable("E_FILE3");
    if (HasFatalFailure())
        return;
    addType(3, "文书档案", 1, 1);
    addType(5, "照片档案", 1, 0);
    addFonds(1, "1", "本单位");
    addGroup(1, 0, "1", 7, "总部");
    addGroup(12, 1, "1", 5, "档案科");
    addUser(7, 12, "clerk");
    addUser(8, 12, "other");
    logIn(7);
    // Set after logIn, so that this name is the one that stays.
    state.CurrentUser.UserName = QStringLiteral("张三");
    prompter.clear();
}

void RecordsDb::defineRecordTable(const QString& name)
{
    // Table names containing PRJ get PRJCODE and PRJNAME, which addProject fills; the others get
    // KEYWORD and TITLE for addRecord.
    const bool project = name.contains("PRJ");
    defineCatalogedTable(name, {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
        project ? FieldDef{"PRJCODE", "项目代号", 1, 64, 0, 0, 0, 0, 0}
                : FieldDef{"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
        project ? FieldDef{"PRJNAME", "项目名称", 1, 254, 0, 0, 0, 0, 0}
                : FieldDef{"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"PAGES", "页数", 3, 0, 0, 0, 0, 0, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
        {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0},
        {"ATTREX", "扩展属性", 3, 0, 0, 0, 1, 21, 0},
        {"BMID", "部门", 1, 64, 0, 0, 1, 21, 0},
        {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
        {"CREATETIME", "创建时间", 11, 0, 0, 0, 1, 21, 0},
        {"DELTOR", "删除者", 1, 38, 0, 0, 1, 21, 0},
        {"DELTIME", "删除时间", 11, 0, 0, 0, 1, 21, 0},
    });
}

void RecordsDb::defineIndexTable(const QString& name)
{
    SchemaBuilder builder(s());
    ASSERT_TRUE(DefineTable(builder, "{table}", {{"table", name}})) << qPrintable(db().lastError());
}

void RecordsDb::addType(int code, const char* name, int hasPrj, int hasVol)
{
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(?,?,?,?,?,0,2,0)",
        {code, code, QString::fromUtf8(name), hasPrj, hasVol});
}

void RecordsDb::addProject(const QString& table, int did, const QString& code, const QString& name,
                           int status, const QString& creator)
{
    run("INSERT INTO " + table
            + "(DID,PID,QZH,PRJCODE,PRJNAME,PAGES,STATUS,ATTR,ATTREX,CREATOR) VALUES(?,-1,'1',?,?,3,?,0,0,?)",
        {did, code, name, status, creator});
}

void RecordsDb::addRecord(const QString& table, int did, int pid, const QString& keyword,
                          const QString& title, int status, const QString& creator)
{
    // A null keyword is bound as a typed SQL NULL, while an empty one stays an empty text.
    run("INSERT INTO " + table
            + "(DID,PID,QZH,KEYWORD,TITLE,PAGES,STATUS,ATTR,ATTREX,CREATOR) VALUES(?,?,'1',?,?,3,?,0,0,?)",
        {did, pid, keyword.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(keyword), title,
         status, creator});
}

void RecordsDb::addIndexRow(const QString& table, int did, int pid, const QString& name)
{
    run("INSERT INTO " + table + "(DID,PID,EFILENAME,TITLE,EXT,STATUS,ATTR,ATTREX) VALUES(?,?,?,?,'pdf',0,0,0)",
        {did, pid, name, name});
}

void RecordsDb::failAt(const QString& table, const char* op, int did)
{
    // The counter keeps the names distinct, so several failures can be planted in one database.
    const QString name = QStringLiteral("pelor_fail%1").arg(++m_triggers);
    // An INSERT has no OLD row, so its DID is taken from NEW; other operations are matched on the
    // row as it was before.
    const QString row = QLatin1String(op) == QLatin1String("INSERT") ? "NEW" : "OLD";
    // A PostgreSQL trigger needs a function to call, while SQLite holds the body in the trigger
    // itself and picks the row with WHEN.
    if (isPostgres()) {
        run("CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN IF " + row + ".did = "
            + QString::number(did) + " THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$"
            + " LANGUAGE plpgsql");
        run("CREATE TRIGGER " + name + " BEFORE " + op + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION "
            + name + "()");
    } else {
        run("CREATE TRIGGER " + name + " BEFORE " + op + " ON " + table + " FOR EACH ROW WHEN " + row
            + ".DID=" + QString::number(did) + " BEGIN SELECT RAISE(ABORT,'injected failure'); END");
    }
}

QStringList RecordsDb::snapshot(const QString& table)
{
    QStringList rows;
    Query q(db());
    // The order by DID makes two snapshots comparable line by line; NULL and an empty text both
    // read as an empty field.
    EXPECT_TRUE(q.open("SELECT * FROM " + table + " ORDER BY DID")) << qPrintable(db().lastError());
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i)
            values << q.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}

QString RecordsDb::cell(const QString& table, int did, const QString& column)
{
    return text("SELECT " + column + " FROM " + table + " WHERE DID=?", {did});
}

}  // namespace pelor::test
