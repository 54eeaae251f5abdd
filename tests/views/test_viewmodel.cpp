// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptedPrompter.h"
#include "views/ViewMessages.h"
#include "views/ViewModel.h"
#include "view_compare.h"

using namespace pelor;
using namespace pelor::views;

// Checks the in-memory side of a view: table names, fonts, the property rows behind components and
// views, generated names and message boxes. Most getters of a record read a row found by its
// property id and fall back to a default when there is none, while setters create the row or
// change it. Rows that open a dialog go from the component through its view to the context, which
// holds the editors and the prompter. Lists, fonts and rows are handed out by reference, so
// several cases check that a reference still points at the live data.
TEST(ViewTables, TableAndKindNames)
{
    // The code is normally joined to a prefix set by the kind, but the two document registers
    // ignore it: code 9 with ltLibSw still gives W_SW. A refused code empties the table name only;
    // the word for the kind does not depend on it.
    struct Case {
        int kind;
        const char* code;
        const char* table;
        const char* word;
    } cases[] = {
        {ltLibFile, "3", "D_FILE3", "文件库"},   {ltLibVol, "3", "D_VOL3", "卷库"},
        {ltLibPrj, "12", "D_PRJ12", "项目库"},   {ltLibSw, "9", "W_SW", "收文库"},
        {ltLibFw, "", "W_FW", "发文库"},         {ltLibQtwj, "QT4", "W_QT4", "其它文件库"},
        {ltUnknown, "3", "", ""},                {7, "3", "", ""},
        // A code that would put more than a name into a statement names no table.
        {ltLibFile, "1 OR 1=1", "", "文件库"},   {ltLibQtwj, "QT1;DROP", "", "其它文件库"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewTableName(QString::fromUtf8(c.code), c.kind), QString::fromUtf8(c.table)) << c.kind << c.code;
        EXPECT_EQ(LibKindName(c.kind), QString::fromUtf8(c.word)) << c.kind;
    }
}

TEST(ViewFont, HeightDecidesTheSizeAt96Dpi)
{
    const TViewFont d = DefaultFont();
    EXPECT_EQ(d.Name, QStringLiteral("宋体"));
    EXPECT_EQ(d.Size, 11);
    EXPECT_EQ(d.Height, -15);
    EXPECT_EQ(d.Color, kClWindowText);
    TViewFont f;
    // Size and height follow each other by height = -size × 96 / 72, rounded. Size 9 gives -12,
    // and 11 gives -14.67, which becomes the default -15. Back from -16 comes 12.
    f.setSize(9);
    EXPECT_EQ(f.Height, -12);
    f.setHeight(-16);
    EXPECT_EQ(f.Size, 12);
    f.setHeight(-13);  // 9.75 points
    EXPECT_EQ(f.Size, 10);
}

TEST(ComponentRecord, ReadingsOfAbsentRows)
{
    TComponentRecord c(etEdit);
    EXPECT_EQ(c.Props.Count(), 4);  // the four action rows
    for (quint8 id : {piOnReturn, piOnClick, piOnActive, piOnDblClick}) {
        ASSERT_NE(c.Props.FindRow(id), nullptr);
        EXPECT_EQ(c.Props.FindRow(id)->RowType, rtDialog);
        EXPECT_EQ(c.Props.FindRow(id)->DisplayText(), QStringLiteral("(动作)"));
    }
    EXPECT_EQ(c.Props.Row(0).PropId, piOnReturn);
    EXPECT_EQ(c.Props.Row(3).PropId, piOnDblClick);
    EXPECT_TRUE(c.Name().isEmpty());
    EXPECT_TRUE(c.FieldName().isEmpty());
    EXPECT_EQ(c.Align(), 1);
    EXPECT_TRUE(c.Visible());
    // Without a row a component reads as read-only, unlike visibility, where the default is the
    // permissive one. Code that wants an editable field has to store false.
    EXPECT_TRUE(c.isReadonly());
    EXPECT_EQ(c.Kind(), 0);
    EXPECT_EQ(c.Props.FindRow(piFont), nullptr);
    // Font() is not a plain getter: it adds the font row when there is none, which takes the count
    // from 4 to 5. Later calls return the same object, so a change made through f stays.
    TViewFont& f = c.Font();  // the first reading makes the row
    EXPECT_EQ(f, DefaultFont());
    f.Style = fsBold;
    EXPECT_EQ(&c.Font(), &f);
    EXPECT_EQ(c.Font().Style, fsBold);
    EXPECT_EQ(c.Props.Count(), 5);
}

TEST(ComponentRecord, FieldRowReadsEmptyForNoneAndUnknownNames)
{
    TViewRecord view;
    TComponentRecord c(etEdit);
    c.OwnerView = &view;
    // The marker for no field can be chosen like a name, but it reads back as empty text.
    c.setFieldName(kNoField);
    EXPECT_TRUE(c.FieldName().isEmpty());
    // A view without field names keeps what it was given.
    c.setFieldName(QStringLiteral("题名"));
    EXPECT_EQ(c.FieldName(), QStringLiteral("题名"));
    // The view offers no names here, so the list is made of the stored name and the marker.
    EXPECT_EQ(c.FieldChoices(), (QStringList{QStringLiteral("题名"), kNoField}));
    EXPECT_EQ(c.Props.FindRow(piFieldName)->RowCaption, QStringLiteral("数据库域名"));
}

TEST(ComponentRecord, ChoiceRowsStoreTheirIndex)
{
    TComponentRecord c(etDateTime);
    c.setAlign(3);
    EXPECT_EQ(c.Align(), 3);
    // For alignment a value outside the four choices resets an existing row to 0, and no error is
    // raised.
    c.setAlign(7);  // outside the list: none
    EXPECT_EQ(c.Align(), 0);
    EXPECT_EQ(c.Props.FindRow(piAlign)->Choices.size(), 4);
    c.setVisible(false);
    EXPECT_FALSE(c.Visible());
    // True is choice 0 and false is choice 1, the reverse of the usual number for a bool.
    EXPECT_EQ(c.Props.FindRow(piVisible)->ChoiceIndex, 1);
    c.setReadonly(false);
    EXPECT_FALSE(c.isReadonly());
    TComponentRecord fresh(etDateTime);
    // Kind treats a bad value in two ways. The first call makes the row and turns 5 into 0; once
    // the row exists, 2 raises ViewError and the stored 1 is left alone.
    fresh.setKind(5);  // a new row takes 0 for a value outside the list
    EXPECT_EQ(fresh.Kind(), 0);
    fresh.setKind(1);
    EXPECT_EQ(fresh.Kind(), 1);
    try {
        fresh.setKind(2);
        ADD_FAILURE() << "no error raised";
    } catch (const ViewError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("异常：出现了不可能的调用\r(发生在:TCOMPONENTRECORD.SETKIND)\r请与供应商联系"));
    }
    EXPECT_EQ(fresh.Kind(), 1);
}

TEST(ComponentRecord, NewParameterLibraryEmptiesTheOptions)
{
    TComponentRecord c(etComboBox);
    c.setParamLib(QStringLiteral("密级"));
    c.setOptionExpr(QStringLiteral("$密级名称"));
    // Setting the same library again keeps the options. Only a different one clears them, so the
    // library has to be set before the option expression.
    c.setParamLib(QStringLiteral("密级"));
    EXPECT_EQ(c.OptionExpr(), QStringLiteral("$密级名称"));
    c.setParamLib(QStringLiteral("保管期限"));
    EXPECT_TRUE(c.OptionExpr().isEmpty());
    EXPECT_EQ(c.ParamLib(), QStringLiteral("保管期限"));
}

TEST(ComponentRecord, DialogRowsCallTheEditorsHandedIn)
{
    ScriptedPrompter prompter;
    TDM_Conn dm;
    FakeClock clock;
    ProgramEnd end;
    // The context uses the very prompter declared above, as the check on shown boxes relies on, so
    // the objects it is built from come first and outlive it.
    ViewContext ctx(Session{dm, prompter, clock, end, QString()});
    QStringList seenLines;
    ctx.editors.editActions = [&](QStringList& lines) {
        // The lines are copied before the editor adds its own, so seenLines shows what was handed
        // in, while the size of 2 further down shows that the edit reached the record.
        seenLines = lines;
        lines << QStringLiteral("JUMP EDT_X");
        return true;
    };
    ctx.editors.editOptions = [](const QString& lib, QString& expr, QString& value) {
        expr = QStringLiteral("$") + lib + QStringLiteral("名称");
        value = lib + QStringLiteral("名称");
        return true;
    };
    TViewRecord view;
    view.Context = &ctx;
    TComponentRecord c(etComboBox);
    c.OwnerView = &view;
    c.OnClickParams() << QStringLiteral("CALL INPUTFLB");
    EXPECT_TRUE(c.Props.FindRow(piOnClick)->EditValue());
    EXPECT_EQ(seenLines, QStringList{QStringLiteral("CALL INPUTFLB")});
    EXPECT_EQ(c.OnClickParams().size(), 2);

    // The option editor wants a parameter library first.
    c.setOptionExpr(QString());
    EXPECT_FALSE(c.Props.FindRow(piOptionExpr)->EditValue());
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("您应该先选择参数库类型!")));
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("错误"));
}

TEST(PropertyRecord, CopyOnlyBetweenRowsOfOneIndex)
{
    TPropertyRecord a, b, c;
    a.PropId = b.PropId = piCaption;
    c.PropId = piName;
    a.RowText = QStringLiteral("题名");
    b.CopyFrom(a);
    // The ids differ, so this copy does nothing and raises no error.
    c.CopyFrom(a);
    EXPECT_EQ(b.RowText, QStringLiteral("题名"));
    EXPECT_TRUE(c.RowText.isEmpty());
    TPropertyList list;
    list.Add(piName, rtText, QStringLiteral("名称")).RowText = QStringLiteral("1");
    // Add() accepts an id that is already there, and FindRow() returns the earliest row with it.
    list.Add(piName, rtText, QStringLiteral("名称")).RowText = QStringLiteral("2");
    EXPECT_EQ(list.FindRow(piName)->RowText, QStringLiteral("1"));
    EXPECT_EQ(list.FindRow(piKind), nullptr);
}

// The property window holds a row while rows are added: the row stays where it was, however
// many come after it.
TEST(PropertyRecord, ARowStaysWhereItIsWhileRowsAreAdded)
{
    TPropertyList list;
    TPropertyRecord* first = &list.Add(piName, rtText, QStringLiteral("名称"));
    first->RowText = QStringLiteral("EDT_题名");
    // The ids run from 100 to 139, clear of piName and within a quint8. Id 120 therefore belongs
    // to i = 20, and row 40 to i = 39.
    for (int i = 0; i < 40; ++i)
        list.Add(quint8(100 + i), rtText, QStringLiteral("行%1").arg(i)).RowText = QString::number(i);
    ASSERT_EQ(list.Count(), 41);
    EXPECT_EQ(list.FindRow(piName), first);
    EXPECT_EQ(first->RowText, QStringLiteral("EDT_题名"));
    EXPECT_EQ(&list.Row(0), first);
    EXPECT_EQ(list.Row(40).RowText, QStringLiteral("39"));
    EXPECT_EQ(list.FindRow(120)->RowCaption, QStringLiteral("行20"));
}

TEST(ViewRecord, RowsOfTheView)
{
    TViewRecord v;
    EXPECT_TRUE(v.Caption().isEmpty());
    EXPECT_TRUE(v.SqlLines().isEmpty());
    v.setCaption(QStringLiteral("新界面"));
    v.setAlias(QStringLiteral("A"));
    v.SqlLines() << QStringLiteral("SELECT 1");
    // The row shows a fixed placeholder instead of the query itself.
    EXPECT_EQ(v.Props.FindRow(piSql)->DisplayText(), QStringLiteral("(SQL)"));
    EXPECT_EQ(v.Props.FindRow(piAlias)->RowCaption, QStringLiteral("数据库别名"));
    // Without a database there are no field names to read.
    EXPECT_TRUE(v.FieldNames().isEmpty());
}

TEST(ViewNames, GeneratedNamesHoldNoBlank)
{
    EXPECT_EQ(ComponentName(QStringLiteral("LBL_"), QStringLiteral("归档 日期")), QStringLiteral("LBL_归档_日期"));
    EXPECT_EQ(ComponentName(QString(), QStringLiteral("密级")), QStringLiteral("密级"));
}

TEST(ViewMessages, BoxesAndTheirTexts)
{
    ScriptedPrompter p;
    MsgError(p, QStringLiteral("错了"));
    MsgSysInfo(p, QStringLiteral("信息"));
    // One answer is queued for two questions. The first takes Yes; the second finds the queue
    // empty and counts as closed, so it returns false.
    p.queueChoices({BoxAnswer::Yes});
    EXPECT_TRUE(MsgWarnYesNo(p, QStringLiteral("保存吗？")));
    EXPECT_FALSE(MsgWarnYesNo(p, QStringLiteral("再问"), BoxAnswer::No));  // closed: no
    ASSERT_EQ(p.shown().size(), 4);
    EXPECT_EQ(p.shown()[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(p.shown()[0].icon, BoxIcon::Stop);
    EXPECT_EQ(p.shown()[1].caption, QStringLiteral("系统信息"));
    EXPECT_EQ(p.shown()[1].icon, BoxIcon::Information);
    EXPECT_EQ(p.shown()[2].caption, QStringLiteral("警告"));
    EXPECT_EQ(p.shown()[2].icon, BoxIcon::Warning);
    EXPECT_EQ(p.shown()[2].buttons, BoxButtons::YesNo);
    EXPECT_EQ(p.shown()[3].preset, BoxAnswer::No);
}

TEST(ViewMessages, LongTextsAreCutAtACharacterBoundary)
{
    ScriptedPrompter p;
    // 1 + 127 × 2 = 255 bytes fit; one more character is cut whole, never half.
    const QString fits = QStringLiteral("a") + QString(127, QChar(0x4E2D));
    MsgError(p, fits);
    MsgError(p, fits + QChar(0x6587));
    MsgError(p, QString(128, QChar(0x4E2D)));  // 256 bytes: the last character goes
    EXPECT_EQ(p.shown()[0].text, fits);
    EXPECT_EQ(p.shown()[1].text, fits);
    // Byte 255 would be the first half of character 128, so the cut falls back to 127 characters,
    // or 254 bytes.
    EXPECT_EQ(p.shown()[2].text, QString(127, QChar(0x4E2D)));
}
