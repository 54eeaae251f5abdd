// SPDX-License-Identifier: GPL-3.0-or-later
// The standard annual report import on both databases: the three rows and their values, a second
// import, the missing type, cancelled dialogs, every failure writing nothing, a level without
// mapped fields, and two clients importing at once.
#include "annual_fixture.h"

#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"
#include "reports/annual/StandardAnnualReport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QThread>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the year dialog: answers come off the front of years in order, and an empty list
// means the dialog was cancelled.
class QueuedYears : public AnnualYearAsker {
public:
    std::optional<QString> askYear() override
    {
        // Counted before the empty check, so a cancelled question counts as asked too.
        ++asked;
        if (years.isEmpty())
            return std::nullopt;
        return years.takeFirst();
    }
    QStringList years;
    int asked = 0;
};

// Fixture around one import run. The year queue and the file choice are built anew inside import,
// so yearsAsked and filesAsked describe the latest call only, not a running total.
class AnnualImport : public AnnualDb {
protected:
    // The action with a year and a workbook chosen (none cancels that dialog).
    bool import(const std::optional<QString>& year, const std::optional<QString>& path)
    {
        QueuedYears years;
        if (year)
            years.years << *year;
        ScriptedFileChoice choice;
        if (path)
            choice.queue(*path);
        const bool done = ReadStandardAnnualReport(s(), years, choice);
        yearsAsked = years.asked;
        filesAsked = choice.asked();
        return done;
    }
    int yearsAsked = 0;
    int filesAsked = 0;
};

TEST_P(AnnualImport, TheWorkbookBecomesOneProjectVolumeAndFileAndASecondImportASecondSet)
{
    ASSERT_TRUE(import(QStringLiteral("2008"), workbook));
    EXPECT_EQ(prompter.texts(), QStringList{kAnnualImportDoneText});
    EXPECT_EQ(prompter.shown().value(0).icon, BoxIcon::Information);
    const QString fields = QStringLiteral("DID,PID,QZH,STATUS,ATTR,ATTREX,");
    const QStringList projects = rows("D_PRJ7", fields + "PRJCODE,PRJNAME,JGS,DWMC,BZ");
    ASSERT_EQ(projects.size(), 1);
    // 7.6 is rounded to 8; the empty cell gives "0" in the text field; the unmapped field stays empty.
    EXPECT_EQ(projects[0], QStringLiteral("1|0|A01|0|0|2|2008|年报2008.xls|8|0|"));
    // The volume's PID 1 is the project's DID, and the file's PID 1 below is the volume's DID; the
    // project itself has PID 0.
    EXPECT_EQ(rows("D_VOL7", fields + "KEYWORD,TITLE,GCJS"),
              QStringList{QStringLiteral("1|1|A01|0|0|2|2008|年报2008.xls|12")});
    EXPECT_EQ(rows("D_FILE7", fields + "KEYWORD,TITLE,WJS"),
              QStringList{QStringLiteral("1|1|A01|0|0|2|2008|年报2008.xls|5")});

    // Again, with a year typed as it comes: a second set chained to its own parents.
    prompter.clear();
    // The apostrophe must reach the tables as typed. Pasted unescaped into a statement, it would
    // end the string literal early and the import would fail.
    ASSERT_TRUE(import(QStringLiteral("2008年'"), workbook));
    EXPECT_EQ(rows("D_PRJ7", "DID,PID,PRJCODE"),
              (QStringList{QStringLiteral("1|0|2008"), QStringLiteral("2|0|2008年'")}));
    EXPECT_EQ(rows("D_VOL7", "DID,PID,KEYWORD"),
              (QStringList{QStringLiteral("1|1|2008"), QStringLiteral("2|2|2008年'")}));
    EXPECT_EQ(rows("D_FILE7", "DID,PID,KEYWORD"),
              (QStringList{QStringLiteral("1|1|2008"), QStringLiteral("2|2|2008年'")}));
}

TEST_P(AnnualImport, WithoutTheAnnualTypeNothingIsAskedOrWritten)
{
    // Only the name changes while CODE 7 and its tables stay, so the import has to find the type
    // by CHNAME.
    run("UPDATE S_DALX SET CHNAME='年报档案' WHERE CODE=7");
    EXPECT_FALSE(import(QStringLiteral("2008"), workbook));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, kNoAnnualTypeText);
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
    // Zero for both dialogs shows that the type is looked up before the user is asked for
    // anything.
    EXPECT_EQ(yearsAsked, 0);
    EXPECT_EQ(filesAsked, 0);
    EXPECT_EQ(archiveRows(), 0);
}

TEST_P(AnnualImport, CancellingEitherDialogEndsWithoutAMessage)
{
    // A nullopt marks the dialog to be cancelled. The 0 for filesAsked in the first case fixes the
    // order: cancelling the year keeps the file dialog from opening.
    struct Case {
        const char* label;
        std::optional<QString> year, path;
        int filesAsked;
    };
    const Case cases[] = {
        {"year", std::nullopt, workbook, 0},
        {"workbook", QStringLiteral("2008"), std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(import(c.year, c.path));
        EXPECT_EQ(yearsAsked, 1);
        EXPECT_EQ(filesAsked, c.filesAsked);
        EXPECT_TRUE(prompter.shown().isEmpty());
        EXPECT_EQ(archiveRows(), 0);
    }
}

TEST_P(AnnualImport, AnyFailureShowsItsMessageAndWritesNoRowAtAll)
{
    const QString missing = files.filePath(QStringLiteral("没有.xls"));
    QFile text(files.filePath(QStringLiteral("文本.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("year,figure\n2008,7\n");
    text.close();
    // setup breaks the field catalogue and undo must restore it, as the cases share one database
    // and the last import of the test relies on it.
    struct Case {
        const char* label;
        QStringList setup, undo;  // statements
        QString path;
    };
    // The three arguments are the table, FIELDNAME and CHNAME. DID 99 is the handle by which undo
    // deletes the added row.
    const QString insertField = QStringLiteral("INSERT INTO F_%1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,FCATTR) "
                                               "VALUES(99,'%2','%3',3,0,0)");
    // A field is mapped through its CHNAME: nb, a row, an underscore and a column, in either
    // letter case. So nb1_1 is row 1, column 1, while nbx_5 lacks a row number, nb4 lacks the
    // column, and nb0_4 names row 0 although rows count from 1.
    const QList<Case> cases = {
        {"a text in a mapped cell of sheet 3", {}, {}, writeWorkbook(QStringLiteral("abc.xls"), QStringLiteral("abc"))},
        {"a Chinese name without a row", {"UPDATE F_D_PRJ7 SET CHNAME='nbx_5' WHERE FIELDNAME='BZ'"},
         {"UPDATE F_D_PRJ7 SET CHNAME='备注' WHERE FIELDNAME='BZ'"}, workbook},
        {"a Chinese name without a column", {"UPDATE F_D_VOL7 SET CHNAME='nb4' WHERE FIELDNAME='GCJS'"},
         {"UPDATE F_D_VOL7 SET CHNAME='NB4_4' WHERE FIELDNAME='GCJS'"}, workbook},
        {"row 0", {"UPDATE F_D_VOL7 SET CHNAME='nb0_4' WHERE FIELDNAME='GCJS'"},
         {"UPDATE F_D_VOL7 SET CHNAME='NB4_4' WHERE FIELDNAME='GCJS'"}, workbook},
        // The file is the last row written: the project and volume before it are rolled back.
        {"a catalogued field that is not a column", {insertField.arg("D_FILE7", "NOSUCH", "nb1_1")},
         {"DELETE FROM F_D_FILE7 WHERE DID=99"}, workbook},
        {"a field name that is no name", {insertField.arg("D_FILE7", "WJS) VALUES(1,1);--", "nb1_1")},
         {"DELETE FROM F_D_FILE7 WHERE DID=99"}, workbook},
        {"a mapped system column", {insertField.arg("D_VOL7", "QZH", "nb1_1")}, {"DELETE FROM F_D_VOL7 WHERE DID=99"},
         workbook},
        // The workbook's name is the volume's title: longer than its column on either kind.
        {"a title longer than its column", {"UPDATE F_D_VOL7 SET LENGTH=3 WHERE FIELDNAME='TITLE'"},
         {"UPDATE F_D_VOL7 SET LENGTH=254 WHERE FIELDNAME='TITLE'"}, workbook},
        {"two sheets only", {}, {}, writeWorkbook(QStringLiteral("two.xls"), QStringLiteral("5"), 2)},
        {"a text file named .xls", {}, {}, text.fileName()},
        {"no file", {}, {}, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const QString& sql : c.setup)
            run(sql);
        prompter.clear();
        EXPECT_FALSE(import(QStringLiteral("2008"), c.path));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, kAnnualImportFailedText);
        EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
        EXPECT_EQ(archiveRows(), 0);
        // A transaction left open would take in the undo statements and the next case's setup.
        EXPECT_FALSE(db().inTransaction());
        // An EXPECT failure above still gets here, while a failed ASSERT ends the test at once and
        // leaves the catalogue changed.
        for (const QString& sql : c.undo)
            run(sql);
    }
    // The same database imports once the faults are gone.
    prompter.clear();
    EXPECT_TRUE(import(QStringLiteral("2008"), workbook));
    EXPECT_EQ(archiveRows(), 3);
}

TEST_P(AnnualImport, AVolumeLevelWithoutMappedFieldsLeavesTheFilePointingAtTheNumberItWouldHaveHad)
{
    run("INSERT INTO D_VOL7(DID,PID,QZH,STATUS,ATTR,ATTREX,KEYWORD) VALUES(5,0,'A01',0,0,0,'旧')");
    // 馆藏件数 is not of the nb form, so the volume level loses its mapped field and no volume row is
    // written.
    run("UPDATE F_D_VOL7 SET CHNAME='馆藏件数' WHERE FIELDNAME='GCJS'");
    ASSERT_TRUE(import(QStringLiteral("2009"), workbook));
    EXPECT_EQ(count("D_PRJ7"), 1);
    EXPECT_EQ(rows("D_VOL7", "DID,KEYWORD"), QStringList{QStringLiteral("5|旧")});
    // PID 6 is 5 + 1, the number the volume would have taken after the existing DID 5. The file's
    // own DID starts at 1 since D_FILE7 was empty.
    EXPECT_EQ(rows("D_FILE7", "DID,PID,KEYWORD"), QStringList{QStringLiteral("1|6|2009")});
}

TEST_P(AnnualImport, TwoClientsImportingAtOnceWriteSixRowsWithDistinctNumbers)
{
    QTemporaryDir gate;
    // Only a path so far. The workers announce themselves with goA01 and goB02, and start once go
    // itself exists.
    const QString go = gate.filePath(QStringLiteral("go"));
    QList<QProcess*> workers;
    for (const char* fonds : {"A01", "B02"}) {
        auto* p = new QProcess;
        p->start(QStringLiteral(PELOR_ANNUAL_WORKER),
                 {testDb->connString(), testDb->programDir(), workbook, go, QLatin1String(fonds)});
        ASSERT_TRUE(p->waitForStarted());
        workers << p;
    }
    // Both are connected and wait at the gate; it opens for both at once.
    for (int i = 0; i < 100 && !(QFile::exists(go + "A01") && QFile::exists(go + "B02")); ++i)
        QThread::msleep(50);
    // The loop above waits at most 100 times 50 ms, 5 seconds, and the gate opens even if a worker
    // is not ready by then.
    QFile gateFile(go);
    ASSERT_TRUE(gateFile.open(QIODevice::WriteOnly));
    gateFile.close();
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        delete p;
    }
    for (const char* table : {"D_PRJ7", "D_VOL7", "D_FILE7"}) {
        const QStringList dids = rows(QLatin1String(table), "DID");
        EXPECT_EQ(dids.size(), 2) << table;
        // A set drops duplicates: were both clients to take DID 1, the list would still hold 2
        // entries but the set only 1.
        EXPECT_EQ(QSet<QString>(dids.begin(), dids.end()).size(), 2) << table;
    }
    // Each client's rows are chained among themselves.
    for (const char* fonds : {"A01", "B02"}) {
        const QString project = rows(QStringLiteral("D_PRJ7 WHERE QZH='%1'").arg(fonds), "DID").value(0);
        const QString volume = rows(QStringLiteral("D_VOL7 WHERE QZH='%1'").arg(fonds), "DID,PID").value(0);
        const QString file = rows(QStringLiteral("D_FILE7 WHERE QZH='%1'").arg(fonds), "PID").value(0);
        // volume is "DID|PID". For "2|1", section 1 is the PID 1, which must be the project's DID,
        // and section 0 is the DID 2, which must be the file's PID.
        EXPECT_EQ(volume.section('|', 1), project) << fonds;
        EXPECT_EQ(file, volume.section('|', 0, 0)) << fonds;
    }
}

PELOR_BOTH_BACKENDS(AnnualImport);

TEST(AnnualCellNumber, CellsBecomeWholeNumbersOrRefuse)
{
    // An expected nullopt means the cell is refused, which is not the same as 0, the result for an
    // empty cell or a blank text.
    struct Case {
        QVariant value;  // a double, a text, a date-time; null leaves the cell empty
        std::optional<qint64> expected;
    };
    // Halves round away from zero: 7.5 gives 8 and -2.5 gives -3. Text is trimmed, parsed and then
    // rounded, so "3.5" gives 4, but group separators and units are refused. 1e19 exceeds the
    // largest qint64, about 9.22e18. For the date, 06:00 is a quarter day, so 39448.25 becomes
    // 39448.
    const Case cases[] = {
        {7.6, 8},
        {7.4, 7},
        {7.5, 8},
        {-2.5, -3},
        {0.0, 0},
        {QVariant(), 0},
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral(" 12 "), 12},
        {QStringLiteral("3.5"), 4},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("1,234"), std::nullopt},
        {QStringLiteral("12件"), std::nullopt},
        {1e19, std::nullopt},
        {QDateTime(QDate(2008, 1, 1), QTime(6, 0)), 39448},  // by its day number
    };
    Sheet sheet(QStringLiteral("S"));
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        // The text test comes first, so QString() is stored as an empty text while QVariant()
        // stores nothing; both must read as 0.
        if (c.value.typeId() == QMetaType::QString)
            sheet.setText(row, 1, c.value.toString());
        else if (c.value.typeId() == QMetaType::QDateTime)
            sheet.setDate(row, 1, c.value.toDateTime());
        else if (!c.value.isNull())
            sheet.setNumber(row, 1, c.value.toDouble());
        EXPECT_EQ(AnnualCellNumber(sheet, row, 1), c.expected) << qPrintable(c.value.toString());
    }
}

}  // namespace
