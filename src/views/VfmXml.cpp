// SPDX-License-Identifier: GPL-3.0-or-later
#include "VfmXml.h"

#include "views/VfmText.h"

namespace pelor::views {

namespace {

// Lower case of the letters A to Z only.
QString asciiLower(const QString& s)
{
    QString out = s;
    // Other letters, accented ones included, pass unchanged, which QString::toLower() would not
    // ensure.
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

QString escaped(const QString& s)
{
    // One pass over the source, so an ampersand added by a replacement is not replaced again. The
    // greater-than sign and the apostrophe may stand as they are in a double-quoted attribute
    // value.
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

// Collects one start tag as text. attr() answers the element itself so that calls can be chained,
// and the attributes keep the order of the calls. open() and closed() add the ending to a copy, so
// the collected text stays as it is.
class Element {
public:
    explicit Element(const char* name) : m_text(QLatin1Char('<') + QLatin1String(name)) {}
    Element& attr(const char* name, const QString& value)
    {
        // Only the value is escaped; the attribute name goes in as given, and the callers pass
        // literals.
        m_text += QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + escaped(value)
                  + QLatin1Char('"');
        return *this;
    }
    Element& attr(const char* name, int value) { return attr(name, QString::number(value)); }
    QString open() const { return m_text + QLatin1Char('>'); }
    QString closed() const { return m_text + QLatin1String("/>"); }

private:
    QString m_text;
};

// Needed because a bool handed to attr() would choose the int overload and come out as 1 or 0.
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

void fieldAttrs(Element& e, const TComponentRecord& c, const FieldCatalogue& catalogue)
{
    const auto it = catalogue.constFind(c.FieldName());
    // An empty field name counts as unknown even if the catalogue has an entry under the empty
    // key. For an unknown field, fieldname and fieldtype are written empty and the other catalogue
    // attributes are left out.
    const bool known = it != catalogue.constEnd() && !c.FieldName().isEmpty();
    e.attr("fieldname", known ? it->FieldName : QString());
    e.attr("fieldtype", known ? it->FieldType : QString());
    if (known)
        e.attr("length", it->Length).attr("notnull", it->NotNull).attr("notdup", it->NotDup);
}

void placeAndFont(Element& e, const TComponentRecord& c, TViewFont f)
{
    // Width and height are plain differences of the edges: Left 10 and Right 110 give 100. The
    // font size is written two higher than stored, so 9 becomes 11.
    e.attr("x", c.Bounds.Left)
        .attr("y", c.Bounds.Top)
        .attr("width", c.Bounds.Right - c.Bounds.Left)
        .attr("height", c.Bounds.Bottom - c.Bounds.Top)
        .attr("fontname", f.Name)
        .attr("fontSize", f.Size + 2)
        .attr("fontstyle", XmlFontStyle(f.Style))
        .attr("fontcolor", XmlFontColor(f.Color));
}

const char* typeName(int kind)
{
    switch (kind) {
    case etLabel: return "label";
    case etEdit: return "edit";
    case etMemo: return "memo";
    case etComboBox: return "combobox";
    case etButton: return "button";
    case etDateTime: return "datetime";
    default: return "";
    }
}

QString fieldItem(const TComponentRecord& comp, const FieldCatalogue& catalogue)
{
    // Reading a font row creates it; the copy reads the font as it would be read.
    TComponentRecord& c = const_cast<TComponentRecord&>(comp);
    // c refers to the component itself, so a font row created by c.Font() stays in it after the
    // call.
    Element e("fielditem");
    e.attr("type", QLatin1String(typeName(c.ToolKind))).attr("id", asciiLower(c.Name()));
    switch (c.ToolKind) {
    case etLabel:
        e.attr("chname", asciiLower(c.FieldName())).attr("label", c.Caption()).attr("align", c.Align());
        placeAndFont(e, c, c.Font());
        e.attr("visible", boolText(c.Visible()));
        break;
    case etButton:
        e.attr("caption", c.Caption());
        placeAndFont(e, c, c.Font());
        e.attr("visible", boolText(c.Visible()));
        break;
    default:
        // chname is the component's own field name in lower case; fieldname, added by fieldAttrs,
        // comes from the catalogue entry found under the unchanged name.
        e.attr("chname", asciiLower(c.FieldName()));
        fieldAttrs(e, c, catalogue);
        // Double quotes are removed from the initial value before attr() could escape them.
        if (c.ToolKind == etEdit)
            e.attr("initvalue", QString(c.InitValue()).remove(QLatin1Char('"')));
        placeAndFont(e, c, c.Font());
        e.attr("visible", boolText(c.Visible())).attr("isreadonly", boolText(c.isReadonly()));
        if (c.ToolKind == etDateTime)
            e.attr("dateortime", c.Kind() == 1 ? QStringLiteral("time") : QStringLiteral("date"));
        break;
    }
    // Left open because WriteViewXml puts the event items inside it and then writes the closing
    // tag.
    return e.open();
}

}  // namespace

QString XmlFontStyle(int style)
{
    // The style is compared as a whole, so a value equal to none of these constants gives
    // "normal".
    switch (style) {
    case fsBold: return QStringLiteral("bold");
    case fsItalic: return QStringLiteral("italic");
    case fsUnderline: return QStringLiteral("underline");
    case fsStrikeOut: return QStringLiteral("strikeout");
    default: return QStringLiteral("normal");
    }
}

QString XmlFontColor(qint32 color)
{
    // The cast makes a negative color its 32-bit pattern: -16777216 gives "FF000000", which the
    // step below cuts to "000000".
    QString hex = QString::number(quint32(color), 16).toUpper();
    if (hex.size() < 6)
        hex = QString(6 - hex.size(), QLatin1Char('0')) + hex;
    if (hex.size() > 6 && hex.startsWith(QLatin1String("FF")))
        hex = hex.mid(2);
    // Swaps the first and last byte: 255 is padded to "0000FF" and comes out as 0xFF0000.
    return QLatin1String("0x") + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QByteArray WriteViewXml(const TViewRecord& view, const TComponentList& list,
                        const FieldCatalogue& catalogue)
{
    // Counted ahead because the number goes into the dialog tag, before the items are written.
    int stored = 0;
    for (const auto& c : list)
        if (IsStoredKind(c->ToolKind))
            ++stored;
    QString out;
    auto line = [&out](const QString& s) {
        out += s;
        out += QLatin1String("\r\n");
    };
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(Element("dialog")
             .attr("width", view.Bounds.width())
             .attr("height", view.Bounds.height())
             .attr("compcount", stored)
             .open());
    // Names are taken as they stand: a blank one gives an empty id, since only WriteViewText fills
    // it in.
    for (const auto& c : list) {
        if (!IsStoredKind(c->ToolKind))
            continue;
        line(fieldItem(*c, catalogue));
        auto events = [&](const QStringList& lines, const char* name) {
            for (const QString& a : lines)
                line(Element("eventitem")
                         .attr("name", QLatin1String(name))
                         .attr("process", asciiLower(a))
                         .closed());
        };
        // The same order of events as in the view text: return, click, active, double click.
        events(c->OnReturnParams(), "on return");
        events(c->OnClickParams(), "on click");
        events(c->OnActiveParams(), "on active");
        events(c->OnDblClickParams(), "on dblclick");
        line(QStringLiteral("</fielditem>"));
    }
    line(QStringLiteral("</dialog>"));
    // The bytes must be UTF-8, as the first line declares.
    return out.toUtf8();
}

}  // namespace pelor::views
