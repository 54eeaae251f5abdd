// SPDX-License-Identifier: GPL-3.0-or-later
// A small archive for the statistics schemes and the workload counts: the archive type 3 (文书,
// files only, D_FILE3 with ND, MJ, an integer YS and a real JE), the type 5 (科技, projects and
// volumes), the type 9 (照片) whose tables are missing, a topic library, a document library 2, the
// scheme table, the log and the users u1 and u2 of the department 10 (with its sub-department
// 11) of the fonds "A'01" named "总'馆".
#pragma once

#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

class StatisticsDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Skips and fatal failures in the base SetUp end only that call; without this test the
        // set-up would go on with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = QStringLiteral("1");
        state.CurrentUser.UserCode = QStringLiteral("u1");
        // The quote is part of the fonds number. A statement that pastes the number into a literal
        // without doubling the quote breaks, so the tests notice it.
        state.CurrentUser.QZH = QStringLiteral("A'01");
        sess = std::make_unique<Session>(session());
        sess->state = &state;
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_DALX", "S_TJPROJECT", "S_ZTKML", "W_WJKGL", "S_LOG", "S_GROUP", "S_QZH", "S_USER"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t << qPrintable(db().lastError());
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,1,3,'文书',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,2,5,'科技',0)");
        // DID 3 here is the type with CODE 9, while CODE 3 belongs to the type with DID 1. Looking
        // a type up by the wrong column thus finds a different type instead of nothing.
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,3,9,'照片',0)");
        // The blanks around the name are stored, so a test can tell a trimmed caption from an
        // untrimmed one.
        run("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(4,' 名人 ')");
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(2,0,'收文库')");
        // CREATOR and CREATETIME are in every table built from this list, which is what lets
        // created() fill any of them with the same statement.
        const QList<FieldDef> system = {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                        {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0},
                                        {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
                                        {"CREATETIME", "创建时间", 11, 0, 0, 0, 1, 21, 0}};
        defineTable("D_FILE3", system + QList<FieldDef>{{"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                                        {"MJ", "密级", 1, 8, 0, 0, 0, 0, 0},
                                                        {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},
                                                        {"JE", "金额", 6, 0, 0, 0, 0, 0, 0}});
        defineTable("D_PRJ5", system);
        defineTable("D_VOL5", system + QList<FieldDef>{{"TITLE", "题名", 1, 64, 0, 0, 0, 0, 0}});
        defineTable("D_FILE5", system);
        // The 2 in the name is the DID of the W_WJKGL row above, unlike the archive tables, which
        // are numbered by CODE.
        defineTable("W_QT2", system + QList<FieldDef>{{"SFXYGD", "是否需要归档", 3, 0, 0, 0, 0, 0, 0},
                                                      {"SFYLJ", "是否已立卷", 3, 0, 0, 0, 0, 0, 0},
                                                      {"ND", "年度", 1, 4, 0, 0, 0, 0, 0}});
        // Doubled quotes are the SQL spelling of one quote, so the stored values are A'01 and 总'馆,
        // the first equal to the current user's QZH.
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(1,'A''01','总''馆',0)");
        run("INSERT INTO S_GROUP(DID,PID,GID,GNAME,QZH) VALUES(10,0,1,'办公室','A''01')");
        run("INSERT INTO S_GROUP(DID,PID,GID,GNAME,QZH) VALUES(11,10,2,'文印组','A''01')");
        // A user's PID is the DID of a department: u1 sits in 10 and u2 in 11, whose own PID is
        // 10. A count for 办公室 therefore includes u2 only if it also follows the sub-departments.
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,10,'u1','张三')");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(2,11,'u2','李四')");
    }

    // Name and caption are the same here. The name is read as Latin-1, so it must be plain ASCII.
    void defineTable(const char* name, const QList<FieldDef>& fields)
    {
        SchemaBuilder builder(*sess);
        builder.ClearFieldDefs();
        for (const FieldDef& f : fields)
            builder.AddFieldDef(f);
        const QString n = QLatin1String(name);
        ASSERT_TRUE(builder.CreateCatalogedTable(n, n, 1, 1, QStringLiteral("F_") + n, QStringLiteral("DID")))
            << qPrintable(db().lastError());
    }

    // The caller numbers the rows. The operation is read as UTF-8 because it is Chinese text, the
    // user code as Latin-1; the time is bound as a QDateTime, which leaves its format to the
    // database driver.
    void log(int did, const char* user, const char* operation, const QDateTime& when)
    {
        run(QStringLiteral("INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES(?,?,?,?)"),
            {did, QLatin1String(user), QString::fromUtf8(operation), when});
    }

    // A placeholder cannot stand for a table name, so the name goes in through arg and the values
    // are bound. Only the shared columns are filled; a test that needs ND, MJ or YS must set them
    // itself. Pass another status for a row that is not live.
    void created(const char* table, int did, const char* user, const QDateTime& when, int status = 0)
    {
        run(QStringLiteral("INSERT INTO %1(DID,STATUS,CREATOR,CREATETIME) VALUES(?,?,?,?)").arg(QLatin1String(table)),
            {did, status, QLatin1String(user), when});
    }

    Session& s() { return *sess; }

    // Must stay above sess, which points to it and so has to be destroyed first.
    AppState state;
    std::unique_ptr<Session> sess;
};

}  // namespace pelor::test
