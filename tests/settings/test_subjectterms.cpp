// SPDX-License-Identifier: GPL-3.0-or-later
// The subject-term list and its window: listing and finding, adding, changing, deleting,
// clearing by right, and the term files.
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "form_helpers.h"
#include "library_fixture.h"
// After the fixture, whose test headers it needs.
#include "core/own_server.h"
#include "platform/FileChoice.h"
#include "settings/SubjectTerms.h"
#include "settings/forms/SettingsModules.h"
#include "settings/forms/TFrm_Ztcwh.h"
#include "settings/statement_counter.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

// Tests the subject-term list first on its own and then through its window, with the table P_ZTC
// as the witness. SubjectTermList reads rows with Open or Find, and its changes go to the table,
// while the tests read that table directly to see what was really stored. Questions are answered
// from queues that must be filled before the call that asks, and messages are looked up in the
// prompter afterwards. The last suite repeats part of this with a database server that is stopped
// and started under an open window.
class SubjectTerms : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // P_ZTC holds the terms. The S_ tables serve the check of rights, and the clearing test
        // also counts a row in S_XTGN.
        SchemaBuilder builder(*sess);
        for (const char* t : {"P_ZTC", "S_XTGN", "S_ROLE", "S_USERROLE", "S_ROLERIGHT"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t << qPrintable(db().lastError());
        // No test gives this user a role, so the refusal in the clearing test rests on it.
        state.CurrentUser.DID = QStringLiteral("5");
    }
    // Writes past the list: a SubjectTermList that is already open shows the new row after another
    // Open or Find.
    void addTerm(const QString& term, const QString& bz = {})
    {
        run("INSERT INTO P_ZTC(ZTCMC,BZ) VALUES(?,?)", {term, bz});
    }
    // The order comes from the database's collation and may differ between the backends, so tests
    // with several unrelated terms compare storedSet() instead.
    QStringList stored()
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT ZTCMC FROM P_ZTC ORDER BY ZTCMC")));
        for (; !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
    // A set hides duplicates; where a repeated term matters, the size of stored() is checked
    // beside it.
    QSet<QString> storedSet()
    {
        const QStringList l = stored();
        return QSet<QString>(l.begin(), l.end());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so the bytes are on disk before a test
        // imports them.
        f.write(bytes);
    }
    QByteArray readFile(const QString& name)
    {
        QFile f(path(name));
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        return f.readAll();
    }
    // Removed with its contents when the fixture is destroyed, so file names can be reused from
    // test to test.
    QTemporaryDir dir;
};

TEST_P(SubjectTerms, ListsFindsAndCountsTheRows)
{
    SubjectTermList list(*sess);
    // The comma tells the states apart: a closed list writes an ASCII comma, an open one the
    // full-width comma, even when both count 0.
    EXPECT_EQ(list.CountCaption(), QStringLiteral("主题词信息,共 0 条"));
    // Adding reads a closed list itself; importing needs it listed.
    EXPECT_TRUE(list.CanAdd());
    EXPECT_FALSE(list.CanImport());
    ASSERT_TRUE(list.Open());
    EXPECT_EQ(list.CountCaption(), QStringLiteral("主题词信息，共 0 条"));
    EXPECT_TRUE(list.CanAdd());
    EXPECT_TRUE(list.CanImport());
    // The list is open but has no row that could be changed.
    EXPECT_FALSE(list.CanChange());
    addTerm(QStringLiteral("档案管理"), QStringLiteral("备"));
    addTerm(QStringLiteral("会议"));
    addTerm(QStringLiteral("管理制度"));
    ASSERT_TRUE(list.Open());
    EXPECT_EQ(list.CountCaption(), QStringLiteral("主题词信息，共 3 条"));
    // The text may stand anywhere in the term: 档案管理 ends with 管理 and 管理制度 begins with it, which
    // gives two rows; 会议 is left out.
    ASSERT_TRUE(list.Find(QStringLiteral("管理")));
    EXPECT_EQ(list.Rows().size(), 2);
    ASSERT_TRUE(list.Find(QStringLiteral("'")));  // a bound value, not statement text
    EXPECT_TRUE(list.Rows().isEmpty());
    // Without its table the list can't open; it must fall back to the closed state, as the ASCII
    // comma in the caption shows.
    run("DROP TABLE P_ZTC");
    EXPECT_FALSE(list.Open());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("主题词信息库打开错!")));
    EXPECT_EQ(list.CountCaption(), QStringLiteral("主题词信息,共 0 条"));
}

TEST_P(SubjectTerms, AddsModifiesAndRefusesDuplicatesAndEmptyTerms)
{
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // Add returns the index of the new row, here 0, and trims both the term and the remark before
    // storing them.
    EXPECT_EQ(list.Add(QStringLiteral("  会议  "), QStringLiteral(" 备注 ")), 0);
    EXPECT_EQ(list.Rows()[0].Term, QStringLiteral("会议"));
    EXPECT_EQ(list.Rows()[0].Bz, QStringLiteral("备注"));
    // Blanks alone count as no term, since trimming comes first; -1 is the answer to every refused
    // Add in these tests.
    EXPECT_EQ(list.Add(QStringLiteral("   "), {}), -1);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请输入主题词!")));
    // The duplicate brings two messages, one from the saving and one from the adding.
    EXPECT_EQ(list.Add(QStringLiteral("会议"), {}), -1);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存出错，可能因为主题词名称重复！")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("添加失败，可能已定义相同的主题词!")));
    EXPECT_EQ(list.Add(QStringLiteral("纪要"), {}), 1);
    // The failed Add above has already shown the message expected next, so without clearing the
    // check on Modify would pass by itself.
    prompter.clear();
    EXPECT_FALSE(list.Modify(1, QStringLiteral("会议"), {}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存出错，可能因为主题词名称重复！")));
    EXPECT_TRUE(list.Modify(1, QStringLiteral(" 会议纪要 "), QStringLiteral("x")));
    // The order can be relied on here, because 会议 is the beginning of 会议纪要 and so sorts before it.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("会议"), QStringLiteral("会议纪要")}));
    EXPECT_EQ(list.Rows()[1].Term, QStringLiteral("会议纪要"));
}

TEST_P(SubjectTerms, DeletesTheSelectedRowsAfterTheQuestion)
{
    for (const char* t : {"甲", "乙", "丙"})
        addTerm(QString::fromUtf8(t));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // The answers are used up in order: the first Delete gets no and must leave three rows, the
    // second gets yes and removes rows 0 and 2.
    prompter.queueAnswers({false, true});
    EXPECT_FALSE(list.Delete({0, 2}));
    EXPECT_EQ(stored().size(), 3);
    EXPECT_TRUE(list.Delete({0, 2}));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("确信删除？")));
    EXPECT_EQ(list.Rows().size(), 1);
    // Compared with the list's own remaining row and not with a fixed term, so the test doesn't
    // depend on which term stood in the middle.
    EXPECT_EQ(stored(), QStringList{list.Rows()[0].Term});
}

TEST_P(SubjectTerms, ClearingNeedsTheRight)
{
    addTerm(QStringLiteral("会议"));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    EXPECT_FALSE(list.Clear());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("您的权限级别不够,请跟系统管理员联系!")));
    EXPECT_EQ(stored().size(), 1);

    // The list was opened before the user changed and is not opened again, so the right has to be
    // checked when Clear is called.
    state.CurrentUser.UserCode = QStringLiteral("ROOT");
    prompter.queueAnswers({true});
    EXPECT_TRUE(list.Clear());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("确认清空主题词信息吗?")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("成功清空主题词信息库 !")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(list.Rows().isEmpty());
    // Clear was called twice, once refused and once granted, yet its function is entered a single
    // time.
    EXPECT_EQ(count(QStringLiteral("S_XTGN"), QStringLiteral("GNMC='主题词维护-清空'")), 1);
}

TEST_P(SubjectTerms, ExportNamesAndFoundRows)
{
    struct Case {
        const char* chosen;
        const char* written;
    };
    // An ending of .txt in any mix of case is kept, and outer blanks go. Other endings count as
    // part of the name, so a.text becomes a.text.TXT.
    const Case cases[] = {{"name", "name.TXT"}, {"name.txt", "name.txt"}, {" b.Txt ", "b.Txt"}, {"a.text", "a.text.TXT"}};
    for (const Case& c : cases)
        EXPECT_EQ(SubjectTermList::ExportFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written));

    addTerm(QStringLiteral("档案管理"));
    addTerm(QStringLiteral("会议"));
    addTerm(QStringLiteral("管理制度"));
    SubjectTermList list(*sess);
    // Find works on a list that was not opened before, and Export then writes the found rows: two
    // of the three terms.
    ASSERT_TRUE(list.Find(QStringLiteral("管理")));
    ASSERT_TRUE(list.Export(path(QStringLiteral("found"))));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("成功导出为文件") + path(QStringLiteral("found.TXT")) + QStringLiteral("!")));
    // The file is GBK with CRLF line ends. Skipping empty parts drops the piece after the last
    // line end, and the sets leave the row order open.
    const QStringList lines = FromGbk(readFile(QStringLiteral("found.TXT"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), (QSet<QString>{QStringLiteral("档案管理"), QStringLiteral("管理制度")}));
    // An existing file is kept unless the answer is yes.
    writeFile(QStringLiteral("old.txt"), "keep");
    prompter.queueAnswers({false});
    EXPECT_FALSE(list.Export(path(QStringLiteral("old.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("old.txt")), QByteArray("keep"));
}

TEST_P(SubjectTerms, ATermGbkCannotHoldStopsTheExportBeforeWriting)
{
    addTerm(QStringLiteral("会议"));
    // GBK has no code for the emoji. The other term could be written, so the missing file below
    // shows that the terms are checked before the file is created.
    addTerm(QStringLiteral("😀表情"));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    EXPECT_FALSE(list.Export(path(QStringLiteral("t.txt"))));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("无法导出主题词:😀表情")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("t.txt"))));
}

TEST_P(SubjectTerms, ImportSkipsStoredRepeatedAndBlankLines)
{
    addTerm(QStringLiteral("会议"), QStringLiteral("留"));
    // GBK with blank lines, a stored term and a repeated one.
    writeFile(QStringLiteral("gbk.txt"), ToGbk(QStringLiteral("档案\r\n\r\n  会议 \r\n纪要\r\n档案\r\n   \r\n")));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // Two queues for two kinds of question: the three-way choice answers whether to clear first,
    // the yes or no answer is for a plain confirmation.
    prompter.queueChoices({BoxAnswer::No});
    prompter.queueAnswers({true});
    ASSERT_TRUE(list.Import(path(QStringLiteral("gbk.txt"))));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("原主题词库中已有信息,需要清除后再导入吗?")));
    // Of the seven lines three are blank, 会议 is stored already once trimmed, and the second 档案
    // repeats the first. That adds 档案 and 纪要 to the one old term and makes three.
    EXPECT_EQ(storedSet(), (QSet<QString>{QStringLiteral("会议"), QStringLiteral("档案"), QStringLiteral("纪要")}));
    EXPECT_EQ(stored().size(), 3);
    // The remark is not in the file, so finding it shows that the old row was kept and not
    // replaced by an imported one.
    EXPECT_EQ(count(QStringLiteral("P_ZTC"), QStringLiteral("BZ='留'")), 1);
    ASSERT_TRUE(list.Open());
    EXPECT_EQ(list.Rows().size(), 3);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("成功导入文件") + path(QStringLiteral("gbk.txt")) + QStringLiteral("!")));

    // UTF-8 is read as UTF-8; yes clears the old terms first.
    writeFile(QStringLiteral("utf8.txt"), QStringLiteral("主题\n词\n").toUtf8());
    prompter.queueChoices({BoxAnswer::Yes});
    prompter.queueAnswers({true});
    // This file ends its lines with a bare LF where the first one used CRLF; both are split into
    // terms.
    ASSERT_TRUE(list.Import(path(QStringLiteral("utf8.txt"))));
    EXPECT_EQ(storedSet(), (QSet<QString>{QStringLiteral("主题"), QStringLiteral("词")}));

    // Cancel ends before anything changes.
    prompter.queueChoices({BoxAnswer::Cancel});
    prompter.queueAnswers({true});
    EXPECT_FALSE(list.Import(path(QStringLiteral("gbk.txt"))));
    EXPECT_EQ(stored().size(), 2);
}

TEST_P(SubjectTerms, AnEmptyListImportsWithoutTheClearingQuestion)
{
    writeFile(QStringLiteral("a.txt"), ToGbk(QStringLiteral("甲\r\n乙\r\n")));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // No three-way choice is queued, because a list without rows has nothing to clear and the
    // question must not come.
    prompter.queueAnswers({true});
    ASSERT_TRUE(list.Import(path(QStringLiteral("a.txt"))));
    EXPECT_FALSE(prompter.hasShown(QStringLiteral("原主题词库中已有信息,需要清除后再导入吗?")));
    EXPECT_EQ(stored().size(), 2);
}

TEST_P(SubjectTerms, AFailingImportLeavesTheOldTerms)
{
    addTerm(QStringLiteral("会议"));
    writeFile(QStringLiteral("a.txt"), ToGbk(QStringLiteral("甲\r\n乙\r\n")));
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // Set after addTerm, which inserts into the same table. Yes asks for the old terms to be
    // cleared, so 会议 can survive the failing inserts only if the clearing is undone with them.
    failInserts(QStringLiteral("P_ZTC"));
    prompter.queueChoices({BoxAnswer::Yes});
    prompter.queueAnswers({true});
    EXPECT_FALSE(list.Import(path(QStringLiteral("a.txt"))));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("会议")});
}

TEST_P(SubjectTerms, TheWindowListsFindsAndEnablesItsActions)
{
    addTerm(QStringLiteral("档案管理"), QStringLiteral("备"));
    addTerm(QStringLiteral("会议"));
    RecordingHost host;
    ScriptedFileChoice files;
    ModuleCall call{*sess, host, QStringLiteral("主题词维护")};
    ASSERT_TRUE(ShowSubjectTermManager(call, &files));
    // The cast gives null when the host holds no widget, which the ASSERT catches before the
    // pointer is taken as the form.
    auto* form = qobject_cast<QWidget*>(host.current.data());
    ASSERT_TRUE(form);
    auto* w = static_cast<TFrm_Ztcwh*>(form);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("主题词维护"));
    EXPECT_EQ(host.toolBar, static_cast<QObject*>(w->toolBar()));
    EXPECT_EQ(w->group()->title(), QStringLiteral("主题词信息，共 2 条"));
    QStringList texts;
    for (QAction* a : w->toolBar()->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"退出", "添加", "修改", "删除", "清空", "查找", "列所有", "导入", "导出"}));
    EXPECT_EQ(child<QTableWidget>(w, "DBGrid1")->rowCount(), 2);
    ExpectSharedRowColours(child<QTableWidget>(w, "DBGrid1"));
    ExpectSkinned(w->toolBar());
    // This box is both the search text and the term field: Find reads 档案 from it and then fills it
    // with the found row's 档案管理. It therefore has to be set again before the next Find.
    child<QLineEdit>(w, "Edit_Ztc")->setText(QStringLiteral("档案"));
    w->Find();
    EXPECT_EQ(w->group()->title(), QStringLiteral("主题词信息，共 1 条"));
    EXPECT_EQ(w->termEdit()->text(), QStringLiteral("档案管理"));
    EXPECT_EQ(w->remarkEdit()->text(), QStringLiteral("备"));
    w->termEdit()->setText(QStringLiteral("无此"));
    w->Find();
    // With no row found there is nothing to delete or export, while adding needs no row and stays
    // possible.
    EXPECT_FALSE(w->action("actDelete")->isEnabled());
    EXPECT_FALSE(w->action("actExport")->isEnabled());
    EXPECT_TRUE(w->action("actAdd")->isEnabled());
    w->termEdit()->setText(QStringLiteral("纪要"));
    w->Add();
    EXPECT_EQ(stored().size(), 3);
    // Needed because the search for 无此 had narrowed the list; the count must be that of the whole
    // table again.
    w->ListAll();
    EXPECT_EQ(w->grid()->rowCount(), 3);
    // The file choice is answered from this queue, so it must be filled before Export. The name
    // has no ending, and .TXT is added.
    files.queue(path(QStringLiteral("all")));
    w->Export();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("all.TXT"))));
    w->Exit();
    EXPECT_TRUE(host.closed);
}

// Files that are not term lists are refused whole, their line named, before anything changes:
// a line longer than a term, a random file's bytes, and a file without a term when the list is
// to be cleared first. SQLite would have stored them all.
TEST_P(SubjectTerms, ImportRefusesFilesThatAreNotTermLists)
{
    addTerm(QStringLiteral("会议"), QStringLiteral("留"));
    QByteArray junk(4096, '\0');
    // The fixed seed gives the same bytes in each run. Where the first unreadable line falls isn't
    // worked out here, so this case compares just a part of the message.
    QRandomGenerator random(39);
    for (char& b : junk)
        b = char(random.bounded(256));
    struct Case {
        const char* label;
        QByteArray bytes;
        BoxAnswer clearFirst;
        QString told;  // the whole message, or a part of it
        bool exact;
    };
    // Lines are counted from 1 and lengths in characters: 10 * 1024 * 1024 is the 10485760 in the
    // first message. The zero-byte case states its length because the literal alone would end at
    // the zero: 3 + 1 + 3 + 1 + 3 = 11 bytes in UTF-8, up to and including 丙.
    const Case cases[] = {
        {"a line of ten megabytes", "甲\n" + QByteArray(10 * 1024 * 1024, 'x') + "\n乙\n", BoxAnswer::No,
         "第2行字段“名称”(ZTCMC)的内容过长：最多64个字符，实有10485760个字符", true},
        {"a term of 65 characters", ToGbk(QStringLiteral("甲\r\n乙\r\n") + QString(65, QChar(0x8BCD))), BoxAnswer::Yes,
         "第3行字段“名称”(ZTCMC)的内容过长：最多64个字符，实有65个字符", true},
        {"random bytes", junk, BoxAnswer::No, "的内容不是文本", false},
        {"a zero byte in a line", QByteArray("甲\n乙\0丙\n", 11), BoxAnswer::No,
         "第2行字段“名称”(ZTCMC)的内容不是文本", true},
        {"an empty file to clear first", QByteArray(), BoxAnswer::Yes, "文件中没有主题词", true},
        {"blank lines to clear first", "\r\n  \r\n\t\r\n", BoxAnswer::Yes, "文件中没有主题词", true},
    };
    SubjectTermList list(*sess);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(QStringLiteral("in.txt"), c.bytes);
        ASSERT_TRUE(list.Open());
        // Makes the last text belong to this case and not to the one before.
        prompter.clear();
        prompter.queueAnswers({true});
        prompter.queueChoices({c.clearFirst});
        EXPECT_FALSE(list.Import(path(QStringLiteral("in.txt"))));
        ASSERT_FALSE(prompter.texts().isEmpty());
        if (c.exact)
            EXPECT_EQ(prompter.texts().last(), c.told);
        else
            EXPECT_TRUE(prompter.texts().last().contains(c.told)) << qPrintable(prompter.texts().last());
        // Holds for the cases that answer Yes as well, so the file must be judged before the old
        // terms are cleared. The remark shows that the row is the old one.
        EXPECT_EQ(stored(), QStringList{QStringLiteral("会议")});
        EXPECT_EQ(count(QStringLiteral("P_ZTC"), QStringLiteral("BZ='留'")), 1);
    }
    // An empty file that is not to clear anything adds nothing and is no fault.
    writeFile(QStringLiteral("in.txt"), QByteArray());
    ASSERT_TRUE(list.Open());
    prompter.queueAnswers({true});
    prompter.queueChoices({BoxAnswer::No});
    EXPECT_TRUE(list.Import(path(QStringLiteral("in.txt"))));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("会议")});
}

TEST_P(SubjectTerms, AddAndModifyRefuseATermLongerThanItsColumn)
{
    SubjectTermList list(*sess);
    ASSERT_TRUE(list.Open());
    // The limit is 64 characters, not bytes: this character takes three bytes in UTF-8, yet 64 of
    // them are accepted further down and 65 are not.
    EXPECT_EQ(list.Add(QString(65, QChar(0x8BCD)), {}), -1);
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("字段“名称”(ZTCMC)的内容过长：最多64个字符，实有65个字符"));
    // The term is exactly at the limit and passes, so the message has to name the remark.
    EXPECT_EQ(list.Add(QString(64, QChar(0x8BCD)), QString(65, QLatin1Char('b'))), -1);
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("字段“备注”(BZ)的内容过长：最多64个字符，实有65个字符"));
    EXPECT_TRUE(stored().isEmpty());
    ASSERT_EQ(list.Add(QString(64, QChar(0x8BCD)), {}), 0);
    // A refused change must leave the stored term of 64 characters as it was.
    EXPECT_FALSE(list.Modify(0, QString(65, QChar(0x8BCD)), {}));
    EXPECT_EQ(stored(), QStringList{QString(64, QChar(0x8BCD))});
}

PELOR_BOTH_BACKENDS(SubjectTerms);

// The server restarted under the window: while it is away the window says why nothing works;
// once it is back 添加 stores the term, though the list was closed by the failed reading.
class SubjectTermsOutage : public OwnServer<SubjectTerms> {};

TEST_P(SubjectTermsOutage, AddWorksOnceTheServerIsBack)
{
    addTerm(QStringLiteral("会议"));
    RecordingHost host;
    ScriptedFileChoice files;
    ModuleCall call{*sess, host, QStringLiteral("主题词维护")};
    ASSERT_TRUE(ShowSubjectTermManager(call, &files));
    auto* w = static_cast<TFrm_Ztcwh*>(qobject_cast<QWidget*>(host.current.data()));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grid()->rowCount(), 1);

    ASSERT_TRUE(halt());
    prompter.clear();
    w->ListAll();
    // Exactly one box with the reason; a second message about the list itself would fail the
    // comparison.
    EXPECT_EQ(prompter.texts(), QStringList{ConnectionMessage()});
    // The ASCII comma shows that the failed reading closed the list.
    EXPECT_EQ(w->group()->title(), QStringLiteral("主题词信息,共 0 条"));
    // Adding has to stay enabled on a closed list, or the user could not try again from this
    // state.
    EXPECT_TRUE(w->action("actAdd")->isEnabled());
    prompter.clear();
    w->termEdit()->setText(QStringLiteral("纪要"));
    w->Add();
    EXPECT_EQ(prompter.texts(), QStringList{ConnectionMessage()});

    ASSERT_TRUE(resume());
    prompter.clear();
    // Typed again, so that the attempt doesn't depend on what the failed one left in the box.
    w->termEdit()->setText(QStringLiteral("纪要"));
    w->Add();
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(storedSet(), (QSet<QString>{QStringLiteral("会议"), QStringLiteral("纪要")}));
    // The full-width comma and the count of 2 show that Add opened the list again by itself;
    // nobody called ListAll after the restart.
    EXPECT_EQ(w->group()->title(), QStringLiteral("主题词信息，共 2 条"));
    EXPECT_EQ(w->termEdit()->text(), QStringLiteral("纪要"));
    w->Exit();
}

PELOR_BOTH_BACKENDS(SubjectTermsOutage);

}  // namespace
