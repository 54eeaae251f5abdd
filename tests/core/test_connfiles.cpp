// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ConnFiles.h"
#include "core/ConnString.h"
#include "core/Scramble.h"
#include "core/TDM_Conn.h"
#include "core/Text.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

const QString kOracleHead =
    QStringLiteral("Provider=OraOLEDB.Oracle.1;Extended Properties=\"PLSQLRSet=1\";");

class ConnFiles : public ::testing::Test {
protected:
    QString home() const { return dir.path(); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(home()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void scrambling(const char* value) const
    {
        write(QStringLiteral("设置.ini"),
              QByteArray("[数据库密码加密]\r\n数据库密码加密=") + value + "\r\n");
    }
    QByteArray defaultKey() const { return DefaultScrambleKeys().key; }
    QByteArray scrambled(const QString& plain, const QByteArray& key) const
    {
        return EncodeText(plain.toUtf8(), key).toLatin1();
    }
    // Six lines, the password on the sixth, as the Oracle installations keep it.
    void dbset(const QByteArray& passwordLine, const QByteArray& extra = {}) const
    {
        write(QStringLiteral("dbset.ini"),
              "[DB]\r\nSERVER=orcl\r\nUSER=scott\r\n\r\nNOTE=x\r\n" + passwordLine + "\r\n" + extra);
    }
    // Runs the encoder tool on the program folder; its exit code, -1 when it crashed.
    int tool(const QStringList& args, const QByteArray& input, QByteArray* out = nullptr) const
    {
        QProcess p;
        p.start(QStringLiteral(PELOR_SCRAMBLE_TOOL), QStringList{QStringLiteral("--home"), home()} + args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished());
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    ConnFileResult compose() { return ComposeConnString(home(), prompter); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(ConnFiles, PlainFile)
{
    for (const QByteArray& text : {QByteArray("Provider=SQLite;Data Source=archive.db\r\n"),
                                   QByteArray("Provider=SQLite;Data Source=archive.db"),
                                   QByteArray("Provider=SQLite;Data Source=archive.db\n\n")}) {
        write(QStringLiteral("PelorDbConf.ini"), text);
        const auto r = compose();
        ASSERT_TRUE(r.ok) << qPrintable(r.problem);
        EXPECT_EQ(r.kind, DbKind::Sqlite);
        EXPECT_EQ(r.connString, QStringLiteral("Provider=SQLite;Data Source=archive.db"));
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ConnFiles, ScramblingSwitch)
{
    struct Case { const char* settings; bool on; } cases[] = {
        {"[数据库密码加密]\n数据库密码加密=有效\n", true},
        {"[数据库密码加密]\n  数据库密码加密 =  有效 \n", true},
        {"[数据库密码加密]\n数据库密码加密=无效\n", false},
        {"[数据库密码加密]\n数据库密码加密=有效1\n", false},
        {"[其他]\n数据库密码加密=有效\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("设置.ini"), c.settings);
        EXPECT_EQ(ConnFilesScrambled(home()), c.on) << c.settings;
    }
    QFile::remove(QDir(home()).filePath(QStringLiteral("设置.ini")));
    EXPECT_FALSE(ConnFilesScrambled(home()));
}

TEST_F(ConnFiles, ScrambledFileWithOrWithoutFinalBreak)
{
    scrambling("有效");
    const QString plain = QStringLiteral("Provider=SQLite;Data Source=档案.db");
    for (const QByteArray& tail : {QByteArray("\r\n"), QByteArray(), QByteArray("\n")}) {
        write(QStringLiteral("PelorDbConf.ini"), scrambled(plain, defaultKey()) + tail);
        const auto r = compose();
        ASSERT_TRUE(r.ok) << qPrintable(r.problem);
        EXPECT_EQ(r.connString, plain);  // nothing of the text is lost
        EXPECT_EQ(r.kind, DbKind::Sqlite);
    }
    // The plain text of a scrambled file may carry its own line break.
    write(QStringLiteral("PelorDbConf.ini"), scrambled(plain + QStringLiteral("\r\n"), defaultKey()));
    EXPECT_EQ(compose().connString, plain);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ConnFiles, KeyFileReplacesTheDefaults)
{
    scrambling("有效");
    const ScrambleKeys keys{QByteArrayLiteral("90817264"), QByteArrayLiteral("abcdefghijklmnopq")};
    ASSERT_NE(char(keys.key[0] ^ keys.key[1] ^ keys.key[2] ^ keys.key[3] ^ keys.key[4]
                   ^ keys.key[5] ^ keys.key[6] ^ keys.key[7]),
              char(defaultKey()[0] ^ defaultKey()[1] ^ defaultKey()[2] ^ defaultKey()[3]
                   ^ defaultKey()[4] ^ defaultKey()[5] ^ defaultKey()[6] ^ defaultKey()[7]));
    ASSERT_TRUE(SaveScrambleKeys(home(), keys));
    const QString plain = QStringLiteral("Provider=SQLite;Data Source=archive.db");
    write(QStringLiteral("PelorDbConf.ini"), scrambled(plain, keys.key) + "\r\n");
    auto r = compose();
    ASSERT_TRUE(r.ok) << qPrintable(r.problem);
    EXPECT_EQ(r.connString, plain);

    // A file scrambled with the defaults no longer reads.
    write(QStringLiteral("PelorDbConf.ini"), scrambled(plain, defaultKey()) + "\r\n");
    r = compose();
    EXPECT_FALSE(r.ok);

    // A key file that is there but incomplete is not silently replaced by the defaults.
    write(QStringLiteral("pelor.key"), "[Scramble]\nKey=31415926\n");
    r = compose();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.problem.contains(QStringLiteral("pelor.key")));
}

TEST_F(ConnFiles, FailuresTellWhyWithoutAPassword)
{
    auto r = compose();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.problem.contains(QStringLiteral("PelorDbConf.ini")));

    write(QStringLiteral("PelorDbConf.ini"),
          "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Jet OLEDB:Database Password=s3cret\r\n");
    r = compose();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.problem.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(prompter.shown().isEmpty());

    // An odd scrambled text: its own message, then no string.
    scrambling("有效");
    write(QStringLiteral("PelorDbConf.ini"), scrambled(QStringLiteral("Provider=SQLite;Data Source=a"),
                                                       defaultKey()) + "7\r\n");
    r = compose();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("密文错误！")});
    EXPECT_TRUE(r.connString.isEmpty());

    // Plain text where a scrambled one is expected.
    prompter.clear();
    write(QStringLiteral("PelorDbConf.ini"), "Provider=SQLite;Data Source=archive.db\r\n");
    EXPECT_FALSE(compose().ok);
}

TEST_F(ConnFiles, OraclePlainPasswordLine)
{
    write(QStringLiteral("PelorDbConf.ini"), "Provider=MSDAORA.1;Data Source=orcl;User ID=scott\r\n");
    dbset("PASSWORD=tiger");
    const auto r = compose();
    ASSERT_TRUE(r.ok) << qPrintable(r.problem);
    EXPECT_EQ(r.kind, DbKind::Oracle);
    EXPECT_EQ(r.connString, kOracleHead + QStringLiteral("Data Source=orcl;User ID=scott;PASSWORD=tiger"));
    // The connect layer finds the password and keeps it out of error texts.
    const ConnectTarget t = MakeConnectTarget(r.kind, r.connString, home());
    EXPECT_EQ(t.secret, QStringLiteral("tiger"));
    EXPECT_EQ(ConnValue(ParseConnString(t.databaseName), QStringLiteral("DBQ")), QStringLiteral("orcl"));
}

TEST_F(ConnFiles, OracleScrambledPassword)
{
    scrambling("有效");
    const QString conn = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=orcl;User ID=scott");
    write(QStringLiteral("PelorDbConf.ini"), scrambled(conn, defaultKey()) + "\r\n");
    dbset("PASSWORD=" + scrambled(QStringLiteral("ti;ger"), defaultKey()));
    auto r = compose();
    ASSERT_TRUE(r.ok) << qPrintable(r.problem);
    EXPECT_EQ(r.connString, kOracleHead + QStringLiteral("Data Source=orcl;User ID=scott;PASSWORD=ti;ger"));

    // With a KEYWORD line the password's key is the fixed text followed by the keyword.
    const QByteArray keyword = "K9";
    const QByteArray passwordKey = DefaultScrambleKeys().keywordPrefix + keyword;
    dbset("PASSWORD=" + scrambled(QStringLiteral("tiger2"), passwordKey),
          "keyword=" + scrambled(QString::fromLatin1(keyword), defaultKey()) + "\r\n");
    r = compose();
    ASSERT_TRUE(r.ok) << qPrintable(r.problem);
    EXPECT_EQ(r.connString, kOracleHead + QStringLiteral("Data Source=orcl;User ID=scott;PASSWORD=tiger2"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ConnFiles, OracleWithoutItsPasswordLine)
{
    write(QStringLiteral("PelorDbConf.ini"), "Provider=MSDAORA.1;Data Source=orcl;User ID=scott\r\n");
    EXPECT_FALSE(compose().ok);  // no dbset.ini
    write(QStringLiteral("dbset.ini"), "[DB]\r\nPASSWORD=tiger\r\n");
    const auto r = compose();
    EXPECT_FALSE(r.ok);  // fewer than six lines
    EXPECT_FALSE(r.problem.contains(QStringLiteral("tiger")));
}

TEST_F(ConnFiles, OpenDatabaseConnectsFromTheFile)
{
    write(QStringLiteral("PelorDbConf.ini"), "Provider=SQLite;Data Source=archive.db\r\n");
    TDM_Conn dm;
    ASSERT_TRUE(dm.OpenDatabase(home(), prompter)) << qPrintable(dm.lastProblem());
    EXPECT_EQ(dm.kind(), DbKind::Sqlite);
    EXPECT_TRUE(QFileInfo::exists(QDir(home()).filePath(QStringLiteral("archive.db"))));

    // The Oracle string is composed, but nothing here can reach an Oracle server.
    write(QStringLiteral("PelorDbConf.ini"), "Provider=MSDAORA.1;Data Source=orcl;User ID=scott\r\n");
    dbset("PASSWORD=tiger");
    TDM_Conn ora;
    EXPECT_FALSE(ora.OpenDatabase(home(), prompter));
    EXPECT_FALSE(ora.lastProblem().contains(QStringLiteral("tiger")));
}

// The encoder tool writes what the client reads, with the same keys.
TEST_F(ConnFiles, EncoderToolWritesWhatTheClientReads)
{
    scrambling("有效");
    ASSERT_EQ(tool({QStringLiteral("new-key")}, {}), 0);
    const QFileInfo key(QDir(home()).filePath(QStringLiteral("pelor.key")));
    EXPECT_FALSE(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_NE(tool({QStringLiteral("new-key")}, {}), 0);  // never replaced by accident
    ASSERT_TRUE(LoadScrambleKeys(home()));
    EXPECT_NE(LoadScrambleKeys(home())->key, defaultKey());

    ASSERT_EQ(tool({QStringLiteral("conn")},
                   "Provider=MSDAORA.1;Data Source=orcl;User ID=scott\n"), 0);
    const QFileInfo conf(QDir(home()).filePath(QStringLiteral("PelorDbConf.ini")));
    EXPECT_FALSE(conf.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_NE(tool({QStringLiteral("conn")}, "Provider=Nothing;Data Source=x\n"), 0);

    QByteArray lines;
    ASSERT_EQ(tool({QStringLiteral("password"), QStringLiteral("--keyword")}, "tig er\nmyword\n", &lines), 0);
    const QList<QByteArray> parts = lines.trimmed().split('\n');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].startsWith("PASSWORD="));
    EXPECT_TRUE(parts[1].startsWith("KEYWORD="));
    EXPECT_FALSE(lines.contains("tig er"));
    dbset(parts[0], parts[1] + "\n");
    const auto r = compose();
    ASSERT_TRUE(r.ok) << qPrintable(r.problem);
    EXPECT_EQ(r.connString, kOracleHead + QStringLiteral("Data Source=orcl;User ID=scott;PASSWORD=tig er"));

    ASSERT_EQ(tool({QStringLiteral("password")}, "plain1\n", &lines), 0);
    dbset(lines.trimmed());
    EXPECT_EQ(compose().connString,
              kOracleHead + QStringLiteral("Data Source=orcl;User ID=scott;PASSWORD=plain1"));
}

// A key under which the text would come out as it went in is refused, read or typed.
TEST_F(ConnFiles, EncoderToolRefusesKeysThatChangeNothing)
{
    scrambling("有效");
    // Without a key file the defaults hold; the keyword "}" cancels their prefix.
    QByteArray lines;
    EXPECT_NE(tool({QStringLiteral("password"), QStringLiteral("--keyword")}, "tiger\n}\n", &lines), 0);
    EXPECT_FALSE(lines.contains("PASSWORD="));
    ASSERT_EQ(tool({QStringLiteral("password"), QStringLiteral("--keyword")}, "tiger\n}}\n", &lines), 0);
    EXPECT_TRUE(lines.startsWith("PASSWORD="));

    write(QStringLiteral("pelor.key"), "[Scramble]\nKey=12341234\nKeywordPrefix=pelor-db-password\n");
    EXPECT_NE(tool({QStringLiteral("conn"), QStringLiteral("--print")},
                   "Provider=SQLite;Data Source=a.db\n", &lines), 0);
    EXPECT_TRUE(lines.isEmpty());
    // The client refuses the file as well, rather than reading a connection file in the clear.
    write(QStringLiteral("PelorDbConf.ini"),
          HexEncode(QByteArrayLiteral("Provider=SQLite;Data Source=a.db")).toLatin1());
    EXPECT_FALSE(compose().ok);
}
