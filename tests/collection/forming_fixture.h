// SPDX-License-Identifier: GPL-3.0-or-later
// A database for automatic volume forming: archive type 3 with volumes and files, its forming
// setting (总页数 100, 案卷规则 0, grouped by BGQX, sorted by WJRQ), the roll-up YS→YS 求和 and the
// volume code QZH-AJH, a logged-in user of fonds 001, and helpers to add files and read rows.
#pragma once

#include "collection/forming/VolumeForming.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "settings_fixture.h"

namespace pelor::test {

// Sets up tables and rules for running FormVolumes over archive type 3 and gives tests short calls
// to fill them, start a run and read the result back as strings. SetUp writes its default rules
// through the same helpers that tests call later to change them. A test then adds loose files with
// file(), calls form() and compares newVolumes() or placement() with the lines it expects. The
// DIDs of the prepared rows come from counters in the fixture, and newVolumes() relies on them to
// tell stored volumes from formed ones.
class FormingDb : public SettingsDb {
protected:
    void SetUp() override
    {
        SettingsDb::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so the outcome has to
        // be checked here before more tables are built.
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.UserCode = "ZJ";
        // The user's fonds is 009 while volume() and file() write 001, so the QZH of a formed
        // volume shows which of the two it was given.
        state.CurrentUser.QZH = "009";
        // The session holds a pointer, so a change a test makes to state later is seen by code
        // that reads the user through the session.
        sess->state = &state;
        SchemaBuilder builder(*sess);
        for (const char* t : {"W_PATHCONFIG", "S_DAWJKZDDY", "S_LOG"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,1,3,'文书档案',0)");
        ASSERT_TRUE(CreateArchiveTypeTables(*sess, "3", "文书档案"));
        const auto text = [](const char* n, const char* c) { return FieldDef{n, c, 1, 40, 0, 0, 0, 0, 0}; };
        const auto number = [](const char* n, const char* c) { return FieldDef{n, c, 3, 0, 0, 0, 0, 22, 0}; };
        defineTable("D_FILE3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, number("PID", "父ID"), text("QZH", "全宗号"),
                                text("ND", "年度"), text("BGQX", "保管期限"), number("YS", "页数"), text("TITLE", "题名"),
                                number("ATTR", "属性"), number("STATUS", "状态"), text("BMID", "部门"),
                                text("ATTREX", "扩展属性"), text("HH", "盒号"), text("JH", "件号"), text("WJRQ", "文件日期")});
        defineTable("D_VOL3", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, number("PID", "父ID"), text("CREATOR", "创建人"),
                               number("ATTR", "属性"), number("STATUS", "状态"), text("QZH", "全宗号"), text("AJH", "案卷号"),
                               text("BMID", "部门"), text("ATTREX", "扩展属性"), text("KEYWORD", "档号"), text("ND", "年度"),
                               number("YS", "页数"), text("FW", "页数范围")});
        setting("总页数", "100");
        setting("案卷规则", "0");
        run("INSERT INTO D_FZZD3(DID,FENNAME,FCHNAME) VALUES(1,'BGQX','保管期限')");
        run("INSERT INTO D_PXZD3(DID,PXFS,FENNAME,FCHNAME) VALUES(1,0,'WJRQ','文件日期')");
        rollup("YS", "YS", "求和");
        // The three parts get DIDs 104, 105 and 106, since two settings and a roll-up took 101 to
        // 103. Kind 0 goes with a column name, kind 1 with literal text: fonds 001 and volume 5
        // give 001-5.
        codePart(0, "QZH", "全部");
        codePart(1, "-", "");
        codePart(0, "AJH", "全部");
        // Takes DID 1, the starting value of m_stored, so newVolumes() leaves this volume out.
        volume("4");
    }

    void setting(const QString& name, const QString& value)
    {
        // Deleting first lets a test override a default: setting 总页数 to 50 after SetUp leaves one
        // row with that name, not two. Rows under another BZ stay as they are.
        run("DELETE FROM W_PATHCONFIG WHERE PATHNAME=? AND BZ='3'", {name});
        run("INSERT INTO W_PATHCONFIG(DID,PATHNAME,PATHVALUE,BZ) VALUES(?,?,?,'3')", {++m_ids, name, value});
    }
    void rollup(const QString& source, const QString& target, const QString& kind)
    {
        run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ) VALUES(?,'D_FILE3',?,'D_VOL3',?,?)",
            {++m_ids, source, target, kind});
    }
    void codePart(int kind, const QString& xcfs, const QString& xchs)
    {
        run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(?,'D_VOL3',?,?,?)", {++m_ids, kind, xcfs, xchs});
    }
    // A stored live volume.
    void volume(const QString& ajh, const QString& nd = "2020", const QString& bmid = "001_1")
    {
        run("INSERT INTO D_VOL3(DID,PID,ATTR,STATUS,QZH,AJH,ND,BMID) VALUES(?,-1,1,0,'001',?,?,?)",
            {++m_vols, ajh, nd, bmid});
    }
    // A loose file; answers its DID.
    int file(int pages, const QVariant& bgqx = "永久", const QString& date = "2020-01-01", int attr = 1,
             const QVariant& nd = "2020", const QString& bmid = "001_1")
    {
        const int did = ++m_files;
        // PID -1 and STATUS 0 match the condition in form(), so a new file is selected there
        // whatever its attr.
        run("INSERT INTO D_FILE3(DID,PID,QZH,ND,BGQX,YS,TITLE,ATTR,STATUS,BMID,ATTREX,WJRQ) "
            "VALUES(?,-1,'001',?,?,?,?,?,0,?,'X',?)",
            {did, nd, bgqx, pages, QStringLiteral("文件%1").arg(did), attr, bmid, date});
        return did;
    }

    VolumeFormingOutcome form(const QString& flag = "1")
    {
        return FormVolumes(s(), {"3", "PID=-1 AND STATUS=0", flag});
    }

    // Rows of a table in DID order, the columns joined by "|".
    QStringList rows(const QString& table, const QString& columns, const QString& where = {})
    {
        Query q(db());
        const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                            + QStringLiteral(" ORDER BY DID");
        EXPECT_TRUE(q.open(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError());
        QStringList out;
        // The cells are counted by the commas in the list: "PID,HH,JH" gives three. An expression
        // with its own comma, such as COALESCE(HH,''), would count as two.
        const int n = int(columns.split(',').size());
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < n; ++i)
                cells << q.value(i).toString().trimmed();
            out << cells.join('|');
        }
        return out;
    }
    // The new volumes (above the stored ones) as AJH|YS|KEYWORD|ATTR|QZH.
    QStringList newVolumes() { return rows("D_VOL3", "AJH,YS,KEYWORD,ATTR,QZH,CREATOR", "DID>" + QString::number(m_stored)); }
    // The files as PID-volume's AJH|HH|JH, "loose" for a loose file.
    QStringList placement()
    {
        QStringList out;
        for (const QString& r : rows("D_FILE3", "PID,HH,JH")) {
            // split keeps empty cells, so c[1] and c[2] exist even where HH and JH are NULL.
            // "-1||" becomes "loose"; "2|1|3" becomes "5|1|3" if volume 2 has AJH 5.
            const QStringList c = r.split('|');
            out << (c[0] == "-1" ? QStringLiteral("loose")
                                 : text("SELECT AJH FROM D_VOL3 WHERE DID=?", {c[0].toInt()}) + "|" + c[1] + "|" + c[2]);
        }
        return out;
    }
    // Call it after adding volumes with volume() and before form(). With two more stored, m_stored
    // goes from 1 to 3 and newVolumes() starts at DID 4.
    void keepStored() { m_stored = m_vols; }

    // Inserts into the table fail from now on for rows whose column holds the value.
    void refuseInsert(const QString& table, const QString& column, const QString& value)
    {
        // The trigger and function names are fixed, so this can be used once per database. Column
        // and value become part of the SQL text, so the value must not contain a single quote.
        if (isPostgres()) {
            // RETURN NEW lets the other rows through; a BEFORE trigger returning NULL would drop
            // them without an error. After the exception a PostgreSQL transaction accepts nothing
            // more until it is rolled back, at least to a savepoint.
            run(QStringLiteral("CREATE FUNCTION pelor_refuse_value() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.%1 = '%2' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                               "END $$ LANGUAGE plpgsql").arg(column.toLower(), value));
            run(QStringLiteral("CREATE TRIGGER refuse_value BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                               "FUNCTION pelor_refuse_value()").arg(table));
        } else {
            // ABORT undoes the failing statement but leaves an SQLite transaction open, so earlier
            // inserts remain until the caller rolls back.
            run(QStringLiteral("CREATE TRIGGER refuse_value BEFORE INSERT ON %1 WHEN NEW.%2='%3' BEGIN "
                               "SELECT RAISE(ABORT,'refused'); END").arg(table, column, value));
        }
    }

    AppState state;
    // Shared by setting(), rollup() and codePart(), so a row added later has the higher DID,
    // whichever of them wrote it.
    int m_ids = 100;
    int m_vols = 0;
    int m_files = 0;
    int m_stored = 1;
};

}  // namespace pelor::test
