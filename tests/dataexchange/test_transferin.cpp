// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer-in wizard's logic over packages written by the table copy: the package and its
// lists, the target lists, the checks of the first page with the level check, the page flow with
// the mapping lists and their gestures.
#include "transferin_fixture.h"

#include "core/Query.h"
#include "dataexchange/conversion/ConversionTargets.h"

#include <QFile>

namespace pelor::test {

namespace {

// Steps the wizard through its pages without any widgets: a test sets the choice indexes, calls
// next, back, the mapping calls or the drag calls, and compares page, lists and messages. The
// source lists are filled by testConnection and the target lists by fillTargets; wizardAt delivers
// a wizard with the first page already chosen. The wizard keeps the open package and the mapping
// of each level between calls, so several cases check what survives a failed step or a way back.
// No record is imported here.
class TransferIn : public TransferInTest {};

QStringList TargetFields(const TransferLevelLists& l)
{
    QStringList out;
    for (const TargetFieldRow& r : l.target.targetRows())
        out << r.fieldName;
    return out;
}

// The caption of a target row is the name of the source field mapped to it and is empty without
// one, so this list shows the mapping of a level row by row.
QStringList Captions(const TransferLevelLists& l)
{
    QStringList out;
    for (const TargetFieldRow& r : l.target.targetRows())
        out << r.caption;
    return out;
}

TEST_P(TransferIn, TestConnectionReadsThePackageAndAFileThatIsNoDatabaseKeepsTheEarlierOne)
{
    login("ROOT", "1");
    const QString package = writePackage();
    TransferInWizard w(*sess, QStringLiteral("单机版数据转入"));
    // Before a package has been tested there is no source connection, and the source boxes stay
    // locked.
    EXPECT_FALSE(w.sourceBoxesEnabled());
    EXPECT_EQ(w.source(), nullptr);
    ASSERT_TRUE(w.testConnection(package));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("测试连接成功.")});
    EXPECT_TRUE(w.sourceBoxesEnabled());
    // The text joins code and name with two hyphens; the part in front is what TargetFondsCode
    // later returns for a target fonds.
    EXPECT_EQ(w.sourceFonds, (QStringList{QStringLiteral("12--十二"), QStringLiteral("9--九")}));
    // The deleted type 5 is not offered; the rest by CODE.
    EXPECT_EQ(w.sourceTypes.codes, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(w.sourceTypes.names.first(), QStringLiteral("文书"));
    ASSERT_NE(w.source(), nullptr);
    EXPECT_EQ(w.source()->scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE2")).toInt(), 7);
    // Read only: the wizard never writes into the package.
    EXPECT_FALSE(w.source()->exec(QStringLiteral("DELETE FROM D_FILE2")));

    // The name ends in mdb although the content is plain text, so the refusal has to come from
    // opening the file and not from its extension.
    const QString text = QDir(out.path()).filePath(QStringLiteral("notes.mdb"));
    {
        // The inner block closes the file and so flushes it before the wizard tries to open it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是数据库\n");
    }
    prompter.clear();
    // Moved off the first entry, so the check below can tell a kept choice from one that was
    // reset.
    w.sourceFondsIndex = 1;
    EXPECT_FALSE(w.testConnection(text));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("连接数据库失败!"));
    EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Stop);
    EXPECT_EQ(w.sourceFonds.size(), 2);
    EXPECT_EQ(w.sourceFondsIndex, 1);
    // The earlier package must still be open and readable, not just remembered in the lists.
    ASSERT_NE(w.source(), nullptr);
    EXPECT_EQ(w.source()->scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE2")).toInt(), 7);
}

TEST_P(TransferIn, TargetListsByUser)
{
    struct Case {
        const char* code;
        const char* did;
        QStringList fonds;
    };
    // The first code is in lower case while other tests log in as ROOT, and it still gets both
    // fonds. The types and storages are the same for the three users; only the fonds depend on who
    // is logged in.
    const Case cases[] = {
        {"root", "1", {QStringLiteral("12--十二"), QStringLiteral("9--九")}},
        {"WANG", "6", {QStringLiteral("9--九")}},
        // No fonds scope: nothing to choose, not even the user's own fonds.
        {"LI", "5", {}},
    };
    for (const Case& c : cases) {
        login(c.code, c.did);
        TransferInWizard w(*sess, QStringLiteral("单机版数据转入"));
        // The target lists come from the server alone, so no package is opened here.
        w.fillTargets();
        QStringList shown;
        for (const tUserRecord& f : w.targetFonds)
            shown << FondsChoiceText(f);
        EXPECT_EQ(shown, c.fonds) << c.code;
        EXPECT_EQ(w.targetTypes.codes, (QStringList{"1", "2", "3", "4"})) << c.code;
        EXPECT_EQ(w.storageNames, (QStringList{QStringLiteral("主库"), QStringLiteral("备份")})) << c.code;
    }
    // An empty fonds list is a normal result and brings no message.
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
}

// 下一步 on the first page: the five choices, the level check and the update mode, each
// stopping the step on the first page with its message.
TEST_P(TransferIn, FirstPageChecksInOrder)
{
    const QString package = writePackage();
    // The order of the values matters, as the steps below compare with >=. A case at TargetFonds
    // has source fonds, source type and target fonds chosen, and nothing after them.
    enum Step { Nothing, SourceFonds, SourceType, TargetFonds, TargetType, Storage };
    struct Case {
        const char* name;
        Step chosen;
        const char* source;
        const char* target;
        UpdateMode mode;
        const char* bmid;
        bool otherUserSet;
        const char* text;
        bool systemBox;
        bool noUserCode;
    };
    // Each case satisfies the checks before the one it names, which proves their order. Types 1
    // and 2 differ in projects and in volumes, and the project message comes first. Types 4 and 1
    // both have projects, so that pair gets as far as the volume check.
    const Case cases[] = {
        {"untested", Nothing, "2", "2", UpdateMode::Unchanged, "1_2", false, "请选择源数据的全宗号！", false, false},
        {"no source type", SourceFonds, "2", "2", UpdateMode::Unchanged, "1_2", false, "请选择源数据的档案类型！", false, false},
        {"no target fonds", SourceType, "2", "2", UpdateMode::Unchanged, "1_2", false, "请选择目标库数据的全宗号！", false, false},
        {"no target type", TargetFonds, "2", "2", UpdateMode::Unchanged, "1_2", false, "请选择目标库的档案类型！", false, false},
        {"no storage", TargetType, "2", "2", UpdateMode::Unchanged, "1_2", false, "请选择目标数据的挂接配置名！", false, false},
        {"projects differ", Storage, "1", "2", UpdateMode::Unchanged, "1_2", false, "源档案库和目标库的项目级不对应！", false, false},
        {"volumes differ", Storage, "4", "1", UpdateMode::Unchanged, "1_2", false, "源档案库和目标库的案卷级不对应！", false, false},
        {"no mode", Storage, "2", "2", UpdateMode::None, "1_2", false, "请先选择更新方式，再进行下一步操作。", true, false},
        {"other user unset", Storage, "2", "2", UpdateMode::OtherUser, "1_2", false,
         "您未设置用户信息或者用户信息不完整，请重新设置。", true, false},
        {"current user without BMID", Storage, "2", "2", UpdateMode::CurrentUser, "", false,
         "被用于更新的用户信息不完整，请进行确认。", true, false},
        {"other user without BMID", Storage, "2", "2", UpdateMode::OtherUser, "1_2", true,
         "被用于更新的用户信息不完整，请进行确认。", true, false},
        // Unchanged rows still need the operator: a login without a user code cannot import.
        {"unchanged without a user code", Storage, "2", "2", UpdateMode::Unchanged, "1_2", false,
         "您的用户信息不完整，请进行确认。", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new login in each round also restores the user code that the last case clears.
        login("ROOT", "1", c.bmid);
        TransferInWizard w(*sess, QStringLiteral("单机版数据转入"));
        w.fillTargets();
        if (c.chosen >= SourceFonds) {
            ASSERT_TRUE(w.testConnection(package));
            w.sourceFondsIndex = 0;
        }
        // The choice is an index into the list of codes, not the code itself: type 4 has index 3,
        // since the codes run from 1 to 4.
        if (c.chosen >= SourceType)
            w.sourceTypeIndex = int(w.sourceTypes.codes.indexOf(QLatin1String(c.source)));
        if (c.chosen >= TargetFonds)
            w.targetFondsIndex = 1;
        if (c.chosen >= TargetType)
            w.targetTypeIndex = int(w.targetTypes.codes.indexOf(QLatin1String(c.target)));
        if (c.chosen >= Storage)
            w.storageIndex = 1;
        // The mode comes before the chosen user below, because switching to OtherUser empties
        // ChosenUsers and would drop an entry made earlier.
        w.setUpdateMode(c.mode);
        // Cleared on the logged-in user after the wizard was made, so the code has to be looked at
        // when the step is taken.
        if (c.noUserCode)
            app.CurrentUser.UserCode.clear();
        // This user has a code but no department, which counts as incomplete. With no user set the
        // message is a different one.
        if (c.otherUserSet) {
            tUserRecord other;
            other.USERCODE = QStringLiteral("ZHAO");
            w.ChosenUsers = {other};
        }
        prompter.clear();
        EXPECT_FALSE(w.next());
        // Exactly one message: the first failing check ends the step, even when later ones would
        // fail too.
        ASSERT_EQ(prompter.shown().size(), 1) << qPrintable(prompter.texts().join('\n'));
        EXPECT_EQ(prompter.shown().first().text, QString::fromUtf8(c.text));
        // The missing choices and differing levels are told under 提示, the checks of mode and user
        // under 系统提示.
        EXPECT_EQ(prompter.shown().first().caption, c.systemBox ? QStringLiteral("系统提示") : QStringLiteral("提示"));
        EXPECT_EQ(w.page(), TransferPage::Tab1);
        EXPECT_FALSE(w.view().previousVisible);
    }
}

TEST_P(TransferIn, UpdateModesSettleTheStampValues)
{
    login("ROOT", "1", "1_7");
    const QString package = writePackage();
    auto w = wizardAt(package, QStringLiteral("2"), QStringLiteral("2"), UpdateMode::CurrentUser);
    // In this mode the wizard fills the list itself from the login, including the department 1_7
    // given there.
    ASSERT_EQ(w->ChosenUsers.size(), 1);
    EXPECT_EQ(w->ChosenUsers.first().USERCODE, QStringLiteral("ROOT"));
    EXPECT_EQ(w->ChosenUsers.first().DeptCode, QStringLiteral("1_7"));
    EXPECT_EQ(w->ChosenUsers.first().name, QStringLiteral("办公室"));
    EXPECT_FALSE(w->setUserEnabled());
    w->setUpdateMode(UpdateMode::OtherUser);
    // Changing the mode discards the user taken from the login, so that it cannot be used as the
    // other user by accident.
    EXPECT_TRUE(w->ChosenUsers.isEmpty());
    EXPECT_TRUE(w->setUserEnabled());
    tUserRecord other;
    other.USERCODE = QStringLiteral("ZHAO");
    other.DeptCode = QStringLiteral("9_3");
    w->ChosenUsers = {other};
    w->targetFondsIndex = 1;
    w->rangeIndex = 1;
    // The stamp values are read only after this step has succeeded, as it is the step that checks
    // the user and the choices behind them.
    ASSERT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
    EXPECT_TRUE(w->StampWithUser());
    EXPECT_EQ(w->StampUserCode(), QStringLiteral("ZHAO"));
    EXPECT_EQ(w->StampDepartment(), QStringLiteral("9_3"));
    // Index 1 is the entry 9--九, of which only the code in front is returned.
    EXPECT_EQ(w->TargetFondsCode(), QStringLiteral("9"));
    EXPECT_EQ(w->StorageName(), QStringLiteral("主库"));
    EXPECT_EQ(w->SourceTypeCode(), QStringLiteral("2"));
    EXPECT_EQ(w->TargetTypeCode(), QStringLiteral("2"));

    auto u = wizardAt(package, QStringLiteral("2"), QStringLiteral("2"), UpdateMode::Unchanged);
    EXPECT_TRUE(u->ChosenUsers.isEmpty());
    ASSERT_TRUE(u->next());
    // Without a user stamp there is no chosen user either; the target fonds is settled all the
    // same.
    EXPECT_FALSE(u->StampWithUser());
    EXPECT_EQ(u->TargetFondsCode(), QStringLiteral("12"));
}

// The package's type code becomes part of table names: anything but digits is refused as an
// unreadable package, and nothing of it reaches a statement.
TEST_P(TransferIn, PackageCodeThatIsNoNumberIsRefused)
{
    login("ROOT", "1");
    const QString package = writePackage();
    // The code begins with a digit, so a check that reads only the leading number would accept it
    // as type 3.
    changePackage(package, QStringLiteral("UPDATE S_DALX SET CODE='3 or 1=1' WHERE DID=3"));
    auto w = wizardAt(package, QStringLiteral("3 or 1=1"), QStringLiteral("3"));
    // The odd code is still offered in the list; it is the step to the next page that refuses it.
    ASSERT_GE(w->sourceTypeIndex, 0);
    EXPECT_FALSE(w->next());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("获取源档案库信息失败！"));
    EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Stop);
    // The refusal comes before any level is taken over, so nothing of the package's type is left
    // in the wizard.
    EXPECT_FALSE(w->HasProjectLevel());
    EXPECT_EQ(w->page(), TransferPage::Tab1);

    // A target type the server no longer knows.
    auto t = wizardAt(package, QStringLiteral("4"), QStringLiteral("4"));
    // Deleted after the wizard has filled its lists. The type is still chosen there, and the step
    // has to find out that it is gone.
    run(QStringLiteral("DELETE FROM S_DALX WHERE CODE=4"));
    EXPECT_FALSE(t->next());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("获取目标档案库信息失败！")});
}

// The mapping pages follow the levels: one page for a type with files only, three for one with
// projects and volumes, two for one with projects and files.
TEST_P(TransferIn, PagesFollowTheLevelsOfTheType)
{
    login("ROOT", "1");
    const QString package = writePackage();
    struct Case {
        const char* code;
        QList<TransferPage> forward;
    };
    // Type 4 goes from Tab2 straight to Tab4, since it has projects but no volumes.
    const Case cases[] = {
        {"2", {TransferPage::Tab4}},
        {"1", {TransferPage::Tab2, TransferPage::Tab3, TransferPage::Tab4}},
        {"4", {TransferPage::Tab2, TransferPage::Tab4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto w = wizardAt(package, QLatin1String(c.code), QLatin1String(c.code));
        QList<TransferPage> seen;
        ASSERT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        while (w->page() != TransferPage::Tab5) {
            seen << w->page();
            const TransferPageView v = w->view();
            EXPECT_TRUE(v.previousVisible);
            EXPECT_TRUE(v.nextVisible);
            EXPECT_FALSE(v.actionsEnabled);
            const TransferLevel level = w->page() == TransferPage::Tab2   ? TransferLevel::Project
                                        : w->page() == TransferPage::Tab3 ? TransferLevel::Volume
                                                                          : TransferLevel::File;
            ASSERT_FALSE(w->lists(level).source.isEmpty());
            // Row 3 is the first field after DID, PID and STATUS. One mapped row is enough to
            // leave the page forward.
            w->mapSelected(level, 3, 3);
            // The ASSERT also keeps the loop finite: a refused step leaves the page unchanged and
            // must end the test.
            ASSERT_TRUE(w->next()) << qPrintable(prompter.texts().join('\n'));
        }
        EXPECT_EQ(seen, c.forward);
        EXPECT_FALSE(w->view().nextVisible);
        EXPECT_TRUE(w->view().actionsEnabled);
        // Back the same way, to the first page, where 上一步 is hidden.
        QList<TransferPage> back;
        // Pages are put in front as they are reached, which turns the way back into forward order.
        // For type 1 the list ends up as Tab1, Tab2, Tab3, Tab4.
        while (w->page() != TransferPage::Tab1) {
            w->back();
            EXPECT_FALSE(w->view().actionsEnabled);
            EXPECT_TRUE(w->view().nextVisible);
            back.prepend(w->page());
        }
        // Drops Tab1, the last page reached, because the forward list holds mapping pages only.
        back.removeFirst();
        EXPECT_EQ(back, c.forward);
        EXPECT_FALSE(w->view().previousVisible);
    }
}

TEST_P(TransferIn, AMappingPageWithoutAMappedRowCannotBeLeftForward)
{
    login("ROOT", "1");
    const QString package = writePackage();
    auto w = wizardAt(package, QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_TRUE(w->next());
    const struct {
        TransferLevel level;
        TransferPage page;
        const char* text;
    } pages[] = {
        {TransferLevel::Project, TransferPage::Tab2, "请选择项目级字段的对应！"},
        {TransferLevel::Volume, TransferPage::Tab3, "请选择案卷级字段的对应！"},
        {TransferLevel::File, TransferPage::Tab4, "请选择文件级字段的对应！"},
    };
    // One wizard is carried through the three pages, so each round must end with a successful step
    // for the next one to start on its page.
    for (const auto& p : pages) {
        ASSERT_EQ(w->page(), p.page);
        prompter.clear();
        EXPECT_FALSE(w->next());
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(p.text)});
        EXPECT_EQ(w->page(), p.page);
        // A mapping taken back again counts as none.
        w->mapSelected(p.level, 0, 0);
        // Leaves the page with no mapped row again, so the check has to look at the present state
        // and not at whether something was ever mapped.
        w->unmapSelected(p.level, 0);
        EXPECT_FALSE(w->next());
        w->mapSelected(p.level, 0, 0);
        ASSERT_TRUE(w->next());
    }
}

TEST_P(TransferIn, ListsOfALevelAndBackKeepsTheMappingForwardRefillsIt)
{
    login("ROOT", "1");
    const QString package = writePackage();
    auto w = wizardAt(package, QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_TRUE(w->next());
    // A reference into the wizard and not a copy, so the later comparisons see the list as it is
    // after each step.
    const TransferLevelLists& prj = w->lists(TransferLevel::Project);
    ASSERT_EQ(prj.source.size(), 5);
    EXPECT_EQ(prj.source.at(3).fieldName, QStringLiteral("XMMC"));  // trimmed
    EXPECT_EQ(prj.source.at(3).chName, QStringLiteral("项目名称"));
    EXPECT_EQ(TargetFields(prj), (QStringList{"DID", "PID", "STATUS", "XMMC", "XMH"}));
    // Five empty strings: the rows are there, but nothing is mapped yet.
    EXPECT_EQ(Captions(prj), QStringList(5));
    // One source field onto two targets, and a second one over the first.
    w->mapSelected(TransferLevel::Project, 3, 3);
    // Traced: field 3 goes to rows 3 and 4, so XMMC stands in both. Then field 4 goes to row 4 and
    // replaces it with XMH. A source may serve several targets, while a target holds one source.
    w->mapSelected(TransferLevel::Project, 3, 4);
    w->mapSelected(TransferLevel::Project, 4, 4);
    EXPECT_EQ(Captions(prj), (QStringList{"", "", "", "XMMC", "XMH"}));
    ASSERT_TRUE(w->next());
    ASSERT_EQ(w->page(), TransferPage::Tab3);
    // Made only to be lost: going back and forward again refills the volume page and clears it.
    w->mapSelected(TransferLevel::Volume, 3, 3);
    w->back();
    ASSERT_EQ(w->page(), TransferPage::Tab2);
    EXPECT_EQ(Captions(prj), (QStringList{"", "", "", "XMMC", "XMH"}));
    ASSERT_TRUE(w->next());
    ASSERT_EQ(w->page(), TransferPage::Tab3);
    // Entering a mapping page forward loads its lists anew. Going back does not, which is why the
    // project mapping is still there.
    EXPECT_EQ(Captions(w->lists(TransferLevel::Volume)), QStringList(5));
    EXPECT_EQ(Captions(prj), (QStringList{"", "", "", "XMMC", "XMH"}));
    // The target list's rows carry the target's own names.
    EXPECT_EQ(w->lists(TransferLevel::Volume).target.targetRows().at(3).chName, QStringLiteral("案卷题名"));
}

TEST_P(TransferIn, DraggingAFieldNameOntoATargetRow)
{
    login("ROOT", "1");
    const QString package = writePackage();
    auto w = wizardAt(package, QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_TRUE(w->next());
    const TransferLevel file = TransferLevel::File;
    // The press carries the selected row of the source list, not the row under the mouse.
    w->beginDrag(file, 5);
    // The name stays here from the press to the release; drop takes the mapping from it and then
    // empties it.
    EXPECT_EQ(w->DraggedFieldName, QStringLiteral("ZRZ"));
    EXPECT_TRUE(w->drop(file, 3));
    EXPECT_TRUE(w->DraggedFieldName.isEmpty());
    EXPECT_EQ(Captions(w->lists(file)).at(3), QStringLiteral("ZRZ"));
    // A release over no row drops nothing and ends the drag; a release without a press too.
    w->beginDrag(file, 4);
    // Row 99 does not exist. The dragged name is cleared even so, and a later release cannot use
    // it.
    EXPECT_FALSE(w->drop(file, 99));
    EXPECT_TRUE(w->DraggedFieldName.isEmpty());
    // No press came before this release, so there is no name to put on the row.
    EXPECT_FALSE(w->drop(file, 4));
    EXPECT_EQ(Captions(w->lists(file)), (QStringList{"", "", "", "ZRZ", "", ""}));
    // A press without a selected source row carries nothing.
    w->beginDrag(file, -1);
    EXPECT_FALSE(w->drop(file, 4));
    EXPECT_EQ(Captions(w->lists(file)).at(4), QString());
}

// A package without the source catalogue of the level: the message, the source list emptied and
// the target list as the earlier pass left it.
TEST_P(TransferIn, PackageWithoutTheLevelCatalogue)
{
    login("ROOT", "1");
    // The argument names the table to leave out, here the field catalogue of type 3.
    const QString package = writePackage({QStringLiteral("F_D_FILE3")});
    auto w = wizardAt(package, QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_TRUE(w->next());
    // Mapped under type 2, so that the leftover target list can be recognised after the change to
    // type 3.
    w->mapSelected(TransferLevel::File, 3, 3);
    w->back();
    w->sourceTypeIndex = int(w->sourceTypes.codes.indexOf(QStringLiteral("3")));
    w->targetTypeIndex = int(w->targetTypes.codes.indexOf(QStringLiteral("3")));
    prompter.clear();
    // The missing catalogue is reported but does not stop the step; the wizard still moves to the
    // file page.
    ASSERT_TRUE(w->next());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("源档案表F_D_File3不存在！")});
    EXPECT_EQ(w->page(), TransferPage::Tab4);
    EXPECT_TRUE(w->lists(TransferLevel::File).source.isEmpty());
    EXPECT_EQ(TargetFields(w->lists(TransferLevel::File)), (QStringList{"DID", "PID", "STATUS", "TM", "ND", "ZRZ"}));
    // TM is the mapping made for type 2, which shows that the target list was not touched at all.
    EXPECT_EQ(Captions(w->lists(TransferLevel::File)).at(3), QStringLiteral("TM"));

    // A target without the catalogue: its own message.
    run(QStringLiteral("DROP TABLE F_D_FILE2"));
    auto t = wizardAt(package, QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_TRUE(t->next());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("目的档案表F_D_FILE2不存在！")});
    // The two lists are loaded separately: the source has its six fields although the target has
    // none. This wizard is new, so no earlier target list could remain.
    EXPECT_EQ(t->lists(TransferLevel::File).source.size(), 6);
    EXPECT_TRUE(t->lists(TransferLevel::File).target.targetRows().isEmpty());
}

PELOR_BOTH_BACKENDS(TransferIn);

}  // namespace

}  // namespace pelor::test
