// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary sort settings kept in TEMPORDER.ini and ZBTEMPORDER.ini: the fields offered, saving
// under a name with its messages, choosing and deleting, the ORDER BY text, on both databases.
#include "archive/ordering/TempSortSettings.h"
#include "core/IniFile.h"
#include "workspace_fixture.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// Exercises TempSortSettings without a form: fields are loaded, added to a sort list, saved under
// a name and read back by fresh objects. The ini files are the state these objects share, so
// TearDown removes them. LoadFields() must come before field(), which searches the loaded fields.
// In the list of settings index 0 is the unsaved new one and saved names follow, while the
// prompter supplies the typed name and records the messages.
class TempSort : public WorkspaceDb {
protected:
    QString file(const char* name = "TEMPORDER.ini") { return QDir(testDb->programDir()).filePath(name); }
    void TearDown() override
    {
        // The paths are built from testDb, so the files go before the base class tears down, and
        // nothing is removed when set-up never made it.
        if (testDb) {
            QFile::remove(file());
            QFile::remove(file("ZBTEMPORDER.ini"));
        }
        WorkspaceDb::TearDown();
    }
    // Works on a copy of the offered item, so setting the direction leaves the list inside t
    // unchanged. An unknown name fails the test but still returns an empty item, and the caller
    // carries on.
    static SortFieldItem field(const TempSortSettings& t, const QString& fieldName, bool descending = false)
    {
        for (SortFieldItem f : t.Fields())
            if (f.fieldName == fieldName) {
                f.descending = descending;
                return f;
            }
        ADD_FAILURE() << qPrintable(fieldName);
        return {};
    }
    static QStringList shown(const TempSortSettings& t)
    {
        QStringList out;
        for (const SortFieldItem& f : t.SortFields())
            out << f.chName + ":" + f.directionText();
        return out;
    }
};

TEST_P(TempSort, TheFieldsAreTheUserFieldsAndTheCreatorsWhenTheSettingSaysSo)
{
    TempSortSettings t(s(), "D_FILE1", false);
    ASSERT_TRUE(t.LoadFields());
    QStringList names;
    // Compared in upper case, so the result does not depend on the case in which a database
    // returns its field names.
    for (const SortFieldItem& f : t.Fields())
        names << f.fieldName.toUpper();
    EXPECT_TRUE(names.contains("TITLE"));
    EXPECT_TRUE(names.contains("KEYWORD"));
    EXPECT_FALSE(names.contains("DID"));
    EXPECT_FALSE(names.contains("CREATOR"));
    // The setting takes effect at the next LoadFields(), which also replaces the earlier list.
    setting("是否可见创建者等字段", "ROOT可见创建者字段", "1");
    ASSERT_TRUE(t.LoadFields());
    names.clear();
    for (const SortFieldItem& f : t.Fields())
        names << f.fieldName.toUpper();
    for (const char* c : {"CREATOR", "CREATETIME", "EDITOR", "EDITTIME"})
        EXPECT_TRUE(names.contains(c)) << c;
    // DELTOR stays out even with the setting on.
    EXPECT_FALSE(names.contains("DELTOR"));

    TempSortSettings missing(s(), "D_FILE9", false);
    EXPECT_FALSE(missing.LoadFields());
    EXPECT_TRUE(prompter.hasShown("获取字段列表出错，请重新尝试或与管理员联系。"));
}

TEST_P(TempSort, ASavedSettingIsListedForEveryTableAndShowsOnlyItsOwnTablesFields)
{
    TempSortSettings t(s(), "D_FILE1", false);
    ASSERT_TRUE(t.LoadFields());
    EXPECT_EQ(t.SettingNames(), QStringList{"[新建排序设置]"});
    EXPECT_FALSE(t.SaveEnabled());
    EXPECT_TRUE(t.Add(field(t, "TITLE", true)));
    EXPECT_TRUE(t.Add(field(t, "KEYWORD")));
    // Refused although the direction differs: a field may stand in the list once, whatever its
    // direction. The ORDER BY text below still has TITLE DESC from the first Add().
    EXPECT_FALSE(t.Add(field(t, "TITLE")));
    EXPECT_TRUE(t.SaveEnabled());
    EXPECT_EQ(t.OrderByText(), "TITLE DESC,KEYWORD ASC");

    prompter.queueInput("按题名");
    ASSERT_TRUE(t.Save());
    EXPECT_TRUE(prompter.hasShown("排序设置保存成功。"));
    EXPECT_EQ(prompter.shown().last().caption, "系统提示");
    EXPECT_EQ(t.SettingNames(), (QStringList{"[新建排序设置]", "按题名"}));
    // Saving a new setting also chooses it, here at index 1 behind the new entry, and leaves
    // nothing to save until the next change.
    EXPECT_EQ(t.Chosen(), 1);
    EXPECT_FALSE(t.SaveEnabled());
    EXPECT_TRUE(t.DeleteEnabled());
    const IniFile ini(file());
    // A section is named by table, '#' and setting name. Its keys are the fields, and their order
    // in the section is the sort order.
    EXPECT_EQ(ini.sectionKeys("D_FILE1#按题名"), (QStringList{"TITLE", "KEYWORD"}));
    EXPECT_EQ(ini.readString("D_FILE1#按题名", "TITLE"), "DESC");

    // Another table of the same file lists the name, and shows no fields for it.
    TempSortSettings other(s(), "D_VOL1", false);
    EXPECT_EQ(other.SettingNames(), (QStringList{"[新建排序设置]", "按题名"}));
    ASSERT_TRUE(other.Choose(1));
    EXPECT_TRUE(other.SortFields().isEmpty());
    EXPECT_EQ(other.OrderByText(), "");
    // The collection's file is another one.
    TempSortSettings collection(s(), "D_FILE1", true);
    EXPECT_EQ(collection.SettingNames(), QStringList{"[新建排序设置]"});

    // The same table again: the fields in the section's order, their directions by any case.
    WriteIniValue(file(), "D_FILE1#按题名", "TITLE", 1, "desc", 0, false);
    WriteIniValue(file(), "D_FILE1#按题名", "KEYWORD", 1, "asc", 0, false);
    TempSortSettings again(s(), "D_FILE1", false);
    ASSERT_TRUE(again.Choose(1));
    // 档号 is the display name of KEYWORD. The list shows display names, while the ORDER BY text
    // keeps field names and writes directions in upper case even though the file now holds them in
    // lower case.
    EXPECT_EQ(shown(again), (QStringList{"题名:降序", "档号:升序"}));
    EXPECT_EQ(again.OrderByText(), "TITLE DESC,KEYWORD ASC");
}

TEST_P(TempSort, SavingTellsWhatIsMissingOrTaken)
{
    TempSortSettings t(s(), "D_FILE1", false);
    ASSERT_TRUE(t.LoadFields());
    EXPECT_FALSE(t.Save());
    EXPECT_TRUE(prompter.hasShown("请设置排序规则后，再进行保存。"));
    t.Add(field(t, "TITLE"));
    // The bracketed text counts as no name at all and gets the same message as an empty one.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"", "请设置排序名称后进行保存。"}, {"[请输入配置名称]", "请设置排序名称后进行保存。"}};
    for (const auto& c : cases) {
        prompter.clear();
        prompter.queueInput(c.name);
        EXPECT_FALSE(t.Save()) << c.name;
        EXPECT_TRUE(prompter.hasShown(c.message)) << c.name;
    }
    // Cancelled: only the name was asked, nothing written.
    prompter.clear();
    // With no input queued the name prompt is cancelled. One entry in the prompter proves that
    // cancelling adds no message of its own.
    EXPECT_FALSE(t.Save());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, "排序名称");
    EXPECT_EQ(prompter.shown().first().text, "请输入当前排序设置的名称。");
    EXPECT_FALSE(QFile::exists(file()));

    prompter.queueInput("甲");
    ASSERT_TRUE(t.Save());
    // Back to the new entry first: with 甲 still chosen, Save() would rewrite that setting without
    // asking for a name, and the duplicate could not arise.
    ASSERT_TRUE(t.Choose(0));
    t.Add(field(t, "KEYWORD"));
    prompter.clear();
    prompter.queueInput("甲");
    EXPECT_FALSE(t.Save());
    EXPECT_TRUE(prompter.hasShown("当前设置的名称已经存在，请重新设置。"));
    // A name the file cannot hold is not added.
    prompter.clear();
    // A ']' would end the section header too early, so the name could not be read back.
    prompter.queueInput("乙]");
    EXPECT_FALSE(t.Save());
    EXPECT_TRUE(prompter.hasShown("排序设置保存失败，请重新尝试或与管理员联系。"));
    EXPECT_EQ(t.SettingNames(), (QStringList{"[新建排序设置]", "甲"}));

    // A chosen setting is rewritten whole: the fields removed are gone from its section.
    ASSERT_TRUE(t.Choose(1));
    // KEYWORD is appended behind TITLE, then index 0 is removed, which leaves KEYWORD alone. No
    // name is queued because a chosen setting is saved under the one it has.
    t.Add(field(t, "KEYWORD", true));
    t.Remove({0});
    prompter.clear();
    ASSERT_TRUE(t.Save());
    EXPECT_EQ(IniFile(file()).sectionKeys("D_FILE1#甲"), QStringList{"KEYWORD"});
    EXPECT_EQ(shown(t), QStringList{"档号:降序"});

    // Deleting takes away both the entry in the list and the section in the file.
    ASSERT_TRUE(t.DeleteChosen());
    EXPECT_EQ(t.SettingNames(), QStringList{"[新建排序设置]"});
    EXPECT_TRUE(IniFile(file()).sectionKeys("D_FILE1#甲").isEmpty());
}

TEST_P(TempSort, KeysOfTheFileAreBoundAndUnknownOnesPassedOver)
{
    // Three keys in one section: one with quotes and brackets, one naming no field, one in lower
    // case. The last alone matches a field of D_FILE1, regardless of case, so one entry is shown
    // and the other two cause no error.
    WriteIniValue(file(), "D_FILE1#坏", "TITLE') OR ('a'<>'b", 1, "ASC", 0, false);
    WriteIniValue(file(), "D_FILE1#坏", "NOSUCH", 1, "ASC", 0, false);
    WriteIniValue(file(), "D_FILE1#坏", "title", 1, "DESC", 0, false);
    TempSortSettings t(s(), "D_FILE1", false);
    ASSERT_TRUE(t.Choose(1));
    EXPECT_EQ(shown(t), QStringList{"题名:降序"});
}

}  // namespace

PELOR_BOTH_BACKENDS(TempSort);
