// SPDX-License-Identifier: GPL-3.0-or-later
// Archive type 2 with a volume table D_VOL2 (volume 42 stored) and a file table D_FILE2, the
// secrecy and retention code tables and the switch table of the roll-ups, for the tests of new
// rows, saves and roll-ups.
#pragma once

#include "grid_fixture.h"

#include "core/schema/SystemTables.h"

namespace pelor::test {

// Lays out a two-level archive before each test, then lets the test write rows by plain SQL and
// look at them through grids. SetUp builds the tables and code rows on top of the GridDb database.
// file and rule insert straight into the tables, past any grid, so a grid that is already loaded
// shows such rows only after another load. volume reads the stored volume row, which tells what
// was written apart from what a grid merely shows.
class GridPosts : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from the base method, so
        // without this check the statements below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* t : {"S_ZDDYFZB", "P_MJ", "P_BGQX"})
            ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
        makeTable(QStringLiteral("D_VOL2"),
                  archiveColumns({column("QZH", "全宗号", 1, 16), column("AJH", "案卷号", 1, 8),
                                  column("MJ", "密级", 1, 16), column("BGQX", "保管期限", 1, 16),
                                  column("WJJS", "文件件数", 3), column("YS", "页数", 3),
                                  column("MAXDH", "最大件号", 1, 16), column("LIST", "题名罗列", 1, 200),
                                  column("RANGE", "起止日期", 1, 40), column("BZ", "备注", 1, 64)},
                                 false));
        makeTable(QStringLiteral("D_FILE2"),
                  archiveColumns({column("QZH", "全宗号", 1, 16), column("AJH", "案卷号", 1, 8),
                                  column("MJ", "密级", 1, 16), column("BGQX", "保管期限", 1, 16),
                                  column("JH", "件号", 1, 16), column("YS", "页数", 3),
                                  column("TITLE", "题名", 1, 128), column("RQ", "日期", 11),
                                  column("BZ", "备注", 1, 64)},
                                 true));
        run(QStringLiteral("DELETE FROM P_MJ"));
        run(QStringLiteral("DELETE FROM P_BGQX"));
        run(QStringLiteral("INSERT INTO P_MJ(MJDM,MJMC) VALUES(1,'公开'),(2,'秘密'),(3,'机密')"));
        run(QStringLiteral("INSERT INTO P_BGQX(BGQXDM,BGQXMC) VALUES(1,'永久'),(2,'长期'),(3,'短期')"));
        // Columns left out here, YS among them, start as null, so a value found there later was
        // written during the test.
        run(QStringLiteral("INSERT INTO D_VOL2(DID,PID,STATUS,ATTR,AJH,MJ,BGQX,WJJS) "
                           "VALUES(42,0,0,0,'A7','公开','短期',0)"));
    }

    void file(int did, const QString& jh, int ys, const QString& title, int status = 0,
              const QString& mj = QStringLiteral("公开"), const QString& bgqx = QStringLiteral("短期"))
    {
        run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,ATTR,JH,YS,TITLE,MJ,BGQX) "
                           "VALUES(?,42,?,0,?,?,?,?,?)"),
            {did, status, jh, ys, title, mj, bgqx});
    }

    void rule(const char* sfield, const char* dfield, const char* word)
    {
        // GoogleTest makes a new fixture object for each test, so the counter starts again and the
        // first rule gets DID 1.
        run(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                           "VALUES(?,'D_FILE2','D_VOL2',?,?,?)"),
            {++rules, QString::fromUtf8(sfield), QString::fromUtf8(dfield), QString::fromUtf8(word)});
    }

    int rules = 0;

    std::unique_ptr<ArchiveGrid> loaded(const QString& table, const QString& limit = {})
    {
        auto g = grid(table);
        g->DAlxdm = 2;
        g->Alimit = limit;
        g->BuildSelect();
        // EXPECT is used because ASSERT cannot return from a function with a result; after a
        // failed load the test goes on with the grid it gets.
        EXPECT_TRUE(g->LoadData());
        return g;
    }

    QString volume(const char* column)
    {
        // The column name is pasted into the statement, so it must be a plain ASCII name of
        // D_VOL2; a null comes back as empty text.
        return db().scalar(QStringLiteral("SELECT %1 FROM D_VOL2 WHERE DID=42").arg(QLatin1String(column)))
            .toString();
    }
};

}  // namespace pelor::test
