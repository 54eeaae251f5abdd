// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColParams.h"

namespace pelor {

namespace {

// Describes the grid's columns by caption, kind and catalogue field, which TColParams copies into
// three lists sharing one index. The getters throw FieldDefRangeError for an index out of range,
// while IndexOfCol answers -1 for an unknown caption. The kind steers both the width and how a
// cell is stored.
struct ColumnSpec {
    const char* caption;
    const char* kind;
    const char* field;
};

const ColumnSpec kColumns[kFdColumnCount] = {
    {"", "NONE", ""},
    {"字段名", "STRING", "FIELDNAME"},
    {"中文名称", "STRING", "CHNAME"},
    {"类型", "TYPE", "FIELDTYPE"},
    {"长度", "INTEGER", "LENGTH"},
    {"不为空", "*", "NOTNULL"},
    {"不许重复", "*", "NOTDUP"},
    {"网页中不显示", "*", "NOTINWEB"},
    {"创建属性", "INTEGER", "FCATTR"},
    {"字段属性", "ATTR", "FMATTR"},
};

QString rangeText(const QString& operation)
{
    return QStringLiteral("异常：%1\r(发生在:%2)\r请与供应商联系")
        .arg(QStringLiteral("范围出错"), operation);
}

}  // namespace

// The message is held as UTF-8, so what() must be decoded as such.
FieldDefRangeError::FieldDefRangeError(const QString& operation)
    : std::runtime_error(rangeText(operation).toStdString())
{
}

TColParams::TColParams()
{
    for (const auto& c : kColumns) {
        // Upper-cased because IndexOfCol upper-cases what it looks for.
        m_names.append(QString::fromUtf8(c.caption).toUpper());
        m_kinds.append(QString::fromUtf8(c.kind).toUpper());
        m_fields.append(QString::fromUtf8(c.field));
    }
}

void TColParams::check(int col, const char* operation) const
{
    if (col < 0 || col >= count())
        throw FieldDefRangeError(QString::fromLatin1(operation));
}

QString TColParams::GetColName(int col) const
{
    check(col, "FIELDDEF.GETCOLNAME");
    return m_names.at(col);
}

QString TColParams::GetColType(int col) const
{
    check(col, "FIELDDEF.GETCOLTYPE");
    return m_kinds.at(col);
}

QString TColParams::GetFieldName(int col) const
{
    check(col, "GETFIELDNAME");
    return m_fields.at(col);
}

int TColParams::IndexOfCol(const QString& caption) const
{
    return m_names.indexOf(caption.toUpper());
}

int TColParams::width(int col) const
{
    // Single columns are settled before the kind is asked: kColChName gets 120 here, not a width
    // by kind.
    if (col == kColFieldName || col == kColNotInWeb || col == kColFcAttr || col == kColFmAttr)
        return -1;
    if (col == kColChName)
        return 120;
    // An index out of range matches none of the constants above and throws here.
    const QString kind = GetColType(col);
    if (kind == QLatin1String("NONE"))
        return 8;
    if (kind == QLatin1String("INTEGER") || kind == QLatin1String("*"))
        return 48;
    if (kind == QLatin1String("ATTR"))
        return 100;
    return 64;  // STRING, TYPE
}

}  // namespace pelor
