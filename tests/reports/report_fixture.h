// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the report maintenance: the archive types 3 (files only, with electronic files)
// and 5 (projects and volumes), a topic library, a custom table, one information library of fonds
// 001, the loan table and S_REPORT; a logged-in user zhang of fonds 001; a designer played from a
// script.
#pragma once

#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/report/ReportTemplate.h"
#include "reports/maintenance/ReportDesignFlow.h"
#include "reports/maintenance/ReportMaintenance.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace pelor::test {

// A designer that saves the layout it is given (or not) and ends with the field lines it is given.
class ScriptedDesigner : public ReportDesignerPort {
public:
    // Shows no window: it only records what the caller passed in, so a test can check it
    // afterwards. The recorded fields hold the last call's arguments, while runs counts every
    // call. Neither layout nor lines is touched, so the designer's result stays what the test has
    // set.
    void Run(const std::optional<report::ReportTemplate>& t, const QList<report::ReportDataset>& datasets,
             const QStringList& fieldLines) override
    {
        ++runs;
        opened = t;
        offered = datasets;
        given = fieldLines;
    }
    // With save false the empty optional stands for a designer closed without saving. Otherwise
    // layout is serialised at the moment of the call, so a test may change it until then, and Run
    // need not have been called.
    std::optional<QByteArray> SavedBytes() const override
    {
        if (!save)
            return std::nullopt;
        return report::WriteTemplate(layout);
    }
    // Gives back the scripted lines, not the ones Run received. A test that wants the offered
    // lines returned unchanged must put them in lines itself, since that list starts empty.
    QStringList FieldLines() const override { return lines; }

    bool save = true;
    report::ReportTemplate layout;
    QStringList lines;
    int runs = 0;
    // Empty before the first run and also after a run that was given no template; runs tells the
    // two cases apart.
    std::optional<report::ReportTemplate> opened;
    QList<report::ReportDataset> offered;
    QStringList given;
};

class ReportDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = QStringLiteral("3");
        state.CurrentUser.UserCode = QStringLiteral("zhang");
        state.CurrentUser.QZH = QStringLiteral("001");
        sess = std::make_unique<Session>(session());
        sess->state = &state;
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_DALX", "S_REPORT", "S_ZTKML", "W_WJKGL", "S_BORROW"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        ASSERT_TRUE(DefineInfoLibraryTable(builder));
        // CODE, not DID, is the number in the table names: the row with DID 1 has CODE 3 and goes
        // with D_FILE3 and E_FILE3, the row with DID 2 has CODE 5 and goes with D_PRJ5 and D_VOL5.
        // As the two numbers differ, code that confuses them looks for tables such as D_FILE1,
        // which do not exist.
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,1,1,3,'文书档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,2,5,'科技档案',0)");
        run("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(1,'抗洪专题')");
        run("INSERT INTO Z_ZHKGL(DID,TBLNAME,STATUS,WSD,XXKMC,QZH) VALUES(1,'Z_ZSB1',0,0,'设备库','001')");
        // Columns shared by the archive tables below. The + makes a new list with each table's own
        // columns after these and leaves this one unchanged.
        const QList<FieldDef> system = {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                        {"PID", "父ID", 3, 0, 1, 0, 1, 21, 0},
                                        {"STATUS", "状态", 3, 0, 1, 0, 1, 21, 0}};
        defineTable("D_FILE3", system + QList<FieldDef>{{"KEYWORD", "档号", 1, 24, 0, 0, 0, 0, 0},
                                                        {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                                        {"ND", "年度", 1, 4, 0, 0, 0, 0, 0}});
        defineTable("E_FILE3", system + QList<FieldDef>{{"EFILENAME", "文件名", 1, 128, 0, 0, 0, 0, 0}});
        defineTable("D_PRJ5", system + QList<FieldDef>{{"PRJNAME", "项目名称", 1, 64, 0, 0, 0, 0, 0}});
        defineTable("D_VOL5", system + QList<FieldDef>{{"AJH", "案卷号", 1, 8, 0, 0, 0, 0, 0},
                                                       {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0}});
        defineTable("D_FILE5", system + QList<FieldDef>{{"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0}});
        defineTable("E_FILE5", system + QList<FieldDef>{{"EFILENAME", "文件名", 1, 128, 0, 0, 0, 0, 0}});
        // Unlike the archive tables it has neither PID nor STATUS, and it is defined with type 2
        // and a caption of its own.
        defineTable("ZDYB1", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"MC", "名称", 1, 32, 0, 0, 0, 0, 0}}, 2,
                    QStringLiteral("自定义表一"));
    }

    // Creates one table from its field list and has it catalogued. For D_FILE3 without a caption,
    // the caption is D_FILE3 too and the names passed on are F_D_FILE3 and DID. A failed assertion
    // leaves only this helper: the test is marked as failed, but the caller goes on.
    void defineTable(const QString& name, const QList<FieldDef>& fields, int type = 1, const QString& caption = {})
    {
        SchemaBuilder builder(*sess);
        builder.ClearFieldDefs();
        for (const FieldDef& f : fields)
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable(name, caption.isEmpty() ? name : caption, 1, type,
                                                 QStringLiteral("F_") + name, QStringLiteral("DID")))
            << qPrintable(db().lastError());
    }

    // Files of type 3 titled 文件<n>, each with one electronic file, in one transaction.
    void addFiles(int n, int first = 1)
    {
        // One transaction spares a commit for every row, which matters when a test adds thousands.
        // The numbers run from first to first + n - 1, so addFiles(3, 4) makes 4, 5 and 6; a
        // second call needs a first beyond the numbers already used.
        Transaction t(db());
        for (int i = first; i < first + n; ++i) {
            // The title is padded to five digits, 7 giving 文件00007, so that sorting by text equals
            // sorting by number up to 99999. The keyword K7 is not padded and sorts differently:
            // K10 comes before K7.
            run("INSERT INTO D_FILE3(DID,PID,STATUS,KEYWORD,TITLE,ND) VALUES(?,-1,0,?,?,'2020')",
                {i, QStringLiteral("K%1").arg(i), QStringLiteral("文件%1").arg(i, 5, 10, QLatin1Char('0'))});
            // The electronic file takes the number of its file both as DID and as PID, so file 7
            // owns e7.pdf through PID 7.
            run("INSERT INTO E_FILE3(DID,PID,STATUS,EFILENAME) VALUES(?,?,0,?)", {i, i, QStringLiteral("e%1.pdf").arg(i)});
        }
        ASSERT_TRUE(t.commit());
    }

    // A layout whose data band prints the given label.
    static report::ReportTemplate Layout(const QString& label = QStringLiteral("文件_题名"))
    {
        using namespace report;
        ReportTemplate t;
        t.name = QStringLiteral("目录");
        ReportCell c;
        c.rect = QRectF(0, 0, 190, 6);
        // The cell holds a reference to the field, not the label as plain text, so preparing the
        // report can fill in a value for each record. The label must therefore match one offered
        // by the dataset.
        c.text = FieldReference(label);
        t.bands = {{BandKind::MasterData, 6, {c}}};
        return t;
    }

    // The texts of a prepared report's data rows, in order.
    static QStringList Rows(const report::Report& r)
    {
        // An item stores its band as an index into the template's bands, and that band's kind
        // decides whether the text counts. The list has one entry per item, not per record: a data
        // band with two cells adds two texts for each record, the one from Layout adds one.
        QStringList out;
        for (const auto& page : r.prepared().pages)
            for (const auto& item : page.items)
                if (r.reportTemplate().bands[item.band].kind == report::BandKind::MasterData)
                    out << item.text;
        return out;
    }

    // A report row; returns its DID.
    qint64 addReport(const QString& name, const QString& table = QStringLiteral("D_FILE3"), int type = 0,
                     const QVariant& layout = {}, const QString& sql = {}, const QString& procedure = {})
    {
        // COALESCE turns the NULL that MAX gives on an empty table into 0, so the first report
        // gets 1; with reports 1 and 4 present the next gets 5.
        const qint64 did = db().scalar(QStringLiteral("SELECT COALESCE(MAX(DID),0)+1 FROM S_REPORT")).toLongLong();
        // A missing layout is bound as a null of the byte array type, so the parameter keeps the
        // type of the column's data even without a value.
        run("INSERT INTO S_REPORT(DID,SRCTBL,RPTTYPE,RPTNAME,RPTITEM,SQLSTR,SqlPro,STATUS,SQLCHANGED) "
            "VALUES(?,?,?,?,?,?,?,0,1)",
            {did, table, type, name, layout.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : layout, sql,
             procedure});
        return did;
    }

    // The column list is pasted into the statement, so it must be SQL text written by the test;
    // only the DID is bound. The values come back in the order of that list.
    QVariantList report(qint64 did, const QString& columns)
    {
        return db().row(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM S_REPORT WHERE DID=?"), {did});
    }

    void enableSpecialReports()
    {
        // WriteOnly truncates, so settings already in this file are replaced. The destructor of f
        // closes it, which means the text is fully written once the function returns, and code
        // that reads the settings must run after that.
        QFile f(QDir(sess->programDir).filePath(QStringLiteral("设置.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[报表]\n扩展=有效\n").toUtf8());
    }

    Session& s() { return *sess; }

    // Declared before sess because the session keeps a pointer to it: members are destroyed in
    // reverse order, so the session goes first.
    AppState state;
    std::unique_ptr<Session> sess;
};

}  // namespace pelor::test
