// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the archive type 年报 (code 7, projects and volumes) whose tables map fields to
// worksheet cells: nb12_5 (integer) and nb3_2 (text) of the projects, NB4_4 of the volumes,
// nb2_2 of the files; a second type beside it; a logged-in user of fonds A01. The workbook
// 年报2008.xls is made by another program (python3-xlwt).
#pragma once

#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace pelor::test {

class AnnualDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = QStringLiteral("3");
        state.CurrentUser.UserCode = QStringLiteral("zhang");
        state.CurrentUser.QZH = QStringLiteral("A01");
        sess = std::make_unique<Session>(session());
        sess->state = &state;
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_DALX")));
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,1,1,3,'文书档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,2,7,'年报',0)");
        const QList<FieldDef> system = {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},      {"PID", "父ID", 3, 0, 1, 0, 1, 21, 0},
                                        {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0}, {"ATTR", "记录属性", 3, 0, 0, 0, 1, 21, 0},
                                        {"ATTREX", "扩展属性", 3, 0, 0, 0, 1, 21, 0}, {"QZH", "全宗号", 1, 16, 0, 0, 0, 0, 0}};
        defineTable("D_PRJ7", system + QList<FieldDef>{{"PRJCODE", "项目代号", 1, 16, 0, 0, 0, 0, 0},
                                                       {"PRJNAME", "项目名称", 1, 64, 0, 0, 0, 0, 0},
                                                       {"JGS", "nb12_5", 3, 0, 0, 0, 0, 0, 0},
                                                       {"DWMC", "nb3_2", 1, 20, 0, 0, 0, 0, 0},
                                                       {"BZ", "备注", 1, 64, 0, 0, 0, 0, 0}});
        defineTable("D_VOL7", system + QList<FieldDef>{{"KEYWORD", "档号", 1, 24, 0, 0, 0, 0, 0},
                                                       {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                                       {"GCJS", "NB4_4", 3, 0, 0, 0, 0, 0, 0}});
        defineTable("D_FILE7", system + QList<FieldDef>{{"KEYWORD", "档号", 1, 24, 0, 0, 0, 0, 0},
                                                        {"TITLE", "题名", 1, 128, 0, 0, 0, 0, 0},
                                                        {"WJS", "nb2_2", 3, 0, 0, 0, 0, 0, 0}});
        workbook = writeWorkbook(QStringLiteral("年报2008.xls"), QStringLiteral("5"));
    }

    void defineTable(const QString& name, const QList<FieldDef>& fields)
    {
        SchemaBuilder builder(*sess);
        builder.ClearFieldDefs();
        for (const FieldDef& f : fields)
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable(name, name, 1, 1, QStringLiteral("F_") + name,
                                                 QStringLiteral("DID")))
            << qPrintable(db().lastError());
    }

    // The three-sheet workbook: sheet 1 row 12 column 5 holds 7.6 and row 3 column 2 nothing,
    // sheet 2 row 4 column 4 holds 12, sheet 3 row 2 column 2 the given file cell (a number when
    // it reads as one). With sheets 2, only two sheets.
    QString writeWorkbook(const QString& name, const QString& fileCell, int sheets = 3)
    {
        const QString path = files.filePath(name);
        const QString script = QStringLiteral(
            "import sys, xlwt\n"
            "b = xlwt.Workbook(encoding='utf-8')\n"
            "s1 = b.add_sheet('基本情况'); s1.write(11, 4, 7.6); s1.write(0, 0, '年报'); s1.write(2, 3, '旁边')\n"
            "s2 = b.add_sheet('馆藏'); s2.write(3, 3, 12)\n"
            "if int(sys.argv[3]) > 2:\n"
            "    s3 = b.add_sheet('利用'); v = sys.argv[2]\n"
            "    try: s3.write(1, 1, float(v))\n"
            "    except ValueError: s3.write(1, 1, v)\n"
            "b.save(sys.argv[1])\n");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), script, path, fileCell, QString::number(sheets)});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return path;
    }

    // Rows of a table in DID order, the columns joined by "|".
    QStringList rows(const QString& table, const QString& columns)
    {
        Query q(db());
        const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                            + QStringLiteral(" ORDER BY DID");
        EXPECT_TRUE(q.open(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError());
        QStringList out;
        const int n = int(columns.split(',').size());
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < n; ++i)
                cells << q.value(i).toString().trimmed();
            out << cells.join('|');
        }
        return out;
    }

    int archiveRows() { return count("D_PRJ7") + count("D_VOL7") + count("D_FILE7"); }

    Session& s() { return *sess; }

    AppState state;
    std::unique_ptr<Session> sess;
    QTemporaryDir files;
    QString workbook;
};

}  // namespace pelor::test
