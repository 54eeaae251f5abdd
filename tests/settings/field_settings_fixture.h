// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the field-settings windows: the correspondence, sort and publication tables, the
// business tree's tables, the archive type 3 "文书" with a volume and a file table whose user
// fields share Chinese names, a document library, and inserts that fail once a table holds rows.
#pragma once

#include "core/schema/SystemTables.h"
#include "settings_fixture.h"

namespace pelor::test {

class FieldSettingsDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder builder(s());
        for (const char* t : {"S_ZDDYFZB", "S_DAWJKZDDY", "S_XTPXZD", "S_WYFBZD", "S_ZTKML"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        defineArchive("D_VOL3", {{"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
                                 {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                 {"PAGES", "页数", 3, 0, 0, 0, 0, 0, 0},
                                 {"JS", "件数", 3, 0, 0, 0, 0, 0, 0}});
        defineArchive("D_FILE3", {{"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
                                  {"TITLE", "题名", 1, 254, 0, 0, 1, 0, 0},
                                  {"PAGES", "页数", 3, 0, 0, 0, 0, 0, 0},
                                  {"ZRZ", "责任者", 1, 64, 0, 0, 0, 0, 0}});
        defineArchive("W_QT1", {{"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                {"WH", "文号", 1, 64, 0, 0, 0, 0, 0}});
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书',0,1,0,0,0)");
        run("INSERT INTO W_WJKGL(DID,QZID,TBLTYPE,WJKMC) VALUES(1,0,0,'收文库')");
        prompter.clear();
    }

    // An archive table: DID, PID and STATUS as system columns, then the user fields.
    void defineArchive(const QString& name, const QList<FieldDef>& user)
    {
        QList<FieldDef> fields{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0}};
        fields += user;
        fields.append({"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0});
        defineTable(name, fields);
    }

    // Inserts into Table fail from now on while it holds Rows rows already: with Rows 2 the third
    // insert after the table was emptied fails, whatever numbers the rows get.
    void failInsertWhenRows(const QString& table, int rows)
    {
        const QString fn = QStringLiteral("pelor_fail_%1").arg(++m_traps);
        if (isPostgres()) {
            run(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM %2)>=%3 "
                               "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(fn, table).arg(rows));
            run(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                    .arg(fn, table));
        } else {
            run(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN (SELECT COUNT(*) FROM %2)>=%3 BEGIN "
                               "SELECT RAISE(ABORT,'refused'); END")
                    .arg(fn, table).arg(rows));
        }
    }

    // The rows of a statement, each row's columns as trimmed texts joined by "|".
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(sql, binds)) << qPrintable(db().lastError());
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    int m_traps = 0;
};

}  // namespace pelor::test
