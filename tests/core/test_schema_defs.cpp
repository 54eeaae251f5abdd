// SPDX-License-Identifier: GPL-3.0-or-later
// The table definitions as data, and the pieces of SQL the schema builder renders from them.
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SuperUser.h"
#include "core/schema/TableDefs.h"
#include "platform/ScriptedPrompter.h"

#include <QCryptographicHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Checks the built-in table definitions and the text rendered from them without opening a
// database. Most tests fetch a definition through def(), then compare its fields, key, caption and
// catalogue with literal values, or pass its fields to CreateTableStatement and compare the SQL.
// Others feed their own text to TableDefs::parse, or fill a templated definition with Instantiate
// before looking at it. The password test runs on a scripted prompter whose answers must be queued
// before the call that asks for them. Column lists are compared in order, so moving a column in
// the data fails a test just as removing one does.
QStringList columnNames(const TableDef& t)
{
    QStringList out;
    for (const auto& f : t.fields)
        out << f.fieldName;
    return out;
}

// Throws on an unknown name, so a misspelt table fails the running test with that name instead of
// dereferencing null. Templated tables are looked up by their raw name, braces included, as in
// def("D_WBX{code}").
const TableDef& def(const char* name)
{
    const TableDef* t = TableDefs::builtIn().find(QString::fromUtf8(name));
    if (!t)
        throw std::runtime_error(name);
    return *t;
}

}  // namespace

TEST(SchemaDefs, EveryTableIsDefinedOnce)
{
    const TableDefs& d = TableDefs::builtIn();
    EXPECT_EQ(d.tables().size(), 86);  // 84 catalogued definitions and the two store tables
    int rows = 0;
    for (const auto& t : d.tables()) {
        rows += t.fields.size();
        // The widest definition sets this limit: W_QT2 has exactly 44 columns.
        EXPECT_LE(t.fields.size(), 44) << qPrintable(t.name);
        for (const auto& f : t.fields) {
            // ReadOnlyColsMask gives 21 a mask of its own and 0 the default one, so the built-in
            // data needs just these two masks. A definition with another value has to extend this
            // check.
            EXPECT_TRUE(f.fcAttr == 0 || f.fcAttr == 21) << qPrintable(t.name + "." + f.fieldName);
            EXPECT_EQ(f.fmAttr, 0);
        }
    }
    EXPECT_EQ(rows, 703 + 5 + 14);  // the reception settings: 6, 4 and 4 columns
    // The layouts of the two catalogue tables are fetched through layout(), not find(). ASSERT
    // ends the test on a null pointer, which the comparisons below would otherwise dereference.
    ASSERT_TRUE(d.layout("S_ALL"));
    ASSERT_TRUE(d.layout("F_"));
    EXPECT_EQ(columnNames(*d.layout("S_ALL")),
              QStringList(
                  {"DID", "TBLENNAME", "TBLCHNAME", "TBLATTR", "TBLTYPE", "FIELDTBL", "BZ"}));
    EXPECT_EQ(columnNames(*d.layout("F_")),
              QStringList({"DID", "FIELDNAME", "CHNAME", "FIELDTYPE", "LENGTH", "NOTNULL", "NOTDUP",
                           "NOTINWEB", "FCATTR", "FMATTR", "READONLYCOLS"}));
}

// Rows that look like the header of their table, and the definitions that differ from the rest.
TEST(SchemaDefs, RowsNamedLikeTheHeaderAreKept)
{
    // FIELDNAME and TBLNAME are real columns here, although they read like column headings. Code
    // that drops rows by such names would shorten these lists, and the ordered comparison would
    // show it.
    EXPECT_EQ(columnNames(def("S_XTPXZD")),
              QStringList({"DID", "TBLNAME", "FIELDNAME", "PXFS", "BZ"}));
    EXPECT_EQ(columnNames(def("S_REPEATFIELDVALUE")),
              QStringList({"DID", "TBLNAME", "FIELDNAME", "BZ"}));
    EXPECT_EQ(columnNames(def("S_BORROWMLS")),
              QStringList({"DID", "TBLNAME", "FIELDNAME", "PXFS", "BZ", "BZONE", "BZTWO"}));
    // The position is checked as well as the name: index 4 is the fifth column, so losing an
    // earlier row would shift FIELDNAME and fail here.
    EXPECT_EQ(def("S_TBLADDZERO").fields[4].fieldName, QStringLiteral("FIELDNAME"));
    EXPECT_EQ(def("S_TBLADDZERO").fields[4].length, 12);
    EXPECT_EQ(def("S_ZZZDSZ").fields[6].fieldName, QStringLiteral("FIELDNAME"));
    EXPECT_EQ(def("S_ZZZDSZ").fields.size(), 12);
}

TEST(SchemaDefs, SpotChecks)
{
    const TableDef& user = def("S_USER");
    EXPECT_EQ(user.fields.size(), 20);
    EXPECT_EQ(user.fields[4].fieldName, QStringLiteral("PASSWD"));
    EXPECT_EQ(user.fields[4].length, 80);
    // field() returns a pointer that is null for an unknown column, hence the ASSERT before the
    // members are read.
    const FieldDef* mac = user.field(QStringLiteral("CHECKMAC"));
    ASSERT_TRUE(mac);
    EXPECT_EQ(mac->fieldType, 3);
    EXPECT_EQ(mac->length, 1);
    EXPECT_EQ(mac->chName, QStringLiteral("是否检查mac地址"));

    const TableDef& bb = def("bbtemp");
    EXPECT_EQ(bb.catalogue, QStringLiteral("F_S_bbtemp"));
    EXPECT_EQ(columnNames(bb), QStringList({"sqlid"}));
    // A key that matches no column is legal data. CreateTableStatement then writes no PRIMARY KEY
    // clause, as the bbtemp statement in CreateStatements shows.
    EXPECT_FALSE(bb.field(bb.key));  // key DID names no column
    EXPECT_FALSE(def("S_NETUTILLOG").field(def("S_NETUTILLOG").key));
    EXPECT_EQ(def("S_QGNB").key, QStringLiteral("ZJ"));
    EXPECT_TRUE(def("S_QGNB").field(QStringLiteral("ZJ")));

    EXPECT_EQ(def("S_SHJZHHDY").key, QStringLiteral("SRCNAME"));
    EXPECT_EQ(def("S_SHJZHHDY").tblAttr, 1);
    EXPECT_EQ(def("S_SHJZHHDY").tblType, 0);
    EXPECT_EQ(def("C_CONTENT").field(QStringLiteral("CONTENT"))->fieldType, 16);
    EXPECT_EQ(def("C_CONTENT").tblType, 6);
    EXPECT_EQ(def("C_CONTENT").catalogue, QStringLiteral("F_C_CONTENT"));
    EXPECT_EQ(def("SEARCHHISTORY").field(QStringLiteral("MODE"))->fieldType, 0);
    EXPECT_EQ(def("SEARCHHISTORY").field(QStringLiteral("MODE"))->length, 1);
    EXPECT_EQ(def("S_UPDATEEXP").fields[6].fieldName, QStringLiteral("issum"));
    // Two tables share one caption, so a caption can't serve to identify a table.
    EXPECT_EQ(def("S_TBLSENDINFOSET").caption, def("S_TBLSENDINFO").caption);
    EXPECT_EQ(def("W_QT2").fields.size(), 44);
    EXPECT_EQ(def("W_QT2").fields[0].notInWeb, 0);  // unlike W_QT1
    EXPECT_EQ(def("W_QT1").fields[0].notInWeb, 1);
    EXPECT_EQ(def("P_MJ").key, QStringLiteral("MJDM"));
    EXPECT_EQ(def("Z_WSDFW").key, QStringLiteral("TBNAME"));
    // The name carries a placeholder but the catalogue does not, so instances made with different
    // codes all name the same catalogue. Compare D_DHGZ{code}, where code 7 gives the catalogue
    // F_D_DHGZ7.
    EXPECT_EQ(def("S_KFDADUIYING{code}").catalogue, QStringLiteral("F_S_KFDADUIYING"));

    // The whole name of this definition is the placeholder, so the table parameter becomes the
    // table name unchanged.
    const TableDef& index = def("{table}");
    EXPECT_EQ(index.fields.size(), 22);
    EXPECT_EQ(index.fields.last().fieldName, QStringLiteral("BZ"));
    EXPECT_EQ(index.fields.last().fieldType, 3);  // an integer here
    EXPECT_EQ(index.fields.last().length, 32);
    EXPECT_EQ(def("D_WBX{code}").key, QStringLiteral("WBXDM"));
    EXPECT_EQ(def("D_WBX{code}").fields[0].notNull, 0);
    EXPECT_EQ(def("D_WBX{code}").tblType, 2);
    // An empty catalogue marks a table that gets no S_ALL row, and an empty key one that has no
    // key column.
    EXPECT_TRUE(def("E_DB{number}").catalogue.isEmpty());
    EXPECT_TRUE(def("E_DB{number}").key.isEmpty());
}

// The first-use set counted from the data: 47 system tables (S_SHJZHHDY is made twice), six
// parameter and information tables, four document tables and two electronic-file index tables.
TEST(SchemaDefs, FirstUseSetCounts)
{
    // The list has 58 entries and 57 distinct names, because S_SHJZHHDY appears twice. With the
    // two index tables that makes the 59 expected below.
    const QStringList firstUse = {
        "S_DALX", "S_VFM", "S_MLS", "S_MLNODE", "S_QZH", "S_LJF", "S_XTPXZD", "S_TB", "S_FWQPZ",
        "S_ZDDYFZB", "S_DAWJKZDDY", "S_WYFBZD", "S_PATHCONFIG", "S_XTGN", "S_BORROW",
        "S_SetDateInfo", "S_REPORT", "S_DESTORY", "S_XHLC", "S_LOG", "S_LOGIN", "S_HSZ",
        "S_NBTREE", "S_NB", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT",
        "S_GZOPER", "S_DAOPER", "S_TMPRIGHT", "S_MROPER", "bbtemp", "S_ZTKML", "S_ZDSYFLH",
        "C_CONTENT", "C_URL", "S_TJPROJECT", "S_SHJZHHDY", "SEARCHHISTORY", "S_GL", "S_TBLCODE",
        "S_SHJZHHDY", "S_UPDATECRRP", "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE",
        "P_MJ", "P_BGQX", "P_ZTC", "Z_WSDGL", "Z_WSDFW", "Z_ZHKGL",
        "W_QT2", "W_QT1", "W_WJKGL", "W_PATHCONFIG"};
    QSet<QString> catalogued;
    int rows = 0;
    for (const auto& name : firstUse) {
        // A repeated name must not add its columns a second time, or the row total would exceed
        // what the catalogues hold.
        if (catalogued.contains(name))
            continue;
        catalogued.insert(name);
        rows += def(name.toUtf8().constData()).fields.size();
    }
    for (const char* index : {"E_FILEQT1", "E_FILEQT2"}) {
        TableDef t;
        // Both index tables come from the same 22-column template, so they add 44 of the 550 rows
        // and the 57 named tables the other 506.
        ASSERT_TRUE(Instantiate(def("{table}"), {{"table", index}}, t));
        catalogued.insert(t.name);
        rows += t.fields.size();
    }
    EXPECT_EQ(catalogued.size(), 59);
    EXPECT_EQ(rows, 550);
}

TEST(SchemaDefs, PlaceholdersAreFilledOnceAndChecked)
{
    TableDef t;
    // One call fills the name, the catalogue and the caption: code goes into the first two,
    // typename into the caption.
    ASSERT_TRUE(Instantiate(def("D_DHGZ{code}"), {{"code", "7"}, {"typename", "文书档案"}}, t));
    EXPECT_EQ(t.name, QStringLiteral("D_DHGZ7"));
    EXPECT_EQ(t.catalogue, QStringLiteral("F_D_DHGZ7"));
    EXPECT_EQ(t.caption, QStringLiteral("档号规则信息库[文书档案]"));
    EXPECT_EQ(t.tblAttr, 1);

    ASSERT_TRUE(Instantiate(def("{table}"), {{"table", "E_FILEQT1"}}, t));
    EXPECT_EQ(t.caption, QStringLiteral("电子文件索引信息库[E_FILEQT1]"));
    EXPECT_EQ(t.catalogue, QStringLiteral("F_E_FILEQT1"));

    // A type name with braces is taken as it is.
    ASSERT_TRUE(Instantiate(def("D_WBX{code}"), {{"code", "3"}, {"typename", "{code}"}}, t));
    // Inserted values are not scanned again. A second pass over the result would turn the type
    // name {code} into 3 and give the caption 文本项信息库[3].
    EXPECT_EQ(t.caption, QStringLiteral("文本项信息库[{code}]"));

    EXPECT_FALSE(Instantiate(def("D_DHGZ{code}"), {{"typename", "x"}}, t));  // no code
    EXPECT_FALSE(Instantiate(def("D_DHGZ{code}"), {{"code", "1"}}, t));      // no type name
    // The code becomes part of a table name that is written unquoted into SQL, so a blank or a
    // semicolon in it is refused. The type name ends up in the caption, where even braces are
    // accepted.
    EXPECT_FALSE(Instantiate(def("D_DHGZ{code}"), {{"code", "1 x"}, {"typename", "x"}}, t));
    EXPECT_FALSE(Instantiate(def("D_DHGZ{code}"),
                             {{"code", "1; DROP TABLE S_ALL"}, {"typename", "x"}}, t));
    EXPECT_FALSE(Instantiate(def("{table}"), {}, t));
    // A definition without placeholders needs no parameters, so the empty set that failed for
    // {table} succeeds here.
    ASSERT_TRUE(Instantiate(def("S_MLS"), {}, t));
    EXPECT_EQ(t.name, QStringLiteral("S_MLS"));
}

TEST(SchemaDefs, ParserRefusesDamagedData)
{
    // Fields are separated by tabs. A @table line holds name, caption, tblAttr, tblType, catalogue
    // and key. The column rows that follow hold name, caption, type, length, notNull, notDup,
    // notInWeb and fcAttr: DID is type 3, length 0, with the three flags at 1 and fcAttr 21. A
    // @seed line names its table, the columns to fill, two policy words and two messages, and its
    // value rows follow.
    const QString good = QStringLiteral("@table\tT1\t表\t0\t0\tF_T1\tDID\n"
                                        "DID\tID\t3\t0\t1\t1\t1\t21\n"
                                        "FIELDNAME\t字段\t1\t8\t0\t0\t0\t0\n"
                                        "@seed\tT1\tDID,FIELDNAME\tmade\treport\t行错\t开错\n"
                                        "1\n");
    QString error;
    const TableDefs d = TableDefs::parse(good, &error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    // Lookup ignores case, which is why the "twice" case below counts T1 and t1 as the same table.
    ASSERT_TRUE(d.find("t1"));
    EXPECT_EQ(columnNames(*d.find("T1")), QStringList({"DID", "FIELDNAME"}));
    ASSERT_TRUE(d.seeds("T1"));
    // The row supplies one value for two columns and is padded to the full column count, so code
    // reading it can index by column.
    EXPECT_EQ(d.seeds("T1")->rows, QList<QStringList>({{"1", ""}}));  // missing values are empty
    EXPECT_EQ(d.seeds("T1")->rowMessage, QStringLiteral("行错"));

    // Most cases stay close to valid text, so that one rule causes the refusal: "row length" has
    // seven values instead of eight, "column name" has a blank inside D ID, and "row outside" has
    // a column row with no @table before it.
    struct Case { const char* what; QString text; } cases[] = {
        {"short header", "@table\tT1\t表\t0\t0\tF_T1\n"},
        {"number", "@table\tT1\t表\tx\t0\tF_T1\tDID\nDID\tID\t3\t0\t1\t1\t1\t21\n"},
        {"row length", "@table\tT1\t表\t0\t0\tF_T1\tDID\nDID\tID\t3\t0\t1\t1\t1\n"},
        {"column name", "@table\tT1\t表\t0\t0\tF_T1\tDID\nD ID\tID\t3\t0\t1\t1\t1\t21\n"},
        {"twice", "@table\tT1\t表\t0\t0\tF_T1\tDID\nDID\tID\t3\t0\t1\t1\t1\t21\n"
                  "@table\tt1\t表\t0\t0\tF_T1\tDID\nDID\tID\t3\t0\t1\t1\t1\t21\n"},
        {"no columns", "@table\tT1\t表\t0\t0\tF_T1\tDID\n"},
        {"seed of nothing", "@seed\tT9\tDID\tmade\treport\t-\t-\n1\n"},
        {"seed column", "@table\tT1\t表\t0\t0\tF_T1\tDID\nDID\tID\t3\t0\t1\t1\t1\t21\n"
                        "@seed\tT1\tNOPE\tmade\treport\t-\t-\n1\n"},
        {"row outside", "DID\tID\t3\t0\t1\t1\t1\t21\n"},
    };
    for (const auto& c : cases) {
        QString e;
        const TableDefs bad = TableDefs::parse(c.text, &e);
        EXPECT_FALSE(e.isEmpty()) << c.what;
        // Parsing is all or nothing. In "twice" the first T1 is valid, yet it is dropped too, so a
        // caller can't go on with half the definitions.
        EXPECT_TRUE(bad.tables().isEmpty()) << c.what;
    }
}

TEST(SchemaDefs, ReadOnlyMasks)
{
    EXPECT_EQ(ReadOnlyColsMask(21), QStringLiteral("1101011110000000"));
    EXPECT_EQ(ReadOnlyColsMask(1), QStringLiteral("1100000000000000"));
    EXPECT_EQ(ReadOnlyColsMask(0), QStringLiteral("1101000000000000"));
    // The values are matched whole and not as bits: 5 contains the bit of 1, yet it gets the
    // default mask of 0 and not the mask of 1.
    EXPECT_EQ(ReadOnlyColsMask(5), QStringLiteral("1101000000000000"));
}

TEST(SchemaDefs, FieldTypesByKind)
{
    // The expected texts begin with a blank because they are appended directly to the column name.
    // The length 12 shows up for code 1 alone; the other types listed ignore it.
    struct Case { DbKind kind; int code; const char* want; } cases[] = {
        {DbKind::SqlServer, 1, " varchar(12)"}, {DbKind::SqlServer, 3, " int"},
        {DbKind::SqlServer, 6, " float"},       {DbKind::SqlServer, 11, " datetime"},
        {DbKind::SqlServer, 15, " image"},      {DbKind::Oracle, 11, " date"},
        {DbKind::Oracle, 15, " blob"},          {DbKind::Odbc, 1, " varchar(12)"},
        {DbKind::Odbc, 11, " timestamp"},       {DbKind::Odbc, 15, " bytea"},
        {DbKind::Db2, 11, " date"},             {DbKind::Db2, 15, " blob(10M)"},
        {DbKind::Sqlite, 11, " datetime"},      {DbKind::Sqlite, 15, " blob"},
    };
    for (const auto& c : cases) {
        // SqlFieldType writes to its last argument. The preset text makes a code that was not
        // handled visible, where an empty string could pass for a result.
        QString t = QStringLiteral("unchanged");
        SqlFieldType(c.kind, c.code, QStringLiteral("12"), t);
        EXPECT_EQ(t, QString::fromLatin1(c.want)) << toInt(c.kind) << "/" << c.code;
    }
    // Codes outside the table leave the text as it was.
    for (int code : {0, 2, 16}) {
        QString t = QStringLiteral("unchanged");
        SqlFieldType(DbKind::Odbc, code, QStringLiteral("1"), t);
        EXPECT_EQ(t, QStringLiteral("unchanged")) << code;
    }
    // Creation still gives those two codes a type.
    const Dialect& pg = Dialect::forKind(DbKind::Odbc);
    // Code 16 is the type of C_CONTENT.CONTENT and code 0 that of SEARCHHISTORY.MODE. SqlFieldType
    // leaves both alone, so ColumnTypeText has to supply their types or those tables could not be
    // created.
    FieldDef page{"CONTENT", "内容", 16};
    FieldDef mode{"MODE", "MODE", 0, 1};
    EXPECT_EQ(ColumnTypeText(pg, page), QStringLiteral(" text"));
    EXPECT_EQ(ColumnTypeText(pg, mode), QStringLiteral(" varchar(1)"));
    EXPECT_EQ(ColumnTypeText(Dialect::forKind(DbKind::SqlServer), page),
              QStringLiteral(" varchar(max)"));
}

TEST(SchemaDefs, CreateStatements)
{
    const Dialect& pg = Dialect::forKind(DbKind::Odbc);
    const Dialect& lite = Dialect::forKind(DbKind::Sqlite);
    // The key column is NOT NULL even when its flag is 0.
    EXPECT_EQ(CreateTableStatement(pg, "D_WBX3", def("D_WBX{code}").fields, "WBXDM"),
              QStringLiteral("Create Table D_WBX3 (WBXDM int NOT NULL PRIMARY KEY ,"
                             "WBXMC varchar(64),BZ varchar(16) ) "));
    // A column that only ends in the key name is not the key.
    const QString send = CreateTableStatement(lite, "S_TBLSENDINFO", def("S_TBLSENDINFO").fields,
                                              "DID");
    EXPECT_TRUE(send.startsWith(QStringLiteral("Create Table S_TBLSENDINFO (DID int NOT NULL "
                                               "PRIMARY KEY ,ARCHIVETBLNAMEEN varchar(20),")));
    EXPECT_TRUE(send.contains(QStringLiteral(",ARCHIVEDID int,")));
    // ARCHIVEDID ends in DID, so matching the key by suffix would give two primary keys, which
    // databases reject in one table.
    EXPECT_EQ(send.count(QStringLiteral("PRIMARY KEY")), 1);
    // No column named like the key: no primary key at all.
    EXPECT_EQ(CreateTableStatement(pg, "bbtemp", def("bbtemp").fields, "DID"),
              QStringLiteral("Create Table bbtemp (sqlid varchar(64) ) "));
    // Reserved words are quoted on every kind, other names never (lower case included).
    const DbKind kinds[] = {DbKind::SqlServer, DbKind::Oracle, DbKind::Odbc, DbKind::Db2,
                            DbKind::Sqlite};
    for (DbKind k : kinds) {
        // The field catalogue layout is a useful sample because its own column NOTNULL is a
        // reserved word, while FIELDNAME beside it is an ordinary name.
        const QString f = CreateTableStatement(Dialect::forKind(k), "F_X",
                                               TableDefs::builtIn().layout("F_")->fields, "DID");
        EXPECT_TRUE(f.contains(QStringLiteral(",\"NOTNULL\" int,"))) << toInt(k);
        EXPECT_TRUE(f.contains(QStringLiteral(",FIELDNAME varchar(32) NOT NULL,"))) << toInt(k);
    }
    EXPECT_TRUE(CreateTableStatement(pg, "S_UPDATEEXP", def("S_UPDATEEXP").fields, "DID")
                    .contains(QStringLiteral(",issum varchar(1) NOT NULL,")));
    EXPECT_EQ(pg.sqlName("position"), QStringLiteral("position"));
    // Reserved words are recognised whatever their case, but the quoted name keeps the spelling
    // passed in. PostgreSQL compares quoted names by case, so statements on such a column must
    // spell it as it was created.
    EXPECT_EQ(pg.sqlName("Notnull"), QStringLiteral("\"Notnull\""));
    EXPECT_TRUE(IsReservedWord("user"));
    EXPECT_FALSE(IsReservedWord("TYPE"));
}

namespace {

// Notes the confirm flag of each password request and leaves the answers and the list of shown
// prompts to ScriptedPrompter.
class RecordingPrompter : public ScriptedPrompter {
public:
    std::optional<QString> password(const QString& caption, const QString& prompt,
                                    bool confirm) override
    {
        // Recorded before the answer is known, so requests that end without a password are counted
        // too.
        confirms.append(confirm);
        return ScriptedPrompter::password(caption, prompt, confirm);
    }
    // Belongs to this class, so clear() of the base does not empty it; the test resets both.
    QList<bool> confirms;
};

}  // namespace

TEST(SchemaDefs, SuperUserPassword)
{
    // With digest on, the stored form is the MD5 of the password as lower-case hex. With it off,
    // the text is kept as it is.
    EXPECT_EQ(LoginPasswordForm("abc", true), QStringLiteral("9098b617171e5464c43a69093fed6963"));
    EXPECT_EQ(LoginPasswordForm("abc", false), QStringLiteral("abc"));
    // Digested over the GBK bytes the other clients of the database use.
    EXPECT_EQ(LoginPasswordForm("档案", true),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray("\xb5\xb5\xb0\xb8"),
                                                           QCryptographicHash::Md5)
                                      .toHex()));

    RecordingPrompter p;
    // The installation's value: no question, and stored as configured, blanks and all.
    auto pw = InitialSuperUserPassword(p, {[] { return QStringLiteral(" s3cret "); }, true});
    ASSERT_TRUE(pw);
    EXPECT_EQ(*pw, LoginPasswordForm(" s3cret ", true));
    EXPECT_TRUE(p.shown().isEmpty());
    pw = InitialSuperUserPassword(p, {[] { return QStringLiteral(" s3cret "); }, false});
    // Blanks decide only whether a value counts as given; they are not trimmed from what is
    // stored. " s3cret " therefore keeps both of its blanks, while a value of three blanks leads
    // to a question.
    EXPECT_EQ(*pw, QStringLiteral(" s3cret "));
    // Only blanks is no password: asked for.
    p.queuePassword("typed");
    pw = InitialSuperUserPassword(p, {[] { return QStringLiteral("   "); }, false});
    ASSERT_TRUE(pw);
    EXPECT_EQ(*pw, QStringLiteral("typed"));
    // The question just answered left a confirm flag and a shown entry. Both must go, or the exact
    // counts below would be one too high.
    p.confirms.clear();
    p.clear();

    // Missing: asked once, typed twice.
    p.queuePassword("typed");
    pw = InitialSuperUserPassword(p, {[] { return QString(); }, false});
    ASSERT_TRUE(pw);
    EXPECT_EQ(*pw, QStringLiteral("typed"));
    // The single true flag means one request with confirmation, so typing the password twice
    // happens inside that request and not through a second one.
    EXPECT_EQ(p.confirms, QList<bool>({true}));
    EXPECT_EQ(p.shown().size(), 1);

    // No setting reader at all, then cancelled; an empty password is no password.
    EXPECT_FALSE(InitialSuperUserPassword(p, {}));
    p.queuePassword("");
    EXPECT_FALSE(InitialSuperUserPassword(p, {[] { return QStringLiteral("  "); }, true}));
    // One request was answered with "typed", one had no queued answer and one got an empty
    // password. The total of three shows that both failing calls did ask before giving up.
    EXPECT_EQ(p.confirms.size(), 3);
}

// The columns the neighbouring modules read and write are all in the definitions.
TEST(SchemaDefs, ColumnsOtherModulesRelyOn)
{
    // These are required subsets, not full layouts, and their order is free: S_XTPXZD lists DID
    // last although it is the first column of the definition. A column renamed in the data has to
    // be changed in the modules that use it as well.
    struct Case { const char* table; QStringList columns; } cases[] = {
        {"S_TBLCODE", {"DID", "TBLNAME", "SRCFIELDNAME", "CODETBL", "DESSHOW", "DESCODE"}},
        {"S_DALX", {"DID", "CODE", "CHNAME", "STATUS", "HASPRJ", "HASVOL", "HASCATTABLE", "GLMS"}},
        {"S_QZH", {"DID", "QZH", "QZMC"}},
        {"D_CLASSIFY{code}", {"DID", "PID", "FLCODE", "FLMC"}},
        {"S_LJF", {"DID", "LIBCODE", "LJF"}},
        {"S_XTPXZD", {"TBLNAME", "FIELDNAME", "PXFS", "DID"}},
        {"S_DAWJKZDDY", {"SRCTBL", "DSTTBL", "SFIELD", "DFIELD", "DYGZ"}},
        {"S_ZDDYFZB", {"SCTABLE"}},
        {"S_ZZZDSZ", {"DID", "QZH", "LIBCODE", "TABLENAME", "TYPE", "FIELDNAME", "DESTFIELDNAME",
                      "DESTFIELDCHNAME", "DESTFIELDLENGTH", "ALLDATA"}},
        {"P_BGQX", {"BGQXDM", "BGQXMC"}},
        {"P_MJ", {"MJDM", "MJMC"}},
        {"S_USER", {"DID", "PID", "USERCODE", "USERNAME", "PASSWD", "INI", "ISLSYH", "YXQSRQ",
                    "YXZZRQ", "MACINFO", "CHECKMAC"}},
        {"S_GROUP", {"DID", "PID", "QZH", "GNAME"}},
        {"S_ROLE", {"DID", "JSMC"}},
        {"S_USERROLE", {"YHID", "JSID"}},
        {"S_XTGN", {"DID", "PID", "GNMC", "ISXTGN"}},
        {"S_ROLERIGHT", {"JSID", "GNLX", "LIBCODE", "GNID", "BZ"}},
        {"S_MROPER", {"LIBCODE", "QX", "DBTYPE"}},
        {"S_GZOPER", {"DID", "SRCTBL", "ISUSER", "GID", "GZ", "GZMS", "QX", "BZ"}},
        {"S_DAOPER", {"SRCTBL", "PID", "GID", "ISUSER", "QX"}},
        {"S_TMPRIGHT", {"SRCTENNAME", "PID", "QXLX", "GID", "FQFS", "FQCS", "FRMDATE", "ENDDATE",
                        "CLJG", "FQZT"}},
        {"S_TBLSETTIME", {"SETTYPE", "USERDID", "LOGINTYPE", "SETTIMEBEGIN", "SETTIMEEND",
                          "REMINDTIME"}},
        {"S_HSZ", {"SRCTENNAME", "SRCID"}},
        {"S_REPORT", {"DID", "SRCTBL", "STATUS", "RPTNAME", "BZ", "RPTITEM", "SQLSTR", "SqlPro",
                      "EDITOR"}},
    };
    // EXPECT lets the loop continue, so one run reports all missing columns; an unknown table
    // makes def() throw and ends the test.
    for (const auto& c : cases)
        for (const auto& col : c.columns)
            EXPECT_TRUE(def(c.table).field(col)) << c.table << "." << qPrintable(col);
}
