// SPDX-License-Identifier: GPL-3.0-or-later
// The mandatory input of a reception on both databases (its answers made of catalogued names
// and the dialect's literals), and the places of its generated fields.
#include "collection/reception/MustInput.h"
#include "collection/reception/ReceptionTexts.h"
#include "reception_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = receptiontexts;

// The row is index / 2. Labels move down 28 per row from y 16 and edits 29 per row from y 11, so
// they draw level at index 11: row 5 gives 16 + 140 = 156 and 11 + 145 = 156.
TEST(MustInputPlaces, EvenFieldsGoLeftOddOnesRightTwoToARow)
{
    const struct {
        int index;
        QPoint label, edit;
    } cases[] = {
        {0, {16, 16}, {66, 11}},  {1, {202, 16}, {266, 11}}, {2, {16, 44}, {66, 40}},
        {3, {202, 44}, {266, 40}}, {5, {202, 72}, {266, 69}}, {6, {16, 100}, {66, 98}},
        {11, {202, 156}, {266, 156}},
    };
    for (const auto& c : cases) {
        const MustInputPlace p = PlaceOfMustInput(c.index);
        EXPECT_EQ(p.label, c.label) << c.index;
        EXPECT_EQ(p.edit, c.edit) << c.index;
    }
}

class MustInput : public ReceptionDb {};

TEST_P(MustInput, AVolumeTargetAsksBothPagesAndAnswersTheirAssignments)
{
    // BGQX is asked on both pages to show that each page keeps its own value. The row for fonds
    // 002 must not appear, which is why two file fields are expected and not three.
    addMustInput(1, "D_VOL3", "001", "BGQX");
    addMustInput(2, "D_FILE3", "001", "BGQX");
    addMustInput(3, "D_FILE3", "001", "YS");
    addMustInput(4, "D_FILE3", "002", "TITLE");
    // Only the volume table is named; the file table D_FILE3 follows from type 3.
    MustInputEntry m(s(), "D_VOL3", 3, "001");
    m.Load();
    ASSERT_TRUE(m.HasVolumePage());
    ASSERT_EQ(m.VolumeFields().size(), 1);
    EXPECT_EQ(m.VolumeFields()[0].CHNAME, "保管期限");
    ASSERT_EQ(m.FileFields().size(), 2);
    EXPECT_EQ(m.FileFields()[1].CHNAME, "页数");
    // Values are matched to fields by position, volume page first, then file page, each in the
    // order in which Load listed the fields.
    const auto answer = m.Confirm({"永久"}, {"永久", "12"}, 7);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->volumeValues, "BGQX='永久'");
    EXPECT_EQ(answer->fileValues, "BGQX='永久',YS=12");
    EXPECT_EQ(answer->firstVolumeNumber, 7);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(MustInput, TypedValuesBecomeLiteralsThatCannotChangeTheStatement)
{
    addMustInput(1, "D_FILE3", "001", "BGQX");
    addMustInput(2, "D_FILE3", "001", "YS");
    // Row 1 is the one updated below. Row 2 is a witness: if typed text ever reached beyond its
    // literal, its BGQX or the row count would change.
    run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR,BGQX,YS) VALUES(1,-1,'001',0,1,'',0)");
    run("INSERT INTO D_FILE3(DID,PID,QZH,STATUS,ATTR,BGQX,YS) VALUES(2,-1,'001',0,1,'',0)");
    MustInputEntry m(s(), "D_FILE3", 3, "001");
    m.Load();
    // Type 3 has volumes, but the target here is its file table, so no volume page is asked and
    // Confirm gets an empty volume list.
    ASSERT_FALSE(m.HasVolumePage());
    // A quote is doubled, so a'b becomes 'a''b'. For the numeric YS, " 30 " is trimmed to a bare
    // 30, while "1;DELETE" is no number and becomes quoted text, which a numeric column may
    // refuse.
    const struct {
        const char* period;
        const char* pages;
        const char* want;
        bool updates;  // the answer runs as an UPDATE's SET on either database
    } cases[] = {
        {"a'b", "12", "BGQX='a''b',YS=12", true},
        {"永久", " 30 ", "BGQX='永久',YS=30", true},
        {"永久", "1;DELETE", "BGQX='永久',YS='1;DELETE'", false},
        {"x", "1 OR 1=1", "BGQX='x',YS='1 OR 1=1'", false},
    };
    for (const auto& c : cases) {
        const auto answer = m.Confirm({}, {c.period, c.pages}, 1);
        ASSERT_TRUE(answer) << c.want;
        EXPECT_TRUE(answer->volumeValues.isEmpty());
        EXPECT_EQ(answer->fileValues, c.want);
        // The answer is run as a real statement, since comparing strings alone would not show how
        // each database reads the literal. Success is demanded only for the cases marked as
        // updates.
        const bool ran = db().exec("UPDATE D_FILE3 SET " + answer->fileValues + " WHERE DID=1");
        if (c.updates) {
            EXPECT_TRUE(ran) << c.want << ": " << db().lastError().toStdString();
            // Reading the value back gives a'b with one quote, so the doubling exists only in the
            // statement and not in the stored text.
            EXPECT_EQ(text("SELECT BGQX FROM D_FILE3 WHERE DID=1"), c.period);
        }
        // Whatever was typed, the other row and every row stay.
        EXPECT_EQ(count("D_FILE3"), 2) << c.want;
        EXPECT_EQ(text("SELECT BGQX FROM D_FILE3 WHERE DID=2"), "") << c.want;
    }
}

TEST_P(MustInput, OnlyAssignmentsTheWindowCanWriteAreTakenBack)
{
    // What the window answers is taken back from the resume file; anything else is not.
    addMustInput(1, "D_FILE3", "001", "BGQX");
    addMustInput(2, "D_FILE3", "001", "YS");
    MustInputEntry m(s(), "D_FILE3", 3, "001");
    m.Load();
    // Starts with a real answer holding both a quote and a semicolon, so that the check cannot
    // become stricter than what Confirm writes.
    const auto answer = m.Confirm({}, {"it's", "1;DELETE"}, 1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(IsMustInputAssignments(s(), "D_FILE3", answer->fileValues)) << qPrintable(answer->fileValues);
    // A list is taken when each part is a catalogued field, an equals sign and one literal: quoted
    // text, a signed or decimal number, or a timestamp. Anything after a closing quote except a
    // comma and a further assignment is refused, including a trailing comma or newline. An empty
    // list is taken.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"", true},
        {"BGQX='永久',YS=12", true},
        {"BGQX='a''b'", true},
        {"YS=-1.5,BGQX=''", true},
        {"BGQX=TIMESTAMP '2024-05-10 12:00:00'", true},
        {"BGQX='a',YS=(SELECT 1)", false},
        {"BGQX='a'';DELETE FROM D_FILE3;--'", true},  // one quoted text: the quote is doubled
        {"BGQX='a';DELETE FROM D_FILE3", false},
        {"BGQX='a' OR 1=1", false},
        {"NOSUCH='a'", false},
        {"BGQX='a',", false},
        {"BGQX='a'\n", false},
        {"BGQX", false},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        EXPECT_EQ(IsMustInputAssignments(s(), "D_FILE3", text), c.taken) << c.text;
    }
}

TEST_P(MustInput, AnEmptyEditOfAShownPageRefusesTheReception)
{
    addMustInput(1, "D_VOL3", "001", "TITLE");
    addMustInput(2, "D_FILE3", "001", "YS");
    MustInputEntry m(s(), "D_VOL3", 3, "001");
    m.Load();
    // In turn: an empty volume value, an empty file value, a value of blanks only, and a list with
    // no value for the one volume field. A missing value counts as empty.
    const struct {
        QStringList volume, file;
    } incomplete[] = {{{""}, {"1"}}, {{"题"}, {""}}, {{"  "}, {"1"}}, {{}, {"1"}}};
    for (const auto& c : incomplete) {
        prompter.clear();
        EXPECT_FALSE(m.Confirm(c.volume, c.file, 1));
        EXPECT_EQ(prompter.texts(), QStringList{t::kMustIncomplete});
    }
}

TEST_P(MustInput, ATypeWithoutVolumesTestsTheFilePageOnly)
{
    addMustInput(1, "D_FILE8", "001", "TITLE");
    MustInputEntry m(s(), "D_FILE8", 8, "001");
    m.Load();
    EXPECT_FALSE(m.HasVolumePage());
    EXPECT_TRUE(m.VolumeFields().isEmpty());
    // An empty volume list is accepted here because there is no volume page to test; the empty
    // file value further down is still refused.
    const auto answer = m.Confirm({}, {"照片"}, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->volumeValues, "");
    EXPECT_EQ(answer->fileValues, "TITLE='照片'");
    EXPECT_FALSE(m.Confirm({}, {""}, 1));
    EXPECT_EQ(prompter.texts(), QStringList{t::kMustIncomplete});
}

TEST_P(MustInput, OnlyCataloguedFieldsAreAsked)
{
    // Stored field names end up in the statement's text, so a name must match the catalogue
    // exactly. Of these four rows only TITLE is asked: the first is a fragment of SQL, the second
    // is unknown, and the lower-case one adds no second field.
    addMustInput(1, "D_FILE3", "001", "YS=0,TITLE");
    addMustInput(2, "D_FILE3", "001", "NOSUCH");
    addMustInput(3, "D_FILE3", "001", "TITLE");
    addMustInput(4, "D_FILE3", "001", "title");
    MustInputEntry m(s(), "D_FILE3", 3, "001");
    m.Load();
    ASSERT_EQ(m.FileFields().size(), 1);
    EXPECT_EQ(m.FileFields()[0].FIELDNAME, "TITLE");
    const auto answer = m.Confirm({}, {"题名"}, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fileValues, "TITLE='题名'");
}

PELOR_BOTH_BACKENDS(MustInput);

}  // namespace
