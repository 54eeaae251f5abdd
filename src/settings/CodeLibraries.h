// SPDX-License-Identifier: GPL-3.0-or-later
// The code libraries: S_ALL rows of TBLTYPE 2 with their tables P_Z<n> (the subject-term table
// P_ZTC has its own window and is left out), and the rows of one library, whose changes are
// held until they are saved together.
#pragma once

#include "core/Session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pelor {

struct CodeLibrary {
    QString Name;   // TBLCHNAME
    QString Bz;
};

// The libraries by name; false (with "系统表信息库打开错!") when the query failed.
bool ListCodeLibraries(Session& s, QList<CodeLibrary>& list);
// "确认" of the dialog; false (message shown) keeps it open.
bool AddCodeLibrary(Session& s, const QString& name, const QString& bz, CodeLibrary& added);
bool EditCodeLibrary(Session& s, const QString& oldName, const QString& name, const QString& bz);
// Asks; a library made by the system is refused; else its table, field catalogue and S_ALL row go.
bool DeleteCodeLibrary(Session& s, const QString& name);

// The rows of a library table, edited in memory until Save writes every held change in one
// transaction: changed columns only, values bound. Columns come from the field catalogue.
class CodeRows {
public:
    explicit CodeRows(Session& s) : m_s(s) {}
    // False when the table or its catalogue cannot be read (the rows stay closed).
    bool Open(const QString& table);
    void Close();
    bool IsOpen() const { return m_open; }
    const QStringList& Fields() const { return m_fields; }
    const QStringList& Captions() const { return m_captions; }
    int RowCount() const { return int(m_rows.size()); }
    QVariant Value(int row, int col) const { return m_rows[row].now.value(col); }
    void SetValue(int row, int col, const QVariant& v);
    int Append();
    void Remove(int row);
    bool HasChanges() const;
    // "保存数据成功!" or, with nothing written and the changes kept, "保存数据出错!".
    bool Save();

private:
    struct Row {
        QVariantList was;  // empty for an appended row
        QVariantList now;
    };
    bool writeAll();
    int didColumn() const;
    QString keyCondition(const QVariantList& was, QVariantList& binds) const;

    Session& m_s;
    QString m_table;
    QStringList m_fields;
    QStringList m_captions;
    QList<Row> m_rows;
    QList<QVariantList> m_removed;
    bool m_open = false;
};

}  // namespace pelor
