// SPDX-License-Identifier: GPL-3.0-or-later
// Management information libraries: who sees which, adding with the name rule and the template
// table, renaming, deletion keeping the table, the climate range and the checks of readings.
#include "archive/infolib/InfoLibraries.h"
#include "core/DbRoutines.h"
#include "rights_fixture.h"

namespace pelor::test {
namespace {

using namespace infolib;

// Tests the information-library functions without windows. The first test needs no database and
// checks the pure rules for readings, ranges and names. The others run on both databases: the
// fixture creates groups and users of different fonds, logs one in and creates the catalogue
// table, then each test calls a function and compares the stored rows and the messages shown. A
// last suite derives from that fixture and covers what the grids and charts read: sources, chosen
// range, date series and row deletion.
TEST(InfoLibraryChecks, ReadingsAgainstTheRange)
{
    const ClimateRange normal;  // 14 to 24, 45 to 60 without a stored range
    // Limits belong to the range. Values may be text: " 30 " is read as 30, while empty, null or
    // non-numeric values count as no reading and give no message. When both values are off, the
    // temperature message comes first.
    struct Case {
        QVariant wd, sd;
        QStringList messages;
    } cases[] = {
        {24, 60, {}},
        {14, 45, {}},
        {24.1, 50, {"温度过高,正常值为 14至24"}},
        {13.5, 61, {"温度过低,正常值为 14至24", "湿度过高,正常值为 45至60"}},
        {"", 44, {"湿度过低,正常值为 45至60"}},
        {"abc", QVariant(), {}},
        {" 30 ", "x", {"温度过高,正常值为 14至24"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckReading(normal, c.wd, c.sd), c.messages) << qPrintable(c.wd.toString());
    EXPECT_TRUE(OutOfRange(24.1, 14, 24));
    EXPECT_FALSE(OutOfRange(24, 14, 24));
    EXPECT_FALSE(OutOfRange("n/a", 14, 24));
    // The minimum and maximum are compared for temperature and humidity alike, and equal bounds
    // are accepted.
    EXPECT_EQ(CheckRange(ClimateRange{20, 10, 45, 60}), "最小值不能大于最大值");
    EXPECT_EQ(CheckRange(ClimateRange{14, 24, 61, 60}), "最小值不能大于最大值");
    EXPECT_EQ(CheckRange(ClimateRange{10, 10, 45, 45}), "");
    // A name of blanks only counts as missing.
    EXPECT_EQ(CheckLibraryInput(" ", "设备管理"), "请输入库名称!");
    EXPECT_EQ(CheckLibraryInput("库", ""), "请选择目录!");
    EXPECT_EQ(CheckLibraryInput("库", "其他管理"), "");
}

// Fixture with three users: the first in fonds 001, the second in 002, the third in a group
// without a fonds.
class InfoLibraries : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"Z_WSDFW", "Z_WSDGL"});
        // A fatal failure inside a helper returns only from that helper, so the setup has to stop
        // itself.
        if (HasFatalFailure())
            return;
        addGroup(20, 0, "001", 5, "档案室");
        addGroup(21, 0, "002", 6, "资料室");
        addGroup(22, 0, "", 7, "无全宗");
        addUser(1, 20, "u1");
        addUser(2, 21, "u2");
        addUser(3, 22, "u3");
        logIn(1);
        ASSERT_TRUE(EnsureInfoLibraryTable(s()));
    }
    // Keeps the order in which the libraries are loaded, and the tests compare that order too.
    QStringList names(const QString& category)
    {
        QStringList out;
        for (const InfoLibrary& l : LoadInfoLibraries(s(), category))
            out << l.name;
        return out;
    }
};

TEST_P(InfoLibraries, UsersSeeTheirFondsUnlessMultiFondsOrWithout)
{
    run("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,TBLTYPE,XXKMC,WSD,BZ,QZH) VALUES(1,'Z_Z0',0,'设备管理','甲',0,'','001')");
    run("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,TBLTYPE,XXKMC,WSD,BZ,QZH) VALUES(2,'Z_Z1',0,'设备管理','乙',0,'','002')");
    // Status 1 marks a deleted library: it has the first user's fonds and category, yet must not
    // be listed.
    run("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,TBLTYPE,XXKMC,WSD,BZ,QZH) VALUES(3,'Z_Z2',1,'设备管理','丙',0,'','001')");
    run("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,TBLTYPE,XXKMC,WSD,BZ,QZH) VALUES(4,'Z_Z3',0,'资料管理','丁',0,'','001')");
    EXPECT_EQ(names("设备管理"), QStringList{"甲"});
    EXPECT_EQ(names("资料管理"), QStringList{"丁"});
    logIn(2);
    EXPECT_EQ(names("设备管理"), QStringList{"乙"});
    // The same user as before, now with the multi-fonds role, sees the libraries of both fonds.
    logIn(2, "(多全宗管理员)");
    EXPECT_EQ(names("设备管理"), (QStringList{"甲", "乙"}));
    // No fonds means no restriction here, not an empty list.
    logIn(3);
    EXPECT_EQ(names("设备管理"), (QStringList{"甲", "乙"}));
}

TEST_P(InfoLibraries, AddingNamesTablesAndKeepsDeletedNumbers)
{
    // The blanks around the name are cut off before it is stored.
    const std::optional<InfoLibrary> a = AddInfoLibrary(s(), " 设备台账 ", "设备管理", "说明");
    ASSERT_TRUE(a) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(a->name, "设备台账");
    EXPECT_TRUE(TableExists(db(), a->table));
    EXPECT_TRUE(a->table.startsWith("Z_Z"));
    // The fonds is taken from the user logged in, not from the caller.
    EXPECT_EQ(text("SELECT QZH FROM Z_ZHKGL WHERE TBLNAME=?", {a->table}), "001");
    EXPECT_EQ(text("SELECT WSD FROM Z_ZHKGL WHERE TBLNAME=?", {a->table}), "0");
    // One name in one category only; the same name in another is fine.
    EXPECT_FALSE(AddInfoLibrary(s(), "设备台账", "设备管理", ""));
    EXPECT_TRUE(prompter.hasShown(kSameName));
    const std::optional<InfoLibrary> b = AddInfoLibrary(s(), "设备台账", "其他管理", "");
    ASSERT_TRUE(b);
    EXPECT_NE(b->table, a->table);
    // A deleted library keeps its table, so its number is not taken again.
    ASSERT_TRUE(DeleteInfoLibrary(s(), b->table));
    EXPECT_TRUE(TableExists(db(), b->table));
    EXPECT_TRUE(names("其他管理").isEmpty());
    const std::optional<InfoLibrary> c = AddInfoLibrary(s(), "设备台账", "其他管理", "");
    ASSERT_TRUE(c);
    EXPECT_NE(c->table, b->table);
    EXPECT_NE(c->table, a->table);
    // The refused attempt left no row, and the deleted library still has its own: a, b and c make
    // three.
    EXPECT_EQ(count("Z_ZHKGL"), 3);
}

TEST_P(InfoLibraries, EditingKeepsTheNameRule)
{
    std::optional<InfoLibrary> a = AddInfoLibrary(s(), "甲", "设备管理", "");
    std::optional<InfoLibrary> b = AddInfoLibrary(s(), "乙", "设备管理", "");
    ASSERT_TRUE(a && b);
    // Only the remark changes: accepted.
    ASSERT_TRUE(UpdateInfoLibrary(s(), *a, "甲", "设备管理", "新说明"));
    EXPECT_EQ(text("SELECT BZ FROM Z_ZHKGL WHERE TBLNAME=?", {a->table}), "新说明");
    prompter.clear();
    // 乙 is already taken in this category; moving to another category with the same name is
    // accepted below.
    EXPECT_FALSE(UpdateInfoLibrary(s(), *a, "乙", "设备管理", ""));
    EXPECT_TRUE(prompter.hasShown(kSameName));
    ASSERT_TRUE(UpdateInfoLibrary(s(), *a, "乙", "资料管理", ""));
    EXPECT_EQ(names("资料管理"), QStringList{"乙"});
    // The caller's object is updated along with the row, so it can be used again without
    // reloading.
    EXPECT_EQ(a->category, "资料管理");
}

TEST_P(InfoLibraries, ClimateRangeIsSetCheckedAndCancelled)
{
    std::optional<InfoLibrary> a = AddInfoLibrary(s(), "库房温湿度", "其他管理", "");
    ASSERT_TRUE(a);
    EXPECT_FALSE(ReadRange(s(), a->table));
    // The range is checked before anything is written, so the refusal leaves the table empty.
    EXPECT_FALSE(SaveRange(s(), a->table, ClimateRange{20, 10, 45, 60}));
    EXPECT_EQ(count("Z_WSDFW"), 0);
    ASSERT_TRUE(SaveRange(s(), a->table, ClimateRange{15, 25, 40, 65}));
    std::optional<ClimateRange> r = ReadRange(s(), a->table);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->wdMin, 15);
    EXPECT_EQ(r->sdMax, 65);
    EXPECT_EQ(text("SELECT WSD FROM Z_ZHKGL WHERE TBLNAME=?", {a->table}), "1");
    // Saving again replaces the range, so there is still one row for the library.
    ASSERT_TRUE(SaveRange(s(), a->table, ClimateRange{16, 26, 40, 65}));
    EXPECT_EQ(count("Z_WSDFW"), 1);
    EXPECT_EQ(ReadRange(s(), a->table)->wdMax, 26);
    // Cancelling undoes both halves of saving: the range row is removed and the flag goes back to
    // 0.
    ASSERT_TRUE(CancelRange(s(), a->table));
    EXPECT_EQ(count("Z_WSDFW"), 0);
    EXPECT_EQ(text("SELECT WSD FROM Z_ZHKGL WHERE TBLNAME=?", {a->table}), "0");
}

PELOR_BOTH_BACKENDS(InfoLibraries);

}  // namespace
}  // namespace pelor::test

#include "archive/infolib/Comprehensive.h"

namespace pelor::test {
namespace {

using namespace infolib;

// Takes over the setup unchanged; a class of its own gives these tests their own suite and
// instantiation.
class Comprehensive : public InfoLibraries {};

TEST_P(Comprehensive, SourcesRangesDeletionAndSeries)
{
    logIn(1);
    std::optional<InfoLibrary> a = AddInfoLibrary(s(), "设备", "设备管理", "");
    ASSERT_TRUE(a);
    // The template's catalogue decides whether the library is fonds-bound.
    const bool bound = IsFondsBound(s(), a->table);
    const GridSource own = LibrarySource(s(), a->table);
    ASSERT_TRUE(own.ok);
    EXPECT_EQ(own.table, a->table);
    EXPECT_EQ(own.where, bound ? QString(" QZH='001'") : QString());
    EXPECT_TRUE(own.limit.isEmpty());
    // Renames the last field in the library's own field catalogue to QZH, after which the library
    // must count as fonds-bound.
    run(QStringLiteral("UPDATE F_%1 SET FIELDNAME='QZH' WHERE DID=(SELECT MAX(DID) FROM F_%1)").arg(a->table));
    EXPECT_TRUE(IsFondsBound(s(), a->table));
    // Anything beyond a plain library table name is refused through ok.
    EXPECT_FALSE(LibrarySource(s(), "Z_Z0; DROP TABLE S_USER").ok);
    const GridSource climate = ClimateSource(s(), a->table);
    EXPECT_EQ(climate.table, "Z_WSDGL");
    // The tie to the library sits in limit, apart from where, which stays free for conditions.
    EXPECT_EQ(climate.limit, "TBNAME='" + a->table + "'");
    EXPECT_TRUE(climate.where.isEmpty());

    // Without a range: one warning, then the default.
    prompter.clear();
    const ClimateRange r = ChooseRange(s(), a->table);
    EXPECT_EQ(prompter.texts(), QStringList{kNoRangeSet});
    EXPECT_EQ(r.wdMax, 24);
    // The empty humidity is no reading, so only the temperature is judged, and 24 is still within
    // the range.
    EXPECT_TRUE(CheckReading(r, 24, {}).isEmpty());
    EXPECT_EQ(CheckReading(r, 24.1, {}), QStringList{"温度过高,正常值为 14至24"});
    ASSERT_TRUE(SaveRange(s(), a->table, ClimateRange{10, 20, 40, 50}));
    prompter.clear();
    EXPECT_EQ(ChooseRange(s(), a->table).wdMax, 20);
    EXPECT_TRUE(prompter.texts().isEmpty());

    const QDateTime d1(QDate(2026, 5, 2), QTime(8, 0)), d2(QDate(2026, 5, 1), QTime(8, 0));
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(1,?,?,21.5,NULL)", {a->table, d1});
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(2,?,?,19,55)", {a->table, d2});
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(3,'Z_OTHER',?,30,30)", {d2});
    // An empty series can be a valid result, so ok tells a refused field from a library without
    // readings.
    bool ok = false;
    const auto wd = ClimateSeries(s(), a->table, "WD", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(wd.size(), 2);
    EXPECT_EQ(wd[0].first, d2);
    EXPECT_EQ(wd[1].second, 21.5);
    // The reading with NULL humidity is left out, not counted as 0.
    EXPECT_EQ(ClimateSeries(s(), a->table, "SD").size(), 1);
    // DID is a real column but not a reading, so it is refused.
    EXPECT_TRUE(ClimateSeries(s(), a->table, "DID", &ok).isEmpty());
    EXPECT_FALSE(ok);

    ASSERT_TRUE(DeleteRows(s(), "Z_WSDGL", {1, 2}));
    // Only the reading of the other table is left.
    EXPECT_EQ(count("Z_WSDGL"), 1);
    // A failing delete takes back the ones before it.
    EXPECT_FALSE(DeleteRows(s(), "Z_NOSUCHTABLE", {3}));
    EXPECT_EQ(count("Z_WSDGL"), 1);
}

PELOR_BOTH_BACKENDS(Comprehensive);

}  // namespace
}  // namespace pelor::test
