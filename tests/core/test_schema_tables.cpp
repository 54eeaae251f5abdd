// SPDX-License-Identifier: GPL-3.0-or-later
// Every table of the definitions made on both kinds and read back from the server, the first-use
// set's counts and the standard rows.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/schema/FirstUse.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/Seeds.h"
#include "core/schema/SystemTables.h"
#include "schema_fixture.h"
#include "schema_probe.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Placeholders for the tables of one archive type, an index table and a store table.
const TableParams kParams = {{"code", "12"}, {"typename", "文书档案"}, {"table", "E_FILE12"},
                             {"number", "3"}};

class SystemTablesTest : public SchemaDb {
protected:
    SuperUserPasswordSource password(const QString& value, bool digest = true)
    {
        return {[value] { return value; }, digest};
    }

    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        bool ok = false;
        const QVariant v = db().scalar(sql, binds, &ok);
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
        return v;
    }
};

// The type a column of the definition is expected to read back as.
QString expectedType(const Dialect& d, const FieldDef& f) { return ColumnTypeText(d, f).trimmed(); }

}  // namespace

TEST_P(SystemTablesTest, EveryDefinitionIsMadeAsDefined)
{
    const TableDefs& defs = TableDefs::builtIn();
    for (const auto& tmpl : defs.tables()) {
        if (tmpl.name == QLatin1String("S_USER"))
            ASSERT_TRUE(DefineUserTable(*builder, password("pw")))
                << qPrintable(prompter.texts().join(" | "));
        else
            ASSERT_TRUE(DefineTable(*builder, tmpl.name, kParams))
                << qPrintable(tmpl.name) << ": " << qPrintable(prompter.texts().join(" | "));
    }
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));

    int catalogued = 0;
    for (const auto& tmpl : defs.tables()) {
        TableDef t;
        ASSERT_TRUE(Instantiate(tmpl, kParams, t));
        SCOPED_TRACE(qPrintable(t.name));

        // The columns as the server keeps them.
        const QList<ColumnInfo> cols = ReadColumns(db(), t.name);
        ASSERT_EQ(cols.size(), t.fields.size());
        for (int i = 0; i < cols.size(); ++i) {
            const FieldDef& f = t.fields[i];
            const bool key = f.fieldName.compare(t.key, Qt::CaseInsensitive) == 0;
            SCOPED_TRACE(qPrintable(f.fieldName));
            // Unquoted names fold on PostgreSQL; reserved words keep their case.
            const QString wantName = isPostgres() && !IsReservedWord(f.fieldName)
                                         ? f.fieldName.toLower() : f.fieldName;
            EXPECT_EQ(cols[i].name, wantName);
            EXPECT_EQ(cols[i].type, expectedType(db().dialect(), f));
            EXPECT_EQ(cols[i].notNull, f.notNull == 1 || key);
            EXPECT_EQ(cols[i].primaryKey, key);
        }

        // Every column can be named unquoted (or quoted when reserved) by later statements.
        QStringList names;
        for (const auto& f : t.fields)
            names << db().dialect().sqlName(f.fieldName);
        Query q(db());
        EXPECT_TRUE(q.open("SELECT " + names.join(',') + " FROM " + t.name + " WHERE 1=0"))
            << qPrintable(q.lastError());

        // Its catalogue row and field catalogue.
        if (t.name.startsWith("E_DB")) {
            EXPECT_EQ(count("S_ALL", "TBLENNAME='" + t.name + "'"), 0);
            continue;
        }
        ++catalogued;
        Query row(db());
        ASSERT_TRUE(row.open("SELECT * FROM S_ALL WHERE TBLENNAME=?", {t.name}));
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row.text("TBLCHNAME"), t.caption);
        EXPECT_EQ(row.integer("TBLATTR"), t.tblAttr);
        EXPECT_EQ(row.integer("TBLTYPE"), t.tblType);
        EXPECT_EQ(row.text("FIELDTBL"), t.catalogue);
        EXPECT_TRUE(row.value("BZ").isNull());
        const QList<CatalogueRow> rows = ReadCatalogue(db(), t.catalogue);
        ASSERT_EQ(rows.size(), t.fields.size());
        for (int i = 0; i < rows.size(); ++i) {
            const FieldDef& f = t.fields[i];
            EXPECT_EQ(rows[i].did, i + 1);
            EXPECT_EQ(rows[i].field.fieldName, f.fieldName);
            EXPECT_EQ(rows[i].field.chName, f.chName);
            EXPECT_EQ(rows[i].field.fieldType, f.fieldType);
            EXPECT_EQ(rows[i].field.length, f.length);
            EXPECT_EQ(rows[i].field.notNull, f.notNull);
            EXPECT_EQ(rows[i].field.notDup, f.notDup);
            EXPECT_EQ(rows[i].field.notInWeb, f.notInWeb);
            EXPECT_EQ(rows[i].field.fcAttr, f.fcAttr);
            EXPECT_EQ(rows[i].field.fmAttr, 0);
            EXPECT_EQ(rows[i].readOnlyCols, f.fcAttr == 21 ? QStringLiteral("1101011110000000")
                                                           : QStringLiteral("1101000000000000"));
        }
    }
    EXPECT_EQ(count("S_ALL"), catalogued);
}

TEST_P(SystemTablesTest, FirstUseSetCountsAndStandardRows)
{
    QStringList firstUse = {
        "S_DALX", "S_VFM", "S_MLS", "S_MLNODE", "S_QZH", "S_LJF", "S_XTPXZD", "S_TB", "S_FWQPZ",
        "S_ZDDYFZB", "S_DAWJKZDDY", "S_WYFBZD", "S_PATHCONFIG", "S_XTGN", "S_BORROW",
        "S_SetDateInfo", "S_REPORT", "S_DESTORY", "S_XHLC", "S_LOG", "S_LOGIN", "S_HSZ",
        "S_NBTREE", "S_NB", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT",
        "S_GZOPER", "S_DAOPER", "S_TMPRIGHT", "S_MROPER", "bbtemp", "S_ZTKML", "S_ZDSYFLH",
        "C_CONTENT", "C_URL", "S_TJPROJECT", "S_SHJZHHDY", "SEARCHHISTORY", "S_GL", "S_TBLCODE",
        "S_SHJZHHDY", "S_UPDATECRRP", "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE",
        "P_MJ", "P_BGQX", "P_ZTC", "Z_WSDGL", "Z_WSDFW", "Z_ZHKGL",
        "W_QT2", "W_QT1", "W_WJKGL", "W_PATHCONFIG"};
    ASSERT_TRUE(CreateSystemDatabase(session(), password("root-pw")));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));

    EXPECT_EQ(count("S_ALL"), 59);
    int rows = 0;
    Query q(db());
    ASSERT_TRUE(q.open("SELECT FIELDTBL FROM S_ALL ORDER BY DID"));
    for (; !q.eof(); q.next())
        rows += count(q.text("FIELDTBL"));
    EXPECT_EQ(rows, 550);
    EXPECT_EQ(value("SELECT MAX(DID) FROM S_ALL").toInt(), 59);
    // Catalogued in the order they were made; the table named twice is made once.
    QStringList made;
    Query order(db());
    ASSERT_TRUE(order.open("SELECT TBLENNAME FROM S_ALL ORDER BY DID"));
    for (; !order.eof(); order.next())
        made << order.text("TBLENNAME");
    firstUse.removeDuplicates();
    EXPECT_EQ(made, firstUse + QStringList({"E_FILEQT1", "E_FILEQT2"}));

    // The default fonds.
    EXPECT_EQ(count("S_QZH"), 1);
    Query fonds(db());
    ASSERT_TRUE(fonds.open("SELECT * FROM S_QZH"));
    EXPECT_EQ(fonds.integer("DID"), 0);
    EXPECT_EQ(fonds.text("QZH"), QString());
    EXPECT_EQ(fonds.text("QZMC"), QStringLiteral("PELOR"));
    EXPECT_EQ(fonds.integer("ISDEF"), 1);
    // The super user, with the password in the form the login compares.
    EXPECT_EQ(count("S_USER"), 1);
    Query root(db());
    ASSERT_TRUE(root.open("SELECT * FROM S_USER"));
    EXPECT_EQ(root.integer("DID"), 1);
    EXPECT_EQ(root.integer("PID"), -1);
    EXPECT_EQ(root.text("USERCODE"), QStringLiteral("ROOT"));
    EXPECT_EQ(root.text("USERNAME"), QStringLiteral("超级用户"));
    EXPECT_EQ(root.text("PASSWD"), LoginPasswordForm("root-pw", true));
    EXPECT_EQ(root.integer("ISLSYH"), 0);
    // The administrator roles 1 and 3.
    Query roles(db());
    ASSERT_TRUE(roles.open("SELECT DID,JSMC,ISXTMR FROM S_ROLE ORDER BY DID"));
    QStringList seen;
    for (; !roles.eof(); roles.next())
        seen << roles.text("DID") + ":" + roles.text("JSMC") + ":" + roles.text("ISXTMR");
    EXPECT_EQ(seen, QStringList({"1:多全宗管理员:1", "3:单全宗管理员:1"}));
    // Code tables and document libraries.
    EXPECT_EQ(count("P_MJ"), 4);
    EXPECT_EQ(value("SELECT MJMC FROM P_MJ WHERE MJDM=4").toString(), QStringLiteral("绝密"));
    EXPECT_EQ(value("SELECT BZ FROM P_MJ WHERE MJDM=1").toString(), QString());
    EXPECT_EQ(count("P_BGQX"), 3);
    EXPECT_EQ(value("SELECT BCNS FROM P_BGQX WHERE BGQXMC='永久'").toInt(), 99999);
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_EQ(value("SELECT WJKMC FROM W_WJKGL WHERE DID=2").toString(), QStringLiteral("发文"));
}

TEST_P(SystemTablesTest, RebuildingRightsTablesBringsBackOnlyTheSeedRoles)
{
    ASSERT_TRUE(DefineRoleTable(*builder));
    run("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(5,'借阅员',0)");
    ASSERT_TRUE(DefineRoleRightTable(*builder));
    run("INSERT INTO S_ROLERIGHT(DID,JSID,GNID) VALUES(1,5,7)");
    ASSERT_TRUE(DefineRoleTable(*builder));
    ASSERT_TRUE(DefineRoleRightTable(*builder));
    EXPECT_EQ(count("S_ROLE"), 2);
    EXPECT_EQ(count("S_ROLE", "DID=2"), 0);
    EXPECT_EQ(count("S_ROLERIGHT"), 0);
    // Each code table again holds its standard rows once.
    ASSERT_TRUE(DefineTable(*builder, "P_MJ"));
    ASSERT_TRUE(DefineTable(*builder, "P_MJ"));
    EXPECT_EQ(count("P_MJ"), 4);
    // The text items of an archive type start with one.
    ASSERT_TRUE(DefineTable(*builder, "D_WBX{code}", kParams));
    EXPECT_EQ(value("SELECT WBXMC FROM D_WBX12 WHERE WBXDM=1").toString(), QStringLiteral("正本"));
    EXPECT_EQ(count("D_WBX12"), 1);
    EXPECT_EQ(value("SELECT TBLCHNAME FROM S_ALL WHERE TBLENNAME='D_WBX12'").toString(),
              QStringLiteral("文本项信息库[文书档案]"));
}

TEST_P(SystemTablesTest, SuperUserPasswordForms)
{
    ASSERT_TRUE(DefineUserTable(*builder, password("plain", false)));
    EXPECT_EQ(value("SELECT PASSWD FROM S_USER WHERE USERCODE='ROOT'").toString(),
              QStringLiteral("plain"));

    // Missing from the installation: asked once, typed twice.
    prompter.queuePassword("typed");
    ASSERT_TRUE(DefineUserTable(*builder, password(QString())));
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(value("SELECT PASSWD FROM S_USER WHERE DID=1").toString(),
              LoginPasswordForm("typed", true));

    // Cancelled: no super user and a failure, and the table in place is left alone.
    prompter.clear();
    run("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(2,1,'U2')");
    EXPECT_FALSE(DefineUserTable(*builder, password(QString())));
    EXPECT_EQ(prompter.shown().size(), 1);  // only the ask
    EXPECT_EQ(count("S_USER"), 2);
}

TEST_P(SystemTablesTest, SuperUserThatCannotBeWrittenIsAFailure)
{
    // A catalogue name taken by a view makes the user table fail before its row.
    run("CREATE VIEW F_S_USER AS SELECT 1 AS X");
    EXPECT_FALSE(DefineUserTable(*builder, password("pw")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("创建用户库出错！")));
    EXPECT_FALSE(TableExists(db(), "S_USER"));

    // A row that cannot be written shows its box and answers false.
    run("DROP VIEW F_S_USER");
    ASSERT_TRUE(DefineUserTable(*builder, password("pw")));
    prompter.clear();
    EXPECT_FALSE(WriteCallerSeedRows(*builder, "S_USER", {{"password", "again"}}));  // DID 1 taken
    EXPECT_EQ(prompter.texts(), QStringList({"添加系统默认用户出错!"}));
    EXPECT_EQ(count("S_USER"), 1);
}

// The failure modes of standard rows, on a small definition of their own.
TEST_P(SystemTablesTest, StandardRowFailures)
{
    QString error;
    const TableDefs defs = TableDefs::parse(
        "@table\tT_R\t报告\t0\t0\tF_T_R\tDID\n"
        "DID\tID\t3\t0\t1\t1\t1\t21\nNAME\t名称\t1\t8\t1\t0\t0\t0\n"
        "@seed\tT_R\tDID,NAME\tmade\treport\t行出错\t表出错\n1\n2\t好\n"
        "@table\tT_Q\t安静\t0\t0\tF_T_Q\tDID\n"
        "DID\tID\t3\t0\t1\t1\t1\t21\nNAME\t名称\t1\t8\t1\t0\t0\t0\n"
        "@seed\tT_Q\tDID,NAME\talways\tquiet\t-\t-\n1\n2\t好\n"
        "@table\tT_F\t失败\t0\t0\tF_T_F\tDID\n"
        "DID\tID\t3\t0\t1\t1\t1\t21\nNAME\t名称\t1\t8\t1\t0\t0\t0\n"
        "@seed\tT_F\tDID,NAME\tmade\tfail\t-\t-\n1\t{password}\n",
        &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    SchemaBuilder b(session(), defs);

    // Report: each failing row shows its box, the others are still written, the table counts.
    EXPECT_TRUE(DefineTable(b, "T_R"));
    EXPECT_EQ(prompter.texts(), QStringList({"行出错"}));
    EXPECT_EQ(count("T_R"), 1);
    // Quiet: the first error ends the rows without a word.
    prompter.clear();
    EXPECT_TRUE(DefineTable(b, "T_Q"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("T_Q"), 0);
    // Fail: the table answers failure; a placeholder left unfilled fails its row.
    EXPECT_FALSE(DefineTable(b, "T_F"));
    EXPECT_EQ(count("T_F"), 0);
    EXPECT_TRUE(WriteSeedRows(session(), *defs.find("T_F"), *defs.seeds("T_F"),
                              {{"password", "x"}}));
    EXPECT_EQ(count("T_F"), 1);
    // A table that cannot be read shows the open box once.
    run("DROP TABLE T_R");
    prompter.clear();
    EXPECT_FALSE(WriteSeedRows(session(), *defs.find("T_R"), *defs.seeds("T_R")));
    EXPECT_EQ(prompter.texts(), QStringList({"表出错"}));
    // A name the definitions do not know makes nothing.
    prompter.clear();
    EXPECT_FALSE(DefineTable(b, "T_NONE"));
    EXPECT_FALSE(WriteCallerSeedRows(b, "T_NONE"));
    EXPECT_EQ(prompter.texts(), QStringList({"创建T_NONE出错！"}));
    EXPECT_FALSE(TableExists(db(), "T_NONE"));
}

PELOR_BOTH_BACKENDS(SystemTablesTest);
