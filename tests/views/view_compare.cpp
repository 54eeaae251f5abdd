// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_compare.h"

#include "core/Text.h"

using namespace pelor::views;

namespace pelor::test {

namespace {

// Compares view models by turning each view and component into one line of text, and supplies the
// sample views that the tests store and reload. SameView sets these lines side by side, so a
// property counts in a comparison only if a describe function writes it. OneEditView goes with the
// expected text and XML constants, and the three have to be changed together. ViewCorpus builds
// its views anew on each call, so a test may alter them freely.
QString describe(const TComponentRecord& c)
{
    // The cast is only there to reach Font(); the record is read and not changed.
    TComponentRecord& m = const_cast<TComponentRecord&>(c);
    const TViewFont& f = m.Font();
    // Labels and buttons store no read-only flag, and only date/time pickers a kind.
    const bool hasReadonly = c.ToolKind != etLabel && c.ToolKind != etButton;
    // Each literal numbers its markers from 1 again, since arg() binds tighter than the plus
    // signs. BoundName() is used instead of FieldName(), which would run the view's query and
    // return nothing for a field it lacks.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7 %8 %9 %10|")
               .arg(c.ToolKind)
               .arg(c.Name(), c.BoundName(), c.Caption(), c.InitValue())
               .arg(c.Align())
               .arg(c.Bounds.Left)
               .arg(c.Bounds.Top)
               .arg(c.Bounds.Right)
               .arg(c.Bounds.Bottom)
           + QStringLiteral("%1 %2 %3 %4 %5|%6 %7 %8|")
                 .arg(f.Name)
                 .arg(f.Size)
                 .arg(f.Height)
                 .arg(f.Style)
                 .arg(f.Color)
                 .arg(c.Visible())
                 .arg(hasReadonly && c.isReadonly())
                 .arg(c.ToolKind == etDateTime ? c.Kind() : 0)
           + c.ParamLib() + QLatin1Char('|') + c.OptionExpr() + QLatin1Char('|') + c.ValueField
           + QLatin1Char('|') + c.OnReturnParams().join(QLatin1Char('/')) + QLatin1Char('|')
           + c.OnClickParams().join(QLatin1Char('/')) + QLatin1Char('|')
           + c.OnActiveParams().join(QLatin1Char('/')) + QLatin1Char('|')
           + c.OnDblClickParams().join(QLatin1Char('/'));
}

// Context and ViewLibType are left out: they belong to the session and not to the stored view, so
// two views that differ only there count as the same.
QString describe(const TViewRecord& v)
{
    return QStringLiteral("%1|%2|%3|%4 %5 %6 %7|%8|")
               .arg(v.Caption(), v.Alias(), v.FocusName)
               .arg(v.Bounds.Left)
               .arg(v.Bounds.Top)
               .arg(v.Bounds.Right)
               .arg(v.Bounds.Bottom)
               .arg(v.Version)
           + v.SqlLines().join(QLatin1Char('/'));
}

}  // namespace

::testing::AssertionResult SameView(const TViewRecord& a, const TComponentList& ca,
                                    const TViewRecord& b, const TComponentList& cb)
{
    if (describe(a) != describe(b))
        return ::testing::AssertionFailure()
               << "view: " << describe(a).toStdString() << " vs " << describe(b).toStdString();
    // Must come before the loop, which indexes both lists with the size of the first.
    if (ca.size() != cb.size())
        return ::testing::AssertionFailure() << "components: " << ca.size() << " vs " << cb.size();
    // Order matters, as components are compared by position. The first difference ends the
    // comparison and is reported with both descriptions.
    for (size_t i = 0; i < ca.size(); ++i)
        if (describe(*ca[i]) != describe(*cb[i]))
            return ::testing::AssertionFailure() << "component " << i << ": "
                                                 << describe(*ca[i]).toStdString() << " vs "
                                                 << describe(*cb[i]).toStdString();
    return ::testing::AssertionSuccess();
}

void OneEditView(TViewRecord& view, TComponentList& comps)
{
    view.setCaption(QStringLiteral("新界面"));
    view.SqlLines() = {QStringLiteral("SELECT"), QStringLiteral("  TITLE AS \"题名\""),
                       QStringLiteral("FROM D_FILE1")};
    // Bounds of a view include both edges, so 0 to 156 and 0 to 151 are written as 157 by 152.
    view.Bounds = {0, 0, 156, 151};
    view.FocusName = QStringLiteral("EDT_题名");
    comps.push_back(NewComponent(view, etEdit, {52, 5, 152, 25}));
    TComponentRecord& e = *comps.back();
    e.setName(QStringLiteral("EDT_题名"));
    e.setFieldName(QStringLiteral("题名"));
    // An empty initial value still takes a line of its own in the text, the blank one after the
    // EDIT line.
    e.setInitValue(QString());
    e.Font().Style = fsBold;
    // Red sits in the low byte: 255 stays 255 in the view text, but the XML writes red first and
    // gives 0xFF0000.
    e.Font().Color = 255;
    e.OnReturnParams() << QStringLiteral("JUMP EDT_备注");
}

// The 1 that ends the DIALOG line is the component count. In 11 -15 1 255 the numbers are font
// size, height, style and colour; TRUE and FALSE below them are visible and read-only.
const QStringList kOneEditLines = {
    QStringLiteral("VERSION VFM 3.0 - (C)VRNQ"),
    QStringLiteral("DIALOG 0 0 157 152 1"),
    QStringLiteral("新界面"),
    QStringLiteral(" NULL SQL BEGIN"),
    QStringLiteral("SELECT"),
    QStringLiteral("  TITLE AS \"题名\""),
    QStringLiteral("FROM D_FILE1"),
    QStringLiteral(" END"),
    QStringLiteral("EDIT EDT_题名 题名"),
    QString(),
    QStringLiteral("  52 5 152 25"),
    QStringLiteral("宋体"),
    QStringLiteral("11 -15 1 255"),
    QStringLiteral("TRUE"),
    QStringLiteral("FALSE"),
    QStringLiteral("ON RETURN JUMP EDT_备注"),
    QStringLiteral("FOCUS EDT_题名"),
};

// Component sizes are plain differences, 152 - 52 = 100 and 25 - 5 = 20, unlike the dialog's
// inclusive 157. Names and event text appear in lower case. A hex escape takes in every hex digit
// that follows it, so text placed after one must not begin with 0-9 or a-f unless the literal is
// split.
const QByteArray kOneEditXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<dialog width=\"157\" height=\"152\" compcount=\"1\">\r\n"
    "<fielditem type=\"edit\" id=\"edt_\xE9\xA2\x98\xE5\x90\x8D\" chname=\"\xE9\xA2\x98\xE5\x90\x8D\" "
    "fieldname=\"TITLE\" fieldtype=\"1\" length=\"254\" notnull=\"1\" notdup=\"0\" "
    "initvalue=\"\" x=\"52\" y=\"5\" width=\"100\" height=\"20\" "
    "fontname=\"\xE5\xAE\x8B\xE4\xBD\x93\" fontSize=\"13\" fontstyle=\"bold\" fontcolor=\"0xFF0000\" "
    "visible=\"true\" isreadonly=\"false\">\r\n"
    "<eventitem name=\"on return\" process=\"jump edt_\xE5\xA4\x87\xE6\xB3\xA8\"/>\r\n"
    "</fielditem>\r\n"
    "</dialog>\r\n";

// The last line gets its CRLF too, and an empty list gives no bytes.
QByteArray GbkLines(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return ToGbk(text);
}

namespace {

TViewFont font(const char16_t* name, int size, int style, qint32 color)
{
    TViewFont f;
    f.Name = QString::fromUtf16(name);
    f.setSize(size);
    f.Style = style;
    f.Color = color;
    return f;
}

// The list holds its components by pointer, so the returned reference stays valid when more are
// added.
TComponentRecord& add(CorpusView& v, int kind, const QString& name, const TBounds& b)
{
    v.comps.push_back(NewComponent(*v.view, kind, b));
    TComponentRecord& c = *v.comps.back();
    c.setName(name);
    return c;
}

CorpusView every(const char* name, bool withFocus)
{
    // The view is on the heap because its components point to it; moving the CorpusView into the
    // vector then leaves those pointers right.
    CorpusView v{name, std::make_unique<TViewRecord>(), {}};
    v.view->setCaption(QStringLiteral("档案录入"));
    v.view->setAlias(QStringLiteral("ARCHIVE"));
    // The double blank and the uneven line breaks are deliberate test data: the query must come
    // back exactly as written.
    v.view->SqlLines() = {QStringLiteral("SELECT  TITLE AS \"题名\","), QStringLiteral("RQ AS \"日期\","),
                          QStringLiteral("BZ AS \"备注\","), QStringLiteral("MJ AS \"密级\""),
                          QStringLiteral("FROM D_FILE1")};
    v.view->Bounds = {0, 0, 399, 299};
    TComponentRecord& l = add(v, etLabel, QStringLiteral("LBL_题名"), {5, 5, 47, 25});
    // Leading blanks here and in the initial value below would be lost by a reader that trims its
    // lines.
    l.setCaption(QStringLiteral("  题名："));
    l.setAlign(2);
    l.setFont(font(u"黑体", 12, fsBold | fsItalic, 0x0000FF));
    TComponentRecord& e = add(v, etEdit, QStringLiteral("EDT_题名"), {52, 5, 152, 25});
    e.setFieldName(QStringLiteral("题名"));
    e.setInitValue(QStringLiteral("  @用户名 + \"x\""));
    e.setReadonly(true);
    // Events with one, two and three lines check that each line returns to its own event and in
    // order.
    e.OnReturnParams() = {QStringLiteral("JUMP EDT_日期"), QStringLiteral("SET 备注=题名")};
    e.OnClickParams() = {QStringLiteral("CALL INPUTFLB")};
    TComponentRecord& m = add(v, etMemo, QStringLiteral("MMO_备注"), {52, 61, 152, 111});
    m.setFieldName(QStringLiteral("备注"));
    m.setVisible(false);
    m.OnActiveParams() = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    TComponentRecord& c = add(v, etComboBox, QStringLiteral("密级"), {52, 121, 152, 141});
    c.setFieldName(QStringLiteral("密级"));
    c.setParamLib(QStringLiteral("密级"));
    c.setOptionExpr(QStringLiteral("$密级代码#-#$密级名称"));
    c.ValueField = QStringLiteral("密级名称");
    c.OnDblClickParams() = {QStringLiteral("D1")};
    TComponentRecord& b = add(v, etButton, QStringLiteral("BTN_确定"), {200, 200, 260, 225});
    b.setCaption(QStringLiteral("确定"));
    // A negative colour, which has to be written and read as a signed number.
    b.setFont(font(u"宋体", 9, fsUnderline, -2147483633));
    TComponentRecord& d = add(v, etDateTime, QStringLiteral("DT_日期"), {52, 31, 152, 51});
    d.setFieldName(QStringLiteral("日期"));
    d.setKind(1);
    d.setReadonly(true);
    TComponentRecord& bare = add(v, etLabel, QStringLiteral("LABEL2"), {5, 260, 80, 280});
    // An empty caption must come back empty, both for this label and for the button after it.
    bare.setCaption(QString());
    TComponentRecord& blank = add(v, etButton, QStringLiteral("BUTTON1"), {100, 260, 160, 280});
    blank.setCaption(QString());
    if (withFocus)
        v.view->FocusName = QStringLiteral("EDT_题名");
    return v;
}

// No caption, query or components, and an origin away from zero: 10 to 14 is 5 wide and 20 to 29
// is 10 high.
CorpusView empty()
{
    CorpusView v{"empty", std::make_unique<TViewRecord>(), {}};
    v.view->Bounds = {10, 20, 14, 29};
    return v;
}

}  // namespace

// The order is relied upon: tests take the first entry as the full view, and the round trip
// expects the last one to leave no code rows.
std::vector<CorpusView> ViewCorpus()
{
    std::vector<CorpusView> out;
    out.push_back(every("every kind with focus", true));
    out.push_back(every("every kind without focus", false));
    out.push_back(empty());
    return out;
}

}  // namespace pelor::test
