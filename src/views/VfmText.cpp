// SPDX-License-Identifier: GPL-3.0-or-later
#include "VfmText.h"

#include "core/Text.h"
#include "views/VfmCursor.h"
#include "views/ViewMessages.h"

#include <algorithm>
#include <charconv>

namespace pelor::views {

// Relies on the stored kinds being numbered without a gap from etLabel to etDateTime. Both writers
// use this test for the count as well as for the loop, so the count they announce matches the
// records they write.
bool IsStoredKind(int toolKind) { return toolKind >= etLabel && toolKind <= etDateTime; }

// ---- reading ----------------------------------------------------------------------------

namespace {

// A whole line that reads "NULL", blanks and case aside, is the empty text.
QString nullLine(const QString& line)
{
    // Only the test ignores the blanks: "  null " becomes empty, while " Name" comes back with its
    // leading blank.
    return SameWord(TrimmedLow(line), "NULL") ? QString() : line;
}

// Any text but "FALSE" means true.
bool flag(const QString& line) { return !SameWord(TrimmedLow(line), "FALSE"); }

// Maps the first word of a record to its kind. etGeneral stands for no match, also for the empty
// word read at the end of the text, and ReadViewText stops there.
int keywordKind(const QString& w)
{
    struct Kw {
        const char* word;
        int kind;
    };
    static const Kw kws[] = {{"LABEL", etLabel},       {"EDIT", etEdit},
                             {"MEMO", etMemo},         {"COMBOBOX", etComboBox},
                             {"BUTTON", etButton},     {"DATETIME", etDateTime}};
    for (const Kw& k : kws)
        if (SameWord(w, k.word))
            return k.kind;
    return etGeneral;
}

// Takes what follows the word VERSION. The table index plus one is the version: "VFM 3.0 -
// (C)VRNQ" at index 2 gives 3. An unlisted header counts as version 1.
int versionOf(const QString& rest)
{
    static const char* const headers[] = {"VFM 1.0 - (C)VRNQ", "VFM 2.0 - (C)VRNQ",
                                          "VFM 3.0 - (C)VRNQ"};
    for (int v = 0; v < 3; ++v)
        if (SameWord(rest, headers[v]))
            return v + 1;
    return 1;
}

// Reads one record after its keyword, which has already set ToolKind. The order of the reads
// mirrors the lines of writeRecord, so a change to one needs the same change to the other. Nothing
// here reports a failure: the cursor keeps the marks, and ReadViewText asks broken() when the
// record is done.
class RecordReader {
public:
    RecordReader(VfmCursor& c, int version) : m_c(c), m_version(version) {}

    void read(TComponentRecord& comp)
    {
        switch (comp.ToolKind) {
        case etLabel:
            nameAndField(comp);
            comp.setCaption(nullLine(m_c.wholeLine()));
            comp.setAlign(m_c.integer());
            m_c.skipLine();
            bounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            break;
        case etEdit:
            nameAndField(comp);
            comp.setInitValue(nullLine(m_c.wholeLine()));
            bounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            readonly(comp);
            break;
        case etMemo:
            comp.setName(m_c.word());
            memoFieldAndBounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            readonly(comp);
            break;
        case etComboBox:
            comp.setName(m_c.word());
            comp.setFieldName(fieldRest());
            comp.setParamLib(m_c.rest());
            comp.setOptionExpr(m_c.rest());
            comp.ValueField = m_c.rest();
            bounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            readonly(comp);
            break;
        case etButton:
            comp.setName(m_c.word());
            // A button has no field, so its name ends the line; word() has consumed the line end
            // and the caption is the whole next line.
            comp.setCaption(nullLine(m_c.wholeLine()));
            bounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            break;
        case etDateTime:
            comp.setName(m_c.word());
            comp.setFieldName(m_c.rest());
            bounds(comp);
            font(comp);
            comp.setVisible(flag(m_c.wholeLine()));
            readonly(comp);
            // Any text other than TIME, DATE included, gives kind 0.
            comp.setKind(SameWord(TrimmedLow(m_c.wholeLine()), "TIME") ? 1 : 0);
            break;
        default:
            break;
        }
    }

private:
    void nameAndField(TComponentRecord& comp)
    {
        const QString name = m_c.word();
        if (name.isEmpty()) {
            comp.setName(QStringLiteral("NONAME"));
            return;
        }
        comp.setName(name);
        comp.setFieldName(fieldRest());
    }
    // The field ends its line: read as the rest of the line, a field whose name holds a blank
    // (a Chinese name from the catalogue may) reads back whole, where a word would stop at it.
    QString fieldRest() { return TrimLowRight(m_c.rest()); }
    // The field and then the rectangle on one line: the last four numbers are the rectangle.
    void memoFieldAndBounds(TComponentRecord& comp)
    {
        const QString line = m_c.rest();
        // The words are views into line, so their addresses can be turned into offsets below; line
        // must stay unchanged until then.
        QList<QStringView> words;
        for (QStringView w : QStringView(line).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.append(w);
        int values[4] = {0, 0, 0, 0};
        // Fewer than four words, or one among the last four that is no integer, marks the record
        // broken and leaves field and rectangle unset.
        bool ok = words.size() >= 4;
        for (qsizetype i = 0; ok && i < 4; ++i)
            values[i] = words[words.size() - 4 + i].toInt(&ok);
        if (!ok) {
            m_c.markBadNumber();
            return;
        }
        // In "my note 10 20 110 60" the last four of six words are the rectangle, and the second
        // word ends at offset 7, so the field is "my note". With exactly four words the field is
        // empty.
        const qsizetype fieldEnd = words.size() > 4 ? words[words.size() - 5].data() + words[words.size() - 5].size() - line.data() : 0;
        comp.setFieldName(VfmCursor::nullToEmpty(TrimLow(line.left(fieldEnd))));
        comp.Bounds = {values[0], values[1], values[2], values[3]};
    }
    void bounds(TComponentRecord& comp)
    {
        TBounds& b = comp.Bounds;
        b.Left = m_c.integer();
        b.Top = m_c.integer();
        b.Right = m_c.integer();
        b.Bottom = m_c.integer();
        // integer() leaves the line end in place; without this skip, the wholeLine() at the start
        // of font() would read an empty remainder as the font name.
        m_c.skipLine();
    }
    void font(TComponentRecord& comp)
    {
        TViewFont f;
        f.Name = m_c.wholeLine();
        const int size = m_c.integer();
        const int height = m_c.integer();
        f.Style = m_c.integer();
        f.Color = m_c.integer();
        m_c.skipLine();
        // The height, set last, decides the size.
        f.setSize(size);
        f.setHeight(height);
        comp.setFont(f);
    }
    void readonly(TComponentRecord& comp)
    {
        // A version 1 record has no such line; reading one would swallow the next keyword or, for
        // a date component, the line that holds its kind.
        comp.setReadonly(m_version >= 2 ? flag(m_c.wholeLine()) : false);
    }

    VfmCursor& m_c;
    int m_version;
};

// Appends an event line to its list; false for an event word that is none of the four.
bool addEventLine(TComponentRecord& comp, const QString& event, const QString& line)
{
    if (SameWord(event, "RETURN"))
        comp.OnReturnParams() << line;
    else if (SameWord(event, "ACTIVE"))
        comp.OnActiveParams() << line;
    else if (SameWord(event, "CLICK"))
        comp.OnClickParams() << line;
    else if (SameWord(event, "DBLCLICK"))
        comp.OnDblClickParams() << line;
    else
        return false;
    return true;
}

}  // namespace

// Works with one word read ahead: keyword holds the word that decides the next step, and each
// section leaves the following one there. A fault in the header returns at once; a later one lets
// the read go on or ends the loop, but the answer is false either way.
bool ReadViewText(const QByteArray& bytes, TViewRecord& view, TComponentList& list,
                  Prompter* prompter)
{
    // The cursor keeps a reference to this text, so it must be a variable that outlives c.
    const QString text = FromGbk(bytes);
    VfmCursor c(text);
    bool bad = false;
    auto fault = [&] {
        if (!bad && prompter)
            MsgError(*prompter, kVfmFormatError);
        bad = true;
    };

    QString keyword = c.rawWord();
    int version = 1;
    // Without a VERSION line the first word is already the one tested for DIALOG, and version 1
    // applies.
    if (SameWord(keyword, "VERSION")) {
        version = versionOf(c.rest());
        keyword = c.rawWord();
    }
    view.Version = version;
    QStringList& sql = view.SqlLines();
    if (!SameWord(keyword, "DIALOG")) {
        fault();
        return false;
    }
    const int left = c.integer();
    const int top = c.integer();
    const int width = c.integer();
    const int height = c.integer();
    const int count = c.integer();
    c.skipLine();
    // One check covers all the numbers, since the marks stay set. On a return here only Version
    // has been changed in the view.
    if (c.broken()) {
        fault();
        return false;
    }
    // The text stores width and height, the record inclusive edges: left 10 and width 300 give a
    // right edge of 309.
    view.Bounds = {left, top, left + width - 1, top + height - 1};
    view.setCaption(c.rest());
    view.setAlias(c.word());

    sql.clear();
    keyword = c.rawWord();
    if (SameWord(keyword, "SQL")) {
        // rest() turns "NULL" into empty, so "SQL NULL" does not match BEGIN and the query list
        // stays empty.
        if (SameWord(c.rest(), "BEGIN")) {
            bool ended = false;
            if (!c.atEnd()) {
                // The first line is taken without trimming and without the END test; blockLines
                // relies on this.
                sql << c.wholeLine();
                while (!c.atEnd()) {
                    const QString line = c.wholeLine();
                    if (SameWord(TrimmedLow(line), "END")) {
                        ended = true;
                        break;
                    }
                    sql << VfmCursor::nullToEmpty(TrimLowLeft(line));
                }
            }
            if (!ended)
                fault();
        }
        keyword = c.rawWord();
    } else {
        // The word is kept and tried as the keyword of the first record, so components may still
        // be read although the answer will be false.
        fault();
    }

    // On entry keyword holds the first word of record i. A count above the number of records ends
    // at a word that names no kind; a count of zero or less reads none.
    for (int i = 0; i < count; ++i) {
        const int kind = keywordKind(keyword);
        if (kind == etGeneral) {
            fault();
            break;
        }
        auto comp = std::make_unique<TComponentRecord>(kind);
        comp->OwnerView = &view;
        // Marks left by earlier reads are not held against this record.
        c.clearBroken();
        RecordReader(c, version).read(*comp);
        // A record broken inside is dropped together with comp. After an unknown event word, by
        // contrast, the component is kept with the events read so far.
        if (c.broken()) {
            fault();
            break;
        }
        bool eventsOk = true;
        keyword = c.rawWord();
        while (SameWord(keyword, "ON")) {
            const QString event = c.rawWord();
            const QString line = c.rest();
            if (!addEventLine(*comp, event, line)) {
                eventsOk = false;
                break;
            }
            keyword = c.rawWord();
        }
        list.push_back(std::move(comp));
        if (!eventsOk) {
            fault();
            break;
        }
    }
    // Tests the word that ended the last record. A missing FOCUS line is no fault, and neither is
    // an empty focus name, because broken() is not asked again.
    if (!bad && SameWord(keyword, "FOCUS"))
        view.FocusName = c.word();
    return !bad;
}

// ---- writing ----------------------------------------------------------------------------

namespace {

// A value takes one line: a line break in it would end the line and break the text, so it is
// written as a blank.
QString oneLine(const QString& s)
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    if (std::none_of(s.cbegin(), s.cend(), isBreak))
        return s;
    // The length stays the same: a CR LF pair becomes two blanks.
    QString out = s;
    for (QChar& c : out)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return out;
}

// The reader drops the leading blank: word() and rest() skip it, nullLine() trims it. A value that
// is itself "NULL" reads back as empty.
QString orNull(const QString& s) { return s.isEmpty() ? QStringLiteral(" NULL") : s; }

// The query lines as written: a later line that reads END on its own would end the block when
// read, so it joins the line before it (the statement means the same).
QStringList blockLines(const QStringList& sql)
{
    QStringList out;
    for (const QString& s : sql) {
        // The first line is left alone, because the reader does not test it for END.
        if (!out.isEmpty() && SameWord(TrimmedLow(s), "END"))
            out.last() += QLatin1Char(' ') + s;
        else
            out << s;
    }
    return out;
}

class TextWriter {
public:
    void line(const QString& s)
    {
        m_out += oneLine(s);
        m_out += QLatin1String("\r\n");
    }
    // Numbers separated by single blanks, then the line end.
    void numbers(std::initializer_list<qint64> values, QLatin1String lead = {})
    {
        m_out += lead;
        bool first = true;
        for (qint64 v : values) {
            if (!first)
                m_out += QLatin1Char(' ');
            first = false;
            // The longest qint64 takes 20 characters with its sign. to_chars writes no terminator,
            // so the length comes from the end pointer.
            char buf[24];
            const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
            m_out += QLatin1String(buf, end - buf);
        }
        m_out += QLatin1String("\r\n");
    }
    void bounds(const TBounds& b) { numbers({b.Left, b.Top, b.Right, b.Bottom}, QLatin1String("  ")); }
    static QString rect(const TBounds& b)
    {
        return QString::number(b.Left) + QLatin1Char(' ') + QString::number(b.Top)
               + QLatin1Char(' ') + QString::number(b.Right) + QLatin1Char(' ')
               + QString::number(b.Bottom);
    }
    void font(const TViewFont& f)
    {
        line(f.Name);
        numbers({f.Size, f.Height, f.Style, f.Color});
    }
    void flag(bool v) { line(v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }
    void events(const TComponentRecord& c)
    {
        // The blank after the event word matters when the text is empty: it keeps rawWord() from
        // consuming the line end, so rest() reads an empty text and not the next line.
        for (const QString& a : c.OnReturnParams())
            line(QLatin1String("ON RETURN ") + a);
        for (const QString& a : c.OnClickParams())
            line(QLatin1String("ON CLICK ") + a);
        for (const QString& a : c.OnActiveParams())
            line(QLatin1String("ON ACTIVE ") + a);
        for (const QString& a : c.OnDblClickParams())
            line(QLatin1String("ON DBLCLICK ") + a);
    }
    QString& text() { return m_out; }

private:
    QString m_out;
};

// The reader takes the first word after the keyword as the name, so with a blank name it would
// take the field for it.
void nameBlank(TComponentRecord& c)
{
    if (!TrimLow(c.Name()).isEmpty())
        return;
    switch (c.ToolKind) {
    case etLabel: c.setName(ComponentName(QStringLiteral("LBL_"), c.Caption())); break;
    case etEdit: c.setName(ComponentName(QStringLiteral("EDT_"), c.FieldName())); break;
    case etMemo: c.setName(ComponentName(QStringLiteral("MEMO_"), c.FieldName())); break;
    case etComboBox: c.setName(ComponentName(QStringLiteral("COMBO_"), c.FieldName())); break;
    case etButton: c.setName(ComponentName(QStringLiteral("BTN_"), c.Caption())); break;
    case etDateTime: c.setName(ComponentName(QStringLiteral("DT_"), c.FieldName())); break;
    default: break;
    }
}

void writeRecord(TextWriter& w, TComponentRecord& c)
{
    // An empty field gives "EDIT CODE  NULL". With nothing after the name, the reader would take
    // the next line as the field.
    const QString head = QLatin1Char(' ') + c.Name() + QLatin1Char(' ') + orNull(c.FieldName());
    switch (c.ToolKind) {
    case etLabel:
        w.line(QLatin1String("LABEL") + head);
        w.line(orNull(c.Caption()));
        w.line(QLatin1String("  ") + QString::number(c.Align()));
        w.bounds(c.Bounds);
        w.font(c.Font());
        w.flag(c.Visible());
        break;
    case etEdit:
        w.line(QLatin1String("EDIT") + head);
        // An empty value is written as an empty line, which wholeLine() reads back as empty.
        w.line(c.InitValue());
        w.bounds(c.Bounds);
        w.font(c.Font());
        w.flag(c.Visible());
        w.flag(c.isReadonly());
        break;
    case etMemo:
        w.line(QLatin1String("MEMO") + head + QLatin1String("  ") + TextWriter::rect(c.Bounds));
        w.font(c.Font());
        w.flag(c.Visible());
        w.flag(c.isReadonly());
        break;
    case etComboBox:
        w.line(QLatin1String("COMBOBOX") + head);
        w.line(orNull(c.ParamLib()));
        w.line(orNull(c.OptionExpr()));
        w.line(orNull(c.ValueField));
        w.bounds(c.Bounds);
        w.font(c.Font());
        w.flag(c.Visible());
        w.flag(c.isReadonly());
        break;
    case etButton:
        w.line(QLatin1String("BUTTON ") + c.Name());
        w.line(orNull(c.Caption()));
        w.bounds(c.Bounds);
        w.font(c.Font());
        w.flag(c.Visible());
        break;
    case etDateTime:
        w.line(QLatin1String("DATETIME") + head);
        w.bounds(c.Bounds);
        w.font(c.Font());
        w.flag(c.Visible());
        w.flag(c.isReadonly());
        w.line(c.Kind() == 1 ? QStringLiteral("TIME") : QStringLiteral("DATE"));
        break;
    default:
        return;
    }
    w.events(c);
}

}  // namespace

QByteArray WriteViewText(TViewRecord& view, const TComponentList& list)
{
    view.Version = 3;
    int stored = 0;
    for (const auto& c : list)
        if (IsStoredKind(c->ToolKind))
            ++stored;
    TextWriter w;
    // Room for 256 characters plus 160 for each component, 1856 for ten, is an estimate; the
    // string grows when it needs more.
    w.text().reserve(int(256 + 160 * list.size()));
    const TBounds& b = view.Bounds;
    w.line(kVfmHeader);
    w.line(QLatin1String("DIALOG ") + QString::number(b.Left) + QLatin1Char(' ')
           + QString::number(b.Top) + QLatin1Char(' ') + QString::number(b.width())
           + QLatin1Char(' ') + QString::number(b.height()) + QLatin1Char(' ')
           + QString::number(stored));
    w.line(orNull(view.Caption()));
    const QStringList& sql = view.SqlLines();
    // An empty alias without a query gives " NULL SQL NULL". The reader takes the alias as a
    // single word and expects SQL right after it.
    w.line(orNull(view.Alias())
           + (sql.isEmpty() ? QStringLiteral(" SQL NULL") : QStringLiteral(" SQL BEGIN")));
    if (!sql.isEmpty()) {
        for (const QString& s : blockLines(sql))
            w.line(s);
        w.line(QStringLiteral(" END"));
    }
    for (const auto& c : list) {
        if (!IsStoredKind(c->ToolKind))
            continue;
        // Has to come before writeRecord, which puts the name on the first line of the record.
        nameBlank(*c);
        writeRecord(w, *c);
    }
    w.line(QLatin1String("FOCUS ") + view.FocusName);
    return ToGbk(w.text());
}

}  // namespace pelor::views
