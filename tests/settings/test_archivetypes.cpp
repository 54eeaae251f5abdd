// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_fixture.h"
#include "settings/ArchiveTypes.h"
#include "settings/forms/ArchiveLibraryManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <set>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how archive types get their codes, how they are added, renamed and deleted, and what the
// dialog for them stores. A code is the lowest number no row holds, and deletion only marks the
// row, so a code is not given out twice. Most tests add types through the real function and then
// read S_DALX. The last suite starts separate worker processes to let two clients add types at
// once.
class ArchiveTypesDb : public LibraryDb {
protected:
    // Records a failure and goes on if the type is refused, showing the messages that came up. The
    // flag must also say that a new type was made.
    ArchiveType add(const QString& name, int glmsIndex = 0, bool hasPrj = false, bool hasVol = true)
    {
        ArchiveTypeInput in{name, glmsIndex, hasPrj, hasVol, false, QStringLiteral("备注")};
        ArchiveType t;
        bool made = false;
        EXPECT_TRUE(AddArchiveType(s(), in, t, &made)) << qPrintable(prompter.texts().join("|"));
        EXPECT_TRUE(made);
        return t;
    }
    // Writes the rows directly, since the real function picks its own codes and could not leave
    // the gaps the test wants.
    void codes(std::initializer_list<int> list)
    {
        int did = 1;
        for (int c : list)
            run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(?,?,?,0,0,0,0,0)", {did++, c, QString("类型%1").arg(c)});
    }
};

TEST_P(ArchiveTypesDb, LowestFreeCodeCountsEveryRow)
{
    struct Case { std::initializer_list<int> codes; int next; };
    // The codes 0, 1, 2, 4 leave 3 free; 1 and 2 leave 0; an empty table starts at 0; without a
    // gap the next number follows.
    const Case cases[] = {{{0, 1, 2, 4}, 3}, {{1, 2}, 0}, {{}, 0}, {{0, 1, 2, 3}, 4}};
    for (const Case& c : cases) {
        run("DELETE FROM S_DALX");
        codes(c.codes);
        EXPECT_EQ(LowestFreeCode(db()), c.next);
    }
}

TEST_P(ArchiveTypesDb, DeletedTypesKeepTheirCodes)
{
    for (const char* name : {"文书", "科技", "照片", "声像"})
        add(QString::fromUtf8(name));
    // Codes start at 0 in the order of adding, so the third type has 2.
    EXPECT_EQ(text("SELECT CODE FROM S_DALX WHERE CHNAME='照片'"), "2");
    EXPECT_TRUE(TableExists(db(), "E_FILE2"));
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteArchiveType(s(), "照片"));
    // Codes 0 to 3 are still taken, as the deleted row keeps its 2, so the next is 4.
    EXPECT_EQ(add("录音").Code, 4);
}

TEST_P(ArchiveTypesDb, DeleteAndAddTheSameNameAgain)
{
    const ArchiveType first = add("文书");
    // A catalogue row of the type, there to show that deletion removes it too.
    run("INSERT INTO S_MLS(DID,PID,LIBCODE,JDMC) VALUES(1,0,?,'节点')", {first.Code});
    // A name differing by blanks is the same name.
    ArchiveType t;
    EXPECT_FALSE(AddArchiveType(s(), {" 文书 ", 0}, t));
    EXPECT_TRUE(prompter.hasShown("对不起，已定义了相同的档案类型名称!"));
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteArchiveType(s(), "文书"));
    // The row stays under a prefixed name, which frees the plain name for a new type.
    EXPECT_EQ(text("SELECT CHNAME FROM S_DALX WHERE DID=?", {first.Did}), "(**已删除@#)文书");
    EXPECT_EQ(text("SELECT STATUS FROM S_DALX WHERE DID=?", {first.Did}), "1");
    EXPECT_EQ(text("SELECT DELTOR FROM S_DALX WHERE DID=?", {first.Did}), "ADMIN");
    EXPECT_EQ(count("S_MLS"), 0);
    EXPECT_EQ(count("S_HSZ", "SRCTENNAME='S_DALX'"), 1);
    const ArchiveType again = add("文书");
    // The deleted row still counts: the first type had 0, so the second gets 1.
    EXPECT_EQ(again.Code, first.Code + 1);
    QList<ArchiveType> live;
    ASSERT_TRUE(LiveArchiveTypes(db(), live));
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live[0].Did, again.Did);
}

TEST_P(ArchiveTypesDb, AFailedDeletionLeavesTheTypeAsItWas)
{
    const ArchiveType t = add("文书");
    run("INSERT INTO S_MLS(DID,PID,LIBCODE,JDMC) VALUES(1,0,?,'节点')", {t.Code});
    // Makes the deletion fail part of the way. The name, the status and the S_MLS row must all be
    // as before, so nothing done earlier may remain.
    failInserts("S_HSZ");
    prompter.queueAnswers({true});
    EXPECT_FALSE(DeleteArchiveType(s(), "文书"));
    EXPECT_TRUE(prompter.hasShown("删除档案类型失败!"));
    EXPECT_EQ(text("SELECT CHNAME FROM S_DALX WHERE DID=?", {t.Did}), "文书");
    EXPECT_EQ(text("SELECT STATUS FROM S_DALX WHERE DID=?", {t.Did}), "0");
    EXPECT_EQ(count("S_MLS"), 1);
}

TEST_P(ArchiveTypesDb, NoModeStores200AndShowsAgain)
{
    TFrmAddDalx dialog(s(), nullptr);
    EXPECT_EQ(dialog.modeList()->currentText(), "(无)");
    EXPECT_TRUE(dialog.projectBox()->isEnabled());
    dialog.nameEdit()->setText("图纸");
    dialog.projectBox()->setChecked(true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << qPrintable(prompter.texts().join("|"));
    // The entry (无) is stored as 200 and not as its place in the list; the edit dialog below has
    // to turn it back.
    EXPECT_EQ(text("SELECT GLMS FROM S_DALX WHERE CHNAME='图纸'"), "200");
    EXPECT_EQ(text("SELECT HASPRJ FROM S_DALX WHERE CHNAME='图纸'"), "1");
    ArchiveType stored;
    ASSERT_EQ(ReadArchiveType(db(), "图纸", stored), TypeRead::Found);
    TFrmAddDalx edit(s(), &stored);
    EXPECT_EQ(edit.modeList()->currentText(), "(无)");
    // The mode of an existing type cannot be changed.
    EXPECT_FALSE(edit.modeList()->isEnabled());
    EXPECT_TRUE(edit.projectBox()->isChecked());
}

TEST_P(ArchiveTypesDb, ModeListRules)
{
    TFrmAddDalx dialog(s(), nullptr);
    // Entry 1 is the box mode: it ticks the volume level and locks it, and relabels its box.
    dialog.modeList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.volumeBox()->text(), "包含盒");
    EXPECT_FALSE(dialog.volumeBox()->isEnabled());
    EXPECT_TRUE(dialog.volumeBox()->isChecked());
    EXPECT_TRUE(dialog.classBox()->isChecked());
    EXPECT_FALSE(dialog.projectBox()->isChecked());
    dialog.modeList()->setCurrentIndex(5);
    EXPECT_EQ(dialog.volumeBox()->text(), "包含案卷");
    EXPECT_TRUE(dialog.volumeBox()->isEnabled());
    // Ticked by hand, so that the next change of mode has something to keep.
    dialog.projectBox()->setChecked(true);
    dialog.modeList()->setCurrentIndex(3);  // keeps the boxes as they were
    EXPECT_TRUE(dialog.projectBox()->isChecked());
    // The box mode names its volume level "盒".
    const ArchiveType box = add("盒装", 1);
    QStringList texts;
    for (const ArchiveLevel& l : TypeLevels(box))
        texts << l.Text;
    EXPECT_EQ(texts, QStringList({"盒", "文件"}));
}

TEST_P(ArchiveTypesDb, RenameChecksOtherNamesOnly)
{
    add("文书");
    add("科技");
    // The name is the type's own apart from the blanks. It does not count as taken, and it is
    // stored trimmed, since the next query finds it.
    EXPECT_TRUE(RenameArchiveType(s(), "文书", {" 文书 ", 0, false, false, false, "新备注"}));
    EXPECT_EQ(text("SELECT BZ FROM S_DALX WHERE CHNAME='文书'"), "新备注");
    EXPECT_EQ(text("SELECT EDITOR FROM S_DALX WHERE CHNAME='文书'"), "ADMIN");
    EXPECT_FALSE(RenameArchiveType(s(), "文书", {"科技", 0}));
    EXPECT_TRUE(prompter.hasShown("对不起，已定义了相同的档案类型名称!"));
    EXPECT_TRUE(RenameArchiveType(s(), "文书", {"公文", 0}));
    EXPECT_EQ(count("S_DALX", "CHNAME='公文'"), 1);
}

PELOR_BOTH_BACKENDS(ArchiveTypesDb);

// A suite of its own, so only this test is skipped where there is no server.
class ArchiveTypesPg : public ArchiveTypesDb {};

TEST_P(ArchiveTypesPg, TwoClientsAddingAtOnceGetTwoCodes)
{
    if (!isPostgres())
        GTEST_SKIP() << "two server clients";
    constexpr int kTypes = 6;
    QList<QProcess*> workers;
    for (const char* prefix : {"甲", "乙"}) {
        auto* p = new QProcess;
        // Both workers are started before either is waited for, so their additions overlap.
        p->start(PELOR_ARCHIVETYPE_WORKER, {testDb->connString(), testDb->programDir(), QString::fromUtf8(prefix),
                                            QString::number(kTypes)});
        workers << p;
    }
    // Keeps repeated codes, which a plain set would hide; comparing the sizes below then shows
    // whether two clients got the same one.
    std::multiset<int> got;
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        // A worker prints one code on each line; the empty piece after the last line end is passed
        // over.
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                got.insert(line.toInt());
        delete p;
    }
    // Two workers with six types each give 12 codes.
    EXPECT_EQ(got.size(), 2u * kTypes);
    EXPECT_EQ(got.count(-1), 0u);
    EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size());
    EXPECT_EQ(text("SELECT COUNT(DISTINCT CODE) FROM S_DALX"), QString::number(2 * kTypes));
}

PELOR_BOTH_BACKENDS(ArchiveTypesPg);

}  // namespace
