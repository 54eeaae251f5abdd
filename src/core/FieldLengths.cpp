// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FieldLengths.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

namespace pelor {

QString FieldFaultMessage(const FieldFault& fault, qint64 line)
{
    const QString where = line > 0 ? QStringLiteral("第%1行").arg(line) : QString();
    const QString field = QStringLiteral("字段“%1”(%2)").arg(fault.chName, fault.fieldName);
    if (fault.notText)
        return where + field + QStringLiteral("的内容不是文本");
    return where + field + QStringLiteral("的内容过长：最多%1个字符，实有%2个字符").arg(fault.length).arg(fault.actual);
}

bool IsPlainText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 ? (u != u'\t' && u != u'\n' && u != u'\r') : (u == 0x7F || u == 0xFFFD))
            return false;
    }
    return true;
}

int CharacterCount(QStringView text)
{
    int n = int(text.size());
    for (const QChar c : text) {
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

bool FieldLengths::read(Database& db, const QString& table)
{
    clear();
    m_table = table;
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
        for (; !q.eof(); q.next()) {
            // Only text columns have a length a value can exceed.
            const int length = q.value(3).toInt();
            if (q.value(2).toInt() != 1 || length <= 0)
                continue;
            Column c{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), length};
            if (c.chName.isEmpty())
                c.chName = c.fieldName;
            m_slots.insert(c.fieldName.toUpper(), int(m_columns.size()));
            m_columns.push_back(std::move(c));
        }
        return true;
    });
    if (!m_read) {
        m_columns.clear();
        m_slots.clear();
    }
    return m_read;
}

int FieldLengths::slot(const QString& fieldName) const
{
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
    const QString& text = isText ? *static_cast<const QString*>(value.constData()) : converted;
    const Column* c = slot >= 0 ? &m_columns[size_t(slot)] : nullptr;
    auto fault = [&] {
        FieldFault f;
        f.fieldName = c ? c->fieldName : fieldName;
        f.chName = c ? c->chName : fieldName;
        f.length = c ? c->length : 0;
        return f;
    };
    if (fileText && isText && !IsPlainText(text)) {
        FieldFault f = fault();
        f.notText = true;
        return f;
    }
    // The count of characters only when the units could exceed the length.
    if (c && text.size() > c->length) {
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
