// SPDX-License-Identifier: GPL-3.0-or-later
// Purging a recycled volume from the recycle bin takes its files, their index rows and their
// stored files on the file server with it; another volume's stay.
#include "admin/recycle/RecycleActions.h"
#include "attach_fixture.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreEFile.h"
#include "support/FtpTestServer.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Combines the attachment database with a running FTP server, so a purge can be checked in the
// tables and in the server's folder alike. SetUp describes the server as a storage configuration,
// stored uploads files through it, and onServer looks for them afterwards.
class RecyclePurge : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok());
        // The folder must exist before the first upload, because the configuration below names it
        // as its root.
        ASSERT_TRUE(server.makeFolder("arch"));
        StorageConfig c;
        c.name = "ftp";
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        // Taken from the running server, so it cannot be written down as a constant.
        c.port = QString::number(server.port());
        c.user = "keeper";
        c.password = "p;w";
        c.dbName = "/arch";
        config = addConfig(c);
        setEncryption(0);
        // The purge finds the files of a volume through PID, a column this D_FILE3 does not have
        // yet.
        for (const char* column : {"PID INTEGER", "DELTOR VARCHAR(38)"})
            run(QStringLiteral("ALTER TABLE D_FILE3 ADD ") + column);
        SchemaBuilder builder(s());
        // The builder collects definitions until the table is made, so it is emptied before the
        // four columns are added.
        builder.ClearFieldDefs();
        for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                                 {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
                                                 {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                                 {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}})
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable("D_VOL3", "D_VOL3", 1, 1, "F_D_VOL3", "DID"))
            << qPrintable(db().lastError());
    }
    // Uploads one file and returns its name and its folder as StoreEFile chose them; both go into
    // the index row later. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::pair<QString, QString> stored(const QString& name)
    {
        writeFile(programPath(name), Patterned(300, 3));
        UploadRun run;
        QString n, l;
        EXPECT_TRUE(StoreEFile(s(), run, n, l, config, programPath(name), "3", "7", nullptr));
        run.end();
        return {n, l};
    }
    // Looks directly into the server's folder on disk. The stored folder uses backslashes:
    // {"a.pdf", "x\y"} is looked for as arch/x/y/a.pdf.
    bool onServer(const std::pair<QString, QString>& f) const
    {
        return QFileInfo::exists(
            QDir(server.root()).filePath("arch/" + QString(f.second).replace('\\', '/') + "/" + f.first));
    }
    // User and password must equal those SetUp writes into the configuration, or the uploads are
    // refused.
    FtpTestServer server{"keeper", "p;w", "gbk"};
    TFWQPZ config;
};

}  // namespace

TEST_P(RecyclePurge, AVolumeGoesWithItsFilesTheirIndexRowsAndStoredFiles)
{
    const auto a = stored("a.pdf");
    const auto b = stored("b.pdf");
    const auto other = stored("other.pdf");
    run("INSERT INTO D_VOL3 (DID, PID, TITLE, STATUS) VALUES (5, 0, '卷', 1), (6, 0, '另卷', 1)");
    // Files 7 and 8 belong to the purged volume 5, file 9 to volume 6. Volume 6 is deleted as
    // well, so being deleted must not be enough to be purged.
    run("INSERT INTO D_FILE3 (DID, PID, TITLE, STATUS) VALUES (7, 5, '件', 1), (8, 5, '件', 1), (9, 6, '件', 1)");
    indexRow(1, 7, "ftp", "", "", a.first, a.second);
    indexRow(2, 8, "ftp", "", "", b.first, b.second);
    indexRow(3, 9, "ftp", "", "", other.first, other.second);
    run("INSERT INTO S_HSZ (DID, LB, LIBCODE, SRCID, SRCTENNAME, DELTOR) VALUES (1, '删除', 3, 5, 'D_VOL3', 'ROOT')");
    // Called without the form and its question. The argument is the number of the bin row, not
    // that of the volume.
    ASSERT_TRUE(PurgeBinRow(s(), 1));
    EXPECT_FALSE(onServer(a));
    EXPECT_FALSE(onServer(b));
    EXPECT_TRUE(onServer(other));
    EXPECT_EQ(count("D_VOL3"), 1);
    EXPECT_EQ(count("D_FILE3"), 1);
    EXPECT_EQ(count("E_FILE3"), 1);
    // The index row of the other volume is not just present but still live; its status was not
    // touched in passing.
    EXPECT_EQ(count("E_FILE3", "PID=9 AND STATUS=0"), 1);
    EXPECT_EQ(count("S_HSZ"), 0);
    // A bin row that is gone purges nothing more.
    EXPECT_FALSE(PurgeBinRow(s(), 1));
}

PELOR_BOTH_BACKENDS(RecyclePurge);
