// SPDX-License-Identifier: GPL-3.0-or-later
// The one check of values against the lengths a table's field catalogue F_<table> gives its text
// columns, made before anything is written: SQLite keeps text of any length where PostgreSQL
// refuses it, so every import and every save checks here and both kinds behave alike. A value
// read from a file may moreover be required to be text (see IsPlainText).
//
// Use: read the catalogue once for the work (an import, a grid's table), resolve each column to
// its slot once, then check each value by its slot; nothing runs on the database per value.
//
//     FieldLengths lengths;
//     if (!lengths.read(db, table)) ...lengths.error()...
//     const int slot = lengths.slot(QStringLiteral("FLMC"));
//     if (const auto fault = lengths.check(slot, value, true))
//         refuse(FieldFaultMessage(*fault, line));
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

namespace pelor {

class Database;

// Why a value may not be written.
struct FieldFault {
    QString fieldName;    // as the catalogue names the column
    QString chName;       // its caption (CHNAME); the field name when the catalogue has none
    int length = 0;       // the declared length, in characters
    int actual = 0;       // the value's length in characters (0 when it is not text)
    bool notText = false;  // the value holds what no text line holds
};

// The message of a fault: the line (counted from 1) when the value came from one, and the field.
QString FieldFaultMessage(const FieldFault& fault, qint64 line = 0);

// True when the text holds nothing a line of a text file cannot: no control character other than
// tab, line feed and carriage return, and no U+FFFD, which a decoder puts in place of bytes that
// are not text in the file's code page.
bool IsPlainText(QStringView text);

// The length of a text as a database counts characters: a pair of surrogates is one.
int CharacterCount(QStringView text);

class FieldLengths {
public:
    // Reads the lengths of table's text columns from F_<table> in one statement (inside a
    // transaction in a savepoint of its own, so that a missing catalogue spoils nothing). False,
    // with error(), when the catalogue cannot be read; nothing is checked then.
    bool read(Database& db, const QString& table);
    bool isRead() const { return m_read; }
    const QString& table() const { return m_table; }
    const QString& error() const { return m_error; }
    // Forgets what was read (the table's columns changed).
    void clear();
    // Lengths from catalogue rows the caller reads anyway (a grid reads F_<table> to build its
    // select): start names the table, then each row adds its column. No statement runs.
    void start(const QString& table);
    void addColumn(const QString& fieldName, const QString& chName, int fieldType, int length);

    // The slot of a column (its field name, without regard to case or blanks): -1 when nothing
    // limits it (not a text column, no length, not in the catalogue).
    int slot(const QString& fieldName) const;
    // The declared length of a slot's column; 0 for slot -1.
    int limit(int slot) const { return slot >= 0 ? m_columns[size_t(slot)].length : 0; }

    // Checks one value bound for the slot's column: a text longer than the column's length, and
    // with fileText a text that IsPlainText refuses, give a fault. A number or date is measured as
    // the text it is stored as; a null value and bytes fit.
    // fileText is checked for every text column, limited or not: slot -1 then needs fieldName.
    std::optional<FieldFault> check(int slot, const QVariant& value, bool fileText = false,
                                    const QString& fieldName = {}) const;
    // Checks the values of one row by their fields (in the same order); the first fault.
    std::optional<FieldFault> check(const QStringList& fieldNames, const QVariantList& values,
                                    bool fileText = false) const;

private:
    struct Column {
        QString fieldName;
        QString chName;
        int length = 0;
    };
    std::vector<Column> m_columns;
    QHash<QString, int> m_slots;  // by upper-case trimmed field name
    QString m_table;
    QString m_error;
    bool m_read = false;
};

}  // namespace pelor
