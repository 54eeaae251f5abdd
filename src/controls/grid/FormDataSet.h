// SPDX-License-Identifier: GPL-3.0-or-later
// The row an entry form shows and writes: fields by name (ASCII case ignored), values as text in
// and out, null, the type and size the field catalogue gives, and the values a field refuses.
// The archive grid's dataset implements it (GridFormDataSet); the form never posts the row.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace pelor {

enum class FormFieldType { String, SmallInt, Integer, Word, Boolean, Float, DateTime, Memo, Blob, Other };

struct FormField {
    int index = -1;  // for the calls by index, valid until the set is opened again
    QString name;
    FormFieldType type = FormFieldType::Other;
    int size = 0;  // of a string field, in GBK bytes; 0 when unlimited or unknown
};

class FormDataSet {
public:
    virtual ~FormDataSet() = default;

    virtual bool isOpen() const = 0;
    virtual bool isEmpty() = 0;
    // -1 when it cannot be counted.
    virtual int recordCount() = 0;
    // True while the current row is a new one, not yet stored.
    virtual bool inserting() const = 0;

    virtual std::optional<FormField> field(const QString& name) const = 0;
    virtual QVariant value(int index) const = 0;
    // The value as text: numbers in decimal, date-times as "yyyy-MM-dd HH:mm:ss" (the date alone
    // at midnight); empty for null.
    virtual QString text(int index) const = 0;
    bool isNull(int index) const { return value(index).isNull(); }
    // False when the field refuses the text (not a number, not a date, too long).
    virtual bool setText(int index, const QString& text) = 0;
    virtual bool setNull(int index) = 0;

    // The value of a field by name; none when the set has no such field.
    std::optional<QString> textOf(const QString& name) const
    {
        const auto f = field(name);
        if (!f)
            return std::nullopt;
        return text(f->index);
    }
};

// The text of a value as a form shows it.
QString FormValueText(const QVariant& v);
// A date-time typed into a form: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy/M/d" or a bare time
// (on 1899-12-30); invalid when it is none of them.
QDateTime ReadFormDateTime(const QString& text);

}  // namespace pelor
