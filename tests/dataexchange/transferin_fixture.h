// SPDX-License-Identifier: GPL-3.0-or-later
// A small archive for the transfer-in wizard, on SQLite or PostgreSQL: the fonds 12 and 9, the
// archive types 1 (projects, volumes, files), 2 and 3 (files only), 4 (projects and files) and a
// deleted type 5, their tables and field catalogues, two storage configurations, a user WANG
// with the import right and a user LI without it. The package is this archive written into an
// exchange database by the table copy, as a stand-alone installation hands it over.
#pragma once

#include "copy_fixture.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "dataexchange/transferin/TransferInWizard.h"

#include <memory>

namespace pelor::test {

class TransferInTest : public CopyTest {
protected:
    void SetUp() override
    {
        CopyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("DROP TABLE d_file3"));
        sess = std::make_unique<Session>(session());
        sess->state = &app;
        gridSession = std::make_unique<Session>(Session{*dm, gridPrompter, clock, programEnd, testDb->programDir(), &app});
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_LOG"))) << qPrintable(db().lastError());
        run(QStringLiteral("CREATE TABLE S_QZH (DID int, QZH varchar(20), QZMC varchar(64))"));
        run(QStringLiteral("INSERT INTO S_QZH VALUES (1, ' 12 ', '十二'), (2, '9', '九')"));
        run(QStringLiteral("CREATE TABLE S_DALX (DID int, CODE int, CHNAME varchar(64), STATUS int, HASPRJ int, HASVOL int)"));
        run(QStringLiteral("INSERT INTO S_DALX VALUES (1, 1, '文书', 0, 1, 1), (2, 2, '照片', 0, 0, 0), (3, 3, '缺表', 0, 0, 0), "
                           "(4, 4, '科技', 0, 1, 0), (5, 5, '停用', 1, 0, 0)"));
        run(QStringLiteral("CREATE TABLE S_FWQPZ (DID int, PZNAME varchar(64))"));
        run(QStringLiteral("INSERT INTO S_FWQPZ VALUES (1, '主库'), (2, '备份')"));
        run(QStringLiteral("CREATE TABLE S_USER (DID int, USERCODE varchar(20))"));
        run(QStringLiteral("INSERT INTO S_USER VALUES (5, 'LI'), (6, 'WANG')"));
        run(QStringLiteral("CREATE TABLE S_USERROLE (DID int, YHID int, JSID int)"));
        run(QStringLiteral("INSERT INTO S_USERROLE VALUES (1, 5, 20), (2, 6, 21)"));
        run(QStringLiteral("CREATE TABLE S_XTGN (DID int, PID int, GNMC varchar(100), ISXTGN int, LIBCODE int)"));
        run(QStringLiteral("INSERT INTO S_XTGN (DID, PID, GNMC, ISXTGN) VALUES (500, 0, '单机版数据转入', 1), "
                           "(501, 500, '单机版数据转入_选择导入', 1)"));
        // WANG's role holds the import right and the fonds 9; LI's role neither.
        run(QStringLiteral("CREATE TABLE S_ROLERIGHT (DID int, JSID int, GNID int, LIBCODE int, BZ varchar(200), GNLX int)"));
        run(QStringLiteral("INSERT INTO S_ROLERIGHT VALUES (1, 21, 501, -99, NULL, 1), (2, 21, 99998, NULL, 'asdad,9', 0)"));
        archiveTable(QStringLiteral("D_PRJ1"), {{"XMMC", "项目名称"}, {"XMH", "项目号"}});
        archiveTable(QStringLiteral("D_VOL1"), {{"AJTM", "案卷题名"}, {"AJH", "案卷号"}});
        archiveTable(QStringLiteral("D_FILE1"), {{"TM", "题名"}, {"ND", "年度"}});
        archiveTable(QStringLiteral("D_FILE2"), {{"TM", "题名"}, {"ND", "年度"}, {"ZRZ", "责任者"}});
        archiveTable(QStringLiteral("D_FILE3"), {{"TM", "题名"}});
        archiveTable(QStringLiteral("D_PRJ4"), {{"XMMC", "项目名称"}});
        archiveTable(QStringLiteral("D_FILE4"), {{"TM", "题名"}});
        // Five live files of type 2, two of them plans, and two deleted plans.
        const char* titles[] = {"年度计划", "总结", "工作计划", "通知", "报告", "旧计划", "废计划"};
        for (int i = 0; i < 7; ++i)
            run(QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS, TM, ND, ZRZ) VALUES (?, -1, ?, ?, '2020', '办公室')"),
                {i + 1, i < 5 ? 0 : 1, QString::fromUtf8(titles[i])});
        run(QStringLiteral("INSERT INTO D_PRJ1 (DID, PID, STATUS, XMMC, XMH) VALUES (1, -1, 0, '大楼', 'X1'), (2, -1, 1, '旧楼', 'X2')"));
        run(QStringLiteral("INSERT INTO D_PRJ4 (DID, PID, STATUS, XMMC) VALUES (1, -1, 0, '桥'), (2, -1, 0, '路')"));
    }

    void TearDown() override
    {
        TransferInWizard::BindCopy({});
        CopyTest::TearDown();
    }

    // A data table with DID, PID and STATUS, its field catalogue and its S_ALL row.
    void archiveTable(const QString& table, const QList<QPair<const char*, const char*>>& fields)
    {
        QString columns = QStringLiteral("DID int, PID int, STATUS int");
        for (const auto& f : fields)
            columns += QStringLiteral(", %1 varchar(100)").arg(QLatin1String(f.first));
        run(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
        run(QStringLiteral("CREATE TABLE F_%1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FIELDTYPE int, "
                           "LENGTH int, FCATTR int)")
                .arg(table));
        int did = 0;
        for (const char* system : {"DID", "PID", "STATUS"})
            run(QStringLiteral("INSERT INTO F_%1 VALUES (?, ?, ?, 3, 0, 21)").arg(table),
                {++did, QLatin1String(system), QLatin1String(system)});
        for (const auto& f : fields)
            run(QStringLiteral("INSERT INTO F_%1 VALUES (?, ?, ?, 1, 100, 1)").arg(table),
                {++did, QString::fromUtf8(f.first) + QStringLiteral(" "), QString::fromUtf8(f.second)});
        run(QStringLiteral("INSERT INTO S_ALL (DID, TBLENNAME, TBLCHNAME, TBLATTR, TBLTYPE, FIELDTBL) VALUES (?, ?, ?, 1, 0, ?)"),
            {100 + ++m_tables, table, table, QStringLiteral("F_") + table});
    }

    // The archive as a package: every table but those left out, written by the table copy.
    QString writePackage(const QStringList& leaveOut = {})
    {
        const QString path = QDir(out.path()).filePath(QStringLiteral("pkg%1/data.mdb").arg(++m_packages));
        QDir().mkpath(QFileInfo(path).path());
        dest.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=") + path;
        for (const char* t : {"S_QZH", "S_DALX", "S_ALL", "S_FWQPZ", "D_PRJ1", "F_D_PRJ1", "D_VOL1", "F_D_VOL1", "D_FILE1",
                              "F_D_FILE1", "D_FILE2", "F_D_FILE2", "D_FILE3", "F_D_FILE3", "D_PRJ4", "F_D_PRJ4", "D_FILE4",
                              "F_D_FILE4"}) {
            if (leaveOut.contains(QLatin1String(t)))
                continue;
            EXPECT_TRUE(copy(QStringLiteral("SELECT * FROM ") + QLatin1String(t))) << t << qPrintable(mover.ErrorText());
        }
        return path;
    }

    // Changes a package written above, straight through the driver.
    static void changePackage(const QString& path, const QString& sql)
    {
        const QString name = QStringLiteral("package-change");
        {
            QSqlDatabase pkg = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            pkg.setDatabaseName(path);
            ASSERT_TRUE(pkg.open());
            QSqlQuery q(pkg);
            ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
            pkg.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    void login(const char* code, const char* did, const char* bmid = "1_2")
    {
        app.CurrentUser = {};
        app.CurrentUser.UserCode = QString::fromLatin1(code);
        app.CurrentUser.UserName = QStringLiteral("用户") + QString::fromLatin1(code);
        app.CurrentUser.DID = QString::fromLatin1(did);
        app.CurrentUser.BMID = QString::fromLatin1(bmid);
        app.CurrentUser.QZH = QStringLiteral("12");
        app.CurrentUser.DeptName = QStringLiteral("办公室");
    }

    // A wizard over a tested package with the first page filled: the source fonds and types,
    // the target fonds, the given target type, the first storage configuration and a mode.
    std::unique_ptr<TransferInWizard> wizardAt(const QString& package, const QString& sourceCode,
                                               const QString& targetCode, UpdateMode mode = UpdateMode::Unchanged)
    {
        auto w = std::make_unique<TransferInWizard>(*sess, QStringLiteral("单机版数据转入"));
        w->fillTargets();
        EXPECT_TRUE(w->testConnection(package));
        w->sourceFondsIndex = 0;
        w->sourceTypeIndex = int(w->sourceTypes.codes.indexOf(sourceCode));
        w->targetFondsIndex = 0;
        w->targetTypeIndex = int(w->targetTypes.codes.indexOf(targetCode));
        w->storageIndex = 0;
        w->setUpdateMode(mode);
        prompter.clear();
        return w;
    }

    AppState app;
    std::unique_ptr<Session> sess;
    ScriptedPrompter gridPrompter;  // the data grid tells nothing; the wizard does
    std::unique_ptr<Session> gridSession;

private:
    int m_tables = 0;
    int m_packages = 0;
};

}  // namespace pelor::test
