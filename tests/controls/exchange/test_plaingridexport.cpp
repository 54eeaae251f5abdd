// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a plain grid as a database file or a workbook.
#include "controls/exchange/PlainGridExport.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// A grid of three columns, the second hidden.
class FakeGrid : public PlainGrid {
public:
    int columnCount() const override { return 3; }
    QString fieldName(int c) const override { return QStringList{"TITLE", "SECRET", "YS"}.value(c); }
    int fieldType(int c) const override { return c == 2 ? 3 : 1; }
    bool columnVisible(int c) const override { return c != 1; }
    int rowCount() const override { return int(rows.size()); }
    // A row shorter than the column count gives an invalid QVariant for the missing cells, but r
    // itself must be a valid row index.
    QVariant value(int r, int c) const override { return rows[r].value(c); }
    // Counts up on suspend and down on resume, so a value of 0 after an export means that the
    // calls were paired.
    void suspendUpdates(bool s) override { suspended += s ? 1 : -1; }
    QList<QVariantList> rows;
    int suspended = 0;
};

// The tests run side by side in processes of their own: each counts the work files of a work
// folder of its own.
class PlainGridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the variable is replaced; TearDown needs the old value.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. Testing for null restores each of the two as it was.
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    // Created with the fixture, before SetUp changes TMPDIR, and removed with it after TearDown.
    // Temporary folders made inside a test body therefore lie within this one on Unix.
    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
};

QStringList workFiles()
{
    return QDir(EnsureWorkTempDir()).entryList({QStringLiteral("temp*.mdb")}, QDir::Files);
}

TEST_F(PlainGridExport, TheVisibleColumnsAndEveryRowGoIntoOneTable)
{
    QTemporaryDir dir;
    FakeGrid g;
    // The quote in a'b must come back unchanged, which fails if a value is pasted into an SQL text
    // without escaping.
    g.rows = {{QStringLiteral("a'b"), QStringLiteral("s"), 1}, {QStringLiteral("c"), QStringLiteral("s"), 2}};
    // Listed before the export and compared at the end, so a work file left behind shows up as a
    // difference.
    const QStringList before = workFiles();
    for (const char* name : {"a.mdb", "b.xlsx"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QString::fromUtf8(name));
        ScriptedFileChoice files;
        files.queue(file);
        SilentProgress progress;
        ASSERT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, progress), 1);
        EXPECT_TRUE(progress.finished());
        // Whatever the export suspended must be resumed by the time it returns.
        EXPECT_EQ(g.suspended, 0);
        QString error;
        auto r = OpenExchangeReader(file.endsWith(QLatin1String(".mdb")) ? ExchangeFormat::Database : ExchangeFormat::Xlsx,
                                    file, QStringLiteral("OUT"), &error);
        ASSERT_TRUE(r) << qPrintable(error);
        // The export puts a column 序号 in front, and SECRET is missing because columnVisible(1) is
        // false.
        EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("序号"), QStringLiteral("TITLE"), QStringLiteral("YS")}));
        QVariantList v;
        ASSERT_TRUE(r->next(v));
        // The leading 1 is the row number and the last 1 is YS. QVariant's comparison by value
        // lets one expectation serve both formats, whichever integer type a reader returns.
        EXPECT_EQ(v, (QVariantList{1, QStringLiteral("a'b"), 1}));
        ASSERT_TRUE(r->next(v));
        EXPECT_EQ(v[0].toInt(), 2);
        // Two grid rows give exactly two records, with no heading or blank record after them.
        EXPECT_FALSE(r->next(v));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.xlsx")}));
    EXPECT_EQ(workFiles(), before);
}

TEST_F(PlainGridExport, AnEmptyGridGivesAnEmptyTableAndCapitalsMakeNoWorkbook)
{
    QTemporaryDir dir;
    FakeGrid g;
    const QStringList before = workFiles();
    // Two names are queued for three exports in this test, so the last call finds the queue empty
    // and takes the path of a cancelled dialog.
    ScriptedFileChoice files;
    files.queue(dir.filePath(QStringLiteral("e.mdb")));
    files.queue(dir.filePath(QStringLiteral("C.XLSX")));
    SilentProgress progress;
    ASSERT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, progress), 1);
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Database, dir.filePath(QStringLiteral("e.mdb")), QStringLiteral("OUT"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    EXPECT_EQ(r->rowCount(), 0);
    // The grid gets a row only now, so the missing workbook below cannot be put down to an empty
    // grid.
    g.rows = {{QStringLiteral("x"), QVariant(), 1}};
    // The name ending in .XLSX is answered with 1 like a success although no such file appears, so
    // a caller cannot take 1 as proof that a file exists.
    EXPECT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, progress), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("C.XLSX"))));
    EXPECT_EQ(workFiles(), before);
    // A cancelled dialog answers 1 and writes nothing.
    EXPECT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, progress), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("e.mdb")});
}

TEST_F(PlainGridExport, AStopOrABadTableDeletesTheFileAndAnUnmadeFileAnswersZero)
{
    QTemporaryDir dir;
    FakeGrid g;
    g.rows = {{QStringLiteral("a"), QVariant(), 1}, {QStringLiteral("b"), QVariant(), 2}};
    ScriptedFileChoice files;
    files.queue(dir.filePath(QStringLiteral("s.mdb")));
    files.queue(dir.filePath(QStringLiteral("s.xlsx")));
    SilentProgress stop;
    stop.cancelAt(4);
    QString error;
    EXPECT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, stop, &error), -1);
    // A stop by the user is told by the answer -1 alone and leaves the error text empty.
    EXPECT_TRUE(error.isEmpty());
    SilentProgress stop2;
    stop2.cancelAt(4);
    EXPECT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, stop2, &error), -1);
    // Checked after both stopped runs, so it covers the half-written database as well as the
    // workbook.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A folder that does not exist.
    files.queue(dir.filePath(QStringLiteral("no/such.mdb")));
    SilentProgress progress;
    // The three answers differ: 1 for a finished export or a cancelled dialog, -1 for a stopped
    // one, 0 for a file that could not be made.
    EXPECT_EQ(ExportGridToFile(g, {}, QStringLiteral("OUT"), files, progress), 0);
    // The same grid went through both stops and this failure, so 0 here shows that updates were
    // resumed on each of those paths.
    EXPECT_EQ(g.suspended, 0);
}

}  // namespace
