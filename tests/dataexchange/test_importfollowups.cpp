// SPDX-License-Identifier: GPL-3.0-or-later
// After an import, on both databases: the imported rows linked to their one live parent of the
// range and fonds, and the files' values rolled up into their volumes with the count of live files.
#include "import_fixture.h"

#include "core/Query.h"
#include "dataexchange/conversion/ImportFollowUps.h"

namespace pelor::test {

namespace {

class ImportFollowUps : public ImportDb {
protected:
    int pidOf(const QString& where) { return text("SELECT PID FROM D_FILE3 WHERE " + where).toInt(); }
    LinkOptions linkOptions(const QList<qint64>& dids) const
    {
        LinkOptions o;
        o.childTable = QString::fromLatin1(kFiles);
        o.parentTable = QString::fromLatin1(kVolumes);
        o.links = {{QStringLiteral("AJH"), QStringLiteral("AJH")}};
        o.range = 0;
        o.fonds = QStringLiteral("001");
        o.dids = dids;
        return o;
    }
    ImportOutcome importAfterFiling(const QList<SourceRow>& rows)
    {
        makeSource(SourceKind::Odbc, rows);
        openTarget(kFiles);
        ImportOptions o = options(ImportKind::Plain);
        o.range = 0;
        const ImportOutcome out = importRows(o);
        EXPECT_TRUE(out.committed());
        prompter.clear();
        return out;
    }
    void addFile(int did, int pid, int status, int pages)
    {
        run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR,ATTREX,YS,ND) VALUES(?,?,'001',?,0,0,?,?)",
            {did, pid, status, pages, QString::number(2000 + pages)});
    }
    void rule(const char* source, const char* target, const char* how)
    {
        const int did = count("S_DAWJKZDDY") + 1;
        run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(?,'D_FILE3','D_VOL3',?,?,?)",
            {did, QString::fromLatin1(source), QString::fromLatin1(target), QString::fromUtf8(how)});
    }
    SilentProgress busy;
};

TEST_P(ImportFollowUps, EachImportedRowLinksToItsOneParentOfTheRangeAndFonds)
{
    addVolume(101, "001", 0, "1");
    addVolume(102, "001", 0, "2");
    addVolume(103, "001", 1, "1");
    addVolume(104, "002", 0, "3");
    addVolume(105, "001", 0, "3", 1);  // deleted
    // A loose file of another import, and one linked already.
    run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR,AJH) VALUES(900,-1,'001',0,0,'1'), (901,103,'001',0,0,'2')");
    const ImportOutcome out = importAfterFiling({{"a", "2009", "1"}, {"b", "2009", "2"}, {"c", "2009", "3"}});
    ASSERT_TRUE(LinkImportedRows(s(), linkOptions(out.dids)));
    EXPECT_EQ(prompter.texts(), QStringList{"数据关联上级完成!"});
    EXPECT_EQ(pidOf("TITLE='a'"), 101);
    EXPECT_EQ(pidOf("TITLE='b'"), 102);
    EXPECT_EQ(pidOf("TITLE='c'"), -1);
    EXPECT_EQ(pidOf("DID=900"), -1);
    EXPECT_EQ(pidOf("DID=901"), 103);

    // Two parents match: the row keeps -1.
    addVolume(106, "001", 0, "4");
    addVolume(107, "001", 0, "4");
    const ImportOutcome more = importAfterFiling({{"d", "2009", "4"}});
    ASSERT_TRUE(LinkImportedRows(s(), linkOptions(more.dids)));
    EXPECT_EQ(pidOf("TITLE='d'"), -1);

    // The 归档前库 range finds the range-1 volume.
    run("UPDATE D_FILE3 SET PID=-1 WHERE TITLE='a'");
    LinkOptions before = linkOptions(out.dids);
    before.range = 1;
    ASSERT_TRUE(LinkImportedRows(s(), before));
    EXPECT_EQ(pidOf("TITLE='a'"), 103);
}

TEST_P(ImportFollowUps, LinkingOnAFieldOutsideTheCataloguesFailsAndWithoutPairsDoesNothing)
{
    addVolume(101, "001", 0, "1");
    const ImportOutcome out = importAfterFiling({{"a", "2009", "1"}});
    const struct {
        const char* child;
        const char* parent;
    } bad[] = {{"AJH", "NOPE"}, {"NOPE", "AJH"}, {"AJH", "AJH=1 OR 1"}};
    for (const auto& b : bad) {
        prompter.clear();
        LinkOptions o = linkOptions(out.dids);
        o.links = {{QString::fromLatin1(b.child), QString::fromLatin1(b.parent)}};
        EXPECT_FALSE(LinkImportedRows(s(), o)) << b.parent;
        EXPECT_EQ(prompter.texts(), QStringList{"数据关联更新失败!"}) << b.parent;
    }
    EXPECT_EQ(pidOf("TITLE='a'"), -1);
    prompter.clear();
    LinkOptions none = linkOptions(out.dids);
    none.links.clear();
    EXPECT_FALSE(LinkImportedRows(s(), none));
    none = linkOptions(out.dids);
    none.parentTable.clear();
    EXPECT_FALSE(LinkImportedRows(s(), none));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(ImportFollowUps, VolumesOfTheImportedFilesGetTheirRulesAndLiveCount)
{
    ASSERT_TRUE(HasVolumeLevel(s(), "D_FILE3"));
    addVolume(101, "001", 0, "1");
    addVolume(102, "001", 0, "2");
    run("UPDATE D_VOL3 SET WJJS=99, ZYS=5");
    addFile(1, 101, 0, 3);
    addFile(2, 101, 0, 4);
    addFile(3, 101, 1, 50);  // deleted: neither summed nor counted
    addFile(4, 102, 0, 6);
    addFile(5, -1, 0, 7);
    // Only the volumes of these files: 102 keeps its values.
    ASSERT_TRUE(RollUpImportedVolumes(s(), "D_FILE3", {1, 5}, busy));
    EXPECT_EQ(prompter.texts(), QStringList{}) << "no rules: nothing told";
    rule("YS", "ZYS", "求和");
    ASSERT_TRUE(RollUpImportedVolumes(s(), "D_FILE3", {1, 2, 5}, busy));
    EXPECT_EQ(prompter.texts(), QStringList{"根据字段对应关系设定执行更新完成！"});
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL3 WHERE DID=101"), QStringLiteral("2"));
    EXPECT_EQ(text("SELECT ZYS FROM D_VOL3 WHERE DID=101"), QStringLiteral("7"));
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL3 WHERE DID=102"), QStringLiteral("99"));
    EXPECT_EQ(busy.text(), QStringLiteral("正在根据字段对应关系设定执行更新..."));
    EXPECT_TRUE(busy.finished());

    // No imported file in a volume: nothing, nothing told.
    prompter.clear();
    ASSERT_TRUE(RollUpImportedVolumes(s(), "D_FILE3", {5}, busy));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // A type without volumes has no roll-up.
    run("UPDATE S_DALX SET HASVOL=0");
    EXPECT_FALSE(HasVolumeLevel(s(), "D_FILE3"));
}

// The import's own words of the roll-up, through the one evaluator of the correspondence rules:
// a sum of 0 keeps the volume's value, the range is written "low--high", a list joins the files'
// values in DID order.
TEST_P(ImportFollowUps, TheImportsRollUpRules)
{
    addVolume(101, "001", 0, "1");
    run("UPDATE D_VOL3 SET ZYS=5");
    addFile(1, 101, 0, 0);
    addFile(2, 101, 0, 0);
    addFile(3, 101, 1, 9);
    run("UPDATE D_FILE3 SET ND='2005', ZTC='乙' WHERE DID=1");
    run("UPDATE D_FILE3 SET ND='2001', ZTC='甲' WHERE DID=2");
    rule("YS", "ZYS", "求和");
    rule("ND", "QZRQ", "最小值-最大值");
    rule("ZTC", "ZTC", "罗列");
    ASSERT_TRUE(RollUpImportedVolumes(s(), "D_FILE3", {1, 2}, busy));
    EXPECT_EQ(text("SELECT ZYS FROM D_VOL3 WHERE DID=101"), QStringLiteral("5"));
    EXPECT_EQ(text("SELECT QZRQ FROM D_VOL3 WHERE DID=101"), QStringLiteral("2001--2005"));
    EXPECT_EQ(text("SELECT ZTC FROM D_VOL3 WHERE DID=101"), QStringLiteral("乙 甲"));
    EXPECT_EQ(text("SELECT WJJS FROM D_VOL3 WHERE DID=101"), QStringLiteral("2"));
}

}  // namespace

PELOR_BOTH_BACKENDS(ImportFollowUps);

}  // namespace pelor::test
