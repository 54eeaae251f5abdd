// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's requests, menu clicks and hidden rebuild, the grid font and the combo-box
// entries, over both databases.
#include "core/DbRoutines.h"
#include "core/GridListRoutines.h"
#include "core/UserFontSettings.h"
#include "core/WorkFolder.h"
#include "core/mainwindow/RightsRebuild.h"
#include "mainwindow_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kDenied = QStringLiteral("您的权限级别不够,请跟系统管理员联系!");
const QString kRebuildQuestion = QStringLiteral("是否开始升级库结构(原权限相关设置将被清空)?");

class MainMenuDb : public MainDb {};

}  // namespace

TEST_P(MainMenuDb, NavigationRequestOpensTheAddressedItem)
{
    addModule("ShowBorrowRegistration");
    logInRoot();
    frame->WMCopyData(2258, "root%pw$cmd#3/5-6@x");
    EXPECT_EQ(calls, QStringList{"ShowBorrowRegistration|借阅登记"});
    EXPECT_EQ(frame->navigation().topPanel(), 3);
    for (int i : {6, 7, 8})
        EXPECT_TRUE(frame->navigation().isVisible(3, i)) << i;
    EXPECT_TRUE(frame->navigation().isOpen(3, 5));
}

TEST_P(MainMenuDb, MalformedOrForeignRequestsDoNothing)
{
    addModule("ShowBorrowRegistration");
    logInRoot();
    frame->WMCopyData(2258, "root%pw$cmd#3/5-6");      // no "@"
    frame->WMCopyData(2258, "root%pw$cmd3/5-6@x");     // no "#"
    frame->WMCopyData(2258, "root%pw$cmd#x/5-6@x");    // no panel number
    frame->WMCopyData(2258, "#3/5-6@x");               // no text before "#"
    frame->WMCopyData(1124, "root%pw$cmd#3/5-6@x");    // another code
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(frame->navigation().topPanel(), 0);
    // Only the first digit of the group counts: 3/56-6 expands header 5.
    frame->WMCopyData(2258, "root%pw$cmd#3/56-6@x");
    EXPECT_EQ(calls, QStringList{"ShowBorrowRegistration|借阅登记"});
}

TEST_P(MainMenuDb, RequestsDuringTheReloginAreTheLoginWindows)
{
    addModule("ShowBorrowRegistration");
    logInRoot();
    prompter.queueAnswers({true});
    frame->relogin = [this](Session&, const QString&) {
        frame->WMCopyData(2258, "root%pw$cmd#3/5-6@x");
        return true;
    };
    frame->Relogin();
    EXPECT_TRUE(calls.isEmpty());
    frame->WMCopyData(2258, "root%pw$cmd#3/5-6@x");
    EXPECT_EQ(calls.size(), 1);
}

TEST_P(MainMenuDb, MenuItemClicksTheItemAndBringsItsPanelUp)
{
    addModule("ShowBorrowRegistration");
    addModule("ShowArchiveManagement");
    logInRoot();
    frame->MenuItemClick(306);
    EXPECT_EQ(calls, QStringList{"ShowBorrowRegistration|借阅登记"});
    EXPECT_EQ(frame->navigation().topPanel(), 3);
    frame->MenuItemClick(200);
    EXPECT_EQ(calls.last(), "ShowArchiveManagement|数据管理");
    EXPECT_EQ(frame->navigation().topPanel(), 2);
    // A header opens its group and nothing else.
    frame->MenuItemClick(203);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_TRUE(frame->navigation().isVisible(2, 4));
    frame->MenuItemClick(-1);
    frame->MenuItemClick(999);
    EXPECT_EQ(calls.size(), 2);
}

TEST_P(MainMenuDb, MenuItemOfADeniedUserShowsTheDenial)
{
    addModule("ShowArchiveManagement");
    logInClerk();
    frame->MenuItemClick(200);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{kDenied});
    EXPECT_EQ(frame->navigation().topPanel(), 2);
}

TEST_P(MainMenuDb, RightsRebuildIsTheSuperUsersOnly)
{
    grant("数据管理");
    const int rights = count("S_ROLERIGHT");
    ASSERT_GT(rights, 0);
    logInClerk();
    EXPECT_EQ(RebuildRightsTables(s()), RightsRebuildResult::NotAllowed);
    EXPECT_TRUE(prompter.shown().isEmpty());  // not even asked
    EXPECT_EQ(count("S_ROLERIGHT"), rights);

    logInRoot();
    prompter.queueAnswers({false});
    EXPECT_EQ(RebuildRightsTables(s()), RightsRebuildResult::Declined);
    EXPECT_EQ(prompter.texts(), QStringList{kRebuildQuestion});
    EXPECT_EQ(count("S_ROLERIGHT"), rights);
    EXPECT_EQ(count("S_USERROLE"), 1);
}

TEST_P(MainMenuDb, RightsRebuildEmptiesEveryRight)
{
    grant("数据管理");
    logInRoot();
    prompter.queueAnswers({true});
    EXPECT_EQ(RebuildRightsTables(s()), RightsRebuildResult::Done);
    EXPECT_EQ(prompter.texts(), QStringList{kRebuildQuestion});
    for (const QString& table : RightsRebuildTables())
        EXPECT_TRUE(TableExists(db(), table)) << qPrintable(table);
    EXPECT_EQ(count("S_ROLERIGHT"), 0);
    EXPECT_EQ(count("S_USERROLE"), 0);
    EXPECT_EQ(count("S_XTGN"), 0);
    // The roles are back to the standard ones.
    EXPECT_EQ(count("S_ROLE", "JSMC='档案员'"), 0);
    EXPECT_EQ(count("S_ROLE", "JSMC='多全宗管理员'"), 1);
    // The users stay.
    EXPECT_EQ(count("S_USER"), 2);
}

namespace {

class FontDb : public MainDb {
protected:
    void SetUp() override
    {
        MainDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The work folder of this test alone, so that parallel tests do not share the work file.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(testDb->programDir()));
        workFile = QDir(EnsureWorkTempDir()).filePath("FieldWidth.ini");
        ASSERT_TRUE(workFile.startsWith(testDb->programDir()));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTmp);
        MainDb::TearDown();
    }
    void setIni(int did, const QByteArray& ini)
    {
        run("UPDATE S_USER SET INI=? WHERE DID=?", {ini, did});
    }

    QString workFile;
    QByteArray m_oldTmp;
};

}  // namespace

TEST_P(FontDb, TheUsersFontComesFromTheirSettings)
{
    setIni(kClerk, "[GRID]\nA=1\n[FONTINFO]\nFONTSIZE=12\nFONTNAME=黑体\n");
    const GridFont font = LoadUserFontSettings(s(), QString::number(kClerk));
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.name, "黑体");
    EXPECT_EQ(state.GridFontSize, 12);
    EXPECT_EQ(state.GridFontName, "黑体");
    EXPECT_FALSE(QFileInfo::exists(workFile));
}

TEST_P(FontDb, MissingFontInfoGivesTheDefaults)
{
    setIni(kClerk, "[GRID]\nA=1\n");
    state.GridFontSize = 20;
    const GridFont font = LoadUserFontSettings(s(), QString::number(kClerk));
    EXPECT_EQ(font.size, 9);
    EXPECT_EQ(font.name, "宋体");
    EXPECT_EQ(state.GridFontSize, 9);
    // No INI at all, an unknown user and a DID that is no number read the same.
    for (const QString& did : {QString::number(kRoot), QStringLiteral("77"), QStringLiteral("1 OR 1=1")})
        EXPECT_EQ(LoadUserFontSettings(s(), did).size, 9) << qPrintable(did);
}

// Two clients of one user: each stages its own work file, and neither reads nor deletes the
// other's.
TEST_P(FontDb, AnotherClientsWorkFileIsNeitherReadNorRemoved)
{
    setIni(kClerk, "[FONTINFO]\nFONTSIZE=12\n");
    QFile f(workFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FONTINFO]\nFONTSIZE=14\n");
    f.close();
    EXPECT_EQ(LoadUserFontSettings(s(), QString::number(kClerk)).size, 12);
    EXPECT_TRUE(QFileInfo::exists(workFile));
    // Nothing of this call stays behind.
    const QStringList left = QDir(EnsureWorkTempDir()).entryList({"FieldWidth*"}, QDir::Files);
    EXPECT_EQ(left, QStringList{"FieldWidth.ini"});

    // Two work files made one after the other never share a name, and only the user reads them.
    const QString a = CreateUniqueWorkFile("FieldWidth.ini");
    const QString b = CreateUniqueWorkFile("FieldWidth.ini");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("FieldWidth-"));
    EXPECT_TRUE(a.endsWith(".ini"));
    EXPECT_FALSE(QFileInfo(a).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    QFile::remove(a);
    QFile::remove(b);
}

TEST_P(MainMenuDb, ComboEntriesFromASelect)
{
    const auto entries = ReadComboEntries(db(), "SELECT USERCODE, DID FROM S_USER ORDER BY DID",
                                          "USERCODE", "DID");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ((*entries)[0].text, "clerk");
    EXPECT_EQ((*entries)[0].value, QString::number(kClerk));
    EXPECT_EQ((*entries)[1].text, "root");
    // Bound values, and no value field.
    const auto one = ReadComboEntries(db(), "SELECT USERCODE FROM S_USER WHERE DID=?", "USERCODE",
                                      {}, {kRoot});
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->size(), 1);
    EXPECT_TRUE((*one)[0].value.isEmpty());
    // No rows, a failing statement and a statement that is not a select give nothing.
    EXPECT_FALSE(ReadComboEntries(db(), "SELECT USERCODE FROM S_USER WHERE DID=-5", "USERCODE", {}));
    EXPECT_FALSE(ReadComboEntries(db(), "SELECT NOSUCH FROM NOTABLE", "NOSUCH", {}));
    EXPECT_FALSE(ReadComboEntries(db(), "DELETE FROM S_USER", "USERCODE", {}));
    EXPECT_EQ(count("S_USER"), 2);
}

PELOR_BOTH_BACKENDS(MainMenuDb);
PELOR_BOTH_BACKENDS(FontDb);
