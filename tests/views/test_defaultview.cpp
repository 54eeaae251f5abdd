// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DefaultView.h"
#include "views/ViewMessages.h"
#include "views_fixture.h"

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Checks the entry form that AutoCreateView lays out from a table's field catalogue: SQL,
// component names and bounds to the pixel. build reads the library from ctx->CurLib, so a test
// changes CurLib or the catalogue first and builds afterwards. The labels of all fields come
// before the controls, both in field order, so with n fields the control of field i is component n
// + i. A document that is passed in is only filled, whereas a null one makes the view go to S_VFM.
class DefaultViewTest : public ViewsDb {
protected:
    void SetUp() override
    {
        ViewsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx->CurLib.Code = QStringLiteral("1");
        ctx->CurLib.LibType = ltLibFile;
    }
    // Replaces the user fields of D_FILE1's catalogue by these (FIELDTYPE 1 unless given).
    void catalogueOf(const QList<std::pair<QString, int>>& fields)
    {
        // The limit is the one in the builder's own query, FCATTR<21, so exactly the rows that the
        // builder would read are removed.
        run("DELETE FROM F_D_FILE1 WHERE FCATTR<21");
        int i = 0;
        // Columns are numbered from 1 in list order: the second field given is F2.
        for (const auto& [name, type] : fields)
            addFileField(QStringLiteral("F%1").arg(++i), name, type);
    }
    struct Built {
        std::unique_ptr<ViewDocument> doc;
        bool ok = false;
    };
    Built build(int screenHeight = 768)
    {
        Built b;
        // The document is made before the call and kept by Built, so a test can inspect it even
        // when ok is false.
        b.doc = std::make_unique<ViewDocument>(*ctx, ctx->CurLib.Code, ctx->CurLib.LibType);
        b.ok = AutoCreateView(*ctx, b.doc.get(), screenHeight);
        return b;
    }
    static TBounds at(const ViewDocument& d, size_t i)
    {
        // Components() cannot be called on a const document. The cast does no harm, as only a copy
        // of the bounds leaves the function.
        return const_cast<ViewDocument&>(d).Components()[i]->Bounds;
    }
};

}  // namespace

TEST_P(DefaultViewTest, FourFieldsOfTheFileTable)
{
    Built b = build();
    ASSERT_TRUE(b.ok);
    ViewDocument& d = *b.doc;
    EXPECT_EQ(d.View().Caption(), QStringLiteral("新界面"));
    EXPECT_EQ(d.View().SqlLines(),
              (QStringList{QStringLiteral("SELECT"), QStringLiteral("  TITLE AS \"题名\","),
                           QStringLiteral("  RQ AS \"日期\","), QStringLiteral("  BZ AS \"备注\","),
                           QStringLiteral("  MJ AS \"密级\""), QStringLiteral("FROM D_FILE1")}));
    struct Expect {
        int kind;
        const char* name;
        // One-line rows are 20 high with a gap of 6, hence 5 and 31. The memo is 50 high with a
        // gap of 10 on both sides, so it starts at 61 and the combo box at 121. Labels are as wide
        // as the longest name needs, and controls start 5 to their right.
        TBounds bounds;
    } expect[] = {
        {etLabel, "LBL_题名", {5, 5, 47, 25}},       {etLabel, "LBL_日期", {5, 31, 47, 51}},
        {etLabel, "LBL_备注", {5, 61, 47, 81}},      {etLabel, "LBL_密级", {5, 121, 47, 141}},
        {etEdit, "EDT_题名", {52, 5, 152, 25}},      {etDateTime, "DT_日期", {52, 31, 152, 51}},
        {etMemo, "MMO_备注", {52, 61, 152, 111}},    {etComboBox, "密级", {52, 121, 152, 141}},
    };
    ASSERT_EQ(d.Components().size(), std::size(expect));
    for (size_t i = 0; i < std::size(expect); ++i) {
        TComponentRecord& c = *d.Components()[i];
        EXPECT_EQ(c.ToolKind, expect[i].kind) << i;
        EXPECT_EQ(c.Name(), QString::fromUtf8(expect[i].name)) << i;
        EXPECT_EQ(c.Bounds, expect[i].bounds) << i;
        EXPECT_TRUE(c.Visible());
        EXPECT_FALSE(c.isReadonly());
        EXPECT_EQ(c.Font(), DefaultFont());
    }
    TComponentRecord& label = *d.Components()[0];
    EXPECT_EQ(label.Caption(), QStringLiteral("题名"));
    EXPECT_EQ(label.Align(), 1);
    TComponentRecord& combo = *d.Components()[7];
    EXPECT_EQ(combo.FieldName(), QStringLiteral("密级"));  // the query of the view names it
    EXPECT_EQ(combo.ParamLib(), QStringLiteral("密级"));
    EXPECT_EQ(combo.ValueField, QStringLiteral("密级名称"));
    EXPECT_EQ(combo.OptionExpr(), QStringLiteral("$密级名称"));
    EXPECT_EQ(d.Components()[5]->Kind(), 0);
    // The right edge 152 plus a margin of 5. The height follows the next free row: 121 + 26 = 147,
    // plus 5 gives 152.
    EXPECT_EQ(d.ClientWidth, 157);
    EXPECT_EQ(d.ClientHeight, 152);
    EXPECT_EQ(count("S_VFM"), 0);  // a shown window stores only when the user saves
}

TEST_P(DefaultViewTest, ClassificationNumberOpensThePickerInFileAndVolumeViews)
{
    addFileField(QStringLiteral("FLH"), QStringLiteral("分类号"), 1);
    for (int kind : {ltLibFile, ltLibVol, ltLibPrj}) {
        if (kind != ltLibFile) {
            // The file table comes with the base fixture; the volume and project tables are made
            // here. The wrapper is needed because a failed ASSERT inside defineTable would end
            // only that helper.
            ASSERT_NO_FATAL_FAILURE(defineTable(ViewTableName("1", kind),
                                                {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"flh", "分类号", 1, 20, 0, 0, 0, 0, 0}}));
        }
        ctx->CurLib.LibType = kind;
        Built b = build();
        ASSERT_TRUE(b.ok);
        // 分类号 is the last field in each of the three tables, so its edit is the last component.
        TComponentRecord& flh = *b.doc->Components().back();
        EXPECT_EQ(flh.Name(), QStringLiteral("EDT_分类号"));
        EXPECT_EQ(flh.OnDblClickParams(),
                  kind == ltLibPrj ? QStringList() : QStringList{QStringLiteral("CALL INPUTFLB")})
            << kind;
    }
}

TEST_P(DefaultViewTest, SevenFieldsDealtToThreeColumns)
{
    catalogueOf({{"字段一", 1}, {"字段二", 1}, {"字段三", 1}, {"字段四", 1}, {"字段五", 1}, {"字段六", 1}, {"字段七", 1}});
    // Y = 5 + 7 × 26 = 187; H = 230 − 150 = 80, so 187 div 80 + 1 = 3 columns.
    Built b = build(230);
    ASSERT_TRUE(b.ok);
    const ViewDocument& d = *b.doc;
    // Fields are dealt across the columns like cards: field i goes to column i mod 3 and row i div
    // 3. Field 5 lands in column 2, row 1, so its label is at 5 + 2 × 178 = 361 and 5 + 26 = 31.
    // The step of 178 is the control's right edge, 168, plus 15, less the left margin of 5.
    struct Expect {
        size_t field;
        TBounds label, control;
    } expect[] = {
        {0, {5, 5, 63, 25}, {68, 5, 168, 25}},       {3, {5, 31, 63, 51}, {68, 31, 168, 51}},
        {6, {5, 57, 63, 77}, {68, 57, 168, 77}},     {1, {183, 5, 241, 25}, {246, 5, 346, 25}},
        {4, {183, 31, 241, 51}, {246, 31, 346, 51}}, {2, {361, 5, 419, 25}, {424, 5, 524, 25}},
        {5, {361, 31, 419, 51}, {424, 31, 524, 51}},
    };
    for (const Expect& e : expect) {
        EXPECT_EQ(at(d, e.field), e.label) << e.field;
        EXPECT_EQ(at(d, 7 + e.field), e.control) << e.field;
    }
    // Right edge 524 plus 5. The longest column has three rows and ends at 77, so the height is
    // 82.
    EXPECT_EQ(d.ClientWidth, 529);
    EXPECT_EQ(d.ClientHeight, 82);
}

TEST_P(DefaultViewTest, SplitStartsOnePixelPastTheScreen)
{
    catalogueOf({{"字段一", 1}, {"字段二", 1}, {"字段三", 1}, {"字段四", 1}, {"字段五", 1}, {"字段六", 1}, {"字段七", 1}});
    // H = 337 − 150 = 187 is not exceeded by Y, so one column remains and the height is 187 + 5 =
    // 192.
    Built fits = build(187 + 150);  // Y equals H
    EXPECT_EQ(fits.doc->ClientHeight, 192);
    EXPECT_EQ(at(*fits.doc, 6).Left, 5);
    // Now H is 186 and Y exceeds it by one: 187 div 186 + 1 = 2 columns.
    Built split = build(186 + 150);
    EXPECT_EQ(at(*split.doc, 1).Left, 183);  // field 1 heads the second column
    // Seven fields in two columns make four rows. The gap of 6 after the last row is taken off
    // before the margin of 5 is added, giving 108; the single column above keeps that gap.
    EXPECT_EQ(split.doc->ClientHeight, 5 + 4 * 26 - 6 + 5);
}

TEST_P(DefaultViewTest, NoUserFields)
{
    catalogueOf({});
    Built b = build();
    ASSERT_TRUE(b.ok);
    EXPECT_TRUE(b.doc->Components().empty());
    EXPECT_EQ(b.doc->View().SqlLines(), (QStringList{QStringLiteral("SELECT"), QStringLiteral("FROM D_FILE1")}));
    // With no rows just the margins are left: width 5, and Y = 5 plus 5 for the height.
    EXPECT_EQ(b.doc->ClientWidth, 5);
    EXPECT_EQ(b.doc->ClientHeight, 10);
}

TEST_P(DefaultViewTest, NamesWithBlanksAndQuotes)
{
    catalogueOf({{"归档 日期", 11}, {"名\"称", 1}});
    Built b = build();
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.doc->Components()[0]->Name(), QStringLiteral("LBL_归档_日期"));
    // Two labels come first, so index 2 is the first control. The blank turns into an underscore
    // in component names, while the SQL alias keeps it.
    EXPECT_EQ(b.doc->Components()[2]->Name(), QStringLiteral("DT_归档_日期"));
    EXPECT_EQ(b.doc->View().SqlLines()[2], QStringLiteral("  F2 AS \"名\"\"称\""));
    // The query still opens: both names come back (Qt's SQLite driver drops the quote itself).
    EXPECT_EQ(b.doc->View().FieldNames().size(), 2);
    EXPECT_EQ(b.doc->View().FieldNames()[0], QStringLiteral("归档 日期"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(DefaultViewTest, UnreadableCatalogueBuildsNothing)
{
    // No catalogue F_D_FILE9 exists, so the builder's first query fails; the message carries that
    // SQL after a carriage return.
    ctx->CurLib.Code = QStringLiteral("9");
    Built b = build();
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.doc->Components().empty());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("无法打开数据表\rSQL语句:SELECT * FROM F_D_FILE9 Where FCATTR<21 ORDER BY DID"));
}

TEST_P(DefaultViewTest, ImpossibleKindRaises)
{
    ctx->CurLib.LibType = ltUnknown;
    try {
        AutoCreateView(*ctx, nullptr, 768);
        ADD_FAILURE() << "no error raised";
    } catch (const ViewError& e) {
        EXPECT_EQ(e.place(), QStringLiteral("TDESIGNER.AUTOCREATEVIEW"));
        EXPECT_EQ(e.reason(), kImpossibleCall);
    }
    // A null document would normally be stored, so the empty table shows that the error came
    // before any write.
    EXPECT_EQ(count("S_VFM"), 0);
}

TEST_P(DefaultViewTest, HiddenWindowStoresTheView)
{
    ASSERT_TRUE(AutoCreateView(*ctx, nullptr, 768));
    EXPECT_EQ(count("S_VFM", "SRCTBL='D_FILE1'"), 1);
    EXPECT_TRUE(HasStoredView(*ctx, "1", ltLibFile));
    // The stored view counts for its own library type only: the volume table with the same code 1
    // still has none.
    EXPECT_FALSE(HasStoredView(*ctx, "1", ltLibVol));
}

// Runs each TEST_P above on both databases, so expected bounds and SQL lines must not depend on
// the backend.
PELOR_BOTH_BACKENDS(DefaultViewTest);
