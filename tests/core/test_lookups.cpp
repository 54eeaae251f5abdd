// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Lookups.h"
#include "rights_fixture.h"

using namespace pelor;
using namespace pelor::test;

// D_FILE, D_VOL and D_PRJ give levels 1 to 3 and the digits as code. The W_ tables keep their
// letters in the code, so W_QT5 yields QT5 and not 5.
TEST(TableNames, ParseTableName)
{
    struct Case {
        const char* table;
        bool found;
        const char* code;
        int level;
    } cases[] = {
        {"D_FILE12", true, "12", 1},
        {"D_VOL3", true, "3", 2},
        {"D_PRJ7", true, "7", 3},
        {"X_D_VOL3", true, "3", 2},   // the prefix is found anywhere
        {"d_file4", true, "4", 1},
        {"W_QT5", true, "QT5", 6},
        {"W_SW", true, "SW", 4},
        {"W_FW", true, "FW", 5},
        {"S_USER", false, "-1", 0},
        {"", false, "-1", 0},
    };
    for (const Case& c : cases) {
        // Both outputs start with values no case expects, which proves that they are written even
        // when the table is not recognised: the code becomes -1 and the level 0.
        QString code = "unchanged";
        int level = 99;
        EXPECT_EQ(ParseTableName(c.table, code, level), c.found) << c.table;
        EXPECT_EQ(code, c.code) << c.table;
        EXPECT_EQ(level, c.level) << c.table;
    }
}

// Unlike ParseTableName, this drops the QT as well, so W_QT3 gives 3.
TEST(TableNames, LibCodeOfTableName)
{
    struct Case {
        const char* table;
        const char* code;
    } cases[] = {
        {"W_QT3", "3"}, {"w_qt12", "12"}, {"D_PRJ4", "4"}, {"D_VOL15", "15"}, {"D_FILE2", "2"},
        {"S_USER", "kept"},
    };
    for (const Case& c : cases) {
        QString code = "kept";
        // The result is true even for S_USER, where the code is left as it was. A caller cannot
        // tell from the return value whether a code was found.
        EXPECT_TRUE(LibCodeOfTableName(c.table, code));
        EXPECT_EQ(code, c.code) << c.table;
    }
}

namespace {

class Lookups : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only. Without this
        // check the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_DALX", "W_WJKGL"});
        if (HasFatalFailure())
            return;
        defineArchiveTable("D_FILE3");
    }

    // The parameters take glms before hasVol, but the statement lists HASVOL before GLMS; the
    // bound values follow the statement. Swapping them would compile and silently change the rows,
    // since both are integers.
    void addType(int did, int code, const char* name, int glms, int hasVol, int status = 0)
    {
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(?,?,?,0,?,0,?,?)",
            {did, code, QString::fromUtf8(name), hasVol, glms, status});
    }
};

}  // namespace

TEST_P(Lookups, FieldNamesBothWays)
{
    // A copied column keeps its catalogue row under a prefixed name in other tables.
    struct Ch {
        const char* field;
        int mode;
        const char* want;
    } ch[] = {
        {"TITLE", 2, "题名"},
        {"title", 2, "题名"},       // PostgreSQL answers column names in lower case
        {"SRC_1_TITLE", 9, "题名"},  // six characters of prefix
        {"TITLE", 1, ""},           // no FENNAME column in this catalogue: an error, empty
        {"TITLE", 3, ""},
        {"NOSUCH", 2, ""},
        {"", 2, ""},
    };
    // The Chinese name is looked up by data table, D_FILE3, whereas GetFieldEnName below is given
    // the catalogue table, F_D_FILE3.
    for (const Ch& c : ch)
        EXPECT_EQ(GetFieldChName(s(), "D_FILE3", c.field, c.mode), c.want) << c.field << " " << c.mode;
    EXPECT_EQ(GetFieldChName(s(), "", "TITLE", 2), "");
    // A table name with anything beyond a plain name in it gives the empty result, like an empty
    // one.
    EXPECT_EQ(GetFieldChName(s(), "D_FILE3 WHERE 1=1; --", "TITLE", 2), "");

    struct En {
        const char* chName;
        int mode;
        const char* want;
    } en[] = {
        {"题名", 2, "TITLE"},
        {"题名", 5, "TITLE"},
        {"一二三四五六题名", 9, ""},   // six characters of prefix: not the name
        {"复制题名", 9, ""},
        {"前缀一二三", 9, ""},
        {"题名", 0, ""},
        {"题名", -1, ""},
        {"没有", 2, ""},
    };
    for (const En& c : en)
        EXPECT_EQ(GetFieldEnName(s(), QString::fromUtf8(c.chName), "F_D_FILE3", c.mode), c.want)
            << c.chName << " " << c.mode;
    // In mode 9 five characters are cut from a Chinese name, against six from a field name: 一二三四五
    // is removed and 题名 is found. With one character more, as in the table above, the rest is no
    // longer the name.
    EXPECT_EQ(GetFieldEnName(s(), "一二三四五题名", "F_D_FILE3", 9), "TITLE");

    // Mode 1 reads the pair FENNAME/FCHNAME of the catalogues that carry it.
    run("CREATE TABLE F_PAIRS (DID int, FENNAME varchar(32), FCHNAME varchar(64))");
    // The table is F_PAIRS, so the first lookup passes PAIRS and the second the full catalogue
    // name.
    run("INSERT INTO F_PAIRS VALUES(1,'KEYWORD','档号')");
    EXPECT_EQ(GetFieldChName(s(), "PAIRS", "KEYWORD", 1), "档号");
    EXPECT_EQ(GetFieldEnName(s(), "档号", "F_PAIRS", 1), "KEYWORD");
}

TEST_P(Lookups, UserColumnsInCatalogueOrder)
{
    const TArrColInfo cols = GetUserColumns(s(), "D_FILE3");
    QStringList names;
    for (const TColInfo& c : cols)
        names << c.FieldName + "/" + c.ChName;
    // The lists are compared in order, so columns that come back complete but in another order
    // fail too.
    EXPECT_EQ(names, (QStringList{"TITLE/题名", "N/件号", "WEIGHT/重量"}));
    // A catalogue of system columns only, and a missing one, give nothing.
    run("DELETE FROM F_D_FILE3 WHERE FCATTR<21");
    EXPECT_TRUE(GetUserColumns(s(), "D_FILE3").isEmpty());
    EXPECT_TRUE(GetUserColumns(s(), "MISSING").isEmpty());
}

TEST_P(Lookups, TableAndLibraryNames)
{
    EXPECT_EQ(GetTableEnName(s(), "D_FILE3"), "D_FILE3");
    // A display name is translated to the table name, while a table name comes back as itself.
    EXPECT_EQ(GetTableEnName(s(), "组信息库"), "S_GROUP");
    EXPECT_EQ(GetTableEnName(s(), "没有这个表"), "");

    run("INSERT INTO W_WJKGL(DID,QZID,TBLTYPE,WJKMC) VALUES(7,0,0,'合同库')");
    // This row differs in TBLTYPE, and for that reason QT8 below gives no name although the DID
    // exists.
    run("INSERT INTO W_WJKGL(DID,QZID,TBLTYPE,WJKMC) VALUES(8,0,1,'子库')");
    addType(1, 3, "文书档案", 1, 1);
    struct Case {
        const char* code;
        // A code with QT is matched against the DID in W_WJKGL, so QT7 finds row 7. A bare number
        // is matched against CODE in S_DALX: 3 finds the type whose DID is 1.
        const char* want;
    } cases[] = {{"QT7", "合同库"}, {"QT8", ""}, {"QT9", ""}, {"3", "文书档案"}, {"4", ""}, {"x", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetLibChName(s(), c.code), c.want) << c.code;
}

TEST_P(Lookups, ArchiveTypeCode)
{
    addType(1, 3, "文书档案", 1, 1);
    // Two types share one name, so the name alone is ambiguous and the number has to choose
    // between them for kind 0.
    addType(2, 4, "文书档案", 2, 0);
    addType(3, 5, "科技档案", 2, 7);
    // The kind selects what is matched. Kind 1 goes by the name, so number 9 does no harm and the
    // first of the two rows wins; kind 2 finds a row although no type is called x; kind 3 wants
    // the name and a management mode above the number.
    struct Case {
        const char* name;
        int number;
        int kind;
        // The flag is both input and output: HASVOL 0 and 1 set it, another value leaves it, and a
        // search without a result clears it.
        bool hasVolBefore;
        int code;
        bool hasVol;
    } cases[] = {
        {"文书档案", 1, 0, false, 3, true},
        {" 文书档案 ", 2, 0, true, 4, false},  // the name is trimmed
        {"文书档案", 9, 1, false, 3, true},
        {"x", 2, 2, false, 4, false},
        {"文书档案", 1, 3, true, 4, false},   // a management mode above 1
        {"文书档案", 2, 3, true, 0, false},   // none above 2
        {"科技档案", 0, 1, true, 5, true},    // HASVOL 7 leaves the value
        {"科技档案", 0, 1, false, 5, false},
        {"科技档案", 0, 8, true, 0, false},   // no such kind
    };
    for (const Case& c : cases) {
        bool hasVol = c.hasVolBefore;
        bool ok = false;
        EXPECT_EQ(GetArchiveTypeCode(s(), QString::fromUtf8(c.name), c.number, c.kind, hasVol, &ok), c.code)
            << c.name << " kind " << c.kind;
        EXPECT_EQ(hasVol, c.hasVol) << c.name << " kind " << c.kind;
        EXPECT_TRUE(ok);
    }
    // A missing table gives code 0, the same as no match. Only the ok flag separates the two, and
    // it starts out true here so that the call has to clear it.
    run("DROP TABLE S_DALX");
    bool hasVol = true;
    bool ok = true;
    EXPECT_EQ(GetArchiveTypeCode(s(), "文书档案", 1, 1, hasVol, &ok), 0);
    EXPECT_FALSE(ok);
}

TEST_P(Lookups, CataloguedTables)
{
    EXPECT_TRUE(IsCataloguedTable(s(), "D_FILE3"));
    // Case is ignored, but the name has to match as a whole, so trailing text after it is not
    // accepted.
    EXPECT_TRUE(IsCataloguedTable(s(), "d_file3"));
    EXPECT_FALSE(IsCataloguedTable(s(), "D_FILE4"));
    EXPECT_FALSE(IsCataloguedTable(s(), "D_FILE3 x"));
    run("CREATE TABLE D_FILE9 (DID int)");  // exists, but the catalogue does not list it
    EXPECT_FALSE(IsCataloguedTable(s(), "D_FILE9"));
}

// A TEST_P suite runs only once it is instantiated, so a new fixture in this file needs a line of
// its own here.
PELOR_BOTH_BACKENDS(Lookups);
