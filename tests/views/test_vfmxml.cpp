// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/VfmXml.h"
#include "view_compare.h"

using namespace pelor;
using namespace pelor::views;

namespace {

// Checks the XML export of a view, which is UTF-8 with CRLF line ends. xmlLines() cuts the output
// into lines and drops the empty piece after the last CRLF, so that whole lines can be compared by
// index. Font style and colour are also checked directly through their conversion functions. No
// case reads XML back; the expected text is fixed in the tests or in the shared comparison header.
QStringList xmlLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty());  // every line ends with CRLF
    lines.removeLast();
    return lines;
}

}  // namespace

TEST(VfmXml, OneEditByteForByte)
{
    TViewRecord view;
    TComponentList comps;
    pelor::test::OneEditView(view, comps);
    FieldCatalogue cat;
    // The catalogue is looked up by field name and supplies the database details of the field. The
    // other cases pass an empty one.
    cat.insert(QStringLiteral("题名"), {QStringLiteral("TITLE"), QStringLiteral("1"), QStringLiteral("254"),
                                        QStringLiteral("1"), QStringLiteral("0")});
    const QByteArray bytes = WriteViewXml(view, comps, cat);
    EXPECT_EQ(bytes, pelor::test::kOneEditXml);
    // The output carries no UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST(VfmXml, InitialValueLosesItsQuotesAndIsEscaped)
{
    TViewRecord view;
    TComponentList comps;
    comps.push_back(NewComponent(view, etEdit, {1, 1, 2, 2}));
    comps.back()->setInitValue(QStringLiteral("\"A&B\"<C>"));
    const QString xml = QString::fromUtf8(WriteViewXml(view, comps, {}));
    // Both double quotes are removed, not escaped. Of the rest, & and < are escaped and > stays as
    // it is.
    EXPECT_TRUE(xml.contains(QStringLiteral(" initvalue=\"A&amp;B&lt;C>\" "))) << qPrintable(xml);
}

TEST(VfmXml, FontAttributes)
{
    // A style has a word only when a single flag is set. Bold with italic falls back to normal.
    struct Case {
        int style;
        const char* fontstyle;
    } styles[] = {{0, "normal"},
                  {fsBold, "bold"},
                  {fsItalic, "italic"},
                  {fsUnderline, "underline"},
                  {fsStrikeOut, "strikeout"},
                  {fsBold | fsItalic, "normal"}};
    for (const Case& c : styles)
        EXPECT_EQ(XmlFontStyle(c.style), QString::fromUtf8(c.fontstyle)) << c.style;
    // The low byte is red and is written first, so 0x123456 becomes 563412. In the eight-digit
    // values the first six digits count: 80000008 gives 800000, turned round to 000080, and
    // 1FFFFFFF gives 1FFFFF, turned round to FFFF1F.
    struct Colour {
        qint32 value;
        const char* text;
    } colours[] = {{255, "0xFF0000"},
                   {0x00FF00, "0x00FF00"},
                   {0xFF0000, "0x0000FF"},
                   {0x123456, "0x563412"},
                   {0, "0x000000"},
                   {-1, "0xFFFFFF"},                       // FFFFFFFF: the first two dropped
                   {qint32(0x80000008u), "0x000080"},      // a system colour
                   {0x1FFFFFFF, "0xFFFF1F"}};
    for (const Colour& c : colours)
        EXPECT_EQ(XmlFontColor(c.value), QString::fromUtf8(c.text)) << c.value;

    TViewRecord view;
    TComponentList comps;
    comps.push_back(NewComponent(view, etLabel, {1, 2, 30, 22}));
    comps.back()->Font().setSize(9);
    const QStringList lines = xmlLines(WriteViewXml(view, comps, {}));
    // The exported size is not the point size: 9 is written as 11, and the default 11 as 13 in the
    // next case.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("fontSize=\"11\""))) << qPrintable(lines[2]);
}

TEST(VfmXml, AttributesByKind)
{
    TViewRecord view;
    TComponentList comps;
    // A dialog from 0 to 9 is exported as 10 wide, with both edges counted, while a component from
    // 1 to 11 is also 10 wide, as a plain difference.
    view.Bounds = {0, 0, 9, 9};
    // The list holds pointers, so the returned reference stays good while more components are
    // added.
    auto add = [&](int kind, const char* name) -> TComponentRecord& {
        comps.push_back(NewComponent(view, kind, {1, 2, 11, 22}));
        comps.back()->setName(QString::fromUtf8(name));
        comps.back()->setFieldName(QStringLiteral("Ab题"));
        comps.back()->setCaption(QStringLiteral("Cap"));
        return *comps.back();
    };
    add(etLabel, "LBL_X").setAlign(2);
    add(etButton, "BTN_X").setVisible(false);
    add(etMemo, "MMO_X").setReadonly(true);
    add(etComboBox, "CB");
    add(etDateTime, "DT_X").setKind(1);
    add(etRect, "R1");  // a designer tool only: not copied
    TComponentRecord& ev = *comps[4];
    ev.OnClickParams() = {QStringLiteral("A")};
    ev.OnActiveParams() = {QStringLiteral("B")};
    ev.OnDblClickParams() = {QStringLiteral("C")};
    ev.OnReturnParams() = {QStringLiteral("D")};
    const QStringList lines = xmlLines(WriteViewXml(view, comps, {}));
    const QString tail = QStringLiteral(
        " x=\"1\" y=\"2\" width=\"10\" height=\"20\" fontname=\"宋体\" fontSize=\"13\" fontstyle=\"normal\" "
        "fontcolor=\"0x000080\"");
    // Six components were added, but the count leaves out the rectangle and says 5.
    EXPECT_EQ(lines[1], QStringLiteral("<dialog width=\"10\" height=\"10\" compcount=\"5\">"));
    EXPECT_EQ(lines[2], QStringLiteral("<fielditem type=\"label\" id=\"lbl_x\" chname=\"ab题\" label=\"Cap\" align=\"2\"")
                            + tail + QStringLiteral(" visible=\"true\">"));
    EXPECT_EQ(lines[4], QStringLiteral("<fielditem type=\"button\" id=\"btn_x\" caption=\"Cap\"") + tail
                            + QStringLiteral(" visible=\"false\">"));
    // With nothing in the catalogue the database attributes are still written, only empty. Ids and
    // field names are put in lower case, captions are not.
    EXPECT_EQ(lines[6], QStringLiteral("<fielditem type=\"memo\" id=\"mmo_x\" chname=\"ab题\" fieldname=\"\" "
                                       "fieldtype=\"\"")
                            + tail + QStringLiteral(" visible=\"true\" isreadonly=\"true\">"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("<fielditem type=\"combobox\" id=\"cb\"")));
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral(" isreadonly=\"false\" dateortime=\"time\">"))) << qPrintable(lines[10]);
    // Events come out in a fixed order, whatever order they were set in, and their parameters are
    // put in lower case.
    EXPECT_EQ(lines.mid(11, 4), (QStringList{QStringLiteral("<eventitem name=\"on return\" process=\"d\"/>"),
                                             QStringLiteral("<eventitem name=\"on click\" process=\"a\"/>"),
                                             QStringLiteral("<eventitem name=\"on active\" process=\"b\"/>"),
                                             QStringLiteral("<eventitem name=\"on dblclick\" process=\"c\"/>")}));
    EXPECT_EQ(lines[15], QStringLiteral("</fielditem>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</dialog>"));
    EXPECT_EQ(lines.size(), 17);
}
