// SPDX-License-Identifier: GPL-3.0-or-later
// A main database with what the store reads (the storage configurations, an archive type 3
// "文书档案" with its file table D_FILE3 and index table E_FILE3), a private work folder for
// the test, and helpers for files and index rows.
#pragma once

#include "core/ConnString.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <memory>

namespace pelor::test {

// Gives a test its database, session and work folder, plus byte patterns and hashes to compare
// stored files with. SetUp runs the base set-up first, points TMPDIR into the program folder,
// opens a Session and builds the tables through it; the helpers then work on that same session and
// database. A test adds a storage configuration, lets the code under test run, and reads rows or
// files back. TearDown undoes this in an order that closes store connections before the databases
// go.
inline QByteArray Patterned(qint64 n, int seed = 1)
{
    QByteArray b(n, '\0');
    // With seed 1 the bytes begin 7, 38, 69. The term i / 4093 shifts the values by one after 4093
    // bytes, so the 256-byte cycle does not simply repeat and a block that was swapped or written
    // twice changes the content.
    for (qint64 i = 0; i < n; ++i)
        b[i] = char((i * 31 + seed * 7 + i / 4093) & 0xff);
    return b;
}

// A file that cannot be opened gives the same empty array as an empty file, so compare with
// content that is not empty.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hashes straight from the open file without loading it whole. A failure gives an empty array,
// while an empty file still gives a 32-byte digest, so the two can be told apart.
inline QByteArray Sha256Of(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return h.result();
}

// Derived fixtures call this SetUp first and then test IsSkipped and HasFatalFailure themselves,
// because s() dereferences sess, which stays null when the set-up stops early.
class StoreDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function alone, so it
        // has to be asked for here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The work folder of this test alone (tests run side by side as one user).
        m_oldTmp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(testDb->programDir()).mkpath("tmp"));
        qputenv("TMPDIR", QDir(testDb->programDir()).filePath("tmp").toLocal8Bit());
        sess = std::make_unique<Session>(session());
        SchemaBuilder builder(*sess);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        for (const char* t : {"S_FWQPZ", "S_DALX", "W_WJKGL"})
            ASSERT_TRUE(DefineTable(builder, QLatin1String(t))) << t;
        ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,1,3,'文书档案',0)");
        builder.ClearFieldDefs();
        for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                                 {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                                 {"ND", "年度", 1, 4, 0, 0, 0, 0, 0},
                                                 {"BH", "编号", 1, 64, 0, 0, 0, 0, 0},
                                                 {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}})
            builder.AddFieldDef(f);
        ASSERT_TRUE(builder.CreateCatalogedTable("D_FILE3", "D_FILE3", 1, 1, "F_D_FILE3", "DID"))
            << qPrintable(db().lastError());
        // A separate builder, so the field list collected for D_FILE3 plays no part in the index
        // table.
        SchemaBuilder indexBuilder(*sess);
        ASSERT_TRUE(CreateEFileIndexTable(indexBuilder, "E_FILE3")) << qPrintable(db().lastError());
    }
    void TearDown() override
    {
        // Store connections may point at storeDb, so they close before it is released; the session
        // goes before the base class takes down the main database.
        CloseStoreConnections();
        sess.reset();
        storeDb.reset();
        qputenv("TMPDIR", m_oldTmp);
        DbTest::TearDown();
    }

    Session& s() { return *sess; }
    // A NULL and an empty string both come back as an empty string. A failed query is told apart
    // by ok and reported with its statement.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        bool ok = false;
        const QString v = db().scalar(sql, binds, &ok).toString().trimmed();
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
        return v;
    }
    QString programPath(const QString& name) const { return QDir(testDb->programDir()).filePath(name); }
    QString workDir() const { return QDir(testDb->programDir()).filePath("tmp"); }

    // The assertions end this helper and not the calling test. The file closes as f goes out of
    // scope, so its bytes are written out when the helper returns.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // [UPLOAD_EFILE_ENCRYPT] ENCRYPT of 设置.ini.
    void setEncryption(int on)
    {
        ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, on, false));
    }
    // Adds a configuration and reads it back as the store routines hold it.
    TFWQPZ addConfig(const StorageConfig& c)
    {
        // These are EXPECT and not ASSERT because ASSERT needs a function returning void; after a
        // failure the caller still gets a TFWQPZ.
        EXPECT_EQ(AddStorageRow(s(), c), StorageWrite::Done);
        TFWQPZ out;
        EXPECT_TRUE(ReadStorageConfig(s(), c.name, out));
        return out;
    }
    // Builds the configuration in memory. It reaches S_FWQPZ when it is passed to addConfig.
    StorageConfig sqliteStore(const QString& name, const QString& file) const
    {
        StorageConfig c;
        c.name = name;
        c.dbType = kStoreSqlite;
        c.dbName = file;
        return c;
    }
    // A fresh database on the test PostgreSQL server as a KingBase store (null without one).
    std::optional<StorageConfig> postgresStore(const QString& name)
    {
        if (!PostgresAvailable())
            return std::nullopt;
        // The database is made once per test, so a second call gives another configuration on the
        // same one.
        if (!storeDb)
            storeDb = std::make_unique<TestDatabase>(Backend::Postgres);
        if (!storeDb->ok())
            return std::nullopt;
        StorageConfig c;
        c.name = name;
        c.dbType = kStoreKingBase;
        c.server = qEnvironmentVariable("PELOR_PG_HOST");
        c.port = qEnvironmentVariable("PELOR_PG_PORT");
        c.user = qEnvironmentVariable("PELOR_PG_USER");
        c.dbName = ConnValue(ParseConnString(storeDb->connString()), "DATABASE");
        return c;
    }
    void indexRow(int did, int pid, const QString& pzm, const QString& efileDb, const QString& efileId,
                  const QString& efileName, const QString& pathName, const QString& ext = "pdf")
    {
        // An empty efileId is bound as NULL. Other text goes through toInt, so "12" is stored as
        // 12 and text that is no number as 0.
        run("INSERT INTO E_FILE3 (DID, PID, PZM, EFILEDB, EFILEID, EFILENAME, PATHNAME, EXT, TITLE, STATUS, ATTR, "
            "ATTREX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 't', 0, 0, 0)",
            {did, pid, pzm, efileDb, efileId.isEmpty() ? QVariant() : QVariant(efileId.toInt()), efileName, pathName,
             ext});
    }
    // Files (not folders) of the work folder whose names begin with prefix.
    QStringList workFiles(const QString& prefix) const
    {
        QStringList out;
        // A std::function, because the lambda calls itself by name to go down into subfolders,
        // hidden ones included.
        std::function<void(const QDir&)> walk = [&](const QDir& d) {
            for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (f.isDir())
                    walk(QDir(f.filePath()));
                else if (f.fileName().startsWith(prefix))
                    out << f.fileName();
            }
        };
        walk(QDir(workDir()));
        return out;
    }

    std::unique_ptr<Session> sess;
    std::unique_ptr<TestDatabase> storeDb;

private:
    QByteArray m_oldTmp;
};

}  // namespace pelor::test
