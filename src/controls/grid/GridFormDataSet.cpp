// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridFormDataSet.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QDateTime>

namespace pelor {

namespace {

// Answers a form's lookups by field name over the grid's columns and turns entered text into typed
// values for the grid. The constructor fills the catalogue, index() merges it with the columns of
// the open result, and field() has the index brought up to date before it searches. setText()
// takes type and size from field() and passes on only what converts. FIELDTYPE codes without a
// case here become Other, whose text is passed on unconverted.
FormFieldType typeOf(int fieldType)
{
    switch (fieldType) {
    case 1: return FormFieldType::String;
    case 3: return FormFieldType::Integer;
    case 6: return FormFieldType::Float;
    case 11: return FormFieldType::DateTime;
    case 15: return FormFieldType::Blob;
    case 16: return FormFieldType::Memo;
    default: return FormFieldType::Other;
    }
}

}  // namespace

GridFormDataSet::GridFormDataSet(GridDataSet& grid, const QString& table, Names names)
    : m_grid(grid), m_names(names)
{
    // With no catalogue read, index() falls back to each column's own type and takes no string
    // sizes from it.
    if (!IsPlainIdentifier(table))
        return;
    Query q(grid.database());
    if (!q.open(QStringLiteral("SELECT FIELDNAME,FIELDTYPE,LENGTH FROM F_") + table))
        return;
    for (; !q.eof(); q.next())
        m_catalogue.insert(TrimLow(q.text(QStringLiteral("FIELDNAME"))).toUpper(),
                           {q.integer(QStringLiteral("FIELDTYPE")), q.integer(QStringLiteral("LENGTH"))});
}

// The names are indexed once per result: a form looks every field up on each row it shows.
void GridFormDataSet::index() const
{
    // The grid's statement text is shared, not copied, while the result stays open: the same
    // text means the same result.
    if (m_indexedColumns == m_grid.columnCount() && m_indexedSql.constData() == m_grid.sql().constData())
        return;
    m_fields.clear();
    m_exact.clear();
    for (int i = 0; i < m_grid.columnCount(); ++i) {
        const DataSetColumn& c = m_grid.column(i);
        FormField f;
        f.index = i;
        f.name = m_names == Names::Columns ? c.name : c.fieldName;
        // Under TableFields a column that is never written back has no name and so gets no entry.
        if (f.name.isEmpty())
            continue;
        const auto cat = m_catalogue.constFind(c.fieldName.toUpper());
        const int fieldType = cat != m_catalogue.cend() ? cat->fieldType : c.fieldType;
        f.type = typeOf(fieldType);
        if (f.type == FormFieldType::String && cat != m_catalogue.cend())
            f.size = cat->length;
        m_fields.insert(f.name.toUpper(), f);
        m_exact.insert(f.name, f);
    }
    // Keeping this copy holds the text's buffer alive, so a later statement cannot get the same
    // address and pass the pointer comparison above by chance.
    m_indexedSql = m_grid.sql();
    m_indexedColumns = m_grid.columnCount();
}

std::optional<FormField> GridFormDataSet::field(const QString& name) const
{
    if (!m_grid.isOpen())
        return std::nullopt;
    index();
    // Names usually come as the result spells them; other cases are found by their upper case.
    if (const auto exact = m_exact.constFind(name); exact != m_exact.cend())
        return *exact;
    const auto it = m_fields.constFind(name.toUpper());
    if (it == m_fields.cend())
        return std::nullopt;
    return *it;
}

bool GridFormDataSet::setText(int index, const QString& text)
{
    if (index < 0 || index >= m_grid.columnCount())
        return false;
    const QString name = m_grid.columnName(index);
    // The lookup needs the name the index was built with, while setValue() below takes the
    // result's column name.
    const auto f = field(m_names == Names::Columns ? name : m_grid.column(index).fieldName);
    const FormFieldType type = f ? f->type : FormFieldType::Other;
    bool ok = true;
    QVariant v;
    switch (type) {
    case FormFieldType::SmallInt:
    case FormFieldType::Integer:
    // Text such as "12.5" clears ok here, and so does empty text; setNull() is the way to empty a
    // number.
    case FormFieldType::Word: v = TrimLow(text).toLongLong(&ok); break;
    case FormFieldType::Float: v = TrimLow(text).toDouble(&ok); break;
    case FormFieldType::DateTime: {
        const QDateTime t = ReadFormDateTime(text);
        ok = t.isValid();
        v = t;
        break;
    }
    case FormFieldType::Boolean: {
        const QString b = TrimLow(text).toUpper();
        ok = b == QLatin1String("T") || b == QLatin1String("TRUE") || b == QLatin1String("F")
             || b == QLatin1String("FALSE");
        v = b.startsWith(QLatin1Char('T')) ? 1 : 0;
        break;
    }
    case FormFieldType::String:
        // Length counts GBK bytes, not characters: a size of 10 holds ten ASCII letters but five
        // Chinese characters. A size of 0 or less sets no bound.
        ok = f->size <= 0 || GbkByteLength(text) <= f->size;
        v = text;
        break;
    default: v = text; break;
    }
    // When ok is false setValue() is not called, so the row keeps its earlier value.
    return ok && m_grid.setValue(name, v);
}

bool GridFormDataSet::setNull(int index)
{
    if (index < 0 || index >= m_grid.columnCount())
        return false;
    return m_grid.setValue(m_grid.columnName(index), QVariant());
}

}  // namespace pelor
