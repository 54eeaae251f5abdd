// SPDX-License-Identifier: GPL-3.0-or-later
#include "outer_reception_fixture.h"

#include "core/IniFile.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "efiles/store/StoreConnection.h"
#include "settings/StorageConfig.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace pelor::test {

// Prepares a complete reception of data from a medium: database settings, a running file server as
// the store, and a folder of sheets and files to read. SetUp ties these together by name and
// position, then creates the reception object last, when its settings are in place. A test writes
// a medium, gets the mandatory values from answerFor() and runs the reception. It then checks the
// database through receivedState(), the store through serverFiles() and the log through
// errorLog(). TearDown releases the reception and the store connections before the base removes
// the database.
void OuterReceptionDb::SetUp()
{
    ReceptionDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_oldTmp = qgetenv("TMPDIR");
    // The folder must exist before TMPDIR names it. Temporary files created from here on land
    // below the program folder; m_medium was created with the fixture and stays in the earlier
    // place.
    ASSERT_TRUE(QDir(testDb->programDir()).mkpath("tmp"));
    qputenv("TMPDIR", QDir(testDb->programDir()).filePath("tmp").toLocal8Bit());
    defineTables({"S_LOG", "S_HSZ", "S_MLS"});
    ASSERT_FALSE(HasFatalFailure());
    SchemaBuilder builder(s());
    ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILE3")) << qPrintable(db().lastError());
    ASSERT_TRUE(EnsureColumnWidth(s(), "S_FWQPZ", "PASSWD", 400));
    ASSERT_TRUE(EnsureReceptionSettingTables(s()));
    ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
    // The same folder appears as dbName "/disc" below and as the starting point of serverFiles(),
    // so the three must change together.
    ASSERT_TRUE(server.makeFolder("disc"));
    StorageConfig c;
    // The two S_TBLIMPORTOUTERDATASET rows below refer to the configuration by this name in
    // EFILEFTPNAME.
    c.name = "光盘库";
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = QString::number(server.port());
    // User and password must equal the pair the server member is constructed with in the header.
    c.user = "keeper";
    c.password = "pw";
    c.dbName = "/disc";
    ASSERT_EQ(AddStorageRow(s(), c), StorageWrite::Done);
    ASSERT_TRUE(WriteIniValue(programFile("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false));
    run("INSERT INTO S_TBLIMPORTOUTERDATASET(DID,EFILEFTPNAME,QZH,TBLNAMEARCHIVE) VALUES(1,'光盘库','001','D_VOL3')");
    run("INSERT INTO S_TBLIMPORTOUTERDATASET(DID,EFILEFTPNAME,QZH,TBLNAMEARCHIVE) VALUES(2,'光盘库','001','D_FILE8')");
    // Title and year of volumes, title and pages of files, from the second row.
    addCorrespondence(1, "D_VOL3", "001", "TITLE", 1, 2);
    // The last two numbers are column and first row. They fit the sheets of writeStandardMedium():
    // title in column 1, year or pages in column 2, headings in row 1.
    addCorrespondence(2, "D_VOL3", "001", "ND", 2, 2);
    addCorrespondence(3, "D_FILE3", "001", "TITLE", 1, 2);
    addCorrespondence(4, "D_FILE3", "001", "YS", 2, 2);
    addCorrespondence(5, "D_FILE8", "001", "TITLE", 1, 2);
    addCorrespondence(6, "D_FILE8", "001", "YS", 2, 2);
    // answerFor() supplies the values for these fields: 永久 for BGQX of volumes and 秘密 for MJ of
    // files.
    addMustInput(1, "D_VOL3", "001", "BGQX");
    addMustInput(2, "D_FILE3", "001", "MJ");
    addMustInput(3, "D_FILE8", "001", "MJ");
    // The log is appended to only where it exists.
    writeFile(programFile("SysError.Log"), "");
    prompter.clear();
    reception = std::make_unique<OuterDataReception>(s(), window);
}

void OuterReceptionDb::TearDown()
{
    // The reception was built on the session and the window, so it goes first, while both still
    // exist.
    reception.reset();
    CloseStoreConnections();
    // If TMPDIR was not set before, it comes back as an empty variable, which Qt treats like a
    // missing one.
    qputenv("TMPDIR", m_oldTmp);
    ReceptionDb::TearDown();
}

void OuterReceptionDb::writeSheet(const QString& path, const QList<QVariantList>& rows)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // JSON keeps text and numbers apart, so "2024" becomes a text cell and 2025 a number cell.
    QJsonArray data;
    for (const QVariantList& row : rows)
        data.append(QJsonArray::fromVariantList(row));
    QProcess p;
    // The arguments go to Python without a shell, so quotes and blanks in titles need no escaping.
    // After -c, sys.argv[1] is the path and sys.argv[2] the rows.
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, json, xlwt\n"
             "b = xlwt.Workbook(encoding='utf-8')\n"
             "s = b.add_sheet('目录')\n"
             "for r, row in enumerate(json.loads(sys.argv[2])):\n"
             "    for c, v in enumerate(row):\n"
             "        s.write(r, c, v)\n"
             "b.save(sys.argv[1])\n",
             path, QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))});
    // If Python does not start or takes over a minute, the first condition fails; if the script
    // fails, for example because xlwt is missing, its error text appears in the message.
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().constData();
}

void OuterReceptionDb::writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString OuterReceptionDb::errorLog() const
{
    QFile f(programFile("SysError.Log"));
    // A log that cannot be opened gives the same empty string as a log without entries.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void OuterReceptionDb::writeStandardMedium()
{
    // The apostrophe in the first title exercises quoting, and the two years differ in cell type
    // on purpose of content: one is text, the other a number.
    writeSheet(medium("案卷目录.xls"), {{"题名", "年度"}, {"第一卷's 题名", "2024"}, {"第二卷", 2025}});
    writeSheet(medium("第1卷/卷内目录.xls"), {{"题名", "页数"}, {"文一", 3}, {"文二", 5}, {"文三", 7}});
    // Each file has its own bytes, so a mix-up shows in the stored content. Number 2 has no file,
    // and number 3 has two with different extensions.
    writeFile(medium("第1卷/1.pdf"), "one");
    writeFile(medium("第1卷/3.pdf"), "three-pdf");
    writeFile(medium("第1卷/3.tif"), "three-tif");
    writeFile(medium("第1卷/卷内目录.doc"), "not stored");
    writeSheet(medium("第2卷/卷内目录.xls"), {{"题名", "页数"}, {"文四", 9}});
    writeFile(medium("第2卷/1.pdf"), "four");
}

MustInputAnswer OuterReceptionDb::answerFor(const QString& target, int type, int firstVolume)
{
    MustInputEntry entry(s(), target, type, "001");
    // Load comes before Confirm, which answers an optional. EXPECT is used because ASSERT cannot
    // return from a function with a result; value_or then avoids reading an empty optional.
    entry.Load();
    const auto answer = entry.Confirm({"永久"}, {"秘密"}, firstVolume);
    EXPECT_TRUE(answer);
    return answer.value_or(MustInputAnswer{});
}

QStringList OuterReceptionDb::receivedState()
{
    QStringList out;
    Query v(db());
    EXPECT_TRUE(v.open("SELECT DID, TITLE, ND, BGQX, PID, ATTR, ATTREX, QZH, STATUS FROM D_VOL3 ORDER BY DID"));
    // The volumes are read to the end before the files of the first one are queried.
    QList<QPair<int, QString>> volumes;
    for (; !v.eof(); v.next())
        volumes << qMakePair(v.integer("DID"), QStringLiteral("卷 %1|%2|%3|%4|%5|%6|%7|%8")
                                                   .arg(v.text("TITLE").trimmed(), v.text("ND").trimmed(),
                                                        v.text("BGQX").trimmed(), v.text("PID"), v.text("ATTR"),
                                                        v.text("ATTREX"), v.text("QZH").trimmed(), v.text("STATUS")));
    for (const auto& [did, line] : volumes) {
        out << line;
        Query f(db());
        // Files are found through their volume, so a file whose PID matches no volume does not
        // appear in the result.
        EXPECT_TRUE(f.open("SELECT DID, TITLE, YS, MJ, ATTACHED, ATTR, ATTREX, QZH FROM D_FILE3 WHERE PID=? ORDER BY DID",
                           {did}));
        for (; !f.eof(); f.next()) {
            QStringList stored;
            Query e(db());
            EXPECT_TRUE(e.open("SELECT TITLE, EXT FROM E_FILE3 WHERE PID=? ORDER BY DID", {f.integer("DID")}));
            for (; !e.eof(); e.next())
                stored << e.text("TITLE").trimmed() + "." + e.text("EXT").trimmed();
            // The arguments are all strings, so arg() fills the places in one pass and a "%1"
            // inside a title stays as it is. A file with two stored parts ends in "3.pdf,3.tif".
            out << QStringLiteral("  件 %1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(f.text("TITLE").trimmed(), f.text("YS"), f.text("MJ").trimmed(), QString::number(f.integer("ATTACHED")),
                            f.text("ATTR"), f.text("ATTREX"), f.text("QZH").trimmed(), stored.join(","));
        }
    }
    return out;
}

QStringList OuterReceptionDb::serverFiles() const
{
    QStringList out;
    // Reads the server's folder directly on disk, so the check does not depend on the transfer
    // code.
    QDirIterator it(QDir(server.root()).filePath("disc"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // QDirIterator promises no order; sorting makes lists comparable between runs.
    out.sort();
    return out;
}

}  // namespace pelor::test
