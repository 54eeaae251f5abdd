// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of stored files: day folders, values as path components, the folders and names
// of save rules from a record's values.
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/RuleLayout.h"
#include "store_fixture.h"

using namespace pelor;
using namespace pelor::test;

// Checks the path functions against tables of cases, then the save rules against records in a
// database. The plain tests need no fixture; the RuleLayoutDb tests read records 7 and 8, whose
// values and index rows SetUp prepares. Record values reach folder and file names through the same
// cleaning that the PathComponent table pins down.
TEST(StoreLayout, DayFoldersAreNumbersWithoutLeadingZeros)
{
    const struct {
        QDate day;
        const char* folder;
    } cases[] = {{{2009, 3, 5}, "200935"},   {{2009, 11, 15}, "20091115"}, {{2010, 1, 1}, "201011"},
                 {{2010, 1, 11}, "2010111"}, {{2010, 11, 1}, "2010111"}};
    for (const auto& c : cases)
        EXPECT_EQ(DayFolder(c.day), c.folder) << qPrintable(c.day.toString());
}

TEST(StoreLayout, AValueBecomesExactlyOnePathComponent)
{
    const struct {
        const char* value;
        const char* component;
    } cases[] = {{"a/../b", "a_.._b"},       {"..\\up", "___up"},       {"c:\\x", "c__x"},
                 {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"}, {".hidden", "_hidden"}, {"line\nbreak\t", "line_break_"},
                 {"报告 2009.pdf", "报告 2009.pdf"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PathComponent(QString::fromUtf8(c.value)), QString::fromUtf8(c.component)) << c.value;
}

TEST(StoreLayout, LibraryCodesAreDigitsOrQtAndDigits)
{
    for (const char* good : {"3", "12", "QT1"})
        EXPECT_TRUE(IsLibraryCode(good)) << good;
    // The prefix is case-sensitive and needs a digit after it; a blank, a point or anything after
    // the digits spoils the code.
    for (const char* bad : {"", "QT", "3 ", "x3", "3;DROP", "qt1", "1.5"})
        EXPECT_FALSE(IsLibraryCode(bad)) << bad;
}

TEST(StoreLayout, RootsWithAndWithoutTheirBackslashMeetOneFolder)
{
    const struct {
        const char* root;
        const char* path;
    } cases[] = {{"arch", "E_File3\\200935"}, {"arch\\", "E_File3\\200935"}, {"arch", "\\E_File3\\200935"}};
    for (const auto& c : cases)
        EXPECT_EQ(FtpFolderSegments(RemoteFolder(c.root, c.path)), (QStringList{"arch", "E_File3", "200935"}))
            << c.root << " " << c.path;
    // Only the last dot of the last component counts, so a dot in a folder's name gives no
    // extension.
    EXPECT_EQ(FileExtension("/a/b.c/doc.tar.gz"), ".gz");
    EXPECT_EQ(FileExtension("/a/b.c/README"), "");
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F-]{36}\\}$").match(NewGuidText()).hasMatch());
}

namespace {

class RuleLayoutDb : public StoreDb {
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO D_FILE3 (DID, TITLE, ND, BH, STATUS) VALUES (7, '报告', '2009', 'a/../b', 0)");
        run("INSERT INTO D_FILE3 (DID, TITLE, ND, BH, STATUS) VALUES (8, '通知', '2010', 'x', 0)");
        // Record 7 gets two rows and record 8 none, which decides the suffix of rule file names.
        indexRow(1, 7, "p", "", "", "f1", "");
        indexRow(2, 7, "p", "", "", "f2", "");
        run("UPDATE E_FILE3 SET STATUS=1 WHERE DID=2");  // deleted rows count too
    }
};

}  // namespace

TEST_P(RuleLayoutDb, FoldersAndNamesComeFromTheRecordsValues)
{
    // A caption that matches no field is left out together with its separator; a record that does
    // not exist gives an empty folder.
    const struct {
        const char* rule;
        const char* did;
        const char* folder;
    } folders[] = {{"年度\\编号", "7", "2009\\a_.._b\\"}, {"年度\\无此字段\\题名", "8", "2010\\通知\\"},
                   {"年度", "99", ""}, {"无此字段", "7", ""}};
    for (const auto& c : folders) {
        // Starts filled, to show that the result replaces the old text even when it is empty.
        QString folder = "stale";
        BuildRuleFolder(s(), "D_FILE3", QString::fromUtf8(c.rule), "文书档案", folder, "F_D_FILE3", c.did);
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.rule << " " << c.did;
    }
    const struct {
        const char* rule;
        const char* did;
        const char* name;
    } names[] = {{"编号-题名", "7", "a_.._b-报告-2"}, {"年度-题名", "8", "2010-通知"}};
    for (const auto& c : names) {
        QString name;
        BuildRuleFileName(s(), "E_FILE3", QString::fromUtf8(c.rule), "D_FILE3", name, "F_D_FILE3", c.did);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.rule;
    }
    // A table name that is not one names nothing.
    QString folder;
    BuildRuleFolder(s(), "D_FILE3 WHERE 1=1;", "年度", "", folder, "F_D_FILE3", "7");
    EXPECT_TRUE(folder.isEmpty());
}

PELOR_BOTH_BACKENDS(RuleLayoutDb);
