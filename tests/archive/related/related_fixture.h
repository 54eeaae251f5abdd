// SPDX-License-Identifier: GPL-3.0-or-later
// Archive types for the association and the person-name index: 文书档案 (code 1, with volumes),
// 照片档案 (code 2, files only), the index type 人名索引 (code 9, GLMS 4), a document library
// W_QT5 "通知库", and the link and rule tables.
#pragma once

#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

// Builds the schema that the association and person-name tests start from. SetUp creates the
// system tables, inserts the type rows that refer to the data tables, then has makeTable() create
// those tables with their field definitions. Derived tests add records through addTitle() and work
// on the same database, so nothing here can be called before SetUp has run.
class RelatedDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        sess = std::make_unique<Session>(session());
        SchemaBuilder b(*sess);
        ASSERT_TRUE(b.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_DALX", "W_WJKGL", "S_GL", "S_DAWJKZDDY"})
            ASSERT_TRUE(DefineTable(b, QLatin1String(t))) << t;
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,1,1,'文书档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,0,2,2,'照片档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,4,9,9,'人名索引',0)");
        run("INSERT INTO W_WJKGL(DID,WJKMC,TBLTYPE) VALUES(5,'通知库',0)");
        for (const char* t : {"D_FILE1", "D_VOL1", "D_FILE2", "W_QT5"})
            makeTable(t, false);
        makeTable("D_FILE9", true);
    }
    void makeTable(const QString& table, bool index)
    {
        // A builder of its own for each table, so the field definitions collected for one do not
        // run into the next.
        SchemaBuilder b(*sess);
        QList<FieldDef> fields{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},     {"PID", "PID", 3, 0, 0, 0, 1, 21, 0},
                               {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0}, {"QZH", "全宗号", 1, 20, 0, 0, 0, 0, 0},
                               {"BMID", "部门", 1, 20, 0, 0, 0, 0, 0},   {"CREATOR", "创建人", 1, 20, 0, 0, 0, 0, 0},
                               {"BH", "编号", 1, 40, 0, 0, 0, 0, 0},     {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
                               {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0}};
        // The index type has XM where the other tables have ZRZ; WH exists in both.
        if (index)
            fields << FieldDef{"XM", "姓名", 1, 40, 0, 0, 0, 0, 0} << FieldDef{"WH", "文号", 1, 40, 0, 0, 0, 0, 0};
        else
            fields << FieldDef{"ZRZ", "责任者", 1, 40, 0, 0, 0, 0, 0} << FieldDef{"WH", "文号", 1, 40, 0, 0, 0, 0, 0};
        // The definitions are collected before the table is created from them; they are kept under
        // the table's name with F_ in front.
        for (const FieldDef& f : fields)
            b.AddFieldDef(f);
        ASSERT_TRUE(b.CreateCatalogedTable(table, table, 1, 1, "F_" + table, "DID")) << qPrintable(db().lastError());
    }
    void addTitle(const QString& table, int did, const QString& title, int status = 0)
    {
        // Values are bound, the table name is joined in. QZH stays unset, so a test that searches
        // within one fonds has to fill it in itself. A status of 1 marks a deleted record.
        run("INSERT INTO " + table + " (DID,PID,TITLE,STATUS,ATTR,BMID,CREATOR) VALUES (?,0,?,?,0,'01','张三')",
            {did, title, status});
    }
    std::unique_ptr<Session> sess;
};

}  // namespace pelor::test
