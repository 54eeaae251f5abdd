// SPDX-License-Identifier: GPL-3.0-or-later
// The personal-settings forms' rules: what they list, what 保存 writes and how it merges into
// the user's row.
#include "grid_fixture.h"

#include "controls/grid/GridSettingsEditor.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Text.h"

using namespace pelor;
using namespace pelor::test;
using Editor = GridSettingsEditor;

namespace {

// Drives GridSettingsEditor against a database where per-user settings are switched on and ROOT, A
// and B have rows whose INI is still null. A test opens an editor, changes entries through field,
// saves, and reads the row back with stored, so the checks see what was written rather than what
// the editor holds. Some tests also load a grid, to supply the columns handed to Save or to see
// the stored choices take effect.
class SettingsForms : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* u : {"ROOT", "A", "B"})
            run(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(?,1,?)"),
                {count(QStringLiteral("S_USER")) + 1, QString::fromLatin1(u)});
        setting(QStringLiteral("个性设置"), QStringLiteral("个人个性设置"), QStringLiteral("有效"));
        addRow(QStringLiteral("D_FILE1"), 1, -1, QStringLiteral("A"), QStringLiteral("一"));
    }

    // Returns empty settings when the row is missing or its INI is null. The check is an EXPECT
    // because a failing ASSERT returns without a value, which a function with a result does not
    // allow.
    IniFile stored(const QString& user)
    {
        IniFile ini;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT INI FROM S_USER WHERE USERCODE=?"), {user}));
        if (!q.eof() && !q.value(0).isNull())
            ini.setText(DecodeLocalText(q.value(0).toByteArray()));
        return ini;
    }
    bool iniIsNull(const QString& user)
    {
        return db().scalar(QStringLiteral("SELECT INI FROM S_USER WHERE USERCODE=?"), {user}).isNull();
    }
    void store(const QString& user, const QString& text)
    {
        run(QStringLiteral("UPDATE S_USER SET INI=? WHERE USERCODE=?"), {text.toUtf8(), user});
    }

    // The preview columns of a loaded grid in its order.
    static QList<Editor::PreviewColumn> columnsOf(ArchiveGrid& g)
    {
        QList<Editor::PreviewColumn> out;
        for (int i = 0; i < g.Adq().columnCount(); ++i)
            out.append({g.Adq().columnName(i), g.Adq().column(i).fieldName, g.BaseTitle(i), true, 80});
        return out;
    }
    // The pointer leads into the editor's own list, so a change made through it is what Save
    // stores. It is null for a title that is not listed, which is how a test shows that system
    // columns are left out.
    Editor::Field* field(Editor& e, const char* chName)
    {
        for (auto& f : e.fields())
            if (f.chName == QString::fromUtf8(chName))
                return &f;
        return nullptr;
    }
};

}  // namespace

TEST_P(SettingsForms, UntickingATitleStoresItHiddenAndTheGridHidesIt)
{
    auto g = grid(QStringLiteral("D_FILE1"), QStringLiteral("A"));
    ASSERT_TRUE(g->LoadData());
    Editor e(session(), QStringLiteral("A"), QStringLiteral("D_FILE1"), 0, 0);
    ASSERT_TRUE(e.Open());
    EXPECT_FALSE(e.storedSettings());
    ASSERT_NE(field(e, "题名"), nullptr);
    // System columns are not listed; every listed field starts shown, nothing repeated.
    EXPECT_EQ(field(e, "ID"), nullptr);
    EXPECT_TRUE(field(e, "备注")->shown);
    field(e, "题名")->shown = false;
    field(e, "档号")->newRow = QStringLiteral("自增");
    field(e, "全宗号")->newRow = QStringLiteral("重复");
    field(e, "页数")->follow = true;
    ASSERT_TRUE(e.Save(columnsOf(*g)));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("保存成功！"));
    const IniFile ini = stored(QStringLiteral("A"));
    const QString k = QStringLiteral("A_0_D_FILE1_0");
    // An unticked field is written as 0, not left out. The 自增, 重复 and follow choices go to
    // sections of their own, with the title as key.
    EXPECT_EQ(ini.readString(k, QStringLiteral("题名")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(k, QStringLiteral("备注")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(k + QStringLiteral("_字段自增"), QStringLiteral("档号")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(k + QStringLiteral("_字段重复"), QStringLiteral("全宗号")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(k + QStringLiteral("_跟随案卷"), QStringLiteral("页数")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(k + QStringLiteral("_字段宽度"), QStringLiteral("备注")), QStringLiteral("80"));
    EXPECT_FALSE(ini.readString(k + QStringLiteral("_字段顺序"), QStringLiteral("备注")).isEmpty());

    // The grid reads them back at its next build.
    g->BuiltTbname.clear();
    ASSERT_TRUE(g->RefreshData());
    // A hidden field stays in the select, so its index must exist. The assertion keeps -1 from
    // being used as a subscript.
    const int title = g->Adq().columnIndex(QStringLiteral("题名"));
    ASSERT_GE(title, 0);
    EXPECT_FALSE(g->Columns[title].visible);
    EXPECT_TRUE(g->Columns[g->Adq().columnIndex(QStringLiteral("备注"))].visible);
    EXPECT_TRUE(g->RepeatField.contains(QStringLiteral("档号")));

    // Reopened, the form shows what was stored.
    Editor again(session(), QStringLiteral("A"), QStringLiteral("D_FILE1"), 0, 0);
    ASSERT_TRUE(again.Open());
    EXPECT_FALSE(field(again, "题名")->shown);
    EXPECT_EQ(field(again, "档号")->newRow, QStringLiteral("自增"));
    EXPECT_TRUE(field(again, "页数")->follow);
    // The input marks every column visible, so the false for 题名 comes from the stored 0 and the
    // one for DID from the editor itself.
    const auto preview = again.PreparePreview(columnsOf(*g));
    for (const auto& c : preview) {
        if (c.name == QStringLiteral("题名") || c.name == QStringLiteral("DID"))
            EXPECT_FALSE(c.visible) << qPrintable(c.name);
        if (c.name == QStringLiteral("备注"))
            EXPECT_TRUE(c.visible);
    }
}

TEST_P(SettingsForms, AUserWithoutSettingsSeesRootsAndStoresThemAsHisOwn)
{
    // ROOT's text has a section for B and one of ROOT's own for another table. B's INI is null, so
    // the first supplies his starting values, and the second shows whether the rest of the text is
    // taken over as well.
    store(QStringLiteral("ROOT"), QStringLiteral("[B_0_D_FILE1_0]\n题名=0\n[ROOT_0_D_VOL1_0]\n备注=1\n"));
    Editor e(session(), QStringLiteral("B"), QStringLiteral("D_FILE1"), 0, 0);
    ASSERT_TRUE(e.Open());
    EXPECT_TRUE(e.storedSettings());
    EXPECT_FALSE(field(e, "题名")->shown);
    EXPECT_TRUE(field(e, "备注")->shown);
    auto g = grid(QStringLiteral("D_FILE1"), QStringLiteral("B"));
    ASSERT_TRUE(g->LoadData());
    ASSERT_TRUE(e.Save(columnsOf(*g)));
    const IniFile mine = stored(QStringLiteral("B"));
    EXPECT_EQ(mine.readString(QStringLiteral("B_0_D_FILE1_0"), QStringLiteral("题名")), QStringLiteral("0"));
    EXPECT_EQ(mine.readString(QStringLiteral("ROOT_0_D_VOL1_0"), QStringLiteral("备注")), QStringLiteral("1"));
    // ROOT's row is untouched.
    EXPECT_FALSE(stored(QStringLiteral("ROOT")).hasKey(QStringLiteral("B_0_D_FILE1_0"), QStringLiteral("备注")));
}

TEST_P(SettingsForms, VolumeTablesHaveNoFollowSectionAndTheirOwnCaption)
{
    EXPECT_EQ(Editor::Caption(QStringLiteral("D_VOL3")), QStringLiteral("个性设置(案卷)"));
    EXPECT_EQ(Editor::Caption(QStringLiteral("D_PRJ3")), QStringLiteral("个性设置(项目)"));
    EXPECT_EQ(Editor::Caption(QStringLiteral("D_FILE3")), QStringLiteral("个性设置(文件)"));
    // With 1 and 2 the section becomes A_1_D_VOL1_2: the first number goes before the table name,
    // the second after it.
    Editor e(session(), QStringLiteral("A"), QStringLiteral("D_VOL1"), 1, 2);
    ASSERT_TRUE(e.Open());
    EXPECT_FALSE(e.fileTable());
    // The flag is set on purpose: a volume table must not write the 跟随案卷 section even when a field
    // asks for it.
    field(e, "题名")->follow = true;
    ASSERT_TRUE(e.Save({}));
    const IniFile ini = stored(QStringLiteral("A"));
    EXPECT_TRUE(ini.sections().contains(QStringLiteral("A_1_D_VOL1_2")));
    EXPECT_FALSE(ini.sections().contains(QStringLiteral("A_1_D_VOL1_2_跟随案卷")));
}

TEST_P(SettingsForms, TheOrderFormWritesNothingBeforeAFirstSaveAndPositionsAfterIt)
{
    Editor e(session(), QStringLiteral("A"), QStringLiteral("D_FILE1"), 0, 0);
    ASSERT_TRUE(e.Open());
    ASSERT_TRUE(e.SaveOrder({QStringLiteral("备注"), QStringLiteral("题名")}));
    // SaveOrder returns true although nothing was stored, so its result does not tell whether
    // positions were written.
    EXPECT_TRUE(iniIsNull(QStringLiteral("A")));
    ASSERT_TRUE(e.Save({}));
    // The unknown name is skipped and uses up no number: 备注 gets 0 and 题名 gets 1, not 2.
    ASSERT_TRUE(e.SaveOrder({QStringLiteral("备注"), QStringLiteral("没有的列"), QStringLiteral("题名")}));
    const IniFile ini = stored(QStringLiteral("A"));
    const QString order = QStringLiteral("A_0_D_FILE1_0_字段顺序");
    EXPECT_EQ(ini.sectionKeys(order), (QStringList{QStringLiteral("备注"), QStringLiteral("题名")}));
    EXPECT_EQ(ini.readString(order, QStringLiteral("题名")), QStringLiteral("1"));
}

TEST_P(SettingsForms, ASectionAnotherSessionStoredMeanwhileSurvives)
{
    store(QStringLiteral("A"), QStringLiteral("[A_0_D_FILE1_0_字段自增]\n旧字段=1\n"));
    Editor mine(session(), QStringLiteral("A"), QStringLiteral("D_FILE1"), 0, 0);
    // This editor must open before the other one saves, so that the text it starts from has no
    // D_VOL1 section.
    ASSERT_TRUE(mine.Open());
    // Meanwhile the same user stores the volume grid's settings elsewhere.
    Editor other(session(), QStringLiteral("A"), QStringLiteral("D_VOL1"), 0, 0);
    ASSERT_TRUE(other.Open());
    field(other, "备注")->shown = false;
    ASSERT_TRUE(other.Save({}));
    field(mine, "题名")->shown = false;
    // Writing back the text read at Open would lose the 备注=0 of D_VOL1, so Save has to merge its
    // own sections into what the row holds by now.
    ASSERT_TRUE(mine.Save({}));
    const IniFile ini = stored(QStringLiteral("A"));
    EXPECT_EQ(ini.readString(QStringLiteral("A_0_D_VOL1_0"), QStringLiteral("备注")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("A_0_D_FILE1_0"), QStringLiteral("题名")), QStringLiteral("0"));
    // Counted-up keys of fields no longer listed stay.
    EXPECT_EQ(ini.readString(QStringLiteral("A_0_D_FILE1_0_字段自增"), QStringLiteral("旧字段")), QStringLiteral("1"));
}

TEST_P(SettingsForms, AUserWithoutARowCannotStoreSettings)
{
    Editor e(session(), QStringLiteral("NOBODY"), QStringLiteral("D_FILE1"), 0, 0);
    // Opening works without a row. The save fails because there is no row to take the text, and no
    // success message may appear.
    ASSERT_TRUE(e.Open());
    EXPECT_FALSE(e.Save({}));
    EXPECT_FALSE(prompter.hasShown(QStringLiteral("保存成功！")));
}

PELOR_BOTH_BACKENDS(SettingsForms);
