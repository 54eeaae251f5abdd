// SPDX-License-Identifier: GPL-3.0-or-later
// The national annual report's registry rows and workbooks: new reports and their refusals,
// the Excel conversion, deleting, handing over and receiving.
#include "national_fixture.h"

#include "platform/FileChoice.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// A file that cannot be opened gives an empty array, so a comparison only says something when one
// side is known to have bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds nothing to the fixture; it gives the tests here a suite name of their own.
class NationalReports : public NationalDb {};

TEST_P(NationalReports, NewSummaryAndUnitsAreRegisteredWithTheirWorkbooks)
{
    // The template exists only as .xlsx: it is read once and written in our own format.
    EXPECT_FALSE(QFileInfo::exists(reports->templatePath()));
    // The blanks around the name are dropped before the key is put together: year 2008 and 省馆 give
    // 2008省馆, which is also what a new summary returns.
    EXPECT_EQ(reports->newReport(NationalNodeKind::Root, QStringLiteral("2008"), QStringLiteral(" 省馆 ")),
              std::optional<QString>(QStringLiteral("2008省馆")));
    EXPECT_TRUE(IsOwnWorkbookFile(reports->templatePath()));
    // One row is its columns joined by bars: the year, the unit, five empty columns, the state and
    // the key. A summary has the state b, a unit has w.
    EXPECT_EQ(qgnbRows(), QStringList{QStringLiteral("2008|省馆||||||b|2008省馆")});
    // The file name is the key with a suffix: [全国年报汇总] for a summary, [全国年报] for a unit.
    const QString summary = reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts"));
    ASSERT_TRUE(IsOwnWorkbookFile(summary));
    const Workbook copy = readFile(summary);
    // Both workbooks are written out again and compared as bytes, which covers every sheet at
    // once.
    EXPECT_EQ(OwnWorkbookBytes(copy), OwnWorkbookBytes(readFile(reports->templatePath())));
    EXPECT_EQ(copy.sheetCount(), 3);
    EXPECT_EQ(copy.sheet(2)->text(1, 1), QStringLiteral("全国档案馆年报 表2"));

    // A second summary of the year, whatever its name.
    EXPECT_FALSE(reports->newReport(NationalNodeKind::Root, QStringLiteral("2008"), QStringLiteral("市馆")));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("本年度年报已经建立。")});

    prompter.clear();
    // The kind is that of the node the report is made from, not of the report: from a summary and
    // from a unit alike a unit with state w is made. Its name alone is returned, without the year.
    EXPECT_EQ(reports->newReport(NationalNodeKind::Summary, QStringLiteral("2008"), QStringLiteral("县馆")),
              std::optional<QString>(QStringLiteral("县馆")));
    EXPECT_EQ(reports->newReport(NationalNodeKind::Unit, QStringLiteral("2008"), QStringLiteral("乡馆")),
              std::optional<QString>(QStringLiteral("乡馆")));
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    EXPECT_TRUE(IsOwnWorkbookFile(reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"))));
    // A unit whose year and name give the summary's key, and a unit made twice.
    EXPECT_FALSE(reports->newReport(NationalNodeKind::Summary, QStringLiteral("2008"), QStringLiteral("省馆")));
    EXPECT_FALSE(reports->newReport(NationalNodeKind::Unit, QStringLiteral("2008"), QStringLiteral("县馆")));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("本年度、本单位年报已经建立。"),
                                             QStringLiteral("本年度、本单位年报已经建立。")}));
    // The list is not in order of creation: 乡馆 was made last and stands first.
    EXPECT_EQ(qgnbRows(), (QStringList{QStringLiteral("2008|乡馆||||||w|2008乡馆"),
                                       QStringLiteral("2008|县馆||||||w|2008县馆"),
                                       QStringLiteral("2008|省馆||||||b|2008省馆")}));

    // Made after 2008 but expected before it, which shows that the tree goes by year and not by
    // order of creation.
    ASSERT_TRUE(reports->newReport(NationalNodeKind::Root, QStringLiteral("2007"), QStringLiteral("省馆")));
    const QList<NationalSummaryNode> tree = reports->readTree();
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].text, QStringLiteral("2007省馆"));
    EXPECT_TRUE(tree[0].units.isEmpty());
    EXPECT_EQ(tree[1].year, 2008);
    EXPECT_EQ(tree[1].text, QStringLiteral("2008省馆"));
    EXPECT_EQ(tree[1].units.size(), 2);
    // Only membership is checked, so the order of the units within a summary is left open.
    EXPECT_TRUE(tree[1].units.contains(QStringLiteral("县馆")) && tree[1].units.contains(QStringLiteral("乡馆")));
}

TEST_P(NationalReports, RefusedNewReportsLeaveNoRowAndNoFile)
{
    // The year 2008 has its summary, so the cases below made from a summary can only fail on the
    // unit's name.
    ASSERT_TRUE(reports->newReport(NationalNodeKind::Root, QStringLiteral("2008"), QStringLiteral("省馆")));
    // Rows and files are noted before the refusals and compared after all of them, so a trace left
    // by any single case shows.
    const QStringList rowsBefore = qgnbRows();
    const QStringList filesBefore = folderFiles();
    struct Case {
        NationalNodeKind kind;
        const char* year;
        const char* unit;
        const char* message;
    };
    // A year of 0, a year that is no number and a blank unit share one message; a negative year
    // has its own. The names with separators, dots or a colon matter because the unit becomes part
    // of a file name: a/b would give 2008a/b[全国年报].vts, a path into another folder.
    const Case cases[] = {
        {NationalNodeKind::Root, "0", "市馆", "请检查年报条件!"},
        {NationalNodeKind::Root, "2009", "  ", "请检查年报条件!"},
        {NationalNodeKind::Root, "abc", "市馆", "请检查年报条件!"},
        {NationalNodeKind::Root, "-3", "市馆", "无效年度!"},
        {NationalNodeKind::BelowUnit, "2008", "市馆", "请选择上级节点!"},
        {NationalNodeKind::Summary, "2008", "a/b", "请检查年报条件!"},
        {NationalNodeKind::Summary, "2008", "..", "请检查年报条件!"},
        {NationalNodeKind::Summary, "2008", "a\\b", "请检查年报条件!"},
        {NationalNodeKind::Summary, "2008", "县:馆", "请检查年报条件!"},
        {NationalNodeKind::Root, "2010", "../省馆", "请检查年报条件!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the list compared below holds this case's message and no
        // other.
        prompter.clear();
        EXPECT_FALSE(reports->newReport(c.kind, QString::fromUtf8(c.year), QString::fromUtf8(c.unit))) << c.unit;
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.year << " " << c.unit;
    }
    EXPECT_EQ(qgnbRows(), rowsBefore);
    EXPECT_EQ(folderFiles(), filesBefore);
    EXPECT_FALSE(QFileInfo::exists(reports->folder() + QStringLiteral("a")));
}

TEST_P(NationalReports, ATemplateOfTheFormerControlIsMadeAgainFromTheExcelOne)
{
    // Puts a file of foreign content where the converted template belongs. That a file exists
    // there must not be enough; its content has to be recognised too.
    QFile old(reports->templatePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\xd0\xcf\x11\xe0 former control");
    // Closing writes the buffered bytes out before the template is looked at.
    old.close();
    ASSERT_TRUE(reports->ensureTemplate());
    EXPECT_TRUE(IsOwnWorkbookFile(reports->templatePath()));
    // The text of row 5 comes from the Excel template, so this tells a real conversion from an
    // empty new workbook.
    EXPECT_EQ(readFile(reports->templatePath()).sheet(1)->text(5, 1), QStringLiteral("第5行"));

    // Without an Excel template beside it there is nothing to make a report from.
    QFile::remove(templateXlsx());
    // The converted template goes as well, or it could still serve as the source.
    QFile::remove(reports->templatePath());
    EXPECT_FALSE(reports->newReport(NationalNodeKind::Root, QStringLiteral("2008"), QStringLiteral("省馆")));
    ASSERT_EQ(prompter.texts().size(), 1);
    // Only the beginning is compared; what follows it in the message is left open.
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("找不到年报模板文件")));
    EXPECT_TRUE(qgnbRows().isEmpty());
}

TEST_P(NationalReports, AUnitWithOnlyItsExcelFileIsConvertedOnce)
{
    makeYear(2008, QStringLiteral("省馆"), {});
    // The row is inserted by hand because a unit made the normal way would get its workbook at
    // once, and there would be nothing to convert.
    ASSERT_TRUE(db().exec(QStringLiteral("insert into S_QGNB (nd, dwmc, zt, zj) values (2008, '县馆', 'w', '2008县馆')")));
    const QString xls = reports->pathOf(QStringLiteral("2008县馆[全国年报].xls"));
    writeXls(xls, 12.5);
    const QString vts = NationalAnnualReport::unitFile(2008, QStringLiteral("县馆"));

    // The workbook is asked for under its .vts name although only the .xls exists. Opening finds
    // the Excel file, writes the .vts and removes the .xls, so the conversion can't happen a
    // second time.
    std::optional<Workbook> first = reports->openWorkbook(vts);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sheet(1)->cell(8, 6).number, 12.5);
    EXPECT_FALSE(QFileInfo::exists(xls));
    ASSERT_TRUE(IsOwnWorkbookFile(reports->pathOf(vts)));
    // The second opening reads the workbook itself.
    std::optional<Workbook> second = reports->openWorkbook(vts);
    ASSERT_TRUE(second);
    // The first result came from the Excel file and the second from the .vts, so equal bytes show
    // that nothing was lost on the way through our own format.
    EXPECT_EQ(OwnWorkbookBytes(*second), OwnWorkbookBytes(*first));

    // A summary's Excel file the same way; a file of neither kind is a read error.
    QFile::remove(reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts")));
    writeXls(reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].xls")), 1);
    EXPECT_TRUE(reports->openWorkbook(NationalAnnualReport::summaryFile(QStringLiteral("2008省馆"))));
    QString error;
    // Neither a .vts nor an .xls of this name exists. The reason comes back through the pointer.
    EXPECT_FALSE(reports->openWorkbook(QStringLiteral("2008无[全国年报].vts"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(NationalReports, DeletingASummaryTakesEveryRowOfItsYearButNotTheUnitsWorkbooks)
{
    // Three rows for 2008 and two for 2009, five in all: each year has one for its summary and one
    // for each unit.
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}, {QStringLiteral("市馆"), {}}});
    makeYear(2009, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}});
    const QString summary = reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts"));

    // The answer has to be queued before the call, since the question is asked within it. A no
    // leaves all five rows.
    prompter.queueAnswers({false});
    EXPECT_FALSE(reports->deleteSummary(2008, QStringLiteral("2008省馆")));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("真的要删除 2008省馆 年报库吗?(包括所有单位基本情况?)")});
    EXPECT_EQ(count(QStringLiteral("S_QGNB")), 5);

    prompter.queueAnswers({true});
    EXPECT_TRUE(reports->deleteSummary(2008, QStringLiteral("2008省馆")));
    // The rows go by year, so both units of 2008 disappear with their summary while the two rows
    // of 2009 stay.
    EXPECT_EQ(count(QStringLiteral("S_QGNB"), QStringLiteral("nd = 2008")), 0);
    EXPECT_EQ(count(QStringLiteral("S_QGNB")), 2);
    EXPECT_FALSE(QFileInfo::exists(summary));
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"))));
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts"))));

    prompter.clear();
    prompter.queueAnswers({true});
    // Unlike the deletion of a summary, this takes the unit's own workbook along with its row.
    EXPECT_TRUE(reports->deleteUnit(2009, QStringLiteral("县馆")));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("真的要删除 县馆 单位 2009 年报吗?)")});
    EXPECT_EQ(qgnbRows(), QStringList{QStringLiteral("2009|省馆||||||b|2009省馆")});
    EXPECT_FALSE(QFileInfo::exists(reports->pathOf(QStringLiteral("2009县馆[全国年报].vts"))));
}

TEST_P(NationalReports, AFailedDeleteKeepsTheWorkbooks)
{
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}});
    // With the table renamed the delete statement fails while the connection goes on working, so
    // only the database step is broken.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table S_QGNB rename to S_QGNB_AWAY")));
    prompter.queueAnswers({true, true});
    EXPECT_FALSE(reports->deleteSummary(2008, QStringLiteral("2008省馆")));
    EXPECT_FALSE(reports->deleteUnit(2008, QStringLiteral("县馆")));
    // The prompts are question, failure, question, failure. The second and the last are picked
    // out; mid gives an empty list instead of failing when there are fewer.
    EXPECT_EQ(prompter.texts().mid(1, 1), QStringList{QStringLiteral("删除失败!")});
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("删除失败!"));
    // A workbook is removed only after its row is gone. The other way round, a failed statement
    // would leave a registered report without its file.
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts"))));
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"))));
}

TEST_P(NationalReports, HandingOverCopiesTheWorkbookIntoTheChosenFolder)
{
    // An entry names sheet, row and column: sheet 1, row 8, column 6.
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {{{1, 8, 6}, QStringLiteral("3")}}}});
    QTemporaryDir disc;
    ScriptedFileChoice files;

    EXPECT_FALSE(reports->handOver(NationalNodeKind::Root, 9999, kNationalRootText, files));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选中某单位年报数据")});
    // The root is refused before a folder is asked for, so the user isn't sent through a choice
    // that leads nowhere.
    EXPECT_EQ(files.asked(), 0);

    prompter.clear();
    files.queue(disc.path());
    EXPECT_TRUE(reports->handOver(NationalNodeKind::Unit, 2008, QStringLiteral("县馆"), files));
    const QString copied = disc.filePath(QStringLiteral("2008县馆[全国年报].vts"));
    // Compared as raw bytes: the file is passed on as it is stored.
    EXPECT_EQ(fileBytes(copied), fileBytes(reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"))));
    // Again over the copy there, and a summary under the name its level above receives.
    files.queue(disc.path());
    files.queue(disc.path());
    EXPECT_TRUE(reports->handOver(NationalNodeKind::Unit, 2008, QStringLiteral("县馆"), files));
    EXPECT_TRUE(reports->handOver(NationalNodeKind::Summary, 2008, QStringLiteral("2008省馆"), files));
    // The summary leaves with the suffix of a unit, 2008省馆[全国年报].vts, because for the level above
    // it is one unit among others, and receiving expects that suffix.
    EXPECT_EQ(fileBytes(disc.filePath(QStringLiteral("2008省馆[全国年报].vts"))),
              fileBytes(reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts"))));
    // A folder that is not there, and a cancelled choice.
    files.queue(disc.filePath(QStringLiteral("missing/deeper")));
    EXPECT_FALSE(reports->handOver(NationalNodeKind::Unit, 2008, QStringLiteral("县馆"), files));
    // Nothing is queued any more, which counts as a cancelled choice. It adds no message: five
    // calls give three successes and one failure.
    EXPECT_FALSE(reports->handOver(NationalNodeKind::Unit, 2008, QStringLiteral("县馆"), files));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("保存成功."), QStringLiteral("保存成功."),
                                             QStringLiteral("保存成功."), QStringLiteral("保存失败!")}));
}

TEST_P(NationalReports, ReceivingRegistersTheUnitOfTheFileName)
{
    makeYear(2008, QStringLiteral("省馆"), {});
    QTemporaryDir disc;
    // Built from the template and written only to the disc folder, so the reports folder has no
    // copy before the reception.
    Workbook unit = NationalTemplate();
    SetEntries(unit, {{{1, 8, 6}, QStringLiteral("4")}});
    const QString sent = disc.filePath(QStringLiteral("2008市馆[全国年报].vts"));
    ASSERT_TRUE(WriteWorkbookFile(unit, sent, kWorkbookOwn));
    ScriptedFileChoice files;
    files.queue(sent);
    EXPECT_TRUE(reports->receive(files));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("导入成功!")});
    // Year, unit and key are all taken from the file name; the workbook's content has no part in
    // it.
    EXPECT_TRUE(qgnbRows().contains(QStringLiteral("2008|市馆||||||w|2008市馆")));
    EXPECT_EQ(fileBytes(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts"))), fileBytes(sent));

    // Again: asked first; no keeps it, yes replaces the row.
    prompter.clear();
    files.queue(sent);
    files.queue(sent);
    // The file is chosen before the question comes up, so two files and two answers are needed.
    // The refused round ends without a message of its own.
    prompter.queueAnswers({false, true});
    EXPECT_FALSE(reports->receive(files));
    EXPECT_TRUE(reports->receive(files));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("您已经导入了 市馆 2008 年数据,是否重新导入?"),
                                             QStringLiteral("您已经导入了 市馆 2008 年数据,是否重新导入?"),
                                             QStringLiteral("导入成功!")}));
    // Still one row after the second import: the old one was replaced, not joined by another.
    EXPECT_EQ(count(QStringLiteral("S_QGNB"), QStringLiteral("zj = '2008市馆'")), 1);

    // Names that give no year or no safe unit register nothing and copy nothing.
    const QStringList before = qgnbRows();
    const QStringList filesBefore = folderFiles();
    // In turn: two years that are no number, an empty unit, a missing suffix and a unit of two
    // dots. Each file holds a proper workbook, so only its name can be the ground for the refusal.
    for (const char* name : {"abcd县馆[全国年报].vts", "20a8县馆[全国年报].vts", "2008[全国年报].vts",
                             "2008县馆.vts", "2008..[全国年报].vts"}) {
        const QString path = disc.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(WriteWorkbookFile(unit, path, kWorkbookOwn));
        prompter.clear();
        files.queue(path);
        EXPECT_FALSE(reports->receive(files)) << name;
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请检查您的选择的路径或重新启动程序.")}) << name;
    }
    EXPECT_EQ(qgnbRows(), before);
    EXPECT_EQ(folderFiles(), filesBefore);
}

PELOR_BOTH_BACKENDS(NationalReports);

}  // namespace
