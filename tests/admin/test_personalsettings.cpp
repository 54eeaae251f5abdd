// SPDX-License-Identifier: GPL-3.0-or-later
// A user's own password and settings, through the login as it keeps them.
#include "admin/users/PersonalSettings.h"
#include "admin/users/PersonalTexts.h"
#include "settings_admin_fixture.h"
#include "core/UserFontSettings.h"
#include "core/schema/SuperUser.h"
#include "platform/InputMethodList.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The tests compare the S_USER row with the session's CurrentUser, since a password change has to
// reach both or neither.
class PersonalSettingsDb : public SettingsAdminDb {
protected:
    // A fixed list makes the results independent of the machine. ImeItems() puts a blank entry in
    // front, so 拼音 has index 1 and 双拼 index 2.
    FixedInputMethods methods{{QStringLiteral("拼音"), QStringLiteral("双拼")}};
    QString passwd(int did) { return text("SELECT PASSWD FROM S_USER WHERE DID=?", {did}); }
};

using Result = PersonalSettings::PasswordResult;

}  // namespace

TEST_P(PersonalSettingsDb, PasswordChangeRoundTrip)
{
    // The digest column tells in which form the password is expected in the row. A missing
    // settings file must behave like 有效, that is, store the digest.
    const struct {
        const char* name;
        const char* settings;  // nullptr: no 设置.ini while the password changes
        bool digest;
    } cases[] = {
        {"有效", "[用户登录密码加密]\n用户登录密码加密=有效\n", true},
        {"无效", "[用户登录密码加密]\n用户登录密码加密=无效\n", false},
        {"missing", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share one database and reuse DID 21, so the user of the previous pass
        // has to go first.
        run("DELETE FROM S_USER");
        writeSettings(QString::fromUtf8(c.settings ? c.settings : ""));
        addLoginUser(21, 12, "u1", "Ab1", c.digest);
        auto logic = makeLogic();
        ASSERT_TRUE(tryLogin(*logic, "u1", "Ab1"));
        if (!c.settings) {
            // The file is removed after the login, so that it is the password change itself that
            // meets its absence.
            ASSERT_TRUE(QFile::remove(settingsFile()));
        }
        PersonalSettings ps(s(), methods);
        prompter.clear();
        // Neither the stored value itself (when it is a digest) nor another letter case passes.
        if (c.digest) {
            // What is typed must be converted before it is compared; otherwise someone who has
            // read the PASSWD column could enter its content as the password. In the plain case
            // the stored value is the password, so the check would make no sense there.
            EXPECT_EQ(ps.ChangePassword(LoginPasswordForm("Ab1", true), "Xy2", "Xy2"), Result::WrongOld);
        }
        EXPECT_EQ(ps.ChangePassword("ab1", "Xy2", "Xy2"), Result::WrongOld);
        EXPECT_EQ(ps.ChangePassword("Ab1", "Xy2", "Xy3"), Result::Mismatch);
        // Neither refusal may have touched the row, so this is checked before the change that
        // succeeds.
        EXPECT_EQ(passwd(21), LoginPasswordForm("Ab1", c.digest));
        EXPECT_EQ(ps.ChangePassword("Ab1", "Xy2", "Xy2"), Result::Changed);
        QStringList boxes{personaltexts::kWrongOld, personaltexts::kMismatch, personaltexts::kChanged};
        // The digest cases made one more refused attempt, at the very start, so they expect four
        // boxes instead of three.
        if (c.digest)
            boxes.prepend(personaltexts::kWrongOld);
        EXPECT_EQ(prompter.texts(), boxes);
        EXPECT_EQ(prompter.shown().last().caption, personaltexts::kCaption);
        EXPECT_EQ(passwd(21), LoginPasswordForm("Xy2", c.digest));
        EXPECT_EQ(state.CurrentUser.Password, LoginPasswordForm("Xy2", c.digest));
        // A second change in the same session starts from the new password.
        EXPECT_EQ(ps.ChangePassword("Xy2", "Pq3", "Pq3"), Result::Changed);
        EXPECT_EQ(passwd(21), LoginPasswordForm("Pq3", c.digest));

        // Written again, so that the logins below run under the same settings as the first one.
        writeSettings(QString::fromUtf8(c.settings ? c.settings : ""));
        auto again = makeLogic();
        EXPECT_FALSE(tryLogin(*again, "u1", "Ab1"));
        auto third = makeLogic();
        EXPECT_TRUE(tryLogin(*third, "u1", "Pq3"));
    }
}

TEST_P(PersonalSettingsDb, AFailedPasswordWriteLeavesTheRowAndTheUser)
{
    addLoginUser(21, 12, "u1", "Ab1");
    auto logic = makeLogic();
    ASSERT_TRUE(tryLogin(*logic, "u1", "Ab1"));
    const QString before = state.CurrentUser.Password;
    PersonalSettings ps(s(), methods);
    // Set up after the login, so that the only update it can disturb is the one under test.
    failUpdates("S_USER");
    prompter.clear();
    EXPECT_EQ(ps.ChangePassword("Ab1", "Xy2", "Xy2"), Result::Failed);
    EXPECT_EQ(prompter.texts(), QStringList{personaltexts::kFailed});
    EXPECT_EQ(passwd(21), before);
    // The session may take the new password only once the row has it. Otherwise the user's next
    // change would be measured against a password that was never stored.
    EXPECT_EQ(state.CurrentUser.Password, before);
}

TEST_P(PersonalSettingsDb, AnUpdateThatFindsNoRowIsNoSuccess)
{
    // Another user of the same code must not take the change, and no row means no success.
    addLoginUser(21, 12, "u1", "Ab1");
    auto logic = makeLogic();
    ASSERT_TRUE(tryLogin(*logic, "u1", "Ab1"));
    // The session still holds DID 21 while the row is now 22, so an update by DID matches nothing.
    // Row 22 keeps the code u1 and row 23 has U1, which would catch an update that looks for the
    // code instead, with or without regard to case.
    run("UPDATE S_USER SET DID=22 WHERE DID=21");
    addLoginUser(23, 12, "U1", "other");
    PersonalSettings ps(s(), methods);
    prompter.clear();
    // An UPDATE that matches no row is not an SQL error, so the absence of an error must not be
    // taken for success.
    EXPECT_EQ(ps.ChangePassword("Ab1", "Xy2", "Xy2"), Result::Failed);
    EXPECT_EQ(prompter.texts(), QStringList{personaltexts::kFailed});
    EXPECT_EQ(passwd(22), LoginPasswordForm("Ab1", true));
    EXPECT_EQ(passwd(23), LoginPasswordForm("other", true));
}

TEST_P(PersonalSettingsDb, SettingsSaveKeepsWhatTheGridsWroteMeanwhile)
{
    addLoginUser(21, 12, "u1", "Ab1");
    logIn(21);
    run("UPDATE S_USER SET INI=? WHERE DID=21", {QByteArray("[IME]\nUSERIME=五笔\n[GRID]\nTITLE=80\n")});
    PersonalSettings ps(s(), methods);
    ASSERT_TRUE(ps.StageUserIni());
    ps.LoadPersonalSettings();
    EXPECT_EQ(ps.ImeItems(), (QStringList{"", "拼音", "双拼"}));
    EXPECT_EQ(ps.ImeIndex(), -1);  // 五笔 is no longer installed
    // The stored text has no font entries, so these are the defaults.
    EXPECT_EQ(ps.Values().fontName, "宋体");
    EXPECT_EQ(ps.Values().fontSize, 9);

    // A grid saves its columns while the dialog is open.
    run("UPDATE S_USER SET INI=? WHERE DID=21",
        {QByteArray("[IME]\nUSERIME=五笔\n[GRID]\nTITLE=120\n[u1_1_D_FILE1_0]\nN=40\n")});
    PersonalValues v;
    // Index -1 means that nothing in the list was chosen. The stored name is then kept, so 五笔
    // survives a save on a machine that does not offer it.
    v.ime = ps.ImeToSave(-1);
    v.efilePath = "/srv/挂接";
    v.fontName = "黑体";
    v.fontSize = 14;
    QString error;
    // The save has to merge its values into the text stored now, not into the copy staged earlier.
    // Writing the staged copy back would return TITLE from 120 to 80 and drop the [u1_1_D_FILE1_0]
    // section.
    ASSERT_TRUE(ps.SavePersonalSettings(v, &error)) << qPrintable(error);

    const GridFont font = LoadUserFontSettings(s(), "21");
    EXPECT_EQ(font.size, 14);
    EXPECT_EQ(font.name, "黑体");
    // The row is parsed again and compared key by key, so the order and layout of the saved text
    // do not matter.
    IniFile stored;
    stored.setText(userIni(21));
    EXPECT_EQ(stored.readString("IME", "USERIME"), "五笔");
    EXPECT_EQ(stored.readString("EFILEPATH", "USEREFILEPATH"), "/srv/挂接");
    EXPECT_EQ(stored.readString("GRID", "TITLE"), "120");
    EXPECT_EQ(stored.readString("u1_1_D_FILE1_0", "N"), "40");

    // A new object has nothing but the row to read from, so values remembered by ps cannot hide a
    // save that did not arrive.
    PersonalSettings next(s(), methods);
    ASSERT_TRUE(next.StageUserIni());
    next.LoadPersonalSettings();
    EXPECT_EQ(next.Values().fontName, "黑体");
    EXPECT_EQ(next.Values().fontSize, 14);
    EXPECT_EQ(next.Values().efilePath, "/srv/挂接");
    EXPECT_EQ(next.ImeToSave(1), "拼音");
}

TEST_P(PersonalSettingsDb, AUserWithoutSettingsGetsTheDefaultsAndASaveForNobodyFails)
{
    addLoginUser(21, 12, "u1", "Ab1");
    logIn(21);
    PersonalSettings ps(s(), methods);
    ASSERT_TRUE(ps.StageUserIni());
    ps.LoadPersonalSettings();
    EXPECT_EQ(ps.Values().fontName, "宋体");
    EXPECT_EQ(ps.Values().fontSize, 9);
    EXPECT_TRUE(ps.Values().ime.isEmpty());
    // No stored method gives -1, not the index of the blank entry.
    EXPECT_EQ(ps.ImeIndex(), -1);

    // The row disappears after the settings were staged, so the save has nowhere to write and must
    // report that with a text instead of passing silently.
    run("DELETE FROM S_USER WHERE DID=21");
    QString error;
    EXPECT_FALSE(ps.SavePersonalSettings(PersonalValues(), &error));
    EXPECT_FALSE(error.isEmpty());
}

PELOR_BOTH_BACKENDS(PersonalSettingsDb);
