// SPDX-License-Identifier: GPL-3.0-or-later
// Batch attach: the expression terms, how names match, the folders searched, and runs over a
// store file that attach the matching files and set ATTACHED; the attach form's titles and
// configurations.
#include "attach_fixture.h"
#include "core/LocalFiles.h"
#include "core/WorkFolder.h"
#include "efiles/attach/AttachForm.h"
#include "efiles/attach/BatchAttach.h"
#include "efiles/attach/UploadProgress.h"

#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks batch attach from its parts up to whole runs. Terms are evaluated into one value per row,
// that value is matched against file names, and a FolderIndex supplies the files; RunBatchAttach
// joins these steps, attaches what matched and sets ATTACHED on the rows that got files. The first
// tests need no database and use this lookup in place of a grid row, where nullopt means the field
// does not exist. BatchDb then runs the whole over a store file with three rows.
std::optional<QString> Fields(const QString& name)
{
    if (name == "档号")
        return QStringLiteral("2009ABCD");
    if (name == "年度")
        return QStringLiteral("2009");
    return std::nullopt;
}

}  // namespace

TEST(BatchTerms, TermsGiveTheirValuesAndReadAsWords)
{
    struct Case {
        QStringList terms;
        int ordinal;
        QString value;
        QString shown;
    };
    // The ordinal counts rows from 0 and is added to the start: start 1, width 3 and ordinal 2
    // give 003. Width 0 is left out of the shown text. Field parts count characters from 1, so
    // (2,3) of 2009ABCD is 009, and (5,10) reaches past the end and gives just ABCD.
    const Case cases[] = {
        {{TextTerm("A-"), AutoNumberTerm(1, 3)}, 0, "A-001", " A- 自动编号(1,3)"},
        {{TextTerm("A-"), AutoNumberTerm(1, 3)}, 2, "A-003", " A- 自动编号(1,3)"},
        // No zeros when the number is as long as the width already.
        {{AutoNumberTerm(8, 1)}, 2, "10", " 自动编号(8,1)"},
        {{AutoNumberTerm(8, 0)}, 3, "11", " 自动编号(8)"},
        {{FieldPartTerm("档号", 2, 3)}, 0, "009", " 档号(2,3)"},
        {{FieldTerm("年度"), TextTerm("-"), FieldPartTerm("档号", 5, 10)}, 0, "2009-ABCD", " 年度 - 档号(5,10)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateTerms(c.terms, c.ordinal, Fields), std::optional<QString>(c.value)) << qPrintable(c.terms.join(' '));
        // Each term is shown with a space in front, so the joined text begins with one as well.
        QString shown;
        for (const QString& t : c.terms)
            shown += TermShownAs(t);
        EXPECT_EQ(shown, c.shown);
    }
    QString missing;
    // An unknown field makes the whole value fail instead of counting as empty text, and its name
    // is handed back for the message.
    EXPECT_EQ(EvaluateTerms({TextTerm("x"), FieldTerm("页数")}, 0, Fields, &missing), std::nullopt);
    EXPECT_EQ(missing, "页数");
}

TEST(BatchTerms, NamesMatchByKindWithoutRegardToCaseAndValuesStandForThemselves)
{
    struct Case {
        const char* name;
        const char* value;
        MatchKind kind;
        bool matches;
    };
    // Whole accepts the value followed by the end of the name or by a dot, so A-001 takes
    // A-001.part.pdf but not A-001x.pdf. Prefix takes both, and Contains finds the value at other
    // places too.
    const Case cases[] = {
        {"A-001x.tif", "A-001", MatchKind::Prefix, true},
        {"a-001X.TIF", "A-001", MatchKind::Prefix, true},
        {"A-001.pdf", "A-001", MatchKind::Whole, true},
        {"A-001.part.pdf", "A-001", MatchKind::Whole, true},
        {"A-001", "A-001", MatchKind::Whole, true},
        {"A-001x.pdf", "A-001", MatchKind::Whole, false},
        {"xA-001y.pdf", "A-001", MatchKind::Contains, true},
        {"xA-001y.pdf", "A-001", MatchKind::Prefix, false},
        // Wildcard characters of a value are plain characters.
        {"A*b.txt", "A*", MatchKind::Prefix, true},
        {"Ab.txt", "A*", MatchKind::Prefix, false},
        {"Ab.txt", "A?", MatchKind::Prefix, false},
        {"[a].txt", "[a]", MatchKind::Whole, true},
        {"a.txt", "[a]", MatchKind::Whole, false},
        // A value naming a path matches nothing.
        {"a.txt", "../a", MatchKind::Contains, false},
        {"a.txt", "x\\", MatchKind::Prefix, false},
    };
    // Name and value are printed with a failure, since the cases share one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(NameMatches(QString::fromUtf8(c.name), QString::fromUtf8(c.value), c.kind), c.matches)
            << c.name << " / " << c.value;
}

namespace {

// A temporary folder per test, removed with the fixture object; paths given to touch and returned
// by names are relative to it.
class FolderTest : public ::testing::Test {
protected:
    // Makes the parent folders first, because opening a file for writing does not create them.
    void touch(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(path)).path()));
        QFile f(dir.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList names(const QStringList& paths)
    {
        QStringList out;
        for (const QString& p : paths)
            out << QDir(dir.path()).relativeFilePath(p);
        // Sorted, so the expected lists do not depend on the order in which the folder was read.
        out.sort();
        return out;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FolderTest, SubfoldersAreSearchedAtAnyDepthFoldersAreNotTakenAndLinksNotFollowed)
{
    touch("A-1.pdf");
    touch("sub/A-2.pdf");
    touch("sub/deeper/a-3.PDF");
    touch("sub/A-folder/inside.txt");
    touch("elsewhere/A-9.pdf");
    // The link leads out of sub to A-9.pdf. Following it would bring that file into the results
    // for sub, which the last check rules out.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("sub/link")));
    // With false the search stays in the top folder, so A-2 and a-3 further down are not found.
    const FolderIndex top(dir.path(), false);
    EXPECT_EQ(names(top.match("A-", MatchKind::Prefix)), QStringList{"A-1.pdf"});
    const FolderIndex all(dir.path() + "/sub", true);
    // A-folder begins with the searched text too, but it is a folder and must be missing here; the
    // file in it is still found by the "nsid" search.
    EXPECT_EQ(names(all.match("a-", MatchKind::Prefix)), QStringList({"sub/A-2.pdf", "sub/deeper/a-3.PDF"}));
    EXPECT_EQ(names(all.match("A-3", MatchKind::Whole)), QStringList{"sub/deeper/a-3.PDF"});
    EXPECT_EQ(names(all.match("nsid", MatchKind::Contains)), QStringList{"sub/A-folder/inside.txt"});
    EXPECT_TRUE(all.match("A-9", MatchKind::Prefix).isEmpty());
}

namespace {

// The request, grid, folder and window are ready after SetUp except for terms and kind, which a
// test sets itself. The prompter and the bar values gather what the run reports.
class BatchDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setEncryption(0);
        addConfig(sqliteStore("库", programPath("store.db")));
        folder = programPath("scans");
        ASSERT_TRUE(QDir().mkpath(folder));
        // For the expression A-001, A-002, A-003 the first two have a file and the third has none;
        // B-003.pdf is there so that a match on the number alone would show.
        for (const char* n : {"A-001x.tif", "A-002.pdf", "B-003.pdf", "2009-ABCD.pdf"})
            writeFile(QDir(folder).filePath(QString::fromUtf8(n)), "scan");
        for (int i = 1; i <= 3; ++i) {
            record(i, QString("第%1件").arg(i), "2009ABCD", 0);
            // Grid row i - 1 holds the record with DID i, so selecting {0, 2} means the records 1
            // and 3.
            grid.addRow({{"DID", i}, {"档号", "2009ABCD"}, {"ATTACHED", 0}});
        }
        grid.select({0, 1, 2});
        request.recordTable = "D_FILE3";
        request.configName = "库";
        request.folder = folder;
        request.bar = [this](int maximum, int position) {
            // A negative maximum means that just the position moves, so the last real maximum is
            // kept.
            if (maximum >= 0)
                barMaximum = maximum;
            barPositions << position;
        };
    }
    // Gives one "PID:EFILENAME" text per index row in a fixed order, so a run can be compared with
    // a single list.
    QStringList attachedFiles()
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open("SELECT PID, EFILENAME FROM E_FILE3 ORDER BY PID, EFILENAME"));
        for (; !q.eof(); q.next())
            out << q.text("PID") + ":" + q.text("EFILENAME").trimmed();
        return out;
    }
    // A missing trace file reads as empty text, because ReadAll does not report it.
    QString trace() { return ReadAll(QDir(EnsureWorkTempDir()).filePath("test.txt")).trimmed(); }
    RowsGrid grid;
    BatchRequest request;
    QString folder;
    SilentUploadProgress window;
    int barMaximum = 0;
    QList<int> barPositions;
};

}  // namespace

TEST_P(BatchDb, APrefixExpressionAttachesEachRowsFilesAndSetsAttachedOnlyWhereFilesCame)
{
    request.terms = {TextTerm("A-"), AutoNumberTerm(1, 3)};
    request.kind = MatchKind::Prefix;
    QStringList triples;
    ASSERT_TRUE(RunBatchAttach(s(), request, grid, window, &triples));
    EXPECT_EQ(attachedFiles(), QStringList({"1:A-001x.tif", "2:A-002.pdf"}));
    // Two files at three strings each: DID, path, title.
    EXPECT_EQ(triples.size(), 6);
    EXPECT_EQ(text("SELECT ATTACHED FROM D_FILE3 WHERE DID=1"), "1");
    EXPECT_EQ(text("SELECT ATTACHED FROM D_FILE3 WHERE DID=2"), "1");
    // No file begins with A-003, so row 3 keeps its 0 although it was part of a successful run.
    EXPECT_EQ(text("SELECT ATTACHED FROM D_FILE3 WHERE DID=3"), "0");
    EXPECT_EQ(prompter.texts(), QStringList{"挂接成功."});
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "批量挂接");
    // The bar: rows + 5, a step per row, then files + 5 from 5.
    EXPECT_EQ(barMaximum, 2 + 5);
    EXPECT_EQ(barPositions.mid(0, 5), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(trace(), "99");
}

TEST_P(BatchDb, RowsWhoseValuesMatchOneFileBothGetIt)
{
    // Cuts 2009ABCD into 2009 and ABCD and puts a dash between them, which gives 2009-ABCD, the
    // name of one of the scans.
    request.terms = {FieldPartTerm("档号", 1, 4), TextTerm("-"), FieldPartTerm("档号", 5, 4)};
    request.kind = MatchKind::Whole;
    grid.select({0, 2});
    ASSERT_TRUE(RunBatchAttach(s(), request, grid, window));
    // A file is not used up by the first row that matches it: records 1 and 3 each get an index
    // row.
    EXPECT_EQ(attachedFiles(), QStringList({"1:2009-ABCD.pdf", "3:2009-ABCD.pdf"}));
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
}

TEST_P(BatchDb, AWrongFolderNoTermsOrAMissingFieldAttachNothing)
{
    struct Case {
        QString folder;
        QStringList terms;
        QString message;
    };
    // Each case trips a different check: a folder that does not exist, an empty expression, and a
    // field the grid rows do not have.
    const Case cases[] = {
        {programPath("nowhere"), {TextTerm("A")}, "文件路径输入错误"},
        {folder, {}, "没有添加表达式"},
        {folder, {FieldTerm("页数")}, "Field '页数' not found"},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the comparison below sees one message.
        prompter.clear();
        request.folder = c.folder;
        request.terms = c.terms;
        EXPECT_FALSE(RunBatchAttach(s(), request, grid, window));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
    }
    EXPECT_EQ(count("E_FILE3"), 0);
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 0);
    // The checks come before the upload window, so none of the three cases opens it.
    EXPECT_FALSE(window.opened);
}

TEST_P(BatchDb, OpeningNeedsTheRightASelectionAndAYesForASingleRow)
{
    // Three rows are selected here, so no question is asked and no answer has to be queued.
    EXPECT_TRUE(MayOpenBatchAttach(s(), "D_FILE3", &grid));
    grid.select({1});
    // Answers the question about the single row with no, which is what makes the next call return
    // false.
    prompter.queueAnswers({false});
    EXPECT_FALSE(MayOpenBatchAttach(s(), "D_FILE3", &grid));
    EXPECT_EQ(prompter.texts(), QStringList{"只选择了一条数据，确定要使用批量挂接吗？"});
    prompter.clear();
    grid.select({});
    EXPECT_FALSE(MayOpenBatchAttach(s(), "D_FILE3", &grid));
    // An empty table name with a null grid is taken as having no selection and gives the same
    // message.
    EXPECT_FALSE(MayOpenBatchAttach(s(), "", nullptr));
    EXPECT_EQ(prompter.texts(), QStringList({"请先选择要挂接的数据", "请先选择要挂接的数据"}));
    prompter.clear();
    // Switches to another user. Two rows are selected below, so the refusal can come just from the
    // missing right.
    state.CurrentUser.UserCode = "clerk";
    state.CurrentUser.DID = "7";
    grid.select({0, 1});
    EXPECT_FALSE(MayOpenBatchAttach(s(), "D_FILE3", &grid));
    EXPECT_EQ(prompter.texts(), QStringList{"您的权限级别不够,请跟系统管理员联系!"});
}

TEST_P(BatchDb, TheAttachFormTitlesCountOnWhileTheTextStaysAndThumbnailsComeOnlyInMode4)
{
    // The object remembers the text and the last number between calls, so one must live as long as
    // the form whose titles it counts.
    AttachTitles titles;
    auto titlesOf = [](const QStringList& triples) {
        QStringList out;
        // The title is the third string of each triple, hence the start at 2 and the step of 3.
        for (qsizetype i = 2; i < triples.size(); i += 3)
            out << triples[i];
        return out;
    };
    const QStringList three{"a", "b", "c"};
    EXPECT_EQ(titlesOf(titles.triples("1", three, "标题")), QStringList({"标题1", "标题2", "标题3"}));
    // The same text goes on counting: 3 was the last number, so these get 4 to 6.
    EXPECT_EQ(titlesOf(titles.triples("1", three, "标题")), QStringList({"标题4", "标题5", "标题6"}));
    // A single file takes the text as it stands, without a number, even after numbered ones.
    EXPECT_EQ(titlesOf(titles.triples("1", {"d"}, "标题")), QStringList{"标题"});
    // A new text starts again at 1.
    EXPECT_EQ(titlesOf(titles.triples("1", {"d", "e"}, "新")), QStringList({"新1", "新2"}));
    EXPECT_EQ(titlesOf(titles.triples("1", {"f"}, "")), QStringList{""});

    // Mode 4 (thumbnails) stores SWT; a document library gets none and is attached all the same.
    SchemaBuilder builder(s());
    ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILEQT1"));
    // Switches archive type 3 to the thumbnail mode; the document library gets its own index table
    // above and is not touched by this.
    run("UPDATE S_DALX SET GLMS=4 WHERE CODE=3");
    int marked = 0;
    AttachFormRequest r;
    r.recordDid = "1";
    r.configName = "库";
    r.paths = {QDir(folder).filePath("A-002.pdf")};
    r.thumbnail = [](const QString&) { return QByteArray("jpeg"); };
    r.markAttached = [&] { return ++marked > 0; };
    // The maker is set for both libraries, so the difference in SWT below comes from the library
    // code alone.
    for (const char* code : {"3", "QT1"}) {
        r.libCode = QLatin1String(code);
        EXPECT_TRUE(AttachChosenFiles(s(), titles, r, window)) << code;
    }
    // One call per library, since each run attached a file.
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(count("E_FILE3", "SWT IS NOT NULL"), 1);
    EXPECT_EQ(count("E_FILEQT1"), 1);
    EXPECT_EQ(count("E_FILEQT1", "SWT IS NOT NULL"), 0);
    // Without a configuration nothing is attached.
    prompter.clear();
    r.configName.clear();
    EXPECT_FALSE(AttachChosenFiles(s(), titles, r, window));
    EXPECT_EQ(prompter.texts(), QStringList{"请选择挂接配置名!"});
    // Still 2: a run that is refused does not mark the record.
    EXPECT_EQ(marked, 2);
}

TEST_P(BatchDb, TheLastDefaultConfigurationIsPreselectedAndNoneDisablesAttaching)
{
    // Two of the four configurations are marked as default, with one that is not after them, so
    // neither "first default" nor "last entry" would give the expected index.
    StorageConfig second = sqliteStore("二", programPath("two.db"));
    second.isDefault = true;
    addConfig(second);
    StorageConfig third = sqliteStore("三", programPath("three.db"));
    third.isDefault = true;
    addConfig(third);
    addConfig(sqliteStore("四", programPath("four.db")));
    AttachConfigs c = LoadAttachConfigs(s());
    EXPECT_EQ(c.names, QStringList({"库", "二", "三", "四"}));
    // Counted from 0, so 2 is "三", the later of the two defaults.
    EXPECT_EQ(c.selected, 2);
    EXPECT_TRUE(c.attachEnabled);
    run("DELETE FROM S_FWQPZ");
    c = LoadAttachConfigs(s());
    EXPECT_FALSE(c.attachEnabled);
    // One message in total, so the first load with its four configurations raised none.
    EXPECT_EQ(prompter.texts(), QStringList{"请先设置文件服务器"});
}

PELOR_BOTH_BACKENDS(BatchDb);
