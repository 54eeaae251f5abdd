// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"
#include "platform/ScriptedPrompter.h"
#include "views/VfmText.h"
#include "view_compare.h"

using namespace pelor;
using namespace pelor::views;
using pelor::test::GbkLines;
using pelor::test::kOneEditLines;
using pelor::test::OneEditView;

namespace {

// Checks the GBK text form of a view in both directions: exact bytes from WriteViewText(), records
// from ReadViewText(), and the two chained. Read parses in its constructor and keeps the view, its
// components and a scripted prompter together, so a case can look at the result, the records kept
// and the errors shown. The components point back at the view inside the same Read object, so they
// are valid only while that object stays in place. The writer also changes the records it is
// given, which is why several cases look at them again after writing.
struct Read {
    TViewRecord view;
    TComponentList comps;
    ScriptedPrompter prompter;
    bool ok = false;
    // The members are built before the body runs, so the reader gets an empty view and an empty
    // list. What it fills in stays readable when ok is false.
    explicit Read(const QByteArray& bytes) { ok = ReadViewText(bytes, view, comps, &prompter); }
    // Counts how often the format error was shown, so one bad text that raised the message twice
    // would give 2.
    int faults() const { return int(prompter.texts().count(kVfmFormatError)); }
};

}  // namespace

TEST(VfmWriter, OneEditByteForByte)
{
    TViewRecord view;
    TComponentList comps;
    OneEditView(view, comps);
    // Starting from 1 makes the later check for 3 meaningful: the writer itself raises the version
    // in the record it is handed.
    view.Version = 1;
    const QByteArray bytes = WriteViewText(view, comps);
    EXPECT_EQ(bytes, GbkLines(kOneEditLines));
    EXPECT_EQ(view.Version, 3);
    // GBK: 题 is two bytes, not three as in UTF-8.
    EXPECT_TRUE(bytes.contains(ToGbk(QStringLiteral("题名"))));
    EXPECT_FALSE(bytes.contains(QStringLiteral("题名").toUtf8()));
}

TEST(VfmReader, OneEditReadsBack)
{
    Read r(GbkLines(kOneEditLines));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.view.Version, 3);
    EXPECT_EQ(r.view.Caption(), QStringLiteral("新界面"));
    EXPECT_TRUE(r.view.Alias().isEmpty());
    EXPECT_EQ(r.view.Bounds, (TBounds{0, 0, 156, 151}));
    EXPECT_EQ(r.view.FocusName, QStringLiteral("EDT_题名"));
    // The first query line stays exactly; later lines lose their leading blanks.
    EXPECT_EQ(r.view.SqlLines(), (QStringList{QStringLiteral("SELECT"), QStringLiteral("TITLE AS \"题名\""),
                                              QStringLiteral("FROM D_FILE1")}));
    ASSERT_EQ(r.comps.size(), 1u);
    TComponentRecord& e = *r.comps[0];
    // The back pointer leads to the view held by r, not to a copy made during reading.
    EXPECT_EQ(e.OwnerView, &r.view);
    EXPECT_EQ(e.ToolKind, etEdit);
    EXPECT_EQ(e.Name(), QStringLiteral("EDT_题名"));
    EXPECT_EQ(e.FieldName(), QStringLiteral("题名"));
    EXPECT_EQ(e.Bounds, (TBounds{52, 5, 152, 25}));
    EXPECT_EQ(e.Font().Size, 11);
    EXPECT_EQ(e.Font().Style, fsBold);
    EXPECT_EQ(e.Font().Color, 255);
    EXPECT_TRUE(e.Visible());
    EXPECT_FALSE(e.isReadonly());
    EXPECT_EQ(e.OnReturnParams(), QStringList{QStringLiteral("JUMP EDT_备注")});
    EXPECT_EQ(r.faults(), 0);
}

TEST(VfmReader, VersionOneHasNoReadOnlyLine)
{
    // No header, a 1.0 header and a lower-case one with an unknown number all have to end as
    // version 1.
    for (const QString& header : {QString(), QStringLiteral("VERSION VFM 1.0 - (C)VRNQ"),
                                  QStringLiteral("version vfm 9.9 - (c)vrnq")}) {
        // In this layout an edit, memo or date record has one TRUE/FALSE line, for visibility, and
        // no second one for read-only. The memo carries its bounds on its keyword line, while the
        // edit and the date have a line for them. The closing TIME gives the date record kind 1.
        QStringList lines = {
            QStringLiteral("DIALOG 0 0 100 50 3"), QStringLiteral(" NULL"), QStringLiteral(" NULL SQL NULL"),
            QStringLiteral("EDIT EDT_A A"), QString(), QStringLiteral("  1 2 3 4"), QStringLiteral("宋体"),
            QStringLiteral("9 -12 0 0"), QStringLiteral("TRUE"),
            QStringLiteral("MEMO MMO_B B  5 6 7 8"), QStringLiteral("宋体"), QStringLiteral("9 -12 0 0"),
            QStringLiteral("FALSE"),
            QStringLiteral("DATETIME DT_C C"), QStringLiteral("  9 9 9 9"), QStringLiteral("宋体"),
            QStringLiteral("9 -12 0 0"), QStringLiteral("TRUE"), QStringLiteral("TIME"),
            QStringLiteral("FOCUS ")};
        if (!header.isEmpty())
            lines.prepend(header);
        Read r(GbkLines(lines));
        ASSERT_TRUE(r.ok) << qPrintable(header);
        EXPECT_EQ(r.view.Version, 1);
        ASSERT_EQ(r.comps.size(), 3u);
        // A bare edit record without a read-only row answers true, so false here means a value was
        // really stored while the text was read.
        EXPECT_FALSE(r.comps[0]->isReadonly());
        EXPECT_FALSE(r.comps[1]->isReadonly());
        EXPECT_FALSE(r.comps[1]->Visible());
        EXPECT_EQ(r.comps[1]->Bounds, (TBounds{5, 6, 7, 8}));
        EXPECT_EQ(r.comps[2]->Kind(), 1);
        EXPECT_FALSE(r.comps[2]->isReadonly());
        EXPECT_TRUE(r.view.SqlLines().isEmpty());
        EXPECT_TRUE(r.view.FocusName.isEmpty());
    }
}

TEST(VfmWriter, EmptyTextsAreWrittenAsNull)
{
    TViewRecord view;
    TComponentList comps;
    view.Bounds = {0, 0, 99, 49};
    comps.push_back(NewComponent(view, etLabel, {1, 2, 3, 4}));
    comps.back()->setName(QStringLiteral("LABEL1"));
    comps.push_back(NewComponent(view, etButton, {1, 2, 3, 4}));
    comps.back()->setName(QStringLiteral("BUTTON1"));
    const QString text = FromGbk(WriteViewText(view, comps));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[2], QStringLiteral(" NULL"));             // caption
    EXPECT_EQ(lines[3], QStringLiteral(" NULL SQL NULL"));    // alias, no query
    EXPECT_EQ(lines[4], QStringLiteral("LABEL LABEL1  NULL"));
    EXPECT_EQ(lines[5], QStringLiteral(" NULL"));             // the label's caption
    EXPECT_EQ(lines[6], QStringLiteral("  1"));
    EXPECT_EQ(lines[11], QStringLiteral("BUTTON BUTTON1"));
    EXPECT_EQ(lines[12], QStringLiteral(" NULL"));
    EXPECT_EQ(lines[17], QStringLiteral("FOCUS "));
    // Reading the text back shows that NULL is a marker for an empty value and does not come back
    // as the word itself.
    Read r(ToGbk(text));
    ASSERT_EQ(r.comps.size(), 2u);
    EXPECT_TRUE(r.comps[0]->Caption().isEmpty());
    EXPECT_TRUE(r.comps[1]->Caption().isEmpty());
    EXPECT_TRUE(r.view.Caption().isEmpty());
    EXPECT_TRUE(r.view.FocusName.isEmpty());
}

TEST(VfmWriter, BlankNamesAreGivenOne)
{
    // Labels and buttons build their name from the caption, the other four kinds from the field
    // name. The caption's blank turns into an underscore, so 归档 日期 gives LBL_归档_日期; names stand
    // between blanks on the keyword line, where an inner blank would split them.
    struct Case {
        int kind;
        const char* expected;
    } cases[] = {{etLabel, "LBL_归档_日期"}, {etEdit, "EDT_题名"},  {etMemo, "MEMO_题名"},
                 {etComboBox, "COMBO_题名"},  {etButton, "BTN_归档_日期"}, {etDateTime, "DT_题名"}};
    for (const Case& c : cases) {
        TViewRecord view;
        TComponentList comps;
        comps.push_back(NewComponent(view, c.kind, {1, 1, 9, 9}));
        // A name made only of blanks counts as missing.
        comps.back()->setName(QStringLiteral("  "));
        comps.back()->setCaption(QStringLiteral("归档 日期"));
        comps.back()->setFieldName(QStringLiteral("题名"));
        Read r(WriteViewText(view, comps));
        // The generated name is stored in the source record too, not just in the text, so this has
        // to be read after the write.
        EXPECT_EQ(comps.back()->Name(), QString::fromUtf8(c.expected)) << c.kind;
        ASSERT_EQ(r.comps.size(), 1u);
        EXPECT_EQ(r.comps[0]->Name(), QString::fromUtf8(c.expected)) << c.kind;
        EXPECT_EQ(r.faults(), 0);
    }
}

TEST(VfmText, CorpusRoundTrips)
{
    for (auto& cv : pelor::test::ViewCorpus()) {
        // Writing comes before the comparison because the writer may set the version and fill in
        // names in the source. SameView() then compares the records after those changes, and the
        // second write has to give the same bytes again.
        const QByteArray first = WriteViewText(*cv.view, cv.comps);
        Read r(first);
        EXPECT_TRUE(r.ok) << cv.name;
        EXPECT_TRUE(pelor::test::SameView(*cv.view, cv.comps, r.view, r.comps)) << cv.name;
        EXPECT_EQ(WriteViewText(r.view, r.comps), first) << cv.name;
    }
}

TEST(VfmReader, BadTextsReportOnceAndKeepWhatWasRead)
{
    const QStringList head = {kVfmHeader, QStringLiteral("DIALOG 0 0 100 50 2"), QStringLiteral(" NULL"),
                              QStringLiteral(" NULL SQL NULL")};
    const QStringList edit = {QStringLiteral("EDIT EDT_A A"), QString(), QStringLiteral("  1 2 3 4"),
                              QStringLiteral("宋体"), QStringLiteral("9 -12 0 0"), QStringLiteral("TRUE"),
                              QStringLiteral("FALSE")};
    auto with = [&](const QStringList& h, const QStringList& rest) { return GbkLines(h + rest); };
    QStringList hugeCount = head;
    // The largest signed 32-bit count stands over a single record, so the count alone cannot tell
    // how much there is to read. The one record present is kept.
    hugeCount[1] = QStringLiteral("DIALOG 0 0 100 50 2147483647");
    QStringList openBlock = head;
    // With no END to close it, the query block takes in the edit record below as query text, which
    // leaves no component.
    openBlock[3] = QStringLiteral(" NULL SQL BEGIN");
    QByteArray cut = with(head, edit + edit);
    // Twenty bytes take away the last two lines of the second record and part of its font numbers.
    // The first record stays whole and is the one kept.
    cut.chop(20);
    // The last field is the number of records that survive. An unknown event word ends the
    // reading, so the edit after it is lost and 1 is left. EDT_B, whose bounds contain an x, is
    // dropped although its keyword line was good. A missing SQL word is reported too, but reading
    // goes on and both edits are kept.
    struct Case {
        const char* name;
        QByteArray text;
        size_t components;
    } cases[] = {
        {"empty text", QByteArray(), 0},
        {"no dialog line", GbkLines({QStringLiteral("HELLO WORLD")}), 0},
        {"dialog numbers missing", GbkLines({QStringLiteral("DIALOG 0 0")}), 0},
        {"unknown keyword", with(head, edit + QStringList{QStringLiteral("SLIDER S1 A")}), 1},
        {"unknown event word", with(head, edit + QStringList{QStringLiteral("ON HOVER X")} + edit), 1},
        {"fewer records than counted", with(head, edit + QStringList{QStringLiteral("FOCUS EDT_A")}), 1},
        {"cut short", cut, 1},
        {"count far beyond the records", with(hugeCount, edit), 1},
        {"query block without END", with(openBlock, QStringList{QStringLiteral("SELECT 1")} + edit), 0},
        {"a word where a number belongs",
         with(head, edit + QStringList{QStringLiteral("EDIT EDT_B B"), QString(), QStringLiteral("  1 x 3 4")}), 1},
        {"no SQL word", with(head.mid(0, 3) + QStringList{QStringLiteral("ALIAS")}, edit + edit), 2},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        // Exactly one message per text, however many of the following lines would also fail to
        // parse.
        EXPECT_EQ(r.faults(), 1) << c.name;
        EXPECT_EQ(r.comps.size(), c.components) << c.name;
    }
}

TEST(VfmReader, EventLinesKeepTheirOrder)
{
    Read r(GbkLines({kVfmHeader, QStringLiteral("DIALOG 0 0 10 10 1"), QStringLiteral("x"),
                     QStringLiteral(" NULL SQL NULL"), QStringLiteral("BUTTON B1"), QStringLiteral("确定"),
                     QStringLiteral("  1 1 5 5"), QStringLiteral("宋体"), QStringLiteral("9 -12 0 0"),
                     QStringLiteral("TRUE"), QStringLiteral("on click A"), QStringLiteral("ON DBLCLICK D"),
                     QStringLiteral("ON CLICK B"), QStringLiteral("ON RETURN  NULL"),
                     QStringLiteral("focus B1")}));
    ASSERT_EQ(r.comps.size(), 1u);
    // Entries for one event gather in text order even with another event between them, and
    // keywords match in either case: the lines for A, D and B give the click list A, B and the
    // double-click list D.
    EXPECT_EQ(r.comps[0]->OnClickParams(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(r.comps[0]->OnDblClickParams(), QStringList{QStringLiteral("D")});
    // A NULL parameter leaves one empty entry, not an empty list.
    EXPECT_EQ(r.comps[0]->OnReturnParams(), QStringList{QString()});
    EXPECT_EQ(r.view.FocusName, QStringLiteral("B1"));
}

TEST(VfmReader, FirstQueryLineKeepsItsBlanks)
{
    Read r(GbkLines({kVfmHeader, QStringLiteral("DIALOG 0 0 10 10 0"), QStringLiteral("x"),
                     QStringLiteral("A1 SQL BEGIN"), QStringLiteral("   SELECT  TITLE"), QStringLiteral("   ,  RQ "),
                     QStringLiteral("    FROM D_FILE1"), QStringLiteral("   end  "), QStringLiteral("FOCUS ")}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.view.Alias(), QStringLiteral("A1"));
    // Only leading blanks go, and only from the second line on: the line with RQ loses the three
    // before its comma but keeps the two inside and the one at its end. The word end closes the
    // block in lower case and with blanks around it.
    EXPECT_EQ(r.view.SqlLines(), (QStringList{QStringLiteral("   SELECT  TITLE"), QStringLiteral(",  RQ "),
                                              QStringLiteral("FROM D_FILE1")}));
    // A query line that only contains END among other words does not end the block.
    Read sender(GbkLines({kVfmHeader, QStringLiteral("DIALOG 0 0 10 10 0"), QStringLiteral("x"),
                          QStringLiteral(" NULL SQL BEGIN"), QStringLiteral("SELECT"),
                          QStringLiteral("  SENDER AS \"发送者\""), QStringLiteral(" END"), QStringLiteral("FOCUS ")}));
    // SENDER contains the letters END and still counts as query text, so two lines remain.
    EXPECT_EQ(sender.view.SqlLines().size(), 2);
}

// Values the format cannot hold as they are still leave a text that reads back whole.
TEST(VfmWriter, ValuesThatWouldBreakTheText)
{
    TViewRecord view;
    TComponentList comps;
    // A line holding only the word end would close the query block when read back. The writer
    // joins it to the line before with a blank, so three lines come back as two.
    view.SqlLines() = {QStringLiteral("SELECT CASE WHEN MJ='1' THEN 'a'"), QStringLiteral("end"),
                       QStringLiteral("AS X FROM D_FILE1")};
    view.setCaption(QStringLiteral("两行\r\n标题"));
    for (int kind : {etLabel, etEdit, etMemo, etComboBox, etDateTime}) {
        comps.push_back(NewComponent(view, kind, {1, 2, 3, 4}));
        comps.back()->setName(QStringLiteral("C%1").arg(kind));
        // A memo has its field name and bounds on one line, so a blank in the name could shift the
        // numbers. That is why the bounds are checked for each kind below.
        comps.back()->setFieldName(QStringLiteral("归档 日期"));  // a catalogue name with a blank
    }
    comps[1]->setInitValue(QStringLiteral("a\nb"));
    comps[1]->OnReturnParams() << QStringLiteral("JUMP\nC1");
    Read r(WriteViewText(view, comps));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.faults(), 0);
    EXPECT_EQ(r.view.SqlLines(), (QStringList{QStringLiteral("SELECT CASE WHEN MJ='1' THEN 'a' end"),
                                              QStringLiteral("AS X FROM D_FILE1")}));
    // Each line break character becomes one blank: CR and LF together give two here, while the
    // single LF in the initial value gives one.
    EXPECT_EQ(r.view.Caption(), QStringLiteral("两行  标题"));
    ASSERT_EQ(r.comps.size(), comps.size());
    for (const auto& c : r.comps) {
        EXPECT_EQ(c->FieldName(), QStringLiteral("归档 日期")) << c->ToolKind;
        EXPECT_EQ(c->Bounds, (TBounds{1, 2, 3, 4})) << c->ToolKind;
    }
    EXPECT_EQ(r.comps[1]->InitValue(), QStringLiteral("a b"));
    EXPECT_EQ(r.comps[1]->OnReturnParams(), QStringList{QStringLiteral("JUMP C1")});
}
