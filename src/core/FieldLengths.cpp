// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FieldLengths.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pelor {

// Measures values against the declared lengths of a table's text columns and words the faults it
// finds. Column rows come either from the statement that read runs or from the caller after start;
// both ways pass through addColumn, which keeps the limits in a vector and an index by upper-case
// name into it. A caller resolves a field name to its slot once, and check then works from memory
// alone. A slot is a position in that vector, so it holds only until the next clear, start or
// read.
QString FieldFaultMessage(const FieldFault& fault, qint64 line)
{
    const QString where = line > 0 ? QStringLiteral("第%1行").arg(line) : QString();
    const QString field = QStringLiteral("字段“%1”(%2)").arg(fault.chName, fault.fieldName);
    if (fault.notText)
        return where + field + QStringLiteral("的内容不是文本");
    return where + field + QStringLiteral("的内容过长：最多%1个字符，实有%2个字符").arg(fault.length).arg(fault.actual);
}

namespace {

// Below U+0020 only tab, line feed and carriage return (the bits of 0x2600) are text.
inline unsigned badUnit(unsigned u)
{
    // The bits of 0x2600 are 9, 10 and 13. For a tab (9) the shift brings a 1 down to bit 0 and
    // the complement turns it into 0, so the unit passes; for 0x01 the shifted bit is 0, its
    // complement 1, and the unit is bad. The mask with 31 keeps the shift within the width of the
    // type for larger units, which the first factor already clears.
    return (unsigned(u < 0x20) & ~(0x2600u >> (u & 31)) & 1u) | unsigned(u == 0x7F) | unsigned(u == 0xFFFD);
}

}  // namespace

bool IsPlainText(QStringView text)
{
    // Every text value of an import passes here: eight units at a time where the processor can.
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i below = _mm_set1_epi16(0x1F);
    const __m128i tab = _mm_set1_epi16(0x09), lf = _mm_set1_epi16(0x0A), cr = _mm_set1_epi16(0x0D);
    const __m128i del = _mm_set1_epi16(0x7F), lost = _mm_set1_epi16(short(0xFFFD));
    const __m128i zero = _mm_setzero_si128();
    __m128i bad = zero;
    // Runs only while eight whole units remain, so the load stays inside the text. The index
    // carries on into the loop below: of 19 units, 16 are tested here and 3 there.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Unsigned v <= 0x1F: nothing is left of it after subtracting 0x1F with saturation.
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(v, below), zero);
        const __m128i allowed = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_cmpeq_epi16(v, lf)),
                                             _mm_cmpeq_epi16(v, cr));
        // andnot inverts its first operand, which leaves the control units that are not allowed.
        // Faults gather in bad and are tested once after the loop, so there is no branch per
        // block.
        bad = _mm_or_si128(bad, _mm_andnot_si128(allowed, control));
        bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmpeq_epi16(v, del), _mm_cmpeq_epi16(v, lost)));
    }
    if (_mm_movemask_epi8(bad) != 0)
        return false;
#endif
    // Takes the units left over from the blocks of eight, or the whole text where SSE2 is not
    // compiled in.
    unsigned rest = 0;
    for (; i < n; ++i)
        rest |= badUnit(p[i]);
    return rest == 0;
}

int CharacterCount(QStringView text)
{
    int n = int(text.size());
    for (const QChar c : text) {
        // A letter followed by one surrogate pair has three units; the pair's low half is taken
        // off, which gives 2.
        if (c.isLowSurrogate())
            --n;
    }
    return n;
}

void FieldLengths::clear()
{
    m_columns.clear();
    m_slots.clear();
    m_table.clear();
    m_error.clear();
    m_read = false;
}

void FieldLengths::start(const QString& table)
{
    clear();
    m_table = table;
    // Set without a statement, because the rows come from the caller through addColumn.
    m_read = true;
}

void FieldLengths::addColumn(const QString& fieldName, const QString& chName, int fieldType, int length)
{
    // Only text columns have a length a value can exceed.
    if (fieldType != 1 || length <= 0)
        return;
    Column c{fieldName.trimmed(), chName.trimmed(), length};
    if (c.chName.isEmpty())
        c.chName = c.fieldName;
    // The index is the position the column is about to take, so this must come before push_back.
    // When a name occurs twice, the later row takes over the entry and slot answers with its
    // length.
    m_slots.insert(c.fieldName.toUpper(), int(m_columns.size()));
    m_columns.push_back(std::move(c));
}

bool FieldLengths::read(Database& db, const QString& table)
{
    clear();
    m_table = table;
    // The name becomes part of the statement's text, where no bind can stand for it, so anything
    // but a plain identifier is refused first.
    if (!IsPlainIdentifier(table)) {
        m_error = QStringLiteral("表名无效");
        return false;
    }
    m_read = TryStep(db, [&] {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT FIELDNAME,CHNAME,FIELDTYPE,LENGTH FROM F_") + table)) {
            m_error = q.lastError();
            return false;
        }
        for (; !q.eof(); q.next())
            addColumn(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt());
        return true;
    });
    if (!m_read) {
        // After a failure no column stays behind, so slot answers -1 for every name.
        m_columns.clear();
        m_slots.clear();
    }
    return m_read;
}

int FieldLengths::slot(const QString& fieldName) const
{
    // Trims and upper-cases just as addColumn does for its key; the two must stay alike or columns
    // are no longer found.
    return m_slots.value(fieldName.trimmed().toUpper(), -1);
}

std::optional<FieldFault> FieldLengths::check(int slot, const QVariant& value, bool fileText,
                                              const QString& fieldName) const
{
    if ((slot < 0 && !fileText) || value.isNull())
        return std::nullopt;
    const bool isText = value.typeId() == QMetaType::QString;
    // A number or a date bound for a text column is stored as its text.
    if (!isText && (slot < 0 || value.typeId() == QMetaType::QByteArray))
        return std::nullopt;
    const QString converted = isText ? QString() : value.toString();
    // Refers to the string inside the variant, so a text value is not copied. Otherwise it refers
    // to converted, which therefore has to live as long as text.
    const QString& text = isText ? *static_cast<const QString*>(value.constData()) : converted;
    const Column* c = slot >= 0 ? &m_columns[size_t(slot)] : nullptr;
    auto fault = [&] {
        FieldFault f;
        f.fieldName = c ? c->fieldName : fieldName;
        f.chName = c ? c->chName : fieldName;
        f.length = c ? c->length : 0;
        return f;
    };
    // Tested before the length, so a value with both faults is reported as not being text.
    if (fileText && isText && !IsPlainText(text)) {
        FieldFault f = fault();
        f.notText = true;
        return f;
    }
    // The count of characters only when the units could exceed the length.
    if (c && text.size() > c->length) {
        // With a length of 10, a text of 11 units that holds one surrogate pair counts 10
        // characters and fits.
        const int n = CharacterCount(text);
        if (n > c->length) {
            FieldFault f = fault();
            f.actual = n;
            return f;
        }
    }
    return std::nullopt;
}

std::optional<FieldFault> FieldLengths::check(const QStringList& fieldNames, const QVariantList& values,
                                              bool fileText) const
{
    for (qsizetype i = 0; i < fieldNames.size() && i < values.size(); ++i) {
        if (auto f = check(slot(fieldNames[i]), values[i], fileText, fieldNames[i]))
            return f;
    }
    return std::nullopt;
}

}  // namespace pelor
