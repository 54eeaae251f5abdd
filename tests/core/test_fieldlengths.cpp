// SPDX-License-Identifier: GPL-3.0-or-later
// The length check before a write: lengths read once from the table's field catalogue, values
// judged as PostgreSQL's varchar judges them (so SQLite refuses what PostgreSQL refuses), text
// from files refused when it is not text, and a missing catalogue that spoils no transaction.
#include "core/FieldLengths.h"
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "support/TestDatabase.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class FieldLengthCheck : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Dialect& d = db().dialect();
        run("CREATE TABLE W1 (DID int not null PRIMARY KEY, NAME" + d.columnType(1, "8") + ", N"
            + d.columnType(3, {}) + ", MEMO" + d.columnType(1, "64") + ")");
        run("CREATE TABLE F_W1 (DID int not null PRIMARY KEY, FIELDNAME" + d.columnType(1, "64") + ", CHNAME"
            + d.columnType(1, "64") + ", FIELDTYPE" + d.columnType(3, {}) + ", LENGTH" + d.columnType(3, {}) + ")");
        // Names padded and in small letters as old catalogues may hold them; MEMO without a caption.
        run("INSERT INTO F_W1 VALUES(1,'DID','ID',3,0)");
        run("INSERT INTO F_W1 VALUES(2,'name  ','题名',1,8)");
        run("INSERT INTO F_W1 VALUES(3,'N','页数',3,0)");
        run("INSERT INTO F_W1 VALUES(4,'MEMO','',1,64)");
    }
};

}  // namespace

TEST_P(FieldLengthCheck, SlotsComeFromTheCatalogue)
{
    FieldLengths lengths;
    ASSERT_TRUE(lengths.read(db(), "W1")) << qPrintable(lengths.error());
    EXPECT_TRUE(lengths.isRead());
    EXPECT_EQ(lengths.limit(lengths.slot("NAME")), 8);
    EXPECT_EQ(lengths.slot(" Name "), lengths.slot("NAME"));
    EXPECT_EQ(lengths.limit(lengths.slot("memo")), 64);
    // Columns that are not text, and columns the catalogue does not know, have no slot.
    EXPECT_EQ(lengths.slot("N"), -1);
    EXPECT_EQ(lengths.slot("DID"), -1);
    EXPECT_EQ(lengths.slot("OTHER"), -1);
    // A caption falls back to the field name.
    const auto f = lengths.check({"MEMO"}, {QString(65, QLatin1Char('x'))});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->chName, "MEMO");
}

// Every case is judged by the check and, on PostgreSQL, by the server itself: they must agree.
TEST_P(FieldLengthCheck, ValuesAreJudgedAsTheServerJudgesThem)
{
    FieldLengths lengths;
    ASSERT_TRUE(lengths.read(db(), "W1"));
    const int name = lengths.slot("NAME");
    struct Case {
        const char* label;
        QVariant value;
        bool fits;
        int actual;
    };
    const QString astral = QString::fromUtf8("\xF0\x9F\x93\x9C");  // one character, two UTF-16 units
    const Case cases[] = {
        {"eight letters", QString("abcdefgh"), true, 0},
        {"nine letters", QString("abcdefghi"), false, 9},
        {"eight Chinese characters", QString("档案信息管理系统"), true, 0},
        {"nine Chinese characters", QString("档案信息管理系统甲"), false, 9},
        {"eight characters outside the basic plane", astral.repeated(8), true, 0},
        {"nine characters outside the basic plane", astral.repeated(9), false, 9},
        {"ten megabytes", QString(10 * 1024 * 1024, QLatin1Char('z')), false, 10 * 1024 * 1024},
        {"empty", QString(), true, 0},
        {"null", QVariant(), true, 0},
        // A number bound for a text column is stored as its text.
        {"a number of eight digits", QVariant(12345678LL), true, 0},
        {"a number of thirteen digits", QVariant(1234567890123LL), false, 13},
    };
    int did = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto fault = lengths.check(name, c.value);
        EXPECT_EQ(!fault, c.fits);
        if (fault) {
            EXPECT_EQ(fault->fieldName, "name");
            EXPECT_EQ(fault->chName, "题名");
            EXPECT_EQ(fault->length, 8);
            EXPECT_EQ(fault->actual, c.actual);
            EXPECT_FALSE(fault->notText);
        }
        if (isPostgres())
            EXPECT_EQ(db().exec("INSERT INTO W1(DID,NAME) VALUES(?,?)", {did++, c.value}), c.fits)
                << qPrintable(db().lastError());
    }
}

TEST_P(FieldLengthCheck, TextFromFilesMustBeText)
{
    FieldLengths lengths;
    ASSERT_TRUE(lengths.read(db(), "W1"));
    struct Case {
        const char* label;
        QString value;
        bool text;
    };
    const Case cases[] = {
        {"plain", "题名 one", true},
        {"tab and line ends", "a\tb\r\nc", true},
        {"a zero byte", QString("ab") + QChar(0) + "c", false},
        {"a control character", QString("a\x01" "b"), false},
        {"delete", QString("a\x7F"), false},
        {"bytes the code page could not read", QString("a") + QChar(0xFFFD), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IsPlainText(c.value), c.text);
        // Judged in a limited column and in one without a length alike, only when asked for.
        for (const QString field : {QStringLiteral("MEMO"), QStringLiteral("OTHER")}) {
            const auto fault = lengths.check(lengths.slot(field), c.value, true, field);
            EXPECT_EQ(!fault, c.text) << qPrintable(field);
            if (fault) {
                EXPECT_TRUE(fault->notText);
                EXPECT_EQ(fault->fieldName, field);
            }
            EXPECT_FALSE(lengths.check(lengths.slot(field), c.value, false, field));
        }
    }
}

TEST_P(FieldLengthCheck, TheMessageNamesTheLineAndTheField)
{
    FieldLengths lengths;
    ASSERT_TRUE(lengths.read(db(), "W1"));
    const auto longer = lengths.check({"N", "NAME"}, {5, QString("abcdefghijk")});
    ASSERT_TRUE(longer);
    EXPECT_EQ(FieldFaultMessage(*longer, 12), "第12行字段“题名”(name)的内容过长：最多8个字符，实有11个字符");
    EXPECT_EQ(FieldFaultMessage(*longer), "字段“题名”(name)的内容过长：最多8个字符，实有11个字符");
    const auto junk = lengths.check({"NAME"}, {QString("a\x02")}, true);
    ASSERT_TRUE(junk);
    EXPECT_EQ(FieldFaultMessage(*junk, 3), "第3行字段“题名”(name)的内容不是文本");
}

// A table without a catalogue checks nothing and, read inside a transaction, spoils nothing.
TEST_P(FieldLengthCheck, AMissingCatalogueLeavesTheTransactionWhole)
{
    ASSERT_TRUE(db().begin());
    run("INSERT INTO W1(DID,NAME) VALUES(1,'a')");
    FieldLengths lengths;
    EXPECT_FALSE(lengths.read(db(), "W2"));
    EXPECT_FALSE(lengths.isRead());
    EXPECT_FALSE(lengths.error().isEmpty());
    EXPECT_EQ(lengths.slot("NAME"), -1);
    EXPECT_FALSE(lengths.read(db(), "W1; DROP TABLE W1"));
    run("INSERT INTO W1(DID,NAME) VALUES(2,'b')");
    ASSERT_TRUE(db().commit()) << qPrintable(db().lastError());
    EXPECT_EQ(count("W1"), 2);
    // Read again, the table's lengths replace what was there.
    ASSERT_TRUE(lengths.read(db(), "W1"));
    EXPECT_EQ(lengths.table(), "W1");
    EXPECT_EQ(lengths.limit(lengths.slot("NAME")), 8);
}

PELOR_BOTH_BACKENDS(FieldLengthCheck);
