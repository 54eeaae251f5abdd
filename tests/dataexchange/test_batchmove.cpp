// SPDX-License-Identifier: GPL-3.0-or-later
// The table copy from a SQLite or PostgreSQL source into an exchange database file.
#include "copy_fixture.h"

#include <QFile>

namespace pelor::test {

namespace {

// Checks the table copy end to end. A test fills the source with addFile or run, may prepare the
// exchange file by hand, starts the copy through the fixture's copy or the mover's Execute, and
// then reads the file at destPath back through an ExchangeFileReader. What is compared is
// therefore what reached the file, not what the mover reports about itself. The mover, dest and
// destPath are shared with the fixture, so settings made on the mover in one step of a test carry
// over to the next. The helpers bring column names and types to one letter case before they are
// compared.
QStringList names(const QList<QPair<QString, QString>>& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.first.toUpper();
    return out;
}

// Takes the first column whose name matches, ignoring case. A column that is absent answers
// "<missing>", so the comparison fails with a readable text instead of stopping the test.
QString typeOf(const QList<QPair<QString, QString>>& columns, const char* name)
{
    for (const auto& c : columns) {
        if (c.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return c.second.toLower();  // SQLite spells the type words it knows in upper case
    }
    return QStringLiteral("<missing>");
}

// Makes the exchange file hold a table of its own before the copy runs.
void prepareDest(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(s)) << qPrintable(s);
        }
        db.close();
    }
    // Must come after the inner block: Qt wants every QSqlDatabase and QSqlQuery on a connection
    // gone before the connection is removed. Removing it also frees the name "prepare" for the
    // next call.
    QSqlDatabase::removeDatabase(QStringLiteral("prepare"));
}

}  // namespace

using BatchMoveCopy = CopyTest;

TEST_P(BatchMoveCopy, StructureQueryMakesTheTableOnceWithTypesByColumn)
{
    // One source row exists, so an empty destination below shows that WHERE 1=0 was obeyed and not
    // that the source was empty.
    addFile(1, QStringLiteral("甲"));
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3 WHERE 1=0"))) << qPrintable(mover.ErrorText());
    EXPECT_EQ(mover.ProviderKind(), 4);
    EXPECT_TRUE(mover.DestTableExists(QStringLiteral("D_FILE3")));
    EXPECT_FALSE(mover.DestTableExists(QStringLiteral("d_file3")));  // names compare exactly
    {
        // The reader lives in a block of its own so that the file is closed again before the
        // second copy writes to it.
        ExchangeFileReader r(destPath);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.tables(), QStringList{QStringLiteral("D_FILE3")});
        const auto columns = r.columns(QStringLiteral("D_FILE3"));
        // Since names() turns the columns to upper case, this checks their order and number but
        // not the spelling in the file.
        EXPECT_EQ(names(columns), (QStringList{"DID", "PID", "TITLE", "KEYWORD", "NOTE", "JE", "RQ", "PIC"}));
        EXPECT_EQ(typeOf(columns, "DID"), QStringLiteral("int"));
        EXPECT_EQ(typeOf(columns, "TITLE"), QStringLiteral("varchar(255)"));
        EXPECT_EQ(typeOf(columns, "KEYWORD"), QStringLiteral("varchar(50)"));
        EXPECT_EQ(typeOf(columns, "NOTE"), QStringLiteral("text"));  // longer than 255
        EXPECT_EQ(typeOf(columns, "JE"), QStringLiteral("float"));
        EXPECT_EQ(typeOf(columns, "RQ"), QStringLiteral("datetime"));
        EXPECT_EQ(typeOf(columns, "PIC"), QStringLiteral("blob"));
        EXPECT_TRUE(r.rows(QStringLiteral("SELECT * FROM D_FILE3")).isEmpty());
    }
    // Run again: the table is found and the empty result merges nothing.
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3 WHERE 1=0")));
    ExchangeFileReader r(destPath);
    EXPECT_EQ(r.tables(), QStringList{QStringLiteral("D_FILE3")});
    EXPECT_TRUE(r.rows(QStringLiteral("SELECT * FROM D_FILE3")).isEmpty());
    // The file is left in the plain journal mode, readable from a read-only disc.
    EXPECT_EQ(r.rows(QStringLiteral("PRAGMA journal_mode")).value(0).value(0).toString(), QStringLiteral("delete"));
    // SQLite keeps recent writes in a "-wal" file beside the database while in write-ahead mode;
    // one left here would mean the database file cannot be carried off alone.
    EXPECT_FALSE(QFile::exists(destPath + QStringLiteral("-wal")));
}

TEST_P(BatchMoveCopy, QueryIntoNewTableKeepsEveryValue)
{
    // The apostrophe would end a text literal if the value were pasted into a statement, and the
    // Chinese part shows up a wrong encoding.
    const QString title = QStringLiteral("O'Brien 档案");
    addFile(1, title, TestBlob());
    addFile(2, QStringLiteral("乙"));
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3"))) << qPrintable(mover.ErrorText());
    ExchangeFileReader r(destPath);
    // The named columns and ORDER BY fix both indexes used below: rows[0][2] is the TITLE of DID
    // 1.
    const auto rows = r.rows(QStringLiteral("SELECT DID, PID, TITLE, KEYWORD, NOTE, JE, RQ, PIC FROM D_FILE3 ORDER BY DID"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toInt(), 7);
    EXPECT_EQ(rows[0][2].toString(), title);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("K-1"));
    // 280 characters is past the 255 limit of a varchar column here, so the value must arrive
    // uncut in a text column.
    EXPECT_EQ(rows[0][4].toString(), QString(280, QChar(u'长')));
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 2.5);
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("2021-03-01 09:15:30"));
    EXPECT_EQ(rows[0][7].toByteArray(), TestBlob());
    // The second row was added without a picture and must arrive as a null, not as an empty blob.
    EXPECT_TRUE(rows[1][7].isNull());
}

TEST_P(BatchMoveCopy, MergeByDidAddsOnlyNewRows)
{
    addFile(1, QStringLiteral("源一"));
    addFile(2, QStringLiteral("O'Brien 档案"), TestBlob());
    // Makes the empty table first, so that the row inserted by hand has somewhere to go.
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3 WHERE 1=0")));
    // This row shares DID 1 with the source but has a different title, which tells a kept row from
    // an overwritten one.
    prepareDest(destPath, {QStringLiteral("INSERT INTO D_FILE3 (DID, TITLE) VALUES (1, '留下')")});
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3"))) << qPrintable(mover.ErrorText());
    // Run again: every DID is there, nothing more is added.
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3")));
    ExchangeFileReader r(destPath);
    const auto rows = r.rows(QStringLiteral("SELECT DID, TITLE, PIC FROM D_FILE3 ORDER BY DID"));
    // DID 1 was there already and is passed over; DID 2 is added by the first full copy and found
    // by the second. That gives two rows, where appending blindly would give five.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("留下"));
    EXPECT_EQ(rows[1][0].toInt(), 2);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("O'Brien 档案"));
    EXPECT_EQ(rows[1][2].toByteArray(), TestBlob());
}

TEST_P(BatchMoveCopy, OlderStructureGetsEachValueInItsOwnColumn)
{
    addFile(2, QStringLiteral("O'Brien 档案"), TestBlob());
    // A kept database of an older structure: the columns reversed, NOTE missing.
    prepareDest(destPath, {QStringLiteral("CREATE TABLE D_FILE3 (PIC blob, RQ datetime, JE float, KEYWORD varchar(50), "
                                          "TITLE varchar(255), PID int, DID int)")});
    // The source begins with DID and this table with PIC, so a copy by position would put the
    // number 2 into the picture column. Columns have to be matched by name, and NOTE, which has no
    // counterpart, is dropped without failing the copy.
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3"))) << qPrintable(mover.ErrorText());
    ExchangeFileReader r(destPath);
    const auto rows = r.rows(QStringLiteral("SELECT PIC, RQ, JE, KEYWORD, TITLE, PID, DID FROM D_FILE3"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toByteArray(), TestBlob());
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("2021-03-02 09:15:30"));
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 2.5);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("K-2"));
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("O'Brien 档案"));
    // PID and DID are both int, so only their different values, 7 and 2, would reveal a swap.
    EXPECT_EQ(rows[0][5].toInt(), 7);
    EXPECT_EQ(rows[0][6].toInt(), 2);
}

TEST_P(BatchMoveCopy, MergeLeavesOutARefusedRowAlone)
{
    for (int did = 1; did <= 3; ++did)
        addFile(did, did == 2 ? QString() : QStringLiteral("题名%1").arg(did));
    // The refusal comes from NOT NULL, as row 2 is given a null title.
    prepareDest(destPath, {QStringLiteral("CREATE TABLE D_FILE3 (DID int, TITLE varchar(255) NOT NULL)")});
    // The copy still answers true: one refused row is not a failure of the run.
    ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3"))) << qPrintable(mover.ErrorText());
    ExchangeFileReader r(destPath);
    const auto rows = r.rows(QStringLiteral("SELECT DID FROM D_FILE3 ORDER BY DID"));
    // Row 3 follows the refused row, so its presence proves that the copy went on after it.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[1][0].toInt(), 3);
}

TEST_P(BatchMoveCopy, RowsWithoutDidMergeByTheirValues)
{
    // The dialect supplies the type texts, so the same statement works on both backends. Without a
    // DID column the merge has no key and must compare values.
    run(QStringLiteral("CREATE TABLE s_nodid (NAME%1, N%2, NOTE%1)").arg(db().dialect().columnType(1, QStringLiteral("20")),
                                                                       db().dialect().columnType(3, {})));
    // Only nulls and empty texts: matches nothing, appended on every run.
    run(QStringLiteral("INSERT INTO s_nodid (NAME, N, NOTE) VALUES ('', NULL, NULL)"));
    // Values: found on the second run by NAME and N (NOTE's null takes no part).
    run(QStringLiteral("INSERT INTO s_nodid (NAME, N, NOTE) VALUES ('a''b', 0, NULL)"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM s_nodid"))) << qPrintable(mover.ErrorText());
    ExchangeFileReader r(destPath);
    // Three runs append this row three times, since it has no value to be found by.
    EXPECT_EQ(r.rows(QStringLiteral("SELECT * FROM S_NODID WHERE NAME='' AND N IS NULL")).size(), 3);
    // The first run adds the row and the next two find it. N is 0 here, and zero counts as a
    // value, unlike a null or an empty text.
    EXPECT_EQ(r.rows(QStringLiteral("SELECT * FROM S_NODID WHERE NAME='a''b' AND N=0")).size(), 1);
}

TEST_P(BatchMoveCopy, WholeTableCopyReplacesTheDestinationTable)
{
    addFile(1, QStringLiteral("甲"));
    addFile(2, QStringLiteral("乙"));
    // OLD does not exist in the source, so any trace of it afterwards would mean that the table
    // was merged into instead of replaced.
    prepareDest(destPath, {QStringLiteral("CREATE TABLE D_FILE3 (OLD int)"),
                           QStringLiteral("INSERT INTO D_FILE3 (OLD) VALUES (9)")});
    BatchTable source{&db(), {}, QStringLiteral("D_FILE3")};
    // The mover is handed plain pointers, so the table objects have to live until Execute returns.
    mover.SourceTable = &source;
    mover.DestTable = &dest;
    ASSERT_TRUE(mover.Execute()) << qPrintable(mover.ErrorText());
    ExchangeFileReader r(destPath);
    EXPECT_EQ(names(r.columns(QStringLiteral("D_FILE3"))),
              (QStringList{"DID", "PID", "TITLE", "KEYWORD", "NOTE", "JE", "RQ", "PIC"}));
    const auto rows = r.rows(QStringLiteral("SELECT DID, TITLE FROM D_FILE3 ORDER BY DID"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("乙"));
}

TEST_P(BatchMoveCopy, FailuresAnswerFalseAndNameTheTable)
{
    addFile(1, QStringLiteral("甲"));
    // Abort set before the table is made: no table, and the rows have nowhere to go.
    EXPECT_FALSE(copy(QStringLiteral("SELECT * FROM d_file3"), true));
    // The failing table is named in upper case, although the query spells it in lower case.
    EXPECT_EQ(mover.ErrorTable(), QStringLiteral("D_FILE3"));
    EXPECT_FALSE(mover.ErrorText().isEmpty());
    {
        ExchangeFileReader r(destPath);
        EXPECT_TRUE(r.tables().isEmpty());
    }
    // A destination naming no known provider.
    BatchTable unknown{nullptr, QStringLiteral("Provider=MSDASQL.1;DSN=archive"), {}};
    mover.DestTable = &unknown;
    // Cleared so that the next failure comes from the unknown provider and not from the abort of
    // the first case.
    mover.blAbort = false;
    EXPECT_FALSE(mover.Execute());
    EXPECT_EQ(mover.ProviderKind(), -1);
    EXPECT_EQ(mover.ErrorTable(), QStringLiteral("D_FILE3"));
    // A source statement the source refuses.
    EXPECT_FALSE(copy(QStringLiteral("SELECT * FROM no_such_table")));
    EXPECT_EQ(mover.ErrorTable(), QStringLiteral("NO_SUCH_TABLE"));
    EXPECT_FALSE(mover.ErrorText().isEmpty());
    // Nothing to copy, or the destination being the source.
    TADOBatchMove idle;
    EXPECT_FALSE(idle.Execute());
    BatchTable same{&db(), dest.ConnectionString, QStringLiteral("D_FILE3")};
    // One object serves as both source and destination, which Execute must refuse before it
    // replaces the table with itself.
    idle.SourceTable = &same;
    idle.DestTable = &same;
    EXPECT_FALSE(idle.Execute());
    // The modes are kept and change nothing.
    mover.DestTable = &dest;
    mover.Mode = batAppend;
    mover.SourceMode = dsQuery;
    EXPECT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3")));
    ExchangeFileReader r(destPath);
    EXPECT_EQ(r.rows(QStringLiteral("SELECT DID FROM D_FILE3")).size(), 1);
}

PELOR_BOTH_BACKENDS(BatchMoveCopy);

}  // namespace pelor::test
