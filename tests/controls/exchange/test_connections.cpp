// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's connections to exchange files and the kinds told by their extensions.
#include "controls/exchange/ExchangeConnections.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Checks the connect functions for exchange files and the look-up of a file's kind by its
// extension. The first test passes one ExchangeConnection through a run of good and bad opens, so
// its steps depend on their order: a later one sees the state the earlier one left. The files it
// needs are made in a temporary folder just before they are used. The second test runs a table of
// names through ExchangeFormatOf.
TEST(ExchangeConnections, EachOpensItsKindAndTellsWhyNot)
{
    QTemporaryDir dir;
    const QString mdb = dir.filePath(QStringLiteral("a.mdb"));
    ASSERT_TRUE(CreateMdbFile(mdb));
    EXPECT_EQ(QFile(mdb).size() > 0, true);
    using Connect = bool (*)(ExchangeConnection*, const QString&, QString&);
    // The functions share one signature, and the casts give the list a single element type. The
    // path names an existing file, so the error has to come from the missing connection.
    for (Connect connect : {Connect(ConnectMdb), Connect(ConnectXls), Connect(ConnectDbfNew), Connect(ConnectDbf)}) {
        QString error;
        EXPECT_FALSE(connect(nullptr, mdb, error));
        EXPECT_EQ(error, QStringLiteral("所需 TADOConnection 控件不存在"));
    }
    ExchangeConnection c;
    QString error;
    EXPECT_TRUE(ConnectMdb(&c, mdb, error));
    EXPECT_TRUE(c.connected);
    EXPECT_EQ(c.format, ExchangeFormat::Database);
    // c is still connected from the open above, so this also shows that a failed open resets the
    // flag.
    EXPECT_FALSE(ConnectMdb(&c, dir.filePath(QStringLiteral("none.mdb")), error));
    EXPECT_FALSE(c.connected);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ConnectXls(&c, dir.filePath(QStringLiteral("none.xls")), error));

    // A new dBASE table: an old file of that name goes first; one that cannot go is told.
    const QString dbf = dir.filePath(QStringLiteral("t.dbf"));
    QFile old(dbf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    EXPECT_TRUE(ConnectDbfNew(&c, dbf, error));
    EXPECT_FALSE(QFile::exists(dbf));
    // A folder with something inside stands under the file's name, so it cannot be deleted as a
    // file and the replacement fails.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("busy.dbf/inside")));
    EXPECT_FALSE(ConnectDbfNew(&c, dir.filePath(QStringLiteral("busy.dbf")), error));
    EXPECT_EQ(error, QStringLiteral("删除原文件出错."));
    // ConnectDbf deletes nothing and accepts the same path; it fails below, where the folder that
    // should hold the table does not exist.
    EXPECT_TRUE(ConnectDbf(&c, dir.filePath(QStringLiteral("busy.dbf")), error));
    EXPECT_FALSE(ConnectDbf(&c, dir.filePath(QStringLiteral("no/such/t.dbf")), error));

    // CreateMdbFile replaces what was there.
    QFile text(mdb);
    // The old content is plain text, so CreateMdbFile has to succeed over a file that is no
    // database.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    ASSERT_TRUE(CreateMdbFile(mdb));
    EXPECT_TRUE(QFile(mdb).open(QIODevice::ReadOnly));
    EXPECT_FALSE(CreateMdbFile(dir.filePath(QStringLiteral("no/such/x.mdb"))));
}

TEST(ExchangeConnections, TheKindComesFromTheExtensionWithoutRegardToCase)
{
    // Names are matched whatever their case, and a bare "mdb" without a dot has no extension. The
    // format in the rows marked false is a filler that is not compared.
    const struct {
        const char* name;
        bool known;
        ExchangeFormat format;
    } cases[] = {
        {"a.mdb", true, ExchangeFormat::Database},  {"a.MDB", true, ExchangeFormat::Database},
        {"a.Xls", true, ExchangeFormat::Xls},       {"a.XLSX", true, ExchangeFormat::Xlsx},
        {"a.dbf", true, ExchangeFormat::Dbase},     {"a.DBF", true, ExchangeFormat::Dbase},
        {"a.xml", true, ExchangeFormat::XmlRowset}, {"a.txt", false, ExchangeFormat::Database},
        {"mdb", false, ExchangeFormat::Database},
    };
    for (const auto& c : cases) {
        ExchangeFormat f = ExchangeFormat::Database;
        EXPECT_EQ(ExchangeFormatOf(QString::fromLatin1(c.name), &f), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(f, c.format) << c.name;
        }
    }
}

}  // namespace
