// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportTemplate.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pelor::report {

namespace {

// Turns a report template into versioned XML and back. ReadTemplate() checks the root and version,
// then takes page and band elements in any order and hands each cell to readCell();
// WriteTemplate() emits the same attribute names through helpers that mirror the reading ones.
// Missing layout attributes get defaults and unknown elements are passed over, but an unknown band
// kind, malformed XML or a page without room fails the whole read, and no partial template comes
// back. An attribute added on one side must be added on the other to survive saving and loading.
const char* const kRoot = "report-template";

struct KindName {
    BandKind kind;
    const char* name;
};
// Serves both directions. The names are part of the stored format, so changing one makes templates
// already saved fail as an unknown band kind; a new BandKind needs a row here, or it is written
// with an empty name that cannot be read back.
constexpr KindName kKinds[] = {{BandKind::Title, "title"},
                               {BandKind::PageHeader, "page-header"},
                               {BandKind::MasterData, "master-data"},
                               {BandKind::PageFooter, "page-footer"},
                               {BandKind::Summary, "summary"}};

// Ten significant digits hide binary rounding noise and drop trailing zeros: 38.0 becomes 38. The
// decimal sign is a point in every locale, as real() expects.
QString number(double v) { return QString::number(v, 'g', 10); }

// A missing attribute reads as empty text, which fails to convert and so yields the fallback, just
// as malformed text does. Numbers that convert are not checked for range here.
double real(const QXmlStreamAttributes& a, const char* name, double fallback)
{
    const QString text = a.value(QLatin1String(name)).toString();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : fallback;
}

// Missing and empty mean the fallback; any other text than 1 or true is false, even where the
// fallback is true.
bool flag(const QXmlStreamAttributes& a, const char* name, bool fallback)
{
    const QString text = a.value(QLatin1String(name)).toString();
    if (text.isEmpty())
        return fallback;
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Left and middle are what remains when no other flag is set, so the result is always two words,
// such as "left middle".
QString alignText(Qt::Alignment a)
{
    const QString h = a & Qt::AlignHCenter ? QStringLiteral("center")
                      : a & Qt::AlignRight ? QStringLiteral("right")
                                           : QStringLiteral("left");
    const QString v = a & Qt::AlignTop      ? QStringLiteral("top")
                      : a & Qt::AlignBottom ? QStringLiteral("bottom")
                                            : QStringLiteral("middle");
    return h + QLatin1Char(' ') + v;
}

// The words may come in any order. "left", "middle" and unknown words change nothing, so empty
// text gives left and middle, the same as a new ReportCell.
Qt::Alignment alignOf(const QString& text)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (w == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (w == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (w == QLatin1String("bottom"))
            v = Qt::AlignBottom;
    }
    return h | v;
}

QString bordersText(const ReportBorders& b)
{
    QString s;
    if (b.left)
        s += QLatin1Char('l');
    if (b.top)
        s += QLatin1Char('t');
    if (b.right)
        s += QLatin1Char('r');
    if (b.bottom)
        s += QLatin1Char('b');
    return s;
}

// Expects the reader on the cell's start tag and c.kind already set, since the kind decides how
// the content is read. Font values that are missing keep those of the new cell.
void readCell(QXmlStreamReader& x, ReportCell& c)
{
    const auto a = x.attributes();
    c.rect = QRectF(real(a, "x", 0), real(a, "y", 0), real(a, "width", 20), real(a, "height", 6));
    c.field = a.value(QLatin1String("field")).toString();
    c.font.family = a.hasAttribute(QLatin1String("font")) ? a.value(QLatin1String("font")).toString()
                                                           : c.font.family;
    c.font.pointSize = real(a, "size", c.font.pointSize);
    c.font.bold = flag(a, "bold", false);
    c.font.italic = flag(a, "italic", false);
    c.font.underline = flag(a, "underline", false);
    c.align = alignOf(a.value(QLatin1String("align")).toString());
    c.wordWrap = flag(a, "wrap", true);
    // Each side is a letter, in any order: "lr" draws left and right only, and a missing attribute
    // draws none.
    const QString b = a.value(QLatin1String("borders")).toString();
    c.borders.left = b.contains(QLatin1Char('l'));
    c.borders.top = b.contains(QLatin1Char('t'));
    c.borders.right = b.contains(QLatin1Char('r'));
    c.borders.bottom = b.contains(QLatin1Char('b'));
    c.borders.width = real(a, "border-width", c.borders.width);
    // Either way the reader ends on the cell's end tag, which the band's loop in ReadTemplate()
    // relies on to find the next cell. An element nested inside a text cell raises a reader error,
    // which fails the whole template.
    c.text = c.kind == ReportCell::Kind::Text ? x.readElementText() : QString();
    if (c.kind == ReportCell::Kind::Picture)
        x.skipCurrentElement();
}

}  // namespace

// The pointer leads into bands, so it is good only until that list is changed.
const ReportBand* ReportTemplate::band(BandKind kind) const
{
    const int i = bandIndex(kind);
    return i < 0 ? nullptr : &bands[i];
}

int ReportTemplate::bandIndex(BandKind kind) const
{
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].kind == kind)
            return i;
    }
    return -1;
}

QString BandKindName(BandKind kind)
{
    for (const auto& k : kKinds) {
        if (k.kind == kind)
            return QLatin1String(k.name);
    }
    return {};
}

std::optional<BandKind> BandKindFromName(const QString& name)
{
    for (const auto& k : kKinds) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    return std::nullopt;
}

std::optional<ReportTemplate> ReadTemplate(const QByteArray& data, QString* error)
{
    // Writes the reason only if the caller gave a place for it; a successful read leaves *error as
    // it was.
    auto fail = [&](const QString& why) -> std::optional<ReportTemplate> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QXmlStreamReader x(data);
    if (!x.readNextStartElement() || x.name() != QLatin1String(kRoot))
        return fail(QStringLiteral("not a report template"));
    ReportTemplate t;
    bool ok = false;
    // A missing version, one that is no whole number, and zero or less all end in the same
    // refusal.
    t.version = x.attributes().value(QLatin1String("version")).toInt(&ok);
    if (!ok || t.version < 1)
        return fail(QStringLiteral("the template has no version"));
    if (t.version > kTemplateVersion)
        return fail(QStringLiteral("the template is of a newer version (%1)").arg(t.version));
    t.name = x.attributes().value(QLatin1String("name")).toString();
    while (x.readNextStartElement()) {
        const auto a = x.attributes();
        if (x.name() == QLatin1String("page")) {
            ReportPageSetup& p = t.page;
            p.width = real(a, "width", p.width);
            p.height = real(a, "height", p.height);
            // The orientation is only noted: width and height are taken as stored and never
            // swapped.
            p.landscape = a.value(QLatin1String("orientation")) == QLatin1String("landscape");
            p.marginLeft = real(a, "margin-left", p.marginLeft);
            p.marginTop = real(a, "margin-top", p.marginTop);
            p.marginRight = real(a, "margin-right", p.marginRight);
            p.marginBottom = real(a, "margin-bottom", p.marginBottom);
            // The fraction is cut off and the result held at 1 or more: 2.7 gives 2, 0 and -3 give
            // 1.
            p.columns = std::max(1, int(real(a, "columns", 1)));
            p.columnGap = real(a, "column-gap", 0);
            x.skipCurrentElement();
        } else if (x.name() == QLatin1String("band")) {
            const auto kind = BandKindFromName(a.value(QLatin1String("kind")).toString());
            if (!kind)
                return fail(QStringLiteral("unknown band kind"));
            ReportBand b;
            b.kind = *kind;
            b.height = real(a, "height", b.height);
            // Returns false at the band's end tag, which leaves the outer loop ready for the next
            // element.
            while (x.readNextStartElement()) {
                ReportCell c;
                if (x.name() == QLatin1String("picture"))
                    c.kind = ReportCell::Kind::Picture;
                else if (x.name() != QLatin1String("cell")) {
                    // Skipping the whole element keeps its children from being taken for cells of
                    // this band.
                    x.skipCurrentElement();
                    continue;
                }
                readCell(x, c);
                b.cells.append(c);
            }
            t.bands.append(b);
        } else {
            x.skipCurrentElement();
        }
    }
    // The loops stop in the same way at a proper end and at broken XML, so only this check tells a
    // cut-off template from a complete one.
    if (x.hasError())
        return fail(x.errorString());
    // Checked last because the page element may follow the bands or be missing. Margins that use
    // up the page exactly fail too: 105 + 105 on a width of 210.
    if (t.page.width <= t.page.marginLeft + t.page.marginRight ||
        t.page.height <= t.page.marginTop + t.page.marginBottom)
        return fail(QStringLiteral("the page leaves no room inside its margins"));
    return t;
}

QByteArray WriteTemplate(const ReportTemplate& t)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    // Line breaks and indents go between elements, not into a cell's text.
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QLatin1String(kRoot));
    // Writes the current format version, not t.version, because the layout below is that of the
    // current format.
    x.writeAttribute(QStringLiteral("version"), QString::number(kTemplateVersion));
    if (!t.name.isEmpty())
        x.writeAttribute(QStringLiteral("name"), t.name);
    const ReportPageSetup& p = t.page;
    x.writeStartElement(QStringLiteral("page"));
    x.writeAttribute(QStringLiteral("width"), number(p.width));
    x.writeAttribute(QStringLiteral("height"), number(p.height));
    x.writeAttribute(QStringLiteral("orientation"),
                     p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    x.writeAttribute(QStringLiteral("margin-left"), number(p.marginLeft));
    x.writeAttribute(QStringLiteral("margin-top"), number(p.marginTop));
    x.writeAttribute(QStringLiteral("margin-right"), number(p.marginRight));
    x.writeAttribute(QStringLiteral("margin-bottom"), number(p.marginBottom));
    x.writeAttribute(QStringLiteral("columns"), QString::number(p.columns));
    x.writeAttribute(QStringLiteral("column-gap"), number(p.columnGap));
    x.writeEndElement();
    for (const ReportBand& b : t.bands) {
        x.writeStartElement(QStringLiteral("band"));
        x.writeAttribute(QStringLiteral("kind"), BandKindName(b.kind));
        x.writeAttribute(QStringLiteral("height"), number(b.height));
        for (const ReportCell& c : b.cells) {
            const bool picture = c.kind == ReportCell::Kind::Picture;
            x.writeStartElement(picture ? QStringLiteral("picture") : QStringLiteral("cell"));
            x.writeAttribute(QStringLiteral("x"), number(c.rect.x()));
            x.writeAttribute(QStringLiteral("y"), number(c.rect.y()));
            x.writeAttribute(QStringLiteral("width"), number(c.rect.width()));
            x.writeAttribute(QStringLiteral("height"), number(c.rect.height()));
            // Only a picture's field is stored, and further down only a text cell's text; a value
            // set on the other kind does not survive saving.
            if (picture)
                x.writeAttribute(QStringLiteral("field"), c.field);
            x.writeAttribute(QStringLiteral("font"), c.font.family);
            x.writeAttribute(QStringLiteral("size"), number(c.font.pointSize));
            // Attributes at their default are left out, here and for wrap, so these conditions
            // must agree with the fallbacks in readCell().
            if (c.font.bold)
                x.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
            if (c.font.italic)
                x.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
            if (c.font.underline)
                x.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
            x.writeAttribute(QStringLiteral("align"), alignText(c.align));
            if (!c.wordWrap)
                x.writeAttribute(QStringLiteral("wrap"), QStringLiteral("false"));
            // Without borders the width is not stored either, and reads back as 0.2.
            if (c.borders.any()) {
                x.writeAttribute(QStringLiteral("borders"), bordersText(c.borders));
                x.writeAttribute(QStringLiteral("border-width"), number(c.borders.width));
            }
            if (!picture)
                x.writeCharacters(c.text);
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

}  // namespace pelor::report
