// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_fixture.h"

#include "core/schema/SystemTables.h"

namespace pelor::test {

// Makes a volume table and its file table and runs exports and imports between the file grid and
// exchange files without opening a dialog. A test stores rows with file(), calls loadGrids(), then
// exportRows or importFile, and checks the stored result with value(). The file choice, progress
// and questions are members shared by these calls, so a test sets its answers before the call that
// needs them.
void ExchangeDb::SetUp()
{
    GridDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(DefineTable(*builder, QStringLiteral("S_ZDDYFZB")));
    makeTable(QStringLiteral("D_VOL3"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("AJH", "案卷号", 1, 8),
                              column("YS", "页数", 3), column("BZ", "备注", 1, 64)},
                             false));
    makeTable(QStringLiteral("D_FILE3"),
              archiveColumns({column("QZH", "全宗号", 1, 16), column("ND", "年度", 1, 8),
                              column("TITLE", "题名", 1, 254), column("YS", "页数", 3),
                              column("JE", "金额", 6), column("RQ", "形成日期", 11),
                              column("DW", "文件形成单位名称", 1, 64), column("BZ", "备注", 1, 64)},
                             true));
    run(QStringLiteral("INSERT INTO D_VOL3(DID,PID,STATUS,ATTR,AJH,YS) VALUES(42,0,0,0,'A1',0)"));
    // The roll-up rule: YS of the files goes into YS of the volume as a sum (求和). The volume
    // starts with 0 pages, so a sum written back shows.
    run(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                       "VALUES(1,'D_FILE3','D_VOL3','YS','YS','求和')"));
    run(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE3')"));
}

void ExchangeDb::file(int did, const QString& title, const QString& year, int pages, const QString& note)
{
    // Several values follow from the arguments: did 2 with 4 pages gives JE 5.0, RQ 2020-01-02
    // 08:30 and DW 单位2. The did is also the day in January, so it must lie between 1 and 31 for a
    // valid date.
    run(QStringLiteral("INSERT INTO D_FILE3(DID,PID,STATUS,ATTR,QZH,TITLE,ND,YS,JE,RQ,DW,BZ) "
                       "VALUES(?,42,0,0,'Q1',?,?,?,?,?,?,?)"),
        {did, title, year, pages, pages * 1.25, QDateTime(QDate(2020, 1, did), QTime(8, 30, 0)),
         QStringLiteral("单位%1").arg(did), note});
}

void ExchangeDb::loadGrids()
{
    vol = grid(QStringLiteral("D_VOL3"));
    vol->DAlxdm = 3;
    vol->BuildSelect();
    ASSERT_TRUE(vol->LoadData());
    // The volume grid is placed on volume 42 before the file grid is linked to it and loaded. A
    // failed ASSERT leaves just this function, so a caller that must stop as well has to check
    // HasFatalFailure.
    ASSERT_TRUE(vol->Adq().locate(QStringLiteral("DID"), 42));
    files = grid(QStringLiteral("D_FILE3"));
    files->DAlxdm = 3;
    files->Aqzh = QStringLiteral("Q1");
    files->ParentGrid = vol.get();
    vol->SonGrid = files.get();
    files->BuildSelect();
    ASSERT_TRUE(files->LoadData());
}

bool ExchangeDb::exportRows(const QString& file, const std::vector<int>& rows)
{
    // Marks from an earlier call would be exported too, so they are cleared first. The numbers
    // given are grid rows, not DIDs.
    files->Marks().clear();
    for (int row : rows)
        files->Marks().mark(row);
    choice.queue(file);
    GridExchange x(*files, choice, progress, questions);
    return x.ExportData();
}

bool ExchangeDb::importFile(const QString& file, bool useTransaction)
{
    choice.queue(file);
    GridExchange x(*files, choice, progress, questions);
    return x.ImportData(useTransaction);
}

// The column and condition are pasted into the SQL as they stand, and one value is read, so the
// condition should pick a single row.
QString ExchangeDb::value(const QString& column, const QString& where)
{
    return db().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM D_FILE3 WHERE ") + where).toString();
}

}  // namespace pelor::test
