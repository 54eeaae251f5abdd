// SPDX-License-Identifier: GPL-3.0-or-later
// Values a save derives beyond its own row: a volume's changed retention period pushed to its
// files, the class name looked up from a changed class code, and the followed fields of a
// volume pushed down to its files. Each a table of cases on both kinds.
#include "test_gridposts_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class GridDerived : public GridPosts {
protected:
    // Files of volume 42 (one of them deleted) and one of volume 43, all with the volume's
    // period and remark as given.
    void filesOfVolumes(const QString& period, const QString& note)
    {
        run(QStringLiteral("DELETE FROM D_FILE2"));
        run(QStringLiteral("DELETE FROM D_VOL2 WHERE DID=43"));
        run(QStringLiteral("UPDATE D_VOL2 SET BGQX=?, BZ=? WHERE DID=42"), {period, note});
        run(QStringLiteral("INSERT INTO D_VOL2(DID,PID,STATUS,ATTR,AJH,BGQX,BZ) VALUES(43,0,0,0,'A8',?,?)"),
            {period, note});
        for (const auto& [did, pid, status] : {std::tuple{1, 42, 0}, std::tuple{2, 42, 0}, std::tuple{3, 42, 1},
                                               std::tuple{4, 43, 0}})
            run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,ATTR,BGQX,BZ) VALUES(?,?,?,0,?,?)"),
                {did, pid, status, period, note});
    }
    // The column of the files 1 to 4, joined by "|" (null as "-").
    QString ofFiles(const char* column)
    {
        QStringList out;
        for (int did = 1; did <= 4; ++did) {
            const QVariant v = db().scalar(QStringLiteral("SELECT %1 FROM D_FILE2 WHERE DID=?").arg(QLatin1String(column)), {did});
            out << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        return out.join(QLatin1Char('|'));
    }
    // Volume 42 in a grid over its files, changed by edit and saved.
    void saveVolume(const std::function<void(GridDataSet&)>& edit, const QStringList& follow = {})
    {
        auto vol = loaded(QStringLiteral("D_VOL2"));
        auto files = loaded(QStringLiteral("D_FILE2"), QStringLiteral("PID=42"));
        vol->SonGrid = files.get();
        files->FollowList = follow;
        ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
        vol->Adq().edit();
        edit(vol->Adq());
        ASSERT_TRUE(vol->Adq().post()) << qPrintable(vol->Adq().lastError());
    }
};

}  // namespace

// A volume's new retention period reaches its live files when a retention rule leaves the volume
// table; a deleted file, another volume's file, an empty or unchanged period are left alone.
TEST_P(GridDerived, AVolumesChangedPeriodIsPushedToItsLiveFiles)
{
    struct Case {
        const char* label;
        bool rule;
        const char* period;  // the volume's new period, null to change the remark only
        const char* files;   // BGQX of the files 1 to 4 after the save
    };
    const Case cases[] = {
        {"a rule and a new period", true, "永久", "永久|永久|短期|短期"},
        {"no rule from the volume table", false, "永久", "短期|短期|短期|短期"},
        {"the period emptied", true, "", "短期|短期|短期|短期"},
        {"the period left as it was", true, nullptr, "短期|短期|短期|短期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(QStringLiteral("DELETE FROM S_DAWJKZDDY"));
        run(QStringLiteral("DELETE FROM S_ZDDYFZB"));
        if (c.rule) {
            run(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                               "VALUES(1,'D_VOL2','D_FILE2','BGQX','BGQX','等于')"));
            run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_VOL2')"));
        }
        filesOfVolumes(QStringLiteral("短期"), QStringLiteral("n"));
        saveVolume([&](GridDataSet& v) {
            if (c.period)
                v.setValue(QStringLiteral("保管期限"), QString::fromUtf8(c.period));
            else
                v.setValue(QStringLiteral("备注"), QStringLiteral("changed"));
        });
        EXPECT_EQ(ofFiles("BGQX"), QString::fromUtf8(c.files));
    }
}

// The followed fields of the file grid that changed on the volume go to all its files in one
// statement (an emptied value as null, a quote as typed); the period and the level never do.
TEST_P(GridDerived, ChangedFollowedFieldsArePushedDownToTheFiles)
{
    const QStringList follow{QStringLiteral("所属部门"), QStringLiteral("备注"), QStringLiteral("保管期限"),
                             QStringLiteral("密级"), QStringLiteral("没有的列")};
    struct Case {
        const char* label;
        const char* column;
        QVariant value;
        QStringList follow;
        const char* notes;    // BZ of the files 1 to 4 after the save
        const char* periods;  // BGQX of the files 1 to 4 after the save
    };
    const Case cases[] = {
        {"a followed remark", "备注", QStringLiteral("O'Neil \"x\""), follow,
         "O'Neil \"x\"|O'Neil \"x\"|O'Neil \"x\"|n", "短期|短期|短期|短期"},
        {"a followed remark emptied", "备注", QString(), follow, "-|-|-|n", "短期|短期|短期|短期"},
        {"a remark that is not followed", "备注", QStringLiteral("mine"), {QStringLiteral("所属部门")},
         "n|n|n|n", "短期|短期|短期|短期"},
        {"a followed period is not pushed here", "保管期限", QStringLiteral("永久"), follow, "n|n|n|n",
         "短期|短期|短期|短期"},
        {"a followed level is not pushed here", "密级", QStringLiteral("机密"), follow, "n|n|n|n",
         "短期|短期|短期|短期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        filesOfVolumes(QStringLiteral("短期"), QStringLiteral("n"));
        saveVolume([&](GridDataSet& v) { v.setValue(QString::fromUtf8(c.column), c.value); }, c.follow);
        EXPECT_EQ(ofFiles("BZ"), QString::fromUtf8(c.notes));
        EXPECT_EQ(ofFiles("BGQX"), QString::fromUtf8(c.periods));
    }
}

// The class name of a changed class code: level by level through the class table when its codes
// have one or two characters a level, else from the grid's flat lists.
class GridClassNames : public GridPosts {
protected:
    void SetUp() override
    {
        GridPosts::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(DefineTable(*builder, QStringLiteral("D_CLASSIFY{code}"),
                                {{QStringLiteral("code"), QStringLiteral("5")}, {QStringLiteral("typename"), QStringLiteral("类")}}));
        makeTable(QStringLiteral("D_FILE5"), archiveColumns({column("FLH", "分类号", 1, 32), column("FLMC", "分类名称", 1, 128),
                                                             column("TITLE", "题名", 1, 64)},
                                                            true));
        run(QStringLiteral("INSERT INTO D_FILE5(DID,PID,STATUS,ATTR,FLH,FLMC) VALUES(1,-1,0,0,'X','旧名')"));
    }
    void classes(const QList<std::tuple<int, int, const char*, const char*>>& rows)
    {
        run(QStringLiteral("DELETE FROM D_CLASSIFY5"));
        for (const auto& [did, pid, code, name] : rows)
            run(QStringLiteral("INSERT INTO D_CLASSIFY5(DID,PID,FLCODE,FLMC) VALUES(?,?,?,?)"),
                {did, pid, QString::fromUtf8(code), QString::fromUtf8(name)});
    }
};

TEST_P(GridClassNames, AChangedClassCodeTakesItsClassName)
{
    const QList<std::tuple<int, int, const char*, const char*>> oneChar{
        {1, 0, "A", "党群"}, {2, 1, "B", "党委"}, {3, 2, "C", "会议"}, {4, 0, "B", "行政"}};
    const QList<std::tuple<int, int, const char*, const char*>> twoChars{
        {1, 0, "01", "综合"}, {2, 1, "02", "文书"}, {3, 0, "02", "科技"}};
    const QList<std::tuple<int, int, const char*, const char*>> flat{{1, 0, "A01", "甲类"}};
    struct Case {
        const char* label;
        QList<std::tuple<int, int, const char*, const char*>> table;
        const char* code;  // the new code; null to change the title only
        const char* name;  // 分类名称 after the save
    };
    const Case cases[] = {
        {"one character a level, three levels", oneChar, "ABC", "会议"},
        {"one character a level, a top class", oneChar, "B", "行政"},
        {"one character a level, a level missing", oneChar, "AC", "旧名"},
        {"two characters a level", twoChars, "0102", "文书"},
        {"two characters a level, the same code under another parent", twoChars, "02", "科技"},
        {"other lengths: the flat list", flat, "K9", "九类"},
        {"other lengths: a code the list lacks", flat, "K7", "旧名"},
        {"the code left as it was", oneChar, nullptr, "旧名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        classes(c.table);
        run(QStringLiteral("UPDATE D_FILE5 SET FLH='X', FLMC='旧名' WHERE DID=1"));
        auto g = grid(QStringLiteral("D_FILE5"));
        g->DAlxdm = 5;
        g->BuildSelect();
        ASSERT_TRUE(g->LoadData());
        g->ClassCodes = {QStringLiteral("K8"), QStringLiteral("K9")};
        g->ClassNames = {QStringLiteral("八类"), QStringLiteral("九类")};
        ASSERT_TRUE(g->Adq().locate(QStringLiteral("DID"), 1));
        g->Adq().edit();
        if (c.code)
            g->Adq().setValue(QStringLiteral("分类号"), QString::fromUtf8(c.code));
        else
            g->Adq().setValue(QStringLiteral("题名"), QStringLiteral("t"));
        ASSERT_TRUE(g->Adq().post()) << qPrintable(g->Adq().lastError());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT FLMC FROM D_FILE5 WHERE DID=1")).toString(), QString::fromUtf8(c.name));
    }
}

PELOR_BOTH_BACKENDS(GridDerived);
PELOR_BOTH_BACKENDS(GridClassNames);
