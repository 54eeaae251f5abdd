// SPDX-License-Identifier: GPL-3.0-or-later
// File values as the grid's columns take them: numbers given as numbers and numbers given as
// text read alike, and what counts as a blank cell.
#include "controls/exchange/GridImportValues.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::importvalues;

// Feeds file values to converted() and blank() from tables of cases. In the first table an invalid
// QVariant as the expected result stands for a refusal, which converted() reports through its ok
// flag. A number and the text of that number must give the same result, down to the type of the
// returned QVariant. The second table settles which values count as an empty cell.
TEST(ImportValues, NumbersReadAlikeAsNumbersAndAsText)
{
    const struct {
        QVariant value;
        int fieldType;
        QVariant expected;  // invalid: refused
    } cases[] = {
        {QVariant(qlonglong(12)), 3, QVariant(qlonglong(12))},
        {QVariant(12), 3, QVariant(qlonglong(12))},
        {QVariant(QStringLiteral(" 12 ")), 3, QVariant(qlonglong(12))},
        {QVariant(3.0), 3, QVariant(qlonglong(3))},
        {QVariant(QStringLiteral("3.0")), 3, QVariant(qlonglong(3))},
        {QVariant(3.5), 3, QVariant()},
        {QVariant(QStringLiteral("3.5")), 3, QVariant()},
        {QVariant(1e20), 3, QVariant()},
        {QVariant(QStringLiteral("x")), 3, QVariant()},
        {QVariant(7), 6, QVariant(7.0)},
        {QVariant(qlonglong(7)), 6, QVariant(7.0)},
        {QVariant(1.25), 6, QVariant(1.25)},
        {QVariant(QStringLiteral("1.25")), 6, QVariant(1.25)},
        {QVariant(QStringLiteral("1,25")), 6, QVariant()},
    };
    for (const auto& c : cases) {
        // Reset for each case, so an acceptance left over from the case before cannot hide a
        // refusal.
        bool ok = false;
        const QVariant got = converted(c.value, c.fieldType, &ok);
        EXPECT_EQ(ok, c.expected.isValid()) << qPrintable(c.value.toString()) << " as " << c.fieldType;
        if (ok && c.expected.isValid()) {
            // QVariant compares numbers by value across types, so an int 3 would equal a qlonglong
            // 3. The type id is checked on its own to tell them apart.
            EXPECT_EQ(got.typeId(), c.expected.typeId()) << qPrintable(c.value.toString());
            EXPECT_EQ(got, c.expected) << qPrintable(c.value.toString());
        }
    }
    // Empty text is no number, and no fault either.
    bool ok = false;
    // ok goes in as false, so the check after this one shows that converted() itself set it to
    // true for text of two spaces.
    EXPECT_TRUE(converted(QStringLiteral("  "), 3, &ok).isNull());
    EXPECT_TRUE(ok);
}

TEST(ImportValues, BlankCellsAreNullOrLowCharactersOnly)
{
    // A zero of any number type is content, and so is a date.
    const struct {
        QVariant value;
        bool blank;
    } cases[] = {
        {QVariant(), true},
        {QVariant(QString()), true},
        {QVariant(QStringLiteral(" \t\r\n")), true},
        {QVariant(QStringLiteral(" a ")), false},
        {QVariant(QStringLiteral("\u3000")), false},  // the full-width space is text
        {QVariant(0), false},
        {QVariant(qlonglong(0)), false},
        {QVariant(0.0), false},
        {QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4))), false},
        {QVariant(QByteArray(" ")), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blank(c.value), c.blank) << qPrintable(c.value.toString()) << " " << c.value.typeName();
}
