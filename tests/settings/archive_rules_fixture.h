// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the archive rule windows: archive type 3 (projects, volumes and files, with the
// code field 密级 whose code table is P_Z0), type 4 (files only) and a deleted type 5, two fonds
// besides the default one, and the settings tables those windows write.
#pragma once

#include "core/Lookups.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "settings_fixture.h"

namespace pelor::test {

// Builds on the database and session of SettingsDb and fills it with a small, fixed set of archive
// types, fonds and field definitions for the tests derived from it. SetUp works in order: it
// defines the settings tables, inserts the rows that describe types and fonds, creates the tables
// of types 3 and 4, and then defines the fields of the levels and the code table. Tests read the
// outcome back as text through rows(), find a field with fieldIndex(), and use refuseInsert() to
// make a chosen insert fail midway.
class ArchiveRulesDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        // A failed ASSERT or a skip in the base SetUp only leaves that function, so it must be
        // checked here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(*sess);
        for (const char* t : {"S_QZH", "S_ZZZDSZ", "W_PATHCONFIG", "S_TBLCODE", "S_LOG"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        // DID and CODE differ in every row, as in DID 1 with CODE 3, so a mix-up of the two shows
        // in a test.
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,1,3,'文书档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,0,0,1,2,4,'照片档案',0)");
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,3,5,'(**已删除@#)旧档案',1)");
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(1,'0001','默认全宗',1)");
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(2,'A01','一分厂',0)");
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF) VALUES(3,'B02','二分厂',0)");
        // Type 5 gets no tables of its own; it exists only as a row with STATUS 1.
        ASSERT_TRUE(CreateArchiveTypeTables(*sess, "3", "文书档案"));
        ASSERT_TRUE(CreateArchiveTypeTables(*sess, "4", "照片档案"));
        defineTable("D_FILE3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
                                {"QZH", "全宗号", 1, 20, 0, 0, 0, 0, 0},
                                {"JH", "件号", 1, 20, 0, 0, 0, 0, 0},
                                {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                {"MJ", "密级", 1, 10, 0, 0, 0, 0, 0},
                                {"YS", "页数", 3, 0, 0, 0, 0, 22, 0},
                                {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}});
        defineTable("D_VOL3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                               {"QZH", "全宗号", 1, 20, 0, 0, 0, 0, 0},
                               {"AJH", "案卷号", 1, 20, 0, 0, 0, 0, 0}});
        defineTable("D_PRJ3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                               {"XMH", "项目号", 1, 20, 0, 0, 0, 0, 0}});
        defineTable("D_FILE4", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                {"ZPH", "照片号", 1, 20, 0, 0, 0, 0, 0}});
        defineTable("P_Z0", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                             {"DM", "代码", 1, 10, 0, 0, 0, 0, 0},
                             {"MC", "名称", 1, 50, 0, 0, 0, 0, 0}});
        // The source field is given by its Chinese name, 密级, and not by its column MJ. P_Z0 is
        // defined above but has no rows until a test inserts some.
        run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) "
            "VALUES(1,'D_FILE3','密级','P_Z0','DM','MC')");
    }

    // The position of a field by Chinese name in a window's field list.
    static int fieldIndex(const TArrColInfo& fields, const QString& chName)
    {
        // Returns the first match when a name occurs twice.
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].ChName == chName)
                return i;
        // ADD_FAILURE records the failure without stopping the test, so a caller must not index
        // with the -1 that follows.
        ADD_FAILURE() << "no field " << qPrintable(chName);
        return -1;
    }

    // Rows of a table in DID order, the columns joined by "|".
    QStringList rows(const QString& table, const QString& columns, const QString& where = {})
    {
        Query q(db());
        // The arguments go into the statement as written: the condition comes without the word
        // WHERE, and the table must have a DID column.
        const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                            + QStringLiteral(" ORDER BY DID");
        EXPECT_TRUE(q.open(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError());
        QStringList out;
        // The columns are counted by their commas, so "QZH,QZMC" gives 2. Pass plain column names,
        // since a comma inside an expression would be counted too.
        const int n = columns.split(',').size();
        for (; !q.eof(); q.next()) {
            QStringList cells;
            // A NULL and an empty text both give an empty cell.
            for (int i = 0; i < n; ++i)
                cells << q.value(i).toString().trimmed();
            out << cells.join('|');
        }
        return out;
    }

    // Inserts into the table fail from now on for rows whose column holds the value.
    void refuseInsert(const QString& table, const QString& column, const QString& value)
    {
        // Function and trigger have fixed names and are created without a replace clause, so call
        // this once per database.
        if (isPostgres()) {
            // RETURN NEW lets every other row through; a BEFORE trigger that returned NULL would
            // drop the row silently.
            run(QStringLiteral("CREATE FUNCTION pelor_refuse_value() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.%1 = '%2' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                               "END $$ LANGUAGE plpgsql").arg(column.toLower(), value));
            run(QStringLiteral("CREATE TRIGGER refuse_value BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                               "FUNCTION pelor_refuse_value()").arg(table));
        } else {
            // ABORT undoes the failing statement but leaves the transaction open with its earlier
            // changes, while on PostgreSQL the exception fails the whole transaction until it is
            // rolled back.
            run(QStringLiteral("CREATE TRIGGER refuse_value BEFORE INSERT ON %1 WHEN NEW.%2='%3' BEGIN "
                               "SELECT RAISE(ABORT,'refused'); END").arg(table, column, value));
        }
    }
};

}  // namespace pelor::test
