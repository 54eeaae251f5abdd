// SPDX-License-Identifier: GPL-3.0-or-later
// The pure rules of the table copy: provider kinds, column type texts, the table of a query,
// the create statement.
#include "dataexchange/copy/BatchColumnTypes.h"
#include "dataexchange/copy/TADOBatchMove.h"

#include <gtest/gtest.h>

using namespace pelor;

namespace {

using K = BatchFieldKind;

// Checks the copy's rules that need no database: each test walks a table of inputs and expected
// answers through one free function. The provider number runs through them all: the connection
// string decides it (4 for SQLite, 0 for SQLOLEDB, 1 for the Oracle providers, 2 for Jet, -1 for
// none known), and it then selects the column type texts and the quoting of the create statement.
// Driver types are first reduced to a BatchFieldKind, which together with the number and the size
// gives the type text.
struct TypeCase {
    int kind;
    K field;
    int size;
    const char* text;
};

TEST(BatchColumnTypes, TypeTextByKindFieldAndSize)
{
    // The sizes 255 and 256 lie on either side of a limit: kind 4 turns from varchar(255) to text
    // and kind 2 from Text(255) to LONGCHAR, while kinds 0 and 1 go on with varchar(256). A size
    // of 0 or less gives varchar(4000) on kind 0. An empty text means that there is no type for
    // the pair. The leading blank belongs to the text and counts in the create statement.
    const TypeCase cases[] = {
        // Text sizes on every kind.
        {0, K::String, 0, " varchar(4000)"}, {1, K::String, 0, " varchar(4000)"},
        {2, K::String, 0, " Text(0)"},       {4, K::String, 0, " text"},
        {-1, K::String, 0, ""},
        {0, K::String, 255, " varchar(255)"}, {1, K::String, 255, " varchar(255)"},
        {2, K::String, 255, " Text(255)"},    {4, K::String, 255, " varchar(255)"},
        {-1, K::String, 255, ""},
        {0, K::String, 256, " varchar(256)"}, {1, K::String, 256, " varchar(256)"},
        {2, K::String, 256, " LONGCHAR"},     {4, K::String, 256, " text"},
        {-1, K::String, 256, ""},
        {0, K::String, 300, " varchar(300)"}, {1, K::String, 300, " varchar(300)"},
        {2, K::String, 300, " LONGCHAR"},     {4, K::String, 300, " text"},
        {-1, K::String, 300, ""},
        {0, K::String, -1, " varchar(4000)"}, {4, K::String, 1, " varchar(1)"},
        // Every other field kind on every kind.
        {0, K::Integer, 0, " int"},  {1, K::Integer, 0, " int"},  {2, K::Integer, 0, " int"},
        {4, K::Integer, 0, " int"},  {-1, K::Integer, 0, ""},
        {0, K::Float, 0, " float"},  {1, K::Float, 0, " float"},  {2, K::Float, 0, " float"},
        {4, K::Float, 0, " float"},  {-1, K::Float, 0, ""},
        {0, K::DateTime, 0, " datetime"}, {1, K::DateTime, 0, " date"}, {2, K::DateTime, 0, " datetime"},
        {4, K::DateTime, 0, " datetime"}, {-1, K::DateTime, 0, ""},
        {0, K::Blob, 0, " image"},   {1, K::Blob, 0, " blob"},    {2, K::Blob, 0, " OLEOBJECT"},
        {4, K::Blob, 0, " blob"},    {-1, K::Blob, 0, ""},
        {0, K::Other, 0, ""},        {1, K::Other, 0, ""},        {2, K::Other, 0, ""},
        {4, K::Other, 0, ""},        {3, K::Integer, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchColumnType(c.kind, c.field, c.size), QString::fromUtf8(c.text))
            << "kind " << c.kind << " field " << int(c.field) << " size " << c.size;
}

TEST(BatchColumnTypes, FieldKindsOfDriverTypes)
{
    // Dates and times without the other half also become DateTime. Bool and QUuid fall to Other,
    // which has no type text on the kinds tried above.
    const QPair<QMetaType::Type, K> cases[] = {
        {QMetaType::QString, K::String},     {QMetaType::Int, K::Integer},
        {QMetaType::LongLong, K::Integer},   {QMetaType::Short, K::Integer},
        {QMetaType::Double, K::Float},       {QMetaType::QDateTime, K::DateTime},
        {QMetaType::QDate, K::DateTime},     {QMetaType::QTime, K::DateTime},
        {QMetaType::QByteArray, K::Blob},    {QMetaType::Bool, K::Other},
        {QMetaType::QUuid, K::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchFieldKindOf(c.first), c.second) << QMetaType(c.first).name();
}

TEST(BatchColumnTypes, ProviderKindOfConnectionString)
{
    // The provider's name is matched without regard to case or to blanks around the equals sign.
    // Only the Provider entry counts, so a string without one gives -1 even if its file name looks
    // familiar.
    const QPair<const char*, int> cases[] = {
        {"Provider=SQLite;Data Source=/tmp/x/data.mdb", 4},
        {"provider = sqlite ; data source=a.db", 4},
        {"Provider=SQLOLEDB.1;Data Source=srv", 0},
        {"Provider=MSDAORA.1;Data Source=orcl", 1},
        {"Provider=OraOLEDB.Oracle.1;Data Source=orcl", 1},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\temp\\data.mdb", 2},
        // A SQLite file whose name mentions another provider is still a SQLite destination.
        {"Provider=SQLite;Data Source=/tmp/SQLOLEDB.1/data.mdb", 4},
        {"Provider=MSDASQL.1;DSN=archive", -1},
        {"Data Source=data.mdb", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectBatchProvider(QString::fromUtf8(c.first)), c.second) << c.first;
}

TEST(BatchColumnTypes, TableOfQueryText)
{
    // The answer is the word after FROM in upper case, with any run of blanks, tabs or line breaks
    // around it. A query without FROM gives an empty text.
    const QPair<const char*, const char*> cases[] = {
        {"SELECT * FROM d_file3 WHERE 1=0", "D_FILE3"},
        {"select * from  s_user  where USERCODE=?", "S_USER"},
        {"SELECT * FROM E_FILE3", "E_FILE3"},
        {"SELECT * FROM\n\tf_d_vol1\nWHERE DID IN (1,2)", "F_D_VOL1"},
        {"SELECT 1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchTableOfQuery(QString::fromUtf8(c.first)), QString::fromUtf8(c.second)) << c.first;
}

TEST(BatchColumnTypes, CreateStatementQuotesByKindAndStopsOnAbort)
{
    // TITLE is 300 long to get a different type on each kind, and A"B holds a quote to show how
    // names are written.
    const QList<BatchField> fields = {{QStringLiteral("DID"), K::Integer, 0},
                                      {QStringLiteral("TITLE"), K::String, 300},
                                      {QStringLiteral("A\"B"), K::Blob, 0}};
    // Kind 2 writes names without quotes. Two of the three blanks before "int" come from the
    // statement, the third from the type text.
    EXPECT_EQ(BatchCreateStatement(2, QStringLiteral("D_FILE3"), fields),
              QStringLiteral("create table D_FILE3 (\n DID   int,\n TITLE   LONGCHAR,\n A\"B   OLEOBJECT )"));
    // Kind 0 quotes the names and doubles a quote inside one, so A"B becomes "A""B".
    EXPECT_EQ(BatchCreateStatement(0, QStringLiteral("D_FILE3"), fields),
              QStringLiteral("create table \"D_FILE3\" (\n\"DID\"  int,\n\"TITLE\"  varchar(300),\n\"A\"\"B\"  image )"));
    // The flag is passed by address and may be left out, as above. Once set, it yields an empty
    // text and not half a statement.
    const bool abort = true;
    EXPECT_TRUE(BatchCreateStatement(4, QStringLiteral("D_FILE3"), fields, &abort).isEmpty());
}

}  // namespace
