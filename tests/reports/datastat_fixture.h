// SPDX-License-Identifier: GPL-3.0-or-later
// An archive for the data statistics: D_FILE3 of fonds 001 with (2008, 秘密) × 3 and (2008, 公开) × 2
// archived live rows, one deleted row, one row in collection (ATTR 1) and one row of fonds 002; the
// log S_LOG; the user u1 of fonds 001 whose role's fonds right names 001; 统计.ini in a program
// folder of the test's own.
#pragma once

#include "core/IniFile.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace pelor::test {

class DataStatDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(program.isValid());
        state.CurrentUser.DID = QStringLiteral("1");
        state.CurrentUser.UserCode = QStringLiteral("u1");
        state.CurrentUser.UserName = QStringLiteral("张三");
        state.CurrentUser.QZH = QStringLiteral("001");
        state.CurrentUser.RoleText = QStringLiteral("(单全宗管理员)");
        state.ProgramDir = program.path() + QLatin1Char('/');
        sess = std::make_unique<Session>(session());
        sess->state = &state;
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_DALX", "S_TJPROJECT", "S_LOG", "S_GROUP", "S_QZH", "S_USER", "S_USERROLE",
                              "S_ROLERIGHT"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t << qPrintable(db().lastError());
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,1,3,'文书',0)");
        builder.ClearFieldDefs();
        for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                                 {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0},
                                                 {"ATTR", "属性", 3, 0, 1, 0, 1, 21, 0},
                                                 {"QZH", "全宗号", 1, 16, 0, 0, 1, 21, 0},
                                                 {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                                 {"MJ", "密级", 1, 8, 0, 0, 0, 0, 0},
                                                 {"YS", "页数", 3, 0, 0, 0, 0, 0, 0}})
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable("D_FILE3", "D_FILE3", 1, 1, "F_D_FILE3", "DID"))
            << qPrintable(db().lastError());
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(1,'001','总馆',0)");
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(2,'002','分馆',0)");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,10,'u1','张三')");
        run("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(1,1,5)");
        run("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) VALUES(1,5,0,0,99998,'001')");
        struct Row {
            int status, attr;
            const char *qzh, *nd, *mj;
            QVariant ys;
        } rows[] = {
            {0, 0, "001", "2008", "秘密", 10}, {0, 0, "001", "2008", "秘密", 20}, {0, 0, "001", "2008", "秘密", {}},
            {0, 0, "001", "2008", "公开", 5},  {0, 0, "001", "2008", "公开", 7},
            {1, 0, "001", "2008", "秘密", 1},  // deleted
            {0, 1, "001", "2008", "秘密", 1},  // in collection
            {0, 0, "002", "2008", "公开", 1},  // another fonds
        };
        int did = 0;
        for (const Row& r : rows)
            run("INSERT INTO D_FILE3(DID,STATUS,ATTR,QZH,ND,MJ,YS) VALUES(?,?,?,?,?,?,?)",
                {++did, r.status, r.attr, QLatin1String(r.qzh), QString::fromUtf8(r.nd), QString::fromUtf8(r.mj),
                 r.ys.isValid() ? r.ys : QVariant(QMetaType(QMetaType::Int))});
    }

    // The scheme of the example: 年度 and 密级 (descending) counted.
    QString schemeEntry() const
    {
        return QStringLiteral("文书#D_FILE3(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2]");
    }

    // Writes 统计.ini [all] in the program folder.
    void writeIni(const QList<QPair<QString, QString>>& keys)
    {
        const QString file = state.ProgramDir + QStringLiteral("统计.ini");
        QFile::remove(file);
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(WriteIniValue(file, QStringLiteral("all"), key, 1, value, 0, false));
    }

    // The statements that copy the fixture's archived rows into the cube: the volume level whole
    // (one row's page count is NULL), the file level with a count that is no number and without
    // the page count's column.
    void writeArchiveIni()
    {
        writeIni({{QStringLiteral("案卷"), QStringLiteral("SELECT 'WS', QZH, ND, MJ, '永久', 1, YS FROM D_FILE3")},
                  {QStringLiteral("案卷1"), QStringLiteral("WHERE STATUS=0 AND ATTR=0 ORDER BY DID")},
                  {QStringLiteral("文件"), QStringLiteral("SELECT 'WS', QZH, ND, MJ, '永久', 'many' FROM D_FILE3")},
                  {QStringLiteral("文件1"), QStringLiteral("WHERE STATUS=0 AND ATTR=0")}});
    }

    Session& s() { return *sess; }

    QTemporaryDir program;
    AppState state;
    std::unique_ptr<Session> sess;
};

}  // namespace pelor::test
