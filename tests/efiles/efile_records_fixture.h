// SPDX-License-Identifier: GPL-3.0-or-later
// A main database with archive type 3 as the record file list, the viewer and the downloads
// read it: D_VOL3 and D_FILE3 with KEYWORD, JNSXH and ATTACHED, the index table E_FILE3, the
// storage configurations, the rights tables and a logged-in clerk; a private work folder; and
// pyftpdlib as the file server the files are stored on.
#pragma once

#include "core/IniFile.h"
#include "core/rights_fixture.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "efiles/store/StoreEFile.h"
#include "support/FtpTestServer.h"

#include <QDir>
#include <QFile>

namespace pelor::test {

class EFileRecordsDb : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_oldTmp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(testDb->programDir()).mkpath("tmp"));
        qputenv("TMPDIR", QDir(testDb->programDir()).filePath("tmp").toLocal8Bit());
        defineTables({"S_FWQPZ", "S_DALX", "W_WJKGL", "S_MROPER", "S_GZOPER", "S_DAOPER", "S_TMPRIGHT", "S_PATHCONFIG", "S_TBLCODE", "S_ZDDYFZB", "S_DAWJKZDDY"});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(EnsureColumnWidth(s(), "S_FWQPZ", "PASSWD", 400));
        run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(1,1,0,0,1,3,'文书档案',0)");
        for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3"})
            defineCatalogedTable(t, {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                     {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
                                     {"TITLE", "题名", 1, 254, 1, 0, 0, 0, 0},
                                     {"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
                                     {"JNSXH", "卷内顺序号", 1, 4, 0, 0, 0, 0, 0},
                                     {"ATTACHED", "原文标志", 3, 0, 0, 0, 1, 21, 0},
                                     {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0},
                                     {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
                                     {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
                                     {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}});
        if (HasFatalFailure())
            return;
        SchemaBuilder indexBuilder(s());
        ASSERT_TRUE(CreateEFileIndexTable(indexBuilder, "E_FILE3")) << qPrintable(db().lastError());
        addDepartmentChain();
        addUser(10, 12, "clerk");
        logIn(10);
        // Every right granted by the archive type's default unless a test says otherwise.
        run("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(1,3,2,'11111')");
    }
    void TearDown() override
    {
        CloseStoreConnections();
        m_session.reset();
        qputenv("TMPDIR", m_oldTmp);
        RightsDb::TearDown();
    }

    QString programPath(const QString& name) const { return QDir(testDb->programDir()).filePath(name); }
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setEncryption(int on)
    {
        ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, on, false));
    }
    // The file server configuration "ftp" over the test server's folder /arch.
    const TFWQPZ& ftpConfig()
    {
        if (m_config.name.isEmpty()) {
            EXPECT_TRUE(server.ok()) << "pyftpdlib did not start";
            EXPECT_TRUE(server.makeFolder("arch"));
            StorageConfig c;
            c.name = "ftp";
            c.ccfs = kStorageFileServer;
            c.server = "127.0.0.1";
            c.port = QString::number(server.port());
            c.user = "keeper";
            c.password = "pw";
            c.dbName = "/arch";
            EXPECT_EQ(AddStorageRow(s(), c), StorageWrite::Done);
            EXPECT_TRUE(ReadStorageConfig(s(), c.name, m_config));
        }
        return m_config;
    }
    // Stores bytes as a file of record pid and writes its index row (TITLE, EXT, STATUS).
    void storeFile(int did, int pid, const QString& title, const QString& ext, const QByteArray& bytes, int status = 0)
    {
        const QString local = programPath("up/" + QString::number(did) + "." + ext);
        writeFile(local, bytes);
        QString name, location;
        UploadRun upload;
        ASSERT_TRUE(StoreEFile(s(), upload, name, location, ftpConfig(), local, "3", QString::number(pid), nullptr));
        upload.end();
        run("INSERT INTO E_FILE3 (DID, PID, PZM, EFILENAME, PATHNAME, EXT, TITLE, STATUS, ATTR, ATTREX) "
            "VALUES (?, ?, 'ftp', ?, ?, ?, ?, ?, 0, 0)",
            {did, pid, name, location, ext, title, status});
        QFile::remove(local);
    }

    FtpTestServer server{"keeper", "pw", "gbk"};

private:
    TFWQPZ m_config;
    QByteArray m_oldTmp;
};

}  // namespace pelor::test
