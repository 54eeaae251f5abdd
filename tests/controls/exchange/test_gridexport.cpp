// SPDX-License-Identifier: GPL-3.0-or-later
// Export of marked grid rows to every file kind and their import back through the grid.
#include "exchange_fixture.h"

#include "core/Text.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// One round of the export and import test: the target name and what its kind does differently.
// dateOnly also marks the dBASE round, where the expected texts are cut to the column width as
// well.
struct Case {
    const char* file;
    bool dateOnly;  // dBASE keeps the day of a date-time
    bool xml;       // the whole result, after its own question
};

// The extensions mix upper and lower case, so the kind has to be recognised in either. The dBASE
// checks further down compare with ".DBF" exactly, so respelling that entry would skip them
// without a failure.
const Case kCases[] = {
    {"x.DBF", true, false},
    {"x.mdb", false, false},
    {"x.xlsx", false, false},
    {"x.xml", false, true},
};

// dBASE field descriptors: name, type and width of each column.
struct DbfField {
    QString name;
    char type;
    int width;
};

// Reads the column descriptors straight from the header bytes, so that names and widths are
// checked independently of the exchange reader. A file that cannot be opened gives an empty list,
// which the caller has to refuse.
QList<DbfField> dbfFields(const QString& path)
{
    QFile f(path);
    QList<DbfField> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray head = f.read(4096);
    // Descriptors are 32 bytes each, start after the 32 byte file header and end at a carriage
    // return. The size test stops a header that lacks it: 4096 bytes hold at most 127 descriptors.
    for (int at = 32; at + 32 <= head.size() && head.at(at) != '\r'; at += 32) {
        // The name slot is 11 bytes padded with nulls, so the name ends at the first null; without
        // the cut the padding would become part of the string and no comparison would match.
        QByteArray name = head.mid(at, 11);
        if (name.indexOf('\0') >= 0)
            name.truncate(name.indexOf('\0'));
        // The width is one unsigned byte. Read through a signed char, 254 would come out as -2.
        out.append({FromGbk(name), head.at(at + 11), int(quint8(head.at(at + 16)))});
    }
    return out;
}

class GridExport : public ExchangeDb {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base only leaves the base's own SetUp, so it must be
        // asked for here before the database is touched.
        ExchangeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both kinds of quote mark and a statement in one title: it comes back unchanged only if
        // it travels as data all the way out and in.
        file(1, QStringLiteral("O'Brien's \"report\"; DROP TABLE D_FILE3;--"), QStringLiteral("2020"), 3,
             QStringLiteral("a'b"));
        file(2, QStringLiteral("第二件"), QStringLiteral("2021"), 4);
        // 200 characters are 400 bytes in GBK, more than the 254 of the dBASE title column, so
        // this row forces the cut there while the other kinds must keep it whole.
        file(3, QString(200, QChar(0x9898)), QStringLiteral("2022"), 5, QStringLiteral("备注三"));
        // 12 is the sum of the three page counts, 3 + 4 + 5, so the volume starts out in agreement
        // with its rows.
        run(QStringLiteral("UPDATE D_VOL3 SET YS=12 WHERE DID=42"));
    }
};

}  // namespace

// All kinds run in turn on one database and one directory, so each round has to put back what it
// changed before the next begins.
TEST_P(GridExport, ThreeMarkedRowsComeBackAsThreeNewRowsThroughTheGridFromEveryKind)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        loadGrids();
        ASSERT_EQ(files->Adq().recordCount(), 3);
        const QString target = path(QString::fromUtf8(c.file));
        prompter.clear();
        // Every column (the hidden ones too) for the table kinds; yes to the whole result as XML.
        prompter.queueAnswers({c.xml});
        ASSERT_TRUE(exportRows(target, {0, 1, 2}));
        ASSERT_TRUE(QFile::exists(target));
        // XML asks about exporting everything and reports its completion; the table kinds ask
        // about the visible columns and end without a message.
        EXPECT_EQ(prompter.texts(), c.xml ? (QStringList{QStringLiteral("XML格式导出暂不支持多选，是否导出所有数据？"),
                                                         QStringLiteral("转出完成")})
                                          : QStringList{QStringLiteral("是否只导出可见字段？")});
        if (QString::fromUtf8(c.file).endsWith(QLatin1String(".DBF"))) {
            const QList<DbfField> fields = dbfFields(target);
            // Asserted before first(), which must not be called on an empty list.
            ASSERT_FALSE(fields.isEmpty());
            // In dBASE the first column carries the name of the table and holds the running number
            // of the row, which is read back below as 1, 2, 3.
            EXPECT_EQ(fields.first().name, QStringLiteral("D_FILE3"));
            for (const DbfField& f : fields) {
                // Ten bytes plus the closing null fill the name slot. A Chinese character takes
                // two bytes in GBK, so such a name has five characters at most.
                EXPECT_LE(GbkByteLength(f.name), 10) << qPrintable(f.name);
                if (f.name == QStringLiteral("题名")) {
                    EXPECT_EQ(f.width, 254);
                } else if (f.type == 'C') {
                    EXPECT_EQ(f.width, 120) << qPrintable(f.name);
                }
            }
            QString error;
            auto r = OpenExchangeReader(ExchangeFormat::Dbase, target, {}, &error);
            ASSERT_TRUE(r);
            QVariantList row;
            for (int n = 1; n <= 3; ++n) {
                ASSERT_TRUE(r->next(row));
                EXPECT_EQ(row[0].toInt(), n);
            }
        }
        // Nothing beside the file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromUtf8(c.file)});

        prompter.clear();
        // The question object lives through all rounds; without the reset the count would grow by
        // one with each kind.
        questions.mappingAsked = 0;
        ASSERT_TRUE(importFile(target, true)) << qPrintable(prompter.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(QLatin1Char('|')));
        EXPECT_EQ(questions.mappingAsked, 1);
        EXPECT_TRUE(questions.seenParent.contains(QStringLiteral("案卷号")));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(QStringLiteral("D_FILE3")), 6);
        // New numbers, the editor set, under the volume, the pages rolled up into it.
        EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("DID>3 AND EDITOR='ROOT' AND PID=42")), 3)
            << qPrintable(db().scalar(QStringLiteral("SELECT MIN(DID) FROM D_FILE3 WHERE DID>3")).toString());
        // The new rows in the order of the file.
        QList<int> dids;
        // Steps to the next higher DID each time, starting above the three old rows, so the
        // numbers need not be consecutive. Row n of the file is then compared with old row n.
        for (int n = 1; n <= 3; ++n)
            dids << db().scalar(QStringLiteral("SELECT MIN(DID) FROM D_FILE3 WHERE DID>?"),
                                {dids.isEmpty() ? 3 : dids.last()}).toInt();
        // The old rows have 12 pages and their copies another 12.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT YS FROM D_VOL3 WHERE DID=42")).toInt(), 24);
        for (int n = 1; n <= 3; ++n) {
            const QString old = QStringLiteral("DID=%1").arg(n);
            const QString fresh = QStringLiteral("DID=%1").arg(dids.value(n - 1));
            SCOPED_TRACE(n);
            for (const char* col : {"TITLE", "ND", "YS", "JE", "DW", "BZ", "QZH"}) {
                // The expectation is read from the old row as it is stored now, so an import that
                // altered the old row instead of adding one is left to the count and DID checks
                // above.
                QString expected = value(QString::fromUtf8(col), old);
                // A dBASE column holds what fits its width.
                if (c.dateOnly)
                    expected = CutToGbkBytes(expected, qstrcmp(col, "TITLE") == 0 ? 254 : 120);
                EXPECT_EQ(value(QString::fromUtf8(col), fresh), expected) << col;
            }
            const QDateTime was = AsDateTime(db().scalar(QStringLiteral("SELECT RQ FROM D_FILE3 WHERE ") + old));
            const QDateTime now = AsDateTime(db().scalar(QStringLiteral("SELECT RQ FROM D_FILE3 WHERE ") + fresh));
            EXPECT_EQ(now, c.dateOnly ? was.date().startOfDay() : was);
        }
        // The grid shows the new rows.
        EXPECT_EQ(files->Adq().recordCount(), 6);
        run(QStringLiteral("DELETE FROM D_FILE3 WHERE DID>3"));
        // The rows were deleted by a plain statement, so the total is put back by hand. Left at
        // 24, it would satisfy the check of the next round even if that import rolled nothing up.
        run(QStringLiteral("UPDATE D_VOL3 SET YS=12 WHERE DID=42"));
        // The directory check of the next round expects its own file alone.
        QFile::remove(target);
    }
}

TEST_P(GridExport, OnlyTheVisibleColumnsWhenAskedSo)
{
    loadGrids();
    prompter.queueAnswers({true});
    const QString target = path(QStringLiteral("v.mdb"));
    ASSERT_TRUE(exportRows(target, {1}));
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Database, target, QStringLiteral("D_FILE3"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    // The export puts this column in front of the visible grid columns; the others follow in grid
    // order, and the comparison covers the order too.
    QStringList visible{QStringLiteral("排列顺序号")};
    // as_const keeps the range loop from detaching the shared Qt container.
    for (const auto& col : std::as_const(files->Columns)) {
        if (col.visible)
            visible << col.name;
    }
    EXPECT_EQ(r->columnNames(), visible);
    // Shows that the list really leaves a column out; with DID visible the test could not tell the
    // two answers apart.
    EXPECT_FALSE(visible.contains(QStringLiteral("DID")));
    QVariantList row;
    ASSERT_TRUE(r->next(row));
    // The marked index 1 is the second row. value() gives an empty variant when the column is not
    // found, so the check fails instead of reading out of range.
    EXPECT_EQ(row.value(int(visible.indexOf(QStringLiteral("题名")))).toString(), QStringLiteral("第二件"));
    EXPECT_FALSE(r->next(row));
}

TEST_P(GridExport, TheMarksAreWrittenInRowOrder)
{
    loadGrids();
    // Marked last row first, yet the file must hold DID 1 before DID 3.
    files->Marks().mark(2);
    files->Marks().mark(0);
    // No to the visible columns only, because the hidden DID is needed to recognise the rows.
    prompter.queueAnswers({false});
    const QString target = path(QStringLiteral("m.dbf"));
    choice.queue(target);
    GridExchange x(*files, choice, progress, questions);
    ASSERT_TRUE(x.ExportData());
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Dbase, target, {}, &error);
    ASSERT_TRUE(r) << qPrintable(error);
    const int did = int(r->columnNames().indexOf(QStringLiteral("DID")));
    ASSERT_GE(did, 0);
    QVariantList row;
    for (int expected : {1, 3}) {
        ASSERT_TRUE(r->next(row));
        EXPECT_EQ(row[did].toInt(), expected);
    }
    EXPECT_FALSE(r->next(row));
    // The progress counts the two marked rows, not the three of the grid.
    EXPECT_EQ(progress.detail(), QStringLiteral("2/2"));
}

TEST_P(GridExport, NothingMarkedNoFileOrNoAnswerWritesNothing)
{
    loadGrids();
    GridExchange x(*files, choice, progress, questions);
    // With nothing marked the message comes before the file dialog, which is why the dialog count
    // stays 0.
    EXPECT_FALSE(x.ExportData());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请先选择要转出的条目")});
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("提示"));
    EXPECT_EQ(choice.asked(), 0);
    // The dialog cancelled; the XML question answered no; an extension of no kind.
    files->Marks().mark(0);
    // No path is queued, so the dialog counts as cancelled: it was asked once and nothing follows.
    EXPECT_FALSE(x.ExportData());
    EXPECT_EQ(choice.asked(), 1);
    prompter.queueAnswers({false});
    EXPECT_FALSE(exportRows(path(QStringLiteral("n.XML")), {0}));
    EXPECT_FALSE(exportRows(path(QStringLiteral("n.txt")), {0}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(files->Adq().controlsDisabled());
}

TEST_P(GridExport, ACancelDeletesThePartialFileOfEveryKind)
{
    loadGrids();
    // Away from the first row, so that a grid left at its start or end after the cancel is
    // noticed.
    ASSERT_TRUE(files->Adq().locate(QStringLiteral("DID"), 2));
    for (const char* name : {"c.dbf", "c.MDB", "c.xlsx", "c.xml"}) {
        SCOPED_TRACE(name);
        SilentProgress stopping;
        stopping.cancelAt(2);
        choice.queue(path(QString::fromUtf8(name)));
        // Yes suits both questions: the visible columns for the table kinds, the whole result for
        // XML. A no would end the XML round before any row was written.
        prompter.queueAnswers({true});
        GridExchange x(*files, choice, stopping, questions);
        files->Marks().markAll(3);
        EXPECT_FALSE(x.ExportData());
        EXPECT_TRUE(stopping.finished());
        // Stopped at the second of three rows, when the writing has begun but is not complete.
        EXPECT_EQ(stopping.detail(), QStringLiteral("2/3"));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The grid is back on its row, its controls on.
    EXPECT_EQ(files->Adq().value(QStringLiteral("DID")).toInt(), 2);
    EXPECT_FALSE(files->Adq().controlsDisabled());
}

// Runs the suite on SQLite and on PostgreSQL; a TEST_P without an instantiation does not run.
PELOR_BOTH_BACKENDS(GridExport);
