// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_fixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "dataexchange/conversion/ConversionRows.h"
#include "platform/exchange/ExchangeFile.h"

namespace pelor::test {

// Builds the archive that the import tests write into, makes sources for them to read, and runs
// the import between the two. SetUp creates the archive type's tables and then defines each
// catalogued table through FieldDefGrid, as makeTable shows. A test then calls openTarget and
// makeSource, takes options(), changes what it needs and passes them to importRows. The remaining
// helpers alter the catalogue, code rules or volumes beforehand, or read the log afterwards.
// Target, source and node are shared members, so the opening calls must come first.
void ImportDb::SetUp()
{
    odbc = std::make_unique<OdbcFiles>();
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_LOG", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP",
                  "S_ZDDYFZB", "S_SHJZHHDY", "S_ZZZDSZ", "W_WJKGL"});
    // A fatal failure inside a helper ends only that helper, so it is asked for again after each
    // group of them.
    if (HasFatalFailure())
        return;
    // Leaves archive type 3, inserted below, as the sole row of S_DALX.
    run("DELETE FROM S_DALX");
    addFonds(1, "001", "一号全宗");
    addFonds(2, "002", "二号全宗");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书',0,1,0,0,0)");
    ASSERT_TRUE(CreateArchiveTypeTables(s(), QStringLiteral("3"), QStringLiteral("文书")));
    makeTable(QString::fromLatin1(kVolumes), QStringLiteral("VolumeTemplate"), true);
    makeTable(QString::fromLatin1(kFiles), QStringLiteral("FileTemplate"), true);
    makeTable(QStringLiteral("W_QT7"), QStringLiteral("FileLibraryTemplate"), false);
    if (HasFatalFailure())
        return;
    addGroup(20, 0, "001", 5, "档案室");
    addUser(1, 20, "ROOT");
    addUser(2, 20, "u1");
    // Logs in u1, the second user added, not ROOT.
    logIn(2);
    // Drops messages collected while the tables were made, so a test sees only those of its own
    // steps.
    prompter.clear();
}

// The grid holds a pointer to db(), so it has to go before the base class tears down. GoogleTest
// calls this after a failed SetUp too; resetting an empty pointer does nothing.
void ImportDb::TearDown()
{
    target.reset();
    source.reset();
    RightsDb::TearDown();
}

void ImportDb::makeTable(const QString& table, const QString& tpl, bool hasVol)
{
    FieldDefGrid g(s());
    g.Connection = &db();
    g.TableName = table;
    g.ManagementMode = 0;
    g.HasProject = false;
    g.HasVolume = hasVol;
    g.HasClassTable = false;
    // Set before LoadDefinition, so the template is at hand when the grid meets a table without a
    // definition. The name is captured by value.
    g.OnNewTable = [tpl](FieldDefGrid& grid) { grid.ApplyTemplate(tpl); };
    g.ClearRows();
    g.LoadDefinition();
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(table) << ": " << qPrintable(prompter.texts().join(" | "));
    SchemaBuilder builder(s());
    // The definition table is named F_ plus the table, for example F_D_FILE3; addField and
    // markField rely on that pattern.
    ASSERT_TRUE(builder.RegisterCatalogTable(table, table, 0, 0, QStringLiteral("F_") + table));
}

void ImportDb::openTarget(const QString& table)
{
    target = std::make_unique<ArchiveGrid>(s());
    target->SetCon(&db());
    target->Auser = QStringLiteral("u1");
    ASSERT_TRUE(target->SetTbname(table)) << qPrintable(table);
    // True for no row, so the grid loads with its columns but empty.
    target->Awhere = QStringLiteral("1=0");
    ASSERT_TRUE(target->LoadData()) << qPrintable(prompter.texts().join(" | "));
    // options() copies node, so this keeps the import aimed at the grid's table. Without
    // openTarget it still names D_FILE3.
    node.TableName = table;
}

void ImportDb::makeSource(SourceKind kind, const QList<SourceRow>& rows)
{
    source = std::make_unique<ConversionSource>(s());
    // The data source names are searched by position further down, so the list has to be filled
    // first.
    source->listDataSources();
    QString file;
    if (kind == SourceKind::Odbc) {
        file = odbc->liteFile;
        Database lite;
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        t.databaseName = file;
        ASSERT_TRUE(lite.open(t));
        // The ODBC file is the same for every call in a test, and a second makeSource would
        // otherwise fail on the existing table.
        ASSERT_TRUE(lite.exec(QStringLiteral("DROP TABLE IF EXISTS src")));
        ASSERT_TRUE(lite.exec(QStringLiteral("CREATE TABLE src (TM varchar(50), ND varchar(10), AJH varchar(8))")));
        for (const SourceRow& r : rows)
            ASSERT_TRUE(lite.exec(QStringLiteral("INSERT INTO src VALUES (?,?,?)"), {r.tm, r.nd, r.ajh}));
        ASSERT_TRUE(source->chooseDataSource(int(source->dataSourceNames().indexOf(QStringLiteral("srclite")))).ok());
    } else {
        file = m_files.filePath(QStringLiteral("src.dbf"));
        auto w = CreateExchangeWriter(ExchangeFormat::Dbase, file);
        ASSERT_TRUE(w);
        // The widths 50, 10 and 8 match the SQLite table above, so both kinds of source offer the
        // same columns.
        ASSERT_TRUE(w->createTable(QStringLiteral("src"), {{QStringLiteral("TM"), ExchangeType::Text, 50},
                                                            {QStringLiteral("ND"), ExchangeType::Text, 10},
                                                            {QStringLiteral("AJH"), ExchangeType::Text, 8}}));
        for (const SourceRow& r : rows)
            ASSERT_TRUE(w->appendRow({r.tm, r.nd, r.ajh})) << qPrintable(w->error());
        // The writer is closed before the file is chosen, so that the source reads a finished
        // file.
        ASSERT_TRUE(w->close()) << qPrintable(w->error());
        ASSERT_TRUE(source->chooseDataSource(int(source->dataSourceNames().indexOf(QStringLiteral("dBASE Files")))).ok());
    }
    const SourceOutcome chosen = source->chooseFile(file);
    ASSERT_TRUE(chosen.ok()) << qPrintable(chosen.message + source->lastError());
    // Both branches name their table src, which lets the opening steps be shared.
    const SourceOutcome opened = source->openTable(QStringLiteral("src"));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.message);
}

ImportOptions ImportDb::options(ImportKind kind) const
{
    ImportOptions o;
    o.kind = kind;
    o.target = node;
    o.pairs = {{QStringLiteral("TM"), QStringLiteral("题名")},
               {QStringLiteral("ND"), QStringLiteral("年度")},
               {QStringLiteral("AJH"), QStringLiteral("案卷号")}};
    o.range = 1;
    o.fonds = QStringLiteral("001");
    o.stamp = true;
    o.creator = QStringLiteral("u1");
    o.bmid = QStringLiteral("0101");
    o.qzh = QStringLiteral("001");
    return o;
}

// A null selected imports every row, while an empty vector is passed on as a list with no
// positions. The positions are copied, so the caller's vector is left as it was. Source and target
// are dereferenced unchecked: makeSource and openTarget must have succeeded.
ImportOutcome ImportDb::importRows(const ImportOptions& o, const std::vector<int>* selected)
{
    auto positions = selected ? std::make_unique<std::vector<int>>(*selected) : nullptr;
    QueryRows rows(*source->source(), source->selectStatement(), std::move(positions));
    return RunConversionImport(s(), *target, rows, progress, o);
}

void ImportDb::addField(const QString& table, const QString& field, const QString& chName, int length)
{
    run(QStringLiteral("ALTER TABLE %1 ADD %2 varchar(%3)").arg(table, field).arg(length));
    const int did = text(QStringLiteral("SELECT MAX(DID) FROM F_%1").arg(table)).toInt() + 1;
    // NOTNULL is a keyword in SQLite and PostgreSQL, hence the quotes around the column name.
    run(QStringLiteral("INSERT INTO F_%1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,\"NOTNULL\",NOTDUP,NOTINWEB,FCATTR,FMATTR) "
                       "VALUES(?,?,?,1,?,0,0,0,0,0)")
            .arg(table),
        {did, field, chName, length});
}

// Changes nothing, and reports nothing, when the field is not in the catalogue.
void ImportDb::markField(const QString& table, const QString& field, int notNull, int notDup)
{
    run(QStringLiteral("UPDATE F_%1 SET \"NOTNULL\"=?, NOTDUP=? WHERE FIELDNAME=?").arg(table), {notNull, notDup, field});
}

void ImportDb::codeRule(const QString& table, const QStringList& parts)
{
    // Numbering goes on from the row count, which gives free numbers as long as the rows are
    // numbered from 1 without gaps.
    int did = text(QStringLiteral("SELECT COUNT(*) FROM D_DHGZ3")).toInt();
    for (const QString& part : parts) {
        // Splits at the bar only, so commas stay in the second part. "ND|COPY,3,2" stores XCFSSX
        // 0, XCFS ND and XCHS "COPY,3,2"; "-" has one part and stores XCFSSX 1, XCFS "-" and a
        // null XCHS.
        const QStringList p = part.split(QLatin1Char('|'));
        const bool literal = p.size() == 1;
        run(QStringLiteral("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(?,?,?,?,?)"),
            {++did, table, literal ? 1 : 0, p[0], literal ? QString() : p[1]});
    }
}

void ImportDb::addVolume(int did, const QString& qzh, int attr, const QString& ajh, int status)
{
    // The values follow the column order, with status before attr, unlike the parameters, where
    // status comes last.
    run(QStringLiteral("INSERT INTO D_VOL3(DID,PID,QZH,STATUS,ATTR,ATTREX,AJH) VALUES(?,-1,?,?,?,0,?)"),
        {did, qzh, status, attr, ajh});
}

QStringList ImportDb::logTitles()
{
    QStringList out;
    Query q(db());
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // gives back a value.
    EXPECT_TRUE(q.open(QStringLiteral("SELECT TITLE FROM S_LOG ORDER BY DID")));
    // An opened Query already stands on its first row, so the loop tests eof() first and calls
    // next() after reading.
    for (; !q.eof(); q.next())
        out << q.text(QStringLiteral("TITLE"));
    return out;
}

}  // namespace pelor::test
