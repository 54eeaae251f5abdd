// SPDX-License-Identifier: GPL-3.0-or-later
// Numbering by the auto-number rules (S_ZZZDSZ): the rules of a fonds and table, the next number
// of a field within a group of rows, and the code table bound to a column (S_TBLCODE), by which a
// shown value becomes the code the rows store. The record editor numbers its fields with these;
// the rules' settings window reads the same rules.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pelor {

struct Session;

// One rule row: the grouping field FIELDNAME (Chinese name; empty for none), the numbered field
// DESTFIELDNAME with its Chinese name, the zero-fill width and whether it numbers across all
// parents. Rows with the same DESTFIELDNAME make one rule; Handled marks the rows done.
struct tCtrlZZZDSZRec {
    int DID = 0;
    int LIBCODE = 0;
    int DESTFIELDLENGTH = 0;
    int Handled = 0;
    QString QZH{};
    QString TABLENAME{};
    QString FIELDNAME{};
    QString DESTFIELDNAME{};
    QString DESTFIELDCHNAME{};
    int ALLDATA = 0;

    void SetHandled(int value) { Handled = value; }
};

struct tCtrlZZZDSZTbl : tCtrlZZZDSZRec {
    // Appends one record per rule row of the fonds, table and type, in DID order, not handled.
    // False when the statement failed (nothing appended).
    static bool LoadRules(Session& session, int type, const QString& fonds,
                          QList<tCtrlZZZDSZRec>& list, const QString& table);
};

struct tDataRec {};

struct tControlData : tDataRec {
    // The next number of FieldName among the rows of TableName that match Where (a condition
    // composed of the table's own names; its values in whereBinds) and the condition lines
    // (Chinese name "=" value, the value as shown: a column bound to a code table is compared by
    // its stored code). Text columns rank by length, then text, so that "1000" follows "999".
    // Value is the largest number plus one, filled with zeros to Width; "-1" when anything failed
    // or the largest value is not a whole number.
    static void GetNextValue(Session& session, int width, const QString& tableName,
                             const QString& fieldName, const QString& where,
                             const QStringList& conditions, QString& value,
                             const QVariantList& whereBinds = {});
    // Text preceded by as many "0" as Width exceeds its length.
    static QString PadZeros(int width, const QString& text);
};

// The S_TBLCODE row of a column; NotFound when there is none.
struct tTblRec {
    int DID = 0;
    QString CODETBL{};
    QString DESCODE{};
    QString DESSHOW{};
    bool NotFound = true;
};

struct tCrtlTblCode {
    // The row of TableName (without regard to case) and FieldName, as S_TBLCODE names it.
    static void Lookup(Session& session, const QString& tableName, const QString& fieldName,
                       tTblRec& rec);
};

}  // namespace pelor
